#pragma once

#include <QPushButton>
#include <QWidget>

// The first push button below parent that shows the text, or null.
inline QPushButton* buttonWithText(QWidget* parent, const QString& text)
{
    for (QPushButton* button : parent->findChildren<QPushButton*>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}
