/*
 * Keeps, for the whole run, the logos decoded from stored bytes and one shared decoding budget, in
 * a single Kept object that forget replaces. find and keep address a logo by a SHA-256 of the
 * stored bytes and the maximum size; keep adds nothing once hasRoom says the count or byte bound
 * is reached.
 */
#include "records/ReadLogos.h"

#include "storage/PictureBudget.h"

#include <QCryptographicHash>
#include <QHash>

#include <memory>

namespace {
struct Kept
{
    QHash<QByteArray, QByteArray> logos;
    qint64 bytes = 0;
    PictureBudget budget{ReadLogos::maxWork};
};

std::unique_ptr<Kept>& keptOfRun()
{
    static std::unique_ptr<Kept> all = std::make_unique<Kept>();
    return all;
}

Kept& kept()
{
    return *keptOfRun();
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

// The last logo kept may pass the bytes' bound by its own size at most.
bool ReadLogos::hasRoom()
{
    return kept().logos.size() < maxKept && kept().bytes < maxKeptBytes;
}

void ReadLogos::keep(const QByteArray& stored, const QSize& maxSize, const QByteArray& logo)
{
    Kept& all = kept();
    if (!hasRoom())
        return;
    const QByteArray digest = key(stored, maxSize);
    if (all.logos.contains(digest))
        return;
    all.logos.insert(digest, logo);
    all.bytes += logo.size();
}

PictureBudget& ReadLogos::budget()
{
    return kept().budget;
}

void ReadLogos::forget()
{
    keptOfRun() = std::make_unique<Kept>();
}

// The size enters the key as text, e.g. "300x300", so the same bytes read for another size are a
// separate entry.
QByteArray ReadLogos::key(const QByteArray& stored, const QSize& maxSize)
{
    QCryptographicHash digest(QCryptographicHash::Sha256);
    digest.addData(stored);
    digest.addData(QByteArray::number(maxSize.width()) + 'x' +
                   QByteArray::number(maxSize.height()));
    return digest.result();
}
