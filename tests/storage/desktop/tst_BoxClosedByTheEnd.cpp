#include "storage/OrvoMessageBox.h"
#include "storage/ProgramEnd.h"
#include "support/DialogCloser.h"
#include "support/EventTimeout.h"

#include <QApplication>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTest>

namespace {
// Asks through the seam's function of the name; the answer as a number
// (a standard button, an index or whether the question was answered yes).
int askThrough(const QString& function)
{
    const QString text = QStringLiteral("Was nun?");
    if (function == "ask with its default")
        return OrvoMessageBox::ask(nullptr, QMessageBox::Question, "T", text,
                                   QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (function == "ask without a default")
        return OrvoMessageBox::ask(nullptr, QMessageBox::Question, "T", text,
                                   QMessageBox::Ok | QMessageBox::Cancel);
    if (function == "ask with the answer that keeps the data")
        return OrvoMessageBox::ask(nullptr, QMessageBox::Warning, "T", text,
                                   QMessageBox::Save | QMessageBox::Discard | QMessageBox::Abort,
                                   QMessageBox::Save, QMessageBox::Abort);
    if (function == "question")
        return OrvoMessageBox::question(nullptr, "T", text, true);
    if (function == "choose")
        return OrvoMessageBox::choose(nullptr, QMessageBox::Question, "T", text, {"Eins", "Zwei"},
                                      1);
    if (function == "chooseOrCancel")
        return OrvoMessageBox::chooseOrCancel(nullptr, QMessageBox::Question, "T", text,
                                              {"Eins", "Zwei"});
    return OrvoMessageBox::ask(nullptr, QMessageBox::Critical, "T", "Nicht gespeichert");
}
} // namespace

// A real box stands when the program is asked to end, and the end closes it
// unread, as the top window does at a termination signal
// (ApplicationWindow::cancelQuestions): QMessageBox returns 0 then, "no
// button", whatever its buttons.
class TestBoxClosedByTheEnd : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        OrvoMessageBox::reset();
        OrvoMessageBox::setScripted(false);
        ProgramEnd::withdraw();
    }

    void aBoxClosedByTheEndAnswersAsNobodyDoes_data()
    {
        QTest::addColumn<QString>("function");
        QTest::addColumn<int>("answer");
        QTest::newRow("ask with its default") << "ask with its default" << int(QMessageBox::No);
        // Ok would begin what nobody agreed to.
        QTest::newRow("ask without a default")
            << "ask without a default" << int(QMessageBox::Cancel);
        QTest::newRow("ask with the answer that keeps the data")
            << "ask with the answer that keeps the data" << int(QMessageBox::Abort);
        // Yes would do what nobody agreed to (an import begun, a sheet renamed).
        QTest::newRow("question") << "question" << 0;
        // The seam cannot know which of the caller's buttons begins nothing.
        QTest::newRow("choose") << "choose" << -1;
        QTest::newRow("chooseOrCancel") << "chooseOrCancel" << -1;
        QTest::newRow("a box that only tells") << "tells" << int(QMessageBox::Ok);
    }

    // It answers what a box not shown after the end answers: what begins
    // nothing (Cancel, Abort, No, no choice), or the answer that keeps the
    // user's data where the caller named one.
    void aBoxClosedByTheEndAnswersAsNobodyDoes()
    {
        QFETCH(QString, function);
        QFETCH(int, answer);
        auto noEnd = qScopeGuard([] { ProgramEnd::withdraw(); });
        DialogCloser closer(false);
        closer.setLook([](QDialog&) { ProgramEnd::ask(); });
        QCOMPARE(askThrough(function), answer);
        QCOMPARE(closer.closedCount(), 1);
        QCOMPARE(askThrough(function), answer);
        QCOMPARE(closer.closedCount(), 1);
    }

    // The end withdrawn before the box's own loop returned (an edited editor
    // refused the close that the end asked for): the box still answers as
    // nobody does, and what it only told is shown again, now that the
    // program runs on with the user there.
    void aBoxClosedByAnEndThatWasWithdrawnIsShownAgain()
    {
        DialogCloser closer(false);
        QStringList texts;
        bool ending = true;
        closer.setLook([&texts, &ending](QDialog& dialog) {
            texts << qobject_cast<QMessageBox*>(&dialog)->text();
            if (!ending)
                return;
            ProgramEnd::ask();
            dialog.reject();
            ProgramEnd::withdraw();
        });
        QCOMPARE(askThrough("ask with the answer that keeps the data"), int(QMessageBox::Abort));
        QCOMPARE(askThrough("tells"), int(QMessageBox::Ok));
        ending = false;
        OrvoMessageBox::showHeldBack(nullptr);
        QCOMPARE(texts, QStringList({"Was nun?", "Nicht gespeichert", "Nicht gespeichert"}));
    }
};

QTEST_MAIN(TestBoxClosedByTheEnd)
#include "tst_BoxClosedByTheEnd.moc"
