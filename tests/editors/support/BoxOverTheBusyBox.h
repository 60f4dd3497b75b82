#pragma once

#include <QList>
#include <QString>

class QWidget;

// A real box opens while an import's busy box stands (its half second
// passed since the OK): the report, a question, a refusal or a stop. The
// busy box goes meanwhile, inside the box's own event loop: it is hidden,
// not deleted under the box, and the box is not its child. The user reads
// each, and the program runs on. The same rows run offscreen and on a real
// window system, where the box's own event loop meets the window system's
// events.
class BoxOverTheBusyBox
{
public:
    // The columns source, text (of the last box) and titles (of the boxes).
    static void addRows();
    // Imports the row's file, a copy placed in the folder, with the user of
    // real boxes in front of it, and verifies what they saw.
    static void run(const QString& folder);
    // The windows the busy boxes and then the boxes of such an import stood
    // over, in order; none when either kind of box did not show.
    static QList<QWidget*> parentsOfTheBoxes(const QString& folder, const QString& source);
};
