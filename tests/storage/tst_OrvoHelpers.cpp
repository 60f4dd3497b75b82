/*
 * Checks the storage helpers against fixed rows of input and expected output: digit codes for age
 * classes, disciplines and genders, category ids, point and time texts, dates as seconds, C
 * strings in and out, character removal and counting, file extensions, compressed blobs and
 * message texts. The test object owns a temporary folder, a settings database opened inside it and
 * a test environment bound to that database. initTestCase must run first, because it opens the
 * database and binds the environment's settings before any row runs. The environment records the
 * boxes that displayError raises so that a test can read them back.
 */
#include "storage/OrvoDB.h"
#include "storage/OrvoHelpers.h"
#include "storage/OrvoProps.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cstdlib>
#include <cstring>

class TestOrvoHelpers : public QObject
{
    Q_OBJECT

private:
    // Declared before db, so it is destroyed after it, since members go in reverse order: the
    // database object is gone before the folder and its settings.db are removed.
    QTemporaryDir dir;
    OrvoDB db;
    TestEnvironment environment;

    // Writes content to name inside the temporary folder and returns the full path, or an empty
    // string when the file cannot be opened; the QFile closes on return, so the bytes are written
    // once the path is handed out.
    QString writeFile(const QString& name, const QByteArray& content)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return QString();
        file.write(content);
        return path;
    }

    // Returns the whole file, or an empty array when it cannot be opened, so a missing file and an
    // empty one read alike.
    static QByteArray readFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    // Runs once before any row; a failing QVERIFY here stops the test, as nothing after it can
    // work without the folder and the database.
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        QVERIFY(db.open(dir.filePath("settings.db")));
        environment.bindSettings(&db);
    }

    // The codes map single digits both ways, and values out of range come back as '0' or 0: age
    // class 8, char '8', a letter for a discipline. An upper-case 'W' reads as 2, and an unknown
    // gender number gives '?'. ubung2diszi takes the discipline from the first digit of the
    // exercise text, so "1234a" gives 1, while a first digit of 8 or a null pointer gives 0.
    void codes()
    {
        QCOMPARE(ak2char(7), '7');
        QCOMPARE(ak2char(8), '0');
        QCOMPARE(char2ak('3'), 3);
        QCOMPARE(char2ak('8'), 0);
        QCOMPARE(string2ak("5"), 5);
        QCOMPARE(string2ak("0"), 0);
        QCOMPARE(string2disci("7"), 7);
        QCOMPARE(string2disci("x"), 0);
        QCOMPARE(diszi2char(0), '0');
        QCOMPARE(char2diszi('4'), 4);
        QCOMPARE(char2m_w('W'), 2);
        QCOMPARE(char2m_w('x'), 0);
        QCOMPARE(m_w2char(1), 'm');
        QCOMPARE(m_w2char(3), '?');
        QCOMPARE(ubung2diszi("1234a"), 1);
        QCOMPARE(ubung2diszi(QString("3123a")), 3);
        QCOMPARE(ubung2diszi("8000"), 0);
        QCOMPARE(ubung2diszi(static_cast<const char*>(nullptr)), 0);
    }

    // An id packs discipline times 24 plus gender times 8 plus age class: 2, m (1), 3 gives 48 + 8
    // + 3 = 59. An invalid row still expects the parts it decodes, with 0 where a part is missing,
    // so 56 = 48 + 8 splits into 2, 1, 0 and is refused for its age class of 0. A negative id
    // yields all zeros.
    void categoryId_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("diszi");
        QTest::addColumn<int>("gender");
        QTest::addColumn<int>("ak");
        QTest::newRow("2 m 3") << 59 << true << 2 << 1 << 3;
        QTest::newRow("7 w 7") << 7 * 24 + 2 * 8 + 7 << true << 7 << 2 << 7;
        QTest::newRow("no age class") << 56 << false << 2 << 1 << 0;
        QTest::newRow("no gender") << 2 * 24 + 3 << false << 2 << 0 << 3;
        QTest::newRow("no discipline") << 11 << false << 0 << 1 << 3;
        QTest::newRow("negative") << -59 << false << 0 << 0 << 0;
    }

    void categoryId()
    {
        QFETCH(int, id);
        QFETCH(bool, valid);
        QFETCH(int, diszi);
        QFETCH(int, gender);
        QFETCH(int, ak);
        // Seeded with -1 so the comparisons prove that uncombineID writes every part, even when it
        // returns false.
        DISZIPLINART d = -1;
        GESCHLECHT g = -1;
        AK a = -1;
        QCOMPARE(uncombineID(d, g, a, id), valid);
        QCOMPARE(d, diszi);
        QCOMPARE(g, gender);
        QCOMPARE(a, ak);
        // Only a valid id must pack back to itself; an invalid one has no id to return to.
        if (valid)
            QCOMPARE(combineID(d, g, a), id);
    }

    // Gender text is trimmed and read in English or German, with a capital or small first letter;
    // anything else, blanks alone included, gives 0.
    void string2gender_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("gender");
        QTest::newRow("female") << " female " << 2;
        QTest::newRow("Mann") << "Mann" << 1;
        QTest::newRow("weiblich") << "Weiblich" << 2;
        QTest::newRow("x") << "x" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("blank") << "   " << 0;
    }

    void string2gender()
    {
        QFETCH(QString, text);
        QFETCH(int, gender);
        QCOMPARE(::string2gender(text), gender);
    }

    // Points are hundredths in an int. Decimals are cut, not rounded (12,345 gives 1234), a
    // non-digit in a decimal place counts as zero there (4,x5 gives 4.05, so 405), and the sign
    // holds for a zero integer part (-0,05 gives -5). A magnitude of 1000 or more gives 0;
    // -21474837 would be -2147483700 hundredths, below the lowest int.
    void stringToPunkte_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("hundredths");
        QTest::newRow("integer") << "12" << 1200;
        QTest::newRow("one decimal") << "12,5" << 1250;
        QTest::newRow("point") << "12.34" << 1234;
        QTest::newRow("third decimal ignored") << "12,345" << 1234;
        QTest::newRow("maximum") << "999,99" << 99999;
        QTest::newRow("too large") << "1000" << 0;
        QTest::newRow("separator at end") << "7," << 700;
        QTest::newRow("negative") << "-1,50" << -150;
        QTest::newRow("negative below one") << "-0,05" << -5;
        QTest::newRow("leading blanks") << "  3,1" << 310;
        QTest::newRow("non-digit decimals") << "4,x5" << 405;
        QTest::newRow("text") << "abc" << 0;
        QTest::newRow("too small") << "-1000" << 0;
        QTest::newRow("far too small") << "-21474837" << 0;
        QTest::newRow("lowest integer") << "-2147483648" << 0;
    }

    void stringToPunkte()
    {
        QFETCH(QString, text);
        QFETCH(int, hundredths);
        // Only whole-number texts parse with toLongLong, so only the refused rows of 1000 or more
        // in magnitude must emit the debug line naming the text, or the row fails.
        if (std::abs(text.toLongLong()) >= 1000)
            QTest::ignoreMessage(QtDebugMsg, qPrintable("invalid Punkte: " + text + " -> " + text));
        // The QString overload and the C-string overload must agree on every row.
        QCOMPARE(::stringToPunkte(text), hundredths);
        QCOMPARE(::stringToPunkte(text.toUtf8().constData()), hundredths);
    }

    // The QVariant's type picks the overload: an int is hundredths, so 1234 reads 12,34, while a
    // double is whole points, so 7.5 reads 7,50 and 0.125 rounds half to even to 0,12. A text
    // longer than eight characters is not cut.
    void punkteToString_data()
    {
        QTest::addColumn<QVariant>("points");
        QTest::addColumn<char>("separator");
        QTest::addColumn<QString>("text");
        QTest::newRow("hundredths") << QVariant(1234) << ',' << "12,34";
        QTest::newRow("small") << QVariant(5) << ',' << "0,05";
        QTest::newRow("zero") << QVariant(0) << ',' << "0,00";
        QTest::newRow("negative") << QVariant(-150) << ',' << "-1,50";
        QTest::newRow("negative below one") << QVariant(-5) << ',' << "-0,05";
        QTest::newRow("half to even") << QVariant(0.125) << ',' << "0,12";
        QTest::newRow("double") << QVariant(7.5) << ',' << "7,50";
        QTest::newRow("point separator") << QVariant(1234) << '.' << "12.34";
        QTest::newRow("beyond eight characters") << QVariant(123456789) << ',' << "1234567,89";
    }

    void punkteToString()
    {
        QFETCH(QVariant, points);
        QFETCH(char, separator);
        QFETCH(QString, text);
        // The separator is a stored setting; setting it back to a comma after the comparison
        // leaves the next row where it started.
        QVERIFY(OrvoProps::setDezimalTrenner(separator));
        const QString result = points.type() == QVariant::Double
                                   ? ::punkteToString(points.toDouble())
                                   : ::punkteToString(points.toInt());
        QCOMPARE(result, text);
        QVERIFY(OrvoProps::setDezimalTrenner(','));
    }

    // Seconds become minutes and two-digit seconds, 75 giving 1:15; zero or a negative time gives
    // an empty text rather than 0:00.
    void timeToString_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0 << "";
        QTest::newRow("negative") << -5 << "";
        QTest::newRow("75") << 75 << "1:15";
        QTest::newRow("full minutes") << 120 << "2:00";
    }

    void timeToString()
    {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QCOMPARE(::timeToString(seconds), text);
    }

    // Dots and slashes put the day first, while dashes and plain digits put the year first. A
    // two-digit year is taken as written, not moved to a century, and a date that does not exist
    // or lacks its day is invalid.
    void stringToDate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        const QDate christmas(2016, 12, 24);
        QTest::newRow("dots") << "24.12.2016" << christmas;
        QTest::newRow("dashes") << "2016-12-24" << christmas;
        QTest::newRow("slashes") << "24/12/2016" << christmas;
        QTest::newRow("digits") << "20161224" << christmas;
        QTest::newRow("month and year only") << "12.2016" << QDate();
        QTest::newRow("31 April") << "31.04.2016" << QDate();
        QTest::newRow("two-digit year") << "1.2.17" << QDate(17, 2, 1);
        QTest::newRow("empty") << "" << QDate();
    }

    void stringToDate()
    {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QCOMPARE(::stringToDate(text.toUtf8().constData()), date);
        // Text parsed straight to seconds must equal the parsed date turned into seconds, so an
        // invalid date gives the same value both ways.
        QCOMPARE(stringToTime_t(text), toTime_t(date));
    }

    // A date becomes half a day (43200) plus 86400 seconds for each day after the epoch day, or
    // minus 86400 for each day before it: the day after gives 129600, the day before -43200. An
    // invalid date gives 0.
    void dateAsInteger_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<qint64>("seconds");
        QTest::newRow("epoch day") << QDate(1970, 1, 1) << qint64(43200);
        QTest::newRow("day after") << QDate(1970, 1, 2) << qint64(129600);
        QTest::newRow("day before") << QDate(1969, 12, 31) << qint64(-43200);
        QTest::newRow("2016") << QDate(2016, 12, 24) << qint64(1482580800);
        QTest::newRow("invalid") << QDate() << qint64(0);
    }

    void dateAsInteger()
    {
        QFETCH(QDate, date);
        QFETCH(qint64, seconds);
        QCOMPARE(qint64(toTime_t(date)), seconds);
        // Converting back must recover the day; for the invalid row, 0 seconds must give an
        // invalid date rather than the epoch day.
        QCOMPARE(fromTime_t(time_t(seconds)), date);
    }

    // Bytes that form valid UTF-8 are decoded as UTF-8, and otherwise each byte is one Latin-1
    // character, so both spellings of the umlaut give the same name. A length limits the bytes
    // read (3 bytes give "Mü"), a zero byte ends the text even inside that length, and a null
    // pointer gives a null string.
    void fromCString()
    {
        QString target("old");
        QCOMPARE(::fromCString(target, "M\xfcller"), QString("Müller"));
        QCOMPARE(::fromCString(target, "M\xc3\xbcller"), QString("Müller"));
        QCOMPARE(::fromCString(target, "M\xc3\xbcller", 3), QString("Mü"));
        // Two bytes of a three-byte sequence cannot be UTF-8.
        QCOMPARE(::fromCString(target, "\xe2\x82", 2), QString("\u00e2\u0082"));
        QCOMPARE(::fromCString(target, "ab\0cd", 5), QString("ab"));
        QCOMPARE(::fromCString(target, nullptr), QString());
        QCOMPARE(::fromCString("M\xfcller", 2), QString("M\u00fc"));
        // cleanQString swaps four characters one for one: double quote to single, backslash to
        // slash, ampersand to plus and semicolon to comma.
        QCOMPARE(cleanQString("a \"b\" \\ c&d;"), QString("a 'b' / c+d,"));
    }

    // The size counts the terminating zero, and ü takes two UTF-8 bytes: size 3 leaves room for M
    // and the zero only, because ü would need two more bytes, so the character is not split.
    void toCString_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("whole") << 10 << QByteArray("M\xc3\xbcller");
        QTest::newRow("inside umlaut") << 3 << QByteArray("M");
        QTest::newRow("after umlaut") << 4 << QByteArray("M\xc3\xbc");
        QTest::newRow("room for the zero only") << 1 << QByteArray();
    }

    void toCString()
    {
        QFETCH(int, size);
        QFETCH(QByteArray, bytes);
        char buffer[16];
        // Filled with x first so that a missing terminator would show up as trailing x bytes in
        // the compared array.
        std::memset(buffer, 'x', sizeof buffer);
        QCOMPARE(QByteArray(::toCString(buffer, "Müller", size)), bytes);
        // A null buffer gives back null whatever the size.
        QCOMPARE(::toCString(nullptr, "Müller", size), static_cast<char*>(nullptr));
    }

    // The QString overload reads like the C function: leading blanks and a sign, then digits up to
    // the first other character; no digits gives 0.
    void atoiOfText()
    {
        QCOMPARE(atoi(QString(" -42abc")), -42);
        QCOMPARE(atoi(QString("abc")), 0);
    }

    // The names of clubs and persons are compared without these characters;
    // removing them with a pattern cost a long name its length squared.
    void withoutCharactersKeepsWhatThePatternKept_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("characters");
        const QString club = QStringLiteral(" 1234567890.'\"");
        const QString person = QStringLiteral(" .-");
        QTest::newRow("club of digits, dots, quotes") << "TSV 1880 e.V. \"Rad'ler\"" << club;
        QTest::newRow("club of umlauts and signs")
            << QString::fromUtf8("Müller & Söhne; Straße\\Ost") << club;
        // Only a plain blank is in the set, so a tab, a line feed and a no-break space must stay.
        QTest::newRow("club of other blanks") << QString::fromUtf8("RV\tNord\u00a0 Süd\n1") << club;
        QTest::newRow("club beyond the basic plane")
            << QString::fromUtf8("RV \U0001F6B2 1. Ost") << club;
        QTest::newRow("club of digits only") << "1880 1920" << club;
        QTest::newRow("empty") << "" << club;
        QTest::newRow("person of dashes and dots")
            << QString::fromUtf8("Hans-Jürgen J. R. Müller-Lüdenscheidt") << person;
        QTest::newRow("person of separators only") << " .-.- " << person;
    }

    void withoutCharactersKeepsWhatThePatternKept()
    {
        QFETCH(QString, text);
        QFETCH(QString, characters);
        // A character class of the same characters, escaped so that the dot and the quotes match
        // themselves; what it removes is the expected result.
        const QRegularExpression pattern('[' + QRegularExpression::escape(characters) + ']');
        QCOMPARE(withoutCharacters(text, characters), QString(text).remove(pattern));
    }

    // A name of many characters to remove cost its length squared when each
    // was removed from the text in place, and twice its length in a second
    // pass: each character is visited once.
    void withoutCharactersVisitsEachCharacterOnce_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("characters");
        const QString club = QStringLiteral(" 1234567890.'\"");
        QTest::newRow("club of digits only") << QString(100000, '1') << club;
        QTest::newRow("club of a digit in every other place")
            << QStringLiteral("a1").repeated(50000) << club;
        QTest::newRow("club of nothing to remove") << QString(100000, 'a') << club;
        QTest::newRow("person of dashes") << QStringLiteral("A-").repeated(50000) << " .-";
        QTest::newRow("empty") << "" << club;
    }

    void withoutCharactersVisitsEachCharacterOnce()
    {
        QFETCH(QString, text);
        QFETCH(QString, characters);
        // The visit counter only grows across calls, so the difference before and after is this
        // call's count, which must equal the text's UTF-16 length.
        const qint64 before = withoutCharactersVisits();
        withoutCharacters(text, characters);
        QCOMPARE(withoutCharactersVisits() - before, qint64(text.size()));
    }

    // A character beyond the basic plane is two UTF-16 units, counted and cut
    // as one; a lone half of a pair counts as a character of its own.
    void charactersAreCountedAndCutWhole_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("firstTwo");
        // The bicycle is one character of two UTF-16 units; high and low are its halves taken
        // apart.
        const QString bicycle = QStringLiteral("\U0001F6B2");
        const QString high = bicycle.left(1);
        const QString low = bicycle.mid(1);
        QTest::newRow("plain") << "RV Nord" << 7 << "RV";
        QTest::newRow("empty") << "" << 0 << "";
        QTest::newRow("pairs") << bicycle + bicycle + "x" << 3 << bicycle + bicycle;
        QTest::newRow("pairs after a letter") << "R" + bicycle + bicycle << 3 << "R" + bicycle;
        // A low half first cannot start a pair, so it counts alone and the bicycle after it is the
        // second character.
        QTest::newRow("lone low half") << low + bicycle << 2 << low + bicycle;
        QTest::newRow("lone high half") << high + "x" + bicycle << 3 << high + "x";
        QTest::newRow("high half at the end") << "x" + high << 2 << "x" + high;
    }

    void charactersAreCountedAndCutWhole()
    {
        QFETCH(QString, text);
        QTEST(characterCount(text), "count");
        QTEST(leftCharacters(text, 2), "firstTwo");
    }

    // The extension is added after a dot unless the name already ends with it, whatever its case;
    // a name equal to the extension stays as is, while xml.bak or xmlx get it added.
    void FileExtention_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("result");
        QTest::newRow("other case") << "liste.XML"
                                    << "liste.XML";
        QTest::newRow("no extension") << "liste"
                                      << "liste.xml";
        QTest::newRow("not last") << "liste.xml.bak"
                                  << "liste.xml.bak.xml";
        QTest::newRow("extension alone") << "xml"
                                         << "xml";
        QTest::newRow("longer extension") << "liste.xmlx"
                                          << "liste.xmlx.xml";
    }

    void FileExtention()
    {
        QFETCH(QString, name);
        QFETCH(QString, result);
        ::FileExtention(name, "xml");
        // The helper changes the name in place, so the variable itself is compared.
        QCOMPARE(name, result);
    }

    // The binary row is built with its length, so its zero bytes are kept; the long row is 5000
    // equal bytes.
    void blob_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("text") << QByteArray("Vereinslogo");
        QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0\xff", 11);
        QTest::newRow("long") << QByteArray(5000, 'a');
    }

    void blob()
    {
        QFETCH(QByteArray, data);
        const QString text = writeBlob(data);
        // The text is base64 of qCompress at its default level and on one line; reading it must
        // return the exact bytes.
        QVERIFY(!text.contains('\n'));
        QCOMPARE(QByteArray::fromBase64(text.toLatin1()), qCompress(data, -1));
        QCOMPARE(readBlob(text), data);
    }

    void blobOfNothingOrDamage()
    {
        // An empty text and a short damaged one both read as an empty array.
        QCOMPARE(readBlob(QString()), QByteArray());
        QCOMPARE(readBlob("AAAACnh4eHh4eHg="), QByteArray());
        // A block that unpacks to more than it claims is refused unpacked.
        QByteArray block = qCompress(QByteArray(100000, 'L'));
        // qCompress puts the unpacked length in the first four bytes, big-endian; overwriting it
        // with 100 makes a block of 100000 bytes claim 100.
        qToBigEndian<quint32>(100, block.data());
        QCOMPARE(readBlob(QString::fromLatin1(block.toBase64())), QByteArray());
    }

    // The environment records boxes instead of showing them; the helper must raise one box with
    // the program's fixed title, the given text and icon, and a single button.
    void displayErrorShowsOneOkBox()
    {
        environment.clearBoxes();
        displayError("Datei fehlt", QMessageBox::Warning);
        const auto shown = environment.boxes();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.at(0).title, QString("Tarv - Qt"));
        QCOMPARE(shown.at(0).text, QString("Datei fehlt"));
        QCOMPARE(shown.at(0).icon, QMessageBox::Warning);
        QCOMPARE(shown.at(0).buttons.size(), 1);
    }

    // asRichText must keep outside text as it reads: markup and entities show as written, runs of
    // blanks and tabs stay, and CR LF or a lone CR becomes one line feed.
    void outsideTextIsReadAsWrittenInRichText_data()
    {
        QTest::addColumn<QString>("outside");
        QTest::addColumn<QString>("reading");
        QTest::newRow("words") << "Verein Nord"
                               << "Verein Nord";
        QTest::newRow("run of blanks") << "Meldung  Nord   2.xml"
                                       << "Meldung  Nord   2.xml";
        QTest::newRow("blanks at either end") << "  Nord "
                                              << "  Nord ";
        QTest::newRow("tabs") << "Name\tVerein\t\tOrt"
                              << "Name\tVerein\t\tOrt";
        QTest::newRow("line feed") << "Zeile 1\nZeile 2"
                                   << "Zeile 1\nZeile 2";
        QTest::newRow("carriage return and line feed") << "Zeile 1\r\nZeile 2\r\n"
                                                       << "Zeile 1\nZeile 2\n";
        QTest::newRow("carriage return") << "Zeile 1\rZeile 2"
                                         << "Zeile 1\nZeile 2";
        QTest::newRow("blanks beside a line break") << "Zeile 1 \n  Zeile 2"
                                                    << "Zeile 1 \n  Zeile 2";
        QTest::newRow("markup") << "<b>Müller</b> & \"Söhne\" <br>"
                                << "<b>Müller</b> & \"Söhne\" <br>";
        QTest::newRow("empty") << ""
                               << "";
    }

    void outsideTextIsReadAsWrittenInRichText()
    {
        QFETCH(QString, outside);
        QFETCH(QString, reading);
        environment.clearBoxes();
        // The outside text sits between rich-text line breaks, so its result must mix with markup
        // around it; the environment renders the last box as a reader would see it.
        displayError("Grund:<br>" + asRichText(outside) + "<br>Ende");
        QCOMPARE(environment.lastBoxReading(), "Grund:\n" + reading + "\nEnde");
    }

    // A lower-case code is accepted (sui gives DE), HKG comes back unchanged and USA gives an
    // empty string.
    void nation2Language()
    {
        QCOMPARE(::nation2Language("sui"), QString("DE"));
        QCOMPARE(::nation2Language("HKG"), QString("HKG"));
        QCOMPARE(::nation2Language("USA"), QString());
    }
};

QTEST_MAIN(TestOrvoHelpers)
#include "tst_OrvoHelpers.moc"
