#include "exchange/GuardedXmlReader.h"

#include "exchange/ParserMemory.h"
#include "exchange/XmlContentHandler.h"
#include "exchange/XmlEncoding.h"
#include "storage/ProgramEnd.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QSysInfo>
#include <QTextCodec>
#include <QThread>
#include <QtDebug>

#include <expat.h>

#include <atomic>

namespace {
// The most names decoded once for the whole text, so that the table of them
// stays small whatever the text.
const int maxSharedNames = 1024;

std::atomic<int> windowThreadParses{0};

QString utf8(const char* text)
{
    return QString::fromUtf8(text);
}
} // namespace

GuardedXmlReader::GuardedXmlReader(XmlContentHandler& handler, qint64 firstPiece)
    : handler(handler), firstPiece(firstPiece)
{
}

GuardedXmlReader::~GuardedXmlReader()
{
    if (parser)
        XML_ParserFree(parser);
}

bool GuardedXmlReader::parse(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return parse(buffer, bytes.size());
}

int GuardedXmlReader::windowThreadParsesRun()
{
    return windowThreadParses;
}

bool GuardedXmlReader::parse(QIODevice& device, qint64 maxBytes)
{
    handing = true;
    const bool parsed = parseText(device, maxBytes);
    endParser();
    return parsed;
}

bool GuardedXmlReader::measure(QIODevice& device, qint64 maxBytes)
{
    handing = false;
    parseText(device, maxBytes);
    handing = true;
    endParser();
    return !refused.isRefused();
}

// The parser and its table of names are given back as soon as the parse has
// ended, before a tree read goes on to be used or a refused one is given
// back to the system.
void GuardedXmlReader::endParser()
{
    if (parser)
        XML_ParserFree(parser);
    parser = nullptr;
    names.clear();
}

qint64 GuardedXmlReader::parserBytes() const
{
    return parser ? ParserMemory::held() - heldBefore : 0;
}

bool GuardedXmlReader::parseText(QIODevice& device, qint64 maxBytes)
{
    if (QCoreApplication::instance() &&
        QThread::currentThread() == QCoreApplication::instance()->thread())
        ++windowThreadParses;
    decoder.reset();
    aliasOf = nullptr;
    hasDeclaration = false;
    declared.clear();
    const QByteArray first = device.peek(4);
    marked = XmlEncoding::ofMark(first);
    shown = XmlEncoding::ofStart(first);
    const qint64 start = device.pos();
    if (parseAs(device, maxBytes, nullptr))
        return true;
    if (!(decoder || aliasOf) || device.isSequential() || !device.seek(start))
        return false;
    // The declaration named an alias of an encoding the parser reads
    // itself: read as that one, a broken sequence is refused as it is there.
    if (aliasOf)
        return parseAs(device, maxBytes, nullptr);
    // The declaration named an encoding expat does not know, and nothing
    // was handed on before it: the text is read again as the decoder turns
    // it into UTF-16, in the byte order of this machine.
    const bool littleEndian = QSysInfo::ByteOrder == QSysInfo::LittleEndian;
    return parseAs(device, maxBytes, littleEndian ? "UTF-16LE" : "UTF-16BE");
}

bool GuardedXmlReader::parseAs(QIODevice& device, qint64 maxBytes, const char* encoding)
{
    depth = 0;
    charged = 0;
    elements = 0;
    textBlank = true;
    inLeaf = false;
    root.clear();
    refused = XmlRefusal::None;
    error = SyntaxError();
    pastElement = false;
    afterElement = Place();
    text.clear();
    names.clear();
    fed = 0;
    unfinished = 0;
    scanned = 0;
    if (!createParser(encoding))
        return refuse(XmlRefusal::TooManyNodes);
    qint64 read = 0;
    for (;;) {
        // A large text takes seconds to read: the program asked to end reads
        // no further piece of it.
        if (ProgramEnd::isAsked())
            return refuse(XmlRefusal::ProgramEnding);
        // The parser scans a token that a piece leaves unfinished again
        // from its start with the next piece. So no piece is shorter than
        // what the last one left unfinished: the pieces double along a long
        // token, and each byte is scanned about twice at the most.
        const qint64 wanted = qMax(firstPiece, unfinished);
        const QByteArray piece = device.read(qMin(wanted, maxBytes + 1 - read));
        read += piece.size();
        if (read > maxBytes)
            return refuse(XmlRefusal::TooLarge);
        const bool last = piece.isEmpty();
        if (encoding) {
            const QString decoded = decoder->toUnicode(piece);
            if (!feed(QByteArray::fromRawData(reinterpret_cast<const char*>(decoded.utf16()),
                                              decoded.size() * 2),
                      last))
                return false;
        } else if (!feed(piece, last)) {
            return false;
        }
        if (last)
            return true;
    }
}

bool GuardedXmlReader::createParser(const char* encoding)
{
    if (parser)
        XML_ParserFree(parser);
    heldBefore = ParserMemory::held();
    parser = XML_ParserCreate_MM(encoding ? encoding : given(), ParserMemory::suite(), nullptr);
    if (!parser)
        return false;
    XML_SetUserData(parser, this);
    XML_SetElementHandler(
        parser,
        [](void* reader, const XML_Char* name, const XML_Char** attributes) {
            static_cast<GuardedXmlReader*>(reader)->start(name, attributes);
        },
        [](void* reader, const XML_Char* name) {
            static_cast<GuardedXmlReader*>(reader)->end(name);
        });
    XML_SetCharacterDataHandler(parser, [](void* reader, const XML_Char* data, int length) {
        static_cast<GuardedXmlReader*>(reader)->characterData(data, length);
    });
    XML_SetCommentHandler(parser, [](void* reader, const XML_Char* data) {
        static_cast<GuardedXmlReader*>(reader)->comment(data);
    });
    XML_SetProcessingInstructionHandler(
        parser, [](void* reader, const XML_Char* target, const XML_Char* data) {
            static_cast<GuardedXmlReader*>(reader)->instruction(target, data);
        });
    // The parser announces a document type before it reads the
    // declarations inside it, so none of them is ever read.
    XML_SetStartDoctypeDeclHandler(
        parser, [](void* reader, const XML_Char* name, const XML_Char*, const XML_Char*, int) {
            static_cast<GuardedXmlReader*>(reader)->documentType(name);
        });
    XML_SetXmlDeclHandler(parser, [](void* reader, const XML_Char*, const XML_Char* encoding, int) {
        static_cast<GuardedXmlReader*>(reader)->declaration(encoding);
    });
    // After the document element the parser pauses behind each end tag,
    // white space (which it hands to the default handler there), comment
    // and instruction, so that the start of what follows is known.
    XML_SetDefaultHandlerExpand(parser, [](void* reader, const XML_Char*, int) {
        static_cast<GuardedXmlReader*>(reader)->pauseAfterElement();
    });
    XML_SetUnknownEncodingHandler(
        parser,
        [](void* reader, const XML_Char* name, XML_Encoding*) {
            static_cast<GuardedXmlReader*>(reader)->unknownEncoding(name);
            return int(XML_STATUS_ERROR);
        },
        this);
    return true;
}

bool GuardedXmlReader::feed(const QByteArray& bytes, bool last)
{
    scanned += unfinished + bytes.size();
    fed += bytes.size();
    XML_Status status = XML_Parse(parser, bytes.constData(), bytes.size(), last);
    while (status == XML_STATUS_SUSPENDED) {
        afterElement = place();
        status = XML_ResumeParser(parser);
    }
    if (status == XML_STATUS_OK) {
        // The parser's position is the start of the token it could not finish.
        unfinished = fed - XML_GetCurrentByteIndex(parser);
        return true;
    }
    if (refused.isRefused())
        return false;
    // The parser's own memory ran out of its bound: too long a token, or too
    // many attributes gathered for one tag.
    if (XML_GetErrorCode(parser) == XML_ERROR_NO_MEMORY)
        return refuse(XmlRefusal::TooManyNodes);
    noteSyntaxError();
    return false;
}

// After the document element, what is not white space, a comment or an
// instruction is junk from its start, however it goes on: the parser tells
// so where a piece ends within it, but within a piece it reads on to what
// stops it there, bytes of no character, say. Only such bytes at its very
// start refuse the text, as anywhere.
void GuardedXmlReader::noteSyntaxError()
{
    const XML_Error code = XML_GetErrorCode(parser);
    const Place stopped = place();
    const bool junk = pastElement && (stopped.byte > afterElement.byte || !misencoded(code));
    const Place& shown = junk ? afterElement : stopped;
    error.text = utf8(XML_ErrorString(junk ? XML_ERROR_JUNK_AFTER_DOC_ELEMENT : code));
    error.line = shown.line;
    error.column = shown.column;
    if (!junk && misencoded(code))
        refuse(XmlRefusal::notInEncoding(encodingName(), error.line, error.column));
}

// Where the parser is: at its last event, or where it stopped.
GuardedXmlReader::Place GuardedXmlReader::place() const
{
    return {XML_GetCurrentByteIndex(parser), int(XML_GetCurrentLineNumber(parser)),
            int(XML_GetCurrentColumnNumber(parser)) + 1};
}

void GuardedXmlReader::pauseAfterElement()
{
    if (pastElement && !refused.isRefused())
        XML_StopParser(parser, XML_TRUE);
}

// Whether the parser stopped at bytes that are no character of the encoding
// it reads the text in, or at a declaration of an encoding the first bytes
// deny. A text decoded by Qt has had such bytes replaced, and one that
// breaks before a declaration or an element is no XML text at all (a
// picture), whatever its bytes.
bool GuardedXmlReader::misencoded(int code) const
{
    if (decoder || !(hasDeclaration || readAnElement()))
        return false;
    if (code == XML_ERROR_INCORRECT_ENCODING)
        return true;
    if (code != XML_ERROR_INVALID_TOKEN && code != XML_ERROR_PARTIAL_CHAR)
        return false;
    int offset = 0;
    int size = 0;
    const char* context = XML_GetInputContext(parser, &offset, &size);
    return context && !XmlEncoding::startsWithCharacter(readIn(), context + offset, size - offset);
}

// The encoding the parser is given, which decides over the declaration.
const char* GuardedXmlReader::given() const
{
    return aliasOf ? aliasOf : marked;
}

// The encoding the parser reads the text in, by its own rules: the first
// bytes, else the encoding it was given, else the declaration, else UTF-8.
const char* GuardedXmlReader::readIn() const
{
    if (shown)
        return shown;
    if (aliasOf)
        return aliasOf;
    const char* named = XmlEncoding::parserName(declared);
    return named ? named : "UTF-8";
}

// The encoding as the text names it: by its mark, or as declared; UTF-8 when
// it names none.
QByteArray GuardedXmlReader::encodingName() const
{
    if (marked)
        return marked;
    return declared.isEmpty() ? QByteArray(readIn()) : declared;
}

bool GuardedXmlReader::refuse(const XmlRefusal& refusal)
{
    if (!refused.isRefused()) {
        refused = refusal;
        refused.setRoot(root);
        qDebug().noquote() << "XML refused:" << refused.logText();
    }
    if (parser)
        XML_StopParser(parser, XML_FALSE);
    return false;
}

// The parser's memory is looked at as it stands: its table of names only
// grows.
bool GuardedXmlReader::charge(qint64 bytes)
{
    charged += bytes;
    const qint64 parserCharge = qMax<qint64>(0, parserBytes() - pieceBytes);
    return charged + parserCharge <= maxTreeBytes || refuse(XmlRefusal::TooManyNodes);
}

// A string of that many characters: the text's bytes count as many, which
// their UTF-16 characters never exceed.
qint64 GuardedXmlReader::stringCost(qint64 characters)
{
    return stringBytes + 2 * characters;
}

namespace {
bool isBlank(const char* data, int length)
{
    for (const char* at = data; at < data + length; ++at) {
        if (*at != ' ' && *at != '\n' && *at != '\t' && *at != '\r')
            return false;
    }
    return true;
}
} // namespace

// Adjacent pieces of character data (expat ends one at each line end and
// reference, comment and instruction) are handed on as one text, once the
// element or end tag after them is read. White space alone before, between
// or after an element's child elements is left out; as an element's whole
// content (an organiser of two blanks) it is kept. A text that a syntax
// error cuts is not handed on: how much of it the parser reported before the
// error depends on where the pieces of the text fell.
void GuardedXmlReader::flushText(bool betweenElements)
{
    if (text.isEmpty())
        return;
    const bool kept = !(textBlank && betweenElements);
    const bool fits = !kept || !textBlank || charge(textBytes + stringCost(text.size()));
    if (kept && fits && handing)
        handler.characters(QString::fromUtf8(text));
    text.clear();
    textBlank = true;
}

void GuardedXmlReader::start(const char* name, const char** attributes)
{
    if (refused.isRefused())
        return;
    if (depth == 0 && elements == 0)
        root = utf8(name);
    if (++depth > maxDepth) {
        refuse(XmlRefusal::TooDeep);
        return;
    }
    flushText(true);
    // Counted whole before anything is kept of it: a single element may
    // carry a million attributes.
    qint64 attributeCount = 0;
    for (const char** at = attributes; *at; at += 2)
        ++attributeCount;
    if (attributeCount > maxAttributes) {
        refuse(XmlRefusal::TooManyAttributes);
        return;
    }
    qint64 cost = elementBytes + (attributeCount > 0 ? attributeTableBytes : 0);
    kept.clear();
    if (handing)
        kept.reserve(int(attributeCount));
    const QString element = nameOf(name, &cost);
    for (const char** at = attributes; *at; at += 2) {
        const qint64 length = qint64(qstrlen(at[1]));
        cost += attributeBytes + stringCost(length);
        const QString attribute = nameOf(at[0], &cost);
        if (handing)
            kept.append(attribute, QString::fromUtf8(at[1], int(length)));
    }
    if (!charge(cost))
        return;
    ++elements;
    inLeaf = true;
    if (handing)
        handler.startElement(element, kept);
}

void GuardedXmlReader::end(const char* name)
{
    if (refused.isRefused())
        return;
    --depth;
    flushText(!inLeaf);
    inLeaf = false;
    if (refused.isRefused())
        return;
    if (handing)
        handler.endElement(nameOf(name, nullptr));
    if (depth == 0) {
        pastElement = true;
        pauseAfterElement();
    }
}

// Only text that is more than white space is charged as it comes: white
// space alone may yet turn out to lie between elements, and its bytes are
// bounded by the text's.
void GuardedXmlReader::characterData(const char* data, int length)
{
    if (refused.isRefused())
        return;
    const bool wasBlank = textBlank;
    text.append(data, length);
    textBlank = textBlank && isBlank(data, length);
    if (!textBlank)
        charge(wasBlank ? textBytes + stringCost(text.size()) : 2 * qint64(length));
}

void GuardedXmlReader::comment(const char*)
{
    if (!refused.isRefused())
        pauseAfterElement();
}

void GuardedXmlReader::instruction(const char*, const char*)
{
    if (!refused.isRefused())
        pauseAfterElement();
}

// A file uses a few dozen names many times over; each is decoded once, and
// the tree shares its characters. A shared name is charged as it is first
// read, whatever its length; one not shared costs the tree its own string,
// added to cost when given. A text only measured needs no name decoded.
QString GuardedXmlReader::nameOf(const char* name, qint64* cost)
{
    const QByteArray key = QByteArray::fromRawData(name, int(qstrlen(name)));
    const auto found = names.constFind(key);
    if (found != names.constEnd())
        return found.value();
    const QString decoded = handing ? QString::fromUtf8(key) : QString();
    if (names.size() < maxSharedNames) {
        names.insert(QByteArray(key.constData(), key.size()), decoded);
        charged += sharedNameCost(key.size());
    } else if (cost) {
        *cost += stringCost(key.size());
    }
    return decoded;
}

// The decoded string, the bytes it is looked up by and the entry of both.
qint64 GuardedXmlReader::sharedNameCost(qint64 bytes)
{
    return stringCost(bytes) + stringBytes + bytes + sharedNameBytes;
}

// As much of an encoding name as a refusal tells, and one more character to
// show that it was cut.
QByteArray GuardedXmlReader::shownName(const char* name)
{
    return QByteArray(name, int(qstrnlen(name, XmlRefusal::maxShownName + 1)));
}

void GuardedXmlReader::declaration(const char* encoding)
{
    hasDeclaration = true;
    if (encoding)
        declared = shownName(encoding);
}

void GuardedXmlReader::documentType(const char* name)
{
    root = utf8(name);
    refuse(XmlRefusal::DocumentType);
}

void GuardedXmlReader::unknownEncoding(const char* name)
{
    aliasOf = XmlEncoding::parserName(name);
    if (aliasOf)
        return;
    if (QTextCodec* codec = QTextCodec::codecForName(name))
        decoder.reset(codec->makeDecoder());
    else
        refuse(XmlRefusal::unknownEncoding(shownName(name)));
}
