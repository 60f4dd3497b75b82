#pragma once

#include <QComboBox>

// A combo box that widens itself to its longest entry and switches off
// predictive text for the virtual keyboard.
class OrvoComboBox : public QComboBox
{
    Q_OBJECT

public:
    OrvoComboBox(QWidget* parent, const char* name);
    OrvoComboBox(bool editable, QWidget* parent, const char* name);

    // Appends the strings after the existing items and widens to the longest.
    void insertStringList(const QStringList& list);
    // Raises the minimum width to n characters 'x' plus the room of the
    // arrow; never lowers it.
    void recalcMinSize(int n);
};
