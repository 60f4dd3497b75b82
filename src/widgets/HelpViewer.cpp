#include "widgets/HelpViewer.h"

#include "storage/BusyState.h"
#include "storage/Icon.h"
#include "storage/OrvoBaseText.h"
#include "storage/OrvoProps.h"

#include <QApplication>
#include <QDebug>
#include <QDesktopServices>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {
const QString languageScheme = QStringLiteral("setlang");
} // namespace

// The browser scrolls to the top for an anchor it cannot find.
bool HelpViewer::hasAnchor(const QString& name) const
{
    if (name.isEmpty())
        return false;
    for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            if (fragment.fragment().charFormat().anchorNames().contains(name))
                return true;
        }
    }
    return false;
}

HelpViewer* HelpViewer::instance = nullptr;

HelpViewer::HelpViewer() : QFrame(nullptr)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    auto* row = new QHBoxLayout;
    backButton = new QPushButton(Icon::createIcon(Icon::Previous), QString(), this);
    backButton->setEnabled(false);
    forwardButton = new QPushButton(Icon::createIcon(Icon::Next), QString(), this);
    forwardButton->setEnabled(false);
    auto* homeButton = new QPushButton(Icon::createIcon(Icon::Home), QString(), this);
    searchLine = new QLineEdit(this);
    row->addWidget(backButton);
    row->addWidget(forwardButton);
    row->addWidget(homeButton);
    row->addStretch();
    row->addSpacing(20);
    row->addWidget(new QLabel(tr("Suchtext:  "), this));
    row->addWidget(searchLine);
    row->addSpacing(10);
    layout->addLayout(row);

    setWindowTitle(QStringLiteral("%1 HelpViewer").arg(QStringLiteral("Tarv2008-Qt")));
    browser = new QTextBrowser(this);
    browser->setOpenExternalLinks(true);
    browser->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    layout->addWidget(browser);

    connect(searchLine, &QLineEdit::returnPressed, this, &HelpViewer::search);
    connect(browser, &QTextBrowser::backwardAvailable, this, &HelpViewer::setBackwardAvailable);
    connect(browser, &QTextBrowser::forwardAvailable, this, &HelpViewer::setForwardAvailable);
    connect(browser, &QTextBrowser::anchorClicked, this, &HelpViewer::checkAnchorClicked);
    connect(backButton, &QPushButton::clicked, browser, &QTextBrowser::backward);
    connect(forwardButton, &QPushButton::clicked, browser, &QTextBrowser::forward);
    connect(homeButton, &QPushButton::clicked, browser, &QTextBrowser::home);
    // The browser hands links it does not open itself to the platform; links
    // that switch the help language come back here instead.
    QDesktopServices::setUrlHandler(languageScheme, this, "checkAnchorClicked");

    resize(640, 700);
    browser->setFocus();
    // The user reads it beside the program: the boxes of work that runs
    // meanwhile stand over the main window.
    BusyState::keepBoxesOff(this);
}

HelpViewer::~HelpViewer()
{
    QDesktopServices::unsetUrlHandler(languageScheme);
    if (instance == this)
        instance = nullptr;
}

HelpViewer* HelpViewer::viewer()
{
    if (!instance)
        instance = new HelpViewer;
    return instance;
}

void HelpViewer::help(const QString& anchor)
{
    HelpViewer* shown = viewer();
    shown->anchorShown.clear();
    if (shown->hasAnchor(anchor)) {
        shown->browser->scrollToAnchor(anchor);
        shown->anchorShown = anchor;
    } else if (!anchor.isEmpty()) {
        qWarning().noquote() << "HelpViewer: the help page lacks the anchor" << anchor;
    }
    shown->takeModalityOfTheMoment();
    if (shown->isMinimized())
        shown->showNormal();
    shown->show();
    shown->raise();
}

// A modal editor blocks every other window, the help opened from it as well.
// Modal itself, the help is above the editor and can be read, scrolled and
// closed; the editor goes on once it is closed.
void HelpViewer::takeModalityOfTheMoment()
{
    const QWidget* modal = BusyState::modalOfTheUser();
    if (modal == this)
        return;
    const Qt::WindowModality wanted = modal && modal->windowModality() == Qt::ApplicationModal
                                          ? Qt::ApplicationModal
                                          : Qt::NonModal;
    if (wanted == windowModality())
        return;
    // A window takes its modality when it is shown.
    hide();
    setWindowModality(wanted);
}

void HelpViewer::help(const char* anchor)
{
    help(QString::fromUtf8(anchor));
}

void HelpViewer::setSource(const QString& language, QString page)
{
    viewer()->showPage(language, page);
}

void HelpViewer::resetForTests()
{
    delete instance;
}

void HelpViewer::showPage(const QString& language, const QString& page)
{
    qDebug() << "HelpViewer: page" << page << "in language" << language;
    const QString fallback =
        OrvoProps::instance()->getText(QStringLiteral("FBS_LANGUAGE"), "de").toUpper();
    browser->setSearchPaths({language, QStringLiteral("."), fallback, QStringLiteral("DE")});
    // Without a scheme, so that relative links within the help stay inside it.
    const QUrl url(page);
    // The same page name may now resolve to another language's file.
    if (browser->source() == url)
        browser->reload();
    else
        browser->setSource(url);
}

QString HelpViewer::shownPage() const
{
    return browser->source().path();
}

void HelpViewer::setBackwardAvailable(bool available)
{
    backButton->setEnabled(available);
}

void HelpViewer::setForwardAvailable(bool available)
{
    forwardButton->setEnabled(available);
}

void HelpViewer::search()
{
    const QString text = searchLine->text();
    if (browser->find(text))
        return;
    browser->moveCursor(QTextCursor::Start);
    browser->find(text);
}

void HelpViewer::checkAnchorClicked(QUrl anchor)
{
    if (anchor.isLocalFile() || anchor.scheme().compare(languageScheme, Qt::CaseInsensitive) != 0) {
        browser->setSource(anchor);
        return;
    }
    // The click is still being handled by the browser; show the page of the
    // new language once it is done.
    const QString code = anchor.fileName();
    const QString page = shownPage();
    QMetaObject::invokeMethod(
        this, [this, code, page] { showPage(code, page); }, Qt::QueuedConnection);
}

void HelpViewer::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        qDebug() << "languageChanged: " << metaObject()->className();
        showPage(OrvoBaseText::text(OrvoBaseText::LanguageCode), shownPage());
    }
    QFrame::changeEvent(event);
}
