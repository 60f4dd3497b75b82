/*
 * Tests for OrvoDBSelector, a combo box over a list of text/ID entries whose save and remove
 * requests are answered by an owner through signals. The Owner helper answers each signal
 * synchronously by writing a preset text back, where an empty text means the request went through.
 * TestEnvironment catches every message box and answers it from a queue, so each test queues its
 * answers before it acts and afterwards checks the boxes' titles, texts and buttons. Other tests
 * cover the optional leading empty item for new entries, keeping the selection when the list is
 * refilled, the edit and sort buttons, tool tips and width limits.
 */
#include "support/TestEnvironment.h"

#include "widgets/OrvoComboBox.h"
#include "widgets/OrvoDBSelector.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QTextDocument>

#include <memory>

// Lets QSignalSpy store, and QVariant::value give back, the entry pointer that entrySelected
// carries.
Q_DECLARE_METATYPE(const OrvoDBString*)

namespace {

// The owner of a selector: does the database work behind its signals by
// writing the configured texts back and noting each request.
class Owner : public QObject
{
    Q_OBJECT

public:
    // Each answer is written into the QString& of the matching signal; empty means the request
    // succeeded, any other text makes the selector show it in a box.
    QString validText, changedText, updateText, insertText, removeText;
    // Names of the requests in the order they arrived, compared against the expected calls of each
    // test.
    QStringList calls;

    // Direct connections make every slot run inside save() or remove(), so the written text is
    // already there when the selector reads it after the emit.
    void connectTo(OrvoDBSelector& selector)
    {
        connect(&selector, &OrvoDBSelector::checkEntryValid, this, &Owner::checkValid,
                Qt::DirectConnection);
        connect(&selector, &OrvoDBSelector::checkEntryChanged, this, &Owner::checkChanged,
                Qt::DirectConnection);
        connect(&selector, &OrvoDBSelector::updateCurrentEntry, this, &Owner::update,
                Qt::DirectConnection);
        connect(&selector, &OrvoDBSelector::insertCurrentEntry, this, &Owner::insert,
                Qt::DirectConnection);
        connect(&selector, &OrvoDBSelector::removeCurrentEntry, this, &Owner::remove,
                Qt::DirectConnection);
    }

public slots:
    void checkValid(QString& text) { answer("valid", validText, text); }
    void checkChanged(QString& text) { answer("changed", changedText, text); }
    void update(QString& text) { answer("update", updateText, text); }
    void insert(QString& text) { answer("insert", insertText, text); }
    void remove(QString& text) { answer("remove", removeText, text); }

private:
    // Records the request first, then overwrites the selector's text with the preset answer.
    void answer(const QString& call, const QString& given, QString& text)
    {
        calls << call;
        text = given;
    }
};

// Two entries with IDs 1 and 2; with the new-entry item in front, Berlin sits at index 1 rather
// than 0.
const QList<OrvoDBString> stored{{"Berlin", 1}, {"Köln", 2}};
// Longer than any usual entry, so the tests can see whether it widens the widget, its list or its
// tool tip.
const QString longName =
    QStringLiteral("Radsportverein Musterstadt Kunstradabteilung 1905 e.V. Oberwiesenfeld-Süd");

// The tool tip as the widget gives it when the mouse rests on it.
QString toolTipOf(QWidget* widget)
{
    // A ToolTip event at a point inside the widget makes it set its tool tip as it would under a
    // resting mouse.
    QHelpEvent rest(QEvent::ToolTip, QPoint(2, 2), widget->mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(widget, &rest);
    return widget->toolTip();
}

QStringList itemsOf(OrvoDBSelector& selector)
{
    QStringList items;
    for (int index = 0; index < selector.comboBox()->count(); ++index)
        items << selector.comboBox()->itemText(index);
    return items;
}

// Editable with InsertAtCurrent is the setting under which the selector puts an empty new-entry
// item at index 0, as listsWithAndWithoutNewEntryItem shows.
void allowNewEntries(OrvoDBSelector& selector)
{
    selector.comboBox()->setEditable(true);
    selector.comboBox()->setInsertPolicy(QComboBox::InsertAtCurrent);
}

} // namespace

class TestOrvoDBSelector : public QObject
{
    Q_OBJECT

private:
    // Catches the message boxes and hands out the queued answers for all tests of this class.
    TestEnvironment environment;

private slots:
    void initTestCase()
    {
        // Registered so spies can record signals that carry these types.
        qRegisterMetaType<const OrvoDBString*>();
        qRegisterMetaType<OrvoDBSelector::sortOrder_t>();
    }

    // Each test starts without boxes left over from an earlier one.
    void init() { environment.clearBoxes(); }

    void saveAndRemove_data()
    {
        QTest::addColumn<bool>("inserts");
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("edit");
        // The five owner answers in the order of the Owner fields they fill.
        QTest::addColumn<QStringList>("ownerTexts"); // valid, changed, update, insert, remove
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<bool>("remove");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("itemText");

        // The owner accepts every request.
        const QStringList ok{"", "", "", "", ""};
        // Each expected box is its text and then its buttons, joined by "|".
        const QString overwriteOrCancel = "überschreiben|400000";
        const QString allChoices = "überschreiben|neu anlegen|400000";
        const QString changed = "der <b>Ort</b> wurde geändert<br>";
        const QString renamed =
            "<html>Sie haben den Eintrag<br><b>Berlin</b> geändert in <b>Bonn</b>.";
        const QString todo = "<br><br>Was wollen Sie tun?";
        // Choices pick a custom button by index, with -1 for cancel; yes and no are standard
        // buttons.
        const int overwrite = 0, insertNew = 1, cancel = -1;
        const int yes = QMessageBox::Yes, no = QMessageBox::No;

        // An empty edit is refused before the owner is asked, and the item stays Berlin.
        QTest::newRow("empty name")
            << false << 0 << "" << ok << QList<int>{} << false << QStringList{}
            << QStringList{"Ein leerer Eintrag kann nicht gespeichert "
                           "werden!|400"}
            << "Berlin";
        // With an empty list there is no current entry, so saving "Bonn" is refused without any
        // owner call.
        QTest::newRow("unknown entry")
            << false << -1 << "Bonn" << ok << QList<int>{} << false << QStringList{}
            << QStringList{"Der Eintrag ist unbekannt!|400"} << "";
        // A non-empty validity answer is shown and stops the save before checkEntryChanged.
        QTest::newRow("owner finds it invalid")
            << false << 0 << QString() << QStringList{"Ort fehlt", "", "", "", ""} << QList<int>{}
            << false << QStringList{"valid"} << QStringList{"Ort fehlt|400"} << "Berlin";
        // Both checks pass and nothing was renamed, so no box appears and nothing is written.
        QTest::newRow("nothing changed")
            << false << 0 << QString() << ok << QList<int>{} << false
            << QStringList{"valid", "changed"} << QStringList{} << "Berlin";
        // A change reported by the owner becomes the question, and overwriting then calls update.
        QTest::newRow("other field changed, overwrite")
            << false << 0 << QString() << QStringList{"", changed, "", "", ""}
            << QList<int>{overwrite} << false << QStringList{"valid", "changed", "update"}
            << QStringList{changed + todo + "|" + overwriteOrCancel} << "Berlin";
        QTest::newRow("other field changed, cancel")
            << false << 0 << QString() << QStringList{"", changed, "", "", ""} << QList<int>{cancel}
            << false << QStringList{"valid", "changed"}
            << QStringList{changed + todo + "|" + overwriteOrCancel} << "Berlin";
        // A rename without the new-entry item updates at once, with no question.
        QTest::newRow("renamed without inserts")
            << false << 0 << "Bonn" << ok << QList<int>{} << false << QStringList{"valid", "update"}
            << QStringList{} << "Bonn";
        // The refusal text of update is shown, and the item goes back to Berlin.
        QTest::newRow("renamed without inserts, update refused")
            << false << 0 << "Bonn" << QStringList{"", "", "gesperrt", "", ""} << QList<int>{}
            << false << QStringList{"valid", "update"} << QStringList{"gesperrt|400"} << "Berlin";
        QTest::newRow("renamed with inserts, overwrite")
            << true << 1 << "Bonn" << ok << QList<int>{overwrite} << false
            << QStringList{"valid", "update"} << QStringList{renamed + todo + "|" + allChoices}
            << "Bonn";
        // Index 1 is Berlin because of the new-entry item; choosing a new entry calls insert and
        // leaves the Berlin item unchanged.
        QTest::newRow("renamed with inserts, new entry")
            << true << 1 << "Bonn" << ok << QList<int>{insertNew} << false
            << QStringList{"valid", "insert"} << QStringList{renamed + todo + "|" + allChoices}
            << "Berlin";
        // Editing the empty item at index 0 is an insertion, so nothing is asked and the item
        // stays empty.
        QTest::newRow("new-entry item inserts without asking")
            << true << 0 << "Bonn" << ok << QList<int>{} << false << QStringList{"valid", "insert"}
            << QStringList{} << "";
        QTest::newRow("insert refused")
            << true << 0 << "Bonn" << QStringList{"", "", "", "doppelt", ""} << QList<int>{}
            << false << QStringList{"valid", "insert"} << QStringList{"doppelt|400"} << "";
        // The empty item cannot be removed; the owner is not asked.
        QTest::newRow("remove new-entry item")
            << true << 0 << QString() << ok << QList<int>{} << true << QStringList{}
            << QStringList{"Der Eintrag befindet sich noch nicht in der Datenbank|400"} << "";
        // A "no" to the delete question stops before the owner is asked.
        QTest::newRow("remove, no")
            << false << 1 << QString() << ok << QList<int>{no} << true << QStringList{}
            << QStringList{"Are sure you want to delete 'Köln'?|4000|10000"} << "Köln";
        QTest::newRow("remove, yes")
            << false << 1 << QString() << ok << QList<int>{yes} << true << QStringList{"remove"}
            << QStringList{"Are sure you want to delete 'Köln'?|4000|10000"} << "Köln";
        // The removal is confirmed, but the owner's refusal is shown in a second box.
        QTest::newRow("remove refused")
            << false << 1 << QString() << QStringList{"", "", "", "", "wird noch benutzt"}
            << QList<int>{yes} << true << QStringList{"remove"}
            << QStringList{"Are sure you want to delete 'Köln'?|4000|10000",
                           "wird noch benutzt|400"}
            << "Köln";
    }

    void saveAndRemove()
    {
        QFETCH(bool, inserts);
        QFETCH(int, current);
        QFETCH(QString, edit);
        QFETCH(QStringList, ownerTexts);
        QFETCH(QList<int>, answers);
        QFETCH(bool, remove);
        QFETCH(QStringList, calls);
        QFETCH(QStringList, boxes);
        QFETCH(QString, itemText);

        // No buttons (flags 0); a width of -1 leaves the combo box at least 200 wide, as
        // widthLeavesRoomForTheButtons checks.
        OrvoDBSelector selector(nullptr, 0, -1);
        selector.setWindowTitle("Tarv2008-Qt");
        // Both branches make the box editable so setEditText works; only allowNewEntries adds the
        // empty item.
        if (inserts)
            allowNewEntries(selector);
        else
            selector.comboBox()->setEditable(true);
        // A negative current index stands for an empty list.
        selector.setStringList(current < 0 ? QList<OrvoDBString>{} : stored);
        if (current >= 0)
            selector.comboBox()->setCurrentIndex(current);
        if (!edit.isNull())
            selector.comboBox()->setEditText(edit);
        // Without an edit, editedText must equal the text of the selected entry.
        QCOMPARE(selector.editedText(), edit.isNull() ? selector.originalText() : edit);

        // The answers are set before the action so every signal it emits gets this row's texts.
        Owner owner;
        owner.connectTo(selector);
        owner.validText = ownerTexts.at(0);
        owner.changedText = ownerTexts.at(1);
        owner.updateText = ownerTexts.at(2);
        owner.insertText = ownerTexts.at(3);
        owner.removeText = ownerTexts.at(4);
        // Queued ahead, because each box is answered from the queue when it opens.
        for (int answer : answers)
            environment.queueChoice(answer);

        if (remove)
            selector.remove();
        else
            selector.save();

        QCOMPARE(owner.calls, calls);
        QStringList joined;
        // Every box has to carry the selector's window title.
        for (const auto& box : environment.boxes()) {
            QCOMPARE(box.title, QString("Tarv2008-Qt"));
            joined << (QStringList(box.text) + box.buttons).join("|");
        }
        QCOMPARE(joined, boxes);
        // Shows whether the item was renamed, kept or restored after the action.
        QCOMPARE(selector.comboBox()->itemText(selector.comboBox()->currentIndex()), itemText);
    }

    void listsWithAndWithoutNewEntryItem()
    {
        // A selector with only a delete button and no new-entry item.
        OrvoDBSelector plain(nullptr, OrvoDBSelector::DeleteButton, -1);
        auto* deleteButton = plain.findChild<QPushButton*>();
        plain.setStringList(QList<OrvoDBString>{});
        // With nothing to select, delete is disabled and there is no current ID.
        QVERIFY(!deleteButton->isEnabled());
        QCOMPARE(plain.currentID(), 0);

        OrvoDBSelector withNew(nullptr, OrvoDBSelector::DeleteButton, -1);
        allowNewEntries(withNew);
        // Even an empty list gets the new-entry item, and delete stays enabled for it.
        withNew.setStringList(QList<OrvoDBString>{});
        QCOMPARE(itemsOf(withNew), QStringList({""}));
        QVERIFY(withNew.findChild<QPushButton*>()->isEnabled());

        withNew.setStringList(stored);
        QCOMPARE(itemsOf(withNew), QStringList({"", "Berlin", "Köln"}));
        // An unknown text with true goes into the new-entry item at index 0 instead of being
        // rejected.
        withNew.setCurrentText("Potsdam", true);
        QCOMPARE(withNew.comboBox()->currentIndex(), 0);
        QCOMPARE(withNew.comboBox()->itemText(0), QString("Potsdam"));
        QCOMPARE(withNew.editedText(), QString("Potsdam"));
    }

    void refillingSelectsTheShownEntryAgain()
    {
        OrvoDBSelector selector(nullptr, 0, -1);
        // The list owns its entries and deletes them with itself.
        QPtrList<OrvoDBString*> owned;
        owned.setAutoDelete(true);
        owned.append(new OrvoDBString("Berlin", 1));
        owned.append(new OrvoDBString("Köln", 2));
        selector.setStringList(owned);
        selector.setCurrentID(2);

        // Created after setCurrentID(2), so only the emissions caused by the refill are counted.
        QSignalSpy entries(&selector, &OrvoDBSelector::entrySelected);
        owned.prepend(new OrvoDBString("Aachen", 3));
        // After the prepend, Köln moves from index 1 to 2; the refill selects it again by ID 2 and
        // reports it once.
        selector.update();
        QCOMPARE(itemsOf(selector), QStringList({"Aachen", "Berlin", "Köln"}));
        QCOMPARE(selector.currentID(), 2);
        QCOMPARE(entries.count(), 1);
        QCOMPARE(entries.at(0).at(0).value<const OrvoDBString*>()->text, QString("Köln"));
    }

    void selectionByTextAndIdIsExact()
    {
        OrvoDBSelector selector(nullptr, 0, -1);
        selector.setStringList(stored);
        selector.setCurrentID(2);
        QSignalSpy ids(&selector, &OrvoDBSelector::idSelected);

        // An unknown ID changes neither the selection nor emits idSelected.
        selector.setCurrentID(9);
        QCOMPARE(ids.count(), 0);
        QCOMPARE(selector.currentID(), 2);

        selector.setCurrentText("Berlin");
        QCOMPARE(selector.currentID(), 1);
        QCOMPARE(ids.last().at(0).toInt(), 1);
        QCOMPARE(selector.currentEntry().text, QString("Berlin"));

        selector.setCurrentID(2);
        ids.clear();
        // Text matching is case-sensitive: "köln" matches nothing, and the selection moves to
        // index 0, Berlin with ID 1.
        selector.setCurrentText("köln");
        QCOMPARE(selector.comboBox()->currentIndex(), 0);
        QCOMPARE(ids.last().at(0).toInt(), 1);
        QCOMPARE(selector.editedText(), QString("Berlin"));
    }

    void editToggleEditsAndSavesWhenLeft()
    {
        OrvoDBSelector selector(nullptr, OrvoDBSelector::EditToggle, -1);
        auto* toggle = selector.findChild<QPushButton*>();
        // The toggle stays disabled while the list is empty, even after enableEdit(true).
        QVERIFY(!toggle->isEnabled());
        selector.enableEdit(true);
        QVERIFY(!toggle->isEnabled());

        selector.setStringList(stored);
        selector.enableEdit(true);
        QVERIFY(toggle->isEnabled());
        // With a toggle, enabling edits alone does not make the box editable.
        QVERIFY(!selector.comboBox()->isEditable());

        Owner owner;
        owner.connectTo(selector);
        toggle->click();
        QVERIFY(selector.comboBox()->isEditable());
        QCOMPARE(selector.editedText(), QString("Berlin"));
        selector.comboBox()->setEditText("Bonn");
        // Leaving edit mode saves through the owner, so the rename reaches the list.
        toggle->click();
        QVERIFY(!selector.comboBox()->isEditable());
        QCOMPARE(owner.calls, QStringList({"valid", "update"}));
        QCOMPARE(itemsOf(selector), QStringList({"Bonn", "Köln"}));

        selector.enableEdit(false);
        QVERIFY(!toggle->isEnabled());
        // Without a toggle, enableEdit makes the box editable directly.
        OrvoDBSelector withoutToggle(nullptr, 0, -1);
        withoutToggle.setStringList(stored);
        withoutToggle.enableEdit(true);
        QVERIFY(withoutToggle.comboBox()->isEditable());
    }

    void sortToggleOnlyReportsTheOrder()
    {
        OrvoDBSelector selector(nullptr, OrvoDBSelector::SortToggle, -1);
        selector.setStringList(stored);
        QSignalSpy orders(&selector, &OrvoDBSelector::sortOrderChanged);
        // The click reports SORT_REVERSED, but the list keeps its order; sorting is left to the
        // receiver.
        selector.findChild<QPushButton*>()->click();
        QCOMPARE(orders.count(), 1);
        QCOMPARE(orders.at(0).at(0).value<OrvoDBSelector::sortOrder_t>(),
                 OrvoDBSelector::SORT_REVERSED);
        QCOMPARE(itemsOf(selector), QStringList({"Berlin", "Köln"}));
        selector.setSortOrder(OrvoDBSelector::SORT_NORMAL);
        QCOMPARE(orders.count(), 2);
        // Setting the order it already has emits nothing.
        selector.setSortOrder(OrvoDBSelector::SORT_NORMAL);
        QCOMPARE(orders.count(), 2);
    }

    void editLineIsLimitedOnRequest()
    {
        OrvoDBSelector selector(nullptr, 0, -1);
        selector.setStringList(stored);
        selector.enableEdit(true);
        // A limit of 12 sets the line edit's maximum length to 12 and the minimum contents length
        // to 9.
        selector.setMaxEdit(12);
        QCOMPARE(selector.comboBox()->lineEdit()->maxLength(), 12);
        QCOMPARE(selector.comboBox()->minimumContentsLength(), 9);
        selector.comboBox()->setEditText("Bonn");
        QCOMPARE(selector.currentText(), QString("Bonn"));
        // currentText follows the edit while originalText keeps the selected entry.
        QCOMPARE(selector.originalText(), QString("Berlin"));
    }

    void aLongEntryLeavesTheWidthAsItIs_data()
    {
        QTest::addColumn<bool>("editable");
        QTest::newRow("chooser") << false;
        QTest::newRow("editable") << true;
    }

    void aLongEntryLeavesTheWidthAsItIs()
    {
        QFETCH(bool, editable);
        // A width of 0, so both selectors are sized from their contents.
        OrvoDBSelector usual(nullptr, 0, 0);
        OrvoDBSelector withLong(nullptr, 0, 0);
        usual.comboBox()->setEditable(editable);
        withLong.comboBox()->setEditable(editable);
        usual.setStringList(stored);
        withLong.setStringList(QList<OrvoDBString>(stored) << OrvoDBString(longName, 3));
        withLong.setCurrentID(3);
        // Selecting the long entry must not change either size hint.
        QCOMPARE(withLong.sizeHint(), usual.sizeHint());
        QCOMPARE(withLong.minimumSizeHint(), usual.minimumSizeHint());
    }

    void theToolTipShowsTheWholeNameAsPlainText()
    {
        // Markup and entities in the name must come back literally as plain text.
        const QString name = "<b>Rot &amp;  Weiß</b> " + longName;
        OrvoDBSelector selector(nullptr, 0, 0);
        selector.setStringList({{name, 1}, {"Berlin", 2}});
        selector.setCurrentID(1);
        const QString tip = toolTipOf(selector.comboBox());
        // The tip is rich text, so the markup in the name has to be escaped to show as written.
        QVERIFY(Qt::mightBeRichText(tip));
        QTextDocument shown;
        shown.setHtml(tip);
        QCOMPARE(shown.toPlainText(), name);
        selector.setCurrentID(2);
        // Short entries get a rich-text tip as well.
        QVERIFY(Qt::mightBeRichText(toolTipOf(selector.comboBox())));
        shown.setHtml(toolTipOf(selector.comboBox()));
        QCOMPARE(shown.toPlainText(), QString("Berlin"));
    }

    // A style that does not widen the list by itself.
    void theListShowsTheLongestEntryWhole()
    {
        // Declared before the selector, so it is destroyed after it and the combo box never holds
        // a deleted style.
        std::unique_ptr<QStyle> style(QStyleFactory::create("Windows"));
        QVERIFY(style);
        OrvoDBSelector selector(nullptr, 0, 0);
        selector.comboBox()->setStyle(style.get());
        selector.setStringList({{"Berlin", 1}, {longName, 2}});
        selector.show();
        QVERIFY(QTest::qWaitForWindowExposed(&selector));
        selector.comboBox()->showPopup();
        const QAbstractItemView* list = selector.comboBox()->view();
        QVERIFY(list->isVisible());
        // The popup's viewport has to be at least as wide as the long name's text.
        const int wanted = list->fontMetrics().horizontalAdvance(longName);
        QVERIFY2(list->viewport()->width() >= wanted,
                 qPrintable(QString("%1 < %2").arg(list->viewport()->width()).arg(wanted)));
        selector.comboBox()->hidePopup();
    }

    void widthLeavesRoomForTheButtons()
    {
        const int buttons = OrvoDBSelector::SaveButton | OrvoDBSelector::DeleteButton;
        // With Save and Delete, 60 leaves the combo box at most 50.
        OrvoDBSelector narrow(nullptr, buttons, 60);
        QCOMPARE(narrow.comboBox()->maximumWidth(), 50);
        OrvoDBSelector fitting(nullptr, buttons, 260);
        int buttonWidths = 0;
        for (const QPushButton* button : fitting.findChildren<QPushButton*>())
            buttonWidths += button->sizeHint().width();
        // The buttons' size hints are taken from the total width; here more than 150 remains.
        QCOMPARE(fitting.comboBox()->maximumWidth(), 260 - buttonWidths);
        QVERIFY(fitting.comboBox()->maximumWidth() > 150);
        OrvoDBSelector wide(nullptr, 0, 300);
        QCOMPARE(wide.comboBox()->maximumWidth(), 300);
        // -1 gives no maximum but a minimum width of 200.
        OrvoDBSelector free(nullptr, 0, -1);
        QCOMPARE(free.comboBox()->minimumWidth(), 200);
    }
};

QTEST_MAIN(TestOrvoDBSelector)
#include "tst_OrvoDBSelector.moc"
