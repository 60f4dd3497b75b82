/*
 * Maps each Icon::IconId to a QIcon, preferring the desktop theme's icon where the table names one
 * and otherwise falling back to a PNG compiled into the library. createIcon looks the id up in
 * iconTable by position and builds the built-in icon from its picture and optional on-state
 * picture. It hands that icon to QIcon::fromTheme as the fallback. picturePath registers the
 * compiled resources once, on first use, before it forms any path into them. Entries without a
 * theme name always give the built-in picture, so they look the same on every desktop.
 */
#include "storage/Icon.h"

#include <iterator>

// The pictures are compiled into the storage library; a static library's
// resources must be registered explicitly, from outside any namespace.
static void registerIconResources()
{
    // Runs the registration that rcc generates for the icons resource file; without it, the
    // :/icons paths in a static library name no file and the icons come out empty.
    Q_INIT_RESOURCE(icons);
}

namespace {
// One row of iconTable: the freedesktop theme name, tried first where one is given, and the base
// names of the built-in pictures under :/icons.
struct IconEntry
{
    const char* themeName; // nullptr: always the built-in picture
    // Base name of the Off-state picture; picturePath adds the :/icons/ folder and the .png
    // suffix.
    const char* picture;
    const char* onPicture; // nullptr: the picture serves both states
};

// Indexed by Icon::IconId.
const IconEntry iconTable[] = {
    {"edit-cut", "edit-cut", nullptr},                             // EditCut
    {"edit-copy", "edit-copy", nullptr},                           // EditCopy
    {"edit-paste", "edit-paste", nullptr},                         // EditPaste
    {"edit-undo", "edit-undo", nullptr},                           // EditUndo
    {"edit-redo", "edit-redo", nullptr},                           // EditRedo
    {"edit-delete", "edit-delete", nullptr},                       // EditDelete
    {"edit-clear", "edit-clear", nullptr},                         // EditClear
    {"edit-find", "edit-find", nullptr},                           // EditFind
    {nullptr, "edit-toggle", "edit-toggle-on"},                    // EditToggle
    {nullptr, "settings", nullptr},                                // Settings
    {"format-text-bold", "text-bold", nullptr},                    // TextBold
    {"format-text-italic", "text-italic", nullptr},                // TextItalic
    {"format-text-underline", "text-underline", nullptr},          // TextUnderline
    {"format-text-strikethrough", "text-strikethrough", nullptr},  // TextStrikethrough
    {"format-justify-left", "justify-left", nullptr},              // JustifyLeft
    {"format-justify-center", "justify-center", nullptr},          // JustifyCenter
    {"format-justify-right", "justify-right", nullptr},            // JustifyRight
    {nullptr, "branch-closed", nullptr},                           // BranchClosed
    {nullptr, "branch-open", nullptr},                             // BranchOpen
    {"document-open", "document-open", nullptr},                   // DocumentOpen
    {"document-new", "document-new", nullptr},                     // DocumentNew
    {"window-close", "window-close", nullptr},                     // WindowClose
    {nullptr, "export", nullptr},                                  // Export
    {nullptr, "import", nullptr},                                  // Import
    {nullptr, "trophy", nullptr},                                  // Trophy
    {"document-save", "document-save", nullptr},                   // DocumentSave
    {"document-print", "document-print", nullptr},                 // DocumentPrint
    {"document-print-preview", "document-print-preview", nullptr}, // DocumentPrintPreview
    {"system-help", "help", nullptr},                              // Help
    {"go-home", "home", nullptr},                                  // Home
    {nullptr, "check", nullptr},                                   // Check
    {nullptr, "insert-row", nullptr},                              // InsertRow
    {nullptr, "delete-row", nullptr},                              // DeleteRow
    {nullptr, "lamp", "lamp-on"},                                  // Lamp
    {"media-playback-start", "play", nullptr},                     // Play
    {"go-down", "down", nullptr},                                  // Down
    {"go-up", "up", nullptr},                                      // Up
    {"go-next", "next", nullptr},                                  // Next
    {"go-previous", "previous", nullptr},                          // Previous
    {"zoom-in", "zoom-in", nullptr},                               // ZoomIn
    {"zoom-out", "zoom-out", nullptr},                             // ZoomOut
    {nullptr, "fit-page", nullptr},                                // FitPage
    {nullptr, "fit-width", nullptr},                               // FitWidth
    {"view-fullscreen", "fullscreen", nullptr},                    // Fullscreen
    {"input-keyboard", "keyboard", nullptr},                       // Keyboard
    {"input-tablet", "tablet", nullptr},                           // Tablet
    {nullptr, "calendar", nullptr},                                // Calendar
    {nullptr, "federation-file", nullptr},                         // FederationFile
    {"x-office-document", "office-document", nullptr},             // OfficeDocument
    {"x-office-spreadsheet", "spreadsheet", nullptr},              // Spreadsheet
    {nullptr, "email", nullptr},                                   // Email
    {nullptr, "pdf", nullptr},                                     // Pdf
    {"video-x-generic", "video", nullptr},                         // Video
    {"image-x-generic", "image", nullptr},                         // Image
    {"applications-internet", "internet", nullptr},                // Internet
    {"folder", "folder", nullptr},                                 // Folder
    {nullptr, "favourite", "favourite-on"},                        // Favourite
    {nullptr, "stopwatch", nullptr},                               // Stopwatch
    {nullptr, "medal", nullptr},                                   // Medal
    {nullptr, "podium", nullptr},                                  // Podium
    {nullptr, "lock", "lock-on"},                                  // Lock
    {nullptr, "visible", "visible-on"},                            // Visible
    {nullptr, "music", nullptr},                                   // Music
    {nullptr, "clock", nullptr},                                   // Clock
    {nullptr, "refresh", nullptr},                                 // Refresh
    {nullptr, "filter", nullptr},                                  // Filter
    {nullptr, "sort", nullptr},                                    // Sort
    {nullptr, "flag", nullptr},                                    // Flag
    {nullptr, "unicycle", nullptr},                                // Unicycle
    {nullptr, "artistic-cyclist", nullptr},                        // ArtisticCyclist
    {nullptr, "bicycle", nullptr},                                 // Bicycle
    {nullptr, "wheel", nullptr},                                   // Wheel
    {nullptr, "score-card", nullptr},                              // ScoreCard
    {nullptr, "traffic-light", "traffic-light-on"},                // TrafficLight
    {nullptr, "about-qt", nullptr},                                // AboutQt
    {nullptr, "ruleset", nullptr},                                 // RulesetBook
    {nullptr, "clubs", nullptr},                                   // Clubs
    {nullptr, "persons", nullptr},                                 // Persons
    {nullptr, "athlete", nullptr},                                 // Athlete
    {nullptr, "whistle", nullptr},                                 // Judge
    {nullptr, "responsible", nullptr},                             // Responsible
    {nullptr, "score-sheets", nullptr},                            // ScoreSheets
    {nullptr, "teams", nullptr},                                   // Teams
    {nullptr, "swap-names", nullptr},                              // SwapNames
    {nullptr, "start-number", nullptr},                            // StartNumber
    {nullptr, "bookmark", "bookmark-on"},                          // Bookmark
    {nullptr, "database", nullptr},                                // Database
    {nullptr, "judgement-file", nullptr},                          // JudgementFile
    {nullptr, "training-times-file", nullptr},                     // TrainingTimesFile
    {nullptr, "about", nullptr},                                   // About
    {nullptr, "program", nullptr},                                 // Program
    {nullptr, "dulm-file", nullptr},                               // DulmFile
};
// The table is indexed by position, so a row added, removed or moved out of step with IconId
// shifts every later icon. This check catches only a wrong count, not a misordered row. It fixes
// the count at DulmFile + 1, so a new last id needs the assertion changed as well.
static_assert(std::size(iconTable) == Icon::DulmFile + 1, "one entry per icon id");

// Gives the resource path of a built-in picture: "edit-cut" becomes ":/icons/edit-cut.png".
QString picturePath(const char* name)
{
    // A function-local static runs its initialiser once, and thread-safely, so the resources are
    // registered on the first call, before any path is used, and never again.
    static const bool registered = (registerIconResources(), true);
    // The flag exists only to carry the one-time call; Q_UNUSED silences the warning about it.
    Q_UNUSED(registered)
    return QStringLiteral(":/icons/%1.png").arg(QLatin1String(name));
}

// Builds the icon from the compiled pictures alone; withoutOnState drops the On-state picture so
// that the icon looks the same whether checked or not.
QIcon builtInIcon(const IconEntry& entry, bool withoutOnState)
{
    QIcon icon;
    // QSize() lets QIcon take the size from the file; the picture serves the Normal mode, and Qt
    // derives the other modes, such as Disabled, from it.
    icon.addFile(picturePath(entry.picture), QSize(), QIcon::Normal, QIcon::Off);
    // Only entries with an on-picture, such as EditToggle or Lamp, get an On state; for the rest,
    // a checked action shows the Off picture.
    if (entry.onPicture && !withoutOnState)
        icon.addFile(picturePath(entry.onPicture), QSize(), QIcon::Normal, QIcon::On);
    return icon;
}
} // namespace

// Gives an empty icon for an id outside the table, the built-in icon for an entry without a theme
// name, and otherwise the theme's icon with the built-in one as fallback.
QIcon Icon::createIcon(IconId id, bool withoutOnState)
{
    const int index = id;
    // An id cast from an out-of-range integer gets a null QIcon, which draws nothing, instead of a
    // read past the table.
    if (index < 0 || index >= int(std::size(iconTable)))
        return QIcon();
    const IconEntry& entry = iconTable[index];
    // Built even when a theme name exists, because fromTheme needs the fallback ready in case the
    // theme has no icon of that name.
    const QIcon icon = builtInIcon(entry, withoutOnState);
    if (!entry.themeName)
        return icon;
    // fromTheme returns the fallback when the current theme lacks the name, so withoutOnState and
    // the on-picture matter only in that case; a theme icon that is found carries no On picture
    // from the table.
    return QIcon::fromTheme(QLatin1String(entry.themeName), icon);
}
