#pragma once

#include <QSet>

// Tells whether a chooser's record is still the one the user chose. The
// tables' "ID INTEGER PRIMARY KEY" has no AUTOINCREMENT: SQLite gives a
// deleted highest id, or every id of an emptied table, to the next row
// stored, so an id alone may name another record by now. The program's own
// writes name their records as they happen: a record the program changed
// itself stays the one chosen, whatever it looks like now, and one it
// removed is gone, whatever was stored under its id since. Another
// program's writes name none: there the record under the id is the one
// chosen only while it looks as the user saw it (a club by its name, a
// team by its athletes), so that a choice never passes to a record stored
// under a freed id. (A record another program changed so is taken for
// gone: nothing tells the two apart.)
class ChosenRecord
{
public:
    // The program changed the record of the id itself.
    void changedHere(int id);
    // The program removed the record of the id itself; 0: every record.
    void removedHere(int id);
    // Whether the record stored under the chosen id now is the one chosen:
    // stored says whether there is one, asSeen whether it looks as the user
    // saw the chosen one; none chosen (id 0) stays so. The program's own
    // writes noted so far are forgotten.
    bool keeps(int id, bool stored, bool asSeen);
    // Forgets the program's own writes noted so far; a chooser does so
    // whenever it shows another file's records.
    void forget();

private:
    QSet<int> changed;
    QSet<int> removed;
    bool allRemoved = false;
};
