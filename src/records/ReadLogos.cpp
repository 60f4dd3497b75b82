#include "records/ReadLogos.h"

#include <QCryptographicHash>

namespace {
struct Kept
{
    QHash<QByteArray, QByteArray> logos;
    qint64 bytes = 0;
};

Kept& kept()
{
    static Kept all;
    return all;
}
} // namespace

bool ReadLogos::find(const QByteArray& stored, const QSize& maxSize, QByteArray& logo)
{
    const auto found = kept().logos.constFind(key(stored, maxSize));
    if (found == kept().logos.constEnd())
        return false;
    logo = found.value();
    return true;
}

void ReadLogos::keep(const QByteArray& stored, const QSize& maxSize, const QByteArray& logo)
{
    Kept& all = kept();
    if (all.logos.size() >= maxKept || all.bytes + logo.size() > maxKeptBytes)
        return;
    const QByteArray digest = key(stored, maxSize);
    if (all.logos.contains(digest))
        return;
    all.logos.insert(digest, logo);
    all.bytes += logo.size();
}

void ReadLogos::forget()
{
    kept() = Kept();
}

QByteArray ReadLogos::key(const QByteArray& stored, const QSize& maxSize)
{
    QCryptographicHash digest(QCryptographicHash::Sha256);
    digest.addData(stored);
    digest.addData(QByteArray::number(maxSize.width()) + 'x' +
                   QByteArray::number(maxSize.height()));
    return digest.result();
}
