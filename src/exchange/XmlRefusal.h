#pragma once

#include <QByteArray>
#include <QString>

// Why a text from outside was refused unread: the markup or size that no
// exchange file or workbook has, found in the parser's own pass or before
// the text was unpacked, a packed file whose stream is cut or damaged, a
// file that breaks before its first element
// (no XML text, a picture for one), or one whose encoding is unknown or
// whose bytes are not of its encoding; or any text, when the program was
// asked to end (ProgramEnd) while it was read. The user is told the reason in one
// line below the reader's own message, the debug log in its own words.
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
        UnknownEncoding,
        NotInEncoding,
        TooManyAttributes,
        DamagedPacking,
        ProgramEnding
    };

    // The longest encoding name told whole: the longest registered name has
    // 45 characters, this leaves room for a longer one of a vendor's; a
    // longer one is cut.
    static const int maxShownName = 64;

    XmlRefusal(Reason reason = None) : why(reason) {}
    // A text declaring an encoding that nothing here reads.
    static XmlRefusal unknownEncoding(const QByteArray& name);
    // A text holding at that line and column bytes that are no character of
    // the encoding it is read in: the one its byte-order mark or declaration
    // names, or UTF-8 when it names none.
    static XmlRefusal notInEncoding(const QByteArray& name, int line, int column);

    Reason reason() const { return why; }
    bool isRefused() const { return why != None; }
    // The name the text gives its document element, where the reader read it
    // (its start tag, or a document type naming it) before the refusal:
    // a reader tells its own format by it. Empty otherwise.
    const QString& root() const { return rootName; }
    void setRoot(const QString& name) { rootName = name; }
    // The line for the user (German, translated); empty when nothing was
    // refused.
    QString text() const;
    // The message with the line below it, when something was refused.
    QString below(const QString& message) const;
    // The reason as the debug log words it.
    QString logText() const;

private:
    XmlRefusal(Reason reason, const QByteArray& name, int line, int column);

    Reason why;
    QString encoding;
    QString rootName;
    int line = 0;
    int column = 0;
};
