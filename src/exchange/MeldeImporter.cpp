/*
 * Reads a registration file's clubs and athletes, then its entries, and gives the base answers of
 * a reader that finds no competition, judgements or entries. Entries gather in competitors through
 * mergeCompetitor, which finds an earlier entry of the same id in an index built lazily as the
 * list grows. The static decoders read gender, age class and discipline kind from the words of a
 * category name.
 */
#include "exchange/MeldeImporter.h"

#include <QtDebug>

MeldeImporter::MeldeImporter(const QString& fileName, QObject* parent)
    : AddressImport(fileName, parent)
{
}

bool MeldeImporter::import()
{
    // Only a refused file stops here, before endReading; an address read that failed in another
    // way still goes on to the entries.
    if (AddressImport::import())
        shareFirstContact();
    else if (isRefused())
        return false;
    const bool read = importCompetitors();
    endReading();
    return read;
}

// A file names the registering club's contact person once; the other clubs
// of the file take it over when they have none of their own.
void MeldeImporter::shareFirstContact()
{
    for (int i = 1; i < clubs.size(); ++i) {
        Athlete& contact = clubs[i].contact;
        if (contact.getFirstname().isEmpty() && contact.getFamilyname().isEmpty())
            contact = clubs.first().contact;
    }
}

bool MeldeImporter::ImportWettbewerb(Competition&)
{
    return false;
}

int MeldeImporter::getReglementVersion()
{
    return defaultReglementVersion;
}

bool MeldeImporter::getWertungen(QPtrList<Wertung_t*>&)
{
    return false;
}

bool MeldeImporter::importCompetitors()
{
    return false;
}

int MeldeImporter::listedCompetitor(ID id) const
{
    const int position = competitorPositions.value(id, -1);
    // The index starts afresh when the list is shorter than what was indexed, or when the position
    // found holds another id, as after the list was emptied and refilled.
    if (indexedCompetitors > competitors.size() ||
        (position >= 0 && competitors.at(position).id != id)) {
        competitorPositions.clear();
        indexedCompetitors = 0;
    }
    for (; indexedCompetitors < competitors.size(); ++indexedCompetitors) {
        const ID listed = competitors.at(indexedCompetitors).id;
        // Only an id's first position is kept: for ids 5, 7, 5 the index holds 5 at 0 and 7 at 1.
        if (!competitorPositions.contains(listed))
            competitorPositions.insert(listed, indexedCompetitors);
    }
    return competitorPositions.value(id, -1);
}

bool MeldeImporter::mergeCompetitor(const ACCompetitorData& entry)
{
    letWindowRepaint();
    if (entry.id != 0) {
        const int position = listedCompetitor(entry.id);
        if (position < 0) {
            competitors.append(entry);
            return true;
        }
        QString changes;
        competitors[position].merge(entry, false, &changes);
        // Any text that merge wrote into changes makes the merge fail.
        if (changes.isEmpty())
            return true;
        qDebug() << "MeldeImporter::mergeCompetitor failed:" << changes;
        return false;
    }
    competitors.append(entry);
    // An entry without id gets minus its count in the list: appended as the third entry it gets
    // -3, which listedCompetitor then finds like any other id.
    competitors.last().id = -competitors.size();
    qDebug() << "MeldeImport::mergeCompetitor new one:" << entry.wbName << competitors.size();
    return true;
}

void MeldeImporter::decodeDisciplin(ACCompetitorData& entry, const QString& category)
{
    if (category.isEmpty())
        return;
    // Any one of these keywords makes the category female (gender 2); every other category gets 1.
    const bool female = category.contains(QLatin1String("innen")) ||
                        category.contains(QLatin1String("Frauen")) ||
                        category.contains(QLatin1String("eibl")) ||
                        category.contains(QLatin1String("female"), Qt::CaseInsensitive) ||
                        category.contains(QLatin1String("omen"), Qt::CaseInsensitive) ||
                        category.contains(QLatin1String("girl"), Qt::CaseInsensitive);
    entry.setGender(female ? 2 : 1);
    entry.setAgeClass(decodeAgeClass(category));
}

DISZIPLINART MeldeImporter::decodeDisciplineKind(const QString& category)
{
    // Only the first word counts the riders, while Einrad is sought anywhere and in any case, so
    // 1er or 2er with Einrad gives 0.
    const QString riders = category.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
    const bool unicycle = category.contains(QLatin1String("Einrad"), Qt::CaseInsensitive);
    if (riders == QLatin1String("1er") && !unicycle)
        return 1;
    if (riders == QLatin1String("2er") && !unicycle)
        return 2;
    if (riders == QLatin1String("4er"))
        return unicycle ? 5 : 4;
    if (riders == QLatin1String("6er"))
        return unicycle ? 7 : 6;
    return 0;
}

QString MeldeImporter::counted(int count, const QString& one, const QString& several)
{
    return QString::number(count) + QLatin1Char(' ') + (count == 1 ? one : several);
}

AK MeldeImporter::decodeAgeClass(const QString& category)
{
    const auto has = [&category](const char* word, Qt::CaseSensitivity cs = Qt::CaseSensitive) {
        return category.contains(QLatin1String(word), cs);
    };
    // The order decides: Elite (7) comes before Junior or U19 (6), and both before the U classes,
    // so a name with Elite and U15 gives 7.
    if (has("Frauen") || has("ner") || has("Elite", Qt::CaseInsensitive))
        return 7;
    if (has("Junior", Qt::CaseInsensitive) || has("U19"))
        return 6;
    // "Men" names the gender and stands inside "Women" and "Damen" too: it
    // makes a category elite only when no junior keyword gave its class.
    if (has("Men", Qt::CaseInsensitive))
        return 7;
    if (has("U9"))
        return 1;
    if (has("U11"))
        return 2;
    if (has("U13"))
        return 3;
    if (has("U15"))
        return 4;
    // With none of the keywords above and without Sch or pupil a category has no age class (0);
    // with one of them, a capital D, C, B or A anywhere in it gives 1 to 4, as Schüler B gives 3,
    // and none of them gives 5.
    if (!has("Sch") && !has("pupil", Qt::CaseInsensitive))
        return 0;
    if (has("D"))
        return 1;
    if (has("C"))
        return 2;
    if (has("B"))
        return 3;
    if (has("A"))
        return 4;
    return 5;
}
