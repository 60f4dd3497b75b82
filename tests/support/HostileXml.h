#pragma once

#include <QByteArray>
#include <QList>

// XML texts crafted against the program's parsers, for a given root element:
// each nests far deeper than any exchange file (elements, or the content
// model of an element declaration), or declares an entity of 4,000
// characters and uses it many times, behind a form that a plain scan of the
// bytes reads differently from a parser (markup hidden in literals of a
// document type, encodings that spell markup in other bytes). Read without
// a limit, each one overflows a recursive parser's stack or takes gigabytes.
class HostileXml
{
public:
    struct Text
    {
        const char* form;
        QByteArray xml;
        // Refused for nesting too deep rather than for a document type.
        bool deep = false;
    };

    static QList<Text> texts(const QByteArray& root);
    // Starts a new measure of the peak: earlier tests of the same program
    // may have held more for work of their own.
    static void resetPeak();
    // The most memory this process has held since the last resetPeak, in
    // megabytes.
    static long peakMegabytes();
    // How far the peak since the last resetPeak rose above what the process
    // held then: what the work measured took, whatever earlier tests of the
    // same program left resident (freed memory the allocator keeps).
    static long peakGrowthMegabytes();
    // The memory this process holds now, in megabytes.
    static long residentMegabytes();
    // What reading a hostile text may take at most beyond what the process
    // held before: the costliest tree and text the readers allow fit (the
    // tree about 256 MB, GuardedXmlReader::maxTreeBytes), an expansion or a
    // tree without end does not.
    static const long maxMegabytes = 280;
};
