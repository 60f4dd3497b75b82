#include "support/XmlImportTest.h"

#include "exchange/XmlImport.h"

#include <QFile>
#include <QLocale>
#include <QTest>

// Registration files as large or as costly as the reader allows, and those
// beyond: read within little memory, or refused unread and told their size.
class TestXmlImportSize : public XmlImportTest
{
    Q_OBJECT

private slots:
    void init() { environment.clearBoxes(); }

    // The longest tokens the caps allow, compressed, are read within the
    // memory the tree's budget allows: the unpacked text and one long token
    // beside the tree are small.
    void longestTokensWithinTheCapsTakeLittleMemory_data() { addCostlyKinds(true); }

    void longestTokensWithinTheCapsTakeLittleMemory()
    {
        QFETCH(QByteArray, kind);
        readsCostlyText(kind);
    }

    // A file of 16 MB, written out here rather than taken from the cap so
    // that raising the cap is noticed, is read; one longer, plain or
    // unpacked, is refused unread, for its size alone: its format is the
    // expected one. Each is a small file and white space.
    void filesAboveSixteenMegabytesAreRefusedUnread_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("message");
        // Sizes in MB of 1,000,000 bytes, as file managers give them: a file
        // a byte beyond the cap is told with as many decimals as it takes.
        QTest::newRow("plain, 16 MB") << "p.xml" << 16 * 1024 * 1024 << QString();
        QTest::newRow("plain, a byte more")
            << "p.xml" << 16 * 1024 * 1024 + 1
            << QStringLiteral("Die Datei ist zu groß: 16.777217 MB. Eine Datei darf höchstens "
                              "16.777216 MB groß sein.");
        QTest::newRow("compressed, 16 MB") << "c.xqz" << 16 * 1024 * 1024 << QString();
        QTest::newRow("compressed, a byte more")
            << "c.xqz" << 16 * 1024 * 1024 + 1
            << QStringLiteral("Die gepackte Datei ist zu groß: entpackt hätte sie mehr als "
                              "16.8 MB. Eine Datei darf entpackt höchstens 16.8 MB groß sein.");
    }

    void filesAboveSixteenMegabytesAreRefusedUnread()
    {
        QFETCH(QString, name);
        QFETCH(int, size);
        QFETCH(QString, message);
        const bool read = message.isEmpty();
        QByteArray text = fixture("small.xml");
        text += QByteArray(size - text.size(), '\n');
        if (name.endsWith("xqz"))
            text = qCompress(text, 9);
        const QString path = folder.write(name, text);
        text.clear();
        XmlImport source(path);
        QCOMPARE(source.message, message);
        QCOMPARE(source.import(), read);
        QCOMPARE(source.competitors.size(), read ? 2 : 0);
        QVERIFY(environment.boxTitles().isEmpty());
    }

    // A file manager gives a file's size in MB of 1,000,000 bytes, and the
    // German interface writes decimals with a comma: so does the refusal of a
    // file too large.
    void aFileTooLargeIsToldItsSizeAsAFileManagerGivesIt()
    {
        const QString path = folder.write("gross.xml", fixture("small.xml"));
        QFile file(path);
        QVERIFY(file.resize(89456789));
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        XmlImport source(path);
        QLocale::setDefault(before);
        QCOMPARE(source.message, QString("Die Datei ist zu groß: 89,5 MB. Eine Datei darf "
                                         "höchstens 16,8 MB groß sein."));
    }
};

QTEST_MAIN(TestXmlImportSize)
#include "tst_XmlImportSize.moc"
