#include "records/Logo.h"

#include "records/LogoAction.h"
#include "records/LogoStore.h"
#include "storage/OrvoHelpers.h"
#include "storage/OrvoInflater.h"
#include "storage/OrvoPicture.h"

#include <QBuffer>
#include <QColorSpace>
#include <QCryptographicHash>
#include <QImageWriter>
#include <QtEndian>

std::atomic<int> Logo::decodes{0};
std::atomic<int> Logo::reads{0};
std::atomic<int> Logo::digests{0};
std::atomic<int> Logo::packs{0};
std::atomic<int> Logo::unpacks{0};

namespace {
// The blob text of no bytes: the four bytes of a length of 0.
const QByteArray emptyBlob("AAAAAA==");
// A blob text begins with the length its bytes unpack to: the first four of
// the six bytes that eight characters of base64 give.
const int statedLengthCharacters = 8;
const int statedLengthBytes = 4;

// The starts of the picture files a cell may hold as they are.
bool isPictureFile(const QByteArray& bytes)
{
    static const QByteArray starts[] = {QByteArray("\x89PNG\r\n\x1a\n", 8),
                                        QByteArray("\xff\xd8\xff", 3), QByteArray("GIF87a"),
                                        QByteArray("GIF89a")};
    for (const QByteArray& start : starts) {
        if (bytes.startsWith(start))
            return true;
    }
    return false;
}

// The program's own text is base64, whatever storage class holds it. Its
// packed bytes begin with the first byte of the length they unpack to, 0 for
// every length that is read, which is no character of base64.
bool isOwnText(const SqlCell& cell)
{
    if (cell.kind() == SqlCell::Text)
        return true;
    const QByteArray& bytes = cell.bytes();
    if (bytes.isEmpty())
        return false;
    const char first = bytes.at(0);
    return (first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z') ||
           (first >= '0' && first <= '9') || first == '+' || first == '/';
}

// Qt packs a PNG at zlib's level (100 - quality) * 9 / 91: this is level 1.
// A logo of 300 x 300 photo-like pixels then takes 5 to 7 ms to write and
// 10 to 15 % more bytes, against 30 to 40 ms at zlib's default level, which
// searches far longer for little gain (up to 70 ms for 16 bits a channel).
const int fastestPacking = 80;
// A gamma this close to 2.2 is the one a file names by 0.45455.
const float gammaTolerance = 0.01f;

void chargeRunning(qint64 bytes, int stepsPerByte)
{
    if (PictureBudget* budget = LogoAction::current())
        budget->charge(bytes * stepsPerByte);
}
bool isLarger(const QImage& image, const QSize& maxSize)
{
    return maxSize.isValid() &&
           (image.width() > maxSize.width() || image.height() > maxSize.height());
}
} // namespace

Logo::Logo(const QSize& maxSize) : maxSize(maxSize) {}

bool Logo::setLogo(const QImage& image)
{
    const QImage picture = make(image);
    if (picture.isNull())
        return false;
    LogoStore::keep(*this, picture);
    return true;
}

QImage Logo::make(const QImage& image)
{
    clear();
    if (image.isNull())
        return QImage();
    const QImage picture = fitted(image, maxSize);
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "PNG");
    writer.setQuality(fastestPacking);
    if (!writer.write(picture)) {
        data.clear();
        return QImage();
    }
    return picture;
}

QImage Logo::fitted(const QImage& image, const QSize& maxSize)
{
    return pixelsOnly(isLarger(image, maxSize)
                          ? image.scaled(maxSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                          : image);
}

QImage Logo::fitted(QImage&& image, const QSize& maxSize)
{
    if (isLarger(image, maxSize) && image.format() == QImage::Format_ARGB32)
        image = std::move(image).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return fitted(static_cast<const QImage&>(image), maxSize);
}

// The picture's pixels in sRGB without its colour profile and texts: Qt
// writes both packed, and libpng unpacks them at every reading. A picture
// that names a gamma of 2.2 with sRGB's primaries (as common tools write
// sRGB) is taken as sRGB: converting it would move its pixels, and the same
// picture saved by such a tool would no longer be the same logo.
QImage Logo::pixelsOnly(const QImage& image)
{
    QImage inSrgb = image;
    if (inSrgb.colorSpace().isValid() && inSrgb.colorSpace() != QColorSpace::SRgb &&
        !isSrgbLike(inSrgb))
        inSrgb.convertToColorSpace(QColorSpace::SRgb);
    QImage bare(inSrgb.constBits(), inSrgb.width(), inSrgb.height(), inSrgb.bytesPerLine(),
                inSrgb.format());
    bare.setColorTable(inSrgb.colorTable());
    return bare.copy();
}

bool Logo::isSrgbLike(const QImage& image)
{
    // A file names its primaries by their chromaticities, which the toolkit
    // compares with sRGB's only within a tolerance.
    const QColorSpace space = image.colorSpace();
    return space.transferFunction() == QColorSpace::TransferFunction::Gamma &&
           qAbs(space.gamma() - 2.2f) < gammaTolerance &&
           space == QColorSpace(QColorSpace::Primaries::SRgb, space.gamma());
}

// Bytes from a file or the clipboard: a picture beyond a sane size is
// refused before it is decoded.
bool Logo::setLogo(const QByteArray& bytes)
{
    if (!bytes.isEmpty())
        ++decodes;
    if (!setLogo(OrvoPicture::decode(bytes)))
        return false;
    madeOf(bytes);
    return true;
}

void Logo::readStored(const SqlCell& cell)
{
    clear();
    chargeRunning(cell.bytes().size(), stepsPerReadByte);
    const bool text = cell.kind() == SqlCell::Text;
    if ((text || cell.kind() == SqlCell::Blob) &&
        (cell.bytes().isEmpty() || (text && cell.bytes() == emptyBlob)))
        return;
    if (cell.kind() == SqlCell::Null || cell.isMissing())
        return;
    ++reads;
    stored = cell;
    fromTable = true;
}

void Logo::readStored(const QString& blobText)
{
    readStored(SqlCell(SqlCell::Text, blobText.toUtf8()));
}

Logo::Form Logo::formOf(const SqlCell& cell)
{
    if (cell.kind() != SqlCell::Text && cell.kind() != SqlCell::Blob)
        return Form::NoPicture;
    if (isPictureFile(cell.bytes()))
        return Form::PictureFile;
    return isOwnText(cell) ? Form::OwnText : Form::OwnPacked;
}

qint64 Logo::maxCellBytes(Form form)
{
    const qint64 longestBlock = OrvoInflater::maxBlockSize(maxStoredBytes);
    switch (form) {
    case Form::OwnText:
        return (longestBlock + 2) / 3 * 4;
    case Form::OwnPacked:
        return longestBlock;
    case Form::PictureFile:
        return maxStoredBytes;
    default:
        return 0;
    }
}

qint64 Logo::statedLength(const SqlCell& cell)
{
    const QByteArray& bytes = cell.bytes();
    switch (formOf(cell)) {
    case Form::PictureFile:
        return bytes.size();
    case Form::OwnText: {
        const QByteArray start = QByteArray::fromBase64(bytes.left(statedLengthCharacters));
        return start.size() < statedLengthBytes ? -1 : qFromBigEndian<quint32>(start.constData());
    }
    case Form::OwnPacked:
        return bytes.size() < statedLengthBytes ? -1 : qFromBigEndian<quint32>(bytes.constData());
    default:
        return -1;
    }
}

QByteArray Logo::unpacked(const SqlCell& cell, quint32 cap)
{
    switch (formOf(cell)) {
    case Form::PictureFile:
        return cell.bytes().size() <= qint64(cap) ? cell.bytes() : QByteArray();
    case Form::OwnText:
        ++unpacks;
        return OrvoInflater::inflate(QByteArray::fromBase64(cell.bytes()), cap);
    case Form::OwnPacked:
        ++unpacks;
        return OrvoInflater::inflate(cell.bytes(), cap);
    default:
        return QByteArray();
    }
}

QByteArray Logo::unpackedStart(const SqlCell& cell, int count)
{
    const QByteArray& bytes = cell.bytes();
    switch (formOf(cell)) {
    case Form::PictureFile:
        return bytes.left(count);
    case Form::OwnText:
        return OrvoInflater::inflateStart(QByteArray::fromBase64(bytes.left(startCharacters)),
                                          count);
    case Form::OwnPacked:
        return OrvoInflater::inflateStart(bytes, count);
    default:
        return QByteArray();
    }
}

void Logo::leaveUnread()
{
    clear();
    read = false;
}

void Logo::clear()
{
    data.clear();
    brought.clear();
    stored = SqlCell();
    fromTable = false;
    read = true;
    digestOfBytes.clear();
    packed.clear();
}

// Stored bytes stay as they are: the maximum applies to what is shown.
void Logo::setMaxSize(const QSize& size)
{
    maxSize = size;
    if (!read || fromTable || data.isEmpty())
        return;
    // Made again of its own bytes, it is still made of those brought.
    const QByteArray source = brought;
    if (setLogo(QByteArray(data)) && !source.isEmpty())
        madeOf(source);
}

QByteArray Logo::getData() const
{
    return fromTable ? unpacked(stored, maxStoredBytes) : data;
}

QVariant Logo::storedValue() const
{
    if (fromTable)
        return stored.toValue();
    pack();
    return QString::fromLatin1(packed);
}

void Logo::pack() const
{
    if (fromTable || !packed.isNull())
        return;
    packed = blobText(data);
    ++packs;
}

bool Logo::isEmpty() const
{
    return read && !fromTable && data.isEmpty();
}

QByteArray Logo::digest() const
{
    if (digestOfBytes.isEmpty()) {
        // SHA-3 takes half the time of SHA-256 here.
        QCryptographicHash hash(QCryptographicHash::Sha3_256);
        if (fromTable) {
            // Bytes beyond those read make no picture: they are not hashed
            // each time the row is shown or compared.
            const QByteArray& bytes = stored.bytes();
            const Form form = formOf(stored);
            const qint64 read = form == Form::NoPicture
                                    ? bytes.size()
                                    : qMin<qint64>(bytes.size(), maxCellBytes(form));
            hash.addData(QByteArray::number(int(stored.kind())) + ':' +
                         QByteArray::number(bytes.size()) + ':');
            hash.addData(bytes.constData(), int(read));
            chargeRunning(read, stepsPerDigestedByte);
        } else {
            hash.addData(data);
        }
        digestOfBytes = hash.result();
        ++digests;
    }
    return digestOfBytes;
}

bool Logo::sameBytes(const Logo& other) const
{
    if (fromTable != other.fromTable)
        return false;
    const bool sameLength = fromTable ? stored.kind() == other.stored.kind() &&
                                            stored.bytes().size() == other.stored.bytes().size()
                                      : data.size() == other.data.size();
    return sameLength && digest() == other.digest();
}

QImage Logo::image() const
{
    return LogoStore::picture(*this);
}

bool Logo::operator==(const Logo& other) const
{
    if (!read || !other.read)
        return read == other.read;
    if (isEmpty() || other.isEmpty())
        return isEmpty() == other.isEmpty();
    return LogoStore::same(*this, other);
}

// Pixels compared in one form, so that the same picture written as palette,
// grey or true colour, or with other colours under full transparency, is
// the same.
bool Logo::samePicture(const QImage& one, const QImage& other)
{
    if (one.isNull() || one.size() != other.size())
        return false;
    const QImage::Format form = QImage::Format_ARGB32_Premultiplied;
    return one.convertToFormat(form) == other.convertToFormat(form);
}

int Logo::decodesRun()
{
    return decodes + LogoStore::decodesRun();
}
