#pragma once

#include "records/Club.h"
#include "records/OrvoDBList.h"

#include <QHash>
#include <QMap>
#include <QString>
#include <QVector>

// Finds among stored clubs those that an imported club is the same as or
// similar to, by the rules of Club::isSame and Club::isSimilar, comparing it
// only with the clubs that can meet a rule: those of its name, those whose
// name may lie within its own or hold it, and those that share letter groups
// enough to reach the share the rule asks. So an import compares each of its
// clubs with a few stored ones, however many the file holds, and finds and
// asks about the same clubs in the same order as the comparison with every
// one. The list must not change while the index is used.
class ClubIndex
{
public:
    explicit ClubIndex(OrvoDBList<Club>& stored);

    // The first stored club the same as the candidate; null for none.
    Club* findSame(const Club& candidate);
    // Whether a stored club is similar: whether findSimilar asks anything.
    bool hasSimilar(const Club& candidate);
    // Asks about every stored club similar to the candidate, in list order;
    // the first one the user confirms, or confirm does.
    Club* findSimilar(const Club& candidate,
                      const OrvoDBList<Club>::Confirm& confirm = OrvoDBList<Club>::confirmsSimilar);

private:
    using Group = quint64;
    // A normalised name in one case, and its letter groups, those at its
    // ends padded with blanks as the comparison pads them.
    struct Name
    {
        explicit Name(const QString& normalized);
        QString folded;
        // Each group by where it begins.
        QVector<Group> groups;
        // Whether the letter groups stand for the name: characters beyond
        // the basic plane are compared by their code points, not by halves.
        bool grouped = true;
        int length() const { return folded.size(); }
        // The groups within the name, without blanks.
        QVector<Group> innerGroups() const;
    };

    // The stored clubs that may be the same or similar, in list order.
    QVector<int> candidates(const Club& candidate);
    void addSimilarByGroups(const Name& name, QVector<int>& found);
    void addContaining(const Name& name, QVector<int>& found);
    void addContained(const Name& name, QVector<int>& found);
    // The distinct groups of the name, the rarest among the stored names
    // first.
    QVector<Group> byRarity(const QVector<Group>& groups) const;
    void add(int position, QVector<int>& found);
    void index(int position, const Name& name);

    OrvoDBList<Club>& stored;
    QVector<int> lengths;
    QHash<QString, QVector<int>> bySameKey;
    // How many stored names hold each group.
    QHash<Group, int> holding;
    // By the rarest groups that cover a fifth of a name's groups: a name at
    // least as long that shares none of them cannot reach the share.
    QHash<Group, QVector<int>> byLeadingGroups;
    // By every group, apart by how often a group repeats in the name, which
    // bounds what a longer name's groups can share with a shorter one.
    QMap<int, QHash<Group, QVector<int>>> byGroup;
    // By the rarest group within the name, for names within another.
    QHash<Group, QVector<int>> byInnerGroup;
    // Names shorter than a group, by their text.
    QHash<QString, QVector<int>> shortNames;
    QVector<int> ungrouped;
    // The mark of the candidate that found each position last.
    QVector<int> foundFor;
    int search = 0;
};
