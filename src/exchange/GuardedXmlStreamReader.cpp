/*
 * Collects the elements and texts that GuardedXmlReader reports while the constructor parses the
 * whole input, and stores them as tokens. The reading steps then move one position through that
 * list, which starts before the first token. Every query reads the token at that position. A
 * failure moves the position past the end, so every later step sees the end.
 */
#include "exchange/GuardedXmlStreamReader.h"

#include "exchange/GuardedXmlReader.h"

namespace {
QString localName(const QString& qualifiedName)
{
    // Without a colon, indexOf gives -1 and mid(0) keeps the whole name: "x:row" gives "row", and
    // "row" stays "row".
    return qualifiedName.mid(qualifiedName.indexOf(QLatin1Char(':')) + 1);
}
} // namespace

GuardedXmlStreamReader::GuardedXmlStreamReader(const QByteArray& data)
{
    GuardedXmlReader reader(*this);
    const bool parsed = reader.parse(data);
    // The refusal is copied before a failed parse ends the reading, so refusal() still answers
    // once the reader is at its end.
    refused = reader.refusal();
    if (!parsed)
        fail();
}

void GuardedXmlStreamReader::startElement(const QString& name,
                                          const QXmlStreamAttributes& attributes)
{
    tokens.append({QXmlStreamReader::StartElement, localName(name), attributes});
}

void GuardedXmlStreamReader::endElement(const QString& name)
{
    tokens.append({QXmlStreamReader::EndElement, localName(name), {}});
}

void GuardedXmlStreamReader::characters(const QString& text)
{
    tokens.append({QXmlStreamReader::Characters, text, {}});
}

QXmlStreamReader::TokenType GuardedXmlStreamReader::readNext()
{
    // From -1 the first call moves to 0, the first token; at the end the position stops growing.
    if (!atEnd())
        ++position;
    return tokenType();
}

bool GuardedXmlStreamReader::readNextStartElement()
{
    // Stops on an end element without passing it, so a caller's loop over the children ends at
    // their parent's end.
    while (readNext() != QXmlStreamReader::Invalid && !atEnd()) {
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
    while (!atEnd()) {
        switch (readNext()) {
        case QXmlStreamReader::Characters:
            result += text();
            break;
        case QXmlStreamReader::EndElement:
            return result;
        default:
            // Any token other than text, such as a nested start element, fails the whole reader
            // and not just this element.
            fail();
            return result;
        }
    }
    return result;
}

void GuardedXmlStreamReader::skipCurrentElement()
{
    // Counts depth from the current start element: each nested start adds one and each end takes
    // one, so it stops on the matching end.
    int level = 1;
    while (level > 0 && !atEnd()) {
        readNext();
        if (isEndElement())
            --level;
        else if (isStartElement())
            ++level;
    }
}

QString GuardedXmlStreamReader::name() const
{
    const Token* token = current();
    return token && token->type != QXmlStreamReader::Characters ? token->value : QString();
}

const QXmlStreamAttributes& GuardedXmlStreamReader::attributes() const
{
    const Token* token = current();
    return token ? token->attributes : none;
}

QString GuardedXmlStreamReader::text() const
{
    const Token* token = current();
    return token && token->type == QXmlStreamReader::Characters ? token->value : QString();
}

QXmlStreamReader::TokenType GuardedXmlStreamReader::tokenType() const
{
    if (failed)
        return QXmlStreamReader::Invalid;
    // Past the last token the reader reports EndDocument, though no such token is stored; at -1,
    // before the first readNext, current() gives null and so NoToken.
    if (position >= tokens.size())
        return QXmlStreamReader::EndDocument;
    const Token* token = current();
    return token ? token->type : QXmlStreamReader::NoToken;
}

const GuardedXmlStreamReader::Token* GuardedXmlStreamReader::current() const
{
    return position >= 0 && position < tokens.size() ? &tokens.at(position) : nullptr;
}

// The tokens stay, so that what a caller holds of them stays valid.
void GuardedXmlStreamReader::fail()
{
    failed = true;
    position = tokens.size();
}
