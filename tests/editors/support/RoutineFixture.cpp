/*
 * Opens a registration database in a fresh temporary folder, binds the settings to it, and opens
 * the ruleset file. It then gives the sheet that ruleset, so the figure texts and points come from
 * it. routine() reads the sheet back as slot texts, which gives tests one string to compare.
 */
#include "support/RoutineFixture.h"

#include "registration/support/SheetFixture.h"

#include <QStringList>

RoutineFixture::RoutineFixture()
{
    if (folder.isValid() && db.open(folder.filePath(QStringLiteral("meldeliste.ldb"))))
        environment.bindSettings(&db);
    if (!file.path().isEmpty())
        ruleset.open(file.path(), true);
    sheet.setRegulation(&ruleset);
}

void RoutineFixture::setRoutine(DISZIPLINART discipline, const QString& routine)
{
    sheet.setData(SheetFixture::entry(discipline, 7, routine));
}

QString RoutineFixture::routine() const
{
    QStringList texts;
    for (int slot = 0; slot < ACFigureNumberList::slotCount; ++slot) {
        const QString figure = sheet.data().figures.value(slot).toString();
        texts << (figure.isEmpty() ? QStringLiteral("-") : figure);
    }
    // Trailing empty slots are dropped, but one text always stays. For example, 1001a, an empty
    // slot and 1099z followed by empty slots give "1001a - 1099z". A sheet with no figures at all
    // gives "-".
    while (texts.size() > 1 && texts.last() == QLatin1String("-"))
        texts.removeLast();
    return texts.join(QLatin1Char(' '));
}
