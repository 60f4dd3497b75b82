#pragma once

// The stream in which the helper program tarv-xlsread hands the head of each
// sheet of an ".xls" workbook to XlsReader, on its standard output. Numbers
// are big-endian, 4 bytes unless said otherwise; a text is its byte count
// and its UTF-8 bytes.
//
//   magic, date mode (1 byte: 1 for the 1904 mode), sheet count,
//   per sheet: name (text), readable (1 byte), and when readable its rows and
//   columns (both within the head the reader asked for) and then its cells
//   row by row, each a kind byte and the value of its kind,
//   end marker.
//
// A stream without its end marker is broken: the helper failed on the way.
namespace XlsStream {

const char magic[] = "TARV-XLS1";
const char endMarker[] = "END";
// Sheets are numbered in 2 bytes.
const unsigned maxSheets = 0xFFFF;

// How the helper ends: after the whole stream, on a file it cannot read (no
// workbook, more sheets than it numbers, or one that needs more memory or
// processor time than its limits), or through a fault of its own.
enum ExitCode
{
    Written = 0,
    FileUnreadable = 1,
    WrongArguments = 2,
    NoLimits = 3,
    TooManySheets = 4,
    OutOfMemory = 5,
    OutOfTime = 6
};

enum CellKind : unsigned char
{
    Blank = 'b',
    Integer = 'i', // 4 bytes, two's complement
    Number = 'n',  // 8 bytes, IEEE double
    Text = 't',
    Date = 'd', // a text "yyyy-MM-dd", with the time after it for a date and time
    Time = 'h',
    Unreadable = 'u'
};

} // namespace XlsStream
