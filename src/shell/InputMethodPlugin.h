#pragma once

#include <QString>

// What the program knows of Qt's input-method plug-ins through public Qt
// interfaces only: whether a plug-in of a given key is installed, and which
// one the environment asks for.
class InputMethodPlugin
{
public:
    // Looks in the "platforminputcontexts" folder of every library path; may
    // be asked before the application object exists.
    static bool exists(const QString& key);
    // The value of QT_IM_MODULE, empty when it is not set.
    static QString requested();
};
