#pragma once

#include "storage/PictureBytes.h"

#include <QVector>

class QIODevice;

// Follows the codes of a GIF file's first frame, the one Qt's decoder reads,
// and counts the pixels they expand to without making any. The decoder walks
// every pixel a code stands for, also beyond the frame, so a small file of
// codes that each stand for the longest run asks for billions of pixels.
//
// The count follows the decoder's expansion: a clear code starts the table
// anew unless nothing was read since, a code of an entry never made stands
// for the previous code's run and one pixel more (the decoder repeats that
// run with its first pixel), and the code size grows when the table fills
// its range. The walk stops at the end code, where the decoder stops reading
// codes, whatever bytes the block still holds. Where the two might read a
// file differently the walk assumes the worst: an extension of another
// length than the format gives it, or a code size beyond the format's 12
// bits, makes the structure not plain.
class GifCodeWalker
{
public:
    // No code stands for more pixels: the decoder stops at a run that long.
    static constexpr int longestRun = 8192;

    struct Frame
    {
        qint64 area = 0;
        qint64 pixels = 0;
        // The codes read, each of which costs the decoder a step of its
        // own, however few pixels it stands for.
        qint64 codes = 0;
        // False when the structure before the frame is not the one the
        // format gives, so that the decoder might find another frame.
        bool plain = true;
        // Whether the data end before the frame's codes do: the decoder
        // then gives what it read as the whole picture without a word. A
        // frame is whole at its end code (or at the end of its data blocks),
        // the trailer or frames after it are not read for the picture.
        bool cut = false;
    };

    // The first frame's area and the pixels its codes ask for; none for a
    // file without a frame. The device keeps its reading position.
    static Frame firstFrame(QIODevice& device);

private:
    explicit GifCodeWalker(QIODevice& device);

    bool skipToFrame();
    bool skipExtension();
    bool skipBlocks();
    bool skipColourTable(int flags);
    void countCodes();
    void restart();
    void expand(int code);

    PictureBytes bytes;
    Frame frame;
    QVector<int> runs;
    int clearCode = 0;
    int firstCodeSize = 0;
    int codeSize = 0;
    int nextCode = 0;
    int previous = -1;
};
