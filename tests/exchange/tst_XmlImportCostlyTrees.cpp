#include "support/XmlImportTest.h"

#include <QTest>

// Registration files whose trees cost as much as the reader's caps allow, or
// a little more: read, or refused, within little memory.
class TestXmlImportCostlyTrees : public XmlImportTest
{
    Q_OBJECT

private slots:
    void init() { environment.clearBoxes(); }

    // The costliest texts the caps allow, compressed, are read, or refused
    // over the tree's budget (with the parser's table of names, or an own
    // file without white space too dense for it), within the memory that
    // budget allows: the unpacked text beside the tree is small.
    void costliestTreesWithinTheCapsTakeLittleMemory_data() { addCostlyKinds(false); }

    void costliestTreesWithinTheCapsTakeLittleMemory()
    {
        QFETCH(QByteArray, kind);
        readsCostlyText(kind);
    }
};

QTEST_MAIN(TestXmlImportCostlyTrees)
#include "tst_XmlImportCostlyTrees.moc"
