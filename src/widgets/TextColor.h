#pragma once

class QLineEdit;

// Input that its validator does not accept is shown in red, acceptable
// input in black; the line edits of the program share this look.
void showAcceptance(QLineEdit* edit, bool acceptable);
