#pragma once

#include "storage/PictureBytes.h"

#include <QByteArray>
#include <QSize>

class QIODevice;

// Walks the marker segments of a JPEG file the way libjpeg reads them, to
// learn before decoding how much work the decoder would do. A decoder of
// several scans keeps the coefficients of every block of every component in
// memory, and walks every block of a scan's components at each scan, whatever
// data the scan holds: it reads missing data as zeros. So a small file that
// repeats a scan of a large picture a hundred times takes seconds.
//
// Like the decoder it skips any bytes up to the next 0xFF (the entropy-coded
// data of a scan, or garbage between segments), then fill bytes 0xFF; 0xFF
// 0x00 is a stuffed data byte. A segment is passed over by its length, so the
// bytes inside it are never taken for markers. The walk counts every
// start-of-scan the decoder could reach and stops only at the end of the image
// or of the data. Blocks are counted as the decoder allocates them, rounded
// up to whole units of the frame's largest sampling factors, and only the
// first frame counts: libjpeg refuses a second one, and a scan before it. A
// scan walks, for each component it names, as many blocks as the frame's
// largest component has.
//
// The walk also tells which segments the decoder need not be given: Qt keeps
// every comment and application segment of the kinds it reads (comments as
// text, up to 64 KB each, however many), which a picture needs none of. Left
// out are comments and the application segments other than JFIF (APP0),
// Adobe's (APP14, which tells the colour transform) and a colour profile
// (APP2 "ICC_PROFILE"). The profile is kept only when its parts make one:
// each states its number and the count of parts, a byte each, so a real
// profile has at most 255 parts, numbered from 1 to that count, each once and
// with data, together at most the limit. Any other set of parts is left out
// whole and the picture shown as sRGB: libjpeg appends each segment it keeps
// to a list it walks to its end, so a file of a great many parts without data
// took time growing with the square of their number.
class JpegMarkerWalker
{
public:
    struct Work
    {
        // The size of the first frame, which the decoder allocates.
        QSize frame;
        int scans = 0;
        // The blocks of all components of the frame.
        qint64 blocks = 0;
        // The blocks of each scan's components, summed over the scans.
        qint64 blockVisits = 0;
        // Whether the frame is arithmetic-coded.
        bool arithmetic = false;
        // Whether the data end before the end of the image. The toolkit's
        // decoder then reads the missing data as zeros without a word; only
        // a decoder of the entropy-coded data could tell a scan whose data
        // run out before a marker, so the end of the image is the sign.
        bool cut = false;
        // The segments left out of what the decoder is given, in order.
        QVector<PictureSpan> leftOut;
        // The bytes of the colour profile kept, its parts together.
        qint64 profileBytes = 0;
        // The markers walked, with a segment or alone, kept or left out.
        qint64 markers = 0;
        // The bytes between segments: the entropy-coded data of the scans
        // (and any garbage, which the decoder passes over alike).
        qint64 entropyBytes = 0;
    };

    // The work of the file from the start of the device, its scans counted up
    // to one beyond scanLimit (a walk never goes further); none when the
    // device holds no JPEG, and cut when it ends before its end of image.
    // The device keeps its reading position. A colour profile of more than
    // profileLimit bytes is left out.
    static Work work(QIODevice& device, int scanLimit, qint64 profileLimit);

private:
    explicit JpegMarkerWalker(QIODevice& device);

    void walk(int scanLimit);
    int nextMarker();
    bool readSegment(int code);
    void readFrame(const QByteArray& fields);
    void readScan(const QByteArray& fields);
    bool passSideSegment(int code, int length);
    void takeProfilePart(const QByteArray& head, qint64 dataBytes);
    void leaveOutProfileUnlessWhole(qint64 profileLimit);

    PictureBytes bytes;
    Work counted;
    qint64 largestComponent = 0;
    bool framed = false;
    // Where the marker being read begins.
    qint64 markerAt = 0;
    QVector<PictureSpan> profileParts;
    // The count of parts the first part of the profile states, the parts
    // and numbers seen, and whether every part so far fits one profile.
    int profilePartCount = 0;
    qint64 profilePartsSeen = 0;
    QVector<bool> profileNumbers;
    bool profileFits = true;
};
