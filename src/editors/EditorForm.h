#pragma once

#include <QString>

class OrvoDialog;
class QFrame;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QWidget;

// The parts the person and club editors and views share: labels, the
// postcode field, the frame of a record editor and the question after its
// record was removed elsewhere.
class EditorForm
{
public:
    static QLabel* rightLabel(const QString& text);
    // The postcode label with its field, sized for a foreign code.
    static QFrame* postcodeFrame(QWidget* parent, const QString& label, QLineEdit* field);
    // Puts the form into a touch area filling the editor, a stretch below
    // it and the button row: "Neu" (returned, for the caller to connect),
    // then save, help and close.
    static QPushButton* layOut(OrvoDialog* editor, QLayout* form);
    // True when the user wants the values shown saved again as a new record.
    // Nobody answering (the program ends) keeps the edits so, where there
    // are any: they are not given up with the record another program removed.
    static bool saveRemovedAgain(OrvoDialog* editor);
    // The open editor of that class for a stored record, brought to the front.
    static OrvoDialog* openInFront(const char* className, int id, bool copy);
};
