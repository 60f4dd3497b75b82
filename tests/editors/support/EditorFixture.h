#pragma once

#include "records/Athlete.h"
#include "records/Club.h"
#include "registration/MeldeListeDB.h"
#include "support/TestEnvironment.h"

#include <QString>
#include <QTemporaryDir>

class QWidget;

// What an editor test stands on: an empty registration database of its own
// with the settings bound to it, today fixed to 15 June 2024 and scripted
// boxes; with helpers that store clubs and persons.
class EditorFixture
{
public:
    EditorFixture();

    bool isReady() const { return db.isOpen(); }
    int count(const QString& table) { return db.getCount(table); }

    int addClub(const QString& name, const QString& nation = QStringLiteral("GER"));
    // A complete male athlete born on 1 March of the year.
    static Athlete athlete(const QString& first, const QString& family, int clubId,
                           int birthYear = 2000);
    int addAthlete(const QString& first, const QString& family, int clubId, int birthYear = 2000);
    // Makes the table as another program's copy may hold it: the same
    // columns and rows, without types or keys.
    bool dropKeys(const QString& table);
    // Saves the picture of the window in the temporary folder of the test
    // home, for looking at it.
    static void grab(QWidget* window, const QString& name);

private:
    QTemporaryDir folder;

public:
    MeldeListeDB db;
    TestEnvironment environment{QDate(2024, 6, 15)};
};
