#pragma once

#include <QDomElement>
#include <QString>

class Athlete;

// The pieces that the federation's XML files share: elements with texts cut
// to the federation's lengths, the block of the club's contact person, the
// schema attributes of the root and the text of the whole file.
class FederationXml
{
public:
    static QDomElement add(QDomElement& parent, const QString& name);
    // An empty text gives an empty element; a limit of 0 or more cuts the text.
    static QDomElement addText(QDomElement& parent, const QString& name, const QString& text,
                               int limit = -1);
    // "Verantwortlich" with the contact person's name, address and contact data.
    static void addContact(QDomElement& parent, const Athlete& contact);
    static void setSchema(QDomElement& root, const QString& location);
    // The declaration line and the serialised document, schema attributes first.
    static QString text(const QDomElement& root);
};
