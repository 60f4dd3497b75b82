#pragma once

#include "storage/OrvoPicture.h"
#include "widgets/LogoReading.h"

#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <QWidget>

class QDrag;
class QLabel;
class QMenu;
class QMimeData;

// The input of a club's logo: shows the picture scaled into a small fixed
// frame, takes a new one from a file dialog, by drag and drop or from the
// clipboard, scales pictures beyond a maximum size down on entry, gives the
// picture out as image bytes and can itself be dragged away or copied. Every
// change is reported with logoChanged; a picture that OrvoPicture refuses
// (too large, too much work for the decoder, damaged, or in a coding not
// read), and a file or data that hold no picture at all, are refused with a
// box that says why, and the logo stays as it was. A picture the user gives
// is read, decoded and scaled in a worker thread (LogoReading) and taken in
// the window's events once it is done; one given, removed or set since
// makes it come too late, and it is dropped.
class LogoInput : public QWidget
{
    Q_OBJECT

public:
    LogoInput(QWidget* parent, const QSize& displaySize, bool withButtons);

    void setDisplaySize(const QSize& size);
    // Applies to pictures set from now on; an invalid size means no limit.
    void setMaxSize(const QSize& size);
    void setLogo(const QPixmap& pixmap);
    // Bytes that are no picture give no logo.
    void setLogo(const QByteArray& bytes);
    // A text shown in place of the placeholder while no picture is set: why
    // a logo shows none. Empty for the placeholder.
    void setNote(const QString& text);
    // The picture in that image format (null: PNG); empty without picture.
    QByteArray getLogoData(const char* format) const;
    void displayLogo();
    // Whether a picture the user gave is still being read.
    bool isTakingPicture() const { return reading.pending() > 0; }
    // Waits in the program's busy state (BusyState) until the picture being
    // read is taken or refused, so that what reads the logo next (a save)
    // finds the picture the user gave.
    void finishTaking();

public slots:
    void removeLogo();
    void loadLogo();

signals:
    void logoChanged(const QPixmap& pixmap);
    // A picture the user gave was taken or refused (after logoChanged); not
    // sent for one that came too late.
    void takingEnded();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    // The steps that wait for the user, each on its own so that it can be
    // replaced where nobody answers: the file chooser (an empty name when
    // cancelled), the context menu and the drag of the picture.
    virtual QString chooseFile();
    virtual void runMenu(QMenu& menu, const QPoint& at);
    virtual void runDrag(QDrag* drag);

private:
    // The ways a picture comes in are read through LogoReading; refusal
    // tells whether and why one was refused.
    using Refusal = OrvoPicture::Refusal;
    // What a way in offered to read. When it gives no picture, the box names
    // what held none; a way that offered nothing is passed over in silence.
    enum class Offer
    {
        Nothing,
        File,
        Data
    };
    static void addImageOf(LogoReading& sources, const QMimeData* mime);
    static QVector<QByteArray> imageFormatBytes(const QMimeData* mime);
    static bool carriesImageBytes(const QMimeData* mime);
    static bool offersImage(const QMimeData* mime);
    static Offer offerOf(const QMimeData* mime);
    static bool isImageFormat(const QString& format);
    static QString droppedFile(const QMimeData* mime);
    static QString namedFile(const QMimeData* mime);
    void startTaking(const LogoReading& sources, Offer offer);
    void taken(const LogoReading::Read& read, Offer offer);
    void stopTaking();
    void take(const QPixmap& pixmap, Refusal refusal, Offer offer);
    void refuse(const QString& reason);
    bool acceptsDrag(const QMimeData* mime) const;
    bool takeDrop(const QMimeData* mime);
    bool onPicture(const QPoint& position) const;
    void copyLogo();
    void pasteLogo();

    QSize displaySize;
    QSize maxSize{-1, -1};
    QPixmap picture;
    QString note;
    QLabel* label;
    QPoint dragStart;
    // The picture the user gave last while it is being read; none else.
    PictureWork::Line reading;
};
