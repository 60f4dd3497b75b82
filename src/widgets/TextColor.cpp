/*
 * Colours a line edit's text by style sheet: black when acceptable, else red.
 */
#include "widgets/TextColor.h"

#include <QLineEdit>

void showAcceptance(QLineEdit* edit, bool acceptable)
{
    edit->setStyleSheet(acceptable ? QStringLiteral("QLineEdit { color: black;}")
                                   : QStringLiteral("QLineEdit { color: red;}"));
}
