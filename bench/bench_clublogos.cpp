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

#include "BenchData.h"
#include "BenchSupport.h"

#include "storage/OrvoHelpers.h"
#include "support/OversizedPicture.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>

namespace {

double cpuMilliseconds()
{
    return std::clock() * 1000.0 / CLOCKS_PER_SEC;
}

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
        if (id < 1 || (!jpeg.isEmpty() &&
                       !db.sql("UPDATE vereine SET Logo = ? WHERE ID = ?;", {writeBlob(jpeg), id})))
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
    double started = cpuMilliseconds();
    OrvoDBList<Club> clubs;
    if (!db.getClubs(clubs, nullptr, Club::UNSORTED))
        return 1;
    int logos = 0;
    for (const Club& club : qAsConst(clubs))
        logos += club.logo.isEmpty() ? 0 : 1;
    std::printf("table of %d clubs (%d with a logo): %.0f ms of processor time\n", clubs.size(),
                logos, cpuMilliseconds() - started);
    started = cpuMilliseconds();
    for (const Club& listed : qAsConst(clubs)) {
        Club club;
        if (!db.getClubById(club, unsigned(listed.id)))
            return 1;
    }
    std::printf("each club by id: %.0f ms of processor time\n", cpuMilliseconds() - started);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    quietBenchRun();
    const QByteArray kind = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    const int clubs = argc > 2 ? QByteArray(argv[2]).toInt() : 0;
    QTemporaryDir folder;
    const QString path = folder.filePath("clubs.ldb");
    if (!write(kind, clubs, path)) {
        std::fprintf(stderr, "usage: bench_clublogos stored|failing CLUBS\n");
        return 2;
    }
    std::printf("%s: %d clubs, %lld KB file\n", kind.constData(), clubs, QFile(path).size() / 1024);
    return read(path);
}
