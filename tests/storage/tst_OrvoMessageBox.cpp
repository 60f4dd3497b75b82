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
