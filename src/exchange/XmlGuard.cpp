#include "exchange/XmlGuard.h"

#include <QString>
#include <QTextCodec>
#include <QXmlStreamReader>
#include <QtDebug>

#include <algorithm>

namespace {
const QLatin1String entityDeclaration("<!ENTITY");

// The position after the end of the markup that starts at from: the next
// '>' outside quoted attribute values (the text's end when there is none).
int markupEnd(const QString& text, int from)
{
    QChar quote;
    for (int i = from; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char('>')) {
            return i + 1;
        }
    }
    return text.size();
}

// The position after the terminator that closes a comment, section or
// processing instruction starting at from.
int sectionEnd(const QString& text, int from, const QLatin1String& terminator)
{
    const int end = text.indexOf(terminator, from);
    return end < 0 ? text.size() : end + terminator.size();
}
} // namespace

// A text whose markup the scan of its tags finds shallow and free of
// entities is one the reading accepts as well, and the scan costs a fraction
// of the reading. The scan reads the bytes one by one, which spells the
// markup right in every encoding that has no zero byte in it; any other
// text, and one the scan refuses, is read to be sure.
bool XmlGuard::accepts(const QByteArray& xml)
{
    return (!xml.contains('\0') && tagsAreShallow(QString::fromLatin1(xml))) || readsShallow(xml);
}

bool XmlGuard::readsShallow(const QByteArray& xml)
{
    QXmlStreamReader reader(xml);
    reader.setNamespaceProcessing(false);
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            if (!reader.entityDeclarations().isEmpty() ||
                reader.text().contains(entityDeclaration)) {
                qDebug("XML refused: it declares entities");
                return false;
            }
            break;
        case QXmlStreamReader::StartElement:
            if (++depth > maxDepth) {
                qDebug("XML refused: nested deeper than %d elements", maxDepth);
                return false;
            }
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    if (!reader.hasError())
        return true;
    QTextCodec* utf8 = QTextCodec::codecForName("UTF-8");
    if (tagsAreShallow(QTextCodec::codecForUtfText(xml, utf8)->toUnicode(xml)))
        return true;
    qDebug("XML refused: after a damaged spot it nests deeper than %d elements or declares "
           "entities",
           maxDepth);
    return false;
}

bool XmlGuard::tagsAreShallow(const QString& text)
{
    if (text.contains(entityDeclaration))
        return false;
    int depth = 0;
    int i = text.indexOf(QLatin1Char('<'));
    while (i >= 0) {
        const QStringRef rest = text.midRef(i);
        if (rest.startsWith(QLatin1String("<!--"))) {
            i = sectionEnd(text, i + 4, QLatin1String("-->"));
        } else if (rest.startsWith(QLatin1String("<![CDATA["))) {
            i = sectionEnd(text, i + 9, QLatin1String("]]>"));
        } else if (rest.startsWith(QLatin1String("<?"))) {
            i = sectionEnd(text, i + 2, QLatin1String("?>"));
        } else if (rest.startsWith(QLatin1String("<!"))) {
            // The declarations of a document type hold no elements.
            i += 2;
        } else if (rest.startsWith(QLatin1String("</"))) {
            depth = std::max(0, depth - 1);
            i = markupEnd(text, i + 2);
        } else {
            const int end = markupEnd(text, i + 1);
            const bool empty = text.midRef(i, end - i).endsWith(QLatin1String("/>"));
            if (!empty && ++depth > maxDepth)
                return false;
            i = end;
        }
        i = text.indexOf(QLatin1Char('<'), i);
    }
    return true;
}
