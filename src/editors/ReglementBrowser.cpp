/*
 * Shows the ruleset page of the current language in a QTextBrowser that does not follow links
 * itself: each clicked link goes to sourceChanged. That method sends non-file addresses to the
 * platform opener, fetches missing local files from the online ruleset, plays animations in a
 * label with a speed slider, and opens binary files externally or shows text files in the page.
 * The label serves both animations and opener messages; while it shows, back and forward first
 * close it, and hideMovie restores the page at its saved scroll position. The reload flag makes
 * the next figure lookup reload the ruleset page after another page was shown.
 */
#include "editors/ReglementBrowser.h"

#include "network/NetworkSettings.h"
#include "storage/Icon.h"
#include "storage/OrvoBaseText.h"
#include "storage/OrvoHelpers.h"
#include "storage/OrvoMessageBox.h"

#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// How much of a linked file is read to tell text from binary data.
const int examinedBytes = 1024;
// A message from openExtern is hidden by hideMovie after five seconds.
const int messageMilliseconds = 5000;
const QSize pdfPictureSize(64, 64);

// The icon's pixmap is scaled to fit 64×64 with its aspect ratio kept, so both choice pictures in
// pdf() have the same bounds.
QIcon pdfPicture(Icon::IconId id)
{
    return QIcon(
        Icon::createIcon(id).pixmap(pdfPictureSize).scaled(pdfPictureSize, Qt::KeepAspectRatio));
}

// Bytes below 32 count as control bytes, except tab, newline, vertical tab, form feed and carriage
// return; so 0 counts and 9 does not, and bytes of 128 and up (for example UTF-8 sequences) never
// count.
bool isControlByte(char byte)
{
    const unsigned char c = static_cast<unsigned char>(byte);
    return c < 32 && c != '\t' && c != '\n' && c != '\v' && c != '\f' && c != '\r';
}
} // namespace

ReglementBrowser::ReglementBrowser(QWidget* parent)
    : QWidget(parent), label(new QLabel(this)), movie(new QMovie(this)),
      slider(new QSlider(Qt::Horizontal, this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 5, 0, 5);
    auto* head = new QHBoxLayout;
    head->setContentsMargins(0, 5, 0, 5);
    head->addWidget(
        new QLabel(QStringLiteral("<font size=+2>") + tr("Erläuterungen") + "</font>", this));
    head->addSpacing(10);
    auto* backButton = new QPushButton(Icon::createIcon(Icon::Previous), QString(), this);
    auto* forwardButton = new QPushButton(Icon::createIcon(Icon::Next), QString(), this);
    head->addWidget(backButton);
    head->addWidget(forwardButton);
    head->addStretch();
    // Slider values are percent speeds passed to setSpeed; the slider stays hidden until an
    // animation plays.
    slider->setRange(30, 200);
    slider->setValue(100);
    slider->setTickInterval(25);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->hide();
    head->addWidget(slider);
    searchBar = createSearchBar();
    // Stretch factor 10 gives the search bar most of the head's free width.
    head->addWidget(searchBar, 10);
    layout->addLayout(head);

    // Made after the head above it, so that the tab key reaches it last.
    page = new QTextBrowser(this);
    // With link opening off, a click only emits anchorClicked, which is connected to sourceChanged
    // below, so that method alone decides where each link goes.
    page->setOpenLinks(false);
    layout->addWidget(page);
    label->hide();
    layout->addWidget(label);

    connect(backButton, &QPushButton::clicked, this, &ReglementBrowser::back);
    connect(forwardButton, &QPushButton::clicked, this, &ReglementBrowser::forward);
    connect(slider, &QSlider::valueChanged, this, &ReglementBrowser::setSpeed);
    connect(page, &QTextBrowser::anchorClicked, this, &ReglementBrowser::sourceChanged);
    // Loads the ruleset page of the current language once the widgets exist.
    languageChanged();
}

QWidget* ReglementBrowser::createSearchBar()
{
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addSpacing(20);
    searchText = new QLineEdit(bar);
    searchText->setPlaceholderText(tr("Suche in der Beschreibung"));
    row->addWidget(searchText, 10);
    auto* searchButton = new QPushButton(Icon::createIcon(Icon::EditFind), QString(), bar);
    row->addWidget(searchButton);
    auto* pdfButton = new QPushButton(Icon::createIcon(Icon::Pdf), QString(), bar);
    pdfButton->setToolTip(tr("Öffnet das offizielle PDF-Reglement"));
    row->addWidget(pdfButton);
    connect(searchButton, &QPushButton::clicked, this, &ReglementBrowser::searchForward);
    connect(searchText, &QLineEdit::returnPressed, this, &ReglementBrowser::searchForward);
    connect(pdfButton, &QPushButton::clicked, this, &ReglementBrowser::pdf);
    return bar;
}

QString ReglementBrowser::languageFolder()
{
    // The language code serves as the folder name in which Reglement.html and the .url files are
    // looked up.
    return OrvoBaseText::text(OrvoBaseText::LanguageCode);
}

void ReglementBrowser::languageChanged()
{
    const QUrl url = QUrl::fromLocalFile(
        QFileInfo(QDir(languageFolder()), QStringLiteral("Reglement.html")).absoluteFilePath());
    qDebug() << "ReglementBrowser::languageChanged() :" << url;
    // Sets the page directly instead of through setSource, so the reload flag is not raised by
    // loading the ruleset page itself.
    page->setSource(url);
}

void ReglementBrowser::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        qDebug() << "languageChanged: "
                 << "ReglementBrowser";
        languageChanged();
    }
    QWidget::changeEvent(event);
}

// Closes any animation or message first. reload starts true and is raised by setSource, so the
// ruleset page is loaded again before the anchor is looked up; otherwise the scroll would search a
// linked page that is still shown.
void ReglementBrowser::erleuterung(const QString& figureNumber)
{
    hideMovie();
    if (reload) {
        languageChanged();
        reload = false;
    }
    page->scrollToAnchor(figureNumber);
}

void ReglementBrowser::scrollToAnchor(const QString& anchor)
{
    hideMovie();
    page->scrollToAnchor(anchor);
}

// A page other than the ruleset page is now shown, so the next erleuterung reloads the ruleset
// page.
void ReglementBrowser::setSource(const QUrl& url)
{
    page->setSource(url);
    reload = true;
}

void ReglementBrowser::sourceChanged(const QUrl& url)
{
    // The movie gets the local path before any check; a non-local address leaves it an empty name,
    // so isValid below is false for it.
    const QString localFile = url.isLocalFile() ? url.toLocalFile() : QString();
    movie->setFileName(localFile);
    // Kept so that hideMovie can return the page to this position after an animation or a message.
    savedScroll = page->verticalScrollBar() ? page->verticalScrollBar()->value() : -1;
    if (url.scheme().compare(QLatin1String("file"), Qt::CaseInsensitive) != 0) {
        qDebug() << "URL is not a file";
        openExtern(url);
        return;
    }
    // A local link to a file that does not exist is looked up online. If its decoded path lies
    // under the working directory, that prefix is cut off and the rest is appended to the base
    // address; with working directory /w and path /w/GB/a.gif, "/GB/a.gif" is appended.
    if (!QFile::exists(localFile)) {
        QString path = url.path(QUrl::FullyDecoded);
        const QString workingDir = QDir::currentPath();
        if (QDir::isAbsolutePath(path) && path.startsWith(workingDir))
            path.remove(workingDir);
        openExtern(QUrl(NetworkSettings::reglementBaseUrl() + path));
        return;
    }
    // A valid movie means QMovie can read the file as an animation, so it plays in the pane
    // instead of opening as a page.
    if (movie->isValid()) {
        playAnimation();
        return;
    }
    if (isBinary(url))
        openExtern(url);
    else
        setSource(url);
}

// The answer is kept for the last URL checked, so repeated clicks on the same link do not read the
// file again. Otherwise up to the first 1024 bytes are peeked, and any control byte among them,
// except the last byte, marks the file binary.
bool ReglementBrowser::isBinary(const QUrl& url)
{
    if (url == currentDocument)
        return binary;
    currentDocument = url;
    QFile file(url.toLocalFile());
    if (!file.open(QIODevice::ReadOnly))
        return binary;
    binary = false;
    const QByteArray head = file.peek(examinedBytes);
    // The last byte read is left out: it may be the cut half of a character.
    for (int i = head.size() - 2; i >= 0; --i) {
        if (isControlByte(head.at(i))) {
            binary = true;
            break;
        }
    }
    return binary;
}

// Swaps the page and search bar for the label and slider. The jump to frame 0 comes before scaling
// so that frameRect describes a real frame. Putting the slider back to 100 emits valueChanged when
// the value changes, which resets the speed through setSpeed.
void ReglementBrowser::playAnimation()
{
    page->hide();
    searchBar->hide();
    label->show();
    slider->show();
    movie->jumpToFrame(0);
    scaleMovie();
    slider->setValue(100);
    movie->start();
}

// The outcome of the platform opener is shown as text in the label in place of the page. Because
// the label is now visible, back, forward and erleuterung close the message first, and the timer
// closes it after five seconds; it is bound to this widget, so it does not fire after the widget
// is gone.
void ReglementBrowser::openExtern(const QUrl& url)
{
    const QString message =
        QDesktopServices::openUrl(url)
            ? tr("<html>Das Programm zur Darstellung wird gestart.<br><br>Es kann einen Moment "
                 "daueren.<br><br>Prüfen Sie bitte ob das Programm bereits <b>geöffnet aber "
                 "minimiert</b> ist, <br>dann wird es u.U. <b>nicht angezeigt</b>!")
            : QStringLiteral("<html>< font size=\"+1\" color=\"red\">") +
                  tr("Auf Ihrem Computer konnte <b>kein Programm zur Darstellung</b><br>von: "
                     "%1<br>gefunden werden.")
                      .arg(asRichText(url.path()));
    page->hide();
    label->setText(message);
    label->show();
    qDebug() << message;
    QTimer::singleShot(messageMilliseconds, this, &ReglementBrowser::hideMovie);
}

// Only a visible label means an animation or a message is showing. The label is put back to plain,
// unscaled text mode with no movie, so the next message shows unstretched.
bool ReglementBrowser::hideMovie()
{
    if (label->isHidden())
        return false;
    movie->stop();
    slider->hide();
    searchBar->show();
    label->hide();
    label->setScaledContents(false);
    label->setMovie(nullptr);
    label->setText(QString());
    page->show();
    if (savedScroll != -1)
        page->verticalScrollBar()->setValue(savedScroll);
    return true;
}

// While an animation or message shows, the first press only closes it; only a later press moves
// through the page history.
void ReglementBrowser::back()
{
    if (!hideMovie())
        page->backward();
}

void ReglementBrowser::forward()
{
    if (!hideMovie())
        page->forward();
}

void ReglementBrowser::setSpeed(int percent)
{
    // Kept at least 1 percent so the movie never gets a speed of zero or less.
    movie->setSpeed(qMax(1, percent));
}

// Scales the current frame as large as fits the widget less 20 pixels of width and 60 of height,
// keeping its aspect ratio. For example, a 520×460 widget and a 300×200 frame give factors
// 500/300≈1.67 and 400/200=2, so the smaller 1.67 yields 500×333. Nothing happens while the label
// is hidden or the frame is empty.
void ReglementBrowser::scaleMovie()
{
    if (label->isHidden())
        return;
    const QRect frame = movie->frameRect();
    if (frame.isEmpty())
        return;
    const double factor =
        qMin(double(width() - 20) / frame.width(), double(height() - 60) / frame.height());
    const int w = int(frame.width() * factor);
    const int h = int(frame.height() * factor);
    // The movie is detached while the label gets its fixed size, then set again with scaled
    // contents, so frames are drawn stretched to that size.
    label->setMovie(nullptr);
    label->setFixedSize(w, h);
    qDebug("setScaledSize: %dx%d", w, h);
    label->setScaledContents(true);
    label->setMovie(movie);
}

void ReglementBrowser::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // After a resize the animation is fitted again; when no animation shows, scaleMovie returns at
    // once.
    scaleMovie();
}

// Searches from the cursor onward; when nothing more is found, the search starts over once from
// the top, so repeated presses cycle through all matches.
void ReglementBrowser::searchForward()
{
    const QString text = searchText->text();
    if (page->find(text))
        return;
    page->moveCursor(QTextCursor::Start);
    page->find(text);
}

void ReglementBrowser::pdf()
{
    // The result is the index of the chosen picture, or negative when the question was closed
    // unanswered.
    const int chosen = OrvoMessageBox::chooseWithPictures(
        this, QMessageBox::NoIcon, windowTitle(), OrvoBaseText::text(OrvoBaseText::Reglement),
        {pdfPicture(Icon::Unicycle), pdfPicture(Icon::ArtisticCyclist)}, {QString(), QString()},
        pdfPictureSize, 1);
    // The question nobody answered (the end closed it) opens nothing.
    if (chosen < 0)
        return;
    // Index 1, the second picture, selects Reglement.url; any other non-negative index selects
    // Einrad.url.
    const QString fileName =
        chosen == 1 ? QStringLiteral("Reglement.url") : QStringLiteral("Einrad.url");
    QString folder = languageFolder();
    qDebug() << "ReglementBrowser::pdf:" << QFileInfo(QDir(folder), fileName).absoluteFilePath();
    // Falls back to the GB folder when the language folder lacks the file; if GB lacks it too, the
    // user is told and nothing opens.
    if (!QDir(folder).exists(fileName))
        folder = QStringLiteral("GB");
    if (!QDir(folder).exists(fileName)) {
        OrvoMessageBox::ask(this, QMessageBox::Information, windowTitle(),
                            tr("Das original PDF-Dokument steht für die gewählte Sprache nicht "
                               "zur Verfügung.<br>"));
        return;
    }
    openPdfLines(folder, fileName);
}

// Each non-empty, trimmed line is an address to open, in order. Reading stops at the end or at the
// first empty line, and a file that cannot be read opens nothing.
void ReglementBrowser::openPdfLines(const QString& folder, const QString& fileName)
{
    QFile file(QDir(folder).filePath(fileName));
    if (!file.open(QIODevice::ReadOnly))
        return;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty())
            break;
        openPdf(folder, line);
    }
}

// When the address's file name exists in the folder, that local copy opens instead of the address.
// Otherwise, for a path ending in pdf, the user is first told that it will be loaded from the
// official homepage and where to save it for offline use. For example, an address ending in
// rules.pdf opens the folder's rules.pdf when one is there.
void ReglementBrowser::openPdf(const QString& folder, const QString& line)
{
    const QUrl address(line, QUrl::TolerantMode);
    const QString localCopy = QFileInfo(QDir(folder), address.fileName()).absoluteFilePath();
    QUrl target = address;
    if (!address.fileName().isEmpty() && QFile::exists(localCopy)) {
        target = QUrl::fromLocalFile(localCopy);
    } else if (address.path().endsWith(QLatin1String("pdf"), Qt::CaseInsensitive)) {
        OrvoMessageBox::ask(
            this, QMessageBox::Information, windowTitle(),
            tr("Das Reglement wird jetzt von der offiziellen Homepage geladen und im Browser "
               "geöffnet.<br><br>Wenn Sie das Dokument unter:<br><b>%1</b><br>speichern, steht "
               "es ihnen später auch 'offline' zur Verfügung.")
                .arg(asRichText(localCopy)));
    }
    // On failure the message names the local copy's path, the place where the document is
    // expected.
    if (!QDesktopServices::openUrl(target)) {
        OrvoMessageBox::ask(this, QMessageBox::Information, windowTitle(),
                            tr("Auf Ihrem Rechner ist kein geeignetes Programm zum Öffnen von "
                               "PDF-Dokumenten registriert.<br>Sie finden das PDF-Dokument "
                               "unter: <br><br><b>'%1'</b></html>")
                                .arg(asRichText(localCopy)));
    }
}
