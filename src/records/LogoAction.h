#pragma once

#include "records/Logo.h"
#include "storage/OrvoPicture.h"
#include "storage/PictureBudget.h"

#include <memory>

// One action of the user that works on stored logos: the rows of a listing
// that come into view, one club opened in the editor, one export, one import
// file with its comparisons. Its pictures share one budget of the decoder's
// work: a fixed part, and a part that grows with the bytes the user brings to
// the action (a file, the stored logos compared with it), as an XML parser
// bounds what a document may expand to by its own size. So an ordinary file
// of many logos is compared in full, while a small file gets little work
// whatever it holds. The next action starts afresh, so a spent budget never
// leaves later logos blank for the rest of the run. An action begun while
// another runs joins it: its work counts to the outer one.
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
    // Ordinary logos ask 20 to 1,100 steps for each byte of their file
    // (bench_clublogos "import": photo-like PNGs of 300 x 300 and 600 x 450
    // pixels with and without a colour profile 20 to 250, a GIF of 120 x 90
    // pixels 600, a JPEG of 300 x 300 pixels 1,100, most of it for making
    // the logo again), so a comparison asks less than twice that; 2,000 lets
    // ordinary logos be compared in full. Steps are about a nanosecond, so
    // a megabyte brought takes at most about two seconds more.
    static constexpr qint64 stepsPerBroughtByte = 2000;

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
    // Lets the action running now take stepsPerBroughtByte more for each
    // of the bytes the user brought to it; nothing when none runs.
    static void bring(qint64 bytes);
    // The same for a stored logo compared: its text, as far as a logo's
    // text is read.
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
