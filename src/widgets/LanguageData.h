#pragma once

#include <QPixmap>
#include <QString>

// One language folder beside the program: its name is the language code, and
// it holds that language's ruleset, translations, help pages and flag.
struct LanguageData
{
    QString displayName;
    QString code;
    QPixmap flag;
    bool hasRuleset = false;
};
