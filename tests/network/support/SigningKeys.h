#pragma once

#include <QByteArray>
#include <QString>

// A fresh Ed25519 key pair, made with libsodium, that signs test packages the
// way the maker signs update packages.
class SigningKeys
{
public:
    SigningKeys();

    QByteArray publicKey() const { return m_public; }
    QByteArray sign(const QByteArray& content) const;
    // Writes "<path>.sig" for the file's content.
    bool signFile(const QString& path) const;

private:
    QByteArray m_public;
    QByteArray m_secret;
};
