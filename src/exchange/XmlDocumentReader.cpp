#include "exchange/XmlDocumentReader.h"

#include "exchange/XmlTreeBuilder.h"
#include "storage/BusyState.h"
#include "storage/FileSize.h"
#include "storage/OrvoHelpers.h"
#include "storage/OrvoMessageBox.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QIODevice>
#include <QVector>
#include <QtDebug>

#include <malloc.h>

#include <memory>

bool XmlDocumentReader::load(QIODevice& device, QDomDocument& document, SyntaxError* error,
                             XmlRefusal* refusal)
{
    // A file is refused by its size before it is read; a device of unknown
    // size, after one byte more than it may have.
    if (!device.isSequential() && device.size() - device.pos() > maxSize) {
        qDebug().noquote() << "XML refused:" << XmlRefusal(XmlRefusal::TooLarge).logText();
        refuse(XmlRefusal::TooLarge, document, refusal);
        return true;
    }
    return parse(device, maxSize, document, error, refusal);
}

QString XmlDocumentReader::tooLarge(qint64 fileBytes, bool packed)
{
    if (packed)
        return QCoreApplication::translate("XmlDocumentReader",
                                           "Die gepackte Datei ist zu groß: entpackt hätte sie "
                                           "mehr als %1. Eine Datei darf entpackt höchstens "
                                           "%1 groß sein.")
            .arg(FileSize::text(maxSize));
    const QPair<QString, QString> sizes = FileSize::beyond(fileBytes, maxSize);
    return QCoreApplication::translate("XmlDocumentReader",
                                       "Die Datei ist zu groß: %1. Eine Datei darf höchstens "
                                       "%2 groß sein.")
        .arg(sizes.first, sizes.second);
}

QString XmlDocumentReader::endedUnread()
{
    return XmlRefusal(XmlRefusal::ProgramEnding)
        .below(QCoreApplication::translate(
            "XmlDocumentReader",
            "Die Datei wurde nicht übernommen. Nichts aus der Datei wurde gespeichert."));
}

bool XmlDocumentReader::load(const QByteArray& bytes, QDomDocument& document, SyntaxError* error,
                             XmlRefusal* refusal)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return parse(buffer, bytes.size(), document, error, refusal);
}

bool XmlDocumentReader::parse(QIODevice& device, qint64 maxBytes, QDomDocument& document,
                              SyntaxError* error, XmlRefusal* refusal)
{
    document = QDomDocument();
    // The builder holds a node of the tree, which keeps the whole tree: it
    // is gone before the memory of a refused tree is given back.
    std::unique_ptr<XmlTreeBuilder> builder = std::make_unique<XmlTreeBuilder>(document);
    GuardedXmlReader reader(*builder);
    if (!measured(reader, device, maxBytes)) {
        refuse(reader.refusal(), document, refusal);
        return true;
    }
    const bool parsed = reader.parse(device, maxBytes);
    builder.reset();
    if (parsed) {
        if (refusal)
            *refusal = XmlRefusal::None;
        return true;
    }
    if (reader.refusal().isRefused() || !reader.readAnElement()) {
        refuse(reader.refusal().isRefused() ? reader.refusal() : XmlRefusal(XmlRefusal::NotXml),
               document, refusal);
        return true;
    }
    if (refusal)
        *refusal = XmlRefusal::None;
    if (error)
        *error = reader.syntaxError();
    return false;
}

// A text is measured before its tree is built, where it can be read twice:
// one refused for its tree is then refused at the cost of the parse alone
// (expat reads a file of 16 MB in a fraction of a second), not after a tree
// of hundreds of MB was built and given back. False when the text is
// refused. A device that cannot go back gives the parse no text, which it
// refuses as no XML text.
bool XmlDocumentReader::measured(GuardedXmlReader& reader, QIODevice& device, qint64 maxBytes)
{
    if (device.isSequential())
        return true;
    const qint64 start = device.pos();
    if (!reader.measure(device, maxBytes))
        return false;
    device.seek(start);
    return true;
}

// What was built before the refusal is given back to the system at once:
// the allocator would keep the freed nodes of a large tree for the process.
void XmlDocumentReader::refuse(const XmlRefusal& reason, QDomDocument& document,
                               XmlRefusal* refusal)
{
    document = QDomDocument();
    malloc_trim(0);
    if (refusal)
        *refusal = reason;
}

QString XmlDocumentReader::syntaxErrorText(const SyntaxError& error)
{
    // The importer's message is HTML, and the parser's text may quote the file.
    return asRichText(QStringLiteral("XML-Syntax-Error %1 (line %2, column %3)")
                          .arg(error.text)
                          .arg(error.line)
                          .arg(error.column));
}

QString XmlDocumentReader::reportSyntaxError(const SyntaxError& error, const char* reader)
{
    const QString message = syntaxErrorText(error);
    OrvoMessageBox::ask(
        BusyState::windowOfTheUser(), QMessageBox::Information, QString::fromLatin1(reader),
        QCoreApplication::translate(
            reader, "Beim Einlesen der Meldedatei ist folgende Warnung aufgetreten:<br>%1<br><br>"
                    "Sollten im anschließenden Import <b>unerwartete Fehler</b> auftreten, ist die "
                    "<b>Datei beschädigt</b>. Anderenfalls konnte die Meldung trotzdem gelesen "
                    "werden.<br>")
            .arg(message),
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
