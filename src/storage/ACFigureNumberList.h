#pragma once

#include "storage/ACFigureNumber.h"
#include "storage/OrvoTypes.h"

#include <QString>
#include <QVector>

// The routine of a score sheet: 30 slots of figure numbers, empty or holding a
// figure, all of one discipline. The routine's discipline is that of its first
// figure in slot order; a figure of another discipline is never stored.
class ACFigureNumberList
{
public:
    static constexpr int slotCount = 30;

    ACFigureNumberList();
    void clear();

    // An empty number for a slot outside 0 to 29.
    ACFigureNumber value(int i) const;
    // Stores the figure in slot i. A figure of another discipline than the
    // routine's (an empty one included) empties the slot instead and gives
    // false, as does a slot outside 0 to 29, which changes nothing.
    bool setValue(int i, const ACFigureNumber& figure);
    bool setValue(int i, const QString& text);
    bool canBeInserted(const ACFigureNumber& figure) const;

    // 0 while the routine holds no figure.
    DISZIPLINART disci() const { return discipline; }
    void recalcDisci();
    bool isEmpty() const { return discipline == 0; }

    bool operator==(const ACFigureNumberList& other) const { return figures == other.figures; }
    // The same discipline and the same checksum: the same figures in the same
    // order, wherever the gaps between them lie.
    bool isSame(const ACFigureNumberList& other) const;
    // Stored in the starter table and exchanged in registration files: the
    // computation must never change. 0 for a routine without figures.
    int checksum() const;
    // The checksum as sheets, listings and editors show it: eight
    // hexadecimal digits.
    QString checksumText() const;
    // The same computation over figures in slot order, whatever their
    // disciplines; empty numbers are skipped.
    static int checksum(const QVector<ACFigureNumber>& figures);

private:
    QVector<ACFigureNumber> figures;
    DISZIPLINART discipline = 0;
};
