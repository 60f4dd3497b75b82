/*
 * Formats byte counts in SI units through the default locale, adding decimals when a size and its
 * limit would otherwise read alike.
 */
#include "storage/FileSize.h"

#include <QLocale>

namespace {
// Enough to tell apart any two sizes below a terabyte.
const int mostDecimals = 12;
} // namespace

QString FileSize::text(qint64 bytes)
{
    return text(bytes, 1);
}

QString FileSize::text(qint64 bytes, int decimals)
{
    return QLocale().formattedDataSize(bytes, decimals, QLocale::DataSizeSIFormat);
}

QPair<QString, QString> FileSize::beyond(qint64 bytes, qint64 limit)
{
    int decimals = 1;
    // Stops at mostDecimals even if the two texts still match.
    while (decimals < mostDecimals && text(bytes, decimals) == text(limit, decimals))
        ++decimals;
    return {text(bytes, decimals), text(limit, decimals)};
}
