/*
 * Builds language folders in a temporary directory that is the current directory for the object's
 * lifetime. Each folder holds a lang.txt with its display name, optionally a ruleset database or a
 * broken one, and copied translation files. Language is reset at construction, at destruction and
 * in removeAll, so it reads the folders afresh each time.
 */
#include "support/LanguageFolders.h"

#include "support/RulesetFile.h"
#include "widgets/HelpViewer.h"
#include "widgets/Language.h"

#include <QDir>
#include <QFile>

LanguageFolders::LanguageFolders() : previousDirectory(QDir::currentPath())
{
    // The directory is switched before the reset, so Language finds these folders.
    QDir::setCurrent(dir.path());
    Language::resetForTests();
}

LanguageFolders::~LanguageFolders()
{
    // Help state is reset and the previous directory restored before Language's last reset.
    HelpViewer::resetForTests();
    QDir::setCurrent(previousDirectory);
    Language::resetForTests();
}

QString LanguageFolders::folder(const QString& code, const QString& displayName)
{
    QDir(dir.path()).mkdir(code);
    const QString path = dir.filePath(code);
    QFile name(path + "/lang.txt");
    if (name.open(QIODevice::WriteOnly))
        name.write(displayName.toUtf8() + '\n');
    return path;
}

void LanguageFolders::add(const QString& code, const QString& displayName,
                          const QString& rulesetVersion, const QStringList& translations)
{
    const QString path = folder(code, displayName);
    // Only a null version skips the ruleset; an empty string still builds one, and its descriptor
    // carries the version text.
    if (!rulesetVersion.isNull())
        RulesetFile::build(
            path + "/Reglement.ldb", "shell_reglement.sql",
            QString("INSERT INTO Descriptor VALUES (640925, '%1', '', '');").arg(rulesetVersion));
    for (const QString& translation : translations)
        QFile::copy(TEST_TRANSLATION, path + "/" + translation);
}

void LanguageFolders::addProgramTranslations(const QString& code)
{
    for (const QString& name : {QStringLiteral("Tarv.qm"), QStringLiteral("qtbase.qm")})
        QFile::copy(QString(PROGRAM_DIR "/%1/%2").arg(code, name), dir.filePath(code + "/" + name));
}

void LanguageFolders::addBroken(const QString& code, const QString& displayName)
{
    // 4096 bytes of 'x' where a ruleset database is expected.
    QFile ruleset(folder(code, displayName) + "/Reglement.ldb");
    if (ruleset.open(QIODevice::WriteOnly))
        ruleset.write(QByteArray(4096, 'x'));
}

void LanguageFolders::removeAll()
{
    // Only the subfolders go; the temporary directory itself stays current.
    const QStringList names = QDir(dir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& name : names)
        QDir(dir.filePath(name)).removeRecursively();
    Language::resetForTests();
}
