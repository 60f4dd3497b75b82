/*
 * Tests Icon::createIcon for ids 0 to 91. Each must give a non-null icon whose first size matches
 * pictureSize, which never scales above 16 or 32 pixels, and which is not fully transparent. Ids
 * listed in hasOnPicture must draw a different On picture, and the plain variant (second argument
 * true) must draw its Off picture for On. Ids outside the range give null icons. A theme that has
 * the icon's name replaces the built-in picture, and a theme without that name falls back to the
 * built-in one.
 */
#include "storage/Icon.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {
QSize pictureSize(int id)
{
    // The expected first available size per id; any id not listed is expected at 32x32.
    static const QMap<int, QSize> sizes = {
        {17, {21, 17}},  {18, {21, 17}}, {24, {64, 64}},   {25, {22, 22}},   {26, {35, 34}},
        {27, {34, 34}},  {28, {34, 34}}, {29, {16, 16}},   {30, {33, 34}},   {33, {64, 64}},
        {35, {32, 31}},  {36, {32, 31}}, {44, {128, 128}}, {45, {128, 128}}, {46, {48, 48}},
        {47, {129, 92}}, {48, {53, 52}}, {49, {128, 128}}, {50, {64, 64}},   {56, {48, 48}},
        {57, {48, 48}},  {58, {34, 34}}, {59, {57, 55}},   {60, {48, 48}},   {62, {48, 48}},
        {67, {29, 32}},  {68, {64, 64}}, {69, {64, 64}},   {70, {64, 63}},   {71, {64, 64}},
        {72, {48, 48}},  {73, {48, 48}}, {75, {38, 38}},   {76, {78, 86}},   {77, {64, 64}},
        {79, {51, 32}},  {80, {32, 28}}, {81, {96, 96}},   {82, {64, 64}},   {83, {19, 32}},
        {84, {64, 44}},  {86, {48, 48}}, {87, {48, 48}},   {88, {48, 48}},   {89, {48, 48}},
        {90, {48, 48}},  {91, {48, 48}},
    };
    return sizes.value(id, QSize(32, 32));
}

bool hasOnPicture(int id)
{
    // Only these ids are expected to differ between On and Off; all others must draw the same
    // picture in both states.
    return QList<int>{8, 33, 56, 60, 61, 73, 85}.contains(id);
}

QImage picture(const QIcon& icon, const QSize& size, QIcon::State state)
{
    // Converting to one format lets == compare pixels, whatever format the pixmap had.
    return icon.pixmap(size, QIcon::Normal, state).toImage().convertToFormat(QImage::Format_ARGB32);
}

Icon::IconId iconId(int id)
{
    // There is no range check, so ids such as 92 or -1 reach createIcon unchanged.
    return static_cast<Icon::IconId>(id);
}
} // namespace

class TestIcon : public QObject
{
    Q_OBJECT

    QTemporaryDir themes;

    // Only the test's own folder is searched for icon themes, so that the
    // machine's installed themes cannot replace the built-in pictures.
    void useTheme(const QString& name)
    {
        QIcon::setThemeSearchPaths({themes.path()});
        // With no fallback paths, a name the theme lacks cannot be found as a loose file
        // elsewhere.
        QIcon::setFallbackSearchPaths({});
        QIcon::setThemeName(name);
    }

    void writeTheme(const QString& name, const QString& iconName, const QColor& color)
    {
        QDir dir(themes.path());
        // The smallest theme QIcon reads: index.theme names one fixed 48-pixel directory, which
        // holds one PNG of a single colour, so its centre pixel tells which theme drew it.
        QVERIFY(dir.mkpath(name + "/48x48/actions"));
        QFile index(dir.filePath(name + "/index.theme"));
        QVERIFY(index.open(QIODevice::WriteOnly));
        index.write("[Icon Theme]\nName=" + name.toUtf8() +
                    "\nDirectories=48x48/actions\n\n[48x48/actions]\nSize=48\nType=Fixed\n");
        index.close();
        QImage image(48, 48, QImage::Format_ARGB32);
        image.fill(color);
        QVERIFY(image.save(dir.filePath(name + "/48x48/actions/" + iconName + ".png")));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(themes.isValid());
        // A theme that cannot be found makes every test see the built-in pictures until it names a
        // theme of its own.
        useTheme("no-such-theme");
    }

    void everyIdHasItsPicture_data()
    {
        QTest::addColumn<int>("id");
        for (int id = 0; id <= 91; ++id)
            QTest::addRow("%d", id) << id;
    }

    void everyIdHasItsPicture()
    {
        QFETCH(int, id);
        const QIcon icon = Icon::createIcon(iconId(id));
        QVERIFY(!icon.isNull());
        // value(0) is an empty size when nothing is available, which would fail the comparison.
        QCOMPARE(icon.availableSizes(QIcon::Normal, QIcon::Off).value(0), pictureSize(id));
        for (int extent : {16, 32}) {
            const QPixmap pixmap = icon.pixmap(extent);
            QVERIFY(!pixmap.isNull());
            QVERIFY(qMax(pixmap.width(), pixmap.height()) <= extent);
        }
        QImage blank(pictureSize(id), QImage::Format_ARGB32);
        blank.fill(Qt::transparent);
        // The icon must draw something at its own size, not only transparency.
        QVERIFY(picture(icon, pictureSize(id), QIcon::Off) != blank);
    }

    void onStatePicture_data() { everyIdHasItsPicture_data(); }

    void onStatePicture()
    {
        QFETCH(int, id);
        const QSize size = pictureSize(id);
        const QIcon icon = Icon::createIcon(iconId(id));
        QCOMPARE(picture(icon, size, QIcon::On) != picture(icon, size, QIcon::Off),
                 hasOnPicture(id));
        // The default of size lets icons without an On picture of their own pass. Those that list
        // an On size must list the Off size.
        QCOMPARE(icon.availableSizes(QIcon::Normal, QIcon::On).value(0, size), size);

        const QIcon plain = Icon::createIcon(iconId(id), true);
        QCOMPARE(picture(plain, size, QIcon::On), picture(plain, size, QIcon::Off));
        // The plain variant differs from the usual one only in On, so their Off pictures are
        // equal.
        QCOMPARE(picture(plain, size, QIcon::Off), picture(icon, size, QIcon::Off));
    }

    void idOutsideTheTableGivesNullIcon()
    {
        for (int id : {92, -1, 1000}) {
            QVERIFY(Icon::createIcon(iconId(id)).isNull());
            QVERIFY(Icon::createIcon(iconId(id), true).isNull());
        }
    }

    void themeIconReplacesBuiltInPicture()
    {
        writeTheme("tarv-test", "document-save", Qt::red);
        writeTheme("tarv-test-other", "edit-cut", Qt::green);

        useTheme("tarv-test");
        // The red centre pixel proves the theme's document-save picture was used instead of the
        // built-in one.
        const QImage themed = picture(Icon::createIcon(Icon::DocumentSave), {48, 48}, QIcon::Off);
        QCOMPARE(themed.size(), QSize(48, 48));
        QCOMPARE(QColor(themed.pixel(24, 24)), QColor(Qt::red));

        useTheme("tarv-test-other");
        const QIcon builtIn = Icon::createIcon(Icon::DocumentSave);
        // The other theme has no document-save, so the built-in 22x22 picture returns, and asking
        // for 48 does not enlarge it.
        QCOMPARE(builtIn.availableSizes().value(0), QSize(22, 22));
        QCOMPARE(picture(builtIn, {48, 48}, QIcon::Off).size(), QSize(22, 22));

        // Naming the missing theme again restores the built-in pictures for the tests that follow.
        useTheme("no-such-theme");
    }
};

QTEST_MAIN(TestIcon)
#include "tst_Icon.moc"
