/*
 * Three tables pair the untranslated text shown for each exchange format with its DataExchange
 * format. A caller walks a table until it reaches the row with a null text, which carries
 * FormatUnknown. The Kuras format sits in both the import and the export table.
 */
#include "exchange/str2enum.h"

const str2enum importFormats[] = {{"Tarv  (XML,XQZ)", DataExchange::FormatAnyXml},
                                  {"BDR/Kuras  (XML)", DataExchange::FormatKurasXml},
                                  {"HKG - CAHK (XLS,XLSX)", DataExchange::FormatHKG},
                                  {nullptr, DataExchange::FormatUnknown}};

const str2enum exportFormats[] = {{"Orvo/Tarv (XML)", DataExchange::FormatXml},
                                  {"Tarv compressed (XQZ)", DataExchange::FormatCompressedXml},
                                  {"BDR/Kuras  (XML)", DataExchange::FormatKurasXml},
                                  {"PDF (PDF)", DataExchange::FormatPdf},
                                  {nullptr, DataExchange::FormatUnknown}};

const str2enum databaseFormats[] = {{"Tolme-Qt Datenbank", DataExchange::FormatDatabase},
                                    {nullptr, DataExchange::FormatUnknown}};
