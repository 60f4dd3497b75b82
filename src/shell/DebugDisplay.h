#pragma once

#include <QString>
#include <QtGlobal>

// The debug log: every message of the program and of Qt goes to
// "<temp>/<application name>.log", rewritten at each start and readable by
// its owner only, so that a user can send it with a problem report. Warnings
// and worse reach the disk at once; debug lines at most once a second.

// Opens the log and makes debugMessageDisplayFunc the message handler. The
// log is only written through a regular file of the user's own that the name
// itself denotes (no symbolic link, no second hard link); anything else under
// that name is left untouched and logging stays off.
void setupDebugDisplay();

void debugMessageDisplayFunc(QtMsgType type, const QMessageLogContext& context,
                             const QString& text);
