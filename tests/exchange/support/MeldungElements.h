#pragma once

#include <QByteArray>

// Registration texts (root "Meldung") of many elements or attributes, for the
// tests of what the XML reader takes and charges.
class MeldungElements
{
public:
    // The root holding count elements of the given form.
    static QByteArray repeated(const QByteArray& element, int count);
    // One element of count attributes, each named after its number, with a
    // value of the given length.
    static QByteArray attributes(int count, int length);
};
