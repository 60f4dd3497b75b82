/*
 * Helpers for the XML import tests: the expected messages as constants, a reader that writes bytes
 * to a file and opens it with XmlImport, builders of documents, entries, clubs and logos, and the
 * costly-text check. document is the base that the entry and logo builders edit by replacing
 * strings. refused and refusedMeldung put a reason after the two refusal openings the tests
 * expect.
 */
#include "support/XmlImportTest.h"

#include "support/CostlyXml.h"
#include "support/HostileXml.h"
#include "support/OversizedPicture.h"

#include "exchange/XmlImport.h"

#include <QDir>
#include <QFile>
#include <QTest>

const QString XmlImportTest::formatMessage =
    QStringLiteral("Die Datei enthält nicht das erwartete Datenformat.<br>Wahrscheinlich handelt "
                   "es sich um eine <b>BDR/Kuras XML</b> Meldung.");
const QString XmlImportTest::syntaxBox = QStringLiteral("XmlImport");
const QString XmlImportTest::tooDeep =
    QStringLiteral("Die Elemente sind tiefer als 48 Ebenen verschachtelt.");
const QString XmlImportTest::documentType =
    QStringLiteral("Die Datei enthält eine Dokumenttyp-Deklaration (DOCTYPE), die das Programm "
                   "nicht liest. Löschen Sie die Deklaration aus der Datei, oder bitten Sie den "
                   "Absender um eine Datei ohne sie.");
const QString XmlImportTest::tooMany =
    QStringLiteral("Die Elemente, Attribute und Texte der Datei brauchen gelesen zu viel "
                   "Speicher. Teilen Sie die Datei in kleinere auf.");
const QString XmlImportTest::notXml = QStringLiteral("Die Datei ist keine XML-Datei.");

std::unique_ptr<XmlImport> XmlImportTest::reader(const QString& name, const QByteArray& bytes)
{
    // The file is written through folder and the reader is made on it. readsCostlyText checks the
    // reader's message right after.
    return std::make_unique<XmlImport>(folder.write(name, bytes));
}

QStringList XmlImportTest::tempFiles()
{
    return QDir::temp().entryList(QDir::Files);
}

void XmlImportTest::addCostlyKinds(bool tokens)
{
    QTest::addColumn<QByteArray>("kind");
    for (const QByteArray& kind : CostlyXml::kinds()) {
        // With tokens true only the token- kinds are kept, and with false all the others, so the
        // two groups make separate data sets.
        if (kind.startsWith("token-") == tokens)
            QTest::newRow(kind.constData()) << kind;
    }
}

void XmlImportTest::readsCostlyText(const QByteArray& kind)
{
    // The text is compressed at level 9 and saved as .xqz, so the file is small while the text
    // inside is as costly as CostlyXml makes it.
    const QByteArray packed = qCompress(CostlyXml::text(kind), 9);
    // The memory the reading takes, not what the tests before it held.
    HostileXml::resetPeak();
    auto source = reader("teuer.xqz", packed);
    QCOMPARE(source->message, CostlyXml::refused(kind) ? refusedMeldung(tooMany) : QString());
    // Refused or not, the reading must stay under HostileXml::maxMegabytes of peak growth.
    QVERIFY(HostileXml::peakGrowthMegabytes() < HostileXml::maxMegabytes);
}

QByteArray XmlImportTest::fixture(const QString& name)
{
    QFile file(QStringLiteral(TEST_DATA_DIR "/") + name);
    // A missing file gives empty bytes, because readAll on a file that failed to open reads
    // nothing.
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

QByteArray XmlImportTest::document(const QString& kopfdaten, const QString& routine,
                                   const QString& head, int starters)
{
    const QString athlete =
        QStringLiteral("<Sportler><Vorname>Max</Vorname><Nachname>Muster</Nachname>"
                       "<Jahrgang>1995</Jahrgang><Geschlecht>m</Geschlecht></Sportler>");
    QString entries;
    // Each entry carries one athlete and the given Kopfdaten and routine, and is named "Bogen 1",
    // "Bogen 2" and so on. Anzahl stays 1 whatever starters is.
    for (int i = 0; i < starters; ++i)
        entries += QStringLiteral("<Starter><Kopfdaten><WBName>Bogen %1</WBName><Verein>RV Nord"
                                  "</Verein>%2%3</Kopfdaten><Wertungsbogen>%4<Aufgestellt>4,50"
                                  "</Aufgestellt></Wertungsbogen></Starter>")
                       .arg(i + 1)
                       .arg(kopfdaten, athlete, routine);
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Meldung><Version>20030602"
                          "</Version>%1<Startpositionen><Anzahl>1</Anzahl>%2</Startpositionen>"
                          "</Meldung>\n")
        .arg(head, entries)
        .toUtf8();
}

QString XmlImportTest::figures(const QList<QPair<QString, QString>>& figureSlots)
{
    QString text;
    for (const auto& slot : figureSlots)
        text += QStringLiteral("<Uebung><LaufendeNummer>%1</LaufendeNummer><Uebungsnummer>%2"
                               "</Uebungsnummer></Uebung>")
                    .arg(slot.first, slot.second);
    return text;
}

QString XmlImportTest::firstEntryFailed(const QString& reason)
{
    // "Bogen 1" matches the name document gives the first entry.
    return "Der 1. Wertungsbogen der Datei (<b>Bogen 1</b>):<br>" + reason;
}

QByteArray XmlImportTest::clubsOfDigits(int clubs)
{
    QByteArray entries;
    // Club names are the six-digit numbers from 100000, so up to 900,000 clubs get distinct names.
    for (int club = 0; club < clubs; ++club)
        entries += "<Starter><Kopfdaten><WBName>Bogen</WBName><Verein>" +
                   QByteArray::number(100000 + club) + "</Verein></Kopfdaten></Starter>";
    return "<Meldung><Startpositionen>" + entries + "</Startpositionen></Meldung>";
}

QByteArray XmlImportTest::logos(const QList<QPair<QByteArray, QByteArray>>& clubLogos)
{
    QByteArray elements;
    for (const auto& logo : clubLogos)
        elements += "<Logo Verein=\"" + logo.first + "\">" + logo.second + "</Logo>";
    return elements;
}

QByteArray XmlImportTest::logoOf(QRgb colour)
{
    QImage picture(1, 1, QImage::Format_RGB32);
    picture.fill(colour);
    // A one-pixel PNG of the colour, encoded as base64 the way a Logo element holds it.
    return OversizedPicture::encoded(picture, "PNG").toBase64();
}

QByteArray XmlImportTest::copyOf(const QByteArray& picture, int club)
{
    // Appending the club's number makes the bytes of each copy differ.
    return picture + QByteArray::number(club);
}

QByteArray XmlImportTest::clubsWithLogo(int clubs, const QByteArray& picture)
{
    QByteArray elements;
    for (int club = 0; club < clubs; ++club)
        elements += logos({{QByteArray::number(100000 + club), copyOf(picture, club).toBase64()}});
    // The Logo elements go just before the root's end tag, after Startpositionen.
    return clubsOfDigits(clubs).replace("</Meldung>", elements + "</Meldung>");
}

QByteArray XmlImportTest::entriesWithLogos(const QList<QPair<QByteArray, QByteArray>>& clubLogos)
{
    // There is one entry per logo, so each logo's club can take the club of one entry.
    QByteArray file =
        document("<AK>E</AK>", figures({{"1", "1001a"}}), QString(), clubLogos.size());
    const QByteArray named = "<Verein>RV Nord</Verein>";
    // Each pass replaces the first remaining "RV Nord", so the i-th entry gets the club of the
    // i-th logo.
    for (const auto& logo : clubLogos)
        file.replace(file.indexOf(named), named.size(), "<Verein>" + logo.first + "</Verein>");
    return file.replace("</Meldung>", logos(clubLogos) + "</Meldung>");
}

QImage XmlImportTest::blue(const QSize& size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    return picture;
}

QByteArray XmlImportTest::blueLogo()
{
    // Unlike logoOf, this returns the 300 by 300 PNG without base64.
    return OversizedPicture::encoded(blue(QSize(300, 300)), "PNG");
}

QString XmlImportTest::refused(const QString& reason)
{
    return formatMessage + QStringLiteral("<br>Grund: ") + reason;
}

QString XmlImportTest::refusedMeldung(const QString& reason)
{
    return QStringLiteral("Die Datei ist eine <b>Tarv XML</b> Meldung, die das Programm so nicht "
                          "liest. Exportieren Sie die Meldung neu, oder bitten Sie den Absender "
                          "darum.<br>Grund: ") +
           reason;
}
