#include "support/BoxOverTheBusyBox.h"

#include <QTemporaryDir>
#include <QTest>

// The boxes of an import over its shown busy box, on a real window system
// with a window manager: the report, a refusal and a question, with the
// program alive after each.
class TestBoxesOverTheBusyBox : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir folder;

private slots:
    void aBoxOverTheBusyBoxLeavesTheProgramRunning_data() { BoxOverTheBusyBox::addRows(); }

    void aBoxOverTheBusyBoxLeavesTheProgramRunning() { BoxOverTheBusyBox::run(folder.path()); }
};

QTEST_MAIN(TestBoxesOverTheBusyBox)
#include "tst_BoxesOverTheBusyBox.moc"
