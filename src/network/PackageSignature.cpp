/*
 * Reads the built-in public key from a Qt resource holding hex text, and checks a package's
 * detached Ed25519 signature with libsodium, reading the signature and the whole package into
 * memory.
 */
#include "network/PackageSignature.h"

#include <QDebug>
#include <QFile>

#include <sodium.h>

namespace {
// An unreadable file gives an empty array, which the callers' size checks then reject.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}
} // namespace

QByteArray PackageSignature::builtInKey()
{
    const QByteArray key =
        QByteArray::fromHex(readAll(":/network/update-signing-key.pub").trimmed());
    // A key of any other length, including one from an empty or badly encoded file, becomes an
    // empty key that verify refuses.
    return key.size() == crypto_sign_PUBLICKEYBYTES ? key : QByteArray();
}

QString PackageSignature::signatureFile(const QString& package)
{
    return package + ".sig";
}

bool PackageSignature::verify(const QString& package, const QByteArray& publicKey)
{
    // sodium_init must succeed before libsodium is used; a failure counts as a failed check.
    if (publicKey.size() != crypto_sign_PUBLICKEYBYTES || sodium_init() < 0)
        return false;
    const QByteArray signature = readAll(signatureFile(package));
    QFile file(package);
    if (signature.size() != crypto_sign_BYTES || !file.open(QIODevice::ReadOnly)) {
        qDebug().noquote() << "no signature for" << package;
        return false;
    }
    const QByteArray content = file.readAll();
    const bool valid =
        crypto_sign_verify_detached(
            reinterpret_cast<const unsigned char*>(signature.constData()),
            reinterpret_cast<const unsigned char*>(content.constData()), quint64(content.size()),
            reinterpret_cast<const unsigned char*>(publicKey.constData())) == 0;
    qDebug().noquote() << "signature of" << package << (valid ? "valid" : "INVALID");
    return valid;
}
