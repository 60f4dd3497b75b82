#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

// A picture kept as PNG bytes, scaled down to fit a maximum size when set.
//
// Bytes read from a table keep one life: what the program wrote is kept as
// it is; bytes of another program are decoded once in the run (ReadLogos)
// and kept as the PNG they made, or as no logo when they hold no picture;
// bytes left undecoded because the run's budget or the kept logos are spent
// stay as stored, show no picture and are written back unchanged. A logo
// whose column was not read at all is written back as the row holds it.
class Logo
{
public:
    // The most bytes a stored logo may take; more are no logo, found so
    // before they are unpacked. The largest logo the program writes (300 x
    // 300 pixels of noise at 16 bits a channel) takes 722 KB; another
    // program's JPEG of a logo takes a few hundred KB at most, a camera's
    // photo 2 to 4 MB.
    static constexpr quint32 maxStoredBytes = 4u * 1024u * 1024u;

    explicit Logo(const QSize& maxSize = QSize());

    // A null picture empties the logo and fails; a picture larger than the
    // maximum is scaled down keeping its aspect ratio.
    bool setLogo(const QImage& image);
    // Decodes the bytes from any picture format.
    bool setLogo(const QByteArray& bytes);
    // Bytes as a table stores them (see the class comment).
    void readStored(const QByteArray& stored);
    // A logo whose column was left out of the reading: empty, and the row
    // keeps the logo it holds when the record is written.
    void leaveUnread();
    // Applies the new maximum to the current picture.
    void setMaxSize(const QSize& size);

    const QSize& getMaxSize() const { return maxSize; }
    // The bytes to store: as read, or as set.
    const QByteArray& getData() const { return data; }
    bool isEmpty() const { return data.isEmpty(); }
    // Whether the column was read (or the logo set since).
    bool isRead() const { return read; }
    // Whether the bytes are kept as stored with no picture known for them.
    bool isUndecoded() const { return undecoded; }
    // The picture; null for none, and for bytes kept undecoded.
    QImage image() const;
    void clear();

    // Equal logos show the same picture, in whatever bytes; bytes kept
    // undecoded equal only the same bytes.
    bool operator==(const Logo& other) const;
    bool operator!=(const Logo& other) const { return !(*this == other); }

    // How many pictures logos have handed to the decoder, and how many
    // stored logos were read, in the whole program.
    static int decodesRun() { return decodes; }
    static int readsRun() { return reads; }

private:
    void decodeForeign(const QByteArray& stored);
    void keepUndecoded(const QByteArray& stored);
    static QImage pixelsOnly(const QImage& image);
    static QImage decode(const QByteArray& bytes, const char* format = nullptr);
    static bool samePicture(const QImage& one, const QImage& other);

    QSize maxSize;
    QByteArray data;
    bool read = true;
    bool undecoded = false;
    static int decodes;
    static int reads;
};
