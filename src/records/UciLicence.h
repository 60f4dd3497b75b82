#pragma once

#include <QRegExp>
#include <QString>

class Athlete;

// The licence number of the world federation (UCI ID): eleven digits. Holds
// the number as stored, normalises what users and import files give, and
// tells whether the number has the valid form.
class UciLicence
{
public:
    static constexpr int length = 11;

    UciLicence() = default;

    // Stores the text without any blank, so that a number typed in groups
    // becomes one run of digits.
    void setLicence(const QString& text);
    // Stores the text as it is, as read from the database.
    UciLicence& operator=(const QString& text);

    const QString& text() const { return licence; }
    bool isEmpty() const { return licence.isEmpty(); }
    bool isValid() const;
    static bool isValid(const QString& text);

    // The nation code of an older licence number of three letters and eight
    // digits; empty for every other text.
    static QString lizense2Nation(const QString& text);
    // Warns about an athlete without a valid licence unless silent; the
    // result tells whether the licence is valid.
    static bool checkUCI(const Athlete& athlete, bool silent);
    // The warning of checkUCI naming the athlete, for callers that also
    // report the refusal in a text of their own.
    static QString checkUCIText(const Athlete& athlete);

    bool operator==(const UciLicence& other) const { return licence == other.licence; }
    bool operator!=(const UciLicence& other) const { return licence != other.licence; }

    static const QRegExp m_regexp;

private:
    QString licence;
};
