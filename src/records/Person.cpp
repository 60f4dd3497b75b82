/*
 * Implements Person: setters trim texts, names are printed and split, and isValid records its
 * reasons in validity. isSame and isSimilar compare names with blanks, dots and hyphens removed,
 * cached lazily in normalizedFirst and normalizedFamily; every change of the names clears those
 * caches. merge takes over fields of a similar record, texts through RecordMerge and birthday and
 * gender by their own rules.
 */
#include "records/Person.h"

#include "records/AddressFormLabels.h"
#include "records/RecordMerge.h"
#include "storage/OrvoClock.h"
#include "storage/OrvoHelpers.h"

#include <QLocale>

namespace {
// Fewest characters a first or family name needs for the setters to return true.
const int minimumNameLength = 3;
// Inclusive bounds of the age that isValid accepts; the age is the difference of the years only.
const int oldestValidAge = 100;
const int youngestValidAge = 3;

// Key for name comparisons: "Jean-Luc" and "Jean Luc" both lose their separators before
// cleanString and so give the same text.
QString normalized(const QString& name)
{
    return cleanString(withoutCharacters(name, QStringLiteral(" .-")));
}

// Writes the value's last width digits, with leading zeros, and gives the
// place after them.
QChar* putDigits(QChar* place, int value, int width)
{
    // Fills from the right, so value % 10 is the last digit: value 7, width 2 writes '0','7'.
    for (int digit = width - 1; digit >= 0; --digit) {
        place[digit] = QLatin1Char(char('0' + value % 10));
        value /= 10;
    }
    return place + width;
}

// Whether the normalised text a contains b, without regard to case.
bool contains(const QString& a, const QString& b)
{
    return a.contains(b, Qt::CaseInsensitive);
}

// Gender 1 and 2 get the ADR_MAENNLICH and ADR_WEIBLICH labels, any other value an empty text.
QString genderLabel(GESCHLECHT gender)
{
    if (gender == 1)
        return AddressFormLabels::text(ADR_MAENNLICH);
    if (gender == 2)
        return AddressFormLabels::text(ADR_WEIBLICH);
    return QString();
}

QString shortDate(const QDate& date)
{
    return QLocale::system().toString(date, QLocale::ShortFormat);
}
} // namespace

// A comma means "family, first": "Schmidt, Anna" gives family Schmidt. Otherwise the first word is
// the first name: "Anna Maria Schmidt" gives family "Maria Schmidt"; a single word leaves the
// family name empty and returns false.
bool Person::setName(const QString& fullName)
{
    const QString text = fullName.simplified();
    const int comma = text.indexOf(QLatin1Char(','));
    if (comma >= 0) {
        // Both setters run before the results are combined, so a short family name still lets the
        // first name be set.
        const bool family = setFamilyname(text.left(comma));
        return setFirstname(text.mid(comma + 1)) && family;
    }
    const int blank = text.indexOf(QLatin1Char(' '));
    const bool first = setFirstname(blank < 0 ? text : text.left(blank));
    return setFamilyname(blank < 0 ? QString() : text.mid(blank + 1)) && first;
}

bool Person::setFirstname(const QString& name)
{
    // Clearing the cache makes normalizedFirstname rebuild from the new name.
    firstname = name.simplified();
    normalizedFirst.clear();
    return firstname.length() >= minimumNameLength;
}

bool Person::setFamilyname(const QString& name)
{
    familyname = name.simplified();
    normalizedFamily.clear();
    return familyname.length() >= minimumNameLength;
}

QString Person::Name() const
{
    return Name(OrvoProps::currentNameFormat());
}

QString Person::Name(NameFormat_t format) const
{
    if (firstname.isEmpty() && familyname.isEmpty())
        return QString();
    if (format == OrvoProps::NAMEFORMAT_FIRST_NAME_FIRST)
        return firstname + QLatin1Char(' ') + familyname;
    return familyname + QStringLiteral(", ") + firstname;
}

void Person::setCode(const QString& text)
{
    code = text.simplified();
}

void Person::setCity(const QString& text)
{
    city = text.simplified();
}

void Person::setStreet(const QString& text)
{
    street = text.simplified();
}

void Person::setPhone(const QString& text)
{
    phone = text.simplified();
}

void Person::setFax(const QString& text)
{
    fax = text.simplified();
}

void Person::setEmail(const QString& text)
{
    email = text.simplified();
}

void Person::setNation(const QString& text)
{
    nation = text.simplified();
}

void Person::setLanguage(const QString& text)
{
    language = text.simplified();
}

void Person::setEmergencyPOC(const QString& text)
{
    emergencyPOC = text.simplified();
}

void Person::setEmergencyPhone(const QString& text)
{
    emergencyPhone = text.simplified();
}

void Person::setBirthday(const QString& text)
{
    char buffer[64];
    birthday = stringToDate(toCString(buffer, text, sizeof(buffer)));
}

QString Person::printBirthday(bool full) const
{
    if (!birthday.isValid())
        return QString();
    // Listings print thousands of these; formatting through a pattern costs
    // far more than the digits. Years beyond four digits take the pattern.
    const int year = birthday.year();
    // Years outside 1..9999 do not fit the four fixed digits, so they use the pattern.
    if (year < 1 || year > 9999)
        return birthday.toString(full ? QStringLiteral("dd.MM.yyyy") : QStringLiteral("yyyy"));
    // Ten characters for "dd.MM.yyyy", four for the year alone; 7 March 1985 gives "07.03.1985".
    QString text(full ? 10 : 4, Qt::Uninitialized);
    QChar* next = text.data();
    if (full) {
        next = putDigits(next, birthday.day(), 2);
        *next++ = QLatin1Char('.');
        next = putDigits(next, birthday.month(), 2);
        *next++ = QLatin1Char('.');
    }
    putDigits(next, year, 4);
    return text;
}

int Person::getAge(const QDate& date) const
{
    if (!birthday.isValid())
        return -1;
    // Only the years count: born 31 December 2010, on 1 January 2024 the age is 14.
    const QDate reference = date.isValid() ? date : OrvoClock::today();
    return reference.year() - birthday.year();
}

bool Person::isValid() const
{
    // The flags are rebuilt on each call, which is why validity is mutable; validityFlags reports
    // them.
    validity = 0;
    // Names here need two characters, fewer than the setters' minimum of three.
    if (firstname.length() < 2 || familyname.length() < 2)
        validity |= INVALID_NAME;
    const int age = birthday.isValid() ? OrvoClock::today().year() - birthday.year() : 0;
    if (!birthday.isValid() || age > oldestValidAge || age < youngestValidAge)
        validity |= INVALID_BIRTHDAY;
    if (gender != 1 && gender != 2)
        validity |= INVALID_GENDER;
    if (nation.length() != 3)
        validity |= INVALID_NATION;
    return validity == 0;
}

void Person::clear()
{
    // Assigning a default Person also empties the name caches; only the flags of the last isValid
    // survive.
    const quint16 flags = validity;
    *this = Person();
    validity = flags;
}

const QString& Person::normalizedFirstname() const
{
    // Built on first use; a name that normalises to empty is recomputed on every call.
    if (normalizedFirst.isEmpty())
        normalizedFirst = normalized(firstname);
    return normalizedFirst;
}

const QString& Person::normalizedFamilyname() const
{
    if (normalizedFamily.isEmpty())
        normalizedFamily = normalized(familyname);
    return normalizedFamily;
}

int Person::birthYear() const
{
    // 0 stands for an unknown birthday, so two persons without birthday share a year in isSame.
    return birthday.isValid() ? birthday.year() : 0;
}

bool Person::isSame(const Person& other) const
{
    return birthYear() == other.birthYear() &&
           normalizedFirstname().compare(other.normalizedFirstname(), Qt::CaseInsensitive) == 0 &&
           normalizedFamilyname().compare(other.normalizedFamilyname(), Qt::CaseInsensitive) == 0;
}

// A case-blind comparison folds each UTF-16 unit on its own: names that
// compare equal are of one length and equal unit by folded unit. A unit of a
// surrogate pair is folded with its partner, so every name holding a
// surrogate gets one key, the empty one.
QString Person::sameFamilyKey() const
{
    QString key = normalizedFamilyname();
    for (QChar& unit : key) {
        if (unit.isSurrogate())
            return QString();
        unit = unit.toCaseFolded();
    }
    return key;
}

// Each normalised name of one person lies within the other's, in either direction, e.g. first
// names "Ann" and "Anna".
bool Person::namesContainEachOther(const Person& other) const
{
    const bool first = contains(normalizedFirstname(), other.normalizedFirstname()) ||
                       contains(other.normalizedFirstname(), normalizedFirstname());
    const bool family = contains(normalizedFamilyname(), other.normalizedFamilyname()) ||
                        contains(other.normalizedFamilyname(), normalizedFamilyname());
    return first && family;
}

// Catches first and family names typed into swapped fields: each family name holds the other's
// first name.
bool Person::namesContainCrosswise(const Person& other) const
{
    const bool familyHoldsFirst = contains(normalizedFamilyname(), other.normalizedFirstname()) ||
                                  contains(other.normalizedFamilyname(), normalizedFirstname());
    const bool firstHoldsFamily = contains(normalizedFirstname(), other.normalizedFamilyname()) ||
                                  contains(other.normalizedFirstname(), normalizedFamilyname());
    return familyHoldsFirst && firstHoldsFamily;
}

bool Person::isSimilar(const Person& other) const
{
    // A different birth year rules a match out only when both birthdays are known; otherwise the
    // names decide.
    if (birthday.isValid() && other.birthday.isValid() && birthYear() != other.birthYear())
        return false;
    return isSame(other) || namesContainEachOther(other) || namesContainCrosswise(other);
}

bool Person::operator==(const Person& other) const
{
    return firstname == other.firstname && familyname == other.familyname && code == other.code &&
           city == other.city && street == other.street && phone == other.phone &&
           fax == other.fax && email == other.email && nation == other.nation &&
           birthday == other.birthday && gender == other.gender && language == other.language &&
           emergencyPOC == other.emergencyPOC && emergencyPhone == other.emergencyPhone;
}

bool Person::operator!=(const Person& other) const
{
    return !(*this == other);
}

bool Person::merge(const Person& other, bool overwrite, QString* report)
{
    // Only a similar record may be taken over; otherwise nothing changes and false is returned.
    if (!isSimilar(other))
        return false;
    struct TextField
    {
        QString Person::*field;
        QString label;
    };
    const TextField addressFields[] = {
        {&Person::firstname, AddressFormLabels::text(ADR_VORNAME)},
        {&Person::familyname, AddressFormLabels::text(ADR_NACHNAME)},
        {&Person::code, AddressFormLabels::text(ADR_PLZ)},
        {&Person::city, AddressFormLabels::text(ADR_ORT)},
        {&Person::street, AddressFormLabels::text(ADR_STRASSE)},
        {&Person::phone, AddressFormLabels::text(ADR_TEL)},
        {&Person::fax, AddressFormLabels::text(ADR_FAX)},
        {&Person::email, AddressFormLabels::text(ADR_EMAIL)},
        {&Person::nation, AddressFormLabels::text(ADR_NATION)},
    };
    const TextField contactFields[] = {
        {&Person::language, QStringLiteral("Sprache:")},
        {&Person::emergencyPOC, QStringLiteral("Notfall:")},
        {&Person::emergencyPhone, QStringLiteral("Notfall Tel,:")},
    };
    // |= rather than || keeps every field merged after the first change.
    bool changed = false;
    for (const TextField& text : addressFields)
        changed |=
            RecordMerge::text(this->*text.field, other.*text.field, overwrite, text.label, report);
    changed |= mergeBirthday(other, overwrite, report);
    changed |= mergeGender(other, overwrite, report);
    for (const TextField& text : contactFields)
        changed |=
            RecordMerge::text(this->*text.field, other.*text.field, overwrite, text.label, report);
    // Names may have been taken over, so the caches are rebuilt on next use.
    normalizedFirst.clear();
    normalizedFamily.clear();
    return changed;
}

void Person::cleanTexts()
{
    for (QString* text : {&firstname, &familyname, &code, &city, &street, &phone, &fax, &email,
                          &nation, &language, &emergencyPOC, &emergencyPhone})
        *text = cleanString(*text);
    normalizedFirst.clear();
    normalizedFamily.clear();
}

bool Person::mergeBirthday(const Person& other, bool overwrite, QString* report)
{
    if (!other.birthday.isValid() || other.birthday == birthday)
        return false;
    // 1 January of the same year is read as a year-only birthday, so 1990-01-01 gives way to
    // 1990-05-17.
    const bool onlyYearKnown = birthday.isValid() && birthday.year() == other.birthday.year() &&
                               birthday.month() == 1 && birthday.day() == 1;
    if (!birthday.isValid() || overwrite || onlyYearKnown) {
        birthday = other.birthday;
        return true;
    }
    // A conflicting date is kept and both dates go to the report; this counts as no change.
    RecordMerge::report(report, AddressFormLabels::text(ADR_GEBOREN), shortDate(birthday),
                        shortDate(other.birthday));
    return false;
}

bool Person::mergeGender(const Person& other, bool overwrite, QString* report)
{
    // 0 means unknown: an unknown other gender is never taken, an unknown own one is always
    // replaced.
    if (other.gender == 0 || other.gender == gender)
        return false;
    if (gender == 0 || overwrite) {
        gender = other.gender;
        return true;
    }
    RecordMerge::report(report, QStringLiteral("Geschlecht"), genderLabel(gender),
                        genderLabel(other.gender));
    return false;
}
