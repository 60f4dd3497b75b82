#pragma once

#include <memory>

class MeldeListeDB;
class OrvoMainWindow;
class ReglementDB;

// The program's main window as its users have it beside an import: shown
// (offscreen unless the platform says otherwise), its four listings filled
// as the program fills them and the process quiet afterwards, so that what
// is measured next holds no work of theirs.
namespace BenchWindow {

std::unique_ptr<OrvoMainWindow> filled(MeldeListeDB& db, ReglementDB& ruleset);

// Runs the events waiting and those they post, the window painting, for
// 300 ms: what an action posted and the window's repaint have run.
void settle();

// Settles until the process is quiet (the listings filled, their logos in
// view decoded).
void settleQuietly();

} // namespace BenchWindow
