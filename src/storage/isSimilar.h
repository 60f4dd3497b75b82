#pragma once

#include <QString>

// Whether the name a is likely the same as the name b: true when more than
// threshold percent of a's letter groups of length n occur somewhere in b.
// Both names are white-space simplified and padded with n - 1 blanks on each
// side, so that the beginnings and ends of words form groups of their own. The
// share is taken against the group count of the shorter padded name, which
// makes the comparison one-sided: a long a that repeats parts of b can reach
// more than 100 percent.
bool isSimilar(const QString& a, const QString& b, double threshold, int n, Qt::CaseSensitivity cs);
