#pragma once

#include "exchange/XmlRefusal.h"
#include "exchange/ZipCodec.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QXmlStreamAttributes>

#include <memory>

class XmlContentHandler;
class QIODevice;
class QTextDecoder;
struct XML_ParserStruct;

// The one XML parser for texts from outside (expat, which is linear in its
// input and made for untrusted texts: it resolves references beyond the
// basic plane, normalises line ends and attribute values as XML requires,
// and refuses a repeated attribute). The text is fed in pieces, and the parse
// stops in its own pass at the first markup no exchange file or workbook
// holds:
// - an element nested deeper than maxDepth (a tree without end would
//   overflow the stack of whatever walks it recursively);
// - a document type declaration (its entities can blow a small file up to
//   gigabytes), before anything inside it is read;
// - a tree holding more memory than maxTreeBytes, together with what the
//   parser and the reader hold beside it while it is built: each element,
//   attribute and text is charged what XmlTreeBuilder's tree keeps of it
//   (its node, a string for each value, text and name not shared with
//   others), as it is read; each name shared with others once, its string
//   and its place among the shared names; and the parser's own memory as it
//   stands beyond what it holds of the piece it reads, above all its table
//   of every element and attribute name the text uses (a name of its own
//   for each element takes the table a third of what it takes the tree).
//   Comments and instructions are kept by no tree, and
//   white space alone between elements is no text of the file (neither a
//   tree nor the program's own writer keeps it): neither is handed on, and
//   both cost nothing;
// - an element of more than maxAttributes attributes;
// - more memory for the parser itself than ParserMemory allows (it gathers
//   all attributes of a tag, and the whole of an unfinished token, before
//   it hands anything on), refused as a tree that costs too much;
// - what is left of any text once the program is asked to end
//   (ProgramEnd): the parse reads no further piece.
// Each is decided on the parser's own reading of the text, whatever its
// encoding. A byte-order mark decides the encoding over a declaration; an
// alias of an encoding the parser reads itself ("utf8", "latin1") is read as
// that encoding, any other the parser does not know is decoded by Qt, and
// one that Qt does not know either is refused. So are bytes that are no
// character of the encoding the text is read in, where the parser stops at
// them; after the document element only where they begin what follows its
// end tag, white space, comments and instructions: anything else there is
// junk from its start, a syntax error however it goes on, wherever the
// pieces end. Namespaces are not processed: names keep their prefixes.
class GuardedXmlReader
{
public:
    static const int maxDepth = 48;
    // What the tree keeps of each part of a text, in bytes, as measured on
    // Qt 5.15's DOM nodes (64 bits, glibc's allocator): an element with its
    // empty table of attributes; the table once it holds an attribute; an
    // attribute, with the text node that holds its value; a text node; and
    // a string beside its characters (its header and the allocator's
    // rounding), two bytes a character. A name is charged with each use where
    // it is no name shared with others (the first 1,024 names of a text
    // are); a shared one once, when it is first read: its string, the bytes
    // it is looked up by (one a byte of the text) and its entry among the
    // shared names.
    static const int elementBytes = 176;
    static const int attributeTableBytes = 160;
    static const int attributeBytes = 384;
    static const int textBytes = 176;
    static const int stringBytes = 48;
    static const int sharedNameBytes = 48;
    // The program's own export keeps at most about 14 bytes of tree a byte
    // of its file (the persons of team entries without routines, each person
    // with two attributes, of short names; entries of six-person teams with
    // full routines keep 10.7, single riders with them 9.5): this leaves room
    // for shorter names still, so that every such file of the largest size a
    // text may have (16 MB) is read.
    static const qint64 treeBytesPerTextByte = 16;
    static const qint64 maxTreeBytes = treeBytesPerTextByte * maxUnzippedSize;
    // Exchange files give an element at most 8 attributes, workbook parts at
    // most about two dozen (a sheet's protection, page setup or view): this
    // is ten times that. Readers look an attribute up by name along the
    // element's list.
    static const int maxAttributes = 256;
    // The first piece of text handed to the parser; a piece is longer where
    // the last one left a token unfinished (see parseAs).
    static const qint64 pieceSize = 1024 * 1024;
    // What the parser holds of a piece of the text (its buffer of the piece,
    // grown to the next power of two, and the rest of the one before), which
    // is not charged: like the text itself it is bounded by the piece and
    // small beside the budget. What it holds beyond it is.
    static const qint64 pieceBytes = 2 * pieceSize + 64 * 1024;

    struct SyntaxError
    {
        QString text;
        int line = 0;
        int column = 0;
    };

    // The piece size is given by tests only, which feed a text in small
    // pieces to show that its tree does not depend on them.
    explicit GuardedXmlReader(XmlContentHandler& handler, qint64 firstPiece = pieceSize);
    ~GuardedXmlReader();

    // Parses the text from the device's position to its end; a text of more
    // than maxBytes bytes is refused as too large. False when the text is
    // refused or not well-formed; what was handed on before stays handed on.
    bool parse(QIODevice& device, qint64 maxBytes);
    bool parse(const QByteArray& bytes);
    // Parses the text as parse does, with every check and charge of it, but
    // hands nothing on: what a tree of it would cost, and whether it is
    // refused, are known before any tree is built. False when the text is
    // refused; a syntax error is left to the parse that reads it.
    bool measure(QIODevice& device, qint64 maxBytes);

    // Why the last parse was stopped; none when it was not.
    XmlRefusal refusal() const { return refused; }
    // The syntax error that stopped the last parse, if any.
    const SyntaxError& syntaxError() const { return error; }
    // Whether the last parse handed on an element.
    bool readAnElement() const { return elements > 0; }
    // What the tree read so far is charged, in bytes, and the names shared
    // with it.
    qint64 cost() const { return charged; }
    // What the parser holds of its own now, in bytes, during a parse (none
    // once it has ended); what it holds beyond pieceBytes is charged beside
    // the tree.
    qint64 parserBytes() const;
    // What a name shared with others is charged once, for the bytes the text
    // gives it.
    static qint64 sharedNameCost(qint64 bytes);
    // The bytes the parser scanned in the last parse: each piece, and each
    // time again the unfinished token a piece continues.
    qint64 bytesScanned() const { return scanned; }

    // For tests: how many texts were parsed or measured in the window's
    // thread, which a reader of files from outside leaves to a worker
    // (WorkerRun).
    static int windowThreadParsesRun();

private:
    // A place in the text: its byte, as the parser counts them, line and
    // column.
    struct Place
    {
        qint64 byte = 0;
        int line = 0;
        int column = 0;
    };

    bool parseText(QIODevice& device, qint64 maxBytes);
    void endParser();
    bool parseAs(QIODevice& device, qint64 maxBytes, const char* encoding);
    bool createParser(const char* encoding);
    bool feed(const QByteArray& bytes, bool last);
    void noteSyntaxError();
    Place place() const;
    void pauseAfterElement();
    bool refuse(const XmlRefusal& refusal);
    bool misencoded(int code) const;
    const char* given() const;
    const char* readIn() const;
    QByteArray encodingName() const;
    bool charge(qint64 bytes);
    static qint64 stringCost(qint64 characters);
    void flushText(bool betweenElements);

    void start(const char* name, const char** attributes);
    void end(const char* name);
    void characterData(const char* data, int length);
    void comment(const char* data);
    void instruction(const char* target, const char* data);
    static QByteArray shownName(const char* name);
    void declaration(const char* encoding);
    void unknownEncoding(const char* name);
    void documentType(const char* name);
    QString nameOf(const char* name, qint64* cost);

    XmlContentHandler& handler;
    XML_ParserStruct* parser = nullptr;
    // What the parsers of this thread held before this one was made.
    qint64 heldBefore = 0;
    // Whether what is read is handed on, or only measured.
    bool handing = true;
    // The decoder of an encoding expat does not know, found by its
    // declaration; the text is then parsed again, decoded by it.
    std::unique_ptr<QTextDecoder> decoder;
    // The encoding a byte-order mark names, and the parser's own one that a
    // declared alias stands for (the text is then parsed again in it).
    const char* marked = nullptr;
    const char* aliasOf = nullptr;
    // What the first bytes of the text show (XmlEncoding::ofStart), whether
    // it has an XML declaration, and the encoding that names, as written.
    const char* shown = nullptr;
    bool hasDeclaration = false;
    QByteArray declared;
    QByteArray text;
    QHash<QByteArray, QString> names;
    QXmlStreamAttributes kept;
    const qint64 firstPiece;
    // Bytes fed to the parser, those of them it left unfinished at the end
    // of the last piece, and those it scanned.
    qint64 fed = 0;
    qint64 unfinished = 0;
    qint64 scanned = 0;
    int depth = 0;
    qint64 charged = 0;
    qint64 elements = 0;
    // Whether the text gathered is white space alone (or nothing), and
    // whether no markup came between the current element's start and it:
    // then it is the element's whole content, not white space between
    // elements.
    bool textBlank = true;
    bool inLeaf = false;
    // The document element's name as the text gives it: its start tag, or
    // the document type that names it.
    QString root;
    XmlRefusal refused;
    SyntaxError error;
    // Whether the document element has ended, and the start of what follows
    // its end tag or the last white space, comment or instruction after it.
    bool pastElement = false;
    Place afterElement;
};
