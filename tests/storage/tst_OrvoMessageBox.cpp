#include "storage/OrvoClock.h"
#include "storage/OrvoMessageBox.h"

#include <QApplication>
#include <QtTest>

class TestOrvoMessageBox : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        OrvoMessageBox::reset();
        OrvoMessageBox::setScripted(true);
    }

    void scriptedAnswersAreTakenInOrderThenDefault()
    {
        OrvoMessageBox::queueAnswer(QMessageBox::Yes);
        QVERIFY(OrvoMessageBox::question(nullptr, "Titel", "Erste Frage?"));
        QVERIFY(!OrvoMessageBox::question(nullptr, "Titel", "Zweite Frage?"));
        QVERIFY(OrvoMessageBox::question(nullptr, "Titel", "Dritte Frage?", true));

        const auto shown = OrvoMessageBox::shown();
        QCOMPARE(shown.size(), 3);
        QCOMPARE(shown.at(0).title, QString("Titel"));
        QCOMPARE(shown.at(1).text, QString("Zweite Frage?"));
        QCOMPARE(shown.at(2).icon, QMessageBox::Question);
    }

    void choiceReturnsQueuedIndexAndRecordsButtonTexts()
    {
        OrvoMessageBox::queueChoice(2);
        const int chosen = OrvoMessageBox::choose(nullptr, QMessageBox::Warning, "T", "Text",
                                                  {"Eins", "Zwei", "Drei"}, 0);
        QCOMPARE(chosen, 2);
        QCOMPARE(OrvoMessageBox::shown().at(0).buttons, QStringList({"Eins", "Zwei", "Drei"}));
        QCOMPARE(OrvoMessageBox::choose(nullptr, QMessageBox::Warning, "T", "Text", {"A", "B"}, 1),
                 1);
    }

    void choiceBesideCancelDefaultsToCancel()
    {
        QCOMPARE(OrvoMessageBox::chooseOrCancel(nullptr, QMessageBox::Question, "T", "Text",
                                                {"überschreiben"}),
                 -1);
        OrvoMessageBox::queueChoice(0);
        QCOMPARE(OrvoMessageBox::chooseOrCancel(nullptr, QMessageBox::Question, "T", "Text",
                                                {"überschreiben", "neu anlegen"}),
                 0);
        QCOMPARE(OrvoMessageBox::shown().at(1).buttons,
                 QStringList({"überschreiben", "neu anlegen", "400000"}));
    }

    void withoutDefaultTheLowestButtonAnswers()
    {
        QCOMPARE(OrvoMessageBox::ask(nullptr, QMessageBox::Critical, "T", "x",
                                     QMessageBox::Ok | QMessageBox::Cancel),
                 QMessageBox::Ok);
    }

    void integerQuestionTakesQueuedNumberInRange_data()
    {
        QTest::addColumn<bool>("queued");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("value");
        QTest::newRow("in range") << true << 250 << true << 250;
        QTest::newRow("lowest") << true << 100 << true << 100;
        QTest::newRow("below range cancels") << true << 99 << false << 0;
        QTest::newRow("above range cancels") << true << 400 << false << 0;
        QTest::newRow("nothing queued cancels") << false << 0 << false << 0;
    }

    void integerQuestionTakesQueuedNumberInRange()
    {
        QFETCH(bool, queued);
        QFETCH(int, answer);
        if (queued)
            OrvoMessageBox::queueChoice(answer);
        bool ok = false;
        const int value =
            OrvoMessageBox::askInteger(nullptr, "Nummer", "Welche?", 100, 399, 1, &ok);
        QTEST(ok, "accepted");
        QTEST(value, "value");
        QCOMPARE(OrvoMessageBox::shown().at(0).text, QString("Welche?"));
        QCOMPARE(OrvoMessageBox::shown().at(0).buttons, QStringList("100..399"));
    }

    void clockCanBeFixed()
    {
        OrvoClock::setToday(QDate(2026, 3, 1));
        QCOMPARE(OrvoClock::today(), QDate(2026, 3, 1));
        QCOMPARE(OrvoClock::now().date(), QDate(2026, 3, 1));
        OrvoClock::setToday(QDate());
        QCOMPARE(OrvoClock::today(), QDate::currentDate());
    }
};

QTEST_MAIN(TestOrvoMessageBox)
#include "tst_OrvoMessageBox.moc"
