#pragma once

#include "support/TestEnvironment.h"

#include <QList>
#include <QString>

#include <functional>

class OrvoDB;

// A change of a stored record as an import writes it: in a batch of the
// import's writes, which holds the file's write lock until it is committed.
// Every box shown meanwhile and afterwards, while the object lives, is
// looked at: whether another program gets the file's write lock at once, as
// it must while any box stands.
class ImportedChange
{
public:
    ImportedChange(TestEnvironment& environment, OrvoDB& db);
    ~ImportedChange();
    ImportedChange(const ImportedChange&) = delete;
    ImportedChange& operator=(const ImportedChange&) = delete;

    // Writes in a batch and commits it; true when both went through.
    bool write(const std::function<bool()>& change);
    // For each box looked at, whether the file was free for another program.
    const QList<bool>& freeAtBoxes() const { return free; }
    // The boxes opened since while a transaction held the file's write lock,
    // as the box seam counts them.
    int boxesOverWriteLock() const;

private:
    TestEnvironment& environment;
    OrvoDB& db;
    QList<bool> free;
    const int overWriteLockBefore;
};
