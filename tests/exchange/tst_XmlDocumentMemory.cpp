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

// The memory the XML reader takes: the parser's bounded, a tree over its
// budget held to little beyond it, and all of it given back once refused.
class TestXmlDocumentMemory : public QObject
{
    Q_OBJECT

private slots:
    // The parser gathers every attribute of a tag, and the whole of a token a
    // piece leaves unfinished, in memory of its own before anything is handed
    // on: that memory is bounded as it is taken, while a token as long as a
    // text may be still reads.
    void parserMemoryIsBounded_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<int>("reason");
        QByteArray many;
        for (int i = 0; i < 1100000; ++i)
            many += " a" + QByteArray::number(i) + "=\"\"";
        QTest::newRow("a tag of a million attributes")
            << "<Meldung" + many + "/>" << int(XmlRefusal::TooManyNodes);
        const QByteArray token(XmlDocumentReader::maxSize - 64, 'n');
        QTest::newRow("the longest attribute value")
            << "<Meldung a=\"" + token + "\"/>" << int(XmlRefusal::None);
        QTest::newRow("the longest element name")
            << "<Meldung><" + token + "/></Meldung>" << int(XmlRefusal::None);
    }

    void parserMemoryIsBounded()
    {
        QFETCH(QByteArray, xml);
        QFETCH(int, reason);
        ParserMemory::resetPeak();
        CountingHandler handler;
        GuardedXmlReader reader(handler);
        QCOMPARE(reader.parse(xml), reason == XmlRefusal::None);
        QCOMPARE(int(reader.refusal().reason()), reason);
        QVERIFY(ParserMemory::peak() > 0);
        QVERIFY(ParserMemory::peak() <= ParserMemory::maxBytes);
    }

    // The parser keeps every element and attribute name of a text in a table
    // of its own to the end of the parse: a name of its own for each element
    // takes it about a third of what it takes the tree. Read as a stream, a
    // tree is built up to its budget, which the table and the shared names
    // are charged to as well. A file is measured before its tree is built:
    // one refused holds no more than the parser's table.
    void treesOverTheBudgetHoldLittleBeyondIt_data()
    {
        QTest::addColumn<QByteArray>("kind");
        QTest::addColumn<bool>("stream");
        QTest::addColumn<long>("mostMegabytes");
        // The budget, and a piece of the text beside it.
        const long budget = long(GuardedXmlReader::maxTreeBytes / (1024 * 1024)) + 16;
        const long table = long(ParserMemory::maxBytes / (1024 * 1024)) + 16;
        QTest::newRow("distinct names, stream") << QByteArray("distinct-names") << true << budget;
        QTest::newRow("namespace prefixes, stream") << QByteArray("prefixes") << true << budget;
        QTest::newRow("distinct names, file") << QByteArray("distinct-names") << false << table;
        QTest::newRow("dense own file, file") << QByteArray("dense-teams") << false << 32L;
    }

    void treesOverTheBudgetHoldLittleBeyondIt()
    {
        QFETCH(QByteArray, kind);
        QFETCH(bool, stream);
        QFETCH(long, mostMegabytes);
        QByteArray xml = CostlyXml::text(kind);
        QBuffer file(&xml);
        QVERIFY(file.open(QIODevice::ReadOnly));
        StreamedBytes flow(xml);
        QIODevice* device = stream ? static_cast<QIODevice*>(&flow) : &file;
        HostileXml::resetPeak();
        QDomDocument document;
        XmlRefusal refusal;
        QVERIFY(XmlDocumentReader::load(*device, document, nullptr, &refusal));
        QCOMPARE(refusal.reason(), XmlRefusal::TooManyNodes);
        QVERIFY2(HostileXml::peakGrowthMegabytes() < mostMegabytes,
                 qPrintable(QString::number(HostileXml::peakGrowthMegabytes())));
    }

    // The memory of a tree built before the refusal goes back to the system.
    // Read as a stream, the text is not measured first.
    void refusedTreeKeepsNoMemory()
    {
        const qint64 cost = GuardedXmlReader::elementBytes + GuardedXmlReader::textBytes +
                            GuardedXmlReader::stringBytes + 2;
        StreamedBytes xml(MeldungElements::repeated("<a>x</a>", CostlyXml::fitting(cost) + 1000));
        const long before = HostileXml::residentMegabytes();
        QDomDocument document;
        XmlRefusal refusal;
        QVERIFY(XmlDocumentReader::load(xml, document, nullptr, &refusal));
        QCOMPARE(refusal.reason(), XmlRefusal::TooManyNodes);
        // The tree took all its budget.
        QVERIFY(HostileXml::peakMegabytes() > before + 30);
        QVERIFY(HostileXml::residentMegabytes() < before + 20);
    }
};

QTEST_MAIN(TestXmlDocumentMemory)
#include "tst_XmlDocumentMemory.moc"
