#include "exchange/XmlDocumentReader.h"

#include "exchange/GuardedXmlReader.h"
#include "storage/OrvoMessageBox.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QTextCodec>
#include <QVector>
#include <QXmlInputSource>

namespace {
const int utf8Mib = 106;

// Qt's XML input hands the byte-order mark of a UTF-16 or UTF-32 text to the
// parser as a character, which the parser refuses at once. Such a text is
// decoded as its mark tells, and the parser is given what follows the mark.
void setText(QXmlInputSource& source, const QByteArray& bytes)
{
    QTextCodec* codec = QTextCodec::codecForUtfText(bytes, nullptr);
    if (!codec || codec->mibEnum() == utf8Mib) {
        source.setData(bytes);
        return;
    }
    QString text = codec->toUnicode(bytes);
    if (text.startsWith(QChar(QChar::ByteOrderMark)))
        text.remove(0, 1);
    source.setData(text);
}
} // namespace

bool XmlDocumentReader::load(QIODevice& device, QDomDocument& document, SyntaxError* error)
{
    return load(device.readAll(), document, error);
}

bool XmlDocumentReader::load(const QByteArray& bytes, QDomDocument& document, SyntaxError* error)
{
    document.clear();
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    // The simple reader is the one parser of this Qt that hands white-space
    // text to the tree and leaves the tree built so far after an error. The
    // text is decoded in one piece: read from a device, it would come in
    // pieces of a kilobyte, and each piece's allocations cost the more the
    // larger the tree built so far.
    QXmlInputSource source;
    setText(source, bytes);
    GuardedXmlReader reader;
    reader.setFeature(QStringLiteral("http://xml.org/sax/features/namespaces"), false);
    reader.setFeature(QStringLiteral("http://xml.org/sax/features/namespace-prefixes"), true);
    reader.setFeature(
        QStringLiteral("http://trolltech.com/xml/features/report-whitespace-only-CharData"), true);
    SyntaxError found;
    const bool ok = document.setContent(&source, &reader, &found.text, &found.line, &found.column);
    QT_WARNING_POP
    if (reader.refused()) {
        document.clear();
        return true;
    }
    if (!ok && error)
        *error = found;
    return ok;
}

QString XmlDocumentReader::reportSyntaxError(const SyntaxError& error, const char* reader)
{
    const QString message = QStringLiteral("XML-Syntax-Error %1 (line %2, column %3)")
                                .arg(error.text)
                                .arg(error.line)
                                .arg(error.column);
    OrvoMessageBox::ask(
        nullptr, QMessageBox::Information, QString::fromLatin1(reader),
        QCoreApplication::translate(
            reader, "Beim Einlesen der Meldedatei ist folgende Warnung aufgetreten:<br>%1<br><br>"
                    "Sollten im anschließenden Import <b>unerwartete Fehler</b> auftreten, ist die "
                    "<b>Datei beschädigt</b>. Anderenfalls konnte die Meldung trotzdem gelesen "
                    "werden.<br>")
            .arg(message.toHtmlEscaped()),
        QMessageBox::Ok, QMessageBox::Ok);
    return message;
}

template <typename Found> void XmlDocumentReader::walk(const QDomNode& start, Found found)
{
    // Walked with a stack of its own rather than by recursion, so that no
    // depth of the tree can exhaust the program's stack.
    QVector<QDomNode> pending;
    if (!start.isNull())
        pending << start;
    while (!pending.isEmpty()) {
        const QDomNode node = pending.takeLast();
        for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
            if (child.isElement() && found(child.toElement()))
                return;
        }
        // A node without children (a text, a leaf) holds nothing to offer.
        for (QDomNode child = node.lastChild(); !child.isNull(); child = child.previousSibling()) {
            if (child.hasChildNodes())
                pending << child;
        }
    }
}

QDomElement XmlDocumentReader::getNode(const QString& name, const QDomNode& start)
{
    QDomElement first;
    walk(start, [&](const QDomElement& element) {
        if (element.tagName() != name)
            return false;
        first = element;
        return true;
    });
    return first;
}

QHash<QString, QDomElement> XmlDocumentReader::firstElements(const QDomNode& start)
{
    QHash<QString, QDomElement> first;
    walk(start, [&](const QDomElement& element) {
        const QString name = element.tagName();
        if (!first.contains(name))
            first.insert(name, element);
        return false;
    });
    return first;
}

QString XmlDocumentReader::text(const QString& name, const QDomNode& start)
{
    return getNode(name, start).text();
}
