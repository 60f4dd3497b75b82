/*
 * Turns a refusal reason into the line shown to the user and the line written to the debug log.
 * The private constructor is reached only through unknownEncoding and notInEncoding, and keeps the
 * encoding name with a line and column. text and logText switch over the same reasons and fill in
 * either the limits of GuardedXmlReader or the stored name and position. below puts the user's
 * line under a reader's own message, but only when a reason is set.
 */
#include "exchange/XmlRefusal.h"

#include "exchange/GuardedXmlReader.h"
#include "storage/OrvoHelpers.h"

#include <QCoreApplication>

// Line and column are stored as given; only the name is shortened for showing.
XmlRefusal::XmlRefusal(Reason reason, const QByteArray& name, int atLine, int atColumn)
    : why(reason), line(atLine), column(atColumn)
{
    // An encoding name is made of ASCII letters, digits and ".-_" alone.
    encoding = QString::fromLatin1(name.left(maxShownName));
    // A name longer than maxShownName keeps its first 64 bytes followed by one ellipsis character,
    // so a 70-byte name is shown as 64 bytes and the ellipsis. A name of exactly 64 bytes stands
    // whole.
    if (name.size() > maxShownName)
        encoding += QChar(0x2026);
}

// The refusal comes before any character is read, so it has no position: line and column stay 0
// and only the name is told.
XmlRefusal XmlRefusal::unknownEncoding(const QByteArray& name)
{
    return XmlRefusal(UnknownEncoding, name, 0, 0);
}

// The name is the encoding the text was read in. Line and column are shown as the reader reports
// them, unchanged.
XmlRefusal XmlRefusal::notInEncoding(const QByteArray& name, int line, int column)
{
    return XmlRefusal(NotInEncoding, name, line, column);
}

QString XmlRefusal::text() const
{
    // Each reason's German line is looked up in the translation context XmlRefusal. None falls out
    // of the switch to an empty string.
    switch (why) {
    case TooDeep:
        return QCoreApplication::translate("XmlRefusal",
                                           "Grund: Die Elemente sind tiefer als %1 Ebenen "
                                           "verschachtelt.")
            .arg(GuardedXmlReader::maxDepth);
    case DocumentType:
        return QCoreApplication::translate(
            "XmlRefusal", "Grund: Die Datei enthält eine Dokumenttyp-Deklaration (DOCTYPE), die "
                          "das Programm nicht liest. Löschen Sie die Deklaration aus der Datei, "
                          "oder bitten Sie den Absender um eine Datei ohne sie.");
    case TooManyNodes:
        return QCoreApplication::translate("XmlRefusal",
                                           "Grund: Die Elemente, Attribute und Texte der Datei "
                                           "brauchen gelesen zu viel Speicher. Teilen Sie die "
                                           "Datei in kleinere auf.");
    case TooLarge:
        return QCoreApplication::translate("XmlRefusal", "Grund: Die Datei ist zu groß.");
    case NotXml:
        return QCoreApplication::translate("XmlRefusal", "Grund: Die Datei ist keine XML-Datei.");
    case UnknownEncoding:
        // The name comes from the text's own declaration, so it goes through asRichText before it
        // enters the rich-text message, as it does for NotInEncoding below.
        return QCoreApplication::translate("XmlRefusal",
                                           "Grund: Die Kodierung „%1“ der Datei ist unbekannt.")
            .arg(asRichText(encoding));
    case NotInEncoding:
        return QCoreApplication::translate(
                   "XmlRefusal",
                   "Grund: Die Datei ist nicht in ihrer Kodierung %1 geschrieben (Zeile %2, "
                   "Spalte %3).")
            .arg(asRichText(encoding), QString::number(line), QString::number(column));
    case TooManyAttributes:
        return QCoreApplication::translate("XmlRefusal",
                                           "Grund: Ein Element hat mehr als %1 Attribute.")
            .arg(GuardedXmlReader::maxAttributes);
    case DamagedPacking:
        return QCoreApplication::translate(
            "XmlRefusal", "Grund: Die gepackte Datei ist beschädigt oder unvollständig.");
    case ProgramEnding:
        return QCoreApplication::translate(
            "XmlRefusal",
            "Grund: Das Programm wird beendet, die Datei wurde nicht zu Ende gelesen.");
    case None:
        break;
    }
    return QString();
}

// For TooLarge under a message M, the result is M, then a "<br>" tag, then "Grund: Die Datei ist
// zu groß.". Without a reason, M comes back unchanged.
QString XmlRefusal::below(const QString& message) const
{
    return isRefused() ? message + QStringLiteral("<br>") + text() : message;
}

QString XmlRefusal::logText() const
{
    // The log line uses the bare encoding name, without asRichText. For TooManyNodes it names
    // maxTreeBytes, where the user's line speaks only of memory.
    switch (why) {
    case TooDeep:
        return QStringLiteral("nested deeper than %1 elements").arg(GuardedXmlReader::maxDepth);
    case DocumentType:
        return QStringLiteral("it has a document type declaration");
    case TooManyNodes:
        return QStringLiteral("its tree would hold more than %1 bytes")
            .arg(GuardedXmlReader::maxTreeBytes);
    case TooLarge:
        return QStringLiteral("it is too large");
    case NotXml:
        return QStringLiteral("it breaks before its first element");
    case UnknownEncoding:
        return QStringLiteral("its encoding %1 is unknown").arg(encoding);
    case NotInEncoding:
        return QStringLiteral("it is not written in its encoding %1 (line %2, column %3)")
            .arg(encoding, QString::number(line), QString::number(column));
    case TooManyAttributes:
        return QStringLiteral("an element has more than %1 attributes")
            .arg(GuardedXmlReader::maxAttributes);
    case DamagedPacking:
        return QStringLiteral("its packed stream is damaged or cut");
    case ProgramEnding:
        return QStringLiteral("the program is ending");
    case None:
        break;
    }
    return QString();
}
