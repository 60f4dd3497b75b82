#pragma once

#include "storage/OrvoPicture.h"
#include "storage/PictureBudget.h"

#include <memory>

// One action of the user that works on stored logos: the rows of a listing
// that come into view, one club opened in the editor, one export, one import
// file with its comparisons. Its pictures share one budget of the decoder's
// work, so that the action ends in about half a second of processor time
// whatever the database or file holds; the next action starts afresh, so a
// spent budget never leaves later logos blank for the rest of the run. An
// action begun while another runs joins it: its work counts to the outer one.
class LogoAction
{
public:
    // As much as one picture may ask, so that every picture the program
    // takes fits an action of its own.
    static constexpr qint64 maxWork = OrvoPicture::maxSharedWork;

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

private:
    std::unique_ptr<PictureBudget> own;
    bool outermost = false;
};
