/*
 * Tests the registration-form printer (MeldePrint) against a ruleset and a registration database
 * that are built in a temporary directory and hold one club and six athletes. Lists of entries are
 * printed either to A4 PDF files, checked by page count and by extracted text, or to QImages,
 * checked pixel by pixel. PageGeometry repeats the form's layout arithmetic from the same font
 * metrics, so a test can predict how many rows fit on a page and where each rule must fall. The
 * page counter is passed by reference to every print call, which lets the tests follow pagination
 * across forms and score sheets that share one painter.
 */
#include "printing/ACSheetPrint.h"
#include "printing/MeldePrint.h"
#include "support/DialogCloser.h"
#include "support/PdfFile.h"
#include "support/RulesetFile.h"

#include "registration/MeldeListeDB.h"
#include "storage/ReglementDB.h"
#include "support/TestEnvironment.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Geometry of a page the form is printed on, as the form computes it: its
// content rectangle, the line height of the 10-point font and the height of
// the title.
struct PageGeometry
{
    // Content rectangle of the page; every other position here is measured from its edges.
    QRect rect;
    int lineHeight = 0;
    int titleHeight = 0;

    // The metrics are taken for the given device, so both heights depend on its resolution; each
    // is truncated to whole device pixels after scaling by 1.2 or 1.1.
    PageGeometry(const QRect& content, QPaintDevice& device) : rect(content)
    {
        QFont font;
        font.setPointSize(10);
        lineHeight = int(QFontMetrics(font, &device).height() * 1.2);
        font.setPointSize(18);
        font.setWeight(QFont::Bold);
        titleHeight = int(QFontMetrics(font, &device).height() * 1.1);
    }

    // The head row begins below the title plus four line heights; the first entry block starts one
    // line height lower.
    int headTop() const { return rect.top() + titleHeight + 4 * lineHeight; }
    int firstBlockTop() const { return headTop() + lineHeight; }
    // How many one-row blocks fill the first page.
    int rowsPerPage() const { return (rect.bottom() + 1 - firstBlockTop()) / lineHeight; }
    // The closing block takes the last nine line heights of the content rectangle, which is what
    // pagesAndClosingBlock relies on.
    int closingTop() const { return rect.bottom() - 9 * lineHeight; }
    int columnX(double percentFromLeft) const
    {
        // Truncates toward zero; for example, with left 90 and width 1920, 42 percent gives 90 +
        // 806.4, so x 896.
        return int(rect.left() + rect.width() * percentFromLeft / 100);
    }
};

bool isDark(const QImage& image, int x, int y)
{
    // A pixel counts as ink when its grey value is below half of 255.
    return qGray(image.pixel(x, y)) < 128;
}

// A rule runs along y (give or take its width) from x1 to x2.
bool hasHorizontalRule(const QImage& image, int y, int x1, int x2)
{
    // Allows the rule up to three rows off y and samples every third pixel along each row; a
    // single row whose samples are all dark is enough.
    for (int row = y - 3; row <= y + 3; ++row) {
        bool whole = true;
        for (int x = x1; x <= x2 && whole; x += 3)
            whole = isDark(image, x, row);
        if (whole)
            return true;
    }
    return false;
}

bool hasVerticalRule(const QImage& image, int x, int y1, int y2)
{
    // Same three-pixel tolerance across columns, but every pixel between y1 and y2 must be dark in
    // the chosen column.
    for (int column = x - 3; column <= x + 3; ++column) {
        bool whole = true;
        for (int y = y1; y <= y2 && whole; ++y)
            whole = isDark(image, column, y);
        if (whole)
            return true;
    }
    return false;
}

// The thickness of the dark run that crosses the column x near y.
int ruleThickness(const QImage& image, int x, int y)
{
    int count = 0;
    // Counts all dark pixels in the 13 rows around y, not one contiguous run, so the result is at
    // most 13 and any ink near y would raise it.
    for (int row = y - 6; row <= y + 6; ++row)
        count += isDark(image, x, row) ? 1 : 0;
    return count;
}

// The running numbers that open the rows of a page's text.
QList<int> runningNumbers(const QString& text)
{
    QList<int> numbers;
    // Multiline mode anchors ^ at each line, and \S*er matches words such as "1er" or "4er". Lines
    // for a block's further athletes carry no number or discipline, so they never match.
    const QRegularExpression row("^\\s*(\\d+)\\s+\\S*er Kunstradfahren",
                                 QRegularExpression::MultilineOption);
    QRegularExpressionMatchIterator it = row.globalMatch(text);
    while (it.hasNext())
        numbers << it.next().captured(1).toInt();
    return numbers;
}

// Each form page must begin with this title; closingHead marks the closing block, which should
// appear on the last page only.
const QString title = QStringLiteral("Meldebogen für Kunstradwettbewerbe");
const QString closingHead = QStringLiteral("Verantwortlich für diese Meldung:");

} // namespace

// Members are shared by every test slot: initTestCase fills the database and athlete ids once, and
// each test reads them.
class tst_MeldePrint : public QObject
{
    Q_OBJECT

private:
    QString buildRuleset();
    int athlete(const QString& name, const QDate& birthday, GESCHLECHT gender,
                const QString& licence);
    static ACCompetitorData entry(DISZIPLINART discipline, GESCHLECHT gender,
                                  const QList<int>& athletes, const QString& name = QString(),
                                  int points = 0);
    OrvoDBList<ACCompetitorData> singles(int count) const;
    // Prints the form into a new PDF file; the page counter goes on from page.
    QString printPdf(OrvoDBList<ACCompetitorData>& list, int& page);
    QString printPdf(OrvoDBList<ACCompetitorData>& list);
    PageGeometry pdfGeometry();

    // Holds the ruleset, the database and every PDF; fileCount gives each printout its own file
    // name.
    QTemporaryDir dir;
    int fileCount = 0;
    MeldeListeDB db;
    ReglementDB rules;
    Club club;
    Competition competition;
    // Athlete ids returned by insertAthlete; they stay 0 until initTestCase has run.
    int anna = 0;
    int berta = 0;
    int carla = 0;
    int dora = 0;
    int longName = 0;
    int undated = 0;
    // The closing block is expected to show 14.03.2026, which is this date.
    TestEnvironment environment{QDate(2026, 3, 14)};

private slots:
    void initTestCase();
    void blocksOfEachKind();
    void competitionAndClosingBlock();
    void competitionWithoutDate();
    void pagesAndClosingBlock_data();
    void pagesAndClosingBlock();
    void pageCounterAcrossFormAndSheets();
    void laterPrintoutBeginsNewSheet();
    void nothingForAnEmptyList();
    void cancelledPrintDialogEndsTheForm();
    void geometryOnAnImage();
    void longTextsAreNotCutOff();
};

void tst_MeldePrint::initTestCase()
{
    // The steps run in dependency order: the ruleset file is built before it is opened, and the
    // club is set up before any athlete, because athlete() reads club.id.
    QVERIFY(dir.isValid());
    const QString rulesetPath = buildRuleset();
    QVERIFY(!rulesetPath.isEmpty());
    QVERIFY(rules.open(rulesetPath, true));
    QVERIFY(db.open(dir.filePath("melde.ldb")));

    club.Name(QStringLiteral("RV Großhausen-Überlingen 1908 e.V."));
    club.verband = QStringLiteral("Württembergischer Radsportverband");
    club.nation = QStringLiteral("GER");
    club.contact.setName(QStringLiteral("Jürgen Weiß"));
    club.contact.setStreet(QStringLiteral("Hauptstraße 12"));
    club.contact.setCode(QStringLiteral("71234"));
    club.contact.setCity(QStringLiteral("Müßlingen"));
    club.contact.setPhone(QStringLiteral("07141 12345"));
    club.contact.setFax(QStringLiteral("07141 12346"));
    club.contact.setEmail(QStringLiteral("meldung@rv-grosshausen.de"));
    QVERIFY(db.insertClub(club) > 0);

    competition.name = QStringLiteral("Deutsche Meisterschaft Kunstradsport");
    competition.date = QDate(2026, 5, 9);
    competition.ort = QStringLiteral("Öhringen");
    competition.veranstalter = QStringLiteral("RKV Öhringen");

    // Every athlete has gender 2; the licence strings are the values the tests expect under the
    // UCI-ID column.
    anna = athlete("Anna Berg", QDate(2004, 3, 1), 2, "10012345678");
    berta = athlete("Berta Kühn", QDate(2005, 6, 2), 2, "10087654321");
    carla = athlete("Carla Öztürk", QDate(2003, 1, 9), 2, "10011112222");
    dora = athlete("Dora Lang", QDate(2006, 11, 30), 2, "10033334444");
    longName = athlete("Maximiliane Schönberger-Wüstenhöfer", QDate(2002, 2, 2), 2, "10055556666");
    // An invalid QDate, used to check that neither a year nor an age class is printed.
    undated = athlete("Ida Ohnedatum", QDate(), 2, "10077778888");
    QVERIFY(anna > 0 && undated > 0);
}

QString tst_MeldePrint::buildRuleset()
{
    const QString path = dir.filePath("reglement.ldb");
    // An empty path signals a failed build, which initTestCase checks before it opens the ruleset.
    return RulesetFile::build(path, QStringLiteral("melde_reglement.sql")) ? path : QString();
}

int tst_MeldePrint::athlete(const QString& name, const QDate& birthday, GESCHLECHT gender,
                            const QString& licence)
{
    Athlete person;
    person.setName(name);
    person.setClub(club.id);
    person.setAttributes(Athlete::ATHLETE);
    person.setBirthday(birthday);
    person.setGender(gender);
    person.setNation(QStringLiteral("GER"));
    person.licence().setLicence(licence);
    return db.insertAthlete(person);
}

ACCompetitorData tst_MeldePrint::entry(DISZIPLINART discipline, GESCHLECHT gender,
                                       const QList<int>& athletes, const QString& name, int points)
{
    // Each entry gets the fixed age class 7; a name is given only to team entries, and points of 0
    // leave the declared points to the routine's figures.
    ACCompetitorData data;
    data.team.discipline = discipline;
    data.team.regulars = athletes;
    data.setGender(gender);
    data.setAgeClass(7);
    data.Name(name);
    data.setGivenPoints(points);
    return data;
}

OrvoDBList<ACCompetitorData> tst_MeldePrint::singles(int count) const
{
    OrvoDBList<ACCompetitorData> list;
    for (int i = 0; i < count; ++i)
        list << entry(1, 2, {anna}, QString(), 10000 + i);
    return list;
}

QString tst_MeldePrint::printPdf(OrvoDBList<ACCompetitorData>& list, int& page)
{
    // A pre-increment, so the first call writes form1.pdf, the next form2.pdf, and so on.
    const QString path = dir.filePath(QString("form%1.pdf").arg(++fileCount));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    // Beginning the painter on the printer already opens the first sheet, before the form prints
    // anything.
    QPainter painter(&printer);
    MeldePrint form(&db, &rules, competition, list, club);
    form.print(painter, page);
    // Ends the painter so the PDF is complete before the caller opens the returned path.
    painter.end();
    return path;
}

QString tst_MeldePrint::printPdf(OrvoDBList<ACCompetitorData>& list)
{
    int page = 0;
    return printPdf(list, page);
}

PageGeometry tst_MeldePrint::pdfGeometry()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    // Same printer settings as printPdf, but without an output file; only the viewport and metrics
    // are needed.
    return PageGeometry(OrvoPrint::viewPort(printer), printer);
}

void tst_MeldePrint::blocksOfEachKind()
{
    if (!PdfFile::hasTextTool())
        QSKIP("pdftotext is not installed");
    ACCompetitorData single = entry(1, 2, {anna});
    single.setFigure(0, QStringLiteral("1001a"));
    single.setFigure(1, QStringLiteral("1002a"));
    OrvoDBList<ACCompetitorData> list;
    // Given points are printed divided by 100 with a decimal comma: 3050 shows as 30,50, 12000 as
    // 120,00 and 1500 as 15,00.
    list << single << entry(2, 2, {berta, carla}, QString(), 3050)
         << entry(4, 2, {anna, berta, carla, longName}, QStringLiteral("Vierer Großhausen"), 12000)
         << entry(1, 2, {undated}, QString(), 1500);
    const QString text = PdfFile(printPdf(list)).pageTexts().value(0);
    const QStringList lines = text.split('\n');
    // Returns the first line containing the word with its whitespace collapsed, or an empty string
    // when no line has it.
    auto lineWith = [&](const QString& word) {
        for (const QString& line : lines)
            if (line.contains(word))
                return line.simplified();
        return QString();
    };

    // The routine's figures give the declared points of a single entry.
    QCOMPARE(lineWith("Anna Berg"),
             QString("1 1er Kunstradfahren Elite Frauen Anna Berg 10012345678 2004 8,55"));
    QCOMPARE(lineWith("Berta"),
             QString("2 2er Kunstradfahren Elite Frauen Berta Kühn 10087654321 2005 30,50"));
    // The second athlete of a pair: no number, no discipline, no points.
    QCOMPARE(lineWith("Carla"), QString("Carla Öztürk 10011112222 2003"));
    QCOMPARE(lineWith("Vierer"),
             QString("3 4er Kunstradfahren Elite Frauen Vierer Großhausen 120,00"));
    QCOMPARE(lineWith("Schönberger"),
             QString("Maximiliane Schönberger-Wüstenhöfer 10055556666 2002"));
    // No date of birth: no year, and no age class either.
    QCOMPARE(lineWith("Ohnedatum"),
             QString("4 1er Kunstradfahren Ida Ohnedatum 10077778888 15,00"));
    // Running numbers count entries, not athletes: seven athlete rows and a team-name row yield
    // only 1 to 4.
    QCOMPARE(runningNumbers(text), QList<int>({1, 2, 3, 4}));
    QVERIFY(text.contains("Lfd."));
    QVERIFY(text.contains("Starter"));
    QVERIFY(text.contains("UCI-ID"));
    QVERIFY(text.contains("Jahrgang"));
    QVERIFY(text.contains("eingr."));
}

void tst_MeldePrint::competitionAndClosingBlock()
{
    if (!PdfFile::hasTextTool())
        QSKIP("pdftotext is not installed");
    OrvoDBList<ACCompetitorData> list = singles(1);
    const QString text = PdfFile(printPdf(list)).pageTexts().value(0);
    const QString flat = text.simplified();
    // The page text is passed in, so a failing check shows what was printed.
    QVERIFY2(flat.startsWith(title), qPrintable(text));
    QVERIFY(flat.contains("Verein / Verband: RV Großhausen-Überlingen 1908 e.V. / "
                          "Württembergischer Radsportverband"));
    QVERIFY(flat.contains("Wettbewerb: Deutsche Meisterschaft Kunstradsport"));
    // The competition date is expected as day.month.year with zero padding.
    QVERIFY(flat.contains("Wettbewerb Datum/Ort: 09.05.2026, Öhringen"));
    QVERIFY(flat.contains("Veranstalter: RKV Öhringen"));
    QVERIFY(flat.contains(closingHead + " Jürgen Weiß Hauptstraße 12 71234 Müßlingen "
                                        "Tel.: 07141 12345 Fax.: 07141 12346"));
    QVERIFY(flat.contains("Email: meldung@rv-grosshausen.de 14.03.2026"));
}

void tst_MeldePrint::competitionWithoutDate()
{
    if (!PdfFile::hasTextTool())
        QSKIP("pdftotext is not installed");
    // competition is a shared member, so its date is restored before any check; a failing check
    // then cannot leave the date cleared for later tests.
    const QDate date = competition.date;
    competition.date = QDate();
    OrvoDBList<ACCompetitorData> list = singles(1);
    const QString text = PdfFile(printPdf(list)).pageTexts().value(0).simplified();
    competition.date = date;
    // With an invalid date, the separator and place are expected to remain, with nothing before
    // the comma.
    QVERIFY2(text.contains("Wettbewerb Datum/Ort: , Öhringen"), qPrintable(text));
}

void tst_MeldePrint::pagesAndClosingBlock_data()
{
    QTest::addColumn<int>("fullPages");
    QTest::addColumn<int>("extraRows");
    QTest::addColumn<int>("pages");
    QTest::addColumn<bool>("headOnLastPage");

    // The number of one-row blocks is fullPages times what fills a page,
    // plus extraRows.
    QTest::newRow("closing block fits") << 1 << -9 << 1 << true;
    QTest::newRow("eight rows short") << 1 << -8 << 2 << false;
    QTest::newRow("page full") << 1 << 0 << 2 << false;
    // With one row too many, the last block moves to page 2, which also gets the head and then the
    // closing block.
    QTest::newRow("overflow by one") << 1 << 1 << 2 << true;
    QTest::newRow("overflow into a third page") << 2 << 1 << 3 << true;
}

// Blocks that overflow a page continue on the next one below a repeated
// title, competition block and head; the closing block needs nine line heights
// and otherwise gets a page of its own without head.
void tst_MeldePrint::pagesAndClosingBlock()
{
    QFETCH(int, fullPages);
    QFETCH(int, extraRows);
    QFETCH(int, pages);
    QFETCH(bool, headOnLastPage);
    // The lower bound keeps the negative row offsets in the data far above zero entries.
    const int perPage = pdfGeometry().rowsPerPage();
    QVERIFY(perPage > 20);
    OrvoDBList<ACCompetitorData> list = singles(fullPages * perPage + extraRows);
    int page = 0;
    const PdfFile pdf(printPdf(list, page));
    QCOMPARE(pdf.pageCount(), pages);
    // Because the counter starts at 0, after printing it must equal the number of pages written.
    QCOMPARE(page, pages);
    // Without pdftotext only the page counts above are checked.
    if (!PdfFile::hasTextTool())
        return;

    const QStringList texts = pdf.pageTexts();
    QList<int> printed;
    for (int i = 1; i <= pages; ++i) {
        const QString text = texts.value(i - 1);
        QVERIFY(text.simplified().startsWith(title));
        QVERIFY(text.contains("Wettbewerb Datum/Ort:"));
        QCOMPARE(text.contains(closingHead), i == pages);
        const QList<int> numbers = runningNumbers(text);
        if (i < pages || headOnLastPage)
            QCOMPARE(numbers.value(0), perPage * (i - 1) + 1);
        else
            QVERIFY(numbers.isEmpty());
        QCOMPARE(text.contains("Lfd."), i < pages || headOnLastPage);
        printed += numbers;
    }
    // Collected over all pages, the numbers must be 1 to n in order, so no block is lost or
    // printed twice at a page break.
    QCOMPARE(printed.size(), list.size());
    for (int i = 0; i < printed.size(); ++i)
        QCOMPARE(printed.at(i), i + 1);
}

// The score sheets that follow a form go on with the form's page counter on
// the same painter: only the very first page continues on the current sheet.
void tst_MeldePrint::pageCounterAcrossFormAndSheets()
{
    const QString path = dir.filePath("run.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&printer);
    // One row more than fits on a page, so the form alone takes two pages and leaves the counter
    // at 2.
    OrvoDBList<ACCompetitorData> list = singles(pdfGeometry().rowsPerPage() + 1);
    int page = 0;
    {
        // The braces end the form object before the sheets print on the same painter.
        MeldePrint form(&db, &rules, competition, list, club);
        form.print(painter, page);
    }
    QCOMPARE(page, 2);
    ACCompetitorSheet sheet(db, &rules, competition);
    // Each score sheet adds one page, taking the counter from 2 to 4.
    for (int i = 0; i < 2; ++i) {
        sheet.setData(list.at(i));
        ACSheetPrint(sheet).print(painter, page);
    }
    QCOMPARE(page, 4);
    // The second form starts a fresh page instead of sharing the last sheet's page, so the counter
    // becomes 5.
    OrvoDBList<ACCompetitorData> second = singles(1);
    {
        MeldePrint form(&db, &rules, competition, second, club);
        form.print(painter, page);
    }
    QCOMPARE(page, 5);
    painter.end();

    const PdfFile pdf(path);
    QCOMPARE(pdf.pageCount(), 5);
    if (!PdfFile::hasTextTool())
        return;
    const QStringList texts = pdf.pageTexts();
    // Pages 1, 2 and 5 belong to the forms; 3 and 4 are the sheets, which must not carry the form
    // title.
    const bool formPages[] = {true, true, false, false, true};
    for (int i = 0; i < 5; ++i)
        QCOMPARE(texts.value(i).contains(title), formPages[i]);
}

void tst_MeldePrint::laterPrintoutBeginsNewSheet()
{
    OrvoDBList<ACCompetitorData> list = singles(1);
    // A nonzero counter stands for pages printed earlier, so the form has to begin a new sheet
    // after the one the painter opened.
    int page = 3;
    const PdfFile pdf(printPdf(list, page));
    // One page is added, so the counter goes from 3 to 4.
    QCOMPARE(page, 4);
    // The sheet the painter was begun on stays as the earlier printout's page.
    QCOMPARE(pdf.pageCount(), 2);
    if (PdfFile::hasTextTool())
        QVERIFY(pdf.pageTexts().value(1).contains(title));
}

void tst_MeldePrint::nothingForAnEmptyList()
{
    // An empty list must leave both the counter and every pixel of the image unchanged.
    QImage image(210, 297, QImage::Format_RGB32);
    image.fill(Qt::white);
    OrvoDBList<ACCompetitorData> list;
    int page = 2;
    {
        QPainter painter(&image);
        MeldePrint form(&db, &rules, competition, list, club);
        form.print(painter, page);
    }
    QCOMPARE(page, 2);
    QImage white(image.size(), image.format());
    white.fill(Qt::white);
    QCOMPARE(image, white);
}

// A painter without device asks for a printer; when the user cancels, the
// form ends instead of asking again for every further page.
void tst_MeldePrint::cancelledPrintDialogEndsTheForm()
{
    OrvoDBList<ACCompetitorData> list = singles(3);
    // The painter is never begun on a device, which makes the form ask for a printer.
    QPainter painter;
    int page = 0;
    // The dialog closer is created with false; the comment above the test describes this as the
    // user cancelling.
    DialogCloser closer(false);
    MeldePrint form(&db, &rules, competition, list, club);
    form.print(painter, page);
    // One dialog for three entries shows the form stopped after the first refusal instead of
    // asking for every page; the counter is still expected to reach 1.
    QCOMPARE(closer.closedCount(), 1);
    QCOMPARE(page, 1);
    QVERIFY(!painter.isActive());
}

// On an image of 10 dots per millimetre: the rules of the head and of every
// block, the column grid, the pen widths and the signature line.
void tst_MeldePrint::geometryOnAnImage()
{
    QImage image(2100, 2970, QImage::Format_RGB32);
    // 10000 dots per metre is 10 per millimetre, so the 2100 × 2970 image is exactly an A4 page.
    image.setDotsPerMeterX(10000);
    image.setDotsPerMeterY(10000);
    image.fill(Qt::white);
    ACCompetitorData empty = entry(1, 2, {});
    OrvoDBList<ACCompetitorData> list;
    list << entry(1, 2, {anna}) << entry(2, 2, {berta, carla})
         << entry(4, 2, {anna, berta, carla, dora},
                  QStringLiteral("Vierer RV Großhausen-Überlingen 1908 e.V. / Öhringen"))
         << empty << entry(1, 2, {longName});
    int page = 0;
    {
        QPainter painter(&image);
        MeldePrint form(&db, &rules, competition, list, club);
        form.print(painter, page);
    }
    QCOMPARE(page, 1);

    // Margins of 9 mm, 14 mm at the foot.
    const PageGeometry g(QRect(90, 90, 1920, 2740), image);
    const int left = g.rect.left();
    const int right = g.rect.right();
    const int lh = g.lineHeight;
    // A line height above 30 px keeps the three-pixel tolerances and row insets below inside a
    // single row.
    QVERIFY(lh > 30);

    // The head: a closed box of 2 × 0.2 mm around each cell.
    QVERIFY(hasHorizontalRule(image, g.headTop(), left, right));
    QVERIFY(hasHorizontalRule(image, g.headTop() + lh, left, right));
    // Four pixels at 10 per mm is 0.4 mm, the two 0.2 mm cell borders lying on top of each other.
    QCOMPARE(ruleThickness(image, g.columnX(42), g.headTop()), 4);

    // Blocks of 1, 2, 5, 1 (no athlete) and 1 rows, each closed by a rule.
    const int blockEnds[] = {1, 3, 8, 9, 10};
    int previous = 0;
    for (int end : blockEnds) {
        const int y = g.firstBlockTop() + end * lh;
        QVERIFY2(hasHorizontalRule(image, y, left, right), qPrintable(QString::number(end)));
        // Rows inside a block must not be separated by full-width rules.
        for (int inside = previous + 1; inside < end; ++inside)
            QVERIFY(!hasHorizontalRule(image, g.firstBlockTop() + inside * lh, left, right));
        previous = end;
    }
    // Between blocks the rule is a single 0.2 mm line, 2 px here, unlike the head's 4 px.
    QCOMPARE(ruleThickness(image, g.columnX(4), g.firstBlockTop() + 3 * lh), 2);
    // After the fifth block, ending at row 10, there must be no further rule.
    QVERIFY(!hasHorizontalRule(image, g.firstBlockTop() + 11 * lh, left, right));

    // Columns of 5, 35, 30, 14, 8 and 8 percent, ruled in every block row
    // but the team's first.
    const double columnEdges[] = {0, 5, 40, 70, 84, 92, 100};
    const int teamTop = g.firstBlockTop() + 3 * lh;
    for (double edge : columnEdges) {
        // columnX(100) would be left + width, one pixel past rect.right(), so the last edge uses
        // right.
        const int x = edge == 100 ? right : g.columnX(edge);
        const QByteArray where = QByteArray::number(edge);
        // A three-pixel inset at each end keeps the horizontal rules out of the vertical check;
        // the team's first row, teamTop to teamTop + lh, is skipped.
        QVERIFY2(hasVerticalRule(image, x, g.firstBlockTop() + 3, teamTop - 3), where);
        QVERIFY2(hasVerticalRule(image, x, teamTop + lh + 3, g.firstBlockTop() + 10 * lh - 3),
                 where);
    }
    // The team's name spans the name, UCI ID and year columns.
    QVERIFY(hasVerticalRule(image, g.columnX(40), teamTop + 3, teamTop + lh - 3));
    QVERIFY(hasVerticalRule(image, g.columnX(92), teamTop + 3, teamTop + lh - 3));
    QVERIFY(!hasVerticalRule(image, g.columnX(70), teamTop + 3, teamTop + lh - 3));
    QVERIFY(!hasVerticalRule(image, g.columnX(84), teamTop + 3, teamTop + lh - 3));

    // Long names end clear of the rule on their right instead of running
    // into it.
    auto clearBefore = [&](int ruleX, int rowTop) {
        for (int x = ruleX - 8; x <= ruleX - 4; ++x)
            for (int y = rowTop + 2; y < rowTop + lh - 2; ++y)
                if (isDark(image, x, y))
                    return false;
        return true;
    };
    QVERIFY(clearBefore(g.columnX(92), teamTop));
    // Row 9 is the single entry for the long name, whose column ends at 70 percent.
    QVERIFY(clearBefore(g.columnX(70), g.firstBlockTop() + 9 * lh));

    // The signature line below the three right columns, seven lines into the
    // closing block that ends one line height above the foot.
    const int signature = g.closingTop() + 7 * lh;
    QVERIFY(hasHorizontalRule(image, signature, g.columnX(70) + 2, right - 2));
    // The line must stop before the 70 percent column, leaving the left part of the closing block
    // unruled.
    QVERIFY(!hasHorizontalRule(image, signature, left, g.columnX(70) - 4));
    QCOMPARE(ruleThickness(image, g.columnX(75), signature), 2);
    // From one line below the signature down to the bottom margin, nothing may be printed; every
    // second column is sampled.
    for (int y = signature + lh + 2; y <= g.rect.bottom(); ++y)
        for (int x = left; x < right; x += 2)
            QVERIFY(!isDark(image, x, y));
}

// Long names, clubs and sheet names are set smaller rather than cut off at
// the edge of their cells.
void tst_MeldePrint::longTextsAreNotCutOff()
{
    if (!PdfFile::hasTextTool())
        QSKIP("pdftotext is not installed");
    const QString sheetName =
        QStringLiteral("Sechser RV Großhausen-Überlingen 1908 e.V. / Öhringen");
    OrvoDBList<ACCompetitorData> list;
    // 9875 and 21000 points are expected to print as 98,75 and 210,00; the six-person team also
    // includes the athlete without a birthday.
    list << entry(1, 2, {longName}, QString(), 9875)
         << entry(6, 2, {anna, berta, carla, dora, longName, undated}, sheetName, 21000);
    const PdfFile pdf(printPdf(list));
    // The team block and the closing block must still fit on one page.
    QCOMPARE(pdf.pageCount(), 1);
    const QString text = pdf.pageTexts().value(0).simplified();
    QVERIFY2(text.contains("1 1er Kunstradfahren Elite Frauen Maximiliane Schönberger-Wüstenhöfer "
                           "10055556666 2002 98,75"),
             qPrintable(text));
    QVERIFY(text.contains("2 6er Kunstradfahren " + sheetName + " 210,00"));
    QVERIFY(
        text.contains("RV Großhausen-Überlingen 1908 e.V. / Württembergischer Radsportverband"));
}

QTEST_MAIN(tst_MeldePrint)
#include "tst_MeldePrint.moc"
