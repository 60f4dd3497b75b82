/*
 * Tests how Language finds language folders among the subfolders of the current directory, and how
 * the LanguageSelector combo box shows them. A subfolder counts when it has a ruleset file, a
 * lang.txt entry or a flag that loads. The display name comes from the first line of lang.txt, and
 * flags must stay within the picture limits. Language caches the folders for the run, so init and
 * cleanup call resetForTests to start each test with an empty cache.
 */
#include "support/OversizedPicture.h"
#include "support/TestFolder.h"

#include "widgets/Language.h"
#include "widgets/LanguageSelector.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Writes a small valid PNG as flag.png, which is enough on its own to make a folder a language.
void writeFlag(const QString& folder)
{
    QImage flag(12, 8, QImage::Format_RGB32);
    flag.fill(Qt::darkGreen);
    QVERIFY(flag.save(folder + "/flag.png"));
}

QStringList codesOf(const QList<LanguageData>& languages)
{
    QStringList codes;
    for (const LanguageData& language : languages)
        codes << language.code;
    return codes;
}

QStringList itemsOf(const QComboBox& combo)
{
    QStringList items;
    for (int index = 0; index < combo.count(); ++index)
        items << combo.itemText(index);
    return items;
}

} // namespace

// Each test runs in a program directory of its own, made current.
class TestLanguage : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir* programDir = nullptr;
    QString startDir;

    void makeFolder(const QString& name) { QVERIFY(QDir(programDir->path()).mkpath(name)); }
    QString folder(const QString& name) const { return programDir->filePath(name); }

    // One folder per case. AA has only a loadable flag. BB has a flag file that is no picture and
    // no lang.txt. CC has a name surrounded by blanks, followed by a second line. DD has a
    // 20-character name. EE has a ruleset and a name. FF has a folder called lang.txt. GG has 14
    // letters followed by a two-byte character. HH has a blank line. plain is empty, and .hidden
    // holds a ruleset.
    void makeLanguageFolders()
    {
        makeFolder("AA");
        writeFlag(folder("AA"));
        makeFolder("BB");
        // Text under the name of a PNG does not load, so BB is not a language.
        QVERIFY(TestFolder::writeFile(folder("BB/flag.png"), "no picture at all"));
        makeFolder("CC");
        QVERIFY(TestFolder::writeFile(folder("CC/lang.txt"), "   Cesky \t \nsecond line\n"));
        makeFolder("DD");
        QVERIFY(TestFolder::writeFile(folder("DD/lang.txt"), "ABCDEFGHIJKLMNOPQRST\n"));
        makeFolder("EE");
        QVERIFY(TestFolder::writeFile(folder("EE/Reglement.ldb"), ""));
        QVERIFY(TestFolder::writeFile(folder("EE/lang.txt"), "English"));
        // The lang.txt entry exists but cannot be read as a file; the expected lists still count
        // FF as a language.
        makeFolder("FF/lang.txt");
        makeFolder("GG");
        QVERIFY(TestFolder::writeFile(folder("GG/lang.txt"), "Deutschsprachi\xc3\xa4"));
        makeFolder("HH");
        QVERIFY(TestFolder::writeFile(folder("HH/lang.txt"), "  \n"));
        makeFolder("plain");
        // The ruleset inside a hidden folder does not count, because .hidden is absent from every
        // expected list.
        makeFolder(".hidden");
        QVERIFY(TestFolder::writeFile(folder(".hidden/Reglement.ldb"), ""));
    }

private slots:
    void init()
    {
        Language::resetForTests();
        programDir = new QTemporaryDir;
        startDir = QDir::currentPath();
        QVERIFY(QDir::setCurrent(programDir->path()));
    }

    void cleanup()
    {
        QDir::setCurrent(startDir);
        delete programDir;
        Language::resetForTests();
    }

    void foldersWithRulesetNameOrLoadableFlagAreLanguages()
    {
        makeLanguageFolders();
        const QList<LanguageData> all = Language::getLanguages(false);
        // The codes come out in alphabetical order and leave out BB, plain and .hidden.
        QCOMPARE(codesOf(all), QStringList({"AA", "CC", "DD", "EE", "FF", "GG", "HH"}));

        // Without a lang.txt, the code itself is used as the display name.
        QCOMPARE(all.at(0).displayName, QString("AA"));
        QVERIFY(!all.at(0).flag.isNull());
        QVERIFY(!all.at(0).hasRuleset);
        QVERIFY(all.at(1).flag.isNull());
        QVERIFY(all.at(3).hasRuleset);
    }

    // A folder still counts as a language when its flag is refused; only the flag stays null.
    void flagsComeInOnlyWithinThePictureLimits_data()
    {
        QTest::addColumn<QByteArray>("flag");
        QTest::addColumn<bool>("shown");
        QTest::newRow("within") << OversizedPicture::encoded(QImage(12, 8, QImage::Format_RGB32),
                                                             "PNG")
                                << true;
        QTest::newRow("asking too much work") << OversizedPicture::jpeg() << false;
        QTest::newRow("too large") << OversizedPicture::png() << false;
    }
    void flagsComeInOnlyWithinThePictureLimits()
    {
        QFETCH(QByteArray, flag);
        makeFolder("AA");
        QVERIFY(TestFolder::writeFile(folder("AA/lang.txt"), "Aa"));
        QVERIFY(TestFolder::writeFile(folder("AA/flag.png"), flag));
        LanguageData language;
        QVERIFY(Language::getLangData("AA", language));
        QTEST(!language.flag.isNull(), "shown");
    }

    void displayNameIsTheFirstLineCutAndTrimmed_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("displayName");
        QTest::newRow("blanks around") << "CC"
                                       << "Cesky";
        // The name is cut to 15 characters, so ABCDEFGHIJKLMNOPQRST becomes ABCDEFGHIJKLMNO.
        QTest::newRow("20 characters") << "DD"
                                       << "ABCDEFGHIJKLMNO";
        // A lang.txt that cannot be read, or whose first line is blank as in HH, falls back to the
        // code.
        QTest::newRow("unreadable") << "FF"
                                    << "FF";
        QTest::newRow("character cut at the limit")
            << "GG" << QString::fromLatin1("Deutschsprachi\xc3");
        QTest::newRow("blank line") << "HH"
                                    << "HH";
    }

    void displayNameIsTheFirstLineCutAndTrimmed()
    {
        QFETCH(QString, code);
        QFETCH(QString, displayName);
        makeLanguageFolders();
        LanguageData data;
        QVERIFY(Language::getLangData(code, data));
        QCOMPARE(data.code, code);
        QCOMPARE(data.displayName, displayName);
    }

    void onlyFoldersWithRulesetOnRequest()
    {
        makeLanguageFolders();
        // Only EE qualifies, since the ruleset in .hidden is not counted.
        QCOMPARE(codesOf(Language::getLanguages(true)), QStringList({"EE"}));
    }

    void codesAreComparedExactly()
    {
        makeLanguageFolders();
        LanguageData data;
        data.displayName = "untouched";
        // Codes are case-sensitive, and a failed lookup leaves the passed data as it was.
        QVERIFY(!Language::getLangData("ee", data));
        QCOMPARE(data.displayName, QString("untouched"));
    }

    // II appears after the first scan and is not seen, because the result is cached until
    // resetForTests is called.
    void foldersAreFoundOnceForTheRun()
    {
        makeLanguageFolders();
        QCOMPARE(Language::getLanguages().size(), 7);
        makeFolder("II");
        writeFlag(folder("II"));
        QCOMPARE(Language::getLanguages().size(), 7);
    }

    // The selector is editable, starts with an empty item and shows EE under its display name
    // English.
    void selectorShowsDisplayNamesAndInsertsUnknownOnesInPlace()
    {
        makeLanguageFolders();
        LanguageSelector selector(nullptr, "EE");
        QVERIFY(selector.isEditable());
        QCOMPARE(selector.insertPolicy(), QComboBox::InsertAlphabetically);
        QCOMPARE(selector.currentText(), QString("English"));
        QCOMPARE(selector.itemText(0), QString());

        const int english = selector.currentIndex();
        // An unknown name is inserted alphabetically, so dutch goes before English and English
        // moves down one index.
        selector.setCurrentLanguage("dutch");
        QCOMPARE(selector.currentIndex(), english);
        QCOMPARE(selector.currentText(), QString("dutch"));
        QCOMPARE(selector.itemText(english + 1), QString("English"));

        // Known names are matched without regard to case, and an unknown name that sorts last,
        // such as Zulu, ends up in the last item.
        selector.setCurrentLanguage("ENGLISH");
        QCOMPARE(selector.currentText(), QString("English"));
        selector.setCurrentLanguage("Zulu");
        QCOMPARE(selector.currentIndex(), selector.count() - 1);
    }

    // With no language folders, the given name is inserted after the empty item and selected.
    void selectorWithoutLanguageFolders()
    {
        LanguageSelector selector(nullptr, "Italiano");
        QCOMPARE(itemsOf(selector), QStringList({"", "Italiano"}));
        QCOMPARE(selector.currentIndex(), 1);
    }
};

QTEST_MAIN(TestLanguage)
#include "tst_Language.moc"
