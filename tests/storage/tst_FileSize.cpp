#include "storage/FileSize.h"

#include <QLocale>
#include <QTest>

// Sizes of files as the user reads them.
class TestFileSize : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    // As a file manager gives a size (MB of 1,000,000 bytes), in the number
    // format of the language: a file of 85.4 MiB is one of 89.5 MB.
    void aSizeIsGivenAsAFileManagerGivesIt_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        const QLocale german(QLocale::German, QLocale::Germany);
        QTest::newRow("C, MB") << QLocale::c() << qint64(89456789) << "89.5 MB";
        QTest::newRow("German, MB") << german << qint64(89456789) << "89,5 MB";
        QTest::newRow("German, kB") << german << qint64(17500) << "17,5 kB";
        QTest::newRow("German, GB") << german << qint64(2500000000) << "2,5 GB";
    }

    void aSizeIsGivenAsAFileManagerGivesIt()
    {
        QFETCH(QLocale, locale);
        QFETCH(qint64, bytes);
        QLocale::setDefault(locale);
        QTEST(FileSize::text(bytes), "text");
    }

    // A size beyond a limit never reads as the limit itself.
    void aSizeBeyondALimitIsToldApartFromIt_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("most");
        const qint64 sixteen = 16 * 1024 * 1024;
        QTest::newRow("far beyond") << qint64(89456789) << sixteen << "89,5 MB"
                                    << "16,8 MB";
        QTest::newRow("a byte beyond") << sixteen + 1 << sixteen << "16,777217 MB"
                                       << "16,777216 MB";
        QTest::newRow("a kilobyte beyond") << sixteen + 1000 << sixteen << "16,778 MB"
                                           << "16,777 MB";
    }

    void aSizeBeyondALimitIsToldApartFromIt()
    {
        QFETCH(qint64, bytes);
        QFETCH(qint64, limit);
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const QPair<QString, QString> texts = FileSize::beyond(bytes, limit);
        QTEST(texts.first, "size");
        QTEST(texts.second, "most");
    }
};

QTEST_GUILESS_MAIN(TestFileSize)
#include "tst_FileSize.moc"
