#pragma once

#include <QFrame>
#include <QUrl>

class QLineEdit;
class QPushButton;
class QTextBrowser;

// The one help window of the program: the help page of the current language
// with back, forward and home buttons and a search line. A page missing from
// the language folder is taken from the program directory, the fallback
// language or German. Links of the scheme "setlang" switch the help language.
class HelpViewer : public QFrame
{
    Q_OBJECT

public:
    // Shows the window, scrolled to the anchor when one is given.
    static void help(const QString& anchor);
    static void help(const char* anchor);
    // Looks the page up in the folders of the language and shows it.
    static void setSource(const QString& language, QString page);

    // The viewer of the run; null until first use.
    static HelpViewer* instance;

    // Closes the viewer of the run, so that a test can start from none.
    static void resetForTests();

    // The anchor that the last help call scrolled to; empty when the page
    // lacks the anchor asked for.
    QString shownAnchor() const { return anchorShown; }

    ~HelpViewer() override;

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void setBackwardAvailable(bool available);
    void setForwardAvailable(bool available);
    void search();
    void checkAnchorClicked(QUrl anchor);

private:
    HelpViewer();

    static HelpViewer* viewer();
    void takeModalityOfTheMoment();
    void showPage(const QString& language, const QString& page);
    QString shownPage() const;
    bool hasAnchor(const QString& name) const;

    QTextBrowser* browser = nullptr;
    QPushButton* backButton = nullptr;
    QPushButton* forwardButton = nullptr;
    QLineEdit* searchLine = nullptr;
    QString anchorShown;
};
