/*
 * Tests the printed competitor sheets: the portrait score sheet and the landscape training sheet,
 * their page counts and shared page counter, the texts found in the PDF files, the size and
 * position of single words, and the grid geometry measured in images drawn through draw().
 * initTestCase builds a ruleset file and a registration database with clubs, athletes and three
 * entries (a single with figures, a team of six, and an entry with declared points only) that all
 * tests share. Text tests read PDFs through pdftotext and skip when it is missing. Geometry tests
 * find lines by testing pixels at fixed fractions of the sheet's width and height.
 */
#include "printing/ACSheetPrint.h"
#include "printing/ACTrainingSheetPrint.h"
#include "printing/OrvoPrint.h"
#include "support/PdfFile.h"
#include "support/RulesetFile.h"

#include "records/Club.h"
#include "registration/ACCompetitorSheet.h"
#include "registration/MeldeListeDB.h"
#include "storage/OrvoHelpers.h"
#include "storage/ReglementDB.h"
#include "support/TestEnvironment.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {
bool isDark(const QImage& image, int x, int y)
{
    // Dark means a gray level below half of the 0 to 255 range.
    return qGray(image.pixel(x, y)) < 128;
}

// The fill of a minute row; the smoothed edges of a glyph are grey as well,
// but only on a pixel or two beside each other.
bool isMinuteGrey(const QImage& image, int x, int y)
{
    // All seven pixels from x - 3 to x + 3 must be exactly 208 grey; callers keep x far enough
    // from the image edges.
    for (int dx = -3; dx <= 3; ++dx) {
        const QRgb pixel = image.pixel(x + dx, y);
        if (qRed(pixel) != 208 || qGreen(pixel) != 208 || qBlue(pixel) != 208)
            return false;
    }
    return true;
}

bool darkNear(const QImage& image, int x, int y)
{
    // Looks two pixels to each side, clamped to the image, so a line moved a pixel by rounding is
    // still found.
    for (int dx = -2; dx <= 2; ++dx)
        if (isDark(image, qBound(0, x + dx, image.width() - 1), y))
            return true;
    return false;
}

// The runs of pixels along a line that pass the test: first position and length.
template <typename Test> QList<QPair<int, int>> runs(int from, int to, Test test)
{
    QList<QPair<int, int>> found;
    for (int i = from; i < to; ++i) {
        if (!test(i))
            continue;
        // A passing index right after the last run extends it; otherwise a new run starts. Passing
        // indices 3, 4, 5 and 9 give (3, 3) and (9, 1).
        if (!found.isEmpty() && found.last().first + found.last().second == i)
            ++found.last().second;
        else
            found.append({i, 1});
    }
    return found;
}

// Where a word stands on the first page of a PDF file (in points), as
// poppler finds it; null when it does not or pdftotext is not installed.
QRectF wordBox(const QString& pdf, const QString& word)
{
    QProcess process;
    // -bbox writes every word with its box, limited here to page 1 and written to standard output.
    process.start("pdftotext", {"-bbox", "-f", "1", "-l", "1", pdf, "-"});
    // If pdftotext cannot start or does not finish within 30 seconds, the result is null, the same
    // as a missing word.
    if (!process.waitForFinished(30000))
        return QRectF();
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    // The word is escaped so hyphens and dots match literally; only the first occurrence counts.
    const QRegularExpression box(QStringLiteral("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" "
                                                "xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">%1</word>")
                                     .arg(QRegularExpression::escape(word)));
    const QRegularExpressionMatch match = box.match(html);
    if (!match.hasMatch())
        return QRectF();
    return QRectF(QPointF(match.captured(1).toDouble(), match.captured(2).toDouble()),
                  QPointF(match.captured(3).toDouble(), match.captured(4).toDouble()));
}

// Records the rectangles and line units of the pages instead of drawing them.
class RecordingSheetPrint : public ACSheetPrint
{
public:
    using ACSheetPrint::ACSheetPrint;
    void draw(QPainter& painter, const QRectF& rect) override
    {
        // The rectangle and line unit are recorded after the base draw, once per page drawn.
        ACSheetPrint::draw(painter, rect);
        rects << rect;
        units << lineUnit();
    }
    QList<QRectF> rects;
    QList<int> units;
};
} // namespace

class tst_SheetPrint : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir;
    ReglementDB reglement;
    MeldeListeDB db;
    Competition competition;
    ACCompetitorData single;
    ACCompetitorData six;
    ACCompetitorData announcement;
    TestEnvironment environment{QDate(2024, 6, 1)};

    QString pdfPath(const QString& name) const { return dir.filePath(name + ".pdf"); }

    void buildRuleset()
    {
        // The ruleset is built from an SQL script into a file in the temporary folder, then
        // opened.
        const QString path = dir.filePath("reglement.ldb");
        QVERIFY(RulesetFile::build(path, QStringLiteral("sheet_print_reglement.sql")));
        QVERIFY(reglement.open(path, true));
    }

    // Inserts an athlete and returns the new id; every athlete has gender 2, like the entries
    // below.
    int athlete(const QString& name, int club, const QString& licence, int born = 1998)
    {
        Athlete athlete;
        athlete.setName(name);
        athlete.setClub(club);
        athlete.setAttributes(Athlete::ATHLETE);
        athlete.setBirthday(QDate(born, 4, 1));
        athlete.setGender(2);
        athlete.licence().setLicence(licence);
        return db.insertAthlete(athlete);
    }

    int club(const QString& name, const QString& federation)
    {
        Club club;
        club.Name(name);
        club.verband = federation;
        return db.insertClub(club);
    }

    // The athletes fill the entry's slots in list order; age class and gender are the same for
    // every entry.
    static ACCompetitorData entry(DISZIPLINART discipline, const QList<int>& athletes,
                                  const QString& name)
    {
        ACCompetitorData e;
        e.team.discipline = discipline;
        e.team.ageClass = 7;
        e.team.gender = 2;
        for (int i = 0; i < athletes.size(); ++i)
            e.setAthleteID(i, athletes.at(i));
        e.Name(name);
        return e;
    }

    // Judgement n: marks on figures 1 to 3, tactical points on figure 3,
    // minute marks on rows 5 and 12 for odd n.
    static ACJudgementData judgement(int n)
    {
        // Judgement n deducts 10n for difficulty and 100 + n for execution: with n = 3 the
        // deductions total 133 and result(3) is 3000 + 50 - 133 = 2917.
        ACJudgementData j;
        j.WbID = 1;
        j.jury = 1;
        // Day and minute both follow n, so each judgement's time stamp is different and a page can
        // be told apart by its stamps.
        j.timeStamp = QDateTime(QDate(2024, 5, n), QTime(9, n));
        j.announcer = QStringLiteral("Sprecherin%1").arg(n);
        j.writer = QStringLiteral("Notar%1").arg(n);
        j.chief = QStringLiteral("Leiter%1").arg(n);
        j.difficultyDeduction = 10 * n;
        j.executionDeduction = 100 + n;
        j.entries[1].X = 2;
        j.entries[1].P = 100;
        j.entries[2].W = 1;
        j.entries[2].P = 50;
        j.entries[3].tacticalPoints = 50;
        j.entries[3].tacticalCount = 1;
        j.entries[3].P = 100;
        // Odd judgements have a total time of 250, shown as "4:10", and minute marks on two rows;
        // even ones have no valid times.
        if (n % 2) {
            j.times.total = 250;
            j.times.times[0] = 5;
            j.times.times[1] = 12;
        }
        return j;
    }

    // The declared points 30,00 + 0,50 tactical - deductions of judgement n.
    static QString result(int n) { return punkteToString(3000 + 50 - 10 * n - (100 + n)); }

    void loadJudgements(ACCompetitorSheet& sheet, int count)
    {
        // The judgements go into the sheet's own list, which printing empties, as pageCounts
        // checks.
        for (int n = 1; n <= count; ++n)
            sheet.judgementList().append(judgement(n));
    }

    // The orientation picks the sheet: landscape for the training sheet, portrait for the score
    // sheet.
    static void setUpPdf(QPrinter& printer, const QString& path, bool landscape)
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    }

    QString printSheet(ACCompetitorSheet& sheet, const QString& name, bool landscape)
    {
        const QString path = pdfPath(name);
        QPrinter printer(QPrinter::HighResolution);
        setUpPdf(printer, path, landscape);
        // This print() opens its own painter on the printer.
        ACSheetPrint(sheet).print(&printer);
        return path;
    }

    // Draws the sheet into an image the size of the page rectangle, without a printer; any
    // judgements loaded are still used up.
    static QImage render(ACCompetitorSheet& sheet, const QSize& size)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        ACSheetPrint(sheet).draw(painter, QRectF(QPointF(0, 0), size));
        return image;
    }

    // The bottom of the page outline, found in the middle of the page.
    static int outlineBottom(const QImage& image)
    {
        // Scans the middle column upward from the bottom; the first dark pixel is taken as the
        // bottom of the page outline, and the geometry tests use it as the sheet height. Without
        // any dark pixel it returns 0.
        int y = image.height() - 1;
        while (y > 0 && !isDark(image, image.width() / 2, y))
            --y;
        return y;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        buildRuleset();
        QVERIFY(db.open(dir.filePath("melde.ldb")));

        const int rv = club(QStringLiteral("RV Frischauf Mörfelden-Walldorf 1899 e.V."),
                            QStringLiteral("Hessischer Radfahrerverband"));
        const int rider = athlete(QStringLiteral("Jördis Müller-Lüdenscheidt"), rv,
                                  QStringLiteral("10012345678"));
        single = entry(1, {rider}, QStringLiteral("Jördis Einer"));
        // Every figure slot gets a number, then slots 3 to 6 get different ones.
        for (int i = 0; i < ACFigureNumberList::slotCount; ++i)
            single.setFigure(i, QStringLiteral("%1a").arg(1001 + i));
        single.setFigure(3, QStringLiteral("1101a"));
        single.setFigure(4, QStringLiteral("1102a"));
        single.setFigure(5, QStringLiteral("1103a"));
        single.setFigure(6, QStringLiteral("1104a"));
        // Declared points are kept in hundredths: 3000 is 30,00, and 12345 best points show as
        // "123,45".
        single.givenPoints = 3000;
        single.team.bestPoints = 12345;
        single.team.bestDate = QDate(2023, 9, 30);

        QList<int> team;
        const QStringList names = {"Anna-Lena Großkopf-Überländer",
                                   "Bärbel Schönfeld",
                                   "Charlotte von Würzburg-Öhringen",
                                   "Dörte Käßmann",
                                   "Eleonore Ährenfeld",
                                   "Friederike Sößmuth-Bäumler"};
        for (int i = 0; i < names.size(); ++i)
            team << athlete(names.at(i), rv, QStringLiteral("1001234560%1").arg(i), 1995 + i);
        six = entry(6, team, QStringLiteral("Sechser Mörfelden"));
        for (int i = 0; i < ACFigureNumberList::slotCount; ++i)
            six.setFigure(i, QStringLiteral("%1a").arg(6001 + i));

        announcement = entry(1, {rider}, QStringLiteral("Nur Meldung"));
        // This entry has declared points but no figures.
        announcement.givenPoints = 4550;

        competition.name = QStringLiteral("Deutschlandpokal der Schülerinnen");
        competition.date = QDate(2024, 6, 15);
        competition.ort = QStringLiteral("Mörfelden");
        competition.veranstalter = QStringLiteral("RV Frischauf Mörfelden");
    }

    // By the rows, the score sheet gives one page per judgement and at least one, and the training
    // sheet takes four judgements a page: six give two pages.
    void pageCounts_data()
    {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<int>("judgements");
        QTest::addColumn<int>("pages");
        QTest::newRow("score sheet without judgements") << false << 0 << 1;
        QTest::newRow("score sheet with three judgements") << false << 3 << 3;
        QTest::newRow("training sheet without judgements") << true << 0 << 1;
        QTest::newRow("training sheet with four judgements") << true << 4 << 1;
        QTest::newRow("training sheet with six judgements") << true << 6 << 2;
    }

    void pageCounts()
    {
        QFETCH(bool, landscape);
        QFETCH(int, judgements);
        QFETCH(int, pages);
        ACCompetitorSheet sheet(db, single, &reglement, competition);
        loadJudgements(sheet, judgements);

        const QString path = pdfPath(QTest::currentDataTag());
        QPrinter printer(QPrinter::HighResolution);
        setUpPdf(printer, path, landscape);
        QPainter painter(&printer);
        int page = 0;
        // This print() adds the pages it prints to the counter passed in and uses up the
        // judgements.
        ACSheetPrint(sheet).print(painter, page);
        painter.end();

        QCOMPARE(page, pages);
        QCOMPARE(PdfFile(path).pageCount(), pages);
        QVERIFY(sheet.judgementList().isEmpty());
    }

    void eachPageShowsTheNextJudgement()
    {
        if (!PdfFile::hasTextTool())
            QSKIP("pdftotext is not installed");
        ACCompetitorSheet sheet(db, single, &reglement, competition);
        loadJudgements(sheet, 3);
        const PdfFile pdf(printSheet(sheet, "three", false));
        const QStringList pages = pdf.pageTexts();
        for (int n = 1; n <= 3; ++n) {
            const QString text = pages.value(n - 1);
            for (int other = 1; other <= 3; ++other) {
                // Each page names only its own judgement's people.
                QCOMPARE(text.contains(QStringLiteral("Sprecherin%1").arg(other)), other == n);
                QCOMPARE(text.contains(QStringLiteral("Leiter%1").arg(other)), other == n);
            }
            QVERIFY2(text.contains(result(n)), qPrintable(text));
            // Judgement n's total deductions are 10n + 100 + n: n = 2 gives 122.
            QVERIFY(text.contains(punkteToString(10 * n + 100 + n)));
        }
    }

    void trainingPagesShowFourJudgementsEach()
    {
        if (!PdfFile::hasTextTool())
            QSKIP("pdftotext is not installed");
        ACCompetitorSheet sheet(db, single, &reglement, competition);
        loadJudgements(sheet, 6);
        const PdfFile pdf(printSheet(sheet, "training", true));
        // The stamps are written in the system locale's short format, so the expected texts use
        // the same.
        const QLocale locale = QLocale::system();
        auto stamp = [&](int n) {
            return locale.toString(judgement(n).timeStamp, QLocale::ShortFormat);
        };
        const QStringList pages = pdf.pageTexts();
        const QString first = pages.value(0);
        const QString second = pages.value(1);
        for (int n = 1; n <= 6; ++n) {
            QCOMPARE(first.contains(stamp(n)), n <= 4);
            QCOMPARE(second.contains(stamp(n)), n > 4);
        }
        QVERIFY(first.contains(result(1)));
        QVERIFY(second.contains(result(6)));
        // Only the empty groups carry the heads of hand-written marks.
        QCOMPARE(first.count(QStringLiteral("Zeichen")), 0);
        // The second page holds judgements 5 and 6, so two of its four groups are empty and each
        // carries the head.
        QCOMPARE(second.count(QStringLiteral("Zeichen")), 2);
        QVERIFY(first.contains(QStringLiteral("TRAININGSBOGEN")));
        QVERIFY(first.contains(QStringLiteral("Jördis Einer")));
        // The total time of a run with valid times only.
        QCOMPARE(first.count(QStringLiteral("4:10")), 2);
    }

    void trainingSheetWithoutJudgements()
    {
        if (!PdfFile::hasTextTool())
            QSKIP("pdftotext is not installed");
        ACCompetitorSheet sheet(db, single, &reglement, competition);
        const QString text =
            PdfFile(printSheet(sheet, "training-empty", true)).pageTexts().value(0);
        // Without judgements all four groups are empty.
        QCOMPARE(text.count(QStringLiteral("Zeichen")), 4);
        QCOMPARE(text.count(QStringLiteral("Schwierigkeit")), 5);
        QVERIFY(text.contains(QStringLiteral("Abzug Ausführung:")));
        QVERIFY(text.contains(QStringLiteral("ausgefahren:")));
    }

    void pageCounterSharedOnOnePainter()
    {
        const QString path = pdfPath("shared");
        QPrinter printer(QPrinter::HighResolution);
        setUpPdf(printer, path, false);
        QPainter painter(&printer);
        int page = 0;
        ACCompetitorSheet judged(db, single, &reglement, competition);
        loadJudgements(judged, 3);
        // Three judgements take three pages, then the team entry without judgements adds one on
        // the same painter.
        ACSheetPrint(judged).print(painter, page);
        QCOMPARE(page, 3);
        ACCompetitorSheet blank(db, six, &reglement, competition);
        ACSheetPrint(blank).print(painter, page);
        QCOMPARE(page, 4);
        painter.end();
        QCOMPARE(PdfFile(path).pageCount(), 4);
    }

    void sheetAfterTwoPagesOfAFormBeginsANewPage()
    {
        const QString path = pdfPath("after-form");
        QPrinter printer(QPrinter::HighResolution);
        setUpPdf(printer, path, false);
        QPainter painter(&printer);
        // Starting at 2 stands for pages already printed on this painter; the sheet opens a new
        // page first, so the file has the printer's first page and the sheet's page, and the
        // counter ends at 3.
        int page = 2;
        ACCompetitorSheet sheet(db, single, &reglement, competition);
        ACSheetPrint(sheet).print(painter, page);
        painter.end();
        QCOMPARE(page, 3);
        QCOMPARE(PdfFile(path).pageCount(), 2);
    }

    void drawsNothingWithoutAPrinter()
    {
        ACCompetitorSheet sheet(db, single, &reglement, competition);
        loadJudgements(sheet, 2);
        ACSheetPrint print(sheet);
        // Without a printer nothing happens.
        print.print(nullptr);
        QImage image(200, 300, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        int page = 0;
        // On a painter over an image the sheet draws nothing, leaves the counter and the
        // judgements alone and the image white.
        print.print(painter, page);
        painter.end();
        QCOMPARE(page, 0);
        QCOMPARE(sheet.judgementList().size(), 2);
        QImage white(image.size(), image.format());
        white.fill(Qt::white);
        QCOMPARE(image, white);
    }

    void headAndFigureTexts()
    {
        if (!PdfFile::hasTextTool())
            QSKIP("pdftotext is not installed");
        ACCompetitorSheet sheet(db, single, &reglement, competition);
        const QString text = PdfFile(printSheet(sheet, "texts", false)).pageTexts().value(0);
        // Among the expected texts: the best points in hundredths, the entry's declared
        // competition date and place, and the figure checksum as eight upper-case hex digits.
        const QStringList expected = {
            "WERTUNGSBOGEN",
            "für Kunstradsport-Wettbewerbe",
            "Jördis Müller-Lüdenscheidt",
            "10012345678",
            "1998",
            "RV Frischauf Mörfelden-Walldorf 1899 e.V.",
            "Hessischer Radfahrerverband",
            "Deutschlandpokal der Schülerinnen",
            QLocale::system().toString(competition.date, QLocale::ShortFormat) + " / Mörfelden",
            "RV Frischauf Mörfelden",
            "123,45",
            "30.09.2023",
            "Übungstext",
            "Übergang zum Sattelstand rückwärts",
            "12,3",
            "5,2",
            "01.01.2024",
            QLocale::system().toString(OrvoClock::today(), QLocale::ShortFormat),
            QString::asprintf("%08X", unsigned(single.figures.checksum())),
            "Einer Figur 30"};
        for (const QString& word : expected)
            QVERIFY2(text.contains(word), qPrintable(word + " missing in:\n" + text));
        // Without judgements the results stay empty; the declared points stand.
        QVERIFY(text.contains(punkteToString(sheet.givenPoints())));
        QVERIFY(!text.contains(QStringLiteral("Sprecherin")));
    }

    void withoutRuleset()
    {
        if (!PdfFile::hasTextTool())
            QSKIP("pdftotext is not installed");
        // Without a ruleset the sheet warns and shows neither figure names nor figure numbers.
        ACCompetitorSheet sheet(db, single, nullptr, competition);
        const QString text = PdfFile(printSheet(sheet, "no-ruleset", false)).pageTexts().value(0);
        QVERIFY(text.contains(QStringLiteral("KEIN Reglement")));
        QVERIFY(!text.contains(QStringLiteral("Einer Figur")));
        QVERIFY(!text.contains(QStringLiteral("1001a")));
    }

    void checksumAndDatePlaceOnlyWhenThere()
    {
        if (!PdfFile::hasTextTool())
            QSKIP("pdftotext is not installed");
        // A competition without date falls back to the process-wide one.
        Competition undated = competition;
        undated.date = QDate();
        // Set before printing and reset right after, so later tests see an empty process-wide
        // competition.
        ACCompetitorSheet::setGlobalCompetition(undated);
        ACCompetitorSheet sheet(db, announcement, &reglement, undated);
        const QString text = PdfFile(printSheet(sheet, "announcement", false)).pageTexts().value(0);
        ACCompetitorSheet::setGlobalCompetition(Competition());
        QVERIFY(text.contains(competition.name));
        QVERIFY(!text.contains(QStringLiteral(" / Mörfelden")));
        // An entry without figures prints no checksum.
        QVERIFY(!text.contains(QStringLiteral("00000000")));
        QVERIFY(text.contains(punkteToString(announcement.givenPoints)));
    }

    void tooWideFigureTextIsSmaller()
    {
        ACCompetitorSheet sheet(db, single, &reglement, competition);
        const QString path = printSheet(sheet, "wide", false);
        // A null box for a word that is surely printed means pdftotext is missing.
        const QRectF normal = wordBox(path, QStringLiteral("Kehrtwendung"));
        if (normal.isNull())
            QSKIP("pdftotext is not installed");
        const QRectF small = wordBox(path, QStringLiteral("Lenkerstand-Steiger"));
        const QRectF smaller = wordBox(path, QStringLiteral("Drehsprung"));
        const QRectF next = wordBox(path, QStringLiteral("Figur"));
        // The first wide figure text is set at about 0.8 of the normal height, within 0.05, a
        // still wider one smaller again, and the following text returns to the normal size.
        QVERIFY2(qAbs(small.height() / normal.height() - 0.8) < 0.05,
                 qPrintable(QString::number(small.height() / normal.height())));
        QVERIFY(smaller.height() < small.height());
        QCOMPARE(next.height(), normal.height());
    }

    void nothingRunsIntoItsNeighbour_data()
    {
        QTest::addColumn<bool>("team");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("neighbour");
        QTest::newRow("longest figure text and its value") << false << "Schlusswort"
                                                           << "7,7";
        QTest::newRow("long name and the year of birth") << true << "Würzburg-Öhringen"
                                                         << "1997";
    }

    void nothingRunsIntoItsNeighbour()
    {
        QFETCH(bool, team);
        QFETCH(QString, end);
        QFETCH(QString, neighbour);
        ACCompetitorSheet sheet(db, team ? six : single, &reglement, competition);
        const QString path = printSheet(sheet, QTest::currentDataTag(), false);
        const QRectF text = wordBox(path, end);
        const QRectF next = wordBox(path, neighbour);
        if (text.isNull() && next.isNull())
            QSKIP("pdftotext is not installed");
        QVERIFY(!text.isNull() && !next.isNull());
        // Both words lie on one line, their centres within 2 points, and the first ends before the
        // second begins.
        QVERIFY(qAbs(text.center().y() - next.center().y()) < 2);
        QVERIFY2(text.right() < next.left(),
                 qPrintable(QString("%1 %2").arg(text.right()).arg(next.left())));
    }

    // The clubs of a pair from two clubs with long names: too long for one
    // line at a readable size, they are set on two, as large as fits.
    void longClubNamesOfAPairGoOnTwoLines()
    {
        const int north = club(QStringLiteral("Radfahrerverein Wanderlust Niederschönhausen 1897"),
                               QStringLiteral("Landesradsportverband Brandenburg-Nord"));
        const int south = club(QStringLiteral("Kunstradsportgemeinschaft Oberammergau-Garmisch"),
                               QStringLiteral("Bayerischer Radsportverband Oberbayern"));
        const ACCompetitorData pair =
            entry(2,
                  {athlete(QStringLiteral("Ida Nord"), north, QStringLiteral("10012345671")),
                   athlete(QStringLiteral("Ute Süd"), south, QStringLiteral("10012345672"))},
                  QStringLiteral("Nord-Süd"));
        ACCompetitorSheet sheet(db, pair, &reglement, competition);
        const QString path = printSheet(sheet, "pair", false);
        // A heading word at its normal size is the reference for the club lines.
        const QRectF normal = wordBox(path, QStringLiteral("Deutschlandpokal"));
        if (normal.isNull())
            QSKIP("pdftotext is not installed");
        const QRectF first = wordBox(path, QStringLiteral("Niederschönhausen"));
        const QRectF last = wordBox(path, QStringLiteral("Oberammergau-Garmisch"));
        QVERIFY(!first.isNull() && !last.isNull());
        // Each club line must be at least 0.6 of the reference height.
        QVERIFY2(first.height() >= 0.6 * normal.height(),
                 qPrintable(QString::number(first.height() / normal.height())));
        // Both lines share one size, and the second starts below the first, with a point of slack.
        QCOMPARE(last.height(), first.height());
        QVERIFY(last.top() > first.bottom() - 1);
    }

    void pagesFillThePrintableRectangle()
    {
        QPrinter printer(QPrinter::HighResolution);
        setUpPdf(printer, pdfPath("viewport"), false);
        printer.setResolution(600);
        ACCompetitorSheet sheet(db, single, &reglement, competition);
        loadJudgements(sheet, 2);
        RecordingSheetPrint print(sheet);
        print.print(&printer);
        // Two judgements give two pages, and each is drawn into the printer's printable rectangle.
        const QRectF expected = OrvoPrint::viewPortF(printer);
        QCOMPARE(print.rects, QList<QRectF>({expected, expected}));
        // An A4 page at 600 dots per inch is more than 6000 pixels high.
        QCOMPARE(print.units, QList<int>({4, 4}));
    }

    void lineUnit_data()
    {
        // By the rows, the unit follows the longer side: below 3000 pixels it is 1, at 3000 it is
        // 2 and at 6700 it is 4.
        QTest::addColumn<QRectF>("rect");
        QTest::addColumn<int>("unit");
        QTest::newRow("A4 at 600 dpi") << QRectF(0, 0, 4700, 6700) << 4;
        QTest::newRow("small landscape") << QRectF(0, 0, 1400, 1000) << 1;
        QTest::newRow("just below 1500") << QRectF(0, 0, 1499.9, 100) << 1;
        QTest::newRow("2999 pixels") << QRectF(10, 10, 100, 2999) << 1;
        QTest::newRow("3000 pixels") << QRectF(10, 10, 3000, 100) << 2;
    }

    void lineUnit()
    {
        QFETCH(QRectF, rect);
        QFETCH(int, unit);
        QCOMPARE(ACSheetPrint::lineUnitFor(rect), unit);
    }

    void sheetGridLines()
    {
        ACCompetitorSheet sheet(db, announcement, &reglement, competition);
        const QImage image = render(sheet, QSize(2000, 2828));
        // The figure table starts at 17.6% of the sheet height and spans 33.5 rows over 63.4% of
        // it: for a height of 2800, figureTop is 492.8 and a row is about 53 pixels.
        const double height = outlineBottom(image);
        const double figureTop = 0.176 * height;
        const double rF = 0.634 * height / 33.5;
        // The middle of figure row 10.
        const int y = int(figureTop + 1.5 * rF + 9.5 * rF);
        const double width = image.width();
        // Vertical lines must cross the row at these percentages of the width and not at the ones
        // below.
        for (double percent : {4, 11, 69, 74, 79, 83, 88})
            QVERIFY2(darkNear(image, int(width * percent / 100), y),
                     qPrintable(QString::number(percent)));
        for (double percent : {14, 34, 42, 50, 60, 91, 94, 97})
            QVERIFY2(!darkNear(image, int(width * percent / 100), y),
                     qPrintable(QString::number(percent)));

        // The 32 rows of marks fill the figure table below its two head rows.
        const int x = int(width * 0.07);
        // Scanning down the column at 7% from the first head row to just past the table's end, 33
        // lines bound 32 rows, the first 1.5 rows and the last 33.5 rows below the table top.
        const auto lines = runs(int(figureTop + rF), int(figureTop + 33.5 * rF + 3),
                                [&](int row) { return isDark(image, x, row); });
        QCOMPARE(lines.size(), 33);
        QVERIFY(qAbs(lines.first().first - (figureTop + 1.5 * rF)) <= 2);
        QVERIFY(qAbs(lines.last().first - (figureTop + 33.5 * rF)) <= 2);
    }

    void lineWidths()
    {
        ACCompetitorSheet sheet(db, announcement, &reglement, competition);
        const QImage image = render(sheet, QSize(3000, 4243));
        // An image 3000 pixels wide uses a line unit of 2.
        QCOMPARE(ACSheetPrint::lineUnitFor(QRectF(image.rect())), 2);
        const double height = outlineBottom(image);
        const double figureTop = 0.176 * height;
        const double rF = 0.634 * height / 33.5;
        const int y = int(figureTop + 11 * rF);
        const int x = int(image.width() * 0.04);
        const auto vertical =
            runs(x - 5, x + 5, [&](int column) { return isDark(image, column, y); });
        QCOMPARE(vertical.size(), 1);
        // An ordinary vertical line is one unit, 2 pixels, wide.
        QCOMPARE(vertical.first().second, 2);

        // The result block opens with a line of twice the unit.
        const int calculationTop = int(0.81 * height);
        const int middle = int(image.width() * 0.3);
        const auto horizontal = runs(calculationTop - 8, calculationTop + 8,
                                     [&](int row) { return isDark(image, middle, row); });
        QCOMPARE(horizontal.size(), 1);
        // The line opening the result block is 4 pixels, twice the unit.
        QCOMPARE(horizontal.first().second, 4);
    }

    void trainingGridLines()
    {
        ACCompetitorSheet sheet(db, single, &reglement, competition);
        const QImage image = render(sheet, QSize(2000, 1414));
        const double width = image.width();
        // The figure table takes 45% of the width; four judgement groups share the rest.
        const double figures = 0.45 * width;
        const double judgements = width - figures;
        // A row below the head rows and well inside the figure table.
        const int y = image.height() / 2;
        QList<double> lines = {0.05 * figures, 0.14 * figures, 0.93 * figures, figures};
        QList<double> none = {0.3 * figures, 0.6 * figures};
        for (int group = 0; group < ACTrainingSheetPrint::judgementsPerPage; ++group) {
            // Group g starts at figures + judgements x g / 4: with a width of 2000 that is 900 +
            // 275g, so group 1 starts at 1175.
            const double start = figures + judgements * group / 4;
            lines << start << start + judgements * 0.09;
            none << start + judgements * 0.16;
        }
        for (double x : lines)
            QVERIFY2(darkNear(image, int(x), y), qPrintable(QString::number(x)));
        for (double x : none)
            QVERIFY2(!darkNear(image, int(x), y), qPrintable(QString::number(x)));
    }

    void minuteRowsAreGrey()
    {
        ACCompetitorSheet sheet(db, single, &reglement, competition);
        loadJudgements(sheet, 2);
        const QImage image = render(sheet, QSize(2000, 1414));
        QVERIFY(sheet.judgementList().isEmpty());
        const double figures = 0.45 * image.width();
        const double judgements = image.width() - figures;
        // The empty X column of the first and of the second group.
        const int first = int(figures + judgements * 0.11);
        const int second = int(figures + judgements * 0.36);
        const auto bands =
            runs(0, image.height(), [&](int row) { return isMinuteGrey(image, first, row); });
        // Only judgement 1 marks minutes, on rows 5 and 12, giving two grey bands of equal height.
        QCOMPARE(bands.size(), 2);
        const int rowHeight = bands.first().second;
        QVERIFY(qAbs(bands.last().second - bands.first().second) <= 1);
        // The bands lie 12 - 5 = 7 rows apart, with 4 pixels of slack.
        QVERIFY2(qAbs(bands.last().first - bands.first().first - 7 * rowHeight) <= 4,
                 qPrintable(QString("%1 %2").arg(bands.first().first).arg(bands.last().first)));
        // The second run has no valid times: no grey rows at all.
        QVERIFY(runs(0, image.height(), [&](int row) {
                    return isMinuteGrey(image, second, row);
                }).isEmpty());
    }
};

QTEST_MAIN(tst_SheetPrint)
#include "tst_SheetPrint.moc"
