/*
 * Sets up an empty registration database in a temporary folder of its own and stores clubs and
 * athletes in it for editor tests. The constructor binds the settings only when the folder exists
 * and the file opened. When either fails, isReady stays false and a test can stop at once instead
 * of writing anywhere else.
 */
#include "support/EditorFixture.h"

#include <QDir>
#include <QScrollArea>
#include <QWidget>

EditorFixture::EditorFixture()
{
    if (folder.isValid() && db.open(folder.filePath(QStringLiteral("meldeliste.ldb"))))
        environment.bindSettings(&db);
}

int EditorFixture::addClub(const QString& name, const QString& nation)
{
    Club club;
    club.Name(name);
    club.nation = nation;
    return db.insertClub(club);
}

Athlete EditorFixture::athlete(const QString& first, const QString& family, int clubId,
                               int birthYear)
{
    Athlete athlete;
    athlete.setFirstname(first);
    athlete.setFamilyname(family);
    athlete.setClub(clubId);
    athlete.setBirthday(QDate(birthYear, 3, 1));
    athlete.setGender(1);
    athlete.setNation(QStringLiteral("GER"));
    athlete.licence().setLicence(QStringLiteral("10012345678"));
    athlete.setAttributes(Athlete::ATHLETE);
    return athlete;
}

int EditorFixture::addAthlete(const QString& first, const QString& family, int clubId,
                              int birthYear)
{
    Athlete stored = athlete(first, family, clubId, birthYear);
    return db.insertAthlete(stored);
}

bool EditorFixture::dropKeys(const QString& table)
{
    resultList fields;
    db.getTableFields(table, fields);
    // The table is renamed aside and recreated from the bare column names, which drops every type
    // and key. It is then refilled from the renamed copy and the copy is dropped. SELECT * fills
    // the columns by position, so this depends on columnNames listing them in the table's own
    // order. The result is false as soon as the SQL fails.
    return db.sql(QString("ALTER TABLE %1 RENAME TO kept; CREATE TABLE %1 (%2); INSERT INTO %1 "
                          "SELECT * FROM kept; DROP TABLE kept;")
                      .arg(table, fields.columnNames.join(", ")));
}

// The whole content of a window, also where its scroll area would cut it.
void EditorFixture::grab(QWidget* window, const QString& name)
{
    QWidget* content = window;
    // If the window has a scroll area, its inner widget is pictured instead. Resizing that widget
    // to its size hint makes the parts the area would have cut show too.
    if (auto* area = window->findChild<QScrollArea*>())
        content = area->widget();
    content->resize(content->sizeHint());
    content->grab().save(QDir::temp().filePath(name + QStringLiteral(".png")));
}
