/*
 * Builds records for the legacy tests: zeroStarter and zeroWertung clear every byte, and sheet and
 * judgement start from them, so any field they leave unset reads as zero.
 */
#include "LegacyRecords.h"

#include <cstring>

Starter_t zeroStarter()
{
    Starter_t s;
    // Clearing with memset also zeroes padding, which lets the tests compare a stored record with
    // a read one using memcmp.
    std::memset(&s, 0, sizeof(s));
    return s;
}

Wertung_t zeroWertung()
{
    Wertung_t w;
    std::memset(&w, 0, sizeof(w));
    return w;
}

Starter_t sheet(DISZIPLINART discipline, const QString& routine, const QList<int>& athletes)
{
    Starter_t s = zeroStarter();
    s.Diszi = discipline;
    std::strcpy(s.WbName, "Bogen");
    // An empty routine yields no codes, codes past figureSlots are dropped and "-" leaves its slot
    // zeroed, so "1001a - 1002a" fills slots 0 and 2.
    const QStringList codes = routine.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (int slot = 0; slot < codes.size() && slot < Starter_t::figureSlots; ++slot) {
        if (codes.at(slot) != QLatin1String("-"))
            qstrncpy(s.u[slot], codes.at(slot).toUtf8().constData(), Starter_t::figureSize);
    }
    for (int slot = 0; slot < athletes.size() && slot < Starter_t::athleteSlots; ++slot)
        s.s[slot] = athletes.at(slot);
    return s;
}

Wertung_t judgement(int sheetId, int competitionId, int state)
{
    Wertung_t w = zeroWertung();
    w.WbID = sheetId;
    w.WettID = competitionId;
    w.State = state;
    w.Gericht = 1;
    w.Startnummer = 12;
    w.timeStamp = 1700000000u;
    w.AbzugSchw = 150;
    w.AbzugAusf = 275;
    std::strcpy(w.Ansager, "Anna Ansager");
    std::strcpy(w.Schreiber, "Sven Schreiber");
    std::strcpy(w.Obmann, "Otto Obmann");
    w.A = UebungsWertung{1, 0, 0, 0, 0};
    w.figures[0] = UebungsWertung{0, 1, 2, 0, 50};
    w.figures[29] = UebungsWertung{3, 0, 1, 1, 100};
    w.E = UebungsWertung{0, 0, 1, 1, 0};
    w.tactical[0] = Wertung_t::Tactical{120, 1, 2};
    return w;
}
