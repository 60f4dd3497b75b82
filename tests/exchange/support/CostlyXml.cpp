/*
 * Builds registration texts that push the XML reader's caps, with text choosing the kind. fitting
 * and elementCost turn GuardedXmlReader's charges per element, attribute and string into how many
 * copies fill maxTreeBytes. ofNames, longToken and denseTeams build the kinds whose cost comes
 * from names, from one long token or from the file's size. kinds lists every kind text knows, and
 * refused marks the ones the reader is expected to turn down.
 */
#include "support/CostlyXml.h"

#include "exchange/GuardedXmlReader.h"
#include "exchange/XmlDocumentReader.h"

namespace {

// An element of as many attributes as the reader allows.
QByteArray widestElement()
{
    // The element is left open so that callers can close it with "/>" or nest it with ">". Every
    // value is empty, so each attribute costs only its entry and its name.
    QByteArray element = "<e";
    for (int i = 0; i < GuardedXmlReader::maxAttributes; ++i)
        element += " a" + QByteArray::number(i) + "=\"\"";
    return element;
}

// The forms of one long token: the markup before and after it.
struct LongToken
{
    const char* kind;
    const char* head;
    const char* tail;
};
const LongToken longTokens[] = {
    {"token-name", "<", "/>"},        {"token-value", "<v a=\"", "\"/>"},
    {"token-comment", "<!--", "-->"}, {"token-instruction", "<?p ", "?>"},
    {"token-text", "<t>", "</t>"},    {"token-section", "<![CDATA[", "]]>"}};

// A name of its own for each number: letters, as many as given.
QByteArray lettersOf(int number, int letters)
{
    QByteArray name(letters, 'a');
    // Writes number in base 26 from the right, padded with 'a', so lettersOf(27, 3) gives "abb". A
    // number of 26 to the power of letters or more loses its high digits, and from there the names
    // repeat.
    for (int at = letters - 1; at >= 0 && number > 0; --at, number /= 26)
        name[at] = char('a' + number % 26);
    return name;
}

// The names of the widest element's attributes, each charged once as it is
// shared.
qint64 attributeNamesCost()
{
    qint64 cost = 0;
    for (int i = 0; i < GuardedXmlReader::maxAttributes; ++i)
        cost += GuardedXmlReader::sharedNameCost(1 + QByteArray::number(i).size());
    return cost;
}

// Of the tree's budget, as much as a text of names of its own takes.
const double mostOfTheBudget = 0.99;

// A person of a team entry as the export writes it: names of two or three
// letters.
QByteArray person(int number)
{
    // First names take two letters for even numbers and three for odd ones, while family names
    // change length every two numbers. Number 5 gives "Aaf" and "bj".
    QByteArray first = lettersOf(number, 2 + number % 2);
    const QByteArray family = lettersOf(number * 7, 2 + number / 2 % 2);
    first[0] = char(first.at(0) - 'a' + 'A');
    // The licence is "1" and the number padded to ten digits, so it is distinct for each person.
    return "<Sportler><Lizenznummer>1" + QByteArray::number(number).rightJustified(10, '0') +
           "</Lizenznummer><Nation>GER</Nation><Jahrgang>2006</Jahrgang><Name>" + first + " " +
           family + "</Name><Vorname>" + first + "</Vorname><Nachname>" + family +
           "</Nachname><Geschlecht>w</Geschlecht><Geb Tag=\"1\" Monat=\"3\"/></Sportler>";
}

} // namespace

QList<QByteArray> CostlyXml::kinds()
{
    QList<QByteArray> all{"wide", "deep", "empty", "over"};
    for (const LongToken& token : longTokens)
        all << token.kind;
    return all << "distinct-names"
               << "prefixes"
               << "shared-names"
               << "dense-teams";
}

bool CostlyXml::refused(const QByteArray& kind)
{
    return kind == "over" || kind == "distinct-names" || kind == "prefixes" ||
           kind == "dense-teams";
}

int CostlyXml::fitting(qint64 bytes, qint64 beside)
{
    // The shared names of the root and of a one-letter element are charged once, so they come off
    // the budget before the division. The remainder of the division is dropped.
    const qint64 names =
        GuardedXmlReader::sharedNameCost(qstrlen("Meldung")) + GuardedXmlReader::sharedNameCost(1);
    return int((GuardedXmlReader::maxTreeBytes - GuardedXmlReader::elementBytes - names - beside) /
               bytes);
}

qint64 CostlyXml::elementCost(int attributes, int valueLength)
{
    const qint64 attribute =
        GuardedXmlReader::attributeBytes + GuardedXmlReader::stringBytes + 2 * valueLength;
    return GuardedXmlReader::elementBytes +
           (attributes > 0 ? GuardedXmlReader::attributeTableBytes : 0) + attributes * attribute;
}

QByteArray CostlyXml::text(const QByteArray& kind)
{
    const QByteArray wide = widestElement();
    const qint64 wideCost = elementCost(GuardedXmlReader::maxAttributes, 0);
    QByteArray markup;
    if (kind == "wide") {
        markup = (wide + "/>").repeated(fitting(wideCost, attributeNamesCost()));
    } else if (kind == "deep") {
        // This is one level less than maxDepth, because the root Meldung takes the first level.
        const int levels = GuardedXmlReader::maxDepth - 1;
        markup = ((wide + ">").repeated(levels) + QByteArray("</e>").repeated(levels))
                     .repeated(fitting(levels * wideCost, attributeNamesCost()));
    } else if (kind == "empty" || kind == "over") {
        const int count = fitting(elementCost(0, 0));
        // One percent more by integer division: a fitting count of 250000 becomes 252500.
        markup = QByteArray("<a/>").repeated(kind == "over" ? count + count / 100 : count);
    } else if (kind == "dense-teams") {
        return denseTeams();
    } else if (kind.startsWith("token-")) {
        return longToken(kind);
    } else {
        markup = ofNames(kind);
    }
    // A kind that builds no markup stays empty instead of becoming a bare root.
    return markup.isEmpty() ? markup : "<Meldung>" + markup + "</Meldung>";
}

// Elements of names of their own: beyond the names shared, each is charged
// its string with each use.
QByteArray CostlyXml::ofNames(const QByteArray& kind)
{
    const qint64 budget = qint64(mostOfTheBudget * GuardedXmlReader::maxTreeBytes);
    const auto ownName = [](int letters) { return GuardedXmlReader::stringBytes + 2 * letters; };
    QByteArray markup;
    if (kind == "distinct-names") {
        // Each element costs its record and its own five-letter name as a string.
        const int count = int(budget / (GuardedXmlReader::elementBytes + ownName(5)));
        markup.reserve(8 * count);
        for (int i = 0; i < count; ++i)
            markup += "<" + lettersOf(i, 5) + "/>";
    } else if (kind == "prefixes") {
        // Namespaces are not processed: the declaration is an attribute.
        const int count = int(budget / (elementCost(1, 1) + ownName(7) + ownName(11)));
        // Each element is charged one attribute with a one-character value, its own
        // seven-character name (prefix and ":e") and its own eleven-character attribute name
        // ("xmlns:" and prefix). Written out, each element is 26 bytes.
        markup.reserve(26 * count);
        for (int i = 0; i < count; ++i) {
            const QByteArray prefix = lettersOf(i, 5);
            markup += "<" + prefix + ":e xmlns:" + prefix + "=\"u\"/>";
        }
    } else if (kind == "shared-names") {
        // Only the last three of the 4,000 letters vary, so the 1,000 names differ from one
        // another.
        for (int i = 0; i < 1000; ++i)
            markup += "<" + lettersOf(i, 4000) + "/>";
    }
    return markup;
}

QByteArray CostlyXml::denseTeams()
{
    const int teams = 9980;
    QByteArray entries;
    entries.reserve(17 * 1000 * 1000);
    for (int team = 0; team < teams; ++team) {
        // Team names are two to four letters long, set by the team number modulo 3. Clubs repeat
        // over 400 three-letter names.
        const QByteArray name = lettersOf(team, 2 + team % 3);
        entries += "<Starter><Kopfdaten><Disziplin>6er Kunst Elite offen</Disziplin><AK>E</AK>"
                   "<Geschlecht>w</Geschlecht><WBName>" +
                   name + "</WBName><Verein>RV " + lettersOf(team % 400, 3) +
                   "</Verein><Verband>BDR</Verband><Bestleistung><Punkte/><Datum/><Ort/>"
                   "</Bestleistung><TeamName>" +
                   name + "</TeamName>";
        // Persons are numbered 6*team+1 to 6*team+6, so no two persons in the file share a number.
        for (int slot = 1; slot <= 6; ++slot)
            entries += person(6 * team + slot);
        entries += "</Kopfdaten><Wertungsbogen><Aufgestellt>0,00</Aufgestellt><Pruefsumme>"
                   "00000000</Pruefsumme></Wertungsbogen></Starter>";
    }
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Meldung><Version>"
                            "20030602</Version><Wettkampf><Name>";
    const QByteArray middle =
        "</Name></Wettkampf><Startpositionen><Anzahl>" + QByteArray::number(teams) + "</Anzahl>";
    const QByteArray tail = "</Startpositionen></Meldung>";
    // The competition's name fills the file to its size.
    const int rest =
        XmlDocumentReader::maxSize - head.size() - middle.size() - entries.size() - tail.size();
    return head + QByteArray(qMax(rest, 0), 'x') + middle + entries + tail;
}

QByteArray CostlyXml::longToken(const QByteArray& kind)
{
    for (const LongToken& token : longTokens) {
        if (kind != token.kind)
            continue;
        const QByteArray head = QByteArray("<Meldung>") + token.head;
        const QByteArray tail = token.tail + QByteArray("</Meldung>");
        // The token fills the text to exactly XmlDocumentReader::maxSize bytes, markup included.
        return head + QByteArray(XmlDocumentReader::maxSize - head.size() - tail.size(), 'n') +
               tail;
    }
    return QByteArray();
}
