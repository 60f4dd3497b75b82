#include "exchange/XmlRefusal.h"

#include "exchange/GuardedXmlReader.h"

#include <QCoreApplication>

QString XmlRefusal::text() const
{
    switch (why) {
    case TooDeep:
        return QCoreApplication::translate("XmlRefusal",
                                           "Grund: Die Elemente sind tiefer als %1 Ebenen "
                                           "verschachtelt.")
            .arg(GuardedXmlReader::maxDepth);
    case DocumentType:
        return QCoreApplication::translate(
            "XmlRefusal", "Grund: Die Datei enthält eine Dokumenttyp-Deklaration (DOCTYPE).");
    case TooManyNodes:
        return QCoreApplication::translate(
            "XmlRefusal",
            "Grund: Die Datei enthält zu viele oder zu lange Elemente, Attribute und Texte.");
    case TooLarge:
        return QCoreApplication::translate("XmlRefusal", "Grund: Die Datei ist zu groß.");
    case NotXml:
        return QCoreApplication::translate("XmlRefusal", "Grund: Die Datei ist keine XML-Datei.");
    case TooManyAttributes:
        return QCoreApplication::translate("XmlRefusal",
                                           "Grund: Ein Element hat mehr als %1 Attribute.")
            .arg(GuardedXmlReader::maxAttributes);
    case None:
        break;
    }
    return QString();
}

QString XmlRefusal::below(const QString& message) const
{
    return isRefused() ? message + QStringLiteral("<br>") + text() : message;
}

QString XmlRefusal::logText() const
{
    switch (why) {
    case TooDeep:
        return QStringLiteral("nested deeper than %1 elements").arg(GuardedXmlReader::maxDepth);
    case DocumentType:
        return QStringLiteral("it has a document type declaration");
    case TooManyNodes:
        return QStringLiteral("elements, attributes and texts cost more than %1 nodes")
            .arg(GuardedXmlReader::maxNodes);
    case TooLarge:
        return QStringLiteral("it is too large");
    case NotXml:
        return QStringLiteral("it breaks before its first element");
    case TooManyAttributes:
        return QStringLiteral("an element has more than %1 attributes")
            .arg(GuardedXmlReader::maxAttributes);
    case None:
        break;
    }
    return QString();
}
