/*
 * Prints a legacy scoring sheet into PDF files or images and checks the result: page counts, the
 * marks and totals shown, where values sit on their rows, and which rows are shaded. PrintFixture
 * builds one athlete's sheet and competition in the fixture database. It collects judgements as
 * values and hands pointers to them to a Wertungsbogen before each print; the tests expect the
 * form's list to be empty afterwards. Text checks need pdftotext and skip without it. Word boxes
 * from PdfFile are rebuilt into printed lines by lineAfter and lineFrom, while the pixel checks
 * render a page and probe its colours.
 */
#include "legacy/Wertungsbogen.h"
#include "storage/OrvoClock.h"
#include "storage/OrvoHelpers.h"
#include "storage/OrvoMessageBox.h"
#include "support/LegacySheetFixture.h"
#include "support/PdfFile.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cstring>

namespace {

// Handed to OrvoClock in initTestCase, so the print date the sheet shows stays the same on every
// run.
const QDate today(2026, 5, 2);
// Long enough that a column head or the competition row must shorten it.
const QString longCompetition = QString::fromUtf8(
    "Deutsche Meisterschaft Kunstradsport Elite Männer und Frauen 2026 in Musterstadt");
const QString competition71 =
    QString::fromUtf8("Internationale Deutsche Meisterschaft im Kunstradsport der Elite Männer");
// Long enough that the club row on older rulesets must draw it smaller to stay clear of the
// start-number box.
const QString longClub = QStringLiteral("Radfahrerverein Concordia Musterstadt-Nord von 1912 e.V.");

// A sheet of one athlete with a routine of the ruleset, and its judgements.
class PrintFixture
{
public:
    // The ruleset string picks the ReglementDB through the fixture. The tests pass "none" to get a
    // sheet printed without a ruleset.
    explicit PrintFixture(const QString& ruleset = QStringLiteral("2017"),
                          const QString& competitionName = QStringLiteral("Hallenpokal"),
                          const QString& clubName = QString::fromUtf8("RSV Mühlhausen"))
        : reglement(fx.ruleset(ruleset))
    {
        // The club id is needed twice: by the athlete and by the sheet's Verein field.
        const int club = fx.data.club(clubName, "BDR");
        const int athlete =
            fx.data.athlete(QString::fromUtf8("Jörg Übel"), club, QDate(2001, 3, 4));
        competition.name = competitionName;
        competition.ort = QStringLiteral("Kassel");
        competition.veranstalter = QStringLiteral("RV Kassel");
        competition.date = QDate(2026, 4, 18);
        // The stored competition's id becomes the WettID of every judgement that add creates.
        fx.db().insertWettkampf(competition);
        // The routine's figure codes are the ones the tests look for in printed rows, for example
        // "1004b".
        s = sheet(1, "1004b 1001a 1005b 1002b 1003b", {athlete});
        s.Verein = club;
        s.AK = 7;
        s.m_w = 1;
        // Declared points are kept in hundredths, so 10000 prints as 100,00. The totals in
        // calculation are based on this value.
        s.aufgestellt = 10000;
        // The id from insertStarter becomes each judgement's WbID. Judgements must therefore be
        // added only after construction.
        s.ID = fx.db().insertStarter(s);
    }

    // A judgement of jury 1 at the competition without marks.
    Wertung_t& add(int jury = 1)
    {
        // Starts from an all-zero judgement, so every mark, deduction and time that a test does
        // not set prints as zero.
        Wertung_t w = zeroWertung();
        w.WbID = s.ID;
        w.WettID = competition.id;
        w.Gericht = jury;
        w.State = 4;
        w.timeStamp = 1776500000u;
        judgements << w;
        // Returns a reference to the copy stored in the list. Edits made by the caller are what
        // handTo later passes to the form.
        return judgements.last();
    }

    // Hands every judgement to the form.
    void handTo(Wertungsbogen& form)
    {
        // The form receives pointers into judgements. The list must stay unchanged while a form
        // holds them.
        QPtrList<Wertung_t*> list;
        for (Wertung_t& w : judgements)
            list.append(&w);
        form.setWertung(list);
    }

    // Prints the sheet with its judgements into a PDF file and gives its
    // pages' texts; the list of pages is empty without pdftotext.
    QString print(bool landscape = false)
    {
        Wertungsbogen form(&fx.db(), s, reglement, &competition);
        handTo(form);
        const QString path = folder.filePath(QStringLiteral("sheet.pdf"));
        // High resolution makes the word boxes and rendered pixels fine enough for the tolerances
        // of one or two points used below.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        // The painter begins on the PDF printer. The file is complete only after painter.end().
        QPainter painter(&printer);
        int page = 0;
        // The page counter starts at zero and is passed as a variable, so print can advance it as
        // it goes to further pages.
        form.print(painter, page);
        painter.end();
        // Records how many judgements the form still holds after printing. The pages test expects
        // 0, and -1 means nothing was printed.
        remaining = form.wertungen().size();
        return path;
    }

    // Joins page texts with a form feed, so one search covers all pages while page breaks stay
    // visible in failure messages.
    QString text(bool landscape = false)
    {
        return PdfFile(print(landscape)).pageTexts().join(QLatin1Char('\f'));
    }

    // Declared first so that it is built before reglement, whose initializer calls fx.ruleset;
    // members are initialized in declaration order.
    LegacySheetFixture fx;
    ReglementDB* reglement;
    Competition competition;
    Starter_t s;
    QList<Wertung_t> judgements;
    int remaining = -1;
    // Every print writes to the same sheet.pdf in this folder. The folder is removed together with
    // the fixture.
    QTemporaryDir folder;
};

bool hasWord(const QString& text, const QString& word)
{
    // The word must be bounded by whitespace or by the text's ends. For example, "28" matches in
    // "Nr 28 x" but not in "128" or "28,00".
    return text.contains(
        QRegularExpression("(^|\\s)" + QRegularExpression::escape(word) + "(\\s|$)"));
}

// Declares 101 points and adds the judgements of the juries: jury 1 deducts
// 1,00 (100,00 points), jury 2 0,99 (100,01) and jury 3 nothing (101,00).
void judge(PrintFixture& f, int juries)
{
    f.s.aufgestellt = 10100;
    // Deductions in hundredths subtracted from 10100: jury 1 gives 100,00, jury 2 gives 100,01 and
    // jury 3 gives 101,00. Two juries add up to 200,01 and average 100,005, shown as 100,01. Three
    // juries add up to 301,01 and average 100,336, shown as 100,34.
    const int deductions[] = {100, 99, 0};
    for (int jury = 1; jury <= juries; ++jury)
        f.add(jury).AbzugAusf = deductions[jury - 1];
}

// The words right of the first word of that text and on its line, from left
// to right.
QList<PdfFile::Word> lineAfter(const QList<PdfFile::Word>& words, const QString& first)
{
    // Only the first word with that text counts. If it is missing, the result is empty.
    const auto start = std::find_if(words.cbegin(), words.cend(),
                                    [&](const PdfFile::Word& word) { return word.text == first; });
    QList<PdfFile::Word> line;
    if (start == words.cend())
        return line;
    for (const PdfFile::Word& word : words) {
        // A word belongs to the line if it starts at or right of the first word's right edge and
        // overlaps it vertically. The overlap test is strict, so boxes that only touch are left
        // out.
        if (word.box.left() >= start->box.right() && word.box.top() < start->box.bottom() &&
            word.box.bottom() > start->box.top())
            line << word;
    }
    // PdfFile's word order is not relied on; the line is sorted by left edge.
    std::sort(line.begin(), line.end(), [](const PdfFile::Word& a, const PdfFile::Word& b) {
        return a.box.left() < b.box.left();
    });
    return line;
}

// The first word of that text and the words right of it on its line.
QList<PdfFile::Word> lineFrom(const QList<PdfFile::Word>& words, const QString& first)
{
    QList<PdfFile::Word> line;
    for (const PdfFile::Word& word : words) {
        // Takes the same first match as lineAfter, so the anchor word and the words after it come
        // from one line. With no match, both parts are empty.
        if (word.text == first) {
            line << word;
            break;
        }
    }
    return line + lineAfter(words, first);
}

bool isDark(const QImage& image, int x, int y)
{
    // Anything darker than mid-grey counts as ink, so anti-aliased edges lighter than that are
    // ignored.
    return qGray(image.pixel(x, y)) < 128;
}

// The left edge of the start-number box in points, or -1: the middle of its
// thick line, the first dark one left of its label "Startnummer".
double startNumberBox(const PdfFile& pdf, const QList<PdfFile::Word>& words)
{
    const QList<PdfFile::Word> label = lineFrom(words, QStringLiteral("Startnummer"));
    if (label.isEmpty())
        return -1;
    // Renders at 72 × 4 = 288 dots per inch, so 1 point is 4 pixels. Positions are converted by
    // multiplying by 4 and back by dividing.
    const double scale = 4;
    const QImage page(pdf.renderPage(1, int(72 * scale)));
    const int y = int(label.first().box.center().y() * scale);
    int right = int(label.first().box.left() * scale);
    // Walks left from the label's left edge along its middle row until it reaches the first dark
    // pixel, which is the line's right edge.
    while (right > 0 && !isDark(page, right, y))
        --right;
    int left = right;
    // Keeps walking while the pixel to the left is still dark, which finds the line's left edge.
    while (left > 0 && isDark(page, left - 1, y))
        --left;
    // Middle of the pixels from left to right, in points. For dark pixels 400 to 403: (400 + 403 +
    // 1) / 2 = 402 pixels, which is 100.5 points. Reaching x = 0 gives -1.
    return right > 0 ? (left + right + 1) / 2.0 / scale : -1;
}

bool isGrey(const QImage& image, int x, int y)
{
    // Needs an exact colour match, so a blended or anti-aliased pixel does not count as shaded.
    return image.pixel(x, y) == qRgb(208, 208, 208);
}

} // namespace

class tst_WertungsbogenPrint : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Scripted message boxes keep any dialog raised while printing from waiting for input.
        OrvoMessageBox::setScripted(true);
        OrvoClock::setToday(today);
    }

    void pages_data()
    {
        QTest::addColumn<int>("judgements");
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<int>("pages");
        QTest::newRow("no judgement") << 0 << false << 1;
        // In portrait, each judgement takes its own page. In landscape, four share one page and
        // the fifth needs a second page.
        QTest::newRow("three on portrait") << 3 << false << 3;
        QTest::newRow("no judgement on landscape") << 0 << true << 1;
        QTest::newRow("four on landscape") << 4 << true << 1;
        QTest::newRow("five on landscape") << 5 << true << 2;
    }

    void pages()
    {
        QFETCH(int, judgements);
        QFETCH(bool, landscape);
        PrintFixture f;
        QVERIFY(f.fx.isReady());
        for (int i = 0; i < judgements; ++i)
            f.add().Startnummer = 101 + i;
        const PdfFile pdf(f.print(landscape));
        QTEST(pdf.pageCount(), "pages");
        QCOMPARE(f.remaining, 0);
        // Page texts are compared only in portrait, where page i is expected to carry start number
        // 101 + i.
        if (!PdfFile::hasTextTool() || landscape)
            return;
        const QStringList texts = pdf.pageTexts();
        for (int i = 0; i < judgements; ++i)
            QVERIFY(hasWord(texts.value(i), QString::number(101 + i)));
    }

    // A wide page on a device other than a printer shows four judgements
    // and so takes four off the list.
    void widePictureTakesFour()
    {
        PrintFixture f;
        for (int i = 0; i < 5; ++i)
            f.add();
        Wertungsbogen form(&f.fx.db(), f.s, f.reglement, &f.competition);
        f.handTo(form);
        // Wider than tall, so the form lays it out like a landscape page although the device is an
        // image and not a printer.
        QImage image(1600, 1100, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        int page = 0;
        form.print(painter, page);
        // Five judgements on a wide device end with the counter at 2 and an empty list. This
        // matches the two landscape pages that five judgements need in pages.
        QCOMPARE(page, 2);
        QVERIFY(form.wertungen().isEmpty());
    }

    void figureRowShowsMarks()
    {
        if (!PdfFile::hasTextTool())
            QSKIP("pdftotext is not installed");
        PrintFixture f;
        Wertung_t& w = f.add();
        w.figures[0] = UebungsWertung{2, 0, 0, 1, 50};
        w.tactical[0] = Wertung_t::Tactical{20, 1, 1};
        const QString text = f.text();
        // Takes the first text line holding the figure code of the routine's first figure, whose
        // marks were set above.
        const QString row = text.split('\n').filter("1004b").value(0);
        // The five values of the figure mark are expected in this order on that line. The tactical
        // entry shows as 0,20 in the same row.
        QVERIFY2(row.contains(QRegularExpression("2,4\\s+50\\s+1,30\\s+2\\s+1")), qPrintable(row));
        QVERIFY2(row.contains("0,20"), qPrintable(row));
    }

    void calculation_data()
    {
        QTest::addColumn<QString>("ruleset");
        QTest::addColumn<bool>("judged");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("2008 and later")
            << "2017" << true
            << QStringList{"100,00", "0,50", "100,50", "98,80", "1,70", "1,20", "Arne Ansager"}
            << QStringList{"Grundpunktzahl", "KEIN Reglement !!!"};
        QTest::newRow("older ruleset")
            << "2007" << true << QStringList{"+ Grundpunktzahl:", "200,00", "-100,00", "98,30"}
            << QStringList{"Taktische Punkte"};
        QTest::newRow("no ruleset")
            << "none" << false << QStringList{"KEIN Reglement !!!", "200,00", "100,00"}
            << QStringList{"Hallenpokal Kr=1"};
    }

    void calculation()
    {
        if (!PdfFile::hasTextTool())
            QSKIP("pdftotext is not installed");
        QFETCH(QString, ruleset);
        QFETCH(bool, judged);
        PrintFixture f(ruleset);
        if (judged) {
            Wertung_t& w = f.add();
            w.tactical[0] = Wertung_t::Tactical{30, 2, 1};
            w.tactical[1] = Wertung_t::Tactical{20, 3, 1};
            w.AbzugSchw = 50;
            w.AbzugAusf = 120;
            std::strcpy(w.Ansager, "Arne Ansager");
        }
        const QString text = f.text();
        QFETCH(QStringList, shown);
        for (const QString& word : shown)
            QVERIFY2(text.contains(word), qPrintable(word + " missing in:\n" + text));
        QFETCH(QStringList, absent);
        for (const QString& word : absent)
            QVERIFY2(!text.contains(word), qPrintable(word + " found in:\n" + text));
        QVERIFY(text.contains("Tarv2008 V4.4.6"));
        // The fixed date set in initTestCase must appear in the footer.
        QVERIFY(text.contains("02.05.2026"));
    }

    void juriesCombine_data()
    {
        QTest::addColumn<int>("secondCompetition");
        QTest::addColumn<bool>("juryOneFirst");
        QTest::addColumn<bool>("combined");
        QTest::newRow("same sheet and competition") << 0 << true << true;
        QTest::newRow("other competition") << 1 << true << false;
        QTest::newRow("jury 1 not first") << 0 << false << false;
    }

    void juriesCombine()
    {
        if (!PdfFile::hasTextTool())
            QSKIP("pdftotext is not installed");
        QFETCH(int, secondCompetition);
        QFETCH(bool, juryOneFirst);
        PrintFixture f;
        f.s.aufgestellt = 10100;
        // When juryOneFirst is false, jury 2's judgement comes first in the list handed to the
        // form.
        f.add(juryOneFirst ? 1 : 2).AbzugAusf = 100;
        Wertung_t& second = f.add(juryOneFirst ? 2 : 1);
        second.AbzugAusf = 99;
        // Adding 1 moves the second judgement to another competition id.
        second.WettID += secondCompetition;
        const QString page = PdfFile(f.print()).pageTexts().value(0);
        QFETCH(bool, combined);
        // 10000 + 100 − 100 = 100,00 and 10100 − 99 = 100,01, which add up to 200,01. The sum and
        // the average 100,01 are expected only when both judgements are combined.
        QCOMPARE(page.contains("200,01"), combined);
        QCOMPARE(hasWord(page, "100,01"), combined);
    }

    void combinedResultStandsBetweenItsLabelAndPoints_data()
    {
        QTest::addColumn<int>("juries");
        QTest::addColumn<QString>("average");
        QTest::newRow("two juries") << 2 << "100,01";
        // See judge: 301,01 / 3 = 100,336, shown as 100,34.
        QTest::newRow("three juries") << 3 << "100,34";
    }

    // The result is centred in the room between ": 2 oder 3 =" and "Punkte".
    void combinedResultStandsBetweenItsLabelAndPoints()
    {
        if (!PdfFile::hasTextTool())
            QSKIP("pdftotext is not installed");
        QFETCH(int, juries);
        QFETCH(QString, average);
        PrintFixture f;
        judge(f, juries);
        // The words right of "oder" are expected to be "3", "=", the average and "Punkte".
        const QList<PdfFile::Word> line = lineAfter(PdfFile(f.print()).pageWords(1), "oder");
        QStringList texts;
        for (const PdfFile::Word& word : line)
            texts << word.text;
        QCOMPARE(texts, QStringList({"3", "=", average, "Punkte"}));
        const double before = line.at(2).box.left() - line.at(1).box.right();
        const double after = line.at(3).box.left() - line.at(2).box.right();
        // The gaps on both sides must be positive and differ by less than 2 points.
        QVERIFY2(before > 0 && after > 0 && qAbs(before - after) < 2,
                 qPrintable(QString("room before %1, after %2").arg(before).arg(after)));
    }

    void totalsSitOnTheirRows_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("value");
        // judge with one jury: 10100 − 100 gives a deduction of 1,00 and a result of 100,00.
        QTest::newRow("total deduction") << "Gesamtabzug:"
                                         << "1,00";
        QTest::newRow("result") << "ERGEBNIS:"
                                << "100,00";
    }

    // Each value of the totals stands on its row's middle line, like its label.
    void totalsSitOnTheirRows()
    {
        if (!PdfFile::hasTextTool())
            QSKIP("pdftotext is not installed");
        QFETCH(QString, label);
        QFETCH(QString, value);
        PrintFixture f;
        judge(f, 1);
        const QList<PdfFile::Word> words = PdfFile(f.print()).pageWords(1);
        const PdfFile::Word* labelWord = nullptr;
        for (const PdfFile::Word& word : words) {
            // The leftmost copy of the label is taken, in case the text occurs more than once.
            if (word.text == label && (!labelWord || word.box.left() < labelWord->box.left()))
                labelWord = &word;
        }
        QVERIFY(labelWord);
        const double line = labelWord->box.center().y();
        const PdfFile::Word* valueWord = nullptr;
        for (const PdfFile::Word& word : words) {
            // Among the words with that value right of the label, the one whose middle is nearest
            // to the label's middle wins. A match on another row therefore only counts if none
            // lies closer.
            if (word.text == value && word.box.left() > labelWord->box.right() &&
                (!valueWord ||
                 qAbs(word.box.center().y() - line) < qAbs(valueWord->box.center().y() - line)))
                valueWord = &word;
        }
        QVERIFY(valueWord);
        // The middles must agree within 1.5 points.
        QVERIFY2(qAbs(valueWord->box.center().y() - line) < 1.5,
                 qPrintable(QString("label's middle at %1, value's at %2")
                                .arg(line)
                                .arg(valueWord->box.center().y())));
    }

    void olderRulesetHas28Rows()
    {
        if (!PdfFile::hasTextTool())
            QSKIP("pdftotext is not installed");
        PrintFixture f("2007");
        const QString text = f.text();
        // Row numbers are matched as whole words: the older ruleset is expected to reach 28 and
        // not 29, and the current one to reach 30.
        QVERIFY(hasWord(text, "28"));
        QVERIFY(!hasWord(text, "29"));
        PrintFixture current;
        QVERIFY(hasWord(current.text(), "30"));
    }

    void startNumberOfTheSheet_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("shown");
        QTest::newRow("99") << 99 << false;
        // Start numbers from 100 appear on the sheet, while 99 is expected not to appear.
        QTest::newRow("100") << 100 << true;
    }

    void startNumberOfTheSheet()
    {
        if (!PdfFile::hasTextTool())
            QSKIP("pdftotext is not installed");
        QFETCH(int, number);
        PrintFixture f;
        f.s.Startnummer = number;
        f.s.aufgestellt = 4321;
        QTEST(hasWord(f.text(), QString::number(number)), "shown");
    }

    void trainingSummary()
    {
        if (!PdfFile::hasTextTool())
            QSKIP("pdftotext is not installed");
        PrintFixture f;
        Wertung_t& w = f.add(2);
        w.tactical[0] = Wertung_t::Tactical{30, 2, 1};
        w.tactical[1] = Wertung_t::Tactical{20, 3, 1};
        w.AbzugSchw = 50;
        w.AbzugAusf = 120;
        w.times.total = 125;
        Wertung_t& training = f.add();
        training.WettID = 0;
        // A WettID of 0 marks this judgement as training. The sheet then says TRAININGSBOGEN and
        // shows the judgement's timestamp.
        training.times = WertungTimes_t{200, {2, 4, 0, 0, 0, 0}};
        training.figures[1] = UebungsWertung{1, 2, 0, 0, 80};
        const QDateTime judged = QDateTime::fromSecsSinceEpoch(training.timeStamp);
        const QString text = f.text(true);
        QVERIFY(text.contains(judged.toString("hh:mm")));
        QVERIFY(text.contains(judged.toString("yyyy-MM-dd")));
        QVERIFY(text.contains("TRAININGSBOGEN"));
        // Jury 2's column head carries its mark Kr=2.
        QVERIFY2(text.contains("Hallenpokal Kr=2"), qPrintable(text));
        QVERIFY(text.contains("18/04/26"));
        QVERIFY(text.contains(QRegularExpression("Abzug Ausführung:\\s+1,20")));
        QVERIFY(text.contains(QRegularExpression("Abzug Schwierigkeit:\\s+0,50\\s+0,50")));
        // Times are in seconds: 125 prints as 2:05 next to jury 2's 98,80, and 200 prints as 3:20
        // next to the training's 100,00.
        QVERIFY2(
            text.contains(QRegularExpression("ausgefahren:\\s+2:05\\s+98,80\\s+3:20\\s+100,00")),
            qPrintable(text));
    }

    // The three jury columns of one competition are told apart by their
    // marks, which stay whole while the long name is shortened.
    void juryColumnHeadsKeepTheirMarks()
    {
        if (!PdfFile::hasTextTool())
            QSKIP("pdftotext is not installed");
        PrintFixture f("2017", longCompetition);
        judge(f, 3);
        const QList<PdfFile::Word> words = PdfFile(f.print(true)).pageWords(1);
        const QString date = QStringLiteral("18/04/26");
        QList<QStringList> heads;
        for (const PdfFile::Word& word : lineFrom(words, date)) {
            // Each column head begins at the date word or at "Schwierigkeit". lineFrom puts the
            // date word first, so heads is never empty when last() is called.
            if (word.text == date || word.text == QLatin1String("Schwierigkeit"))
                heads << QStringList();
            heads.last() << word.text;
        }
        QVERIFY(heads.size() >= 4);
        for (int jury = 1; jury <= 3; ++jury) {
            const QStringList head = heads.at(jury - 1);
            // Each of the first three heads must keep the first word of the name and end with its
            // own jury mark.
            QVERIFY2(head.value(1) == QLatin1String("Deutsche") &&
                         head.last() == QString("Kr=%1").arg(jury),
                     qPrintable(head.join(' ')));
        }
    }

    void competitionKeepsItsJuryMark_data()
    {
        QTest::addColumn<QString>("ruleset");
        QTest::newRow("2008 and later") << "2017";
        QTest::newRow("older ruleset") << "2007";
    }

    // The jury mark is the only one on the sheet: a long name is shortened
    // before it, and the mark ends inside the frame.
    void competitionKeepsItsJuryMark()
    {
        if (!PdfFile::hasTextTool())
            QSKIP("pdftotext is not installed");
        QFETCH(QString, ruleset);
        PrintFixture f(ruleset, competition71);
        f.add();
        const QList<PdfFile::Word> words = PdfFile(f.print()).pageWords(1);
        const QList<PdfFile::Word> line = lineAfter(words, "Wettbewerb:");
        QStringList texts;
        for (const PdfFile::Word& word : line)
            texts << word.text;
        QVERIFY2(texts.value(0) == QLatin1String("Internationale") &&
                     texts.join(' ').endsWith(QString::fromUtf8(" Männer Kr=1")),
                 qPrintable(texts.join(' ')));
        // The last word of the line starting at "Tarv2008" is used as the frame's right edge, with
        // a tolerance of 1 point.
        const PdfFile::Word frameEnd = lineFrom(words, QStringLiteral("Tarv2008")).last();
        QVERIFY(line.last().box.right() <= frameEnd.box.right() + 1);
    }

    // On older rulesets the club's row ends at the start-number box; a long
    // club name is drawn smaller, whole and clear of the box.
    void clubNameStaysClearOfTheStartNumber()
    {
        if (!PdfFile::hasTextTool())
            QSKIP("pdftotext is not installed");
        PrintFixture f("2007", QStringLiteral("Hallenpokal"), longClub);
        f.add().Startnummer = 123;
        const PdfFile pdf(f.print());
        const QList<PdfFile::Word> words = pdf.pageWords(1);
        const QList<PdfFile::Word> line = lineAfter(words, "Verein:");
        QStringList texts;
        for (const PdfFile::Word& word : line)
            texts << word.text;
        // Every word of the club name must be printed, in order.
        QCOMPARE(texts.join(' '), longClub);
        const double box = startNumberBox(pdf, words);
        // The club's last word may end at most 0.5 points past the middle of the box's left line.
        QVERIFY2(box > 0 && line.last().box.right() <= box + 0.5,
                 qPrintable(QString("club ends at %1, the box begins at %2")
                                .arg(line.last().box.right())
                                .arg(box)));
    }

    void timeMarksShadeRows_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<QList<int>>("shaded");
        // The marks are 3, 7, 0 and 9. Only rows 3 and 7 are expected to be shaded among rows 1 to
        // 12.
        QTest::newRow("marks 3, 7, 0, 9") << 125 << QList<int>{3, 7};
        // With a running time of 0, no row is shaded, although the marks are the same.
        QTest::newRow("no running time") << 0 << QList<int>{};
    }

    void timeMarksShadeRows()
    {
        QFETCH(int, total);
        QFETCH(QList<int>, shaded);
        PrintFixture f;
        Wertung_t& w = f.add();
        w.times = WertungTimes_t{quint16(total), {3, 7, 0, 9, 0, 0}};
        Wertungsbogen form(&f.fx.db(), f.s, f.reglement, &f.competition);
        f.handTo(form);
        QImage image(1600, 1000, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        // Only the routine's part is drawn, at a height of 1000 and a width of 1600. The meaning
        // of the other arguments is not tested here.
        form.printUbungen(painter, 1000, 1000, 1600);
        painter.end();
        // Height 1000 in 37 row units: rows of 27 pixels below a heading of
        // 28; the first group begins at 720, its "%" cell is 40 wide.
        for (int row = 1; row <= 12; ++row) {
            // Middle of each row: row 1 is at 28 + 13 = 41 and row 3 at 28 + 54 + 13 = 95. x = 725
            // lies 5 pixels inside the "%" cell of the first group.
            const int y = 28 + (row - 1) * 27 + 13;
            QCOMPARE(isGrey(image, 725, y), shaded.contains(row));
        }
    }
};

QTEST_MAIN(tst_WertungsbogenPrint)
#include "tst_WertungsbogenPrint.moc"
