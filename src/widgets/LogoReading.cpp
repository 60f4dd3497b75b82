/*
 * Reads a logo off the window's thread from sources kept in the order they were added: a file, the
 * bytes of image formats, or an image already in memory. read copies the sources into the work
 * that PictureWork::Line starts and hands the result to take. readAll tries the sources one by one
 * and stops at the first that yields a picture or a refusal, then scales that picture down to
 * maxSize.
 */
#include "widgets/LogoReading.h"

#include <QFileInfo>

namespace {
// A picture the user gives is only shown and given out scaled to the
// maximum: the logo is made of that, and charged, where it is set
// (Logo::setLogo), not of the picture as it came.
constexpr OrvoPicture::Use shownOnly = OrvoPicture::Use::Show;
} // namespace

void LogoReading::addFile(const QString& name)
{
    // An empty name or one that is not a regular file adds no source.
    if (isPlainFile(name))
        sources.append({QFileInfo(name).absoluteFilePath(), {}, {}});
}

bool LogoReading::isPlainFile(const QString& name)
{
    return !name.isEmpty() && QFileInfo(name).isFile();
}

void LogoReading::addFormats(const QVector<QByteArray>& formats)
{
    sources.append({QString(), formats, {}});
}

void LogoReading::addImage(const QImage& image)
{
    sources.append({QString(), {}, image});
}

void LogoReading::read(PictureWork::Line& line, const QSize& maxSize,
                       std::function<void(const Read&)> take) const
{
    // The sources are captured by copy, so the worker keeps its own list.
    line.start<Read>([sources = sources, maxSize] { return readAll(sources, maxSize); },
                     std::move(take));
}

bool LogoReading::fitsInto(const QSize& size, const QSize& limit)
{
    return size.width() <= limit.width() && size.height() <= limit.height();
}

LogoReading::Read LogoReading::readAll(const QVector<Source>& sources, const QSize& maxSize)
{
    Read read;
    for (const Source& source : sources) {
        read = readOne(source);
        // A refusal ends the search as a picture does: later sources are not tried.
        if (!read.picture.isNull() || read.refusal != OrvoPicture::Refusal::None)
            break;
    }
    QImage& picture = read.picture;
    // Aspect ratio is kept, so 400x100 with a limit of 200x200 becomes 200x50.
    if (maxSize.isValid() && !picture.isNull() && !fitsInto(picture.size(), maxSize))
        picture = picture.scaled(maxSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return read;
}

LogoReading::Read LogoReading::readOne(const Source& source)
{
    Read read;
    if (!source.file.isEmpty()) {
        read.picture = OrvoPicture::decodeFile(source.file, read.refusal, shownOnly);
        return read;
    }
    for (const QByteArray& bytes : source.formats) {
        read.picture = OrvoPicture::decode(bytes, nullptr, read.refusal, shownOnly);
        if (!read.picture.isNull() || read.refusal != OrvoPicture::Refusal::None)
            return read;
    }
    // When no format's bytes gave a picture or a refusal, the in-memory image is returned; it is
    // null unless addImage supplied one.
    read.picture = source.image;
    return read;
}
