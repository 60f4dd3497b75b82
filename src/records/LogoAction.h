#pragma once

#include "records/Logo.h"
#include "storage/OrvoPicture.h"
#include "storage/PictureBudget.h"

#include <memory>

// One action of the user that works on stored logos: the rows of a listing
// that come into view, one club opened in the editor, one export, one import
// file with its comparisons. Its pictures share one budget of the decoder's
// work: a fixed part, or, when more, an amount in proportion to the bytes the
// user brings to the action (a file, the stored logos compared with it), as
// an XML parser bounds what a document may expand to by its own size. So a
// small input ends within about a second whatever it holds, an ordinary file
// of many logos is compared in full, and a larger input takes about a second
// more for each megabyte. The next action starts afresh, so a spent budget
// never leaves later logos blank for the rest of the run. An action begun
// while another runs joins it: its work counts to the outer one.
class LogoAction
{
public:
    // The most a stored logo's text and its unpacking are charged
    // (LogoStore): the text of a blob within Logo::maxStoredBytes is about
    // 4/3 of its bytes, each byte unpacked costs as a PNG's inflated one.
    static constexpr qint64 maxStoredLogoWork =
        (2 + OrvoPicture::stepsPerInflatedByte) * qint64(Logo::maxStoredBytes);
    // The fixed part of every action: as much as one picture may ask, with
    // its stored text and unpacking, so that every picture the program
    // takes fits an action of its own.
    static constexpr qint64 maxWork = OrvoPicture::maxWork + maxStoredLogoWork;
    // The steps an action may take for each byte the user brings to it.
    // Ordinary logos, photo-like pictures, ask for each byte of the file
    // that brings them (bench_clublogos "import", with the stored logos of
    // the same pictures compared, and new): a PNG of 300 x 300 pixels with a
    // colour profile 450 and 330, a PNG of 600 x 450 pixels 240 and 160, a
    // GIF of 120 x 90 pixels 300 (of the file and the stored GIFs) and 290,
    // a JPEG of 300 x 300 pixels 340 and, new, 2,000: most of its work is
    // making the logo, which takes 40 ms. So ordinary files are compared in
    // full with twice the room; a file of new JPEGs alone finds about half of
    // them paid for, and the others named as left out. The steps of the
    // costliest pictures take about a nanosecond (those of ordinary ones
    // 0.6 ns), so a megabyte takes about a second.
    static constexpr qint64 stepsPerBroughtByte = 1000;

    LogoAction();
    // An action that goes on in the shared budget (one export, whose steps
    // come one at a time), unless another action runs already.
    explicit LogoAction(PictureBudget& shared);
    ~LogoAction();
    LogoAction(const LogoAction&) = delete;
    LogoAction& operator=(const LogoAction&) = delete;

    // The budget of the action running now (the outermost one).
    PictureBudget& budget();
    // The budget of the action running now; null when none runs.
    static PictureBudget* current();
    // Lets the action running now take stepsPerBroughtByte for each byte
    // the user brought to it so far, when that is more than maxWork;
    // nothing when none runs.
    static void bring(qint64 bytes);
    // The same for a stored logo compared: its cell, as far as a cell of
    // its form is read (none for a cell that holds no picture).
    static void bringStored(const Logo& logo);
    // How many actions began in the whole program (not those that joined
    // one running), for tests.
    static int actionsRun() { return actions; }

private:
    void begin(PictureBudget& budget);

    std::unique_ptr<PictureBudget> own;
    bool outermost = false;
    static int actions;
};
