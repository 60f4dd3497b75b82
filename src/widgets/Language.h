#pragma once

#include "widgets/LanguageData.h"

#include <QList>

class QDir;

// The language folders of the program directory (the working directory),
// found once on first use and kept for the whole run.
class Language
{
public:
    // All languages, or only those that hold a ruleset, in folder-name order.
    static QList<LanguageData> getLanguages(bool withRulesetOnly = false);
    // The language whose code is exactly code; out stays unchanged without one.
    static bool getLangData(const QString& code, LanguageData& out);
    // Appends the language folders of the working directory to the list.
    static void init();

    // Forgets the folders found; only tests, which change the working
    // directory, need to scan again.
    static void resetForTests();

private:
    static void ensureScanned();
    static bool readFolder(const QDir& folder, LanguageData& out);
    static QString readDisplayName(const QDir& folder);

    static QList<LanguageData> m_list;
};
