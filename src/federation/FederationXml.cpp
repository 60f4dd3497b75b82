/*
 * Builds the federation's XML element by element. add creates each child in the parent's own
 * document and appends it last, so the order of the calls is the order of the elements in the
 * file. addText adds a text cut to a length, and addContact fills the contact block in a fixed
 * order. setSchema and text use the same two attribute names: setSchema sets them on the root, and
 * text passes them to the writer behind the declaration line.
 */
#include "federation/FederationXml.h"

#include "exchange/XmlDocumentWriter.h"
#include "records/Athlete.h"

namespace {
// Shared by setSchema, which sets these attributes on the root, and text, which names them to the
// writer.
const QString schemaAttribute = QStringLiteral("xsi:noNamespaceSchemaLocation");
const QString namespaceAttribute = QStringLiteral("xmlns:xsi");
} // namespace

QDomElement FederationXml::add(QDomElement& parent, const QString& name)
{
    QDomElement element = parent.ownerDocument().createElement(name);
    parent.appendChild(element);
    return element;
}

QDomElement FederationXml::addText(QDomElement& parent, const QString& name, const QString& text,
                                   int limit)
{
    QDomElement element = add(parent, name);
    // A negative limit keeps the whole text; otherwise left() keeps at most limit characters, e.g.
    // "Kunstradverein" with limit 6 gives "Kunstr", and limit 0 gives an empty text.
    const QString cut = limit < 0 ? text : text.left(limit);
    if (!cut.isEmpty())
        element.appendChild(parent.ownerDocument().createTextNode(cut));
    // An empty cut adds no text node, so the element is written empty but is still present.
    return element;
}

void FederationXml::addContact(QDomElement& parent, const Athlete& contact)
{
    QDomElement responsible = add(parent, QStringLiteral("Verantwortlich"));
    addText(responsible, QStringLiteral("VornameVerantwortlich"), contact.getFirstname(), 30);
    addText(responsible, QStringLiteral("NachnameVerantwortlich"), contact.getFamilyname(), 30);
    // The UCI ID and the country code of the contact are always written as empty elements.
    add(responsible, QStringLiteral("UCIIdVerantwortlich"));
    add(responsible, QStringLiteral("LKZVerantwortlich"));
    addText(responsible, QStringLiteral("PLZVerantwortlich"), contact.getCode(), 6);
    addText(responsible, QStringLiteral("OrtVerantwortlich"), contact.getCity(), 30);
    addText(responsible, QStringLiteral("StrasseVerantwortlich"), contact.getStreet(), 30);
    addText(responsible, QStringLiteral("TelefonVerantwortlich"), contact.getPhone(), 20);
    addText(responsible, QStringLiteral("FaxVerantwortlich"), contact.getFax(), 20);
    addText(responsible, QStringLiteral("EmailVerantwortlich"), contact.getEmail(), 60);
}

void FederationXml::setSchema(QDomElement& root, const QString& location)
{
    root.setAttribute(schemaAttribute, location);
    // The instance namespace is the standard one that declares the xsi prefix used by the schema
    // location attribute.
    root.setAttribute(namespaceAttribute,
                      QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"));
}

QString FederationXml::text(const QDomElement& root)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>\n")
               .arg(QStringLiteral("UTF-8")) +
           XmlDocumentWriter({schemaAttribute, namespaceAttribute}).write(root);
}
