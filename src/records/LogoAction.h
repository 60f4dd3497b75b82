#pragma once

#include "records/Logo.h"
#include "storage/OrvoPicture.h"
#include "storage/PictureBudget.h"

#include <atomic>
#include <memory>

// One action of the user that works on stored logos: the rows of a listing
// that come into view, one club opened in the editor, one export, one import
// file with its comparisons. Its pictures share one budget of the decoder's
// work: a fixed part and an amount in proportion to the bytes the user
// brings to the action (a file, the stored logos compared with it), as an
// XML parser bounds what a document may expand to by its own size. Each
// club's logo a file brings adds what a picture of a logo's own size asks
// (stepsPerLogo), and a stored logo shown asks no more than that and what
// its bytes pay for (pictureWork). So a small input ends within the
// time of the costliest picture whatever it holds, a file of many logos
// takes every ordinary one however well its pictures pack, and a larger
// input takes about a second more for each megabyte and 0.04 s for each
// logo. The next action starts
// afresh, so a spent budget
// never leaves later logos blank for the rest of the run. An action begun
// while another runs joins it: its work counts to the outer one; but one
// the user began in the other's waiting (rows of a listing that come into
// view while an import asks a question) is begun on its own, and the other
// goes on when it ends. A stored logo compared several times in an action
// brings its bytes once.
class LogoAction
{
public:
    // The most a stored logo's cell, read, digested, walked and decoded
    // from its text, and its unpacking are charged (Logo, LogoStore): a cell
    // that is read is at most the text of a blob within Logo::maxStoredBytes,
    // about 4/3 of its bytes, each byte unpacked costs as a PNG's inflated
    // one.
    static constexpr qint64 maxStoredLogoWork =
        (2 * (1 + Logo::stepsPerReadByte + Logo::stepsPerDigestedByte +
              Logo::stepsPerBase64Character) +
         OrvoPicture::stepsPerInflatedByte) *
        qint64(Logo::maxStoredBytes);
    // The fixed part of every action: as much as any picture may ask, with
    // its stored text and unpacking, so that every picture the program
    // takes fits an action of its own.
    static constexpr qint64 maxWork = OrvoPicture::maxPngWork + maxStoredLogoWork;
    // The steps an action may take for each byte the user brings to it,
    // beside its fixed part.
    // Ordinary logos, photo-like pictures, ask for each byte of the file
    // that brings them (bench_clublogos "import", with the stored logos of
    // the same pictures in other bytes compared, and new): a PNG of 300 x 300
    // pixels with a colour profile 300 and 180, a PNG of 600 x 450 pixels 170
    // and 95, a GIF of 120 x 90 pixels saved again as PNG 760 (the stored
    // GIFs bring more) and, new, 100, a JPEG of 300 x 300 pixels 150 and,
    // new, 680: most of its work is making the logo, 6 ms; flat drawings of
    // 1500 x 1500 pixels with alpha, of 12 to 41 KB, 600 to 1,850 beyond
    // the part each logo adds (stepsPerLogo), which the fixed part and the
    // bytes pay for together. So ordinary files are compared or taken in
    // full. The logos of the files made to be costly, which spend all the
    // budget, took 0.51 to 0.53 ns a step in an import on a machine busy with
    // other work (bench_clublogos "kinds" flat-4096: 12.3 s for 23.2 G
    // steps), so a megabyte takes at most about 0.8 s.
    static constexpr qint64 stepsPerBroughtByte = 1430;
    // What each club's logo an import takes adds to the file's budget: 0.04 s
    // at 0.62 ns a step, the fixed part and the bytes brought paying for what
    // logos ask beyond that. It holds a picture of a logo's own size as
    // costly as one may be of its pixels (8 bits a channel with alpha, rows
    // of noise, colours converted to sRGB), decoded and made into a logo, and
    // decoded again to be compared with a stored one (logoPictureWork). A
    // flat drawing of 300 x 300 pixels is charged 1.1 to 10 M steps once its
    // logo is made (OrvoPicture::unusedEncodingWork), one of 1200 x 800
    // pixels 21 M (palette) to 46 M (alpha), a photo of 640 x 480 pixels 22 M
    // (bench_hostile "kinds"), so files of such logos are taken in full
    // (bench_clublogos "kinds").
    static constexpr qint64 logoPixels = OrvoPicture::maxEncodedPixels;
    static constexpr qint64 logoRowBytes = 4 * logoPixels + 300;
    static constexpr qint64 logoPictureWork =
        (OrvoPicture::stepsPerInflatedByte + OrvoPicture::stepsPerRowByte) * logoRowBytes +
        (OrvoPicture::stepsPerPixel + OrvoPicture::stepsPerAlphaPixel +
         OrvoPicture::stepsPerConvertedPixel) *
            logoPixels +
        OrvoPicture::stepsPerColourTransform;
    static constexpr qint64 stepsPerLogo = 64 * 1000 * 1000;
    static_assert(stepsPerLogo >=
                      2 * logoPictureWork + OrvoPicture::stepsPerEncodedPixel * logoPixels,
                  "a logo's part holds the costliest picture of its size, made and compared");
    // The steps a stored logo's picture may ask, beside stepsPerLogo, for
    // each byte of its cell that is read, however many actions it takes.
    // Drawings of 1200 to 3000 pixels a side, exported by another program
    // with smoothed edges at 10 to 160 pixels a byte, ask 2,000 to 6,300 for
    // each (a PNG in a palette, RGB or with alpha, a JPEG, a GIF); a square
    // of one colour of 1200 x 1200 or 2000 x 2000 pixels, in 7 to 20 KB,
    // 10,600 to 13,700, an A5 page scanned at 16 bits a channel with alpha
    // of 1754 x 1754 pixels in 28 KB 19,000. A grey picture of 4096 x 4096
    // pixels in a few KB, 700 to 1,000 pixels a byte, asks 25,000 to
    // 39,000: it holds no picture the program shows, and its rows are not
    // even inflated, as their least work passes what its bytes pay for.
    static constexpr qint64 stepsPerStoredByte = 20000;

    // Whether an action begun while another runs joins it.
    enum class Begun
    {
        JoiningRunning,
        OnItsOwn
    };
    // Whether an action in a shared budget counts as one begun.
    enum class Counted
    {
        Yes,
        // The part of an action begun in another thread that a worker
        // thread goes on with (LogoDecoding).
        No
    };

    explicit LogoAction(Begun begun = Begun::JoiningRunning);
    // An action that goes on in the shared budget (one export, whose steps
    // come one at a time), unless another action runs already in this
    // thread.
    explicit LogoAction(PictureBudget& shared, Counted counted = Counted::Yes);
    ~LogoAction();
    LogoAction(const LogoAction&) = delete;
    LogoAction& operator=(const LogoAction&) = delete;

    // The budget of the action running now in this thread (the outermost
    // one).
    PictureBudget& budget();
    // The budget of the action running now in this thread; null when none
    // runs.
    static PictureBudget* current();
    // Lets the action running now take stepsPerBroughtByte for each byte
    // the user brought to it so far beside its fixed part; nothing when none
    // runs.
    static void bring(qint64 bytes);
    // Lets the action running now take stepsPerLogo for each of the clubs'
    // logos brought to it (those of a file) beside what it may take, before
    // any is decoded; nothing when none runs.
    static void bringLogos(int count);
    // Decodes a club's logo brought to the action running now (one of a
    // file) and makes the logo of it; whether it decoded: it may take what
    // the action has left, the parts of all the logos brought with it, so
    // that a logo finds the budget spent only once the logos have used all
    // the action may take, never while the part of another lies unused.
    // Making the logo is charged ahead as for the costliest content, and
    // what it did not ask is given back once made
    // (OrvoPicture::unusedEncodingWork). The steps it was charged in all go
    // to charged.
    static bool makeBrought(const QByteArray& bytes, Logo& logo, OrvoPicture::Refusal& refusal,
                            qint64& charged);
    // What making a club's logo of brought bytes gave.
    struct Made
    {
        Logo logo;
        // The picture the logo was made of, fitted into its size; null when
        // none was made.
        QImage fitted;
        OrvoPicture::Refusal refusal = OrvoPicture::Refusal::None;
        // The steps it was charged in all, less what it gave back.
        qint64 charged = 0;
        bool decoded = false;
    };
    // The first half of makeBrought: decodes the bytes and makes a logo of
    // at most maxSize within share steps, as makeBrought does with share
    // the action's steps left. It touches nothing shared (no action, no
    // LogoStore), so any thread may make it.
    static Made make(const QByteArray& bytes, const QSize& maxSize, qint64 share);
    // The second half, in the thread of the action running: charges it
    // what the logo asked, and keeps its picture for LogoStore.
    static void take(const Made& made);
    // The most work the picture of a logo may ask to be shown: stepsPerLogo,
    // and stepsPerStoredByte for each byte of its stored cell that is read
    // (or of its bytes, when set), however many actions it takes.
    static qint64 pictureWork(const Logo& logo);
    // The same for a stored logo exported: its cell, as far as a cell of
    // its form is read (none for a cell that holds no picture).
    static void bringStored(const Logo& logo);
    // The same for a stored logo compared, once in an action however often
    // it is compared: the user brought its bytes once.
    static void bringCompared(const Logo& logo);
    // How many actions began in the whole program (not those that joined
    // one running), for tests.
    static int actionsRun() { return actions; }
    // The fixed part of the actions begun from now on: maxWork, unless a
    // test makes it smaller to show how work is split into actions.
    static void setFixedWork(qint64 steps) { fixedWork = steps; }

private:
    void begin(PictureBudget& budget, Counted counted = Counted::Yes);
    static qint64 readBytes(const Logo& logo);
    static qint64 unusedWork(const QImage& picture, const Logo& logo);

    std::unique_ptr<PictureBudget> own;
    // The action that ran when this one began on its own.
    PictureBudget* outer = nullptr;
    bool outermost = false;
    static std::atomic<int> actions;
    static qint64 fixedWork;
};
