#pragma once

#include "storage/OrvoPicture.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <functional>

class Logo;
class PictureBudget;
class SqlCell;

// The one place where a logo's stored bytes become a picture: it unpacks
// them, checks them, decodes them within the budget of the user's action and
// keeps what came out (the picture fitted into the logo's size, and icons at
// the sizes listings ask for), keyed by a digest of the bytes as stored.
// Bytes that hold no picture are remembered as such; bytes an action's
// budget could not pay for are not, so that a later action reads them.
// What is kept is bounded in count and bytes; when the room is full the
// least recently used makes room, so a full room never leaves a logo blank.
class LogoStore
{
public:
    // What asking for a logo's picture gave.
    enum class Outcome
    {
        Picture,
        // The bytes hold no picture the program shows (or no bytes at all).
        NoPicture,
        // What is left of the action's budget could not pay for the picture.
        Deferred
    };

    // The pictures kept: a logo fitted into 300 x 300 pixels takes 352 KB,
    // so 32 MB keep about 90 of them, more than a listing shows at a time.
    static const qint64 maxPictureBytes = 32 * 1024 * 1024;
    // The icons kept: a listing row's icon of 32 x 32 pixels takes 4 KB, so
    // 8 MB keep those of 2,000 clubs.
    static const qint64 maxIconBytes = 8 * 1024 * 1024;
    // The digests of bytes that hold no picture.
    static const int maxNoPictures = 4096;
    // What the icons of pictures stored as files ask, told by their walks
    // (mostWork), with the walks: a KB each, and the bytes they keep of a
    // picture some of whose parts they leave out.
    static const qint64 maxLookedBytes = 8 * 1024 * 1024;

    // The logo's picture, fitted into its maximum size; null for none.
    // Charged to the current action (LogoAction), or to one of its own.
    static QImage picture(const Logo& logo, Outcome* outcome = nullptr);
    // The picture scaled to fit the size, for a listing's row. Only the icon
    // is kept, not the whole picture.
    static QImage icon(const Logo& logo, const QSize& size, Outcome* outcome = nullptr);
    // Keeps the picture a logo was just made of, so that it is not decoded
    // again to be shown or compared.
    static void keep(const Logo& logo, const QImage& fitted);
    // Whether two logos that hold bytes show the same picture. Told apart
    // cheaply first (the same bytes, the sizes their headers name); a
    // comparison whose pictures the action cannot pay for, or that cannot
    // be made, counts as a difference. The outcome, when asked, is Deferred
    // for one the action could not pay for.
    static bool same(const Logo& one, const Logo& other, Outcome* outcome = nullptr);
    // What telling two logos apart without their pictures found.
    enum class Told
    {
        Same,
        Differs,
        // Only their pictures tell (samePictures).
        NotYet
    };
    // The cheap part of same, charged to the current action: the same
    // bytes, or the sizes the PNG headers at their starts name, unpacking a
    // stored cell only as far as its header (Logo::unpackedStart). Logos of
    // another length may hold the same picture, so a picture of a logo's
    // size is not unpacked whole to be told from one of a single pixel.
    static Told tellApart(const Logo& one, const Logo& other);
    // The rest of same, where tellApart could not tell: unpacks and decodes
    // both within the current action.
    static bool samePictures(const Logo& one, const Logo& other, Outcome* outcome = nullptr);
    // The logo's bytes, unpacked within the action's budget; empty, with the
    // outcome, when they cannot be unpacked or the budget cannot pay.
    static QByteArray bytes(const Logo& logo, Outcome* outcome = nullptr);

    // The most that showing a stored logo may be charged: the digest, walk
    // and unpacking of its cell, and what its picture may ask (LogoAction::
    // pictureWork); for its icon (a valid iconSize), of a picture stored as
    // a file, what its walks tell its picture asks, far less for a phone's
    // photo or a drawing; the walks' verdict is kept by the bytes, so that
    // later actions do not walk them again. A worker that is given that much of an action's budget
    // shows it as it would be shown with the whole of what is left.
    static qint64 mostWork(const Logo& logo, const QSize& iconSize = QSize());

    // How many pictures the store handed to the decoder, in the whole
    // program, how many of them in the window's thread, and the bytes it
    // keeps now.
    static int decodesRun();
    static int windowThreadDecodesRun();
    static qint64 keptBytes();
    // How many stored pictures mostWork walked for their icons, in the whole
    // program: each only once while it is kept.
    static int looksRun();
    // Forgets all that is kept, so that a test reads as a fresh run would.
    static void forget();

private:
    static QImage picture(const Logo& logo, PictureBudget& budget, Outcome& outcome,
                          bool keepPicture);
    static bool lookUp(const Logo& logo, QImage& picture, Outcome& outcome);
    static QImage made(const Logo& logo, const QByteArray& unpacked, PictureBudget& budget,
                       Outcome& outcome, bool keepPicture);
    static QImage pictureOf(const Logo& logo, const QByteArray& unpacked, PictureBudget& budget,
                            Outcome& outcome);
    static QByteArray bytes(const Logo& logo, PictureBudget& budget, Outcome& outcome);
    static QImage decode(const QByteArray& bytes, const QSize& maxSize, qint64 work,
                         PictureBudget& budget, Outcome& outcome, bool keepPicture,
                         const OrvoPicture::Walked& walked);
    static OrvoPicture::Walked walksOf(const Logo& logo);
    static qint64 shownWork(const Logo& logo);
    static QSize namedSize(const QByteArray& bytes, const QSize& maxSize);
    static Told tellApart(const Logo& one, const Logo& other, PictureBudget& budget);
    static bool samePictures(const Logo& one, const Logo& other, PictureBudget& budget,
                             Outcome& outcome);
    static QSize startSize(const Logo& logo, PictureBudget& budget);
    static qint64 unpackedLength(const Logo& logo);
    static bool mayBeBrought(const Logo& logo, qint64 otherLength);
    static qint64 mostIconWork(const Logo& logo);
    // What unpacking the bytes of a stored cell asks: the same for the
    // charge and for the most that showing the logo may be charged.
    static qint64 unpackingWork(const SqlCell& cell);
    static QByteArray key(const Logo& logo);
};
