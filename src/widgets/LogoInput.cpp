#include "widgets/LogoInput.h"

#include "storage/BusyState.h"
#include "storage/Icon.h"
#include "storage/OrvoBaseText.h"
#include "storage/OrvoMessageBox.h"
#include "storage/OrvoPicture.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QDrag>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>

#include <algorithm>

namespace {
QPalette whitePalette(QPalette palette)
{
    for (QPalette::ColorRole role : {QPalette::Button, QPalette::Window, QPalette::Base})
        palette.setBrush(role, QColor("#FEFEFE"));
    return palette;
}

// A note's lines, and its distance from the frame.
constexpr int noteLineCharacters = 26;
constexpr int noteMargin = 4;
} // namespace

LogoInput::LogoInput(QWidget* parent, const QSize& displaySize, bool withButtons)
    : QWidget(parent), displaySize(displaySize), label(new QLabel(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    label->setPalette(whitePalette(label->palette()));
    label->setAutoFillBackground(true);
    label->setFocusPolicy(Qt::NoFocus);
    label->setFrameStyle(QFrame::Panel);
    label->setLineWidth(1);
    label->setAlignment(Qt::AlignCenter);
    label->setTextFormat(Qt::PlainText);
    label->setToolTip(tr("Bild per Drag&Drop oder über das Contextmenü einfügen"));
    layout->addWidget(label);
    setDisplaySize(displaySize);
    if (withButtons) {
        layout->addStretch(10);
        auto* load = new QPushButton(Icon::createIcon(Icon::Folder), QString(), this);
        load->setToolTip(tr("Öffnet Dialog zur Dateiauswahl"));
        connect(load, &QPushButton::clicked, this, &LogoInput::loadLogo);
        layout->addWidget(load);
        auto* remove = new QPushButton(Icon::createIcon(Icon::EditDelete), QString(), this);
        remove->setToolTip(tr("Löscht das Logo"));
        connect(remove, &QPushButton::clicked, this, &LogoInput::removeLogo);
        layout->addWidget(remove);
    }
    setAcceptDrops(true);
}

// A picture is scaled into the frame; the placeholder's text in a larger
// font makes it larger, so that the text shows whole.
void LogoInput::setDisplaySize(const QSize& size)
{
    displaySize = size;
    label->setMinimumSize(size);
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    displayLogo();
}

void LogoInput::setMaxSize(const QSize& size)
{
    maxSize = size;
    displayLogo();
}

void LogoInput::setLogo(const QPixmap& pixmap)
{
    stopTaking();
    picture = pixmap;
    if (maxSize.isValid() && !picture.isNull() && !LogoReading::fitsInto(picture.size(), maxSize))
        picture = picture.scaled(maxSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    displayLogo();
    emit logoChanged(picture);
}

void LogoInput::setLogo(const QByteArray& bytes)
{
    setLogo(QPixmap::fromImage(OrvoPicture::decode(bytes)));
}

QByteArray LogoInput::getLogoData(const char* format) const
{
    QByteArray bytes;
    if (picture.isNull())
        return bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format ? format : "PNG");
    return bytes;
}

void LogoInput::setNote(const QString& text)
{
    note = text;
    displayLogo();
}

// A note is wrapped into lines of about noteLineCharacters, in a frame as
// much wider than the picture's as it needs, and as high.
void LogoInput::displayLogo()
{
    const bool noted = picture.isNull() && !note.isEmpty();
    const int noteWidth = label->fontMetrics().averageCharWidth() * noteLineCharacters;
    label->setMinimumWidth(noted ? qMax(displaySize.width(), noteWidth) : displaySize.width());
    label->setMargin(noted ? noteMargin : 0);
    if (!picture.isNull()) {
        label->setWordWrap(false);
        label->setPixmap(picture.scaled(displaySize, Qt::KeepAspectRatio, Qt::FastTransformation));
        return;
    }
    QString text = note;
    if (text.isEmpty()) {
        text = tr("LOGO");
        if (maxSize.isValid())
            text += QStringLiteral("\n%1x%2").arg(maxSize.width()).arg(maxSize.height());
    }
    label->clear();
    label->setWordWrap(!note.isEmpty());
    label->setText(text);
}

void LogoInput::removeLogo()
{
    setLogo(QPixmap());
}

void LogoInput::loadLogo()
{
    const QString name = chooseFile();
    if (name.isEmpty())
        return;
    LogoReading sources;
    sources.addFile(name);
    startTaking(sources, Offer::File);
}

// A picture no longer waited for is dropped: the worker goes on alone, or
// does not begin, and what it made is not taken.
void LogoInput::startTaking(const LogoReading& sources, Offer offer)
{
    stopTaking();
    sources.read(reading, maxSize,
                 [this, offer](const LogoReading::Read& read) { taken(read, offer); });
    label->setCursor(Qt::BusyCursor);
}

void LogoInput::stopTaking()
{
    reading.drop();
    label->unsetCursor();
}

void LogoInput::taken(const LogoReading::Read& read, Offer offer)
{
    label->unsetCursor();
    take(QPixmap::fromImage(read.picture), read.refusal, offer);
    emit takingEnded();
}

void LogoInput::finishTaking()
{
    if (!isTakingPicture())
        return;
    BusyState::Wait wait(window()->windowTitle(), tr("Das Logo wird gelesen …"));
    wait.until([this] { return !isTakingPicture(); });
}

void LogoInput::refuse(const QString& reason)
{
    OrvoMessageBox::ask(this, QMessageBox::Warning, window()->windowTitle(),
                        reason + QLatin1Char(' ') + tr("Es wurde nicht übernommen."));
}

QString LogoInput::chooseFile()
{
    return QFileDialog::getOpenFileName(this, tr("Open File"), QDir::homePath(),
                                        tr("Images (*.png *.xpm *.jpg *.gif)"));
}

bool LogoInput::onPicture(const QPoint& position) const
{
    return label->geometry().contains(position);
}

void LogoInput::mousePressEvent(QMouseEvent* event)
{
    const bool onLabel = event->button() == Qt::LeftButton && onPicture(event->pos());
    dragStart = onLabel ? event->pos() : QPoint();
}

void LogoInput::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton) || dragStart.isNull())
        return;
    if ((event->pos() - dragStart).manhattanLength() < QApplication::startDragDistance())
        return;
    auto* mime = new QMimeData;
    mime->setData(QStringLiteral("image/png"), getLogoData("PNG"));
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    runDrag(drag);
    dragStart = QPoint();
    event->accept();
}

void LogoInput::runDrag(QDrag* drag)
{
    drag->exec(Qt::MoveAction);
}

void LogoInput::mouseReleaseEvent(QMouseEvent* event)
{
    if (dragStart.isNull()) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // A click without drag: the picture asks for a file.
    dragStart = QPoint();
    loadLogo();
    event->accept();
}

void LogoInput::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    if (!onPicture(event->pos()))
        return;
    QMenu menu(this);
    QAction* copy =
        menu.addAction(Icon::createIcon(Icon::EditCopy), OrvoBaseText::text(OrvoBaseText::Copy),
                       this, &LogoInput::copyLogo);
    QAction* paste =
        menu.addAction(Icon::createIcon(Icon::EditPaste), OrvoBaseText::text(OrvoBaseText::Paste),
                       this, &LogoInput::pasteLogo);
    copy->setEnabled(!picture.isNull());
    const QMimeData* offered = QApplication::clipboard()->mimeData();
    paste->setEnabled(offered && offersImage(offered));
    if (copy->isEnabled())
        menu.addAction(Icon::createIcon(Icon::EditDelete), OrvoBaseText::text(OrvoBaseText::Delete),
                       this, &LogoInput::removeLogo);
    runMenu(menu, QCursor::pos());
}

void LogoInput::runMenu(QMenu& menu, const QPoint& at)
{
    menu.exec(at);
}

void LogoInput::copyLogo()
{
    QApplication::clipboard()->setPixmap(picture, QClipboard::Clipboard);
}

void LogoInput::pasteLogo()
{
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    if (!mime || !offersImage(mime))
        return;
    LogoReading sources;
    addImageOf(sources, mime);
    startTaking(sources, Offer::Data);
}

// A uri list may name no URL at all (empty, or only blank lines).
QString LogoInput::droppedFile(const QMimeData* mime)
{
    const QList<QUrl> urls = mime->urls();
    return urls.isEmpty() ? QString() : urls.first().toLocalFile().trimmed();
}

// A text that is a file's URL, as some programs drop a file; the drop takes
// it with its line breaks removed, a drag that enters looks at it trimmed.
QString LogoInput::namedFile(const QMimeData* mime)
{
    if (!mime->hasText())
        return QString();
    return QUrl(mime->text(), QUrl::TolerantMode).toLocalFile();
}

bool LogoInput::acceptsDrag(const QMimeData* mime) const
{
    return offerOf(mime) != Offer::Nothing || isImageFormat(mime->formats().join(QLatin1Char(';')));
}

void LogoInput::dragEnterEvent(QDragEnterEvent* event)
{
    if (acceptsDrag(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void LogoInput::dragMoveEvent(QDragMoveEvent* event)
{
    if (onPicture(event->pos()))
        event->accept();
    else
        event->ignore();
}

// Whether the picture is taken is known only once it is read: a drop that
// offers something to read is accepted as a copy, so that its source keeps
// it whatever comes of the reading.
void LogoInput::dropEvent(QDropEvent* event)
{
    if (takeDrop(event->mimeData())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

bool LogoInput::takeDrop(const QMimeData* mime)
{
    const Offer offer = offerOf(mime);
    if (offer == Offer::Nothing)
        return false;
    // Data that offer a picture are read before a file they name, other
    // image bytes after it.
    LogoReading sources;
    if (mime->hasImage())
        addImageOf(sources, mime);
    sources.addFile(droppedFile(mime));
    sources.addFile(namedFile(mime).remove(QStringLiteral("\r\n")));
    if (!mime->hasImage())
        sources.addFormats(imageFormatBytes(mime));
    startTaking(sources, offer);
    return true;
}

// A file the user names is what a drop of one means, even beside data.
LogoInput::Offer LogoInput::offerOf(const QMimeData* mime)
{
    if (LogoReading::isPlainFile(droppedFile(mime)) ||
        LogoReading::isPlainFile(namedFile(mime).trimmed()))
        return Offer::File;
    return offersImage(mime) ? Offer::Data : Offer::Nothing;
}

// A picture that is refused (beyond the limits, damaged, or in a coding not
// read), and a file or data that hold none, get a box that says why; the logo
// stays as it is, as it does without a word when nothing was offered.
void LogoInput::take(const QPixmap& pixmap, Refusal refusal, Offer offer)
{
    if (!pixmap.isNull())
        setLogo(pixmap);
    else if (refusal != Refusal::None)
        refuse(OrvoPicture::reason(refusal));
    else if (offer == Offer::File)
        refuse(tr("Die Datei ist kein lesbares Bild."));
    else if (offer == Offer::Data)
        refuse(tr("Die Daten sind kein lesbares Bild."));
}

// Another program offers a picture as the bytes of image formats, which go
// through the size check, as Qt's own conversion (imageData) would decode
// them unchecked. Only a picture of this program has no such bytes: it is in
// memory already.
void LogoInput::addImageOf(LogoReading& sources, const QMimeData* mime)
{
    if (carriesImageBytes(mime))
        sources.addFormats(imageFormatBytes(mime));
    else if (mime->hasImage())
        sources.addImage(qvariant_cast<QImage>(mime->imageData()));
}

bool LogoInput::offersImage(const QMimeData* mime)
{
    return mime->hasImage() || carriesImageBytes(mime);
}

bool LogoInput::carriesImageBytes(const QMimeData* mime)
{
    const QStringList formats = mime->formats();
    return std::any_of(formats.begin(), formats.end(), [mime](const QString& format) {
        return isImageFormat(format) && !mime->data(format).isEmpty();
    });
}

bool LogoInput::isImageFormat(const QString& format)
{
    return format.contains(QLatin1String("image"), Qt::CaseInsensitive);
}

// The bytes of the image formats offered, in their order, read here: the
// data of a drop and of the clipboard are the window thread's. Each format
// is fetched from the program that offers it, which may encode its picture
// anew for each, so the fetching ends with the first whose bytes are of a
// format the toolkit reads: the reading tries the next only after bytes of
// no such format.
QVector<QByteArray> LogoInput::imageFormatBytes(const QMimeData* mime)
{
    QVector<QByteArray> bytes;
    for (const QString& format : mime->formats()) {
        if (!isImageFormat(format))
            continue;
        bytes.append(mime->data(format));
        QBuffer fetched(&bytes.last());
        fetched.open(QIODevice::ReadOnly);
        if (!QImageReader::imageFormat(&fetched).isEmpty())
            break;
    }
    return bytes;
}
