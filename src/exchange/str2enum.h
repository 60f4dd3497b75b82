#pragma once

#include "exchange/DataExchange.h"

// One row of a table of exchange formats offered by the file dialog: the
// text shown (untranslated) and the format it stands for. A table ends with
// a row whose text is null.
struct str2enum
{
    const char* text;
    DataExchange::EXTERNAL_FORMAT format;
};

// The formats an import reads, an export writes, and the one a database
// is saved in under another name.
extern const str2enum importFormats[];
extern const str2enum exportFormats[];
extern const str2enum databaseFormats[];
