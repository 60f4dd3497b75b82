#include "storage/OrvoBaseText.h"

#include <QCoreApplication>

#include <iterator>

namespace {
struct BaseText
{
    const char* context;
    const char* source;
};

// Indexed by OrvoBaseText_enum. QT_TRANSLATE_NOOP marks the texts for lupdate
// that the program's translation covers: its own, and the two that Qt's
// translation files spell differently ("OK", "Are you sure ..."). Qt's files
// cover the others.
const BaseText baseTexts[] = {
    {"QPlatformTheme", "Save"},
    {"QPlatformTheme", "Open"},
    {"QPlatformTheme", "Close"},
    {"QLineEdit", "Delete"},
    {"QPlatformTheme", "Cancel"},
    {"QLineEdit", "&Copy"},
    {"QLineEdit", "Cu&t"},
    {"QLineEdit", "&Paste"},
    {"QPlatformTheme", "Discard"},
    {"QPlatformTheme", QT_TRANSLATE_NOOP("QPlatformTheme", "Ok")},
    {"OrvoBaseText", QT_TRANSLATE_NOOP("OrvoBaseText", "Duplizieren")},
    {"OrvoBaseText", QT_TRANSLATE_NOOP("OrvoBaseText", "Bearbeiten")},
    {"QPlatformTheme", "Help"},
    {"QPrintPreviewDialog", "Print"},
    {"QPrintWidget", "Printer"},
    {"QPrintPreviewDialog", "Print Preview"},
    {"OrvoBaseText", QT_TRANSLATE_NOOP("OrvoBaseText", "Reglement")},
    {"OrvoBaseText", QT_TRANSLATE_NOOP("OrvoBaseText", "Browse...")},
    {"OrvoBaseText", QT_TRANSLATE_NOOP("OrvoBaseText", "Prüfen")},
    {"QPlatformTheme", "Abort"},
    {"OrvoBaseText", QT_TRANSLATE_NOOP("OrvoBaseText", "Tauschen")},
    {"QFileDialog", "%1 already exists.\nDo you want to replace it?"},
    {"QFileDialog", QT_TRANSLATE_NOOP("QFileDialog", "Are sure you want to delete '%1'?")},
    {"OrvoBaseText", QT_TRANSLATE_NOOP("OrvoBaseText", "DE")},
};
} // namespace

QString OrvoBaseText::text(OrvoBaseText_enum id)
{
    const int index = id;
    if (index < 0 || index >= int(std::size(baseTexts)))
        return QStringLiteral("????");
    return QCoreApplication::translate(baseTexts[index].context, baseTexts[index].source);
}
