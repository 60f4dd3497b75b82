#pragma once

#include "storage/OrvoPicture.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QtGlobal>

// Pictures beyond the limits of OrvoPicture that are small to store and
// quick to make, while decoding one would take the memory of its whole size,
// or work or memory out of proportion to it.
class OversizedPicture
{
public:
    // The file of a picture in the format (progressive, for a JPEG, when
    // asked, and of the quality given): the well-formed pictures the others
    // are made from.
    static QByteArray encoded(const QImage& picture, const char* format, bool progressive = false,
                              int quality = -1);
    // A picture of noise, each channel at random: the densest data a
    // picture's encoder writes.
    static QImage noise(const QSize& size);
    // A blank one-bit picture just beyond the limits, as a PNG file.
    static QByteArray png();
    // A GIF file of 29 bytes: a logical screen of the given size (16000 x
    // 16000 by default, which Qt's decoder allocates whole) and one frame of
    // 1 x 1 pixel, which is all the reader reports for a screen that large.
    static QByteArray gif(const QSize& screen = QSize(16000, 16000));
    // A GIF file of a frame as large as its screen, all of one colour, whose
    // codes stand for the given number of pixels (ever longer runs): the
    // frame's area when well made, by default far more, which the decoder
    // walks through all the same.
    // Bytes of padding may follow the end code in the last data block.
    static QByteArray gifOfRuns(const QSize& frame = QSize(1, 1), qint64 pixels = 100000,
                                int padding = 0);
    // A GIF file of a frame of one colour larger than its logical screen:
    // the decoder makes a picture of the screen and walks every pixel of
    // the frame.
    static QByteArray gifBeyondScreen(const QSize& screen, const QSize& frame);
    // A GIF file of a frame of noise, each pixel a grey of 256 at random
    // and a code of its own.
    static QByteArray gifOfNoise(const QSize& frame);
    // A GIF file of a frame of one colour as an encoder writes it, in a few
    // KB however large.
    static QByteArray gifOfOneColour(const QSize& frame);
    // A GIF file of 128 bytes, an 8 x 8 frame whose minimum code size is 12
    // bits, so that its codes have 13, all ones: beyond the table of codes.
    static QByteArray gifOfWideCodes();
    // An icon file whose directory names a 16 x 16 icon, stored as the PNG
    // (by default the one above).
    static QByteArray icon(const QByteArray& picture = png());
    // An icon file of 128 bytes, a 1 x 1 PNG, whose directory entry claims
    // the given number of bytes for it; by default just under 2 GB, which Qt
    // reserves whole before reading.
    static QByteArray iconClaiming(quint32 length = 0x7fff0000u);
    // A progressive JPEG of a blank 64 x 64 grey picture with the given
    // number of scans (more than the writer's own), its last scan repeated:
    // the decoder walks every block of the picture again at each.
    static QByteArray jpeg(int scans = OrvoPicture::maxScans + 1);
    // A progressive JPEG made by hand: a picture of the given size and
    // number of components, all at full resolution, with a restart at every
    // block and the given number of scans without data, which the decoder
    // reads as zeros at every block all the same. Arithmetic-coded, each scan
    // is a first one of the DC coefficients of all components (at most four);
    // Huffman-coded, one such scan is followed by refinements of the AC
    // coefficients of one component after the other.
    static QByteArray jpegOfEmptyScans(const QSize& size, int components, int scans,
                                       bool arithmetic = false);
    // The same Huffman-coded, its components sampled by the factors given
    // (0x41: four blocks across, one down), each scan a first one of the DC
    // coefficients of all components: the decoder walks every block of the
    // frame at each.
    static QByteArray jpegOfSampledScans(const QSize& size, const QList<int>& factors, int scans);
    // The Huffman-coded JPEG of empty scans whose last scan names a component
    // the frame lacks: the decoder reads every scan before it fails.
    static QByteArray jpegFailingAtItsLastScan(const QSize& size, int components, int scans);
    // The JPEG with that many segments of the code and data after its start
    // of image.
    static QByteArray jpegWithSegments(const QByteArray& jpeg, char code, const QByteArray& data,
                                       int count = 1);
    // The data of a segment (APP2) holding a part of a colour profile: the
    // part's number and the count of parts it states, then its bytes.
    static QByteArray profilePart(int number, int count, const QByteArray& bytes = QByteArray());
    // The picture as a PNG file whose compressed stream lacks its last bytes,
    // in one data chunk of a right checksum before the end chunk.
    static QByteArray pngWithoutStreamEnd(const QImage& picture, int missing);
    // A PNG file of a 1 x 1 picture and the given number of compressed text
    // chunks (iTXt when international, else zTXt), each of which unpacks to
    // the given number of bytes.
    static QByteArray pngOfText(int chunks, int unpacked, bool international = false);
    // Writes a PNG file of the header (CraftedPng::header), a text after it
    // and a data chunk that declares and holds the bytes given, most of the
    // file a hole that takes neither disk nor time to write: a file as large
    // as a scanned page, which only its header refuses. False when it cannot
    // be written.
    static bool writeLargePng(const QString& path, const QByteArray& header, qint64 dataBytes);
};
