#include "exchange/XmlDocumentReader.h"

#include <QBuffer>
#include <QIODevice>
#include <QXmlInputSource>
#include <QXmlSimpleReader>

bool XmlDocumentReader::load(QIODevice& device, QDomDocument& document, SyntaxError* error)
{
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    // The simple reader is the one parser of this Qt that hands white-space
    // text to the tree and leaves the tree built so far after an error.
    QXmlInputSource source(&device);
    QXmlSimpleReader reader;
    reader.setFeature(QStringLiteral("http://xml.org/sax/features/namespaces"), false);
    reader.setFeature(QStringLiteral("http://xml.org/sax/features/namespace-prefixes"), true);
    reader.setFeature(
        QStringLiteral("http://trolltech.com/xml/features/report-whitespace-only-CharData"), true);
    SyntaxError found;
    const bool ok = document.setContent(&source, &reader, &found.text, &found.line, &found.column);
    QT_WARNING_POP
    if (!ok && error)
        *error = found;
    return ok;
}

bool XmlDocumentReader::load(const QByteArray& bytes, QDomDocument& document, SyntaxError* error)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return load(buffer, document, error);
}

QDomElement XmlDocumentReader::getNode(const QString& name, const QDomNode& start)
{
    if (start.isNull())
        return QDomElement();
    for (QDomNode child = start.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.isElement() && child.toElement().tagName() == name)
            return child.toElement();
    }
    for (QDomNode child = start.firstChild(); !child.isNull(); child = child.nextSibling()) {
        const QDomElement found = getNode(name, child);
        if (!found.isNull())
            return found;
    }
    return QDomElement();
}

QString XmlDocumentReader::text(const QString& name, const QDomNode& start)
{
    return getNode(name, start).text();
}
