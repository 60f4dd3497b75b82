#include "registration/WertungsbogenLabels.h"

#include <QTest>
#include <QTranslator>

namespace {
// Stands in for a loaded language file: every label of the score-sheet context
// comes back marked, so a test can tell translated from untranslated texts.
class MarkingTranslator : public QTranslator
{
public:
    // A QTranslator with nothing loaded would count as empty; reporting false makes this one count
    // as a loaded language file.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        // Any other context gets a null string, which leaves that text untranslated.
        if (qstrcmp(context, "Wertungsbogen") != 0)
            return QString();
        return QStringLiteral("[") + QString::fromUtf8(sourceText) + QStringLiteral("]");
    }
};
} // namespace

class tst_WertungsbogenLabels : public QObject
{
    Q_OBJECT

private slots:
    void labels_data();
    void labels();
    void twoLineLabel();
    void outsideTable_data();
    void outsideTable();
    void translated();
};

void tst_WertungsbogenLabels::labels_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("label");
    // The order must follow formularEnum_t, as each row's index is cast to the enum. Labels on two
    // lines hold a literal newline.
    const QStringList table = {"Wertungsbogen",
                               "Trainingsbogen",
                               "Wertungsblatt",
                               "für Kunstradsport-Wettbewerbe",
                               "UCI-ID",
                               "Wettbewerber",
                               "Pers. Bestl:",
                               "Pkt.",
                               "am:",
                               "in",
                               "Verband:",
                               "Verein:",
                               "Wettbewerb:",
                               "Datum/Ort:",
                               "Veranstalter:",
                               "Disziplin:",
                               "Startnummer",
                               "Lfd.\nNr.",
                               "Übungs\nNr.",
                               "Übungstext",
                               "Punkt-\nWert",
                               "Takt-\nPunkte",
                               "Schwierigkeit",
                               "Ausführung\nZeichen",
                               "Ausführung",
                               "Wertungsbogen geprüft von:",
                               "Unterschrift",
                               "Ansager:",
                               "Schreiber:",
                               "Chief:",
                               "SCHWIERIGKEITS-PUNKTE:",
                               "+ Taktische Punkte:",
                               "GESAMTPUNKTE:",
                               "ERGEBNIS:",
                               "+ Ergebnis Jury 2",
                               "+ Ergebnis Jury 3",
                               "Jury 1 + 2 (+ 3)",
                               "Abzug Ausführung:",
                               "Abzug Schwierigkeit:",
                               "ausgefahren:",
                               "Gesamtabzug:",
                               ": 2 oder 3 =",
                               "Punkte",
                               "aufgestellt:",
                               "WB Name:",
                               "Prüfsumme:"};
    // Checking the count makes a label added to or dropped from this list fail here, not as a
    // shifted comparison further on.
    QCOMPARE(table.size(), 46);
    for (int i = 0; i < table.size(); ++i)
        QTest::addRow("%d", i) << i << table.at(i);
}

void tst_WertungsbogenLabels::labels()
{
    QFETCH(int, index);
    QTEST(WertungsbogenLabels::text(formularEnum_t(index)), "label");
}

void tst_WertungsbogenLabels::twoLineLabel()
{
    // Split at the newline, the label gives exactly its two printed lines.
    const QStringList lines = WertungsbogenLabels::text(WB_LFD_NR).split('\n');
    QCOMPARE(lines, QStringList({"Lfd.", "Nr."}));
}

void tst_WertungsbogenLabels::outsideTable_data()
{
    QTest::addColumn<int>("index");
    // 46 is the first index past the last label, and -1 is the negative side.
    QTest::newRow("past the table") << 46;
    QTest::newRow("negative") << -1;
}

void tst_WertungsbogenLabels::outsideTable()
{
    QFETCH(int, index);
    // Out of range, the placeholder is returned as is.
    QCOMPARE(WertungsbogenLabels::text(formularEnum_t(index)), QString("MSG_WB_????"));

    MarkingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    // Even with a translator that marks every label, the placeholder stays unmarked.
    const QString withTranslation = WertungsbogenLabels::text(formularEnum_t(index));
    // The translator is removed before comparing, so a failing QCOMPARE, which returns at once,
    // cannot leave this stack object installed.
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(withTranslation, QString("MSG_WB_????"));
}

void tst_WertungsbogenLabels::translated()
{
    MarkingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    // The first and last entries of the table are both translated, so the whole range goes through
    // the translator.
    const QString first = WertungsbogenLabels::text(WB_WERTUNGSBOGEN);
    const QString last = WertungsbogenLabels::text(WB_PRUEFSUMME);
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(first, QString("[Wertungsbogen]"));
    QCOMPARE(last, QString("[Prüfsumme:]"));
}

QTEST_MAIN(tst_WertungsbogenLabels)
#include "tst_WertungsbogenLabels.moc"
