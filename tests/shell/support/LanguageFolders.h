#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Language folders in a temporary program directory, which is the working
// directory while the object lives: each with its display name and, when
// asked for, a ruleset of a given version and copies of a test translation
// (which turns "Datei" into "File").
class LanguageFolders
{
public:
    LanguageFolders();
    ~LanguageFolders();

    LanguageFolders(const LanguageFolders&) = delete;
    LanguageFolders& operator=(const LanguageFolders&) = delete;

    // A null version makes a folder without ruleset.
    void add(const QString& code, const QString& displayName, const QString& rulesetVersion,
             const QStringList& translations = QStringList());
    // Copies the translations the build puts into the program's folder of
    // that language (the program's "Tarv.qm" and Qt's "qtbase.qm") into the
    // folder.
    void addProgramTranslations(const QString& code);
    // A folder whose "Reglement.ldb" is no database.
    void addBroken(const QString& code, const QString& displayName);
    // Removes every folder, as in a damaged installation.
    void removeAll();
    QString path() const { return dir.path(); }

private:
    QString folder(const QString& code, const QString& displayName);

    const QString previousDirectory;
    QTemporaryDir dir;
};
