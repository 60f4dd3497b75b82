#include "exchange/GuardedXmlStreamReader.h"

#include <QtDebug>

GuardedXmlStreamReader::GuardedXmlStreamReader(const QByteArray& data) : QXmlStreamReader(data)
{
    setEntityExpansionLimit(0);
}

QXmlStreamReader::TokenType GuardedXmlStreamReader::readNext()
{
    switch (QXmlStreamReader::readNext()) {
    case DTD:
        refuse(QStringLiteral("it has a document type declaration"));
        break;
    case StartElement:
        if (++depth > maxDepth)
            refuse(QStringLiteral("nested deeper than %1 elements").arg(maxDepth));
        break;
    case EndElement:
        --depth;
        break;
    default:
        break;
    }
    return tokenType();
}

bool GuardedXmlStreamReader::readNextStartElement()
{
    while (readNext() != Invalid) {
        if (isEndElement())
            return false;
        if (isStartElement())
            return true;
    }
    return false;
}

QString GuardedXmlStreamReader::readElementText()
{
    if (!isStartElement())
        return QString();
    QString result;
    for (;;) {
        switch (readNext()) {
        case Characters:
        case EntityReference:
            result += text();
            break;
        case EndElement:
            return result;
        case ProcessingInstruction:
        case Comment:
            break;
        default:
            if (!hasError())
                raiseError(QStringLiteral("Expected character data."));
            return result;
        }
    }
}

void GuardedXmlStreamReader::skipCurrentElement()
{
    int level = 1;
    while (level > 0 && readNext() != Invalid) {
        if (isEndElement())
            --level;
        else if (isStartElement())
            ++level;
    }
}

void GuardedXmlStreamReader::refuse(const QString& reason)
{
    qDebug().noquote() << "XML refused:" << reason;
    raiseError(reason);
}
