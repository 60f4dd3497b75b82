#pragma once

#include "support/TestEnvironment.h"
#include "support/TestFolder.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>

class XmlImport;

// What the test classes of the reader of the program's own registration
// files (root "Meldung") share: scripted boxes and a folder for the files
// while the test class lives, the files they build, and what the reader tells
// the user about the files it refuses.
class XmlImportTest : public QObject
{
protected:
    TestEnvironment environment;
    TestFolder folder;

    // The reader of the bytes, written into the folder under the name.
    std::unique_ptr<XmlImport> reader(const QString& name, const QByteArray& bytes);
    // The files of the temporary folder.
    static QStringList tempFiles();
    // The rows "kind" of the costly texts (CostlyXml) of long tokens, or of
    // the others.
    static void addCostlyKinds(bool tokens);
    // The costly text of the kind, compressed, is read, or refused over the
    // tree's budget, within the memory that budget allows.
    void readsCostlyText(const QByteArray& kind);

public:
    // A file of the data folder.
    static QByteArray fixture(const QString& name);

    // A file of one club, one athlete element and the given parts of one
    // "Starter" (as many as given, named "Bogen 1", "Bogen 2" ...); the head
    // text goes before "Startpositionen".
    static QByteArray document(const QString& kopfdaten, const QString& routine = QString(),
                               const QString& head = QString(), int starters = 1);
    // The "Uebung" elements of the slots and their figures.
    static QString figures(const QList<QPair<QString, QString>>& figureSlots);
    // The reader's message of the first entry of document(), which it could
    // not read for that reason.
    static QString firstEntryFailed(const QString& reason);
    // A file of that many entries, each of a club of its own named by digits.
    static QByteArray clubsOfDigits(int clubs);

    // The "Logo" elements of the clubs and their base64 texts.
    static QByteArray logos(const QList<QPair<QByteArray, QByteArray>>& clubLogos);
    // A picture of one pixel of the colour, as a logo element's text.
    static QByteArray logoOf(QRgb colour);
    // The picture as the club of the number brings it: its bytes of its own
    // by the number after the picture's end, which the decoders pass over.
    static QByteArray copyOf(const QByteArray& picture, int club);
    // A file of that many clubs named by digits, each with a copy of the
    // picture as its logo.
    static QByteArray clubsWithLogo(int clubs, const QByteArray& picture);
    // A file of an entry for each club, named as given, and the clubs' logos.
    static QByteArray entriesWithLogos(const QList<QPair<QByteArray, QByteArray>>& clubLogos);
    static QImage blue(const QSize& size);
    // A logo of 300 x 300 pixels, as a club brings it.
    static QByteArray blueLogo();

    // The refusal of a file of another format, with the line that says why.
    static QString refused(const QString& reason);
    // A file whose root names it a file of this format, refused: said so,
    // with what the user can do, and the line that says why.
    static QString refusedMeldung(const QString& reason);
    static const QString formatMessage;
    static const QString syntaxBox;
    static const QString tooDeep;
    static const QString documentType;
    static const QString tooMany;
    static const QString notXml;
};
