#include "storage/isSimilar.h"

#include <algorithm>

namespace {
QString padded(const QString& text, int n)
{
    const QString pad(n - 1, QLatin1Char(' '));
    return pad + text.simplified() + pad;
}
} // namespace

bool isSimilar(const QString& a, const QString& b, double threshold, int n, Qt::CaseSensitivity cs)
{
    if (a.isEmpty() || n <= 0 || b.isEmpty())
        return false;

    const QString paddedA = padded(a, n);
    const QString paddedB = padded(b, n);
    int found = 0;
    for (int i = 0; i + n <= paddedA.size(); ++i) {
        if (paddedB.contains(paddedA.midRef(i, n), cs))
            ++found;
    }

    // Only a name of white space alone, compared in groups of one, has no
    // groups at all; such a name resembles nothing.
    const int groups = std::min(paddedA.size(), paddedB.size()) - (n - 1);
    if (groups <= 0)
        return false;

    return found * 100.0 / groups > threshold;
}
