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
    // The same, charging the decoder's work to the budget first; nothing is
    // decoded once it is spent.
    bool setLogo(const QByteArray& bytes, PictureBudget& budget);
    // Takes bytes as a table stores them, without decoding: a PNG as the
    // program writes one, within the maximum, or no bytes at all (no logo).
    // False for anything else, which leaves the logo empty and has to go
    // through setLogo to become one.
    bool takeAsStored(const QByteArray& bytes);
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
    static QImage decode(const QByteArray& bytes, const char* format = nullptr);

    QSize maxSize;
    QByteArray data;
    static int decodes;
};
