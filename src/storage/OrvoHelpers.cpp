/*
 * Converts between the program's stored text forms and its values: one-character and numeric
 * codes, points kept as integer hundredths, dates kept as seconds at noon, C strings of unknown
 * encoding, and compressed base64 blobs. The functions keep no state of their own except
 * withoutCharacters, which adds to a shared atomic counter that withoutCharactersVisits reads.
 * combineID and uncombineID pack three codes into one id and back. readBlob relies on
 * OrvoInflater::inflate to refuse a block whose stream does not match its length header.
 */
#include "storage/OrvoHelpers.h"

#include "storage/BusyState.h"
#include "storage/OrvoInflater.h"
#include "storage/OrvoMessageBox.h"
#include "storage/OrvoProps.h"

#include <QDebug>
#include <QFile>
#include <QTextCodec>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {
const QDate epochDay(1970, 1, 1);
// Dates are stored as the noon of their day, so that no time zone moves them.
const time_t secondsPerDay = 86400;
// 1970-01-01 is stored as 43200, never 0, so toTime_t's 0 for an invalid date cannot be mistaken
// for a real day.
const time_t noon = 43200;
// What withoutCharacters visited.
// Counted once a call: names are normalised in the worker that reads an
// import's file too.
std::atomic<qint64> charactersVisited{0};

int digitValue(char c)
{
    // A non-digit, including the terminating NUL, counts as 0, so a missing decimal reads as a
    // zero.
    return std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : 0;
}

// Whether a character starts at the position: anything but the low half of
// a surrogate pair (a lone low surrogate counts as a character of its own).
bool startsCharacter(const QString& text, int at)
{
    // Position 0 always starts a character, since nothing precedes it.
    return !(at > 0 && text.at(at).isLowSurrogate() && text.at(at - 1).isHighSurrogate());
}

bool startsWithMinus(const char* text)
{
    while (std::isspace(static_cast<unsigned char>(*text)))
        ++text;
    return *text == '-';
}

bool inRange(int value, int low, int high)
{
    return value >= low && value <= high;
}

int codeFromDigit(char c)
{
    // Only '1' to '7' give a code; any other character gives 0.
    return inRange(c, '1', '7') ? c - '0' : 0;
}

char digitFromCode(int code)
{
    return inRange(code, 1, 7) ? char('0' + code) : '0';
}

int codeFromText(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    // Text that is not a whole number, or one outside 1 to 7, gives 0.
    return ok && inRange(value, 1, 7) ? value : 0;
}
} // namespace

AK char2ak(char c)
{
    return codeFromDigit(c);
}

AK string2ak(const QString& text)
{
    return codeFromText(text);
}

char ak2char(AK ak)
{
    return digitFromCode(ak);
}

// 'M' or 'm' gives 1, 'W' or 'w' gives 2, and anything else gives 0; m_w2char maps back to lower
// case, with '?' for any other code.
GESCHLECHT char2m_w(char c)
{
    switch (c) {
    case 'M':
    case 'm':
        return 1;
    case 'W':
    case 'w':
        return 2;
    default:
        return 0;
    }
}

char m_w2char(GESCHLECHT g)
{
    switch (g) {
    case 1:
        return 'm';
    case 2:
        return 'w';
    default:
        return '?';
    }
}

GESCHLECHT string2gender(const QString& text)
{
    const QString simple = text.simplified();
    if (simple.startsWith(QLatin1Char('m'), Qt::CaseInsensitive))
        return 1;
    if (simple.startsWith(QLatin1Char('w'), Qt::CaseInsensitive) ||
        simple.startsWith(QLatin1Char('f'), Qt::CaseInsensitive))
        return 2;
    return 0;
}

DISZIPLINART string2disci(const QString& text)
{
    return codeFromText(text);
}

DISZIPLINART char2diszi(char c)
{
    return codeFromDigit(c);
}

char diszi2char(DISZIPLINART d)
{
    return digitFromCode(d);
}

int ubung2diszi(const char* figureNumber)
{
    if (!figureNumber)
        return 0;
    const int number = std::atoi(figureNumber);
    // The thousands digit picks the code: "3012" gives 3, while anything from -999 to 999 gives 0,
    // and text outside the range also gives 0.
    return inRange(number, -999, 7999) ? number / 1000 : 0;
}

int ubung2diszi(const QString& figureNumber)
{
    return ubung2diszi(figureNumber.toLatin1().constData());
}

int combineID(DISZIPLINART d, GESCHLECHT g, AK ak)
{
    // Each code sits in its own mixed-radix place (ak below 8, g below 3). For example d=2, g=1,
    // ak=3 gives 48+8+3 = 59.
    return d * 24 + g * 8 + ak;
}

bool uncombineID(DISZIPLINART& d, GESCHLECHT& g, AK& ak, int id)
{
    // Reverses combineID: 59 gives ak = 59%8 = 3, g = (59/8)%3 = 1, d = 59/24 = 2. Any code out of
    // range is set to 0, and the result is false.
    ak = id % 8;
    g = (id / 8) % 3;
    d = id / 24;
    const bool akValid = inRange(ak, 1, 7);
    const bool gValid = inRange(g, 1, 2);
    const bool dValid = inRange(d, 1, 7);
    if (!akValid)
        ak = 0;
    if (!gValid)
        g = 0;
    if (!dValid)
        d = 0;
    return akValid && gValid && dValid;
}

int stringToPunkte(const char* text)
{
    if (!text)
        return 0;
    // Read wide and checked before any arithmetic, so that no text can make
    // the hundredths overflow.
    const long integerPart = std::strtol(text, nullptr, 10);
    if (integerPart >= 1000 || integerPart <= -1000) {
        qDebug("invalid Punkte: %s -> %ld", text, integerPart);
        return 0;
    }
    // The sign is handled apart from the digits, because strtol reads "-0,5" as 0. That text gives
    // 0 + 50 hundredths and is then negated by startsWithMinus to -50.
    int hundredths = int(std::abs(integerPart)) * 100;
    const char* separator = std::strchr(text, ',');
    if (!separator)
        separator = std::strchr(text, '.');
    if (separator) {
        // "12,5" gives 1200 + 5*10 + 0 = 1250. The second digit is read only when the first is not
        // the terminator, so the read never passes the end of the string.
        hundredths += digitValue(separator[1]) * 10;
        if (separator[1] != '\0')
            hundredths += digitValue(separator[2]);
    }
    return startsWithMinus(text) ? -hundredths : hundredths;
}

int stringToPunkte(const QString& text)
{
    // Only the first 15 UTF-8 bytes are parsed.
    return stringToPunkte(text.toUtf8().left(15).constData());
}

QString punkteToString(int hundredths)
{
    return punkteToString(hundredths, OrvoProps::getDezimalTrenner());
}

QString punkteToString(int hundredths, char separator)
{
    // -150 gives fraction 50 and integer part -1, so the text is "-1,50". Values from -99 to -1
    // have integer part 0, which would lose the sign, so they take the explicit "-0" branch: -5
    // gives "-0,05".
    const int fraction = std::abs(hundredths % 100);
    if (inRange(hundredths, -99, -1))
        return QString::asprintf("-0%c%02d", separator, fraction);
    return QString::asprintf("%d%c%02d", hundredths / 100, separator, fraction);
}

QString punkteToString(double points)
{
    // std::nearbyint rounds halves to the even neighbour.
    return punkteToString(int(std::nearbyint(points * 100.0)));
}

QString timeToString(int seconds)
{
    if (seconds <= 0)
        return QString();
    // 125 gives "2:05"; zero or negative seconds give an empty text.
    return QString::asprintf("%d:%02d", seconds / 60, seconds % 60);
}

char* cleanString(char* text)
{
    if (!text)
        return nullptr;
    // The text is changed in place, character for character, so its length stays the same; the
    // QString overload below makes the same four replacements.
    for (char* c = text; *c; ++c) {
        switch (*c) {
        case '"':
            *c = '\'';
            break;
        case '\\':
            *c = '/';
            break;
        case '&':
            *c = '+';
            break;
        case ';':
            *c = ',';
            break;
        default:
            break;
        }
    }
    return text;
}

QString cleanString(const QString& text)
{
    QString cleaned = text;
    cleaned.replace(QLatin1Char('"'), QLatin1Char('\''));
    cleaned.replace(QLatin1Char('\\'), QLatin1Char('/'));
    cleaned.replace(QLatin1Char('&'), QLatin1Char('+'));
    cleaned.replace(QLatin1Char(';'), QLatin1Char(','));
    return cleaned;
}

QString withoutCharacters(const QString& text, const QString& characters)
{
    QString kept;
    kept.reserve(text.size());
    // The counter is atomic because names are also normalised in the import worker thread.
    charactersVisited += text.size();
    for (const QChar character : text) {
        if (!characters.contains(character))
            kept.append(character);
    }
    kept.squeeze();
    return kept;
}

qint64 withoutCharactersVisits()
{
    return charactersVisited;
}

QString foldedCase(const QString& text)
{
    // The text is worked on as UCS-4, so a surrogate pair folds as one code point rather than as
    // two halves.
    QVector<uint> characters = text.toUcs4();
    for (uint& character : characters)
        character = QChar::toCaseFolded(character);
    return QString::fromUcs4(characters.constData(), characters.size());
}

int characterCount(const QString& text)
{
    int count = 0;
    for (int at = 0; at < text.size(); ++at)
        count += startsCharacter(text, at) ? 1 : 0;
    return count;
}

QString leftCharacters(const QString& text, int count)
{
    int end = 0;
    // With "a", a surrogate pair, "b" and count 2, end first moves to 1. It then moves to 2 and,
    // since position 2 is the low half, on to 3, so the pair is taken whole.
    for (int taken = 0; taken < count && end < text.size(); ++taken) {
        ++end;
        if (end < text.size() && !startsCharacter(text, end))
            ++end;
    }
    return text.left(end);
}

QString cleanQString(const char* text)
{
    return cleanString(fromCString(text));
}

QString& fromCString(QString& target, const char* text, int length)
{
    static QTextCodec* const utf8 = QTextCodec::codecForName("UTF-8");
    static QTextCodec* const latin1 = QTextCodec::codecForName("ISO-8859-1");
    target.clear();
    if (!text)
        return target;
    // With a length given, the text stops at the first NUL within it.
    const int size = length < 0 ? int(std::strlen(text)) : int(qstrnlen(text, uint(length)));
    // Most texts are plain ASCII, which reads the same in both encodings.
    if (std::all_of(text, text + size, [](char c) { return (c & 0x80) == 0; }))
        return target = QString::fromLatin1(text, size);
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    target = utf8->toUnicode(text, size, &state);
    // Bytes that are not valid UTF-8, or a sequence cut off at the end, make the whole text decode
    // as Latin-1 instead. Every byte maps to a Latin-1 character, so some text always results.
    if (state.invalidChars > 0 || state.remainingChars > 0)
        target = latin1->toUnicode(text, size);
    return target;
}

QString fromCString(const char* text, int length)
{
    QString target;
    return fromCString(target, text, length);
}

QByteArray toUtf8Cut(const QString& text, int maxBytes)
{
    const QByteArray bytes = text.toUtf8();
    if (maxBytes < 0)
        maxBytes = 0;
    if (bytes.size() <= maxBytes)
        return bytes;
    int length = maxBytes;
    // Step back over continuation bytes so that no character is split.
    while (length > 0 && (static_cast<unsigned char>(bytes.at(length)) & 0xC0) == 0x80)
        --length;
    return bytes.left(length);
}

char* toCString(char* buffer, const QString& text, int size)
{
    if (!buffer || size < 1)
        return buffer;
    // size counts the terminator, so at most size-1 bytes are copied and the NUL always fits.
    const QByteArray bytes = toUtf8Cut(text, size - 1);
    std::memcpy(buffer, bytes.constData(), size_t(bytes.size()));
    buffer[bytes.size()] = '\0';
    return buffer;
}

int atoi(const QString& text)
{
    // Only the first 255 UTF-8 bytes are parsed.
    return std::atoi(text.toUtf8().left(255).constData());
}

qint64 atoi64(const QString& text)
{
    return std::strtoll(text.toUtf8().left(255).constData(), nullptr, 10);
}

void FileExtention(QString& name, const QString& extension)
{
    // Without a dot, lastIndexOf gives -1 and the whole name is compared. "data.PDF" with "pdf"
    // stays as it is, while "data.txt" becomes "data.txt.pdf".
    const QString afterLastDot = name.mid(name.lastIndexOf(QLatin1Char('.')) + 1);
    if (afterLastDot.compare(extension, Qt::CaseInsensitive) != 0)
        name += QLatin1Char('.') + extension;
}

QByteArray blobText(const QByteArray& data)
{
    // qCompress at level -1 (zlib's default) puts the 4-byte big-endian length before the stream,
    // which OrvoInflater::inflate checks against the cap.
    return qCompress(data, -1).toBase64();
}

QString writeBlob(const QByteArray& data)
{
    return QString::fromLatin1(blobText(data));
}

// Blobs are logos and icons.
QByteArray readBlob(const QString& text, quint32 cap)
{
    if (text.isEmpty())
        return QByteArray();
    // A damaged stream or a wrong length header gives an empty array, the same as an empty text.
    return OrvoInflater::inflate(QByteArray::fromBase64(text.toLatin1()), cap);
}

QDate stringToDate(const char* text)
{
    if (!text)
        return QDate();
    int first = 0;
    int second = 0;
    int third = -1;
    if (std::strchr(text, '.')) {
        std::sscanf(text, "%d.%d.%d", &first, &second, &third);
    } else if (std::strchr(text, '/')) {
        std::sscanf(text, "%d/%d/%d", &first, &second, &third);
    } else if (std::strchr(text, '-')) {
        std::sscanf(text, "%d-%d-%d", &first, &second, &third);
    } else {
        const int value = std::atoi(text);
        // Plain digits read as YYYYMMDD: 20231224 gives 24 December 2023.
        return QDate(value / 10000, (value % 10000) / 100, value % 100);
    }
    // A first number of 32 or more cannot be a day, so it is taken as the year: "2023-12-24" and
    // "24.12.2023" give the same date. With only two parts given, third stays -1 and the day-first
    // branch gives an invalid date.
    if (first >= 32)
        return QDate(first, second, third);
    if (third == -1)
        return QDate();
    return QDate(third, second, first);
}

time_t stringToTime_t(const char* text)
{
    return toTime_t(stringToDate(text));
}

time_t stringToTime_t(const QString& text)
{
    return stringToTime_t(text.toUtf8().left(63).constData());
}

time_t toTime_t(const QDate& date)
{
    if (!date.isValid())
        return 0;
    // 1970-01-02 gives 1*86400 + 43200 = 129600.
    return time_t(epochDay.daysTo(date)) * secondsPerDay + noon;
}

QDate fromTime_t(time_t t)
{
    // Values this small lie before every date anyway; subtracting noon from
    // them would overflow.
    if (t == 0 || t < std::numeric_limits<time_t>::min() + noon)
        return QDate();
    // (129600 - 43200) / 86400 = 1 day after the epoch. Because the stored time is noon, the
    // division lands on whole days on either side of 1970.
    return epochDay.addDays(qint64((t - noon) / secondsPerDay));
}

void displayError(const QString& text, QMessageBox::Icon icon)
{
    // The dialog always has the fixed title and a single OK button, which is also the default.
    OrvoMessageBox::ask(BusyState::windowOfTheUser(), icon, QStringLiteral("Tarv - Qt"), text,
                        QMessageBox::Ok, QMessageBox::Ok);
}

QString asRichText(const QString& outside)
{
    QString rich = outside.toHtmlEscaped();
    rich.replace(QLatin1String("\r\n"), QLatin1String("<br>"));
    rich.replace(QLatin1Char('\r'), QLatin1String("<br>"));
    rich.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    // HTML folds any white space but a single blank between words; a text
    // holding such keeps it in a span that shows it as written. Other texts
    // need none, so most names and messages stay as they were.
    if (outside == outside.simplified())
        return rich;
    return QStringLiteral("<span style=\"white-space:pre-wrap\">") + rich +
           QStringLiteral("</span>");
}

QString nation2Language(const QString& nation)
{
    static const QList<QPair<QString, QStringList>> languages = {
        {"DE", {"GER", "SUI", "AUT", "ITA", "LIE", "LUX"}},
        {"FR", {"FRA"}},
        {"HU", {"HUN", "SVK", "UKR"}},
        {"CZ", {"CZE"}},
        {"GB", {"CAN", "GBR", "JPN", "MAC", "MAS"}},
        {"HKG", {"HKG"}},
        {"ES", {"ESP", "PER"}},
    };
    // Matching is on the upper-cased code, so "ger" finds "DE". An unknown code gives an empty
    // text.
    const QString code = nation.toUpper();
    for (const auto& language : languages) {
        if (language.second.contains(code))
            return language.first;
    }
    return QString();
}
