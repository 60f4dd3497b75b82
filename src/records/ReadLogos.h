#pragma once

#include "storage/OrvoPicture.h"

#include <QByteArray>
#include <QSize>

class PictureBudget;

// The logos made of stored bytes that the program did not write itself (a
// database from another program), kept by a digest of those bytes: each is
// decoded once in a run of the program, however often its club is read,
// also when it gave no logo. All such decoding of a run shares one budget
// of the decoder's work, whether the clubs are read by table or by id. The
// kept logos are PNGs of at most 300 x 300 pixels, a few to a few hundred
// KB; the bounds leave room for every club of a large address book. Once
// the budget or the room is spent, further bytes are not decoded in this
// run (their logos keep the bytes as stored).
class ReadLogos
{
public:
    static const int maxKept = 4096;
    static const qint64 maxKeptBytes = 64 * 1024 * 1024;
    static constexpr qint64 maxWork = OrvoPicture::maxSharedWork;

    // The logo the stored bytes made for a logo of that maximum size, when
    // they were read before (empty for none).
    static bool find(const QByteArray& stored, const QSize& maxSize, QByteArray& logo);
    // Whether another logo may still be kept.
    static bool hasRoom();
    static void keep(const QByteArray& stored, const QSize& maxSize, const QByteArray& logo);
    // The budget of the run's decoding.
    static PictureBudget& budget();
    // Forgets every kept logo and renews the budget, so that a test reads as
    // a fresh run would.
    static void forget();

private:
    static QByteArray key(const QByteArray& stored, const QSize& maxSize);
};
