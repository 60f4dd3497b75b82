/*
 * Turns an address field into its translated label, for every window and printout. The field's
 * enum value is the index into one table of source texts, which are marked for translation only
 * and translated when asked for.
 */
#include "records/AddressFormLabels.h"

#include <QCoreApplication>

namespace {
// The order must follow the values of addressEnum_t, since the value is the index.
const char* const labels[] = {
    QT_TRANSLATE_NOOP("AddressDB", "Anprechpartner:"),
    QT_TRANSLATE_NOOP("AddressDB", "Fachwart:"),
    QT_TRANSLATE_NOOP("AddressDB", "Str.:"),
    QT_TRANSLATE_NOOP("AddressDB", "PLZ:"),
    QT_TRANSLATE_NOOP("AddressDB", "Ort:"),
    QT_TRANSLATE_NOOP("AddressDB", "Tel.:"),
    QT_TRANSLATE_NOOP("AddressDB", "Fax.:"),
    QT_TRANSLATE_NOOP("AddressDB", "Email:"),
    QT_TRANSLATE_NOOP("AddressDB", "Starter"),
    QT_TRANSLATE_NOOP("AddressDB", "Nachname:"),
    QT_TRANSLATE_NOOP("AddressDB", "Vorname:"),
    QT_TRANSLATE_NOOP("AddressDB", "geboren:"),
    QT_TRANSLATE_NOOP("AddressDB", "m"),
    QT_TRANSLATE_NOOP("AddressDB", "w"),
    QT_TRANSLATE_NOOP("AddressDB", "Sportler"),
    QT_TRANSLATE_NOOP("AddressDB", "Jahrgang"),
    QT_TRANSLATE_NOOP("AddressDB", "Name"),
    QT_TRANSLATE_NOOP("AddressDB", "Nation"),
};
const int labelCount = int(sizeof(labels) / sizeof(labels[0]));
} // namespace

QString AddressFormLabels::text(addressEnum_t field)
{
    const int index = int(field);
    if (index < 0 || index >= labelCount)
        return QStringLiteral("???");
    return QCoreApplication::translate("AddressDB", labels[index]);
}
