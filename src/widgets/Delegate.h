#pragma once

#include <QComboBox>

// The combo box that edits a table cell. It offers no context menu, so that a
// long press in touch mode does not open one over the table.
class Delegate : public QComboBox
{
    Q_OBJECT

public:
    using QComboBox::QComboBox;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
};
