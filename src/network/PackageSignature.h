#pragma once

#include <QByteArray>
#include <QString>

// Tells whether a downloaded update package is the maker's unaltered package:
// an Ed25519 signature published beside it ("<package>.sig", 64 bytes) must
// verify against the maker's public key. The key built into the program comes
// from a key file in the source tree; without a valid key nothing verifies.
class PackageSignature
{
public:
    static QByteArray builtInKey();
    static QString signatureFile(const QString& package);
    static bool verify(const QString& package, const QByteArray& publicKey);
};
