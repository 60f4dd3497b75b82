#pragma once

// Whether the program runs in touch mode: decided once per run by the main
// window when it is built, asked by every widget that looks or reacts
// differently under a finger. Off until decided.
class TouchMode
{
public:
    static bool isOn();
    static bool isDecided();
    static void set(bool on);
    // Back to undecided (and off), so that the next main window decides anew.
    static void reset();

private:
    enum State
    {
        Undecided = -1,
        Keyboard = 0,
        Touch = 1
    };
    static State state;
};
