#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

class PictureBudget;

// A picture kept as PNG bytes, scaled down to fit a maximum size when set.
class Logo
{
public:
    explicit Logo(const QSize& maxSize = QSize());

    // A null picture empties the logo and fails; a picture larger than the
    // maximum is scaled down keeping its aspect ratio.
    bool setLogo(const QImage& image);
    // Decodes the bytes from any picture format.
    bool setLogo(const QByteArray& bytes);
    // Bytes as a table stores them: a PNG as the program writes one, within
    // the maximum, or no bytes at all (no logo), is taken as it is. Anything
    // else is decoded once in the program's run (ReadLogos), charging the
    // decoder's work to the budget first. False when the budget was spent
    // before it, which leaves the logo empty.
    bool readStored(const QByteArray& stored, PictureBudget& budget);
    // Applies the new maximum to the current picture.
    void setMaxSize(const QSize& size);

    const QSize& getMaxSize() const { return maxSize; }
    const QByteArray& getData() const { return data; }
    bool isEmpty() const { return data.isEmpty(); }
    QImage image() const;
    void clear() { data.clear(); }

    bool operator==(const Logo& other) const { return data == other.data; }
    bool operator!=(const Logo& other) const { return data != other.data; }

    // How many pictures logos have handed to the decoder, in the whole
    // program.
    static int decodesRun() { return decodes; }

private:
    // Takes a PNG as the program writes one, or no bytes, without decoding.
    bool takeAsStored(const QByteArray& bytes);
    static QImage decode(const QByteArray& bytes, const char* format = nullptr);

    QSize maxSize;
    QByteArray data;
    static int decodes;
};
