/*
 * Makes a new Ed25519 key pair with libsodium for each object and creates detached signatures with
 * the secret key. sign returns crypto_sign_BYTES bytes over the content. signFile reads the whole
 * file and writes its signature beside it.
 */
#include "support/SigningKeys.h"

#include <QFile>

#include <sodium.h>

SigningKeys::SigningKeys()
    : m_public(crypto_sign_PUBLICKEYBYTES, '\0'), m_secret(crypto_sign_SECRETKEYBYTES, '\0')
{
    // No other libsodium call may run before sodium_init succeeds, so a failure ends the program
    // through qFatal.
    if (sodium_init() < 0)
        qFatal("libsodium does not initialise");
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(m_public.data()),
                        reinterpret_cast<unsigned char*>(m_secret.data()));
}

QByteArray SigningKeys::sign(const QByteArray& content) const
{
    QByteArray signature(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(content.constData()),
                         quint64(content.size()),
                         reinterpret_cast<const unsigned char*>(m_secret.constData()));
    return signature;
}

bool SigningKeys::signFile(const QString& path) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QFile signature(path + ".sig");
    // 64 is crypto_sign_BYTES for Ed25519. The result is false if the file can't be read, the
    // signature file can't be opened, or the write is short.
    return signature.open(QIODevice::WriteOnly) && signature.write(sign(file.readAll())) == 64;
}
