#pragma once

// A termination signal asks the program to end, and nobody may be there to
// answer what it would still ask. Work under way stops at its next question
// as if cancelled there, keeping what it stored, and the start goes no
// further. A close that an editor holding unsaved edits refuses leaves the
// program running: the end is withdrawn.
class ProgramEnd
{
public:
    static void ask() { asked = true; }
    static void withdraw() { asked = false; }
    static bool isAsked() { return asked; }

private:
    static bool asked;
};
