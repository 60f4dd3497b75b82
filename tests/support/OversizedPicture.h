#pragma once

#include <QByteArray>

// A picture just beyond the sane size of OrvoPicture, as a PNG file: a blank
// one-bit picture, so that it is small to store and quick to make, while
// decoding it would take the memory of its whole size.
class OversizedPicture
{
public:
    static QByteArray png();
};
