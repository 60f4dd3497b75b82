#pragma once

#include <QPixmap>
#include <QString>

// The flag of a nation code ("GER", "SUI" ...); a null picture for a code
// without one. Flags of the language folders are read relative to the
// program directory.
QPixmap getLogo(const QString& nation);
