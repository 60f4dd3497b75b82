// Copies a database file (OrvoDB::copyTo) as a user other than root, as an
// ordinary user saves a copy: root may write any file, which hides a copy
// that its own user could not write. Run as root, it first becomes the user
// "nobody". Arguments: the database file, the copy's path. The copy's owner
// then marks it as written (user_version 1). On failure it writes the
// database's text of why and ends with 1.

#include "storage/OrvoDB.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace {
bool becomeAnotherUser()
{
    if (geteuid() != 0)
        return true;
    const passwd* nobody = getpwnam("nobody");
    return nobody && setgroups(0, nullptr) == 0 && setgid(nobody->pw_gid) == 0 &&
           setuid(nobody->pw_uid) == 0;
}
} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    if (argc != 3 || !becomeAnotherUser()) {
        std::fputs("usage: tarv-copy-as-user <database> <copy>, as root or another user\n", stderr);
        return 2;
    }
    TestEnvironment environment;
    OrvoDB source;
    OrvoDB copy;
    const QString copyPath = QFile::decodeName(argv[2]);
    if (!source.open(QFile::decodeName(argv[1])) || !source.copyTo(copyPath)) {
        std::fputs(source.getErrorTextValue().toUtf8().constData(), stdout);
        return 1;
    }
    if (!copy.open(copyPath) || !copy.sql("PRAGMA user_version = 1;")) {
        std::fputs(copy.getErrorTextValue().toUtf8().constData(), stdout);
        return 1;
    }
    return 0;
}
