#pragma once

#include <functional>

class QWidget;

// A right click into a widget whose context menu the user answers: the
// entry whose action carries that data is picked (0: the menu is closed
// without a pick), after what the test does while the menu stands.
class ContextMenuPick
{
public:
    // Whether a menu came up.
    static bool pick(QWidget* widget, int entry, const std::function<void()>& whileOpen = {});
};
