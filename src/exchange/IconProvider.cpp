/*
 * Picks the icon the file chooser shows for each entry: folders by the place they stand for, files
 * by the exchange format detected for them. Most format icons come from the program's own icon set
 * through builtIn, and two come from XPM pictures defined here. Anything not matched falls back to
 * QFileIconProvider.
 */
#include "exchange/IconProvider.h"

#include "exchange/DataExchange.h"
#include "exchange/DateiDialog.h"
#include "storage/Icon.h"

#include <QDir>
#include <QPixmap>
#include <QStandardPaths>

namespace {
// clang-format off
const char* const databasePicture[] = {
    "32 32 4 1",
    "  c None",
    "b c #3060C0",
    "t c #90B0F0",
    "o c #183060",
    "                                ",
    "                                ",
    "                                ",
    "        oooooottttoooooo        ",
    "      ooottttttttttttttooo      ",
    "    ooottttttttttttttttttooo    ",
    "    ooottttttttttttttttttooo    ",
    "    ooottttttttttttttttttooo    ",
    "    obooottttttttttttttooobo    ",
    "    obbboooooottttoooooobbbo    ",
    "    obbbbbbbbbbbbbbbbbbbbbbo    ",
    "    obbbbbbbbbbbbbbbbbbbbbbo    ",
    "    obbbbbbbbbbbbbbbbbbbbbbo    ",
    "    oooooooooooooooooooooooo    ",
    "    oooooooooooooooooooooooo    ",
    "    obbbbbbbbbbbbbbbbbbbbbbo    ",
    "    obbbbbbbbbbbbbbbbbbbbbbo    ",
    "    obbbbbbbbbbbbbbbbbbbbbbo    ",
    "    obbbbbbbbbbbbbbbbbbbbbbo    ",
    "    obbbbbbbbbbbbbbbbbbbbbbo    ",
    "    oooooooooooooooooooooooo    ",
    "    oooooooooooooooooooooooo    ",
    "    obbbbbbbbbbbbbbbbbbbbbbo    ",
    "    obbbbbbbbbbbbbbbbbbbbbbo    ",
    "    obbbbbbbbbbbbbbbbbbbbbbo    ",
    "    obbbbbbbbbbbbbbbbbbbbbbo    ",
    "    obbbbbbbbbbbbbbbbbbbbbbo    ",
    "    obbbbbbbbbbbbbbbbbbbbbbo    ",
    "      bbbbbbbbbbbbbbbbbbbb      ",
    "        bbbbbbbbbbbbbbbb        ",
    "                                ",
    "                                "};

// Both pictures are XPM tables that QPixmap reads on each call to fileIcon. The first string gives
// width, height, colour count and characters per pixel, and the next ones map each key character
// to a colour, with None for transparent. Every row after them must be exactly as wide as stated
// and use only declared keys, or the pixmap comes out null and the icon empty.
const char* const workbookPicture[] = {
    "56 70 5 1",
    "  c None",
    "w c #FFFFFF",
    "k c #404040",
    "g c #1D7044",
    "l c #A0C8A8",
    "                                                        ",
    "                                                        ",
    "  kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk  ",
    "  kwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwk  ",
    "  kwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwk  ",
    "  kwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwk  ",
    "  kwwwggggggggggggggggggggggggggggggggggggggggggggwwwk  ",
    "  kwwwggggggggggggggggwwgggggggwwgggggggggggggggggwwwk  ",
    "  kwwwgggggggggggggggggwwgggggwwggggggggggggggggggwwwk  ",
    "  kwwwggggggggggggggggggwwgggwwgggggggggggggggggggwwwk  ",
    "  kwwwgggggggggggggggggggwwgwwggggggggggggggggggggwwwk  ",
    "  kwwwggggggggggggggggggggwwwgggggggggggggggggggggwwwk  ",
    "  kwwwggggggggggggggggggggwwwgggggggggggggggggggggwwwk  ",
    "  kwwwgggggggggggggggggggwwgwwggggggggggggggggggggwwwk  ",
    "  kwwwggggggggggggggggggwwgggwwgggggggggggggggggggwwwk  ",
    "  kwwwgggggggggggggggggwwgggggwwggggggggggggggggggwwwk  ",
    "  kwwwggggggggggggggggwwgggggggwwgggggggggggggggggwwwk  ",
    "  kwwwggggggggggggggggggggggggggggggggggggggggggggwwwk  ",
    "  kwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwk  ",
    "  kwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwk  ",
    "  kwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwk  ",
    "  kwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwk  ",
    "  kwwwllllllllllllllllllllllllllllllllllllllllllllwwwk  ",
    "  kwwwlwwwwwwwwwwlwwwwwwwwwwlwwwwwwwwwwlwwwwwwwwwwwwwk  ",
    "  kwwwlwwwwwwwwwwlwwwwwwwwwwlwwwwwwwwwwlwwwwwwwwwwwwwk  ",
    "  kwwwlwwwwwwwwwwlwwwwwwwwwwlwwwwwwwwwwlwwwwwwwwwwwwwk  ",
    "  kwwwlwwwwwwwwwwlwwwwwwwwwwlwwwwwwwwwwlwwwwwwwwwwwwwk  ",
    "  kwwwlwwwwwwwwwwlwwwwwwwwwwlwwwwwwwwwwlwwwwwwwwwwwwwk  ",
    "  kwwwlwwwwwwwwwwlwwwwwwwwwwlwwwwwwwwwwlwwwwwwwwwwwwwk  ",
    "  kwwwlwwwwwwwwwwlwwwwwwwwwwlwwwwwwwwwwlwwwwwwwwwwwwwk  ",
    "  kwwwllllllllllllllllllllllllllllllllllllllllllllwwwk  ",
    "  kwwwlwwwwwwwwwwlwwwwwwwwwwlwwwwwwwwwwlwwwwwwwwwwwwwk  ",
    "  kwwwlwwwwwwwwwwlwwwwwwwwwwlwwwwwwwwwwlwwwwwwwwwwwwwk  ",
    "  kwwwlwwwwwwwwwwlwwwwwwwwwwlwwwwwwwwwwlwwwwwwwwwwwwwk  ",
    "  kwwwlwwwwwwwwwwlwwwwwwwwwwlwwwwwwwwwwlwwwwwwwwwwwwwk  ",
    "  kwwwlwwwwwwwwwwlwwwwwwwwwwlwwwwwwwwwwlwwwwwwwwwwwwwk  ",
    "  kwwwlwwwwwwwwwwlwwwwwwwwwwlwwwwwwwwwwlwwwwwwwwwwwwwk  ",
    "  kwwwlwwwwwwwwwwlwwwwwwwwwwlwwwwwwwwwwlwwwwwwwwwwwwwk  ",
    "  kwwwllllllllllllllllllllllllllllllllllllllllllllwwwk  ",
    "  kwwwlwwwwwwwwwwlwwwwwwwwwwlwwwwwwwwwwlwwwwwwwwwwwwwk  ",
    "  kwwwlwwwwwwwwwwlwwwwwwwwwwlwwwwwwwwwwlwwwwwwwwwwwwwk  ",
    "  kwwwlwwwwwwwwwwlwwwwwwwwwwlwwwwwwwwwwlwwwwwwwwwwwwwk  ",
    "  kwwwlwwwwwwwwwwlwwwwwwwwwwlwwwwwwwwwwlwwwwwwwwwwwwwk  ",
    "  kwwwlwwwwwwwwwwlwwwwwwwwwwlwwwwwwwwwwlwwwwwwwwwwwwwk  ",
    "  kwwwlwwwwwwwwwwlwwwwwwwwwwlwwwwwwwwwwlwwwwwwwwwwwwwk  ",
    "  kwwwlwwwwwwwwwwlwwwwwwwwwwlwwwwwwwwwwlwwwwwwwwwwwwwk  ",
    "  kwwwllllllllllllllllllllllllllllllllllllllllllllwwwk  ",
    "  kwwwlwwwwwwwwwwlwwwwwwwwwwlwwwwwwwwwwlwwwwwwwwwwwwwk  ",
    "  kwwwlwwwwwwwwwwlwwwwwwwwwwlwwwwwwwwwwlwwwwwwwwwwwwwk  ",
    "  kwwwlwwwwwwwwwwlwwwwwwwwwwlwwwwwwwwwwlwwwwwwwwwwwwwk  ",
    "  kwwwlwwwwwwwwwwlwwwwwwwwwwlwwwwwwwwwwlwwwwwwwwwwwwwk  ",
    "  kwwwlwwwwwwwwwwlwwwwwwwwwwlwwwwwwwwwwlwwwwwwwwwwwwwk  ",
    "  kwwwlwwwwwwwwwwlwwwwwwwwwwlwwwwwwwwwwlwwwwwwwwwwwwwk  ",
    "  kwwwlwwwwwwwwwwlwwwwwwwwwwlwwwwwwwwwwlwwwwwwwwwwwwwk  ",
    "  kwwwllllllllllllllllllllllllllllllllllllllllllllwwwk  ",
    "  kwwwlwwwwwwwwwwlwwwwwwwwwwlwwwwwwwwwwlwwwwwwwwwwwwwk  ",
    "  kwwwlwwwwwwwwwwlwwwwwwwwwwlwwwwwwwwwwlwwwwwwwwwwwwwk  ",
    "  kwwwlwwwwwwwwwwlwwwwwwwwwwlwwwwwwwwwwlwwwwwwwwwwwwwk  ",
    "  kwwwlwwwwwwwwwwlwwwwwwwwwwlwwwwwwwwwwlwwwwwwwwwwwwwk  ",
    "  kwwwlwwwwwwwwwwlwwwwwwwwwwlwwwwwwwwwwlwwwwwwwwwwwwwk  ",
    "  kwwwlwwwwwwwwwwlwwwwwwwwwwlwwwwwwwwwwlwwwwwwwwwwwwwk  ",
    "  kwwwlwwwwwwwwwwlwwwwwwwwwwlwwwwwwwwwwlwwwwwwwwwwwwwk  ",
    "  kwwwllllllllllllllllllllllllllllllllllllllllllllwwwk  ",
    "  kwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwk  ",
    "  kwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwk  ",
    "  kwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwk  ",
    "  kwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwk  ",
    "  kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk  ",
    "                                                        ",
    "                                                        "};
// clang-format on

QIcon builtIn(Icon::IconId id)
{
    // Every built-in icon goes through here, so all of them are made with the same second argument
    // of Icon::createIcon.
    return Icon::createIcon(id, false);
}
} // namespace

QIcon IconProvider::icon(IconType type) const
{
    // Declaring icon(const QFileInfo&) in this class hides the base overloads named icon for calls
    // through IconProvider. So this one is overridden too, only to forward, and callers can still
    // ask for the generic icons by type.
    return QFileIconProvider::icon(type);
}

QIcon IconProvider::icon(const QFileInfo& info) const
{
    // Only the file system decides between folder and file, and a folder is never checked for a
    // format, so a directory named like an exchange file keeps a folder icon.
    return info.isDir() ? folderIcon(info) : fileIcon(info);
}

QIcon IconProvider::folderIcon(const QFileInfo& info) const
{
    // The path is made absolute and cleaned, with no trailing slash and no "." or ".." parts, so
    // the checks below can be plain string comparisons; the first match decides.
    const QString path = QDir::cleanPath(info.absoluteFilePath());
    if (path == QDir::rootPath())
        return QFileIconProvider::icon(Computer);
    // Only this folder itself matches, not the media mounted below it, which fall through to the
    // platform icon.
    if (path == QLatin1String("/media"))
        return QFileIconProvider::icon(Drive);
    // A slash is appended and case is ignored, so the folder /home/u/Exchange matches a default
    // path of /home/u/exchange/.
    if (DateiDialog::defaultPath().compare(path + QLatin1Char('/'), Qt::CaseInsensitive) == 0)
        return builtIn(Icon::Import);
    // Compared exactly, case included. When no download location is known, writableLocation
    // returns an empty string, which no absolute path equals.
    if (path == QStandardPaths::writableLocation(QStandardPaths::DownloadLocation))
        return builtIn(Icon::Internet);
    // Every other folder gets the platform's icon for it.
    return QFileIconProvider::icon(info);
}

QIcon IconProvider::fileIcon(const QFileInfo& info) const
{
    // Only the detected format decides here, and several formats share one icon.
    switch (DataExchange::detectFormat(info)) {
    case DataExchange::FormatKurasMe5:
        return builtIn(Icon::ArtisticCyclist);
    case DataExchange::FormatKurasXml:
        return builtIn(Icon::FederationFile);
    // All three XML variants show the program icon; FormatKurasXml, handled above, has an icon of
    // its own.
    case DataExchange::FormatXml:
    case DataExchange::FormatCompressedXml:
    case DataExchange::FormatAnyXml:
        return builtIn(Icon::Program);
    case DataExchange::FormatPdf:
        return builtIn(Icon::Pdf);
    case DataExchange::FormatJudgementCsv:
        return builtIn(Icon::JudgementFile);
    case DataExchange::FormatDatabase:
        // Built anew from the table on each call with no caching, so a listing decodes the picture
        // once for every file of this format.
        return QIcon(QPixmap(databasePicture));
    case DataExchange::FormatHKG:
        return QIcon(QPixmap(workbookPicture));
    case DataExchange::FormatTrainingTimes:
        return builtIn(Icon::TrainingTimesFile);
    case DataExchange::FormatDulmCsv:
    case DataExchange::FormatDulmXml:
        return builtIn(Icon::DulmFile);
    default:
        // Any other result of detectFormat gets the base class's icon for that file.
        return QFileIconProvider::icon(info);
    }
}
