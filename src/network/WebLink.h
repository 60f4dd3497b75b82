#pragma once

#include <QString>
#include <QUrl>

class QLabel;

// Links taken from a server's reply: only http and https addresses are shown
// as links and opened, so that a reply cannot make the program open a local
// file or start another program through some other scheme.
class WebLink
{
public:
    static bool isWebAddress(const QUrl& url);
    // An anchor for a web address, else just the text, as rich text: the
    // text shown as written, the address escaped within the anchor.
    static QString anchor(const QString& address, const QString& text);
    // Opens a web address in the system's browser; other addresses are ignored.
    static bool open(const QUrl& url);
    // Lets the label's links open through `open` instead of by themselves.
    static void connectLabel(QLabel* label);
};
