#pragma once

#include <QWidget>

// The small bar under the competition chooser: a save and a delete button
// that only announce the click; the owner decides what they do.
class mysave : public QWidget
{
    Q_OBJECT

public:
    explicit mysave(QWidget* parent);

signals:
    void save();
    void remove();
};
