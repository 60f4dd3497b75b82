/*
 * Tests LogoInput, a widget that holds a logo picture, shows a placeholder text while it has none
 * and scales pictures down to its maximum size. Pictures come in through a file chooser, a paste
 * from its context menu or a drop, and are read in a worker outside the window's thread.
 * ScriptedLogoInput answers the chooser, menu and drag in place of the user. TestEnvironment
 * collects the texts of message boxes, so refusals can be compared exactly. ReadingGate holds
 * readings at a point the test chooses, and pictureTaken and readingsEnded wait until the input
 * has taken or refused the picture.
 */
#include "support/CraftedPng.h"
#include "support/LogoTaking.h"
#include "support/OversizedPicture.h"
#include "support/PictureWorkEnd.h"
#include "support/ScreenAndFont.h"
#include "support/TestEnvironment.h"
#include "support/TestFolder.h"

#include "widgets/LogoInput.h"

#include "storage/OrvoBaseText.h"
#include "storage/OrvoPicture.h"
#include "storage/PictureBytes.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDrag>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace {
// A logo input whose file chooser, menu and drag are answered by the test.
class ScriptedLogoInput : public LogoInput
{
public:
    using LogoInput::LogoInput;

    // The path that chooseFile returns; an empty path makes loadLogo change nothing, as the last
    // test shows.
    QString file;
    // The text of the menu entry that runMenu triggers, provided the entry is enabled.
    QString menuChoice;
    QStringList menuEntries;
    QList<bool> menuEnabled;
    // Counts the menus opened, so a test can see that no menu came up at all.
    int menus = 0;
    // The PNG bytes that a drag carries, kept here instead of running the drag.
    QByteArray dragged;

protected:
    QString chooseFile() override { return file; }
    // Never executes the menu. It records each entry's text and enabled state, and triggers the
    // entry named by menuChoice in place of the user's choice.
    void runMenu(QMenu& menu, const QPoint&) override
    {
        ++menus;
        for (QAction* action : menu.actions()) {
            menuEntries << action->text();
            menuEnabled << action->isEnabled();
            if (action->text() == menuChoice && action->isEnabled())
                action->trigger();
        }
    }
    void runDrag(QDrag* drag) override { dragged = drag->mimeData()->data("image/png"); }
};

QPixmap filled(const QSize& size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::blue);
    return pixmap;
}

// Encodes a blue picture of the given size as PNG bytes in memory.
QByteArray png(const QSize& size)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    filled(size).save(&buffer, "PNG");
    return bytes;
}

QString labelText(const LogoInput& input)
{
    return input.findChild<QLabel*>()->text();
}

// Decodes the bytes only to read their size. Empty or undecodable bytes give a null image, whose
// size is 0 by 0.
QSize sizeOf(const QByteArray& bytes)
{
    return QImage::fromData(bytes).size();
}

// Sends the event straight to the input and returns whether the input accepted it.
bool drop(LogoInput& input, QMimeData& mime)
{
    QDropEvent event(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&input, &event);
    return event.isAccepted();
}

bool enter(LogoInput& input, QMimeData& mime)
{
    QDragEnterEvent event(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&input, &event);
    return event.isAccepted();
}

// Image data another program offers in several formats, each fetched
// from it when asked for; notes which were fetched.
class OfferedFormats : public QMimeData
{
public:
    // Formats are listed in the order given. QMimeData's data lookup goes through retrieveData, so
    // fetched records every format the input actually asked for.
    explicit OfferedFormats(const QVector<QPair<QString, QByteArray>>& offered) : offered(offered)
    {
    }
    QStringList formats() const override
    {
        QStringList names;
        for (const auto& format : offered)
            names << format.first;
        return names;
    }
    // Mutable, because retrieveData is const and still has to record each fetch.
    mutable QSet<QString> fetched;

protected:
    QVariant retrieveData(const QString& name, QVariant::Type) const override
    {
        for (const auto& format : offered) {
            if (format.first == name) {
                fetched.insert(name);
                return format.second;
            }
        }
        return QVariant();
    }

private:
    QVector<QPair<QString, QByteArray>> offered;
};

// The global position is derived from the widget position, as for a real right click.
void contextMenuAt(LogoInput& input, const QPoint& position)
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, position, input.mapToGlobal(position));
    QCoreApplication::sendEvent(&input, &event);
}

// The box that refuses a picture for that reason.
QStringList refusedBox(const QString& reason)
{
    return {reason + QStringLiteral(" Es wurde nicht übernommen.")};
}

QStringList damagedBox()
{
    return refusedBox(QStringLiteral("Das Bild ist beschädigt oder unvollständig."));
}

QByteArray jpegOfAPhoto()
{
    QImage photo(120, 90, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    return OversizedPicture::encoded(photo, "JPEG");
}

// Keeps only the first third of a valid JPEG, so the header is readable while the image data ends
// early.
QByteArray jpegCutToAThird()
{
    const QByteArray jpeg = jpegOfAPhoto();
    return jpeg.left(jpeg.size() / 3);
}

// The ways bringIn knows.
const char* const waysIn[] = {"file chooser", "clipboard", "dropped file", "dropped file as text",
                              "dropped image format"};

// Offers the picture to the input the way named: through the file chooser,
// the clipboard or a drop of its file (written into the folder) or its
// bytes, given as a file of that name or as the image format its suffix
// names.
void offer(ScriptedLogoInput& input, const QString& way, const QByteArray& picture,
           const TestFolder& folder, const QString& name = QStringLiteral("logo.gif"))
{
    // The file is always written, and the mime type comes from the suffix: logo.gif gives
    // image/gif.
    const QString file = folder.write(name, picture);
    const QString format = "image/" + QFileInfo(name).suffix();
    auto mime = std::make_unique<QMimeData>();
    if (way == "file chooser") {
        input.file = file;
        input.loadLogo();
    } else if (way.startsWith("clipboard")) {
        // Here the clipboard gets a decoded image, as one that this program puts there itself,
        // instead of raw bytes under a format name.
        if (way == "clipboard, a picture of this program")
            mime->setImageData(QImage::fromData(picture));
        else
            mime->setData(format, picture);
        // The clipboard takes ownership of the mime data, so the unique pointer gives it up.
        QApplication::clipboard()->setMimeData(mime.release());
        input.menuChoice = OrvoBaseText::text(OrvoBaseText::Paste);
        contextMenuAt(input, QPoint(10, 10));
    } else {
        if (way == "dropped file")
            mime->setUrls({QUrl::fromLocalFile(file)});
        else if (way == "dropped file as text")
            mime->setText(QUrl::fromLocalFile(file).toString());
        else
            mime->setData(format, picture);
        // A drag enter is sent before the drop, as a real drag does.
        enter(input, *mime);
        drop(input, *mime);
    }
}

// Offers the picture and runs the events until the input took or refused it.
bool bringIn(ScriptedLogoInput& input, const QString& way, const QByteArray& picture,
             const QString& name = QStringLiteral("logo.gif"))
{
    // The folder stays in scope until pictureTaken returns, so the file is still there while the
    // worker reads it.
    const TestFolder folder;
    offer(input, way, picture, folder, name);
    return pictureTaken(input);
}

// Whether the window's thread turns its events: a timer of its fires.
bool eventsGoOn()
{
    // QSignalSpy::wait runs an event loop, so a tick of the 1 ms timer within eventTimeoutMs shows
    // that this thread still handles its events.
    QTimer ticking;
    QSignalSpy ticks(&ticking, &QTimer::timeout);
    ticking.start(1);
    return ticks.wait(eventTimeoutMs);
}
} // namespace

class tst_LogoInput : public QObject
{
    Q_OBJECT

private:
    TestEnvironment environment;
    // Holds a 40 by 20 PNG and a text file under a .png name, both made once for all tests.
    QTemporaryDir folder;
    QString pictureFile;
    QString textFile;

private slots:
    void initTestCase()
    {
        pictureFile = folder.filePath("logo.png");
        QVERIFY(filled(QSize(40, 20)).save(pictureFile));
        textFile = folder.filePath("notes.png");
        QVERIFY(TestFolder::writeFile(textFile, "no picture here"));
    }
    // The clipboard is cleared so that the enabled state of Paste does not depend on an earlier
    // test.
    void init() { QApplication::clipboard()->clear(); }

    // The placeholder shows LOGO, and adds the maximum size as width x height once one is set;
    // without a logo the data are empty.
    void placeholder()
    {
        LogoInput input(nullptr, QSize(75, 75), true);
        QCOMPARE(labelText(input), QString("LOGO"));
        input.setMaxSize(QSize(300, 300));
        QCOMPARE(labelText(input), QString("LOGO\n300x300"));
        QVERIFY(input.getLogoData(nullptr).isEmpty());
    }

    void theButtonsSayWhatTheyDo()
    {
        LogoInput input(nullptr, QSize(75, 75), true);
        QStringList tips;
        for (const QPushButton* button : input.findChildren<QPushButton*>())
            tips << button->toolTip();
        QCOMPARE(tips, QStringList({"Öffnet Dialog zur Dateiauswahl", "Löscht das Logo"}));
    }

    void thePlaceholderShowsItsTextWhole_data() { ScreenAndFont::addFontRows(); }
    // For each font size from addFontRows on a 1366 by 768 screen, the label must hold the whole
    // two-line placeholder text and stay at least at the 75 by 75 given.
    void thePlaceholderShowsItsTextWhole()
    {
        QFETCH(int, points);
        const ScreenAndFont screen(QSize(1366, 768), points);
        screen.applyFont();
        LogoInput input(nullptr, QSize(75, 75), true);
        input.setMaxSize(QSize(300, 300));
        input.show();
        const QLabel* label = input.findChild<QLabel*>();
        const QSize text = label->fontMetrics().size(0, labelText(input));
        QVERIFY(label->contentsRect().width() >= text.width());
        QVERIFY(label->contentsRect().height() >= text.height());
        QVERIFY(label->width() >= 75 && label->height() >= 75);
    }

    void largePicturesAreScaledDown_data()
    {
        QTest::addColumn<QSize>("given");
        QTest::addColumn<QSize>("kept");
        QTest::newRow("too wide") << QSize(600, 300) << QSize(300, 150);
        QTest::newRow("fits") << QSize(200, 100) << QSize(200, 100);
    }
    // The picture is scaled to fit the maximum while keeping its proportions: 600 by 300 with a
    // limit of 300 by 300 becomes 300 by 150. logoChanged comes once with the kept size, the
    // placeholder text goes, and the label shows the picture at no more than 75 wide.
    void largePicturesAreScaledDown()
    {
        QFETCH(QSize, given);
        QFETCH(QSize, kept);
        LogoInput input(nullptr, QSize(75, 75), false);
        input.setMaxSize(QSize(300, 300));
        QSignalSpy changed(&input, &LogoInput::logoChanged);
        input.setLogo(png(given));
        QCOMPARE(sizeOf(input.getLogoData("PNG")), kept);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).value<QPixmap>().size(), kept);
        QVERIFY(labelText(input).isEmpty());
        QVERIFY(input.findChild<QLabel*>()->pixmap(Qt::ReturnByValue).width() <= 75);
    }

    void undecodableBytesLeaveNoLogo_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("garbage") << QByteArray("\x89PNG but not really");
    }
    // setLogo with bytes that do not decode removes the logo: the placeholder returns and
    // logoChanged comes once with a null pixmap. Pictures brought in by the user are handled
    // differently, as unreadablePicturesLeaveTheLogo shows.
    void undecodableBytesLeaveNoLogo()
    {
        QFETCH(QByteArray, bytes);
        LogoInput input(nullptr, QSize(75, 75), false);
        input.setLogo(png(QSize(10, 10)));
        QSignalSpy changed(&input, &LogoInput::logoChanged);
        input.setLogo(bytes);
        QVERIFY(input.getLogoData(nullptr).isEmpty());
        QCOMPARE(labelText(input), QString("LOGO"));
        QCOMPARE(changed.count(), 1);
        QVERIFY(changed.at(0).at(0).value<QPixmap>().isNull());
    }

    // A drop that offers something to read is accepted (as a copy, its
    // source keeps it) before it is read; whether it is taken shows once
    // it is read.
    void drops_data()
    {
        // kind picks the mime content, entered whether enter and drop are accepted, taken whether
        // the logo changes, and boxes how many boxes appear.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("entered");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<int>("boxes");
        QTest::newRow("image data") << "image" << true << true << 0;
        QTest::newRow("file url") << "url" << true << true << 0;
        QTest::newRow("file url as text") << "text url" << true << true << 0;
        // A plain path given as text is not a URL, so the drop is refused from the start.
        QTest::newRow("plain path as text") << "text path" << false << false << 0;
        QTest::newRow("file that is no picture") << "bad url" << true << false << 1;
        QTest::newRow("undecodable image format") << "bad format" << true << false << 1;
        // The broken format is passed over without a box when a file URL beside it holds a
        // picture.
        QTest::newRow("undecodable image format beside a file url")
            << "bad format and url" << true << true << 0;
        QTest::newRow("image format") << "format" << true << true << 0;
        QTest::newRow("uri list without url") << "empty uri list" << false << false << 0;
        QTest::newRow("uri list of an empty line") << "blank uri list" << false << false << 0;
    }
    void drops()
    {
        QFETCH(QString, kind);
        QFETCH(bool, entered);
        QFETCH(bool, taken);
        QMimeData mime;
        if (kind == "image")
            mime.setImageData(filled(QSize(30, 30)).toImage());
        else if (kind == "url")
            mime.setUrls({QUrl::fromLocalFile(pictureFile)});
        else if (kind == "text url")
            mime.setText(QUrl::fromLocalFile(pictureFile).toString() + "\r\n");
        else if (kind == "text path")
            mime.setText(pictureFile);
        else if (kind == "bad url")
            mime.setUrls({QUrl::fromLocalFile(textFile)});
        else if (kind == "bad format")
            mime.setData("image/x-broken", "not an image");
        else if (kind == "bad format and url") {
            mime.setData("image/x-broken", "not an image");
            mime.setUrls({QUrl::fromLocalFile(pictureFile)});
        } else if (kind == "empty uri list")
            mime.setData("text/uri-list", QByteArray());
        else if (kind == "blank uri list")
            mime.setData("text/uri-list", "\r\n");
        else
            mime.setData("image/png", png(QSize(30, 30)));
        LogoInput input(nullptr, QSize(75, 75), false);
        input.setLogo(png(QSize(5, 5)));
        environment.clearBoxes();
        QCOMPARE(enter(input, mime), entered);
        QCOMPARE(drop(input, mime), entered);
        // Waits for any reading started by the drop, so the size below is the final one.
        QVERIFY(pictureTaken(input));
        QCOMPARE(sizeOf(input.getLogoData(nullptr)),
                 taken ? (kind.contains("url") ? QSize(40, 20) : QSize(30, 30)) : QSize(5, 5));
        QTEST(environment.boxTexts().size(), "boxes");
    }

    // Each format another program offers is encoded by it when fetched: a
    // large picture offered in a dozen formats held the window while all
    // were fetched, though the first was read.
    void onlyTheFormatsReadAreFetched_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("fetched");
        QTest::newRow("a picture first")
            << QStringList{"image/png", "image/bmp", "image/tiff"} << 1;
        QTest::newRow("bytes of no picture first")
            << QStringList{"image/x-broken", "image/png", "image/bmp"} << 2;
    }
    // Reading stops at the first format that decodes: with PNG first only one format is fetched,
    // and with broken bytes first two are.
    void onlyTheFormatsReadAreFetched()
    {
        QFETCH(QStringList, names);
        QVector<QPair<QString, QByteArray>> offered;
        for (const QString& name : names)
            offered.append(
                {name, name == "image/x-broken" ? QByteArray("not an image") : png(QSize(30, 30))});
        OfferedFormats mime(offered);
        LogoInput input(nullptr, QSize(75, 75), false);
        QVERIFY(enter(input, mime));
        QVERIFY(drop(input, mime));
        QVERIFY(pictureTaken(input));
        QCOMPARE(sizeOf(input.getLogoData(nullptr)), QSize(30, 30));
        QTEST(mime.fetched.size(), "fetched");
    }

    // A cut JPEG was taken whole without a word, its missing part grey; an
    // arithmetic-coded one was refused as too much work.
    void picturesComeInOnlyWithinTheLimits_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QByteArray>("picture");
        QTest::addColumn<QSize>("kept");
        QTest::addColumn<QStringList>("boxes");
        const QStringList refused = refusedBox(OrvoPicture::reason(OrvoPicture::Refusal::TooLarge));
        const QStringList tooMuchWork = refusedBox(
            "Das Bild ist ungewöhnlich aufgebaut und verlangt zum Lesen zu viel Arbeit.");
        const QStringList notRead = refusedBox(
            "Das Bild ist in einer Kodierung gespeichert, die das Programm nicht liest.");
        const QByteArray jpeg = jpegOfAPhoto();
        // Every case is run for each way in waysIn. A refused picture keeps the 5 by 5 logo and
        // shows its reason, while the small GIF and the whole JPEG are kept at their own size.
        for (const char* way : waysIn) {
            QTest::addRow("%s, GIF screen beyond the limits", way)
                << QString(way) << OversizedPicture::gif() << QSize(5, 5) << refused;
            QTest::addRow("%s, GIF whose codes ask too much", way)
                << QString(way) << OversizedPicture::gifOfRuns() << QSize(5, 5) << tooMuchWork;
            QTest::addRow("%s, JPEG cut to a third", way)
                << QString(way) << jpegCutToAThird() << QSize(5, 5) << damagedBox();
            QTest::addRow("%s, arithmetic-coded JPEG", way)
                << QString(way) << OversizedPicture::jpegOfEmptyScans(QSize(320, 240), 3, 1, true)
                << QSize(5, 5) << notRead;
            QTest::addRow("%s, small GIF", way)
                << QString(way) << OversizedPicture::gif(QSize(10, 6)) << QSize(10, 6)
                << QStringList();
            QTest::addRow("%s, JPEG", way)
                << QString(way) << jpeg << QSize(120, 90) << QStringList();
        }
    }
    void picturesComeInOnlyWithinTheLimits()
    {
        QFETCH(QString, way);
        QFETCH(QByteArray, picture);
        ScriptedLogoInput input(nullptr, QSize(75, 75), true);
        input.setLogo(png(QSize(5, 5)));
        environment.clearBoxes();
        QVERIFY(bringIn(input, way, picture));
        QTEST(sizeOf(input.getLogoData(nullptr)), "kept");
        QTEST(environment.boxTexts(), "boxes");
    }

    // A scanned page of 93 MB whose header asks too many pixels was read
    // whole, and copied, before the box said so: the window froze.
    void aFileRefusedByItsHeaderIsReadNoFurther()
    {
        // The file is 93 MB with a 4000 by 4000 header that the input refuses. At most 64 KiB may
        // be read before the TooDeep box appears, and the old logo stays.
        const TestFolder folder;
        const QString file = folder.filePath(QStringLiteral("scan.png"));
        QVERIFY(OversizedPicture::writeLargePng(file, CraftedPng::header(QSize(4000, 4000), 16, 2),
                                                93 * 1000 * 1000));
        ScriptedLogoInput input(nullptr, QSize(75, 75), true);
        input.setLogo(png(QSize(5, 5)));
        environment.clearBoxes();
        const qint64 bytesRead = PictureBytes::bytesReadRun();
        input.file = file;
        input.loadLogo();
        QVERIFY(pictureTaken(input));
        QVERIFY(PictureBytes::bytesReadRun() - bytesRead <= 64 * 1024);
        QCOMPARE(sizeOf(input.getLogoData(nullptr)), QSize(5, 5));
        QCOMPARE(environment.boxTexts(),
                 refusedBox(OrvoPicture::reason(OrvoPicture::Refusal::TooDeep)));
    }

    // A file that holds no picture, chosen in the file dialog, removed the
    // logo without a word, and was passed over without a word when dropped,
    // as were image bytes that hold none. Empty bytes offer nothing to read:
    // they cannot be pasted, and their drop is passed over.
    void unreadablePicturesLeaveTheLogo_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("picture");
        QTest::addColumn<QStringList>("boxes");
        const QStringList noFile = refusedBox("Die Datei ist kein lesbares Bild.");
        const QStringList noData = refusedBox("Die Daten sind kein lesbares Bild.");
        // Ways whose name contains file give the file box, so dropped file as text does too. The
        // other ways give the data box for text, and no box at all for empty bytes, which offer
        // nothing. A cut JPEG gives the damaged box whatever the way.
        for (const char* way : waysIn) {
            const bool asFile = QString(way).contains("file");
            QTest::addRow("%s, empty file", way)
                << QString(way) << "empty.png" << QByteArray() << (asFile ? noFile : QStringList());
            QTest::addRow("%s, text under a picture's name", way)
                << QString(way) << "text.png" << QByteArray("no picture here")
                << (asFile ? noFile : noData);
            QTest::addRow("%s, JPEG cut to a third", way)
                << QString(way) << "cut.jpeg" << jpegCutToAThird() << damagedBox();
        }
    }
    void unreadablePicturesLeaveTheLogo()
    {
        QFETCH(QString, way);
        QFETCH(QString, name);
        QFETCH(QByteArray, picture);
        ScriptedLogoInput input(nullptr, QSize(75, 75), true);
        input.setLogo(png(QSize(5, 5)));
        const QByteArray logo = input.getLogoData("PNG");
        QSignalSpy changed(&input, &LogoInput::logoChanged);
        environment.clearBoxes();
        QVERIFY(bringIn(input, way, picture, name));
        // The logo bytes stay the same and logoChanged is not emitted, whatever the box.
        QCOMPARE(input.getLogoData("PNG"), logo);
        QCOMPARE(changed.count(), 0);
        QTEST(environment.boxTexts(), "boxes");
    }

    // A picture given was decoded and scaled in the window's thread, which
    // froze for seconds at a large one. It is read in a worker while the
    // window's events go on, and taken, or refused with its box, once read.
    void aPictureIsReadOutsideTheWindowsThread_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QByteArray>("picture");
        QTest::addColumn<QSize>("kept");
        QTest::addColumn<QStringList>("boxes");
        const QByteArray large = png(QSize(600, 300));
        const QStringList refused = refusedBox(OrvoPicture::reason(OrvoPicture::Refusal::TooLarge));
        for (const char* way : waysIn) {
            QTest::addRow("%s, large picture", way)
                << QString(way) << large << QSize(300, 150) << QStringList();
            QTest::addRow("%s, GIF screen beyond the limits", way)
                << QString(way) << OversizedPicture::gif() << QSize(5, 5) << refused;
        }
        QTest::newRow("clipboard, a picture of this program")
            << "clipboard, a picture of this program" << large << QSize(300, 150) << QStringList();
    }
    // While the gate holds the worker, the window thread does no toolkit read of its own, the
    // input reports that it is taking a picture, events go on, and there is neither a change nor a
    // box. Only after release is the picture taken or refused. logoChanged then comes once on
    // success and not at all on refusal.
    void aPictureIsReadOutsideTheWindowsThread()
    {
        QFETCH(QString, way);
        QFETCH(QByteArray, picture);
        const TestFolder folder;
        ReadingGate gate;
        ScriptedLogoInput input(nullptr, QSize(75, 75), true);
        input.setMaxSize(QSize(300, 300));
        input.setLogo(png(QSize(5, 5)));
        QSignalSpy changed(&input, &LogoInput::logoChanged);
        environment.clearBoxes();
        const int reads = OrvoPicture::toolkitReadsRun();
        // The format ways use logo.png, so the drop offers image/png for the PNG bytes of the
        // large row.
        offer(input, way, picture, folder, way.contains("format") ? "logo.png" : "logo.gif");
        QVERIFY(gate.waitForOne());
        QCOMPARE(OrvoPicture::toolkitReadsRun(), reads);
        QVERIFY(input.isTakingPicture());
        QVERIFY(eventsGoOn());
        QCOMPARE(changed.count(), 0);
        QVERIFY(environment.boxTexts().isEmpty());
        gate.letAllThrough();
        QVERIFY(pictureTaken(input));
        QTEST(sizeOf(input.getLogoData(nullptr)), "kept");
        QTEST(environment.boxTexts(), "boxes");
        QCOMPARE(changed.count(), environment.boxTexts().isEmpty() ? 1 : 0);
    }

    // A picture still read when another is given, or the logo is removed or
    // set, comes too late: it is dropped, and the logo is what came last.
    void aPictureReadTooLateIsDropped_data()
    {
        QTest::addColumn<QString>("then");
        QTest::addColumn<QSize>("kept");
        QTest::newRow("another picture given") << "given" << QSize(30, 30);
        QTest::newRow("the logo removed") << "removed" << QSize(0, 0);
        QTest::newRow("the logo set") << "set" << QSize(8, 8);
    }
    // The first reading is held at the gate while a later picture, a removal or a setLogo comes
    // in. After release the logo is what came last, and logoChanged comes only once, from that
    // later action.
    void aPictureReadTooLateIsDropped()
    {
        QFETCH(QString, then);
        const TestFolder folder;
        ReadingGate gate;
        ScriptedLogoInput input(nullptr, QSize(75, 75), true);
        input.setLogo(png(QSize(5, 5)));
        QSignalSpy changed(&input, &LogoInput::logoChanged);
        QSignalSpy ended(&input, &LogoInput::takingEnded);
        offer(input, "dropped image format", png(QSize(40, 20)), folder, "first.png");
        QVERIFY(gate.waitForOne());
        if (then == "given")
            offer(input, "dropped file", png(QSize(30, 30)), folder, "second.png");
        else if (then == "removed")
            input.removeLogo();
        else
            input.setLogo(filled(QSize(8, 8)));
        gate.letAllThrough();
        QVERIFY(pictureTaken(input));
        QVERIFY(readingsEnded());
        QTEST(sizeOf(input.getLogoData(nullptr)), "kept");
        QCOMPARE(changed.count(), 1);
        // takingEnded comes once only in the row where a second picture is read, none in the
        // others, so the dropped reading does not emit it.
        QCOMPARE(ended.count(), then == "given" ? 1 : 0);
    }

    // The program ended while an input reads a picture waits for the reading;
    // the input goes after it, and nothing of the picture reaches it.
    void anInputEndedWhileItReadsLeavesNoWorkerBehind()
    {
        // With the worker held and the processors limited to one, ending the picture work is
        // expected to report one reading and leave none at work. Only then is the input destroyed,
        // and no logoChanged reaches it.
        const ProcessorsLimit one(1);
        const TestFolder folder;
        ReadingGate gate;
        auto input = std::make_unique<ScriptedLogoInput>(nullptr, QSize(75, 75), true);
        QSignalSpy changed(input.get(), &LogoInput::logoChanged);
        offer(*input, "file chooser", png(QSize(40, 20)), folder, "logo.png");
        QVERIFY(gate.waitForOne());
        QCOMPARE(endPictureWorkWhileHeld(gate), 1);
        QCOMPARE(PictureWork::atWork(), 0);
        input.reset();
        QVERIFY(readingsEnded());
        QCOMPARE(changed.count(), 0);
    }

    // An input closed while it reads a picture leaves the worker to end
    // alone: nothing of the picture reaches the input, nor a box.
    void anInputClosedWhileItReadsLeavesTheWorkerAlone()
    {
        // The oversized GIF would be refused with a box, but the input is destroyed before the
        // reading is released, so no box appears.
        const TestFolder folder;
        ReadingGate gate;
        auto input = std::make_unique<ScriptedLogoInput>(nullptr, QSize(75, 75), true);
        environment.clearBoxes();
        offer(*input, "file chooser", OversizedPicture::gif(), folder);
        QVERIFY(gate.waitForOne());
        input.reset();
        gate.letAllThrough();
        QVERIFY(readingsEnded());
        QVERIFY(environment.boxTexts().isEmpty());
    }

    // Without a picture the menu has Copy and Paste, both disabled while the clipboard is empty;
    // once it holds an image, Paste becomes enabled and brings in that image at 20 by 10.
    void menuWithoutPicture()
    {
        ScriptedLogoInput input(nullptr, QSize(75, 75), true);
        contextMenuAt(input, QPoint(10, 10));
        QCOMPARE(input.menuEntries, (QStringList{OrvoBaseText::text(OrvoBaseText::Copy),
                                                 OrvoBaseText::text(OrvoBaseText::Paste)}));
        QCOMPARE(input.menuEnabled, (QList<bool>{false, false}));

        QApplication::clipboard()->setImage(filled(QSize(20, 10)).toImage());
        input.menuEntries.clear();
        input.menuEnabled.clear();
        input.menuChoice = OrvoBaseText::text(OrvoBaseText::Paste);
        contextMenuAt(input, QPoint(10, 10));
        QCOMPARE(input.menuEnabled, (QList<bool>{false, true}));
        QVERIFY(pictureTaken(input));
        QCOMPARE(sizeOf(input.getLogoData(nullptr)), QSize(20, 10));
    }

    // With a picture a third entry, Delete, appears. Copy puts the 8 by 4 picture on the
    // clipboard, and Delete empties the logo.
    void menuWithPicture()
    {
        ScriptedLogoInput input(nullptr, QSize(75, 75), true);
        input.setLogo(png(QSize(8, 4)));
        input.menuChoice = OrvoBaseText::text(OrvoBaseText::Copy);
        contextMenuAt(input, QPoint(10, 10));
        QCOMPARE(input.menuEntries.size(), 3);
        QCOMPARE(input.menuEntries.at(2), OrvoBaseText::text(OrvoBaseText::Delete));
        QCOMPARE(QApplication::clipboard()->image().size(), QSize(8, 4));
        input.menuChoice = OrvoBaseText::text(OrvoBaseText::Delete);
        contextMenuAt(input, QPoint(10, 10));
        QVERIFY(input.getLogoData(nullptr).isEmpty());
    }

    void noMenuBesideThePicture()
    {
        ScriptedLogoInput input(nullptr, QSize(75, 75), true);
        input.resize(input.sizeHint());
        // A point 3 pixels inside the right edge lies beside the picture area, and no menu opens
        // there.
        contextMenuAt(input, QPoint(input.width() - 3, 10));
        QCOMPARE(input.menus, 0);
    }

    // A click asks the chooser and loads the file, while press, move and release drag the current
    // picture. An empty choice afterwards changes nothing and shows no box.
    void clickLoadsDragCarriesThePicture()
    {
        environment.clearBoxes();
        ScriptedLogoInput input(nullptr, QSize(75, 75), false);
        input.file = pictureFile;
        QTest::mouseClick(&input, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QVERIFY(pictureTaken(input));
        QCOMPARE(sizeOf(input.getLogoData(nullptr)), QSize(40, 20));

        input.file = textFile;
        QTest::mousePress(&input, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        // The move with the button held goes 30 pixels from the press in each direction, which the
        // test relies on to start a drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(40, 40), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(&input, &move);
        QTest::mouseRelease(&input, Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
        QCOMPARE(sizeOf(input.dragged), QSize(40, 20));
        QCOMPARE(sizeOf(input.getLogoData(nullptr)), QSize(40, 20));
        // The release after the drag asked for no file: the text file would
        // have been refused with a box.
        QVERIFY(environment.boxTexts().isEmpty());

        QSignalSpy changed(&input, &LogoInput::logoChanged);
        input.file.clear();
        input.loadLogo();
        QCOMPARE(sizeOf(input.getLogoData(nullptr)), QSize(40, 20));
        QCOMPARE(changed.count(), 0);
        QVERIFY(environment.boxTexts().isEmpty());
    }
};

QTEST_MAIN(tst_LogoInput)
#include "tst_LogoInput.moc"
