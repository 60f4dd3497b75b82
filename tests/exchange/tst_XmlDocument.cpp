#include "exchange/GuardedXmlReader.h"
#include "exchange/XmlDocumentReader.h"
#include "exchange/XmlDocumentWriter.h"
#include "exchange/XmlTreeBuilder.h"
#include "storage/ProgramEnd.h"
#include "support/CountingHandler.h"
#include "support/MeldungElements.h"
#include "support/StreamedBytes.h"

#include <QBuffer>
#include <QScopeGuard>
#include <QTest>
#include <QTextCodec>
#include <QThread>

#include <memory>

namespace {
// Elements nested depth deep below the root "Meldung".
QByteArray nested(int depth)
{
    return "<Meldung>" + QByteArray("<a>").repeated(depth - 1) +
           QByteArray("</a>").repeated(depth - 1) + "</Meldung>";
}

// A file broken near its start (an attribute without quotes), which stops
// a checking parser there, followed by the given rest.
QByteArray brokenBefore(const QByteArray& rest)
{
    return "<Meldung><Version nr=1>" + rest;
}
// The text in UTF-16 with a byte-order mark.
QByteArray utf16(const QString& text)
{
    QTextCodec* codec = QTextCodec::codecForName("UTF-16LE");
    return QByteArray("\xff\xfe", 2) + codec->fromUnicode(text);
}

// A file in that codec declaring the given encoding, with the codec's
// byte-order mark when asked for.
QByteArray written(const char* codecName, const QString& encoding, const QString& name, bool mark)
{
    QTextCodec* codec = QTextCodec::codecForName(codecName);
    const QString text = "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>\n<Meldung><Name>" +
                         name + "</Name></Meldung>";
    // Qt's UTF-16 codecs write a mark of their own unless told not to.
    const std::unique_ptr<QTextEncoder> encoder(codec->makeEncoder(QTextCodec::IgnoreHeader));
    return encoder->fromUnicode((mark ? QString(QChar(QChar::ByteOrderMark)) : QString()) + text);
}

// A file in that codec declaring "UTF-16" for the UTF-16 codecs, with the
// codec's byte-order mark when asked for.
QByteArray declared(const char* codecName, const QString& name, bool mark = false)
{
    const QString encoding = QString(codecName).startsWith("UTF-16") ? "UTF-16" : codecName;
    return written(codecName, encoding, name, mark);
}

// A file declaring the encoding (none when empty), whose name holds the
// given bytes on its second line.
QByteArray holding(const QByteArray& encoding, const QByteArray& bytes)
{
    const QByteArray declaration = encoding.isEmpty()
                                       ? "<?xml version=\"1.0\"?>"
                                       : "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>";
    return declaration + "\n<Meldung><Name>" + bytes + "</Name></Meldung>";
}

const QByteArray utf8Mark = "\xef\xbb\xbf";

// Asks the program to end at the first element it is handed.
class EndAskingHandler : public CountingHandler
{
public:
    void startElement(const QString& name, const QXmlStreamAttributes& attributes) override
    {
        CountingHandler::startElement(name, attributes);
        ProgramEnd::ask();
    }
};

// The tree read of the text fed in pieces of the given size, with the syntax
// error that stopped it.
QString treeInPieces(const QByteArray& xml, qint64 pieceSize)
{
    QDomDocument document;
    XmlTreeBuilder builder(document);
    GuardedXmlReader reader(builder, pieceSize);
    reader.parse(xml);
    const GuardedXmlReader::SyntaxError& error = reader.syntaxError();
    return QStringLiteral("%1 at %2:%3 after %4")
        .arg(error.text)
        .arg(error.line)
        .arg(error.column)
        .arg(document.toString(-1));
}

// Why the text is not read, as the user is told: the refusal, or the syntax
// error and its place; nothing for a text that is read.
QString reasonOf(const QByteArray& xml)
{
    QDomDocument document;
    XmlDocumentReader::SyntaxError error;
    XmlRefusal refusal;
    if (XmlDocumentReader::load(xml, document, &error, &refusal))
        return refusal.text();
    return QStringLiteral("%1 (%2:%3)").arg(error.text).arg(error.line).arg(error.column);
}
} // namespace

// The XML loader and serialiser the exchange files share.
class TestXmlDocument : public QObject
{
    Q_OBJECT

private slots:
    void writerGivesOneFixedForm()
    {
        QDomDocument document;
        QDomElement root = document.createElement("Meldung");
        document.appendChild(root);
        QDomElement name = document.createElement("Name");
        name.appendChild(document.createTextNode("R&V <Nord>"));
        root.appendChild(name);
        QDomElement empty = document.createElement("Leer");
        empty.appendChild(document.createTextNode(""));
        root.appendChild(empty);
        QDomElement born = document.createElement("Geb");
        born.setAttribute("Tag", "1");
        born.setAttribute("Monat", "3");
        born.setAttribute("Verein", "\"A\"&B");
        root.appendChild(born);
        QDomElement blanks = document.createElement("Ausrichter");
        blanks.appendChild(document.createTextNode("  "));
        root.appendChild(blanks);
        const QString expected = "<Meldung>\n"
                                 " <Name>R&amp;V &lt;Nord&gt;</Name>\n"
                                 " <Leer/>\n"
                                 " <Geb Monat=\"3\" Tag=\"1\" Verein=\"&quot;A&quot;&amp;B\"/>\n"
                                 " <Ausrichter>  </Ausrichter>\n"
                                 "</Meldung>\n";
        QCOMPARE(XmlDocumentWriter().write(root), expected);
        QVERIFY(XmlDocumentWriter({"Verein", "Tag"})
                    .write(root)
                    .contains("<Geb Verein=\"&quot;A&quot;&amp;B\" Tag=\"1\" Monat=\"3\"/>"));

        QDomDocument reread;
        QVERIFY(XmlDocumentReader::load(expected.toUtf8(), reread));
        QCOMPARE(XmlDocumentReader::text("Name", reread), QString("R&V <Nord>"));
        QCOMPARE(XmlDocumentReader::text("Ausrichter", reread), QString("  "));
        QCOMPARE(XmlDocumentReader::getNode("Geb", reread).attribute("Verein"), QString("\"A\"&B"));
    }

    void brokenTextKeepsWhatWasRead_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::newRow("cut off") << QByteArray("<Meldung><A>eins</A><B>zwei</B><C>");
        // U+FFFE is well-formed UTF-8 but no XML character.
        QTest::newRow("no character of XML")
            << QByteArray("<Meldung><A>eins</A><B>zwei</B><C>\xef\xbf\xbe</C></Meldung>");
        QTest::newRow("attribute repeated")
            << QByteArray("<Meldung><A>eins</A><B>zwei</B><C x=\"1\" y=\"2\" x=\"3\"/></Meldung>");
        QTest::newRow("attribute repeated after many") << "<Meldung><A>eins</A><B>zwei</B>" +
                                                              MeldungElements::attributes(100000, 0)
                                                                  .replace("<Meldung", "<C")
                                                                  .replace("/>", " a7=\"\"/>") +
                                                              "</Meldung>";
    }

    void brokenTextKeepsWhatWasRead()
    {
        QFETCH(QByteArray, xml);
        QDomDocument document;
        XmlDocumentReader::SyntaxError error;
        QVERIFY(!XmlDocumentReader::load(xml, document, &error));
        QVERIFY(!error.text.isEmpty());
        QCOMPARE(error.line, 1);
        QCOMPARE(XmlDocumentReader::text("B", document), QString("zwei"));
    }

    // A name read from a file compares equal to the same name typed in.
    void textsAreReadAsXmlDefinesThem_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("attribute");
        const QString grin = QString::fromUcs4(U"Anna \U0001F600");
        const QString first = QString::fromUcs4(U"Anna \U00010000");
        QTest::newRow("reference beyond the basic plane")
            << QByteArray("<Meldung><Name a=\"Anna &#x1F600;\">Anna &#x1F600;</Name></Meldung>")
            << grin << grin;
        QTest::newRow("first reference beyond the basic plane")
            << QByteArray("<Meldung><Name a=\"Anna &#65536;\">Anna &#x10000;</Name></Meldung>")
            << first << first;
        QTest::newRow("character beyond the basic plane")
            << QString("<Meldung><Name a=\"%1\">%1</Name></Meldung>").arg(grin).toUtf8() << grin
            << grin;
        QTest::newRow("line ends")
            << QByteArray("<Meldung><Name a=\"x\r\ny\">Nord\r\nSüd\rOst</Name></Meldung>")
            << "Nord\nSüd\nOst"
            << "x y";
        QTest::newRow("tab in an attribute")
            << QByteArray("<Meldung><Name a=\"RV\tNord\">RV\tNord</Name></Meldung>") << "RV\tNord"
            << "RV Nord";
        QTest::newRow("references of white space in an attribute")
            << QByteArray("<Meldung><Name a=\"RV&#9;&#13;&#10;Nord\">RV&#13;</Name></Meldung>")
            << "RV\r"
            << "RV\t\r\nNord";
    }

    void textsAreReadAsXmlDefinesThem()
    {
        QFETCH(QByteArray, xml);
        QDomDocument document;
        QVERIFY(XmlDocumentReader::load(xml, document));
        const QDomElement name = XmlDocumentReader::getNode("Name", document);
        QTEST(name.text(), "text");
        QTEST(name.attribute("a"), "attribute");
    }

    // White space alone between elements is no text of the file: the tree
    // keeps none, as the program's writer writes none; white space that is
    // an element's whole content stays.
    void whiteSpaceBetweenElementsIsNotKept()
    {
        QDomDocument document;
        QVERIFY(XmlDocumentReader::load(
            QByteArray("<Meldung>\n <Name>x</Name>\n <Ausrichter>  </Ausrichter>\n <Leer/> "
                       "<!-- c -->\n</Meldung>\n"),
            document));
        const QDomElement root = document.documentElement();
        QCOMPARE(root.childNodes().count(), 3);
        QCOMPARE(XmlDocumentReader::text("Ausrichter", root), QString("  "));
        QCOMPARE(root.text(), QString("x  "));
    }

    // A text of 16 MB is read, one a byte longer refused, whether its size is
    // known before it is read (a file) or only after (a stream). The cap is
    // written out here so that raising it is noticed; the texts are an
    // element and white space.
    void textsAboveSixteenMegabytesAreRefused_data()
    {
        QTest::addColumn<bool>("stream");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("read");
        QTest::newRow("file of 16 MB") << false << 16 * 1024 * 1024 << true;
        QTest::newRow("file a byte larger") << false << 16 * 1024 * 1024 + 1 << false;
        QTest::newRow("stream of 16 MB") << true << 16 * 1024 * 1024 << true;
        QTest::newRow("stream a byte longer") << true << 16 * 1024 * 1024 + 1 << false;
    }

    void textsAboveSixteenMegabytesAreRefused()
    {
        QFETCH(bool, stream);
        QFETCH(int, size);
        QFETCH(bool, read);
        QByteArray xml = "<Meldung/>";
        xml += QByteArray(size - xml.size(), '\n');
        QBuffer file(&xml);
        QVERIFY(file.open(QIODevice::ReadOnly));
        StreamedBytes flow(xml);
        QIODevice* device = stream ? static_cast<QIODevice*>(&flow) : &file;
        QDomDocument document;
        XmlRefusal refusal;
        QVERIFY(XmlDocumentReader::load(*device, document, nullptr, &refusal));
        QCOMPARE(refusal.reason(), read ? XmlRefusal::None : XmlRefusal::TooLarge);
        QCOMPARE(document.documentElement().tagName(), read ? QString("Meldung") : QString());
    }

    // The parser scans a token that one piece of the text leaves unfinished
    // again with the next piece. However long one token, the text is
    // scanned a few times over at the most.
    void longTokensAreScannedAboutOnce_data()
    {
        QTest::addColumn<QByteArray>("xml");
        const QByteArray token(8 * 1024 * 1024, 'n');
        QTest::newRow("element name") << "<Meldung><" + token + "/></Meldung>";
        QTest::newRow("attribute value") << "<Meldung a=\"" + token + "\"/>";
        QTest::newRow("comment") << "<Meldung><!--" + token + "--></Meldung>";
        QTest::newRow("instruction") << "<Meldung><?p " + token + "?></Meldung>";
        QTest::newRow("text") << "<Meldung>" + token + "</Meldung>";
        QTest::newRow("section") << "<Meldung><![CDATA[" + token + "]]></Meldung>";
    }

    void longTokensAreScannedAboutOnce()
    {
        QFETCH(QByteArray, xml);
        CountingHandler handler;
        GuardedXmlReader reader(handler);
        QVERIFY(reader.parse(xml));
        QVERIFY(reader.bytesScanned() >= xml.size());
        QVERIFY(reader.bytesScanned() <= 3 * qint64(xml.size()));
    }

    // A program asked to end during a parse reads no further piece of the
    // text: it is refused for the end, and neither tree nor file built of it.
    void theProgramsEndStopsTheParseAtItsNextPiece()
    {
        const qint64 piece = 4096;
        const QByteArray xml = MeldungElements::repeated("<a b=\"c\"/>", 10000);
        QVERIFY(xml.size() > 20 * piece);
        EndAskingHandler handler;
        GuardedXmlReader reader(handler, piece);
        const auto noEnd = qScopeGuard([] { ProgramEnd::withdraw(); });
        QVERIFY(!reader.parse(xml));
        QCOMPARE(reader.refusal().reason(), XmlRefusal::ProgramEnding);
        QCOMPARE(reader.bytesScanned(), piece);
        QVERIFY(handler.elements < 1000);

        QDomDocument document;
        XmlRefusal refusal;
        QVERIFY(XmlDocumentReader::load(xml, document, nullptr, &refusal));
        QCOMPARE(refusal.reason(), XmlRefusal::ProgramEnding);
        QVERIFY(document.documentElement().isNull());
        QVERIFY(refusal.text().contains("Das Programm wird beendet"));
    }

    // The same bytes give the same tree wherever the pieces they are read in
    // fall, also when the text breaks. A text the break cuts is left out
    // whole: how much of it the parser reported before depends on the pieces.
    void brokenTextGivesOneTreeInAnyPieces_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::newRow("end of a section in a text") << QByteArray("<r><a>kept</a>lost text]]></r>");
        QTest::newRow("lines before an unknown entity")
            << QByteArray("<r><a>kept</a>lost\nlines\r\nof text &x; after</r>");
        QTest::newRow("references before a byte of no encoding")
            << QByteArray("<r><a>kept</a>lost &amp; text &#xE9;\xff</r>");
        QTest::newRow("text before a broken tag")
            << QByteArray("<r><a>kept</a>lost text<b x=1/></r>");
        QTest::newRow("text before a wrong end tag")
            << QByteArray("<r><a>kept</a>lost text</a></r>");
        QTest::newRow("text before a broken comment")
            << QByteArray("<r><a>kept</a>lost text<!-- a -- b --></r>");
        QTest::newRow("text cut off") << QByteArray("<r><a>kept</a>lost text");
        QTest::newRow("section cut off") << QByteArray("<r><a>kept</a><![CDATA[lost text");
    }

    void brokenTextGivesOneTreeInAnyPieces()
    {
        QFETCH(QByteArray, xml);
        const QString whole = treeInPieces(xml, xml.size());
        for (int piece = 1; piece <= 64; ++piece)
            QCOMPARE(treeInPieces(xml, piece), whole);
        QVERIFY(whole.endsWith("<r><a>kept</a></r>"));
    }

    // The text is read in pieces of 1 MB, and why a broken one is not read
    // does not depend on where a piece ends: inside a character, broken or
    // whole, or after a whole one. After the document element what is not
    // white space, a comment or an instruction is junk, from its start,
    // however it goes on; a piece ending after its first character once
    // made the junk, not the bytes of no character after it, the reason.
    void reasonDoesNotDependOnWherePiecesEnd_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QByteArray>("tail");
        QTest::addColumn<QString>("reason");
        const auto notIn = [](const char* encoding, int column) {
            return QString("Grund: Die Datei ist nicht in ihrer Kodierung %1 geschrieben (Zeile 2, "
                           "Spalte %2).")
                .arg(encoding)
                .arg(column);
        };
        const QString junk = "junk after document element (2:1)";
        QTest::newRow("text: broken sequence after a character of two bytes")
            << QByteArray("<Meldung>") << QByteArray("\xc3\xa9\xe2\x82X</Meldung>")
            << notIn("UTF-8", 2);
        QTest::newRow("text: byte of no character after one of three bytes")
            << QByteArray("<Meldung>") << QByteArray("\xe2\x82\xac\xff</Meldung>")
            << notIn("UTF-8", 2);
        QTest::newRow("after the element: broken sequence")
            << QByteArray("<Meldung/>") << QByteArray("\xe2\x82X") << notIn("UTF-8", 1);
        QTest::newRow("after the element: sequence cut off at the end")
            << QByteArray("<Meldung/>") << QByteArray("\xe2\x82") << notIn("UTF-8", 1);
        QTest::newRow("after the element: junk of two bytes before a broken sequence")
            << QByteArray("<Meldung/>") << QByteArray("\xc3\xa9\xe2\x82X") << junk;
        QTest::newRow("after the element: junk before a byte of no character")
            << QByteArray("<Meldung/>") << QByteArray("ab\xff") << junk;
        QTest::newRow("after the element: parenthesis before a byte of no character")
            << QByteArray("<Meldung/>") << QByteArray(")\xff") << junk;
        QTest::newRow("after the element: parenthesis before a letter")
            << QByteArray("<Meldung/>") << QByteArray(")x") << junk;
        QTest::newRow("after the element: junk cut off in a character at the end")
            << QByteArray("<Meldung/>") << QByteArray("\xc3\xa9\xe2\x82") << junk;
        QTest::newRow("after the element: comment holding a byte of no character")
            << QByteArray("<Meldung/>") << QByteArray("<!-- \xff -->") << junk;
        QTest::newRow("after the element, US-ASCII: junk before a byte above it")
            << QByteArray("<?xml version=\"1.0\" encoding=\"US-ASCII\"?><Meldung/>")
            << QByteArray("a\xfc") << junk;
        QTest::newRow("after the element: white space and a comment before junk")
            << QByteArray("<Meldung/>") << QByteArray("<!-- -->\xc3\xa9\xff")
            << "junk after document element (2:9)";
    }

    void reasonDoesNotDependOnWherePiecesEnd()
    {
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, tail);
        QFETCH(QString, reason);
        // White space up to a line end puts the tail on line 2, with the end
        // of the first piece before each of its bytes in turn.
        for (int before = 0; before <= tail.size(); ++before) {
            const int blanks = int(GuardedXmlReader::pieceSize) - head.size() - before - 1;
            const QString read = reasonOf(head + QByteArray(blanks, ' ') + '\n' + tail);
            QVERIFY2(
                read == reason,
                qPrintable(QString("%1 bytes before the piece's end: %2").arg(before).arg(read)));
        }
    }

    void parseStopsAtWhatNoFormatHolds_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<bool>("refused");
        const int limit = GuardedXmlReader::maxDepth;
        QTest::newRow("nested to the limit") << nested(limit) << false;
        QTest::newRow("nested beyond the limit") << nested(limit + 1) << true;
        QTest::newRow("nested beyond the limit, UTF-16")
            << utf16(QString::fromLatin1(nested(limit + 1))) << true;
        QTest::newRow("document type") << QByteArray("<!DOCTYPE Meldung><Meldung/>") << true;
        QTest::newRow("internal entity")
            << QByteArray("<!DOCTYPE Meldung [<!ENTITY e \"x\">]><Meldung>&e;</Meldung>") << true;
        QTest::newRow("internal entity, UTF-16")
            << utf16("<!DOCTYPE Meldung [<!ENTITY e \"x\">]><Meldung>&e;</Meldung>") << true;
        QTest::newRow("words of an entity declaration in a comment")
            << QByteArray("<Meldung><!-- <!ENTITY e \"x\"> --><A/></Meldung>") << false;
        QTest::newRow("words of a document type in a section")
            << QByteArray("<Meldung><![CDATA[<!DOCTYPE M [<!ENTITY e \"x\">]>]]></Meldung>")
            << false;
    }

    void parseStopsAtWhatNoFormatHolds()
    {
        QFETCH(QByteArray, xml);
        QFETCH(bool, refused);
        QDomDocument document;
        XmlDocumentReader::SyntaxError error;
        const bool read = XmlDocumentReader::load(xml, document, &error);
        // A refused text leaves no tree, and no syntax error to report.
        QCOMPARE(document.documentElement().isNull(), refused);
        QVERIFY(read || !refused);
        QVERIFY(error.text.isEmpty());
    }

    // Nothing after the damage is read, so no limit is needed there.
    void brokenTextIsReadUpToTheDamage_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::newRow("nested deep after")
            << brokenBefore(QByteArray("<a x=\"/>\">").repeated(100000));
        QTest::newRow("end tags hidden in instructions")
            << brokenBefore(QByteArray("<a><?p </a>?>").repeated(100000));
        QTest::newRow("an entity after") << brokenBefore("<!DOCTYPE M [<!ENTITY e \"x\">]>");
    }

    void brokenTextIsReadUpToTheDamage()
    {
        QFETCH(QByteArray, xml);
        QDomDocument document;
        XmlDocumentReader::SyntaxError error;
        QVERIFY(!XmlDocumentReader::load(xml, document, &error));
        QCOMPARE(error.line, 1);
        QCOMPARE(error.column, 22);
        QCOMPARE(document.documentElement().tagName(), QString("Meldung"));
        QVERIFY(XmlDocumentReader::getNode("a", document).isNull());
    }

    void textsInOtherEncodingsRead_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("name");
        const QString latin = QString::fromUtf8("Müller ß");
        const QString euro = QString::fromUtf8("Müller € ß");
        QTest::newRow("Latin-1") << declared("ISO-8859-1", latin) << latin;
        QTest::newRow("windows-1252") << declared("windows-1252", euro) << euro;
        QTest::newRow("UTF-8 with byte-order mark") << declared("UTF-8", euro, true) << euro;
        QTest::newRow("UTF-16 with byte-order mark") << declared("UTF-16LE", euro, true) << euro;
        QTest::newRow("UTF-16 big-endian with byte-order mark")
            << declared("UTF-16BE", euro, true) << euro;
        QTest::newRow("UTF-16 without byte-order mark") << declared("UTF-16LE", euro) << euro;
        QTest::newRow("UTF-16, beyond the basic plane")
            << declared("UTF-16LE", QString::fromUcs4(U"\U0001F600"), true)
            << QString::fromUcs4(U"\U0001F600");
        QTest::newRow("windows-1252, beyond the basic plane by reference")
            << declared("windows-1252", "&#x1F600;") << QString::fromUcs4(U"\U0001F600");
        // The byte-order mark decides over the declaration.
        QTest::newRow("UTF-8 mark before a Latin-1 declaration")
            << written("UTF-8", "ISO-8859-1", latin, true) << latin;
        QTest::newRow("UTF-8 mark before an unknown encoding")
            << written("UTF-8", "x-unbekannt", latin, true) << latin;
        QTest::newRow("UTF-16 mark before a UTF-8 declaration")
            << written("UTF-16LE", "UTF-8", euro, true) << euro;
        QTest::newRow("UTF-16 big-endian mark before a Latin-1 declaration")
            << written("UTF-16BE", "ISO-8859-1", euro, true) << euro;
        QTest::newRow("UTF-16 mark before a windows-1252 declaration")
            << written("UTF-16LE", "windows-1252", euro, true) << euro;
        QTest::newRow("alias utf8") << written("UTF-8", "utf8", euro, false) << euro;
        QTest::newRow("alias latin1") << written("ISO-8859-1", "latin1", latin, false) << latin;
        QTest::newRow("alias UTF16 with byte-order mark")
            << written("UTF-16LE", "UTF16", euro, true) << euro;
    }

    void textsInOtherEncodingsRead()
    {
        QFETCH(QByteArray, xml);
        QDomDocument document;
        QVERIFY(XmlDocumentReader::load(xml, document));
        QTEST(XmlDocumentReader::text("Name", document), "name");
    }

    // Bytes that are no character of the encoding a text is read in stop the
    // parse there, and the reason names that encoding and the place; so
    // does an encoding nothing here reads.
    void encodingRefusalsSayWhy_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("reason");
        const auto notIn = [](const QString& encoding, int line, int column) {
            return QString(
                       "Grund: Die Datei ist nicht in ihrer Kodierung %1 geschrieben (Zeile %2, "
                       "Spalte %3).")
                .arg(encoding)
                .arg(line)
                .arg(column);
        };
        QTest::newRow("Latin-1 byte, nothing declared")
            << holding("", "M\xfcller") << notIn("UTF-8", 2, 17);
        QTest::newRow("Latin-1 byte, UTF-8 declared")
            << holding("UTF-8", "Gr\xfcn \xe4") << notIn("UTF-8", 2, 18);
        QTest::newRow("Latin-1 byte in an attribute")
            << QByteArray("<Meldung>\n\n<Name a=\"\xdf\"/></Meldung>") << notIn("UTF-8", 3, 10);
        QTest::newRow("Latin-1 byte after a character of two bytes")
            << holding("", "\xc3\xbc\xfc") << notIn("UTF-8", 2, 17);
        QTest::newRow("Latin-1 byte, UTF-8 mark before a Latin-1 declaration")
            << utf8Mark + holding("ISO-8859-1", "M\xfcller") << notIn("UTF-8", 2, 17);
        QTest::newRow("sequence cut off at the end")
            << QByteArray("<Meldung/>\n\xe2\x82") << notIn("UTF-8", 2, 1);
        QTest::newRow("surrogate in UTF-8") << holding("", "\xed\xa0\x80") << notIn("UTF-8", 2, 16);
        QTest::newRow("byte above ASCII, US-ASCII declared")
            << holding("US-ASCII", "M\xfcller") << notIn("US-ASCII", 2, 17);
        QTest::newRow("broken sequence, alias utf8 declared")
            << holding("utf8", "M\xfcller") << notIn("utf8", 2, 17);
        QTest::newRow("broken sequence, alias UTF8 declared")
            << holding("UTF8", "M\xc3") << notIn("UTF8", 2, 17);
        QTest::newRow("byte above ASCII, alias ascii declared")
            << holding("ascii", "M\xfcller") << notIn("ascii", 2, 17);
        QTest::newRow("lone surrogate in UTF-16")
            << written("UTF-16LE", "UTF-16", QString(QChar(0xdc00)), true)
            << notIn("UTF-16LE", 2, 16);
        QTest::newRow("UTF-16 declared, written in UTF-8")
            << holding("UTF-16", "Nord") << notIn("UTF-16", 1, 31);
        QTest::newRow("unknown encoding")
            << holding("x-unbekannt", "Nord")
            << QString("Grund: Die Kodierung „x-unbekannt“ der Datei ist unbekannt.");
        QTest::newRow("unknown encoding of a long name")
            << holding("x" + QByteArray(100000, 'y'), "Nord")
            << "Grund: Die Kodierung „x" + QString(XmlRefusal::maxShownName - 1, 'y') +
                   "…“ der Datei ist unbekannt.";
    }

    void encodingRefusalsSayWhy()
    {
        QFETCH(QByteArray, xml);
        QDomDocument document;
        XmlDocumentReader::SyntaxError error;
        XmlRefusal refusal;
        QVERIFY(XmlDocumentReader::load(xml, document, &error, &refusal));
        QTEST(refusal.text(), "reason");
        QVERIFY(document.documentElement().isNull());
        QVERIFY(error.text.isEmpty());
    }

    void lookupWalksDeepTreesWithoutRecursion()
    {
        QDomDocument document;
        QVERIFY(XmlDocumentReader::load(QByteArray("<Meldung/>"), document));
        QDomNode parent = document.documentElement();
        for (int level = 0; level < 5000; ++level)
            parent = parent.appendChild(document.createElement("a"));
        parent.appendChild(document.createElement("Verein"));
        QDomElement found;
        QDomElement missing;
        // A small stack, which a recursive walk of this tree would overflow.
        std::unique_ptr<QThread> lookup(QThread::create([&] {
            found = XmlDocumentReader::getNode("Verein", document);
            missing = XmlDocumentReader::getNode("Name", document);
        }));
        lookup->setStackSize(128 * 1024);
        lookup->start();
        QVERIFY(lookup->wait(10000));
        QCOMPARE(found.tagName(), QString("Verein"));
        QVERIFY(missing.isNull());
    }

    void lookupTakesDirectChildrenFirst()
    {
        QDomDocument document;
        QVERIFY(XmlDocumentReader::load(
            QByteArray("<Meldung><Starter><Verein>tief</Verein></Starter><Verein>direkt</Verein>"
                       "<verein>klein</verein></Meldung>"),
            document));
        const QDomElement root = document.documentElement();
        QCOMPARE(XmlDocumentReader::text("Verein", root), QString("direkt"));
        QCOMPARE(XmlDocumentReader::text("Verein", document), QString("direkt"));
        QCOMPARE(XmlDocumentReader::text("Verein", root.firstChildElement()), QString("tief"));
        QVERIFY(XmlDocumentReader::getNode("Verein", QDomNode()).isNull());
        QVERIFY(XmlDocumentReader::getNode("VEREIN", root).isNull());
    }
};

QTEST_MAIN(TestXmlDocument)
#include "tst_XmlDocument.moc"
