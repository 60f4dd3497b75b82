#pragma once

#include <QByteArray>
#include <QHash>
#include <QSize>

// The logos made of stored bytes that the program did not write itself (a
// database from another program), kept by a digest of those bytes: each is
// decoded once in a run of the program, however often its club is read,
// also when it gave no logo. The kept logos are PNGs of at most 300 x 300
// pixels, a few to a hundred KB; the bounds leave room for every club of a
// large address book, and what comes beyond them is decoded at each read.
class ReadLogos
{
public:
    static const int maxKept = 4096;
    static const qint64 maxKeptBytes = 64 * 1024 * 1024;

    // The logo the stored bytes made for a logo of that maximum size, when
    // they were read before (empty for none).
    static bool find(const QByteArray& stored, const QSize& maxSize, QByteArray& logo);
    static void keep(const QByteArray& stored, const QSize& maxSize, const QByteArray& logo);
    // Forgets every kept logo, so that a test reads as a fresh run would.
    static void forget();

private:
    static QByteArray key(const QByteArray& stored, const QSize& maxSize);
};
