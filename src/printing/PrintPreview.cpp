/*
 * A print preview dialog that places a toolbar of file, page, zoom and fitting controls above a
 * QPrintPreviewWidget and never paints pages itself: the widget's paintRequested is forwarded as
 * the dialog's own signal, and the listener paints on the printer passed along. After each
 * repaint, previewChanged brings the page field, its validator range and the zoom text in line
 * with the widget. Printing and PDF export emit paintRequested on the dialog's printer after a
 * dialog or file choice. Picture export emits it on a PreviewPrinter and stacks the recorded pages
 * into one image. setUp needs a fixed order: the toolbar creates the combo box and fit actions
 * that later steps use, and the printer must exist before the preview widget.
 */
#include "printing/PrintPreview.h"

#include "printing/PreviewPrinter.h"
#include "printing/PrinterDialog.h"
#include "printing/ZoomFactorValidator.h"
#include "storage/Icon.h"
#include "storage/OrvoBaseText.h"
#include "storage/OrvoHelpers.h"
#include "storage/OrvoMessageBox.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageWriter>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPicture>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// These titles serve both as file dialog captions and as warning captions for the matching export.
const QString pdfTitle = QStringLiteral("Export to PDF");
const QString pictureTitle = QStringLiteral("Export to pixmap");
const QString creator = QStringLiteral("Tarv");
// Each zoom button multiplies or divides the factor by this step, e.g. 100% becomes 110% and then
// 121%.
constexpr qreal zoomStep = 1.1;
// Typed zoom values are clamped to this range, the same range ZoomFactorValidator accepts.
constexpr double minZoomPercent = 1.0;
constexpr double maxZoomPercent = 1000.0;

// "PNG ( *.png )" gives "png".
QString suffixOfFilter(const QString& filter)
{
    // Everything after "*." is kept, so "PNG ( *.png )" first gives "png )"; removing ')' and
    // simplifying leaves "png". Without "*." indexOf yields -1 and the text from the second
    // character on is kept.
    QString suffix = filter.mid(filter.indexOf(QLatin1String("*.")) + 2);
    suffix.remove(QLatin1Char(')'));
    return suffix.simplified();
}

QString withSuffix(const QString& fileName, const QString& suffix)
{
    // Only a name with no suffix at all is extended: "report" becomes "report.pdf", but
    // "report.txt" or "my.notes" stays as typed.
    if (QFileInfo(fileName).suffix().isEmpty())
        return fileName + QLatin1Char('.') + suffix;
    return fileName;
}

// The user types decimals the way the locale writes them; the box itself
// shows them with a point.
bool parsePercent(QString text, double& value)
{
    // All percent signs are stripped first; the locale parse is tried before the plain C parse, so
    // a comma locale accepts "12,5" and the fallback still takes "12.5".
    text.remove(QLatin1Char('%'));
    bool ok = false;
    value = QLocale().toDouble(text, &ok);
    if (!ok)
        value = text.toDouble(&ok);
    return ok;
}

} // namespace

// With no printer given, setUp creates a high-resolution printer owned by the dialog.
PrintPreview::PrintPreview(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags)
{
    setUp(nullptr);
}

// The given printer is used but never deleted here; only ownPrinter is owned.
PrintPreview::PrintPreview(QPrinter* printer, QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    setUp(printer);
}

PrintPreview::~PrintPreview() = default;

void PrintPreview::setUp(QPrinter* givenPrinter)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Qt::Window keeps the preview a window of its own even when it is given a parent.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint |
                   Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    setWindowTitle(OrvoBaseText::text(OrvoBaseText::PrintPreview));
    // The toolbar has to come first, because setUpZoomBox configures the combo box that addZoom
    // creates and the final lines check fitWidthAction.
    layout->addWidget(createToolBar());
    setUpZoomBox();
    // The printer must be set before setUpPreviewWidget, which constructs the preview widget on
    // it.
    setUpPrinter(givenPrinter);
    setUpPreviewWidget();
    layout->addWidget(previewWidget);
    setInitialSize();
    // The preview opens fitted to width, and the matching action is checked by hand so the toolbar
    // shows that mode.
    previewWidget->fitToWidth();
    fitWidthAction->setChecked(true);
}

QToolBar* PrintPreview::createToolBar()
{
    auto* toolBar = new QToolBar(this);
    toolBar->setFloatable(false);
    toolBar->setMovable(false);
    toolBar->setOrientation(Qt::Horizontal);
    addFileActions(toolBar);
    toolBar->addSeparator();
    addNavigation(toolBar);
    toolBar->addSeparator();
    addZoom(toolBar);
    toolBar->addSeparator();
    addFitting(toolBar);
    return toolBar;
}

void PrintPreview::addFileActions(QToolBar* toolBar)
{
    connect(toolBar->addAction(Icon::createIcon(Icon::DocumentPrint),
                               OrvoBaseText::text(OrvoBaseText::Print)),
            &QAction::triggered, this, &PrintPreview::selectPrinter);
    connect(toolBar->addAction(Icon::createIcon(Icon::Pdf), QStringLiteral("PDF")),
            &QAction::triggered, this, &PrintPreview::pdf);
    connect(toolBar->addAction(Icon::createIcon(Icon::Image), QStringLiteral("Picture")),
            &QAction::triggered, this, &PrintPreview::picture);
}

void PrintPreview::addNavigation(QToolBar* toolBar)
{
    // The group is not exclusive and its actions are not checkable; it only routes both buttons to
    // the single navigate slot.
    navGroup = new QActionGroup(this);
    navGroup->setExclusive(false);
    prevPageAction =
        navGroup->addAction(Icon::createIcon(Icon::Previous), QStringLiteral("Previous page"));
    nextPageAction = navGroup->addAction(Icon::createIcon(Icon::Next), QStringLiteral("Next page"));
    connect(navGroup, &QActionGroup::triggered, this, &PrintPreview::navigate);
    toolBar->addAction(prevPageAction);
    toolBar->addAction(nextPageAction);

    pageNumEdit = new QLineEdit(toolBar);
    pageNumEdit->setObjectName(QStringLiteral("pageNumber"));
    pageNumEdit->setAlignment(Qt::AlignRight);
    // The validator's range is set to 1..page count by updatePageCount once the preview reports
    // its pages.
    pageNumValidator = new QIntValidator(pageNumEdit);
    pageNumEdit->setValidator(pageNumValidator);
    connect(pageNumEdit, &QLineEdit::editingFinished, this, &PrintPreview::pageNumEdited);
    toolBar->addWidget(pageNumEdit);
    pageNumLabel = new QLabel(toolBar);
    toolBar->addWidget(pageNumLabel);
}

void PrintPreview::addZoom(QToolBar* toolBar)
{
    zoomGroup = new QActionGroup(this);
    zoomOutAction =
        zoomGroup->addAction(Icon::createIcon(Icon::ZoomOut), QStringLiteral("Zoom out"));
    zoomInAction = zoomGroup->addAction(Icon::createIcon(Icon::ZoomIn), QStringLiteral("Zoom in"));
    connect(zoomOutAction, &QAction::triggered, this, &PrintPreview::zoomOut);
    connect(zoomInAction, &QAction::triggered, this, &PrintPreview::zoomIn);
    toolBar->addAction(zoomOutAction);
    toolBar->addAction(zoomInAction);

    zoomFactor = new QComboBox(toolBar);
    zoomFactor->setObjectName(QStringLiteral("zoomFactor"));
    toolBar->addWidget(zoomFactor);
}

void PrintPreview::addFitting(QToolBar* toolBar)
{
    fitGroup = new QActionGroup(this);
    // Only one fitting mode can be checked at a time; uncheckFitting clears both when the zoom is
    // set by hand.
    fitGroup->setExclusive(true);
    fitWidthAction =
        fitGroup->addAction(Icon::createIcon(Icon::FitWidth), QStringLiteral("Fit width"));
    fitPageAction =
        fitGroup->addAction(Icon::createIcon(Icon::FitPage), QStringLiteral("Fit page"));
    fitWidthAction->setCheckable(true);
    fitPageAction->setCheckable(true);
    connect(fitGroup, &QActionGroup::triggered, this, &PrintPreview::fit);
    toolBar->addAction(fitWidthAction);
    toolBar->addAction(fitPageAction);
}

void PrintPreview::setUpZoomBox()
{
    // The box is editable for free percentages, and NoInsert keeps typed values from being added
    // as entries; seven characters fit a text such as "1000.0%".
    zoomFactor->setEditable(true);
    zoomFactor->setMinimumContentsLength(7);
    zoomFactor->setInsertPolicy(QComboBox::NoInsert);
    zoomFactor->lineEdit()->setValidator(new ZoomFactorValidator(zoomFactor->lineEdit()));
    for (int percent : {50, 75, 90, 100, 110, 125, 150})
        zoomFactor->addItem(QStringLiteral("%1%").arg(percent));
    // Typed text is applied when editing finishes, and a chosen preset is applied through the
    // index change.
    connect(zoomFactor->lineEdit(), &QLineEdit::editingFinished, this,
            &PrintPreview::zoomFactorChanged);
    connect(zoomFactor, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &PrintPreview::zoomFactorChanged);
    // Choosing the entry that is already current changes no index, yet the
    // user expects its zoom back after zooming by other means.
    connect(zoomFactor, QOverload<int>::of(&QComboBox::activated), this,
            &PrintPreview::zoomFactorChanged);
}

void PrintPreview::setUpPrinter(QPrinter* givenPrinter)
{
    // A printer is created only when none was given; either way it is set to A4 with margins (not
    // full page).
    if (!givenPrinter)
        ownPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer = givenPrinter ? givenPrinter : ownPrinter.get();
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setFullPage(false);
}

void PrintPreview::setUpPreviewWidget()
{
    // The preview widget paints through the dialog's paintRequested signal and reports each
    // finished layout through previewChanged.
    previewWidget = new QPrintPreviewWidget(printer, this);
    connect(previewWidget, &QPrintPreviewWidget::paintRequested, this,
            &PrintPreview::paintRequested);
    connect(previewWidget, &QPrintPreviewWidget::previewChanged, this,
            &PrintPreview::previewChanged);
}

// From the screen the preview opens on: its parent's, before it is shown.
void PrintPreview::setInitialSize()
{
    const QRect available = screen()->availableGeometry();
    // The window takes 90% of the available screen area, capped at 800 by 1200, e.g. an available
    // 1920x1080 gives 800x972.
    resize(qMin(int(available.width() * 0.9), 800), qMin(int(available.height() * 0.9), 1200));
}

void PrintPreview::previewChanged()
{
    updateNavigation();
    updatePageCount();
    updateZoomText();
}

void PrintPreview::updateNavigation()
{
    // Pages count from 1: next is disabled on the last page and previous on the first, and the
    // field is reset to the shown page.
    const int current = previewWidget->currentPage();
    const int count = previewWidget->pageCount();
    nextPageAction->setEnabled(current < count);
    prevPageAction->setEnabled(current > 1);
    pageNumEdit->setText(QString::number(current));
}

void PrintPreview::updatePageCount()
{
    const int count = previewWidget->pageCount();
    pageNumLabel->setText(QStringLiteral("/ %1").arg(count));
    // The field's width is made to fit the widest number of that many digits, e.g. 123 pages gives
    // "888", plus the edit's own margins; equal minimum and maximum keep it from changing size
    // while typing.
    const QString widestNumber(QString::number(count).size(), QLatin1Char('8'));
    const int width =
        fontMetrics().horizontalAdvance(widestNumber) + pageNumEdit->minimumSizeHint().width();
    pageNumEdit->setMinimumWidth(width);
    pageNumEdit->setMaximumWidth(width);
    // The validator then accepts only existing page numbers, so editingFinished is emitted only
    // for those.
    pageNumValidator->setRange(1, count);
}

void PrintPreview::updateZoomText()
{
    // The factor is shown with one decimal and a point whatever the locale, e.g. 1.21 becomes
    // "121.0%".
    zoomFactor->lineEdit()->setText(
        QString::asprintf("%.1f%%", previewWidget->zoomFactor() * 100.0));
}

void PrintPreview::pageNumEdited()
{
    bool ok = false;
    // Text that is not a number is ignored; afterwards updateNavigation rewrites the field with
    // the page actually shown.
    const int page = pageNumEdit->text().toInt(&ok);
    if (!ok)
        return;
    previewWidget->setCurrentPage(page);
    updateNavigation();
}

void PrintPreview::navigate(QAction* action)
{
    const int current = previewWidget->currentPage();
    // Any other action sent here leaves the page unchanged, and only the buttons and field are
    // refreshed.
    if (action == prevPageAction)
        previewWidget->setCurrentPage(current - 1);
    else if (action == nextPageAction)
        previewWidget->setCurrentPage(current + 1);
    updateNavigation();
}

void PrintPreview::fit(QAction* action)
{
    // Fit-page is chosen for its action; any other action falls back to fit-width, and the chosen
    // mode is checked explicitly.
    if (action == fitPageAction) {
        previewWidget->fitInView();
        fitPageAction->setChecked(true);
    } else {
        previewWidget->fitToWidth();
        fitWidthAction->setChecked(true);
    }
}

void PrintPreview::zoomIn()
{
    // A stepped zoom no longer fits width or page, so both fitting modes are unchecked.
    uncheckFitting();
    previewWidget->zoomIn(zoomStep);
    updateZoomText();
}

void PrintPreview::zoomOut()
{
    uncheckFitting();
    previewWidget->zoomOut(zoomStep);
    updateZoomText();
}

void PrintPreview::zoomFactorChanged()
{
    double percent = 0.0;
    // Unparsable text leaves the zoom unchanged. Otherwise the value is clamped and written back
    // in its shortest form: "2000" zooms to 1000% and shows "1000%", and "12,5%" in a comma locale
    // gives factor 0.125 and shows "12.5%".
    if (!parsePercent(zoomFactor->lineEdit()->text(), percent))
        return;
    percent = qBound(minZoomPercent, percent, maxZoomPercent);
    previewWidget->setZoomFactor(percent / 100.0);
    zoomFactor->setEditText(
        QStringLiteral("%1%").arg(QString::number(percent, 'g', QLocale::FloatingPointShortest)));
    uncheckFitting();
}

void PrintPreview::uncheckFitting()
{
    fitWidthAction->setChecked(false);
    fitPageAction->setChecked(false);
}

void PrintPreview::selectPrinter()
{
    // The printer dialog is created on first use and reused for later prints.
    if (!printerDialog)
        printerDialog = std::make_unique<PrinterDialog>(printer, this);
    if (printerDialog->exec() == QDialog::Accepted)
        print();
}

void PrintPreview::print()
{
    // The listener paints on the printer in whatever output format it has: native after
    // PrinterDialog, PDF after pdf().
    printer->setFullPage(false);
    printer->setCreator(creator);
    emit paintRequested(printer);
}

void PrintPreview::pdf()
{
    // PDF output is set before the file is chosen, and the printer's previous output file
    // preselects the dialog; PrinterDialog resets the format to native before its next showing.
    printer->setOutputFormat(QPrinter::PdfFormat);
    const QString chosen =
        chooseFile(pdfTitle, printer->outputFileName(), {QStringLiteral("*.pdf")}, nullptr);
    if (chosen.isEmpty())
        return;
    const QString fileName = withSuffix(chosen, QStringLiteral("pdf"));
    // canWrite opens the file for writing first, which creates or empties it, so an unwritable
    // path gets a warning instead of silent failure.
    printer->setOutputFileName(fileName);
    // The PDF engine fails without a word when it cannot open its file.
    if (canWrite(pdfTitle, fileName))
        print();
}

void PrintPreview::picture()
{
    // The chosen filter only supplies a missing suffix: typing "scan" under the JPEG filter gives
    // "scan.jpg", while "scan.png" stays PNG, since QImageWriter takes the format from the file
    // suffix.
    const QStringList filters{QStringLiteral("JPEG ( *.jpg )"), QStringLiteral("PNG ( *.png )"),
                              QStringLiteral("BMP ( *.bmp )")};
    QString filter;
    const QString chosen = chooseFile(pictureTitle, QString(), filters, &filter);
    if (chosen.isEmpty())
        return;
    const QString fileName = withSuffix(chosen, suffixOfFilter(filter));
    QImageWriter writer(fileName);
    // When writing fails, the writer's own error text is shown.
    if (!writer.write(pagesAsPicture()))
        reportUnwritable(pictureTitle, fileName, writer.errorString());
}

// All pages one below the other on a white ground.
QImage PrintPreview::pagesAsPicture()
{
    // The recording printer lives until the image is drawn, because the pages it returns stay
    // owned by it.
    PreviewPrinter pagePrinter;
    emit paintRequested(&pagePrinter);
    const QList<const QPicture*> pages = pagePrinter.pages();
    const int pageHeight = pagePrinter.height();
    // Every page has the same height, so page i sits at y = i × height, e.g. with height 1000
    // three pages give a 3000 pixel image with tops at 0, 1000 and 2000; with no pages the image
    // is zero pixels high.
    QImage image(pagePrinter.width(), pageHeight * pages.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int i = 0; i < pages.size(); ++i)
        painter.drawPicture(0, i * pageHeight, *pages.at(i));
    return image;
}

QString PrintPreview::chooseFile(const QString& title, const QString& startName,
                                 const QStringList& filters, QString* selectedFilter)
{
    // A name of the file in use (an absolute path) moves the dialog to its
    // folder; otherwise it starts in the home folder.
    QFileDialog dialog(this, title, QDir::homePath());
    // Save mode with AnyFile lets the user type a file that does not exist yet.
    dialog.setNameFilters(filters);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!startName.isEmpty())
        dialog.selectFile(startName);
    // A cancelled dialog or an empty selection yields an empty name, which every caller treats as
    // cancel; selectedFilter is written only on acceptance.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    if (selectedFilter)
        *selectedFilter = dialog.selectedNameFilter();
    return dialog.selectedFiles().constFirst();
}

bool PrintPreview::canWrite(const QString& title, const QString& fileName)
{
    // The QFile closes when it goes out of scope, so the PDF engine opens the file afresh
    // afterwards.
    QFile file(fileName);
    if (file.open(QIODevice::WriteOnly))
        return true;
    reportUnwritable(title, fileName, file.errorString());
    return false;
}

void PrintPreview::reportUnwritable(const QString& title, const QString& fileName,
                                    const QString& reason)
{
    // The name, in native separators, and the reason are passed through asRichText, because the
    // message itself is rich text with bold markup.
    OrvoMessageBox::ask(
        this, QMessageBox::Warning, title,
        tr("Die Datei <b>%1</b> konnte nicht geschrieben werden.<br><br>%2")
            .arg(asRichText(QDir::toNativeSeparators(fileName)), asRichText(reason)),
        QMessageBox::Ok, QMessageBox::Ok);
}
