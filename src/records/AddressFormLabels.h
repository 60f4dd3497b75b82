#pragma once

#include <QString>

// The fields of an address form, keyed for their labels.
enum addressEnum_t
{
    ADR_ANSPRECHPARTNER = 0,
    ADR_FACHWART = 1,
    ADR_STRASSE = 2,
    ADR_PLZ = 3,
    ADR_ORT = 4,
    ADR_TEL = 5,
    ADR_FAX = 6,
    ADR_EMAIL = 7,
    ADR_STARTER = 8,
    ADR_NACHNAME = 9,
    ADR_VORNAME = 10,
    ADR_GEBOREN = 11,
    ADR_MAENNLICH = 12,
    ADR_WEIBLICH = 13,
    ADR_SPORTLER = 14,
    ADR_JAHRGANG = 15,
    ADR_NAME = 16,
    ADR_NATION = 17
};

// The labels of the address fields, one table for every window, printout and
// change report, so that all of them use the same words. The texts are
// translated in the context "AddressDB", where the address database offers
// them as AddressDB::getFormularText.
class AddressFormLabels
{
public:
    static QString text(addressEnum_t field);
};
