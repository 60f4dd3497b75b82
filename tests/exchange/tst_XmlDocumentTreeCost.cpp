#include "support/CostlyXml.h"
#include "support/CountingHandler.h"
#include "support/HostileXml.h"
#include "support/MeldungElements.h"
#include "support/StreamedBytes.h"

#include "exchange/GuardedXmlReader.h"
#include "exchange/ParserMemory.h"
#include "exchange/XmlDocumentReader.h"

#include <QBuffer>
#include <QTest>

// What the XML reader charges the tree it builds, and how the charge stops a
// parse.
class TestXmlDocumentTreeCost : public QObject
{
    Q_OBJECT

private slots:
    // What a tree keeps is charged as it is parsed, and bounded: its nodes,
    // the strings of their values and texts and of names not shared. Counted
    // whole before any is handed on, no attribute of a refused element is.
    void treeCostStopsTheParse_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<int>("reason");
        QTest::addColumn<int>("mostElements");
        const int manyAttributes = GuardedXmlReader::maxAttributes;
        const int fitting = CostlyXml::fitting(CostlyXml::elementCost(0, 0)) - 10;
        QTest::newRow("short elements")
            << MeldungElements::repeated("<a/>", fitting) << int(XmlRefusal::None) << fitting + 1;
        QTest::newRow("short elements beyond the budget")
            << MeldungElements::repeated("<a/>", fitting + 20) << int(XmlRefusal::TooManyNodes)
            << fitting + 11;
        // White space between elements is kept by no tree.
        QTest::newRow("short elements on lines of their own")
            << MeldungElements::repeated("\n    <a/>", fitting) + "\n"
            << int(XmlRefusal::None) << fitting + 1;
        const qint64 word = GuardedXmlReader::elementBytes + GuardedXmlReader::textBytes +
                            GuardedXmlReader::stringBytes + 2 * 120;
        const int words = CostlyXml::fitting(word);
        QTest::newRow("texts of long words")
            << MeldungElements::repeated("<a>" + QByteArray(120, 'x') + "</a>", words + 10)
            << int(XmlRefusal::TooManyNodes) << words + 2;
        const int wide = CostlyXml::fitting(CostlyXml::elementCost(manyAttributes, 0));
        QTest::newRow("elements of many attributes")
            << MeldungElements::repeated(
                   MeldungElements::attributes(manyAttributes, 0).replace("<Meldung", "<a"),
                   wide + 10)
            << int(XmlRefusal::TooManyNodes) << wide + 2;
        QTest::newRow("attributes of few characters")
            << MeldungElements::attributes(manyAttributes, 0) << int(XmlRefusal::None) << 1;
        QTest::newRow("attributes beyond the limit")
            << MeldungElements::attributes(manyAttributes + 1, 0)
            << int(XmlRefusal::TooManyAttributes) << 0;
    }

    void treeCostStopsTheParse()
    {
        QFETCH(QByteArray, xml);
        QFETCH(int, reason);
        QFETCH(int, mostElements);
        CountingHandler handler;
        GuardedXmlReader reader(handler);
        QCOMPARE(reader.parse(xml), reason == XmlRefusal::None);
        QCOMPARE(int(reader.refusal().reason()), reason);
        QVERIFY(handler.elements <= mostElements);
    }

    // The charge is what the tree keeps: no comment or instruction, and no
    // white space alone between elements, but white space that is an
    // element's whole content; a name shared with others costs nothing of
    // its own.
    void whatTheTreeKeepsIsCharged_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<qint64>("cost");
        const qint64 element = GuardedXmlReader::elementBytes;
        const auto text = [](int length) {
            return GuardedXmlReader::textBytes + GuardedXmlReader::stringBytes + 2 * length;
        };
        const qint64 attribute = GuardedXmlReader::attributeBytes + GuardedXmlReader::stringBytes;
        // Each name shared once: the root and names of one letter.
        const auto shared = [](int letters) {
            return GuardedXmlReader::sharedNameCost(7) +
                   letters * GuardedXmlReader::sharedNameCost(1);
        };
        QTest::newRow("element") << QByteArray("<Meldung/>") << element + shared(0);
        QTest::newRow("white space between elements")
            << QByteArray("<Meldung>\n  <a/>\r\n\t<b/> \n</Meldung>") << 3 * element + shared(2);
        QTest::newRow("white space as the whole content")
            << QByteArray("<Meldung><a>  </a></Meldung>") << 2 * element + text(2) + shared(1);
        QTest::newRow("white space around a comment as the whole content")
            << QByteArray("<Meldung><a> <!-- c --> </a></Meldung>")
            << 2 * element + text(2) + shared(1);
        QTest::newRow("text around a comment and an instruction")
            << QByteArray("<Meldung>ab<!-- c -->cd<?p x?>e</Meldung>")
            << element + text(5) + shared(0);
        QTest::newRow("text beside elements")
            << QByteArray("<Meldung> x <a/></Meldung>") << 2 * element + text(3) + shared(1);
        QTest::newRow("attributes")
            << QByteArray("<Meldung a=\"12\" b=\"\"/>")
            << element + GuardedXmlReader::attributeTableBytes + 2 * attribute + 2 * 2 + shared(2);
        QByteArray distinct;
        for (int i = 0; i < 1100; ++i)
            distinct += "<n" + QByteArray::number(10000 + i) + "/>";
        // The root takes the first place among the shared names.
        QTest::newRow("names beyond those shared")
            << MeldungElements::repeated(distinct, 1)
            << 1101 * element + shared(0) + 1023 * GuardedXmlReader::sharedNameCost(6) +
                   (1100 - 1023) * (48 + 2 * 6);
        // A name shared costs its string once, however long.
        QByteArray longNames;
        for (int i = 0; i < 1000; ++i)
            longNames += "<" + QByteArray::number(i).rightJustified(4000, 'n') + "/>";
        QTest::newRow("long names shared")
            << MeldungElements::repeated(longNames, 1)
            << 1001 * element + shared(0) + 1000 * GuardedXmlReader::sharedNameCost(4000);
    }

    void whatTheTreeKeepsIsCharged()
    {
        QFETCH(QByteArray, xml);
        CountingHandler handler;
        GuardedXmlReader reader(handler);
        QVERIFY(reader.parse(xml));
        QTEST(reader.cost(), "cost");
    }

    // The parser's table of names is charged beside the tree: a text of names
    // of their own is refused where the two together pass the budget, before
    // the parser runs out of the memory it may have. The table is given back
    // with the parser when the parse ends.
    void theParsersTableOfNamesIsCharged()
    {
        const QByteArray xml = CostlyXml::text("distinct-names");
        ParserMemory::resetPeak();
        CountingHandler handler;
        GuardedXmlReader reader(handler);
        QVERIFY(!reader.parse(xml));
        QCOMPARE(reader.refusal().reason(), XmlRefusal::TooManyNodes);
        QVERIFY(reader.cost() < GuardedXmlReader::maxTreeBytes);
        QVERIFY(reader.cost() + ParserMemory::peak() > GuardedXmlReader::maxTreeBytes);
        QVERIFY(ParserMemory::peak() < ParserMemory::maxBytes);
        QCOMPARE(reader.parserBytes(), qint64(0));
        QCOMPARE(ParserMemory::held(), qint64(0));
    }
};

QTEST_MAIN(TestXmlDocumentTreeCost)
#include "tst_XmlDocumentTreeCost.moc"
