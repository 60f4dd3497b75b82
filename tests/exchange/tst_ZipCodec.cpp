/*
 * Tests zip and unZip, which store a whole file as one block in the layout qCompress writes and
 * restore it. Failed unpacks must report which UnzipFailure kind they met and leave no output file
 * behind.
 */
#include "support/TestFolder.h"

#include "exchange/ZipCodec.h"

#include <QFileInfo>
#include <QTest>
#include <QtEndian>

// Lets UnzipFailure serve as a column type in the data rows.
Q_DECLARE_METATYPE(UnzipFailure)

// The codec of the compressed registration file.
class TestZipCodec : public QObject
{
    Q_OBJECT

private:
    TestFolder folder;

    // The block with its length header replaced by another claim.
    static QByteArray claiming(quint32 size, QByteArray block)
    {
        // Overwrites the four-byte big-endian length that qCompress puts before the zlib stream,
        // leaving the stream itself untouched.
        qToBigEndian<quint32>(size, block.data());
        return block;
    }

private slots:
    void zipWritesQtsBlockThatUnzipsByteForByte()
    {
        const QByteArray plain = "<?xml version=\"1.0\"?>\n<Meldung>\n <Version>1</Version>\n"
                                 "</Meldung>\n";
        const QString packed = folder.filePath("a.xqz");
        QVERIFY(zip(plain, packed));
        // The packed file equals qCompress at level 9, byte for byte.
        QCOMPARE(TestFolder::readFile(packed), qCompress(plain, 9));
        const QString unpacked = folder.filePath("a.xml");
        QVERIFY(unZip(packed, unpacked));
        QCOMPARE(TestFolder::readFile(unpacked), plain);

        const QString fromFile = folder.filePath("b.xqz");
        // Zipping the unpacked file by its path gives the same bytes as zipping its content.
        QVERIFY(zip(unpacked, fromFile));
        QCOMPARE(TestFolder::readFile(fromFile), TestFolder::readFile(packed));
    }

    // A block that unpacks beyond the cap, one that begins as a block but
    // does not unpack to what it claims (cut, damaged) and bytes that are no
    // block are told apart.
    void unZipRefusesWhatIsNoBlock_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<UnzipFailure>("failure");
        QByteArray bad = qCompress(QByteArray("Meldung"), 9);
        // Flipping bits of the last byte damages the end of the zlib stream while its header stays
        // valid.
        bad[bad.size() - 1] = char(bad.at(bad.size() - 1) ^ 0x55);
        // The cap written out, so that raising it is noticed.
        const int cap = 16 * 1024 * 1024;
        QByteArray huge(4, '\0');
        qToBigEndian<quint32>(cap + 1, huge.data());
        // A header claiming one byte above the cap, followed by the zlib stream of "x" without
        // qCompress's own header. This counts as damaged, not too large.
        huge += qCompress(QByteArray("x")).mid(4);
        const QByteArray whole = qCompress(QByteArray("<Meldung>") + QByteArray(5000, 'M'), 9);
        const UnzipFailure none = UnzipFailure::NoBlock;
        const UnzipFailure damaged = UnzipFailure::Damaged;
        QTest::newRow("three bytes") << QByteArray("abc") << none;
        QTest::newRow("plain XML") << QByteArray("<?xml version=\"1.0\"?><Meldung/>") << none;
        QTest::newRow("plain XML, a BOM of UTF-16")
            << QByteArray("\xff\xfe<\0?\0x\0m\0l\0", 12) << none;
        QTest::newRow("bad zlib") << bad << damaged;
        QTest::newRow("cut in the middle of its stream") << whole.left(whole.size() / 2) << damaged;
        // Six bytes hold the length header and the two-byte zlib header, and nothing of the
        // stream.
        QTest::newRow("cut after its zlib header") << whole.left(6) << damaged;
        QTest::newRow("claim above the cap") << huge << damaged;
        QTest::newRow("empty") << QByteArray() << none;
        QTest::newRow("stream longer than its claim")
            << claiming(1000, qCompress(QByteArray(4 * 1024 * 1024, 'M'), 9)) << damaged;
        QTest::newRow("stream shorter than its claim")
            << claiming(2000, qCompress(QByteArray(1000, 'M'), 9)) << damaged;
        // An honest header for a stream that really unpacks past the cap is the only row reported
        // as too large.
        QTest::newRow("stream beyond the cap")
            << qCompress(QByteArray(cap + 1, 'M'), 9) << UnzipFailure::TooLarge;
    }

    void unZipRefusesWhatIsNoBlock()
    {
        QFETCH(QByteArray, content);
        const QString source = folder.write("in.xqz", content);
        const QString target = folder.filePath("out.xml");
        QFETCH(UnzipFailure, failure);
        // told starts at a kind other than the expected one, so the comparison proves that unZip
        // set it.
        UnzipFailure told =
            failure == UnzipFailure::NoBlock ? UnzipFailure::Damaged : UnzipFailure::NoBlock;
        QVERIFY(!unZip(source, target, &told));
        QCOMPARE(told, failure);
        QVERIFY(!QFile::exists(target));
    }

    void unZipTakesSixteenMegabytes()
    {
        // Exactly the cap, 16 MiB, still unpacks.
        const QString source =
            folder.write("in.xqz", qCompress(QByteArray(16 * 1024 * 1024, 'M'), 9));
        const QString target = folder.filePath("sixteen.xml");
        QVERIFY(unZip(source, target));
        QCOMPARE(QFileInfo(target).size(), 16 * 1024 * 1024);
    }

    void missingSourceOrFolderFails()
    {
        QVERIFY(!unZip(folder.filePath("fehlt.xqz"), folder.filePath("out.xml")));
        // Zipping into a folder that does not exist fails.
        QVERIFY(!zip(QByteArray("x"), folder.filePath("fehlt/out.xqz")));
        QVERIFY(!QFile::exists(folder.filePath("out.xml")));
    }
};

QTEST_MAIN(TestZipCodec)
#include "tst_ZipCodec.moc"
