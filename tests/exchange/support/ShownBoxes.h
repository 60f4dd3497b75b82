#pragma once

#include "storage/OrvoMessageBox.h"

#include <QString>
#include <QStringList>

// What the scripted message boxes recorded, in the order they were shown.
namespace ShownBoxes {
inline QStringList titles()
{
    QStringList list;
    for (const OrvoMessageBox::Shown& shown : OrvoMessageBox::shown())
        list << shown.title;
    return list;
}

// The text of the first box with the title; empty when none was shown.
inline QString textOf(const QString& title)
{
    for (const OrvoMessageBox::Shown& shown : OrvoMessageBox::shown()) {
        if (shown.title == title)
            return shown.text;
    }
    return QString();
}
} // namespace ShownBoxes
