#pragma once

#include <QString>

// Why a text from outside was refused unread: the markup or size that no
// exchange file or workbook has, found in the parser's own pass or before
// the text was unpacked, or a file that breaks before its first element
// (no XML text, a picture for one). The user is told the reason in one line below the
// reader's own message, the debug log in its own words.
class XmlRefusal
{
public:
    enum Reason
    {
        None,
        TooDeep,
        DocumentType,
        TooManyNodes,
        TooLarge,
        NotXml,
        TooManyAttributes
    };

    XmlRefusal(Reason reason = None) : why(reason) {}

    Reason reason() const { return why; }
    bool isRefused() const { return why != None; }
    // The line for the user (German, translated); empty when nothing was
    // refused.
    QString text() const;
    // The message with the line below it, when something was refused.
    QString below(const QString& message) const;
    // The reason as the debug log words it.
    QString logText() const;

private:
    Reason why;
};
