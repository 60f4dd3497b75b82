#pragma once

#include "storage/SqlCell.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <atomic>

// A club's logo: a picture kept as PNG bytes, scaled down to fit a maximum
// size when set.
//
// A logo read from a table keeps the column's cell as the row holds it, its
// storage class and bytes, and is written back unchanged, whatever the bytes
// are (another program's picture, a picture too large to show, a cut one, no
// picture at all), until the user sets or deletes it. A cell holds a picture
// in one of three forms: the program's own text (base64 of the length the
// bytes unpack to and a zlib stream, as a text or a blob), the same packed
// bytes as a blob, or a picture file's bytes as they are (PNG, JPEG, GIF), as
// a blob or a text. Its picture is made only
// where it is shown or compared, by LogoStore within the budget of the user's action. A logo whose
// column was not read at all is written back as the row holds it too; neither is ever taken for no
// logo.
class Logo
{
public:
    // The most bytes a stored logo may unpack to and still be shown; more
    // are kept but never unpacked, found so from the length the blob
    // states. The largest logo the program writes (300 x 300 pixels of
    // noise at 16 bits a channel) takes 722 KB; another program's JPEG of a
    // logo takes a few hundred KB at most, a camera's photo 2 to 4 MB.
    static constexpr quint32 maxStoredBytes = 4u * 1024u * 1024u;
    // The steps, of OrvoPicture's, of a stored cell read with its row, for
    // each of its bytes: SQLite gathers it from the file's pages and the
    // program copies it once, as bytes (bench_clublogos "reading": 0.8 to
    // 0.9 ns a byte, where a step of the costliest pixels takes 0.69 ns).
    static constexpr int stepsPerReadByte = 2;
    // The steps of a digest for each byte it hashes (the same bench: 2.5 to
    // 2.8 ns a byte).
    static constexpr int stepsPerDigestedByte = 4;
    // The steps of decoding a character of the program's own text to its
    // packed bytes, charged with their unpacking (bench_clublogos "reading":
    // 7.2 to 7.6 ns a character of base64).
    static constexpr int stepsPerBase64Character = 10;

    explicit Logo(const QSize& maxSize = QSize());

    // A null picture empties the logo and fails; a picture larger than the
    // maximum is scaled down keeping its aspect ratio.
    bool setLogo(const QImage& image);
    // The same without keeping the picture for LogoStore: the picture
    // fitted into the maximum that the logo was made of, null when none was
    // made. It touches nothing shared, so any thread may make a logo.
    QImage make(const QImage& image);
    // Decodes the bytes from any picture format.
    bool setLogo(const QByteArray& bytes);
    // The picture file's bytes the logo was made of, as a file or the user
    // brought them; empty for a logo made of a picture. A stored cell of
    // these very bytes holds this logo, also where its picture is not shown.
    const QByteArray& broughtBytes() const { return brought; }
    // Keeps the bytes a logo was just made of.
    void madeOf(const QByteArray& bytes) { brought = bytes; }
    // How a stored cell holds its picture.
    enum class Form
    {
        NoPicture,
        OwnText,
        OwnPacked,
        PictureFile
    };

    // The column's cell as a table holds it; its reading is charged to the
    // action running (LogoAction).
    void readStored(const SqlCell& cell);
    // A text cell of the blob text.
    void readStored(const QString& blobText);
    // A logo whose column was left out of the reading: the row keeps the
    // logo it holds when the record is written.
    void leaveUnread();
    // Applies the new maximum to a picture set since it was read.
    void setMaxSize(const QSize& size);

    const QSize& getMaxSize() const { return maxSize; }
    // The picture's bytes: as set, or as stored once unpacked (empty when
    // the stored text unpacks to nothing within maxStoredBytes).
    QByteArray getData() const;
    // The column's value to write: the cell as read, or the blob text of
    // the bytes set (packed once).
    QVariant storedValue() const;
    // Packs the bytes set into the column's value ahead of the write, which
    // then takes it as packed: packing a logo takes milliseconds, which a
    // worker can spend rather than the window's thread (an import's logos
    // are packed where they are made). It touches nothing shared.
    void pack() const;
    // The column's cell as read; missing unless isStored.
    const SqlCell& storedCell() const { return stored; }
    // The bytes of that cell; empty unless isStored.
    const QByteArray& storedText() const { return stored.bytes(); }
    // The form the stored cell holds a picture in.
    static Form formOf(const SqlCell& cell);
    // The most bytes a stored cell of the form may take and still be read:
    // those of the largest block that unpacks within maxStoredBytes, or a
    // picture file of maxStoredBytes. Longer cells are kept but not read.
    static qint64 maxCellBytes(Form form);
    // The length the packed bytes of a cell say they unpack to, or the
    // length of a picture file's bytes; -1 when they say none.
    static qint64 statedLength(const SqlCell& cell);
    // The bytes of the cell unpacked within the cap (a picture file's as
    // they are); empty when they do not unpack within it.
    static QByteArray unpacked(const SqlCell& cell, quint32 cap);
    // The first count bytes of what the cell unpacks to (fewer when it
    // unpacks to fewer), unpacking no more than they ask: the header of the
    // picture it holds, read at the cost of its start. Of the program's own
    // text at most its first startCharacters are decoded: a stream whose
    // start they do not hold (its first block's codes alone may take a few
    // hundred bytes) gives fewer bytes.
    static QByteArray unpackedStart(const SqlCell& cell, int count);
    static constexpr int startCharacters = 1024;
    // Whether the logo is known to hold nothing: never for one whose column
    // was not read, nor for stored bytes of any kind.
    bool isEmpty() const;
    // Whether the column was read (or the logo set since).
    bool isRead() const { return read; }
    // Whether the logo holds the bytes as read from a table.
    bool isStored() const { return fromTable; }
    // A digest of the cell as stored (its storage class and bytes), or of
    // the bytes as set: the same bytes give the same digest. Of a cell
    // longer than any that is read it takes the bytes that are read, and
    // the length. Worked out once; of a stored cell charged to the action
    // running (the bytes set were charged as the logo was made).
    QByteArray digest() const;
    // Whether both hold the same bytes, as their digests tell: bytes of
    // another length, or a stored cell and bytes set, differ without a
    // digest of either.
    bool sameBytes(const Logo& other) const;
    // The picture, fitted into the maximum size; null for none, and for
    // bytes the program cannot show (LogoStore).
    QImage image() const;
    void clear();

    // Equal logos show the same picture, in whatever bytes (LogoStore);
    // logos whose pictures cannot be made are equal only in the same bytes.
    bool operator==(const Logo& other) const;
    bool operator!=(const Logo& other) const { return !(*this == other); }

    // The picture scaled down to fit the maximum, when larger, keeping its
    // aspect ratio, and in sRGB without its colour profile and texts.
    static QImage fitted(const QImage& image, const QSize& maxSize);
    // The same for a picture given over: one with alpha that is scaled down
    // is premultiplied, as the scaling asks, in its own pixels, so that no
    // second picture of its size is made on the way.
    static QImage fitted(QImage&& image, const QSize& maxSize);
    // Whether two pictures hold the same pixels, in whatever form.
    static bool samePicture(const QImage& one, const QImage& other);

    // How many pictures logos have handed to the decoder, and how many
    // stored logos were read, in the whole program.
    static int decodesRun();
    static int readsRun() { return reads; }
    // How many digests logos worked out, in the whole program.
    static int digestsRun() { return digests; }
    // How many logos' bytes were packed into a column's value, in the whole
    // program.
    static int packsRun() { return packs; }
    // How many stored cells were unpacked whole, in the whole program.
    static int unpacksRun() { return unpacks; }

private:
    static QImage pixelsOnly(const QImage& image);
    static bool isSrgbLike(const QImage& image);

    QSize maxSize;
    QByteArray data;
    SqlCell stored;
    bool fromTable = false;
    bool read = true;
    QByteArray brought;
    mutable QByteArray digestOfBytes;
    // The blob text of the bytes set, once packed.
    mutable QByteArray packed;
    // Counted by every thread that works on logos.
    static std::atomic<int> decodes;
    static std::atomic<int> reads;
    static std::atomic<int> digests;
    static std::atomic<int> packs;
    static std::atomic<int> unpacks;
};
