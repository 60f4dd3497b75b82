/*
 * Finds the language folders of the working directory and keeps them in a static list that every
 * lookup reads. A subfolder counts as a language when it holds a ruleset, a lang.txt or a
 * flag.png; its name is the code, and its display name falls back to the code when lang.txt gives
 * none. An empty list means not yet scanned, so a directory without language folders is scanned
 * again on every lookup.
 */
#include "widgets/Language.h"

#include "storage/OrvoHelpers.h"
#include "storage/OrvoPicture.h"

#include <QDir>
#include <QFile>

namespace {
// The display name is the first line of "lang.txt", cut after this many bytes.
constexpr int maxNameBytes = 15;
} // namespace

QList<LanguageData> Language::m_list;

QList<LanguageData> Language::getLanguages(bool withRulesetOnly)
{
    ensureScanned();
    QList<LanguageData> languages;
    // Keeps the scan's folder-name order; with withRulesetOnly false every language is copied.
    for (const LanguageData& language : qAsConst(m_list)) {
        if (!withRulesetOnly || language.hasRuleset)
            languages.append(language);
    }
    return languages;
}

bool Language::getLangData(const QString& code, LanguageData& out)
{
    ensureScanned();
    for (const LanguageData& language : qAsConst(m_list)) {
        if (language.code == code) {
            out = language;
            return true;
        }
    }
    return false;
}

void Language::init()
{
    const QDir current = QDir::current();
    const QStringList names = current.entryList(QDir::Dirs, QDir::Name);
    for (const QString& name : names) {
        LanguageData language;
        language.code = name;
        if (readFolder(QDir(current.filePath(name)), language))
            m_list.append(language);
    }
}

void Language::resetForTests()
{
    m_list.clear();
}

void Language::ensureScanned()
{
    if (m_list.isEmpty())
        init();
}

bool Language::readFolder(const QDir& folder, LanguageData& out)
{
    out.hasRuleset = folder.exists(QStringLiteral("Reglement.ldb"));
    const bool hasName = folder.exists(QStringLiteral("lang.txt"));
    out.displayName = hasName ? readDisplayName(folder) : QString();
    if (out.displayName.isEmpty())
        out.displayName = out.code;
    const QString flagFile = folder.filePath(QStringLiteral("flag.png"));
    if (QFile::exists(flagFile))
        out.flag = QPixmap::fromImage(OrvoPicture::decodeFile(flagFile));
    // A folder with only a flag or only a name still counts as a language, just without a ruleset.
    return out.hasRuleset || hasName || !out.flag.isNull();
}

// Empty when the file cannot be read or its first line is blank.
QString Language::readDisplayName(const QDir& folder)
{
    QFile file(folder.filePath(QStringLiteral("lang.txt")));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // readLine with a limit of maxNameBytes + 1 reads at most maxNameBytes bytes, stopping earlier
    // at a newline, which simplified then strips with the other surrounding whitespace.
    const QByteArray line = file.readLine(maxNameBytes + 1);
    return fromCString(line.constData(), line.size()).simplified();
}
