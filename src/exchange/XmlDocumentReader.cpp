#include "exchange/XmlDocumentReader.h"

#include "exchange/GuardedXmlReader.h"
#include "storage/OrvoMessageBox.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QVector>
#include <QXmlInputSource>
#include <QtDebug>

bool XmlDocumentReader::load(QIODevice& device, QDomDocument& document, SyntaxError* error,
                             XmlRefusal* refusal)
{
    document.clear();
    // Read one byte beyond the cap, so that a device of unknown size is
    // refused as well, without reading more.
    QByteArray bytes = device.read(maxSize + 1);
    if (bytes.size() > maxSize) {
        qDebug().noquote() << "XML refused:" << XmlRefusal(XmlRefusal::TooLarge).logText();
        if (refusal)
            *refusal = XmlRefusal::TooLarge;
        return true;
    }
    return parse(std::move(bytes), document, error, refusal);
}

bool XmlDocumentReader::load(const QByteArray& bytes, QDomDocument& document, SyntaxError* error,
                             XmlRefusal* refusal)
{
    return parse(bytes, document, error, refusal);
}

QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED
bool XmlDocumentReader::parse(QByteArray bytes, QDomDocument& document, SyntaxError* error,
                              XmlRefusal* refusal)
{
    document.clear();
    QXmlInputSource source;
    GuardedXmlReader::setText(source, bytes);
    // The source holds the decoded text; bytes read for this parse alone
    // would only double what it keeps.
    bytes.clear();
    // The simple reader is the one parser of this Qt that hands white-space
    // text to the tree and leaves the tree built so far after an error. The
    // text is decoded in one piece: read from a device, it would come in
    // pieces of a kilobyte, and each piece's allocations cost the more the
    // larger the tree built so far.
    GuardedXmlReader reader;
    SyntaxError found;
    const bool ok = document.setContent(&source, &reader, &found.text, &found.line, &found.column);
    if (refusal)
        *refusal = reader.refusal();
    if (reader.refusal().isRefused()) {
        document.clear();
        return true;
    }
    if (!ok && error)
        *error = found;
    return ok;
}
QT_WARNING_POP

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
    // The importer's message is HTML, and the parser's text may quote the file.
    return message.toHtmlEscaped();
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
