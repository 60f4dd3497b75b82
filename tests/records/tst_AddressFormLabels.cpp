#include "records/AddressFormLabels.h"

#include <QTest>

class tst_AddressFormLabels : public QObject
{
    Q_OBJECT

private slots:
    void labels_data();
    void labels();
};

void tst_AddressFormLabels::labels_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("label");
    QTest::newRow("contact person") << 0 << "Anprechpartner:";
    QTest::newRow("street") << 2 << "Str.:";
    QTest::newRow("family name") << 9 << "Nachname:";
    QTest::newRow("male") << 12 << "m";
    QTest::newRow("female") << 13 << "w";
    QTest::newRow("nation") << 17 << "Nation";
    QTest::newRow("past the table") << 18 << "???";
    QTest::newRow("negative") << -1 << "???";
}

void tst_AddressFormLabels::labels()
{
    QFETCH(int, field);
    // The int column is cast to addressEnum_t, so out-of-range numbers reach text() as they are.
    QTEST(AddressFormLabels::text(addressEnum_t(field)), "label");
}

QTEST_MAIN(tst_AddressFormLabels)
#include "tst_AddressFormLabels.moc"
