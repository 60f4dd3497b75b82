/*
 * Checks MenuBarText::text, which turns an integer key into a menu label. A data table fixes the
 * German text for chosen keys, including keys that give the fallback "unknown id". Two further
 * cases check that keys 182 and 206 read alike and that a translator installed at run time changes
 * what the next call returns. The translator case reads several keys, removes the translator and
 * reads key 0 again, so the text must be looked up on each call rather than kept from an earlier
 * one.
 */
#include "widgets/MenuBarText.h"

#include <QApplication>
#include <QTest>
#include <QTranslator>

namespace {
// A language whose every text is the German one in capitals, with the
// address labels ending in " :" as some languages write them.
class ShoutingTranslator : public QTranslator
{
public:
    // Ignores the disambiguation and plural arguments. It upper-cases the source text and, for the
    // context "AddressDB" only, drops every colon and appends " :", so "Name:" becomes "NAME :".
    // The expectations for keys 141 and 142 in translatedOnEveryCall depend on this rule.
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        QString text = QString::fromUtf8(sourceText).toUpper();
        if (QByteArray(context) == "AddressDB")
            text.remove(':').append(" :");
        return text;
    }
    // Reports itself as holding translations even though it loads no file, so it is treated as a
    // translator with content.
    bool isEmpty() const override { return false; }
};
} // namespace

class TestMenuBarText : public QObject
{
    Q_OBJECT

private slots:
    // Keys 5, 98 and -1 have no text and give the fallback. Keys 900 and 901 both read "Help", and
    // 12, 13 and 110 end in three dots.
    void germanTexts_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("file menu") << 0 << "Datei";
        QTest::newRow("club without colon") << 2 << "Verein";
        QTest::newRow("athlete label") << 3 << "Sportler";
        QTest::newRow("score sheet label") << 4 << "Wertungsbogen";
        QTest::newRow("open with dots") << 12 << "Open...";
        QTest::newRow("save with dots") << 13 << "Save...";
        QTest::newRow("language with dots") << 110 << "Sprache...";
        QTest::newRow("first name first") << 141 << "Vorname Nachname";
        QTest::newRow("family name first") << 142 << "Nachname, Vorname";
        QTest::newRow("comma") << 146 << ",  (Komma)";
        QTest::newRow("ruleset") << 201 << "Reglement";
        QTest::newRow("help menu") << 900 << "Help";
        QTest::newRow("help entry") << 901 << "Help";
        QTest::newRow("about base") << 912 << QString::fromUtf8("über Tolme");
        QTest::newRow("about Qt") << 990 << "About Qt";
        QTest::newRow("no text") << 5 << "unknown id";
        QTest::newRow("separator") << 98 << "unknown id";
        QTest::newRow("negative") << -1 << "unknown id";
    }

    void germanTexts()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        QCOMPARE(MenuBarText::text(key), text);
    }

    void bothUpdateEntriesReadTheSame()
    {
        QCOMPARE(MenuBarText::text(182), MenuBarText::text(206));
    }

    // Every read happens between installTranslator and removeTranslator, so each call meets the
    // translator. The last compare runs after removal and must be German again.
    void translatedOnEveryCall()
    {
        ShoutingTranslator translator;
        QCoreApplication::installTranslator(&translator);
        const QString first = MenuBarText::text(141);
        const QString family = MenuBarText::text(142);
        const QString file = MenuBarText::text(0);
        const QString helpEntry = MenuBarText::text(901);
        const QString unknown = MenuBarText::text(5);
        QCoreApplication::removeTranslator(&translator);

        // The doubled space and the trailing space are part of the expected text, as this
        // translator shapes the address labels.
        QCOMPARE(first, QString("VORNAME  NACHNAME "));
        QCOMPARE(family, QString("NACHNAME , VORNAME "));
        QCOMPARE(file, QString("DATEI"));
        QCOMPARE(helpEntry, QString("HELP"));
        // The fallback for a key without text comes back untranslated, even with the translator
        // installed.
        QCOMPARE(unknown, QString("unknown id"));
        QCOMPARE(MenuBarText::text(0), QString("Datei"));
    }
};

QTEST_MAIN(TestMenuBarText)
#include "tst_MenuBarText.moc"
