#!/usr/bin/env bash
# The maker's signing of update packages (libsodium, Ed25519).
#
#   update-signing.sh keygen SECRET_KEY_FILE
#       makes a key pair: the secret key goes to SECRET_KEY_FILE (keep it out of
#       the repository), the public key into src/network/update-signing-key.pub,
#       which the program builds in.
#   update-signing.sh sign SECRET_KEY_FILE PACKAGE
#       writes PACKAGE.sig, to be published beside the package.
set -euo pipefail
cd "$(dirname "$0")/.."

tool_dir=$(mktemp -d)
trap 'rm -rf "$tool_dir"' EXIT
cat > "$tool_dir/signing.c" <<'C'
#include <sodium.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static unsigned char* readFile(const char* path, size_t* size)
{
    FILE* f = fopen(path, "rb");
    if (!f)
        return NULL;
    fseek(f, 0, SEEK_END);
    long length = ftell(f);
    fseek(f, 0, SEEK_SET);
    unsigned char* data = malloc(length > 0 ? (size_t)length : 1);
    *size = fread(data, 1, (size_t)length, f);
    fclose(f);
    return data;
}

static int writeFile(const char* path, const unsigned char* data, size_t size)
{
    FILE* f = fopen(path, "wb");
    if (!f)
        return 1;
    size_t written = fwrite(data, 1, size, f);
    return fclose(f) != 0 || written != size;
}

int main(int argc, char** argv)
{
    if (sodium_init() < 0 || argc < 3)
        return 2;
    if (strcmp(argv[1], "keygen") == 0) {
        unsigned char pk[crypto_sign_PUBLICKEYBYTES], sk[crypto_sign_SECRETKEYBYTES];
        crypto_sign_keypair(pk, sk);
        if (writeFile(argv[2], sk, sizeof sk))
            return 1;
        for (size_t i = 0; i < sizeof pk; ++i)
            printf("%02x", pk[i]);
        printf("\n");
        return 0;
    }
    if (strcmp(argv[1], "sign") == 0 && argc == 4) {
        size_t keySize = 0, size = 0;
        unsigned char* sk = readFile(argv[2], &keySize);
        unsigned char* package = readFile(argv[3], &size);
        if (!sk || keySize != crypto_sign_SECRETKEYBYTES || !package)
            return 1;
        unsigned char signature[crypto_sign_BYTES];
        crypto_sign_detached(signature, NULL, package, size, sk);
        char sigPath[4096];
        snprintf(sigPath, sizeof sigPath, "%s.sig", argv[3]);
        return writeFile(sigPath, signature, sizeof signature);
    }
    return 2;
}
C
cc -O2 -o "$tool_dir/signing" "$tool_dir/signing.c" $(pkg-config --cflags --libs libsodium)

case "${1:-}" in
keygen)
    umask 077
    "$tool_dir/signing" keygen "$2" > src/network/update-signing-key.pub
    ;;
sign)
    "$tool_dir/signing" sign "$2" "$3"
    ;;
*)
    echo "usage: $0 keygen SECRET_KEY_FILE | sign SECRET_KEY_FILE PACKAGE" >&2
    exit 2
    ;;
esac
