#pragma once

#include <QDialog>
#include <QStringList>

#include <memory>

class PrinterDialog;
class QAction;
class QActionGroup;
class QComboBox;
class QImage;
class QIntValidator;
class QLabel;
class QLineEdit;
class QPrintPreviewWidget;
class QPrinter;
class QToolBar;

// The program's print preview. It never draws: whenever pages are needed it
// emits paintRequested, and whoever opened it paints every page on the
// printer it is given. The same pages are printed, written as a PDF file or
// stacked into one picture file.
class PrintPreview : public QDialog
{
    Q_OBJECT

public:
    explicit PrintPreview(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    explicit PrintPreview(QPrinter* printer, QWidget* parent = nullptr,
                          Qt::WindowFlags flags = Qt::WindowFlags());
    ~PrintPreview() override;

signals:
    void paintRequested(QPrinter* printer);

private slots:
    void previewChanged();
    void pageNumEdited();
    void navigate(QAction* action);
    void fit(QAction* action);
    void zoomIn();
    void zoomOut();
    void zoomFactorChanged();

public slots:
    void selectPrinter();
    void pdf();
    void print();
    void picture();

protected:
    // Asks for the file to write; an empty name when the user cancelled.
    // selectedFilter, when given, receives the name filter in force.
    virtual QString chooseFile(const QString& title, const QString& startName,
                               const QStringList& filters, QString* selectedFilter);

private:
    void setUp(QPrinter* givenPrinter);
    QToolBar* createToolBar();
    void addFileActions(QToolBar* toolBar);
    void addNavigation(QToolBar* toolBar);
    void addZoom(QToolBar* toolBar);
    void addFitting(QToolBar* toolBar);
    void setUpZoomBox();
    void setUpPrinter(QPrinter* givenPrinter);
    void setUpPreviewWidget();
    void setInitialSize();

    void updateNavigation();
    void updatePageCount();
    void updateZoomText();
    void uncheckFitting();

    QImage pagesAsPicture();
    bool canWrite(const QString& title, const QString& fileName);
    void reportUnwritable(const QString& title, const QString& fileName, const QString& reason);

    // A printer of the preview's own when it was given none.
    std::unique_ptr<QPrinter> ownPrinter;
    QPrinter* printer = nullptr;
    QPrintPreviewWidget* previewWidget = nullptr;
    std::unique_ptr<PrinterDialog> printerDialog;
    QLineEdit* pageNumEdit = nullptr;
    QIntValidator* pageNumValidator = nullptr;
    QLabel* pageNumLabel = nullptr;
    QComboBox* zoomFactor = nullptr;
    QActionGroup* navGroup = nullptr;
    QAction* nextPageAction = nullptr;
    QAction* prevPageAction = nullptr;
    QActionGroup* fitGroup = nullptr;
    QAction* fitWidthAction = nullptr;
    QAction* fitPageAction = nullptr;
    QActionGroup* zoomGroup = nullptr;
    QAction* zoomInAction = nullptr;
    QAction* zoomOutAction = nullptr;
};
