#pragma once

#include "storage/OrvoProps.h"
#include "storage/OrvoTypes.h"

#include <QDate>
#include <QString>

// One human being as the address data knows it: names, postal address,
// contact data, nation, language, emergency contact, birthday and gender.
// Reads a full name typed as one text, prints the name in the user's chosen
// order, tells whether the record is complete, whether another record is the
// same person or a likely duplicate, and takes over what another record of the
// same person knows.
class Person
{
public:
    using NameFormat_t = OrvoProps::NameFormat_t;

    // Bits of validityFlags(), each a reason why the record is not usable.
    enum ValidityFlag : quint16
    {
        INVALID_NAME = 0x01,
        INVALID_BIRTHDAY = 0x02,
        INVALID_GENDER = 0x04,
        INVALID_NATION = 0x08,
    };

    Person() = default;
    virtual ~Person() = default;

    // Splits a full name: "family, first" or "first family ...". True when
    // both parts are longer than two characters.
    bool setName(const QString& fullName);
    bool setFirstname(const QString& name);
    bool setFamilyname(const QString& name);
    // The full name in the order chosen in the settings.
    QString Name() const;
    QString Name(NameFormat_t format) const;

    void setCode(const QString& text);
    void setCity(const QString& text);
    void setStreet(const QString& text);
    void setPhone(const QString& text);
    void setFax(const QString& text);
    void setEmail(const QString& text);
    void setNation(const QString& text);
    void setLanguage(const QString& text);
    void setEmergencyPOC(const QString& text);
    void setEmergencyPhone(const QString& text);
    void setBirthday(const QString& text);
    void setBirthday(const QDate& date) { birthday = date; }
    void setGender(GESCHLECHT value) { gender = value; }

    const QString& getFirstname() const { return firstname; }
    const QString& getFamilyname() const { return familyname; }
    const QString& getCode() const { return code; }
    const QString& getCity() const { return city; }
    const QString& getStreet() const { return street; }
    const QString& getPhone() const { return phone; }
    const QString& getFax() const { return fax; }
    const QString& getEmail() const { return email; }
    const QString& getNation() const { return nation; }
    const QString& getLanguage() const { return language; }
    const QString& getEmergencyPOC() const { return emergencyPOC; }
    const QString& getEmergencyPhone() const { return emergencyPhone; }
    const QDate& getBirthday() const { return birthday; }
    GESCHLECHT getGender() const { return gender; }
    // The reasons found by the last isValid().
    quint16 validityFlags() const { return validity; }

    // "dd.MM.yyyy" when full, else the year; empty when unknown.
    QString printBirthday(bool full) const;
    // The difference of the years (an invalid date stands for today); -1
    // without birthday.
    int getAge(const QDate& date = QDate()) const;

    virtual bool isValid() const;
    virtual void clear();
    virtual bool isSame(const Person& other) const;
    // The family name as isSame compares it: the same text for every two
    // persons isSame holds for, so that a list can be searched by it.
    QString sameFamilyKey() const;
    virtual bool isSimilar(const Person& other) const;
    virtual bool operator==(const Person& other) const;
    virtual bool operator!=(const Person& other) const;
    virtual bool merge(const Person& other, bool overwrite, QString* report);
    // Every text as a write stores it (cleanString), so that a person from
    // outside compares with stored ones as it would be stored.
    virtual void cleanTexts();

protected:
    mutable quint16 validity = 0;

private:
    const QString& normalizedFirstname() const;
    const QString& normalizedFamilyname() const;
    int birthYear() const;
    bool mergeBirthday(const Person& other, bool overwrite, QString* report);
    bool mergeGender(const Person& other, bool overwrite, QString* report);
    bool namesContainEachOther(const Person& other) const;
    bool namesContainCrosswise(const Person& other) const;

    QString firstname;
    QString familyname;
    QString code;
    QString city;
    QString street;
    QString phone;
    QString fax;
    QString email;
    QString nation;
    QString language;
    QString emergencyPOC;
    QString emergencyPhone;
    QDate birthday;
    GESCHLECHT gender = 0;
    mutable QString normalizedFirst;
    mutable QString normalizedFamily;
};
