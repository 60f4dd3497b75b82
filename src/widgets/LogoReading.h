#pragma once

#include "storage/OrvoPicture.h"
#include "storage/PictureWork.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QVector>

#include <functional>

// Reads a picture the user gives a logo input on a worker of PictureWork, so that
// the window repaints while a large one is decoded and scaled. The window's
// thread gathers what is offered, in the order it is to be tried: a file, the
// bytes of the image formats a drop or the clipboard offer (those data are
// the window thread's own), or a picture of this program in memory already.
// The worker reads the files, decodes through OrvoPicture and scales, to a
// QImage alone; it touches nothing of the window, so that a picture nobody
// waits for any more is simply not taken.
class LogoReading
{
public:
    // What came of the reading: the picture, or why it was refused.
    struct Read
    {
        QImage picture;
        OrvoPicture::Refusal refusal = OrvoPicture::Refusal::None;
    };

    // A name of no plain file (none, a folder, a pipe) is passed over: a
    // pipe would hold the worker until someone writes into it.
    void addFile(const QString& name);
    // The bytes of image formats: the first that gives a picture or is
    // refused stands for them all.
    void addFormats(const QVector<QByteArray>& formats);
    void addImage(const QImage& image);

    // In a worker of the line: the first picture the sources give, tried in
    // the order added, scaled down to fit into the maximum size (an invalid
    // size: as it is), or the first refusal; a null picture without refusal
    // when none holds a picture. Handed to take in the window's thread,
    // unless the line drops it.
    void read(PictureWork::Line& line, const QSize& maxSize,
              std::function<void(const Read&)> take) const;

    static bool fitsInto(const QSize& size, const QSize& limit);
    // Whether the name is that of a plain file (no folder, no pipe).
    static bool isPlainFile(const QString& name);

private:
    struct Source
    {
        QString file;
        QVector<QByteArray> formats;
        QImage image;
    };

    static Read readAll(const QVector<Source>& sources, const QSize& maxSize);
    static Read readOne(const Source& source);

    QVector<Source> sources;
};
