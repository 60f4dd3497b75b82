/*
 * Checks how DataExchange tells a file's exchange format from its suffix and, for some suffixes,
 * from its first bytes, and how it names formats and gives their default suffixes. Each
 * detectFormat row gives a file name, optional content and the expected format as the enum's
 * integer value. Rows with no content only get a path, so their result must come from the name
 * alone.
 */
#include "support/TestFolder.h"

#include "exchange/DataExchange.h"

#include <QTest>

// Registers the format enum with Qt's meta-type system so it can be held in a QVariant.
Q_DECLARE_METATYPE(DataExchange::EXTERNAL_FORMAT)

// Telling the exchange formats apart by suffix and first bytes.
class TestDataExchange : public QObject
{
    Q_OBJECT

private:
    // Scratch folder: filePath only builds a path, while write creates the file with the given
    // bytes and returns its path.
    TestFolder folder;

private slots:
    void detectFormat_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("format");
        const QByteArray meldung = "<?xml version=\"1.0\"?>\n<Meldung><Version/></Meldung>";
        // Suffix rows: the XQZ match ignores case, and a.tar.xqz keeps its format despite other
        // content, so the suffix wins. The no-dot row gets 0 even with a Meldung marker, the
        // UTF-16 row shows markers are matched as plain bytes, and the 10000-byte row shows only
        // the start of a file is searched.
        QTest::newRow("Entry.XQZ unread") << "Entry.XQZ" << QByteArray() << 5;
        QTest::newRow("a.tar.xqz") << "a.tar.xqz" << QByteArray("Kunstradmeldung") << 5;
        QTest::newRow("list.XLSX") << "list.XLSX" << QByteArray() << 11;
        QTest::newRow("x.xls") << "x.xls" << QByteArray() << 11;
        QTest::newRow("x.me5") << "x.me5" << QByteArray() << 1;
        QTest::newRow("x.ldb") << "x.ldb" << QByteArray() << 10;
        QTest::newRow("x.pdf") << "x.pdf" << QByteArray() << 7;
        QTest::newRow("no dot") << "Meldung" << meldung << 0;
        QTest::newRow("federation")
            << "k.xml" << QByteArray("<Kunstradmeldung><Meldedatum/></Kunstradmeldung>") << 2;
        QTest::newRow("native") << "n.xml" << meldung << 5;
        QTest::newRow("native with judgements")
            << "j.xml" << QByteArray("<Meldung><Wertungsblatt/></Meldung>") << 8;
        QTest::newRow("cycleball")
            << "c.xml" << QByteArray("<Kunstradmeldung/><cycleball_notification/>") << 14;
        QTest::newRow("no marker") << "o.xml" << QByteArray("<other/>") << 0;
        const QString utf16Text("<Meldung/>");
        const QByteArray utf16(reinterpret_cast<const char*>(utf16Text.utf16()),
                               utf16Text.size() * 2);
        QTest::newRow("UTF-16") << "u.xml" << utf16 << 0;
        QTest::newRow("marker after 10000 bytes")
            << "late.xml" << QByteArray(10000, ' ') + "<Meldung/>" << 0;
        QTest::newRow("training csv") << "t.csv" << QByteArray("Training;Zeit\n") << 12;
        QTest::newRow("TRAINING at byte 101")
            << "late.csv" << QByteArray(101, ';') + "TRAINING" << 13;
    }

    void detectFormat()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        // Formats told by the suffix alone are not written: they are never opened.
        const QString path =
            content.isEmpty() ? folder.filePath(name) : folder.write(name, content);
        // The enum is cast to int so it compares against the row's int column.
        QTEST(int(DataExchange::detectFormat(QFileInfo(path))), "format");
    }

    // A missing file acts as an empty one: .xml then gives FormatUnknown, while .csv still gives
    // FormatDulmCsv.
    void missingFilesReadAsEmpty()
    {
        QCOMPARE(DataExchange::detectFormat(QFileInfo(folder.filePath("fehlt.xml"))),
                 DataExchange::FormatUnknown);
        QCOMPARE(DataExchange::detectFormat(QFileInfo(folder.filePath("fehlt.csv"))),
                 DataExchange::FormatDulmCsv);
    }

    void suffixesAndNames()
    {
        using DE = DataExchange;
        QCOMPARE(QString(DE::defaultSuffix(DE::FormatCompressedXml)), QString("xqz"));
        QCOMPARE(QString(DE::defaultSuffix(DE::FormatHKG)), QString("xls"));
        // 0, 6, 15 and the out-of-range -1 all have no default suffix and give an empty string.
        for (int format : {0, 6, 15, -1})
            QCOMPARE(QString(DE::defaultSuffix(DE::EXTERNAL_FORMAT(format))), QString());
        // The expected names keep their double blanks; 6 and the out-of-range 99 both fall back to
        // "unknown".
        QCOMPARE(DE::formatName(DE::FormatXml), QString("Tarv  (XML,XQZ)"));
        QCOMPARE(DE::formatName(DE::FormatCompressedXml), DE::formatName(DE::FormatAnyXml));
        QCOMPARE(DE::formatName(DE::FormatKurasXml), QString("BDR/Kuras  (XML)"));
        QCOMPARE(DE::formatName(DE::EXTERNAL_FORMAT(6)), QString("unknown"));
        QCOMPARE(DE::formatName(DE::EXTERNAL_FORMAT(99)), QString("unknown"));
    }
};

QTEST_MAIN(TestDataExchange)
#include "tst_DataExchange.moc"
