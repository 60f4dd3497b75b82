#pragma once

#include "legacy/WbKopfdaten.h"
#include "legacy/correlation_t.h"
#include "printing/OrvoPrint.h"
#include "records/Competition.h"
#include "records/ExpandedAthlete.h"
#include "registration/Starter_t.h"
#include "registration/Wertung_t.h"
#include "registration/WertungsbogenLabels.h"
#include "storage/ACFigure.h"
#include "storage/OrvoTypes.h"
#include "storage/QPtrList.h"
#include "storage/ReglementRecords.h"

#include <QList>
#include <QString>

#include <functional>

class MeldeListeDB;
class ReglementDB;

// The older score-sheet form around one legacy record Starter_t: it gathers
// the head data of the printed sheet, computes the routine's checksum and
// checks the sheet against the registration database and the ruleset in six
// numbered tests, correcting the caller's record on the way and keeping a
// report of numbered lines. It serves old judgement files only; the program's
// windows work with ACCompetitorSheet.
class Wertungsbogen : public OrvoPrint
{
    Q_OBJECT

public:
    // The bits of the error and tested words the checks keep in the record.
    enum TestBit : quint32
    {
        TEST_SPORTLER = 0x01,
        TEST_ALTER = 0x02,
        TEST_UEBUNGEN = 0x04,
        TEST_UEBERGAENGE = 0x08,
        TEST_STANDDREHUNGEN = 0x10,
        TEST_EINZELN = 0x20
    };

    // The record stays the caller's: it is neither copied nor owned, and the
    // checks write into it. Without a competition the one set for all sheets
    // applies, when it has a date.
    Wertungsbogen(MeldeListeDB* db, Starter_t& starter, ReglementDB* reglement,
                  const Competition* wettkampf);
    ~Wertungsbogen() override;

    static QString getFormularText(formularEnum_t index);

    void setReglement(ReglementDB* reglement);
    static void setGlobalWettkampf(const Competition* c);
    static void setGlobalOffen(bool offen);
    // The judgements to print, one page each; the caller keeps them alive.
    void setWertung(QPtrList<Wertung_t*>& list);
    static bool useFullBirthday();

    bool getSportler(QList<ExpandedAthlete>& list, bool unused, bool upperCaseFamilyName);
    bool getKopfdaten(WbKopfdaten& k, const Wertung_t* judgement);
    void Prufsumme();
    int getStartnummer();
    QList<ACFigure>& UbungenForDiszi();
    bool getUebungen(QList<ACFigure>& list);
    int maxUebungen();
    // 0: all athletes of one gender; 1: mixed line-ups make the sheet's
    // gender 1; 2: as 1, and a sheet marked 1 keeps that mark.
    int mixedType();

    // True when no test found an error; a hand judgement checks the athletes
    // and ages only.
    bool testAll(bool handwertung);
    bool testSportler();
    bool testAlter();
    bool testUbungen();
    bool testUebergaenge();
    bool testStanddrehungen();
    bool testEinzeln();

    // Prints every judgement, one page each on a portrait page and four on a
    // landscape printer or wide page, at least one page; the judgement list
    // is empty afterwards.
    void print(QPainter& painter, int& page) override;
    using OrvoPrint::print;
    // The score sheet on a page higher than wide, else the training sheet.
    void printContents(QRect rect) override;
    void printSportler(QPainter& painter, int width, int height);
    void printKopf(QPainter& painter, int width, int height);
    // The training form when pageWidth is greater than width.
    void printUbungen(QPainter& painter, int width, int height, int pageWidth);
    void printRechnung(QPainter& painter, int width, int height);

    // The sum of the judgement's nine tactical points.
    static int taktischePunkte(const Wertung_t& w);
    // The count of one kind of fault over the judgement's figure, start and
    // end rows.
    static int fehlerSumme(const Wertung_t& w, quint8 UebungsWertung::*mark);
    // Declared points with the judgement's tactical points, less its
    // deductions.
    int ergebnis(const Wertung_t& w) const;

    const Starter_t& starter() const { return *m_starter; }
    MeldeListeDB* meldeDB() const { return m_meldeDB; }
    ReglementDB* reglement() const { return m_reglement; }
    bool is2008() const { return m_is2008; }
    // The judgements still to print; the first is that of the current page.
    const QPtrList<Wertung_t*>& wertungen() const { return m_wertungen; }

    // The last message or check report.
    const QString& text() const { return m_text; }
    // The age classes all athletes share, found by the last age check.
    const QPtrList<AltersKlassen_t*>& altersKlassen() const { return m_altersKlassen; }
    bool ausnahme() const { return m_ausnahme; }

    // One element per pair of judgements: (1st, 2nd), (1st, 3rd) ... (2nd,
    // 3rd) ...; empty with fewer than two judgements or no figure.
    void getKorrelation(QList<correlation_t>& result);

    static quint32 errorBits(const Starter_t& s);
    static quint32 testedBits(const Starter_t& s);

signals:
    void AkChanged(int ak);
    void VereinChanged(int id);

private:
    void printScoreSheet(QPainter& painter, const QRect& rect, int contentHeight);
    void printTrainingSheet(QPainter& painter, const QRect& rect, int contentHeight);
    void printFooter(QPainter& painter, const QRect& rect, int contentHeight);
    // Draws one block with its top-left corner at (x, y).
    void printBlock(QPainter& painter, int x, int y, const std::function<void()>& block);
    QString figureCode(int slot) const;
    bool wheelChangeAllowed(bool fromTwoWheels, bool toTwoWheels) const;
    void setBit(int word, quint32 bit, bool on);
    void addLine(int test, const QString& line);
    void addError(int test, quint32 bit, const QString& line);
    void setDisziFromFigures();
    bool beginAthleteTest(quint32 bit);
    bool readClubs(WbKopfdaten& k);
    void setWettkampf(WbKopfdaten& k, const Wertung_t* judgement);
    struct FigureScan;
    void checkFigureSlot(int slot, FigureScan& scan);
    void checkFigureCounts(const FigureScan& scan);
    void checkDeclaredPoints();
    QList<double> markCounts(const Wertung_t& w, quint8 UebungsWertung::*mark,
                             bool withStartAndEnd) const;
    bool testLimitedList(int test, quint32 bit, const QString& noRuleset, const QString& tooMany,
                         const std::function<int(QPtrList<Drehungen_t*>&)>& readList);

    MeldeListeDB* m_meldeDB;
    Starter_t* m_starter;
    ReglementDB* m_reglement;
    const Competition* m_wettkampf;
    QString m_text;
    QList<ACFigure> m_uebungen;
    QPtrList<AltersKlassen_t*> m_altersKlassen;
    bool m_offen;
    bool m_is2008 = false;
    bool m_ausnahme = false;
    bool m_lastPageWide = false;
    QPtrList<Wertung_t*> m_wertungen;

    static bool m_globalOffen;
    static Competition m_globalWettkampf;
};
