#pragma once

#include "widgets/OrvoComboBox.h"

// A combo box for names of any length. Its width does not follow its
// entries: a name too long for it is shortened with "…" while the box is
// closed (also in the edit line while the box has no focus) and shown whole
// in the drop-down list and in the tool tip.
class ElidingComboBox : public OrvoComboBox
{
    Q_OBJECT

public:
    explicit ElidingComboBox(QWidget* parent);

    // The list as wide as its widest entry, as far as the screen allows.
    void showPopup() override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void showWholeInToolTip();
    // Draws the edit line's text shortened; false when it fits or is edited.
    bool paintEditLine();
};
