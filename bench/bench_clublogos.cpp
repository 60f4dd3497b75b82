// Reads the clubs of an address database whose every club has a logo, as the
// listings and editors read them: the whole table once, then each club by
// its id, and prints the processor time each took. The logos are
//   stored   a photo-like picture of 300 x 300 pixels, of its own for each
//            club, as the program stores it (80 to 330 KB);
//   failing  a JPEG from outside of 2280 x 2280 pixels in four components
//            and 99 scans, the last of which names a component the frame
//            lacks: the decoder reads every scan before it fails.
// Usage: bench_clublogos stored|failing CLUBS; run it under /usr/bin/time -v
// for the most memory (making the database takes little).
//
// bench_clublogos foreign|own|large|grey [CLUBS] shows the clubs (250 unless
// given) as the user sees them, on a database whose clubs have names of 90
// characters and ordinary pictures of their own as logos, stored by another
// program (foreign, ForeignLogos: PNGs with a colour profile, JPEGs, GIFs,
// PNGs larger than a logo; large, PNGs of 1200 x 800 pixels) or by the
// program (own, photo-like pictures of 300 x 300 pixels), or grey PNGs of
// 4096 x 4096 pixels in a few KB (grey), and on the same clubs without
// logos. The club listing is filled and scrolled through from
// top to bottom a page at a time, and each club's editor is opened in turn;
// each prints the processor time, the most the resident memory grew, and how
// many rows or editors show a logo, the listing also how many of the rows
// in view show one once it was filled, before any scrolling. Each
// measure of each database runs in a process of its own (--measure), under
// the offscreen platform unless QT_QPA_PLATFORM says otherwise.
//
// bench_clublogos random|jpeg|photo|cmyk [CLUBS] does the same on clubs
// whose logo cells another program filled: random bytes of about 4 MB each
// (Logo::maxStoredBytes), which hold no picture, a JPEG of noise of about
// 1150 x 1150 pixels within those 4 MB, a phone's photo of 4000 x 3000
// pixels (3.7 MB), or a CMYK progressive JPEG of a logo of 800 x 800 pixels
// (CmykJpeg, 6 KB); give a few dozen clubs. The listing also prints the
// processor time of the longest event (each action on logos is one), the
// longest the window did not answer, and how many actions filled its rows.
// Every listing prints its wall times too: until the rows in view showed
// their logos and until its last event, the longest gap between two firings
// of a 50 ms timer of the window's thread while it filled (WindowProbe),
// the minor page faults meanwhile, and how long raw SQLite takes to read
// the same cells. Release, 30 clubs (26 rows in view), before
// reading and digesting a cell were charged, with the blob read as a text
// too and digested by SHA-256, and after:
//   random  filled  883- 975 ms, longest event  862- 954 ms in 1 action ->
//                   402- 482 ms,                385- 462 ms in 1 action
//   jpeg    filled 2011-3057 ms, longest event  963-1231 ms in 4 actions ->
//                  1514-1942 ms,                403- 564 ms in 4 actions
// and bench_clublogos reading: read 1.03 ns a byte of a blob and 1.74 of
// the program's own text, digest 6.8 to 8.2 ns a byte -> read 0.8 to 0.9,
// digest 2.5 to 2.8. Unpacking the program's own text takes 7.2 to 7.6 ns
// a character beyond unpacking its packed bytes as a blob, decoding its
// base64: charged 0.25 steps a character (29 ns a step) -> 10.25 (0.71 to
// 0.74 ns a step).
// Before a listing's row decoded a stored JPEG at the scale of its logo and
// its workers decoded the icons of JPEGs together, and after (a machine of
// 8 cores busy with other work, load 6 to 9; page shown, longest gap of the
// timer, minor page faults):
//   photo   9919-10415 ms, 362-422 ms, 336,000 in 6 actions ->
//           1081- 1359 ms, 317-336 ms,  33,000 in 1 action
//   jpeg          4512 ms,     427 ms,  37,000 in 2 actions ->
//                 1208 ms,     349 ms,  34,000 in 1 action
//   cmyk     463- 464 ms,  88-133 ms,  44,000 -> 168-328 ms, 62-63 ms, 32,000
//
// bench_clublogos import same|new [CLUBS [KIND]] imports a registration file of the
// clubs with ordinary pictures as logos (runImport). Release, before
// logos were written at zlib's fastest level and charged so, and after:
//   same 250 2 (GIFs saved again as PNG, 0.9 MB)  309 ms, 90 left out ->
//                                                 448 ms, none left out, none asked
//   new 250 1 (JPEGs, 5.3 MB)                     3935 ms, 122 left out ->
//                                                 3710 ms, none left out
//   same 60 (all kinds, 11 MB)                    1889 ms -> 1223 ms, all compared
//
// bench_clublogos tiny [CLUBS [STORED]] imports 999 clubs with logos of one
// pixel into 700 stored clubs of the same names whose logos are PNGs of 16
// bits a channel of 703 KB, stored as the program's own text of 1,150
// characters (runTiny). Release, on a machine of 8 cores busy with other
// work (load 16), before telling such logos apart unpacked every stored cell
// whole (726 KB each), and after, when it unpacks each only as far as the
// PNG header at its start: import 1243 ms, with the harness's reads 1285 ms
// -> 702 ms and 745 ms.
//
// bench_clublogos memory KEY imports a file whose logos ask much memory of
// the decoder (runMemory) and prints how much the process grew. Release, 8
// cores (load 6 to 9), all cores / one (taskset -c 0), before picture work
// had one service of workers within a memory budget and after:
//   flat-4096-8     382 / 1038 MB -> 147 / 141 MB
//   flat-4096-100   472 / 1068 MB -> 179 / 171 MB
//   cmyk-3500-60    756 / 1017 MB -> 194 / 188 MB
//   deep-300-1000   733 /  734 MB -> 105 /  65 MB
//   mixed-250       174 /  182 MB -> 117 / 104 MB
//
// bench_clublogos kinds [CLUBS [KIND]] imports registration files of new
// clubs (250 unless given), each with a logo as clubs have them
// (ClubLogoPictures: flat drawings of 300 x 300 pixels, in a palette and
// with alpha, of two colours, of 600 x 400 and 1200 x 800 pixels, and a mix
// with photos; flat logos of 1500 x 1500 pixels with alpha), plain and
// packed (.xqz), through the address import; or only the kind of the key
// given (flat, palette, alpha, two, large-palette, large-alpha, mixed,
// flat-1500, ordinary: an ordinary file of 13.7 MB, photos, drawings and
// scanned pages; CLUBS 0 for the count of the kind), or one of the files made to
// be costly, each logo of its own: grey-2000 (300 grey PNGs of 2000 x 2000
// blank pixels in a few KB), flat-4096 (100 flat PNGs of 4096 x 4096 pixels
// with alpha), flat-4096-profile (the same with the colour profile of
// Display P3), cmyk-3500 (60 CMYK progressive JPEGs of 3500 x 3500 pixels),
// gif-4096 (1,000 flat GIFs of 4096 x 4096 pixels). Prints the file's size, the
// processor time and the wall time, the longest gap of a 50 ms timer of the
// window's thread, how many logos were taken, the steps charged and
// allowed, and the time the bound aimed at allows (1 s, 1 s a MB, 0.04 s a
// logo). bench_clublogos import prints the wall time and gap too.
// The files made to be costly, Release, xml / xqz: processor time of the
// import against the time the bound allows, and logos taken, before a
// picture's fresh buffers were charged and a PNG's pixels were charged
// ahead whatever its rows hold, and after (a machine of 8 cores busy with
// other work, load 5 to 13):
//   flat-4096          16.7 / 18.1 s of 14.7 s, 35 taken -> 12.4 / 12.3 s, 22 taken
//   flat-4096-profile  18.4 / 18.5 s of 14.7 s, 34 taken -> 11.7 / 11.5 s, 21 taken
//   cmyk-3500           4.3 /  4.1 s of 11.1 s, 24 taken ->  3.3 /  3.2 s, 20 taken
//   gif-4096           25.0 / 26.9 s of 52.6 s, 148 taken -> 18.9 / 19.3 s, 110 taken
//   flat-1500          15.7 / 16.6 s of 15.0 s, all taken -> 17.3 / 17.4 s, all taken,
//                      charged 23.2 G steps -> 23.0 G (before, 11 s on an idle machine)
// Release, xml / xqz: logos taken of 250 before each logo had a part of its
// own (on the machine the limits were measured on); now all are taken, on a
// slower machine shared with other work: ms of the whole import, steps its
// logos were charged before and after the give-backs for a PNG's pixels, for
// a scaled logo's making at its own size and for one of two colours, and the
// ns of a step after:
//   flat 300 x 300 (2.9 / 2.0 MB)      147 / 104 -> 2270 / 2786, 2746 M -> 2071 M, 1.10 / 1.34
//   the same in a palette (1.5 / 0.8)   95 / 63  ->  709 / 725,   717 M ->  402 M, 1.76 / 1.80
//   the same with alpha (3.1 / 2.2)    139 / 99  -> 3495 / 3528, 3195 M -> 2520 M, 1.39 / 1.40
//   two colours (1.7 / 1.2)            119 / 83  ->  543 / 568,   394 M ->  259 M, 2.09 / 2.19
//   600 x 400, 1200 x 800, palette      78 / 49  -> 3765 / 3481, 6494 M -> 3599 M, 1.05 / 0.97
//   the same with alpha (8.5 / 6.0)     99 / 71  -> 7547 / 7382,  12.5 G -> 7711 M, 0.98 / 0.96
//   photos and drawings (7.4 / 5.4)    230 / 165 -> 5232 / 4603, 4813 M -> 3510 M, 1.49 / 1.31
// The longest gap, Release, xml / xqz, median of 3 on a machine shared with
// other work, before the workers packed the logos for their writes (the
// writes of 250 clubs packed each logo in the window's thread) and after,
// with the logos' base64 decoded on all cores besides:
//   photos and drawings     851 / 894 ms -> 244 / 383 ms, then 202 / 236 ms
//   flat-1500               142 / 219 ms -> 142 / 120 ms
//   grey-2000 (300 clubs)   190 / 151 ms -> 119 / 192 ms
// Before the file was unpacked and parsed in a thread of its own and the
// writes let the window repaint between slices, and after, Release, xml /
// xqz, four and two runs beside other programs' builds (load 6 to 12):
//   ordinary (13.7 / 10.1 MB)  123-179 / 174-276 ms -> 76-127 / 66-78 ms
//   photos and drawings         67 / 123 ms -> 112 / 127 ms (noise)
// What is left in the window's thread is taking the logos (about 70 ms)
// and one slice of the reading or the writes (ImportSlices::sliceMs).
// The listing and editors of bench_clublogos grey 50 (56 KB): filled 2783 ms,
// scrolled through 2891 ms, each editor opened 5962 ms in all, every logo
// shown -> 31 ms, 11 ms and 519 ms (without logos 31, 10 and 448 ms), none
// shown, each editor saying so.

#include "BenchData.h"
#include "BenchSupport.h"
#include "CmykJpeg.h"
#include "CostlyLogos.h"
#include "ForeignLogos.h"
#include "WindowProbe.h"

#include "editors/VereinEdit.h"
#include "editors/VereinListing.h"
#include "exchange/AddressImportEngine.h"
#include "exchange/XmlImport.h"
#include "records/LogoAction.h"
#include "records/LogoStore.h"
#include "storage/OrvoHelpers.h"
#include "storage/OrvoMessageBox.h"
#include "storage/OrvoPicture.h"
#include "storage/OrvoProps.h"
#include "storage/PictureBudget.h"
#include "support/ClubLogoPictures.h"
#include "support/CraftedPng.h"
#include "support/OversizedPicture.h"
#include "widgets/LogoInput.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QThread>
#include <QTreeWidget>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>

namespace {

const char* const measureMode = "--measure";
// Events are let run until none came for this long: a window may look for
// its logos on a timer once the user stopped.
const int quietMilliseconds = 50;
// Nothing a measure waits for takes this long; a run that never settles is
// cut off there.
const int settleLimitMilliseconds = 30000;
// The listing's window: the offscreen screen.
const QSize listingSize(800, 600);

QByteArray failingJpeg()
{
    QByteArray jpeg = OversizedPicture::jpegOfEmptyScans(QSize(2280, 2280), 4, 99);
    // The component of the last scan, after its marker, length and count.
    const int lastComponent = jpeg.lastIndexOf("\xff\xda") + 5;
    jpeg[lastComponent] = char(5);
    return jpeg;
}

bool write(const QByteArray& kind, int clubs, const QString& path)
{
    const QByteArray jpeg = kind == "failing" ? failingJpeg() : QByteArray();
    MeldeListeDB db;
    if ((kind != "stored" && jpeg.isEmpty()) || clubs < 1 || !db.open(path))
        return false;
    for (int i = 0; i < clubs; ++i) {
        Club club =
            BenchData::club(i, jpeg.isEmpty() ? BenchData::Logos::Stored : BenchData::Logos::None);
        const int id = db.insertClub(club);
        if (id < 1 || (!jpeg.isEmpty() && !BenchData::storeLogoAsIs(db, id, jpeg)))
            return false;
    }
    return true;
}

int read(const QString& path)
{
    MeldeListeDB db;
    if (!db.open(path))
        return 1;
    std::printf("%s\n", qPrintable(BenchData::storedLogoSizes(db)));
    double started = processorMilliseconds();
    OrvoDBList<Club> clubs;
    if (!db.getClubs(clubs, nullptr, Club::UNSORTED))
        return 1;
    int logos = 0;
    for (const Club& club : qAsConst(clubs))
        logos += club.logo.isEmpty() ? 0 : 1;
    std::printf("table of %d clubs (%d with a logo): %.0f ms of processor time\n", clubs.size(),
                logos, processorMilliseconds() - started);
    started = processorMilliseconds();
    for (const Club& listed : qAsConst(clubs)) {
        Club club;
        if (!db.getClubById(club, unsigned(listed.id)))
            return 1;
    }
    std::printf("each club by id: %.0f ms of processor time\n", processorMilliseconds() - started);
    return 0;
}

// The clubs of long names, with the pictures of other programs as their
// logos or without logos.
// The logo of the club of the number i as the program stores it.
QByteArray ownLogo(int i)
{
    Logo logo(Club::maxLogoSize());
    logo.setLogo(BenchData::logoPicture(i));
    return logo.getData();
}

// The logo of the club of the number i as a PNG of 1200 x 800 pixels,
// larger than a logo is kept, as another program stored it.
QByteArray largeLogo(int i)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const QImage picture = BenchData::logoPicture(i).scaled(QSize(1200, 800), Qt::IgnoreAspectRatio,
                                                            Qt::SmoothTransformation);
    return picture.save(&buffer, "PNG") ? buffer.data() : QByteArray();
}

// The logo of the club of the number i as a grey PNG of side x side blank
// pixels in a few KB, each of its own by a text, as another program stored
// it, or as a hostile file brings it.
QByteArray greyLogo(int i, int side = 4096)
{
    const QByteArray header = CraftedPng::header(QSize(side, side), 8, 0);
    const QByteArray grey =
        CraftedPng::png(header, CraftedPng::deflated(QByteArray(), CraftedPng::rowBytes(header)));
    return CraftedPng::withChunk(grey,
                                 CraftedPng::chunk("tEXt", "Verein " + QByteArray::number(i)));
}

// Random bytes of a stored logo's most, which hold no picture.
QByteArray randomCell(int i)
{
    QByteArray bytes(int(Logo::maxStoredBytes), Qt::Uninitialized);
    QRandomGenerator(quint32(i))
        .fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / int(sizeof(quint32)));
    return bytes;
}

// A JPEG of noise at the best quality, of the club of the number i: the
// largest square within a stored logo's most bytes, about 1150 x 1150
// pixels.
QByteArray noiseJpeg(int i)
{
    QRandomGenerator random{quint32(i)};
    for (int side = 1500; side > 0; side -= 25) {
        QImage noise(side, side, QImage::Format_RGB32);
        for (int y = 0; y < side; ++y)
            random.fillRange(reinterpret_cast<quint32*>(noise.scanLine(y)), side);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        if (noise.save(&buffer, "JPEG", 100) && buffer.size() <= Logo::maxStoredBytes)
            return buffer.data();
    }
    return QByteArray();
}

// A phone's photo of 12 MP of the club of the number i, about 3.7 MB as a
// JPEG of quality 90: gradients under noise of 18 steps either way.
QByteArray phonePhoto(int i)
{
    const QSize size(4000, 3000);
    const int noise = 18;
    QImage photo(size, QImage::Format_RGB32);
    QRandomGenerator random{quint32(i) + 1};
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const quint32 bits = random.generate();
            int values[3] = {40 + x * 160 / size.width() + i * 7 % 40, 60 + y * 150 / size.height(),
                             200 - (x + y) * 150 / (size.width() + size.height())};
            for (int channel = 0; channel < 3; ++channel)
                values[channel] = std::clamp(
                    values[channel] + int(bits >> (10 * channel) & 1023) * (2 * noise + 1) / 1024 -
                        noise,
                    0, 255);
            line[x] = qRgb(values[0], values[1], values[2]);
        }
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    return photo.save(&buffer, "JPEG", 90) ? buffer.data() : QByteArray();
}

bool isCellKind(const QByteArray& kind)
{
    return kind == "random" || kind == "jpeg" || kind == "photo" || kind == "cmyk";
}

QByteArray cell(const QByteArray& kind, int i)
{
    if (kind == "jpeg")
        return noiseJpeg(i);
    if (kind == "photo")
        return phonePhoto(i);
    if (kind == "cmyk")
        return CmykJpeg::logo(i, QSize(800, 800));
    return randomCell(i);
}

// The clubs of the database get blobs of the kind ("random", "jpeg",
// "photo", "cmyk") as their logos, as another program stores a file's bytes.
bool storeCells(const QString& path, int clubs, const QByteArray& kind)
{
    MeldeListeDB db;
    if (!db.open(path))
        return false;
    for (int i = 0; i < clubs; ++i) {
        const QByteArray bytes = cell(kind, i);
        if (bytes.isEmpty() || db.changeRows("UPDATE vereine SET Logo = ? WHERE ID = ?;",
                                             {SqlCell(SqlCell::Blob, bytes).toValue(), i + 1}) != 1)
            return false;
    }
    return true;
}

// The clubs with logos of the kind ("foreign", "own", "large", "grey", or
// as blobs "random" and "jpeg"), or none.
bool writeLogos(const QString& path, int clubs, const QByteArray& kind)
{
    if (isCellKind(kind))
        return writeLogos(path, clubs, QByteArray()) && storeCells(path, clubs, kind);
    bool pictured = true;
    const bool written = BenchData::writeClubs(
        path, clubs, [](Club& club, int) { club.nation = QStringLiteral("GER"); },
        [&kind, &pictured](int i) {
            QByteArray picture;
            if (!kind.isEmpty())
                picture = kind == "own"     ? ownLogo(i)
                          : kind == "large" ? largeLogo(i)
                          : kind == "grey"  ? greyLogo(i)
                                            : ForeignLogos::picture(i);
            pictured = pictured && (kind.isEmpty() || !picture.isEmpty());
            return picture;
        });
    return written && pictured;
}

// What a measure found: processor time of its two steps (the second -1 for
// a measure of one), the most the resident memory grew and the most it
// reached, in MB, and how many logos show.
struct Figures
{
    double first = -1;
    double second = -1;
    double memory = -1;
    int shown = -1;
    double peak = -1;
    // The listing's rows in view, and those of them showing a logo once it
    // was filled, before any scrolling.
    int inView = 0;
    int shownFilled = 0;
    // The processor time of the longest event, and the actions on logos
    // begun.
    double longestEvent = -1;
    int actions = -1;
    // Wall times of the listing from its making: until the rows in view
    // showed what they show once filled, and until its last event; the
    // longest gap of the probe's timer, and the minor page faults.
    double pageShown = -1;
    double settled = -1;
    double longestGap = -1;
    double faults = -1;
    // The wall time raw SQLite took to read the logo cells, in ms.
    double rawRead = -1;
};

// Times each event the application delivers outside another one, in
// processor time: the longest is the longest the window did not answer.
// Counts the events, but for those of the probe, and when the last came.
class TimedApplication : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        if (depth > 0)
            return QApplication::notify(receiver, event);
        if (receiver != probe) {
            ++delivered;
            sinceDelivered.start();
        }
        ++depth;
        const double started = processorMilliseconds();
        const bool done = QApplication::notify(receiver, event);
        longest = std::max(longest, processorMilliseconds() - started);
        --depth;
        return done;
    }

    double longest = 0;
    const QObject* probe = nullptr;
    qint64 delivered = 0;
    QElapsedTimer sinceDelivered;

private:
    int depth = 0;
};

TimedApplication& timedApplication()
{
    return *static_cast<TimedApplication*>(QCoreApplication::instance());
}

// Runs the events that are due, and those that come of them, until none
// came for quietMilliseconds while the process's other threads were idle
// as well: a worker decoding a logo posts nothing until it is done. The
// probe's timer does not count. After each turn of events, looked is
// called.
void settle(const std::function<void()>& looked = nullptr)
{
    TimedApplication& application = timedApplication();
    QElapsedTimer quiet;
    QElapsedTimer total;
    quiet.start();
    total.start();
    qint64 delivered = application.delivered;
    double processor = processorMilliseconds();
    while (total.elapsed() < settleLimitMilliseconds) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::eventDispatcher()->processEvents(QEventLoop::AllEvents);
        if (looked)
            looked();
        if (application.delivered != delivered) {
            delivered = application.delivered;
            quiet.start();
            processor = processorMilliseconds();
        } else if (quiet.elapsed() < quietMilliseconds) {
            QThread::msleep(1);
        } else if (processorMilliseconds() - processor < quietMilliseconds / 5.0) {
            return;
        } else {
            quiet.start();
            processor = processorMilliseconds();
        }
    }
}

int logoColumn(const QTreeWidget& tree)
{
    for (int column = 0; column < tree.columnCount(); ++column) {
        if (tree.headerItem()->text(column) == QLatin1String("Logo"))
            return column;
    }
    return -1;
}

int rowsWithLogo(const QTreeWidget& tree)
{
    const int column = logoColumn(tree);
    int rows = 0;
    for (int row = 0; column >= 0 && row < tree.topLevelItemCount(); ++row)
        rows += tree.topLevelItem(row)->icon(column).isNull() ? 0 : 1;
    return rows;
}

void countRowsInView(const QTreeWidget& tree, Figures& figures)
{
    const int column = logoColumn(tree);
    const int bottom = tree.viewport()->height();
    figures.inView = figures.shownFilled = 0;
    for (QTreeWidgetItem* row = tree.itemAt(0, 0); row && tree.visualItemRect(row).top() < bottom;
         row = tree.itemBelow(row)) {
        ++figures.inView;
        figures.shownFilled += row->icon(column).isNull() ? 0 : 1;
    }
}

// A page at a time from top to bottom, as the user pages down.
bool scrollThrough(QScrollBar& bar)
{
    if (bar.pageStep() < 1)
        return false;
    while (bar.value() < bar.maximum()) {
        bar.setValue(bar.value() + bar.pageStep());
        settle();
    }
    return true;
}

Figures listingFigures(MeldeListeDB& db)
{
    Figures figures;
    TimedApplication& application = timedApplication();
    application.longest = 0;
    const int actions = LogoAction::actionsRun();
    WindowProbe probe;
    application.probe = &probe;
    probe.start();
    double started = processorMilliseconds();
    VereinListing listing(nullptr, db);
    listing.resize(listingSize);
    listing.show();
    auto* tree = listing.findChild<QTreeWidget*>();
    settle([&] {
        const int shown = figures.shownFilled;
        if (tree)
            countRowsInView(*tree, figures);
        if (figures.pageShown < 0 || figures.shownFilled != shown)
            figures.pageShown = probe.elapsedMilliseconds();
    });
    figures.first = processorMilliseconds() - started;
    figures.settled = probe.elapsedMilliseconds() - application.sinceDelivered.nsecsElapsed() / 1e6;
    figures.longestGap = probe.longestGapMilliseconds();
    figures.faults = double(probe.minorPageFaults());
    probe.stop();
    application.probe = nullptr;
    figures.longestEvent = application.longest;
    figures.actions = LogoAction::actionsRun() - actions;
    started = processorMilliseconds();
    if (!tree || !scrollThrough(*tree->verticalScrollBar()))
        return Figures();
    figures.second = processorMilliseconds() - started;
    figures.shown = rowsWithLogo(*tree);
    return figures;
}

// The logo input of the editor shows the logo as a picture in its label.
bool showsLogo(const VereinEdit& editor)
{
    const auto* input = editor.findChild<LogoInput*>();
    const auto* label = input ? input->findChild<QLabel*>() : nullptr;
    return label && !label->pixmap(Qt::ReturnByValue).isNull();
}

Figures editorFigures(MeldeListeDB& db)
{
    OrvoDBList<Club> clubs;
    if (!db.getClubs(clubs, nullptr, Club::UNSORTED))
        return Figures();
    Figures figures;
    figures.shown = 0;
    const double started = processorMilliseconds();
    for (const Club& club : qAsConst(clubs)) {
        std::unique_ptr<VereinEdit> editor(VereinEdit::create(db, nullptr, club.id, false));
        settle();
        figures.shown += showsLogo(*editor) ? 1 : 0;
    }
    figures.first = processorMilliseconds() - started;
    return figures;
}

// One way of showing the clubs: its key for --measure, what its steps are
// called, and the run.
struct Measure
{
    const char* key;
    const char* firstStep;
    const char* secondStep;
    const char* shownIn;
    std::function<Figures(MeldeListeDB&)> run;
};

const Measure measures[] = {
    {"listing", "filled", "scrolled through", "rows", listingFigures},
    {"editors", "each opened", nullptr, "editors", editorFigures},
};

const Measure* measureOf(const QByteArray& key)
{
    for (const Measure& measure : measures) {
        if (key == measure.key)
            return &measure;
    }
    return nullptr;
}

// The logo of club i as a registration file brings it: the picture another
// program stored for it, written again by the toolkit as PNG, so the same
// picture in other bytes.
QByteArray fileLogo(const QByteArray& foreign)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const QImage picture = OrvoPicture::decode(foreign);
    return picture.save(&buffer, "PNG") ? buffer.data() : QByteArray();
}

// A club's name of its own for the number i: names that differ in digits
// alone are the same club.
QString distinctName(int i)
{
    QString letters;
    for (int rest = i; letters.isEmpty() || rest > 0; rest /= 26)
        letters += QChar('a' + rest % 26);
    return QStringLiteral("Radsportverein Bench-Stadt ") + letters;
}

// A registration file of an entry for each club, and each club's logo: the
// picture another program stored, written again (same) or as it is.
QByteArray registrationFile(const QList<Club>& clubs, const QList<QByteArray>& pictures, bool same)
{
    QByteArray entries;
    QByteArray logos;
    for (int i = 0; i < clubs.size(); ++i) {
        const QByteArray name = clubs.at(i).name().toHtmlEscaped().toUtf8();
        entries += "<Starter><Kopfdaten><WBName>Bogen " + QByteArray::number(i + 1) +
                   "</WBName><Verein>" + name +
                   "</Verein><AK>E</AK><Sportler><Vorname>Max</Vorname><Nachname>Muster" +
                   QByteArray::number(i) +
                   "</Nachname><Jahrgang>1995</Jahrgang><Geschlecht>m</Geschlecht></Sportler>"
                   "</Kopfdaten><Wertungsbogen><Uebung><LaufendeNummer>1</LaufendeNummer>"
                   "<Uebungsnummer>1001a</Uebungsnummer></Uebung><Aufgestellt>4,50"
                   "</Aufgestellt></Wertungsbogen></Starter>";
        const QByteArray logo = same ? fileLogo(pictures.at(i)) : pictures.at(i);
        logos += "<Logo Verein=\"" + name + "\">" + logo.toBase64() + "</Logo>\n";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Meldung><Version>20030602</Version>"
           "<Startpositionen><Anzahl>" +
           QByteArray::number(clubs.size()) + "</Anzahl>" + entries + "</Startpositionen>" + logos +
           "</Meldung>\n";
}

// How many of the boxes shown since the first asked about a logo.
int asked(int first)
{
    const QList<OrvoMessageBox::Shown> shown = OrvoMessageBox::shown();
    int logos = 0;
    for (int box = first; box < shown.size(); ++box)
        logos += shown.at(box).text.contains(QStringLiteral("<b>Logo</b>")) ? 1 : 0;
    return logos;
}

// The processor time of the work, in ns, and the steps it charged to an
// action of a budget without end.
struct Cost
{
    double nanoseconds = 0;
    qint64 steps = 0;
};

template <class Work> Cost costOf(Work work)
{
    PictureBudget any(std::numeric_limits<qint64>::max() / 2);
    const LogoAction action(any);
    const double started = processorMilliseconds();
    work();
    return Cost{(processorMilliseconds() - started) * 1e6, any.charged()};
}

void reportCost(const char* what, const Cost& cost, const Cost& without, qint64 bytes)
{
    const double nanoseconds = cost.nanoseconds - without.nanoseconds;
    const double steps = double(cost.steps - without.steps);
    std::printf("  %-8s %6.2f ns a byte, charged %6.2f steps a byte, %5.2f ns a step\n", what,
                nanoseconds / double(bytes), steps / double(bytes),
                steps > 0 ? nanoseconds / steps : 0.0);
}

// What unpacking the program's own text of a stored logo takes beyond
// unpacking the same packed bytes as a blob, for each character of the text:
// decoding its base64. Best of three.
void reportBase64(int clubs)
{
    QList<Logo> texts;
    QList<Logo> blobs;
    for (int i = 0; i < clubs; ++i) {
        const QByteArray text = writeBlob(randomCell(i)).toLatin1();
        texts << Logo();
        texts.last().readStored(SqlCell(SqlCell::Text, text));
        blobs << Logo();
        blobs.last().readStored(SqlCell(SqlCell::Blob, QByteArray::fromBase64(text)));
    }
    const auto unpackAll = [](const QList<Logo>& logos) {
        for (const Logo& logo : logos)
            LogoStore::bytes(logo);
    };
    Cost text{1e18, 0};
    Cost blob{1e18, 0};
    for (int round = 0; round < 3; ++round) {
        const Cost ofText = costOf([&] { unpackAll(texts); });
        const Cost ofBlob = costOf([&] { unpackAll(blobs); });
        text = ofText.nanoseconds < text.nanoseconds ? ofText : text;
        blob = ofBlob.nanoseconds < blob.nanoseconds ? ofBlob : blob;
    }
    std::printf("%d cells of own text unpacked, beyond the same packed bytes as a blob:\n", clubs);
    reportCost("base64", text, blob, qint64(clubs) * texts.first().storedText().size());
}

// bench_clublogos reading [CLUBS]: the clubs (20 unless given) with a
// stored logo's most bytes of noise as a blob, then in the program's own
// text (about 5.6 MB), each read by id with its logo and without it, as the
// listing reads a row, and each logo read digested, as the listing's
// store looks it up. Prints the processor time of the reading (with the
// logo less without it) and of the digests for each byte of the cells,
// the steps charged for each byte, and the ns of a step, best of three.
int runReading(int clubs)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("cells.tdb");
    MeldeListeDB db;
    if (clubs < 1 || !writeLogos(path, 2 * clubs, QByteArray()) || !db.open(path))
        return 2;
    for (int i = 0; i < 2 * clubs; ++i) {
        const QByteArray bytes = randomCell(i);
        const QVariant cell =
            i < clubs ? SqlCell(SqlCell::Blob, bytes).toValue() : QVariant(writeBlob(bytes));
        if (db.changeRows("UPDATE vereine SET Logo = ? WHERE ID = ?;", {cell, i + 1}) != 1)
            return 1;
    }
    const char* const forms[] = {"blob", "own text"};
    for (int form = 0; form < 2; ++form) {
        const int first = form * clubs + 1;
        QList<Club> read;
        const auto readAll = [&](Club::LogoColumn column) {
            read.clear();
            for (int id = first; id < first + clubs; ++id) {
                read << Club();
                db.getClubById(read.last(), unsigned(id), column);
            }
        };
        Cost with{1e18, 0};
        Cost without{1e18, 0};
        Cost digests{1e18, 0};
        for (int round = 0; round < 3; ++round) {
            const Cost bare = costOf([&] { readAll(Club::WITHOUT_LOGO); });
            const Cost logos = costOf([&] { readAll(Club::WITH_LOGO); });
            const Cost digested = costOf([&] {
                for (const Club& club : qAsConst(read))
                    club.logo.digest();
            });
            without = bare.nanoseconds < without.nanoseconds ? bare : without;
            with = logos.nanoseconds < with.nanoseconds ? logos : with;
            digests = digested.nanoseconds < digests.nanoseconds ? digested : digests;
        }
        const qint64 bytes = qint64(clubs) * read.first().logo.storedText().size();
        std::printf("%d cells of %s, %lld KB each:\n", clubs, forms[form],
                    qint64(read.first().logo.storedText().size()) / 1024);
        reportCost("read", with, without, bytes);
        reportCost("digest", digests, Cost(), bytes);
    }
    reportBase64(clubs);
    return 0;
}

// What importing a file's addresses in batch mode gave: whether it was read,
// the processor time it took, its wall time and the longest gap of a timer
// in the window's thread, the logos the reader decoded and the steps they
// were charged, and how many the report names as left out.
struct Imported
{
    bool read = false;
    double took = 0;
    double wall = 0;
    double longestGap = 0;
    int decoded = 0;
    qint64 logoWork = 0;
    int leftOut = 0;
};

Imported importAddresses(const QString& path, MeldeListeDB& db)
{
    Imported imported;
    WindowProbe probe;
    probe.start();
    const double started = processorMilliseconds();
    XmlImport source(path);
    AddressImportEngine engine;
    engine.skipFaultyAthletes = true;
    imported.read = engine.ImportAddress(&source, db, true);
    imported.took = processorMilliseconds() - started;
    imported.wall = probe.elapsedMilliseconds();
    imported.longestGap = probe.longestGapMilliseconds();
    imported.decoded = source.logosDecoded();
    imported.logoWork = source.logoWorkCharged();
    imported.leftOut = int(engine.leftOut.size());
    return imported;
}

// bench_clublogos import same|new [CLUBS [KIND]]: a registration file of the
// clubs (250 unless given) with ordinary pictures (ForeignLogos; of the one
// kind, 0 to 3, when given) as logos is
// imported into a database that stores them as another program did, the
// file bringing the same pictures in other bytes (same), or whose clubs have
// no logo, the file bringing the pictures as they are (new). Prints the file's size, the
// processor time and memory the import took, how many logos were decoded,
// asked about and named as left out, and the steps charged for each byte of
// the file: as the import's action allows, and as many as the logos need
// (the action let take any number).
int runImport(const QByteArray& kind, int count, int onlyKind)
{
    QTemporaryDir folder;
    MeldeListeDB db;
    if ((kind != "same" && kind != "new") || count < 1 || !db.open(folder.filePath("clubs.tdb")))
        return 2;
    QList<Club> clubs;
    QList<QByteArray> pictures;
    for (int i = 0; i < count; ++i) {
        pictures << ForeignLogos::picture(onlyKind < 0 ? i : 4 * i + onlyKind);
        clubs << BenchData::club(i, BenchData::Logos::None);
        clubs.last().Name(distinctName(i));
        const int id = db.insertClub(clubs.last());
        if (id < 1 || (kind == "same" && !BenchData::storeLogoAsIs(db, id, pictures.last())))
            return 1;
    }
    const QString path = folder.filePath("meldung.xml");
    QFile file(path);
    const QByteArray text = registrationFile(clubs, pictures, kind == "same");
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return 1;
    file.close();
    for (bool unbounded : {false, true}) {
        QTemporaryDir copyFolder;
        const QString copy = copyFolder.filePath("clubs.tdb");
        MeldeListeDB target;
        if (!QFile::copy(folder.filePath("clubs.tdb"), copy) || !target.open(copy))
            return 1;
        LogoStore::forget();
        PictureBudget any(std::numeric_limits<qint64>::max() / 2);
        std::unique_ptr<LogoAction> action(unbounded ? new LogoAction(any) : new LogoAction());
        const double resident = residentMegabytes();
        resetPeakResident();
        const int boxes = OrvoMessageBox::shown().size();
        const Imported imported = importAddresses(path, target);
        const double memory = peakResidentMegabytes() - resident;
        const qint64 charged = action->budget().charged();
        const qint64 allowed = action->budget().left() + charged;
        std::printf(
            "%s%s: %d clubs, file %.2f MB, %s, %.0f ms (wall %.0f ms, longest gap %.0f ms), "
            "%.0f MB more at the peak, %d logos decoded, %d asked, %d left out, %lld M steps "
            "charged (%.0f a byte of the file)%s\n",
            kind.constData(), unbounded ? " (any work)" : "", count, text.size() / 1048576.0,
            imported.read ? "read" : "NOT READ", imported.took, imported.wall, imported.longestGap,
            memory, imported.decoded, asked(boxes), imported.leftOut, charged / 1000000,
            double(charged) / text.size(),
            unbounded ? "" : qPrintable(QStringLiteral(", %1 M allowed").arg(allowed / 1000000)));
    }
    return 0;
}

// A kind of logos of bench_clublogos kinds: its key, its name, the logo
// of the number i, and for a file made to be costly (run only when named)
// the clubs it brings unless given.
struct LogoKind
{
    const char* key;
    const char* name;
    std::function<QByteArray(int)> file;
    int costlyClubs = 0;
};

std::function<QByteArray(int)> picturesOf(ClubLogoPictures::Kind kind)
{
    return [kind](int i) { return ClubLogoPictures::file(kind, i); };
}

// The logos of an ordinary registration file of about 16 MB: photos and
// drawings of 300 to 1200 pixels, and every 25th club a page scanned as a
// photo-like JPEG of 1300 x 1840 pixels (A4 at 157 dpi).
QByteArray ordinaryLogo(int i)
{
    if (i % 25 != 0)
        return ClubLogoPictures::file(
            i % 2 ? ClubLogoPictures::Kind::Mixed : ClubLogoPictures::Kind::LargeAlpha, i);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    return ClubLogoPictures::photo(i, QSize(1300, 1840)).save(&buffer, "JPEG") ? buffer.data()
                                                                               : QByteArray();
}

const LogoKind logoKinds[] = {
    {"flat", "flat 300 x 300", picturesOf(ClubLogoPictures::Kind::Flat)},
    {"palette", "flat 300 x 300, palette", picturesOf(ClubLogoPictures::Kind::FlatPalette)},
    {"alpha", "flat 300 x 300, alpha", picturesOf(ClubLogoPictures::Kind::FlatAlpha)},
    {"two", "two colours 300 x 300", picturesOf(ClubLogoPictures::Kind::TwoColours)},
    {"large-palette", "flat 600 x 400 / 1200 x 800, palette",
     picturesOf(ClubLogoPictures::Kind::LargePalette)},
    {"large-alpha", "flat 600 x 400 / 1200 x 800, alpha",
     picturesOf(ClubLogoPictures::Kind::LargeAlpha)},
    {"mixed", "photos and drawings", picturesOf(ClubLogoPictures::Kind::Mixed)},
    {"flat-1500", "flat 1500 x 1500, alpha", [](int i) { return CostlyLogos::flatPng(i, 1500); }},
    {"ordinary", "photos, drawings and scans", ordinaryLogo},
    {"grey-2000", "grey 2000 x 2000 blank (hostile)", [](int i) { return greyLogo(i, 2000); }, 300},
    {"flat-4096", "flat 4096 x 4096, alpha (hostile)",
     [](int i) { return CostlyLogos::flatPng(i, 4096); }, 100},
    {"flat-4096-profile", "flat 4096 x 4096, alpha, Display P3 (hostile)",
     [](int i) { return CostlyLogos::flatPng(i, 4096, true); }, 100},
    {"cmyk-3500", "CMYK progressive JPEG 3500 x 3500 (hostile)",
     [](int i) { return CmykJpeg::logo(i, QSize(3500, 3500)); }, 60},
    {"gif-4096", "flat GIF 4096 x 4096 (hostile)", CostlyLogos::flatGif, 1000},
};

// Imports the registration file of new clubs, each with a logo of the kind,
// plain or packed, and prints what it took.
int importKind(const LogoKind& kind, int count, bool packed)
{
    QTemporaryDir folder;
    MeldeListeDB db;
    if (!db.open(folder.filePath("clubs.tdb")))
        return 1;
    QList<Club> clubs;
    QList<QByteArray> pictures;
    for (int i = 0; i < count; ++i) {
        pictures << kind.file(i);
        clubs << BenchData::club(i, BenchData::Logos::None);
        clubs.last().Name(distinctName(i));
    }
    const QByteArray text = registrationFile(clubs, pictures, false);
    const QByteArray bytes = packed ? qCompress(text, 9) : text;
    const QString path = folder.filePath(packed ? "meldung.xqz" : "meldung.xml");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return 1;
    file.close();
    LogoStore::forget();
    const Imported imported = importAddresses(path, db);
    const qint64 bound = LogoAction::maxWork + LogoAction::stepsPerBroughtByte * text.size() +
                         count * LogoAction::stepsPerLogo;
    const double aim = 1000 + 1000.0 * text.size() / 1048576.0 + 40.0 * count;
    std::printf("%-38s %s %6.2f MB %s %6.0f ms (aim %6.0f; wall %6.0f ms, longest gap %6.0f ms), "
                "%3d of %d taken, logos charged %6lld M steps of at most %6lld M (%.2f ns a "
                "step)\n",
                kind.name, packed ? "xqz" : "xml", bytes.size() / 1048576.0,
                imported.read ? "read" : "NOT READ", imported.took, aim, imported.wall,
                imported.longestGap, count - imported.leftOut, count, imported.logoWork / 1000000,
                bound / 1000000, imported.took * 1e6 / double(qMax<qint64>(imported.logoWork, 1)));
    std::fflush(stdout);
    return 0;
}

// A flat picture of 4096 x 4096 pixels with alpha, transparent but for a
// pixel of the number i, so that each has bytes of its own (about 65 KB).
QByteArray flatLargest(int i)
{
    const QByteArray header = CraftedPng::header(QSize(4096, 4096), 8, 6);
    QByteArray rows(int(CraftedPng::rowBytes(header)), '\0');
    rows[1] = char(i);
    rows[2] = char(i >> 8);
    return CraftedPng::png(header, CraftedPng::deflated(rows));
}

// A logo of one pixel in a colour of the number i.
QByteArray tinyLogo(int i)
{
    QImage pixel(1, 1, QImage::Format_RGB32);
    pixel.fill(QColor::fromRgb(QRgb(0xff000000u | quint32(i * 2654435761u >> 8))));
    return CraftedPng::written(pixel);
}

// A logo of 300 x 300 pixels of 16 bits a channel with alpha: a gradient
// of its own for the number i.
QByteArray deepLogo(int i)
{
    QImage deep(300, 300, QImage::Format_RGBA64);
    for (int y = 0; y < deep.height(); ++y) {
        auto* line = reinterpret_cast<QRgba64*>(deep.scanLine(y));
        for (int x = 0; x < deep.width(); ++x)
            line[x] = qRgba64(quint16(x * 211 + i), quint16(y * 199), quint16(i * 61), 50000);
    }
    return CraftedPng::written(deep);
}

// The logo cells of the clubs, read as a listing reads them; how many
// there are.
int logoCellsRead(MeldeListeDB& db)
{
    OrvoDBList<Club> clubs;
    if (!db.getClubs(clubs, nullptr, Club::UNSORTED, Club::WITH_LOGO))
        return -1;
    int cells = 0;
    for (const Club& club : qAsConst(clubs))
        cells += club.logo.isStored() ? 1 : 0;
    return cells;
}

// bench_clublogos tiny [CLUBS [STORED]]: a registration file of the clubs
// (999 unless given), each with a logo of one pixel, is imported into a
// database of the first STORED of them (700 unless given), whose logos
// another program stored as PNGs of 16 bits a channel with their rows
// unpacked (ForeignLogos::unpackedDeepPng), in the program's own text.
// Prints the processor time of the import, and of the import with the
// harness's reads of the logo cells before and after it.
int runTiny(int count, int storedCount)
{
    QTemporaryDir folder;
    MeldeListeDB db;
    if (count < 1 || storedCount < 0 || !db.open(folder.filePath("clubs.tdb")))
        return 2;
    QList<Club> clubs;
    QList<QByteArray> pictures;
    for (int i = 0; i < count; ++i) {
        pictures << tinyLogo(i);
        clubs << BenchData::club(i, BenchData::Logos::None);
        clubs.last().Name(distinctName(i));
        if (i >= storedCount)
            continue;
        Club stored = clubs.last();
        const int id = db.insertClub(stored);
        if (id < 1 || !db.sql("UPDATE vereine SET Logo = ? WHERE ID = ?;",
                              {writeBlob(ForeignLogos::unpackedDeepPng(i)), id}))
            return 1;
    }
    const QString path = folder.filePath("meldung.xml");
    QFile file(path);
    const QByteArray text = registrationFile(clubs, pictures, false);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return 1;
    file.close();
    LogoStore::forget();
    const double started = processorMilliseconds();
    const int before = logoCellsRead(db);
    const int boxes = OrvoMessageBox::shown().size();
    const Imported imported = importAddresses(path, db);
    const int after = logoCellsRead(db);
    const double harness = processorMilliseconds() - started;
    std::printf("tiny: %d clubs with logos of one pixel into %d with unpacked 16-bit PNGs, %s, "
                "import %.0f ms, with the harness's reads %.0f ms (wall %.0f ms, longest gap "
                "%.0f ms), %d asked, %d left out, %d and %d stored cells\n",
                count, storedCount, imported.read ? "read" : "NOT READ", imported.took, harness,
                imported.wall, imported.longestGap, asked(boxes), imported.leftOut, before, after);
    return 0;
}

// A file whose logos ask much memory of the decoder: count pictures of the
// kind, after as many tiny logos of clubs of their own, whose part of the
// budget pays for the large ones.
struct MemoryFile
{
    const char* key;
    const char* name;
    int count;
    std::function<QByteArray(int)> file;
    int tiny;
    bool packed;
};

const MemoryFile memoryFiles[] = {
    {"flat-4096-8", "8 flat 4096^2 RGBA PNGs, 300 tiny logos", 8, flatLargest, 300, true},
    {"flat-4096-100", "100 flat 4096^2 RGBA PNGs", 100, flatLargest, 0, true},
    {"flat-4096-100-xml", "100 flat 4096^2 RGBA PNGs", 100, flatLargest, 0, false},
    {"cmyk-3500-60", "60 CMYK progressive 3500^2 JPEGs", 60,
     [](int i) { return CmykJpeg::logo(i, QSize(3500, 3500)); }, 0, true},
    {"deep-300-1000", "1000 distinct 300^2 16-bit RGBA", 1000, deepLogo, 0, true},
    {"mixed-250", "250 photos and drawings", 250, picturesOf(ClubLogoPictures::Kind::Mixed), 0,
     false},
};

// bench_clublogos memory KEY: imports the file of the key into an empty
// database and prints how much the process grew at the peak while it did
// (run it under taskset -c 0 for one processor), the processor and wall
// time and the logos taken.
int runMemory(const QByteArray& key)
{
    const auto file = std::find_if(std::begin(memoryFiles), std::end(memoryFiles),
                                   [&key](const MemoryFile& one) { return key == one.key; });
    QTemporaryDir folder;
    MeldeListeDB db;
    if (file == std::end(memoryFiles) || !db.open(folder.filePath("clubs.tdb")))
        return 2;
    const QString path = folder.filePath(file->packed ? "meldung.xqz" : "meldung.xml");
    double megabytes = 0;
    {
        QList<Club> clubs;
        QList<QByteArray> pictures;
        for (int i = 0; i < file->tiny + file->count; ++i) {
            pictures << (i < file->tiny ? tinyLogo(i) : file->file(i));
            clubs << BenchData::club(i, BenchData::Logos::None);
            clubs.last().Name(distinctName(i));
        }
        const QByteArray text = registrationFile(clubs, pictures, false);
        const QByteArray bytes = file->packed ? qCompress(text, 9) : text;
        megabytes = bytes.size() / 1048576.0;
        QFile written(path);
        if (!written.open(QIODevice::WriteOnly) || written.write(bytes) != bytes.size())
            return 1;
    }
    LogoStore::forget();
    const double resident = residentMegabytes();
    resetPeakResident();
    const Imported imported = importAddresses(path, db);
    std::printf("%-42s %s %7.3f MB %s: %4.0f MB more at the peak, %6.0f ms (wall %6.0f ms), "
                "%d of %d taken\n",
                file->name, file->packed ? "xqz" : "xml", megabytes,
                imported.read ? "read" : "NOT READ", peakResidentMegabytes() - resident,
                imported.took, imported.wall, file->tiny + file->count - imported.leftOut,
                file->tiny + file->count);
    return 0;
}

// The kinds of the key given, or all but the costly ones when none is; a
// costly one brings its own count of clubs unless one is given.
int runKinds(int count, const QByteArray& key)
{
    bool found = false;
    for (const LogoKind& kind : logoKinds) {
        if (key.isEmpty() ? kind.costlyClubs > 0 : key != kind.key)
            continue;
        found = true;
        const int clubs = count > 0              ? count
                          : kind.costlyClubs > 0 ? kind.costlyClubs
                                                 : BenchData::clubCount;
        for (bool packed : {false, true}) {
            if (importKind(kind, clubs, packed) != 0)
                return 1;
        }
    }
    return found ? 0 : 2;
}

// The wall time raw SQLite takes to read every club's logo cell, in ms; -1
// when it read none.
double rawCellsRead(const QString& path)
{
    QElapsedTimer timer;
    timer.start();
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    qint64 bytes = 0;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
            SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT Logo FROM vereine;", -1, &statement, nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            if (sqlite3_column_blob(statement, 0))
                bytes += sqlite3_column_bytes(statement, 0);
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return bytes > 0 ? timer.nsecsElapsed() / 1e6 : -1;
}

// --measure KEY DATABASE: prints the figures of the measure.
int runMeasure(int argc, char** argv)
{
    TimedApplication application(argc, argv);
    quietBenchRun();
    const Measure* measure = argc == 4 ? measureOf(argv[2]) : nullptr;
    MeldeListeDB db;
    if (!measure || !db.open(QString::fromLocal8Bit(argv[3])))
        return 2;
    OrvoProps::instance()->setDatabase(&db);
    const double resident = residentMegabytes();
    if (!resetPeakResident())
        return 1;
    Figures figures = measure->run(db);
    figures.peak = peakResidentMegabytes();
    figures.memory = figures.peak - resident;
    OrvoProps::instance()->setDatabase(nullptr);
    figures.rawRead = rawCellsRead(QString::fromLocal8Bit(argv[3]));
    if (figures.first < 0)
        return 1;
    std::printf("%f %f %f %d %f %d %d %f %d %f %f %f %f %f\n", figures.first, figures.second,
                figures.memory, figures.shown, figures.peak, figures.inView, figures.shownFilled,
                figures.longestEvent, figures.actions, figures.pageShown, figures.settled,
                figures.longestGap, figures.faults, figures.rawRead);
    return 0;
}

Figures measureInChild(const Measure& measure, const QString& database)
{
    const QList<double> values = figuresOfRun({measureMode, measure.key, database});
    if (values.size() < 14)
        return Figures();
    return Figures{values.at(0),      values.at(1),      values.at(2),      int(values.at(3)),
                   values.at(4),      int(values.at(5)), int(values.at(6)), values.at(7),
                   int(values.at(8)), values.at(9),      values.at(10),     values.at(11),
                   values.at(12),     values.at(13)};
}

void report(const Measure& measure, const char* logos, const Figures& figures, int clubs)
{
    std::printf("%-8s %-14s %s %8.0f ms", measure.key, logos, measure.firstStep, figures.first);
    if (measure.secondStep)
        std::printf(", %s %8.0f ms", measure.secondStep, figures.second);
    std::printf(" of processor time, memory %+7.1f MB (peak %.1f MB), %d of %d %s show a logo",
                figures.memory, figures.peak, figures.shown, clubs, measure.shownIn);
    if (figures.inView > 0)
        std::printf(", once filled %d of the %d in view", figures.shownFilled, figures.inView);
    if (figures.actions >= 0)
        std::printf(", longest event %.0f ms, %d actions", figures.longestEvent, figures.actions);
    std::printf("\n");
    if (figures.longestGap >= 0)
        std::printf("%-8s %-14s wall: page shown %.0f ms, last event %.0f ms, longest gap of a "
                    "%d ms timer %.0f ms, %.0f minor page faults\n",
                    measure.key, logos, figures.pageShown, figures.settled,
                    WindowProbe::intervalMilliseconds, figures.longestGap, figures.faults);
    if (figures.rawRead >= 0 && figures.longestGap >= 0)
        std::printf("%-8s %-14s raw SQLite reads the logo cells in %.1f ms: page shown / raw "
                    "%.1f\n",
                    measure.key, logos, figures.rawRead, figures.pageShown / figures.rawRead);
}

int compareLogos(const QTemporaryDir& folder, const QByteArray& kind, int clubs)
{
    const QString withLogos = folder.filePath(QStringLiteral("logos.ldb"));
    const QString withoutLogos = folder.filePath(QStringLiteral("none.ldb"));
    if (!folder.isValid() || !writeLogos(withLogos, clubs, kind) ||
        !writeLogos(withoutLogos, clubs, QByteArray())) {
        std::fprintf(stderr, "usage: bench_clublogos "
                             "foreign|own|large|grey|random|jpeg|photo|cmyk [CLUBS]\n");
        return 2;
    }
    MeldeListeDB db;
    if (!db.open(withLogos))
        return 1;
    std::printf("%s: %s, %lld KB file; without logos %lld KB\n", kind.constData(),
                qPrintable(BenchData::storedLogoSizes(db)), QFile(withLogos).size() / 1024,
                QFile(withoutLogos).size() / 1024);
    for (const Measure& measure : measures) {
        const Figures with = measureInChild(measure, withLogos);
        const Figures without = measureInChild(measure, withoutLogos);
        if (with.first < 0 || without.first < 0)
            return 1;
        report(measure, "with logos:", with, clubs);
        report(measure, "no logos:", without, clubs);
        std::printf("%-8s logos / none: %s %.2f", measure.key, measure.firstStep,
                    with.first / without.first);
        if (measure.secondStep)
            std::printf(", %s %.2f", measure.secondStep, with.second / without.second);
        std::printf(", memory %+.1f MB, peak %.2f\n", with.memory - without.memory,
                    with.peak / without.peak);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QByteArray kind = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (kind == measureMode)
        return runMeasure(argc, argv);
    if (kind == "reading") {
        QApplication application(argc, argv);
        quietBenchRun();
        return runReading(argc > 2 ? QByteArray(argv[2]).toInt() : 20);
    }
    if (kind == "import") {
        QApplication application(argc, argv);
        quietBenchRun();
        return runImport(argc > 2 ? QByteArray(argv[2]) : QByteArray(),
                         argc > 3 ? QByteArray(argv[3]).toInt() : BenchData::clubCount,
                         argc > 4 ? QByteArray(argv[4]).toInt() : -1);
    }
    if (kind == "tiny") {
        QApplication application(argc, argv);
        quietBenchRun();
        return runTiny(argc > 2 ? QByteArray(argv[2]).toInt() : 999,
                       argc > 3 ? QByteArray(argv[3]).toInt() : 700);
    }
    if (kind == "memory") {
        QApplication application(argc, argv);
        quietBenchRun();
        return runMemory(argc > 2 ? QByteArray(argv[2]) : QByteArray());
    }
    if (kind == "kinds") {
        QApplication application(argc, argv);
        quietBenchRun();
        return runKinds(argc > 2 ? QByteArray(argv[2]).toInt() : 0,
                        argc > 3 ? QByteArray(argv[3]) : QByteArray());
    }
    QCoreApplication application(argc, argv);
    quietBenchRun();
    QTemporaryDir folder;
    if (kind == "foreign" || kind == "own" || kind == "large" || kind == "grey" || isCellKind(kind))
        return compareLogos(folder, kind,
                            argc > 2 ? QByteArray(argv[2]).toInt() : BenchData::clubCount);
    const int clubs = argc > 2 ? QByteArray(argv[2]).toInt() : 0;
    const QString path = folder.filePath("clubs.ldb");
    if (!write(kind, clubs, path)) {
        std::fprintf(stderr, "usage: bench_clublogos stored|failing CLUBS | "
                             "foreign|own|large|grey|random|jpeg|photo|cmyk [CLUBS] | "
                             "kinds [CLUBS [KIND]] | tiny [CLUBS [STORED]]\n");
        return 2;
    }
    std::printf("%s: %d clubs, %lld KB file\n", kind.constData(), clubs, QFile(path).size() / 1024);
    return read(path);
}
