#pragma once

#include <QUrl>
#include <QWidget>

class QLabel;
class QLineEdit;
class QMovie;
class QSlider;
class QTextBrowser;

// The explanation pane below the hit list of the ruleset search window: the
// ruleset page of the current language ("Reglement.html" in its folder),
// scrolled to the anchor of a chosen figure. Linked pages open inside the
// pane, animations play in it with a speed slider, other documents go to the
// platform's opener, and a linked file the folder lacks is taken from the
// online ruleset. A button opens the official PDF ruleset.
class ReglementBrowser : public QWidget
{
    Q_OBJECT

public:
    explicit ReglementBrowser(QWidget* parent);

    void erleuterung(const QString& figureNumber);
    void scrollToAnchor(const QString& anchor);
    void setSource(const QUrl& url);
    void openExtern(const QUrl& url);
    void scaleMovie();

    // For the owner's look and for tests.
    QTextBrowser* pageView() const { return page; }
    QLabel* movieLabel() const { return label; }
    QMovie* animation() const { return movie; }
    QSlider* speedSlider() const { return slider; }
    QLineEdit* searchField() const { return searchText; }

public slots:
    void languageChanged();
    void pdf();
    void sourceChanged(const QUrl& url);
    void back();
    void forward();
    void setSpeed(int percent);
    // False when neither an animation nor a message was shown.
    bool hideMovie();
    void searchForward();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* createSearchBar();
    void playAnimation();
    bool isBinary(const QUrl& url);
    // The folder of the current language, relative to the working directory.
    static QString languageFolder();
    void openPdfLines(const QString& folder, const QString& fileName);
    void openPdf(const QString& folder, const QString& line);

    QTextBrowser* page = nullptr;
    QLabel* label;
    QMovie* movie;
    QSlider* slider;
    QWidget* searchBar;
    QLineEdit* searchText;
    int savedScroll = -1;
    QUrl currentDocument;
    bool binary = false;
    bool reload = true;
};
