// Fills a page of the club listing whose clubs' logo cells hold what another
// program stored, and watches the window meanwhile:
//   photos  a phone's photo of 12 MP, a JPEG of about 3.7 MB;
//   progressive  a progressive JPEG of a flat drawing of 1600 x 1600
//           pixels, of a few ten KB: the decoder holds all its
//           coefficients at once (the toolkit writes no CMYK, whose
//           progressive JPEGs ask the same of the decoder's memory);
//   random  4 MB of random bytes, which hold no picture;
//   drawings  a drawing program's export of a club's badge, a PNG of 1500
//           to 3000 pixels a side with smoothed edges (about 170 KB);
//   cmyk    a print shop's CMYK progressive JPEG of 3000 x 3000 pixels.
// Each club's cell has bytes of its own. Prints, for each of a few runs in a
// process of its own (--measure), the wall time until every row in view
// had its logo looked for, the longest a timer of 50 ms in the window's
// thread came late (the longest the window could not repaint), the minor
// page faults of the process meanwhile, how much the process grew at the
// peak and the rows that show a logo; then the medians. Run it under
// taskset -c 0 for one processor.
// Usage: bench_logolisting photos|progressive|random|drawings|cmyk [CLUBS]
// (30 unless given).
// Release, 30 clubs (all rows in view), medians of 5 runs on a machine
// shared with other work (load 12 to 24), before the logos were decoded in
// worker threads and after: filled, longest lateness, minor page faults
//   photos       43651 ms, 6925 ms, 597673 -> 18489 ms, 474 ms, 383858
//   progressive   3205 ms, 1226 ms,  10175 ->  1454 ms,  35 ms,  67813
//   random        6705 ms, 6595 ms,  11687 ->  2001 ms, 373 ms,  33313
// The workers' own memory arenas take fresh pages of their own: more minor
// page faults in all, none of them in the window's thread.
// Release, medians of 5 runs on 8 cores (load 6 to 9), all cores / one
// (taskset -c 0), before picture work had one service of workers within a
// memory budget and after: filled, grown at the peak
//   drawings (30)  9677 / 11227 ms, 105 / 110 MB ->  3987 / 10130 ms, 140 / 76 MB
//   cmyk (6)        138 /   365 ms, 340 / 421 MB ->   228 /   337 ms, 146 / 75 MB
// Release, medians of 5 runs on 8 cores (load 5 to 12), all cores / one
// (taskset -c 0), before a listing's later actions found what each icon
// asks kept, an icon's decoding began with its look's walks and a drawing
// shown small was scaled from its own pixels, and after: filled, grown at
// the peak
//   drawings (30)  2802 /  8768 ms, 132 / 76 MB ->  1107 /  4498 ms, 134 / 43 MB
//   cmyk (6)        189 /   332 ms, 146 / 75 MB ->   181 /   473 ms, 146 / 75 MB
// The drawings took 8.0 s of processor time before, 3.9 s after: their rows
// were inflated in each action's look (30, 19, 12, 7 and 3 of them), again
// in their decoding's walk and by the decoder, now once for the look and
// once by the decoder. On one core the CMYK page's runs went from 330 to
// 560 ms before as after, alternating the two builds.

#include "BenchSupport.h"
#include "CmykJpeg.h"

#include "editors/VereinListing.h"
#include "registration/MeldeListeDB.h"
#include "storage/OrvoProps.h"
#include "support/OversizedPicture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

namespace {

const int runs = 5;
// The role the listing marks a row with whose logo was looked for.
const int logoLookedForRole = Qt::UserRole + 1;
const int logoColumn = 3;
const int tickMs = 50;

// A photo as a phone takes it: a scene of soft shapes with the sensor's
// noise, 4000 x 3000 pixels, at a phone's quality.
QByteArray phonePhoto()
{
    QImage photo(4000, 3000, QImage::Format_RGB32);
    QPainter painter(&photo);
    QLinearGradient sky(0, 0, 0, 3000);
    sky.setColorAt(0, QColor(90, 140, 210));
    sky.setColorAt(1, QColor(60, 120, 40));
    painter.fillRect(photo.rect(), sky);
    QRandomGenerator random(7);
    for (int i = 0; i < 200; ++i) {
        painter.setBrush(QColor::fromHsv(random.bounded(360), 150, 200));
        painter.drawEllipse(QPoint(random.bounded(4000), random.bounded(3000)),
                            random.bounded(50, 400), random.bounded(50, 400));
    }
    painter.end();
    for (int y = 0; y < photo.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x) {
            const int grain = int(random.bounded(25)) - 12;
            line[x] =
                qRgb(qBound(0, qRed(line[x]) + grain, 255), qBound(0, qGreen(line[x]) + grain, 255),
                     qBound(0, qBlue(line[x]) + grain, 255));
        }
    }
    return OversizedPicture::encoded(photo, "JPEG", false, 88);
}

// A club's badge as drawing programs export it: a few flat shapes.
QByteArray progressiveDrawing()
{
    QImage drawing(1600, 1600, QImage::Format_RGB32);
    drawing.fill(Qt::white);
    QPainter painter(&drawing);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0, 70, 140));
    painter.drawEllipse(drawing.rect().adjusted(100, 100, -100, -100));
    painter.setBrush(QColor(230, 180, 0));
    painter.drawRect(500, 500, 600, 600);
    painter.end();
    return OversizedPicture::encoded(drawing, "JPEG", true, 90);
}

// A club's badge of the number i: rings and a band with smoothed edges, of
// 1500 to 3000 pixels a side.
QByteArray drawing(int i)
{
    const int side = 1500 + i * 53 % 1501;
    QImage badge(side, side, QImage::Format_ARGB32);
    badge.fill(Qt::transparent);
    QPainter painter(&badge);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int ring = 0; ring < 6; ++ring) {
        painter.setBrush(QColor::fromHsv((i * 37 + ring * 50) % 360, 180, 220));
        const int inset = side / 14 * ring + 4;
        painter.drawEllipse(badge.rect().adjusted(inset, inset, -inset, -inset));
    }
    painter.setBrush(QColor(20, 20, 20));
    painter.drawRect(side / 8, side * 3 / 7, side * 3 / 4, side / 7);
    painter.end();
    return OversizedPicture::encoded(badge, "PNG");
}

QByteArray randomBytes(int i)
{
    QByteArray bytes(4 * 1024 * 1024, Qt::Uninitialized);
    QRandomGenerator(quint32(i + 1))
        .fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / int(sizeof(quint32)));
    return bytes;
}

// The cells of the kind, each of its own bytes: a comment names the club.
QList<QByteArray> cells(const QByteArray& kind, int clubs)
{
    QList<QByteArray> made;
    QByteArray picture;
    if (kind == "photos")
        picture = phonePhoto();
    else if (kind == "progressive")
        picture = progressiveDrawing();
    for (int i = 0; i < clubs; ++i) {
        if (kind == "random")
            made << randomBytes(i);
        else if (kind == "drawings")
            made << drawing(i);
        else if (kind == "cmyk")
            made << CmykJpeg::logo(i, QSize(3000, 3000));
        else if (!picture.isEmpty())
            made << OversizedPicture::jpegWithSegments(picture, '\xfe',
                                                       "Verein " + QByteArray::number(i));
    }
    return made;
}

bool storeClubs(const QString& path, const QByteArray& kind, int clubs)
{
    MeldeListeDB db;
    if (!db.open(path))
        return false;
    OrvoProps::instance()->setDatabase(&db);
    OrvoProps::instance()->createTable();
    const QList<QByteArray> stored = cells(kind, clubs);
    if (stored.size() != clubs)
        return false;
    for (int i = 0; i < clubs; ++i) {
        Club club;
        club.Name(QString("Verein %1").arg(i, 2, 10, QChar('0')));
        const int id = db.insertClub(club);
        if (id < 1 || db.changeRows("UPDATE vereine SET Logo = ? WHERE ID = ?;",
                                    {SqlCell(SqlCell::Blob, stored.at(i)).toValue(), id}) != 1)
            return false;
    }
    std::printf("%d clubs, %.1f KB a cell\n", clubs, stored.first().size() / 1024.0);
    OrvoProps::instance()->setDatabase(nullptr);
    return true;
}

long minorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// The rows in view, and how many of them had their logo looked for and
// show one.
struct Rows
{
    int inView = 0;
    int lookedFor = 0;
    int shown = 0;
};

Rows rowsInView(QTreeWidget* tree)
{
    Rows rows;
    const int bottom = tree->viewport()->height();
    for (QTreeWidgetItem* row = tree->itemAt(0, 0); row && tree->visualItemRect(row).top() < bottom;
         row = tree->itemBelow(row)) {
        ++rows.inView;
        rows.lookedFor += row->data(logoColumn, logoLookedForRole).toBool() ? 1 : 0;
        rows.shown += row->icon(logoColumn).isNull() ? 0 : 1;
    }
    return rows;
}

// --measure DATABASE: ms until the page is filled, the longest lateness of
// the timer in ms, minor page faults, rows shown and in view, MB the
// process grew at the peak.
int measure(int argc, char** argv)
{
    QApplication application(argc, argv);
    quietBenchRun();
    MeldeListeDB db;
    if (argc != 3 || !db.open(QString::fromLocal8Bit(argv[2])))
        return 2;
    OrvoProps::instance()->setDatabase(&db);
    VereinListing listing(nullptr, db);
    listing.resize(800, 1000);
    QTreeWidget* tree = listing.findChild<QTreeWidget*>();
    QElapsedTimer sinceTick;
    qint64 latest = 0;
    QTimer ticking;
    QObject::connect(&ticking, &QTimer::timeout,
                     [&] { latest = std::max(latest, sinceTick.restart() - tickMs); });
    const long faults = minorFaults();
    const double resident = residentMegabytes();
    resetPeakResident();
    QElapsedTimer filling;
    filling.start();
    sinceTick.start();
    ticking.start(tickMs);
    listing.show();
    Rows rows;
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        rows = rowsInView(tree);
        if (rows.inView > 0 && rows.lookedFor == rows.inView)
            break;
    }
    const double filled = filling.nsecsElapsed() / 1e6;
    std::printf("%f %f %ld %d %d %f\n", filled, double(latest), minorFaults() - faults, rows.shown,
                rows.inView, peakResidentMegabytes() - resident);
    OrvoProps::instance()->setDatabase(nullptr);
    return 0;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? -1 : values.at(values.size() / 2);
}

int compare(int argc, char** argv)
{
    QApplication application(argc, argv);
    quietBenchRun();
    const QByteArray kind = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    const int clubs = argc > 2 ? QByteArray(argv[2]).toInt() : 30;
    QTemporaryDir folder;
    const QString path = folder.filePath("clubs.ldb");
    if (!folder.isValid() || clubs < 1 || !storeClubs(path, kind, clubs)) {
        std::fprintf(stderr,
                     "usage: bench_logolisting photos|progressive|random|drawings|cmyk [CLUBS]\n");
        return 1;
    }
    QList<double> filled, late, faults, grown;
    for (int run = 0; run < runs; ++run) {
        const QList<double> figures = figuresOfRun({benchMeasureMode, path});
        if (figures.size() < 6)
            return 1;
        filled << figures.at(0);
        late << figures.at(1);
        faults << figures.at(2);
        grown << figures.at(5);
        std::printf("filled %7.0f ms, longest lateness %6.0f ms, %7.0f minor faults, "
                    "%.0f of %.0f rows show a logo, %4.0f MB more at the peak\n",
                    figures.at(0), figures.at(1), figures.at(2), figures.at(3), figures.at(4),
                    figures.at(5));
    }
    std::printf("median: filled %.0f ms, longest lateness %.0f ms, %.0f minor faults, "
                "%.0f MB more at the peak\n",
                median(filled), median(late), median(faults), median(grown));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    return runMeasuredBench(argc, argv, measure, compare);
}
