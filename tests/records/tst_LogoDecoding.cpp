#include "records/Logo.h"
#include "records/LogoAction.h"
#include "records/LogoDecoding.h"
#include "records/LogoStore.h"
#include "storage/PictureBudget.h"
#include "support/EventTimeout.h"
#include "support/OversizedPicture.h"

#include <QPainter>
#include <QtTest>

namespace {
const QSize iconSize(24, 24);

// A club's drawing of flat shapes in a colour of its own, stored as a PNG
// file by another program.
Logo storedDrawing(int hue)
{
    QImage drawing(600, 600, QImage::Format_ARGB32);
    drawing.fill(Qt::transparent);
    QPainter painter(&drawing);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor::fromHsv(hue, 200, 180));
    painter.drawEllipse(drawing.rect().adjusted(40, 40, -40, -40));
    painter.end();
    Logo logo(QSize(300, 300));
    logo.readStored(SqlCell(SqlCell::Blob, OversizedPicture::encoded(drawing, "PNG")));
    return logo;
}

QVector<LogoDecoding::Read> reads(const QVector<Logo>& logos)
{
    QVector<LogoDecoding::Read> read;
    for (const Logo& logo : logos)
        read.append({read.size() + 1, logo, 0});
    return read;
}

QVector<LogoDecoding::Shown> decodedByWorkers(const PictureBudget& budget,
                                              const QVector<Logo>& logos)
{
    LogoDecoding decoding;
    decoding.start(budget, reads(logos), iconSize);
    if (!QTest::qWaitFor([&decoding] { return decoding.isFinished(); }, eventTimeoutMs))
        return {};
    return decoding.result();
}

// What one thread shows of the logos in the budget: each in its order, with
// all its picture may ask or what is left, until the budget is spent.
QVector<LogoDecoding::Shown> decodedInOneThread(PictureBudget budget, const QVector<Logo>& logos)
{
    QVector<LogoDecoding::Shown> shown;
    for (const LogoDecoding::Read& read : reads(logos)) {
        LogoDecoding::Shown one;
        one.id = read.id;
        if (!budget.isSpent()) {
            PictureBudget part(qMin(LogoStore::mostWork(read.logo, iconSize), budget.left()));
            const LogoAction inPart(part, LogoAction::Counted::No);
            one.picture = LogoStore::icon(read.logo, iconSize, &one.outcome);
            budget.charge(part.charged());
        }
        shown.append(one);
    }
    return shown;
}

// The steps one thread charges for showing the logo alone.
qint64 chargeOf(const Logo& logo)
{
    LogoStore::forget();
    PictureBudget budget(LogoAction::maxWork);
    const LogoAction action(budget, LogoAction::Counted::No);
    LogoStore::icon(logo, iconSize);
    LogoStore::forget();
    return budget.charged();
}
} // namespace

class TestLogoDecoding : public QObject
{
    Q_OBJECT

private slots:
    void init() { LogoStore::forget(); }

    // Rows of the same logo decode it once: the others wait for it and find
    // it kept.
    void logosOfTheSameBytesAreDecodedOnce()
    {
        const QVector<Logo> same(6, storedDrawing(200));
        const int decodes = LogoStore::decodesRun();
        const QVector<LogoDecoding::Shown> shown =
            decodedByWorkers(PictureBudget(LogoAction::maxWork), same);
        QCOMPARE(shown.size(), same.size());
        for (const LogoDecoding::Shown& one : shown)
            QCOMPARE(one.outcome, LogoStore::Outcome::Picture);
        QCOMPARE(LogoStore::decodesRun() - decodes, 1);
    }

    void theWorkersShowWhatOneThreadWould_data()
    {
        QTest::addColumn<double>("logosPaid");
        QTest::newRow("all paid") << 9.0;
        QTest::newRow("three and a half paid") << 3.5;
        QTest::newRow("less than one paid") << 0.5;
    }
    // Whatever the budget pays for, the workers show the very logos one
    // thread would, each in the order of the rows.
    void theWorkersShowWhatOneThreadWould()
    {
        QFETCH(double, logosPaid);
        QVector<Logo> logos;
        for (int hue = 0; hue < 8; ++hue)
            logos << storedDrawing(hue * 40);
        const PictureBudget budget(qint64(logosPaid * chargeOf(logos.first())));
        const QVector<LogoDecoding::Shown> inOne = decodedInOneThread(budget, logos);
        LogoStore::forget();
        const QVector<LogoDecoding::Shown> byWorkers = decodedByWorkers(budget, logos);
        QCOMPARE(byWorkers.size(), inOne.size());
        for (int row = 0; row < inOne.size(); ++row) {
            QCOMPARE(byWorkers.at(row).id, inOne.at(row).id);
            QCOMPARE(byWorkers.at(row).outcome, inOne.at(row).outcome);
            QCOMPARE(byWorkers.at(row).picture, inOne.at(row).picture);
        }
    }
};

QTEST_MAIN(TestLogoDecoding)
#include "tst_LogoDecoding.moc"
