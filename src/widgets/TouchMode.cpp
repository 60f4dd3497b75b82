/*
 * Holds one static state, undecided until set; isOn is false unless set to touch.
 */
#include "widgets/TouchMode.h"

TouchMode::State TouchMode::state = TouchMode::Undecided;

bool TouchMode::isOn()
{
    return state == Touch;
}

bool TouchMode::isDecided()
{
    return state != Undecided;
}

void TouchMode::set(bool on)
{
    state = on ? Touch : Keyboard;
}

void TouchMode::reset()
{
    state = Undecided;
}
