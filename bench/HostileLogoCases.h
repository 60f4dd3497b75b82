#pragma once

#include <QByteArray>
#include <QString>

// Club logos that once asked the reading, showing, import or export of
// logos for unbounded work, for bench_hostile; each is read in a run of its
// own, which prints its processor time and the most memory it held:
//   declared-C-S-W  a PNG of 63 bytes: a header of one pixel, then a chunk
//             C (itxt, text, ztxt, splt) that declares S bytes (2g: 2 GB
//             less one byte, the most a chunk may declare; 256m: 256 MB) and
//             stops after its first 22, where it is
//             W = stored  the logo of a club in an address database, the
//                         club read by id with its logo and the logo shown;
//                 import  the logo of a registration file of 240 bytes;
//                 input   set into the logo input of the club editor;
//   import-logos  an address database of 700 clubs with logos of one pixel
//             as the program stores them, and a compressed registration
//             file of the same 700 clubs, each with a logo of one pixel of
//             another colour: imported in batch mode, where every club's
//             logo is compared with the stored one and its change asked
//             about (the boxes answered with their default);
//   import-plain  the same without logos in the file;
//   export-png, export-bytes  an address database under 1 MB of 120 clubs
//             whose stored logos unpack to nearly 4 MB each: a PNG of 16 x 16
//             pixels with a side chunk of zeros, or zeros alone; every
//             club's logo gathered for a registration file, as the exporter
//             does for the clubs of the entries.
class HostileLogoCases
{
public:
    static bool handles(const QByteArray& kind);
    // The file name for the kind: what it is read as goes by it.
    static QString fileName(const QByteArray& kind);
    static bool write(const QByteArray& kind, const QString& path);
    // Whether the file at the path is one of these cases, and whether its
    // reading needs widgets (an application of them made first).
    static bool reads(const QString& path);
    static bool needsWidgets(const QString& path);
    // Reads the file as its case does and prints the figures.
    static int read(const QString& path);

    // The crafted PNG of the form declared-C-S (empty for another form).
    static QByteArray declaredPng(const QByteArray& chunkType, quint32 declared);
};
