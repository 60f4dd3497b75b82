// tarv-xlsread <file> <rows> <columns>
//
// Reads a BIFF workbook (".xls") through FreeXL and writes the given head of
// each sheet to standard output as XlsStream.h describes. Tarv runs it as a
// short-lived child process: FreeXL reads crafted files past its buffers and
// allocates whatever a file's dimensions claim, and such a fault must end
// only this process, within the limits it sets itself first. It exits with
// one of the codes of XlsStream::ExitCode.

#include "federation/XlsStream.h"

#include <freexl.h>

#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// A workbook of a competition form needs a few megabytes; FreeXL allocates
// every cell a sheet's dimensions claim (up to 256 MB a sheet) at open.
const rlim_t memoryLimit = 128 * 1024 * 1024;
const rlim_t processorSeconds = 5;
const long largestHead = 65536;

bool lowerLimit(int resource, rlim_t soft, rlim_t hard)
{
    rlimit limit{};
    if (getrlimit(resource, &limit) != 0)
        return false;
    limit.rlim_max = std::min(limit.rlim_max, hard);
    limit.rlim_cur = std::min(soft, limit.rlim_max);
    return setrlimit(resource, &limit) == 0;
}

// The processor time limit first sends SIGXCPU: the helper then ends with
// the code that tells the reader why (the hard limit kills it a second later).
void outOfTime(int)
{
    _exit(XlsStream::OutOfTime);
}

// A process that crashes leaves no core file behind in the user's folder.
bool limitResources()
{
    return std::signal(SIGXCPU, outOfTime) != SIG_ERR &&
           lowerLimit(RLIMIT_AS, memoryLimit, memoryLimit) &&
           lowerLimit(RLIMIT_CPU, processorSeconds, processorSeconds + 1) &&
           lowerLimit(RLIMIT_CORE, 0, 0) && prctl(PR_SET_DUMPABLE, 0) == 0;
}

void putBytes(const void* bytes, std::size_t count)
{
    std::fwrite(bytes, 1, count, stdout);
}

void putByte(unsigned char value)
{
    std::fputc(value, stdout);
}

void putNumber(std::uint32_t value)
{
    const unsigned char bytes[] = {
        static_cast<unsigned char>(value >> 24), static_cast<unsigned char>(value >> 16),
        static_cast<unsigned char>(value >> 8), static_cast<unsigned char>(value)};
    putBytes(bytes, sizeof bytes);
}

void putDouble(double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    putNumber(static_cast<std::uint32_t>(bits >> 32));
    putNumber(static_cast<std::uint32_t>(bits));
}

void putText(const char* text)
{
    const std::size_t length = text ? std::strlen(text) : 0;
    putNumber(static_cast<std::uint32_t>(length));
    putBytes(text, length);
}

void writeCell(const void* handle, unsigned int row, unsigned short col)
{
    FreeXL_CellValue cell;
    if (freexl_get_cell_value(handle, row, col, &cell) != FREEXL_OK) {
        putByte(XlsStream::Unreadable);
        return;
    }
    switch (cell.type) {
    case FREEXL_CELL_NULL:
        putByte(XlsStream::Blank);
        break;
    case FREEXL_CELL_INT:
        putByte(XlsStream::Integer);
        putNumber(static_cast<std::uint32_t>(cell.value.int_value));
        break;
    case FREEXL_CELL_DOUBLE:
        putByte(XlsStream::Number);
        putDouble(cell.value.double_value);
        break;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        putByte(XlsStream::Text);
        putText(cell.value.text_value);
        break;
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
        putByte(XlsStream::Date);
        putText(cell.value.text_value);
        break;
    case FREEXL_CELL_TIME:
        putByte(XlsStream::Time);
        break;
    default:
        putByte(XlsStream::Unreadable);
        break;
    }
}

bool writeSheet(const void* handle, unsigned short index, unsigned int headRows,
                unsigned short headColumns)
{
    const char* name = nullptr;
    if (freexl_get_worksheet_name(handle, index, &name) != FREEXL_OK)
        return false;
    putText(name);
    unsigned int rows = 0;
    unsigned short columns = 0;
    const bool readable = freexl_select_active_worksheet(handle, index) == FREEXL_OK &&
                          freexl_worksheet_dimensions(handle, &rows, &columns) == FREEXL_OK;
    putByte(readable ? 1 : 0);
    if (!readable)
        return true;
    rows = std::min(rows, headRows);
    columns = std::min(columns, headColumns);
    putNumber(rows);
    putNumber(columns);
    for (unsigned int row = 0; row < rows; ++row) {
        for (unsigned short col = 0; col < columns; ++col)
            writeCell(handle, row, col);
    }
    return true;
}

XlsStream::ExitCode writeWorkbook(const char* file, unsigned int headRows,
                                  unsigned short headColumns)
{
    // The process ends right after, so a handle is never closed: FreeXL's
    // clean-up of a broken file is one more thing that can go wrong.
    const void* handle = nullptr;
    unsigned int dateMode = 0;
    unsigned int sheets = 0;
    const int opened = freexl_open(file, &handle);
    // FreeXL allocates the cells a sheet's dimensions claim while it opens;
    // when that fails under the memory limit, it hands back no handle,
    // though it says all went well.
    if (opened == FREEXL_INSUFFICIENT_MEMORY || (opened == FREEXL_OK && !handle))
        return XlsStream::OutOfMemory;
    if (opened != FREEXL_OK ||
        freexl_get_info(handle, FREEXL_BIFF_DATEMODE, &dateMode) != FREEXL_OK ||
        freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0)
        return XlsStream::FileUnreadable;
    if (sheets > XlsStream::maxSheets)
        return XlsStream::TooManySheets;
    putBytes(XlsStream::magic, sizeof XlsStream::magic - 1);
    putByte(dateMode == FREEXL_BIFF_DATEMODE_1904 ? 1 : 0);
    putNumber(sheets);
    for (unsigned int index = 0; index < sheets; ++index) {
        if (!writeSheet(handle, static_cast<unsigned short>(index), headRows, headColumns))
            return XlsStream::FileUnreadable;
    }
    putBytes(XlsStream::endMarker, sizeof XlsStream::endMarker - 1);
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? XlsStream::Written
                                                            : XlsStream::FileUnreadable;
}

long headSize(const char* text)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    return *text && *end == '\0' && value > 0 && value <= largestHead ? value : 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (!limitResources())
        return XlsStream::NoLimits;
    const long rows = argc == 4 ? headSize(argv[2]) : 0;
    const long columns = argc == 4 ? headSize(argv[3]) : 0;
    if (rows == 0 || columns == 0 || columns > 0xFFFF) {
        std::fputs("usage: tarv-xlsread <file> <rows> <columns>\n", stderr);
        return XlsStream::WrongArguments;
    }
    return writeWorkbook(argv[1], static_cast<unsigned int>(rows),
                         static_cast<unsigned short>(columns));
}
