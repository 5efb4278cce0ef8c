/*
 * Qt Test cases for TreeRowLink, which passes what a tree row reports to a TreeSelection together
 * with the index the row holds at that moment. Each action is called by name on a link at row 4
 * over a selection whose current row is 2, and the test checks the current row, the chosen rows
 * and the itemSelected signals. Without a selection set, a removal request reaches nothing.
 */
#include "treerowlink.h"
#include "treeselection.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

using Rows = QList<int>;

// Turns the selection's QVariantList into plain ints so QCOMPARE can check them against a list
// literal.
Rows rows(const QVariantList &list)
{
    Rows result;
    for (const QVariant &value : list)
        result.append(value.toInt());
    return result;
}

} // namespace

// What a row reports reaches the selection with the row's index, the index
// it has now.
class TestTreeRowLink : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void clicksReachTheSelection_data()
    {
        QTest::addColumn<QString>("act");
        QTest::addColumn<int>("current");
        QTest::addColumn<Rows>("chosen");
        QTest::addColumn<int>("selected");

        // A click moves the current row from 2 to 4 and reports one selection.
        QTest::newRow("a plain click makes the row current") << "click" << 4 << Rows{} << 1;
        // Toggle keeps the current row at 2 and makes both 2 and 4 chosen, with no selection
        // reported.
        QTest::newRow("Ctrl-click chooses the current row and this one") << "toggle" << 2 << Rows{2, 4} << 0;
        // Extend chooses every row from the current row 2 to the link's row 4, both ends included.
        QTest::newRow("Shift-click chooses the range") << "extend" << 2 << Rows{2, 3, 4} << 0;
        QTest::newRow("a context menu makes the row current") << "openContextMenu" << 4 << Rows{} << 1;
    }

    void clicksReachTheSelection()
    {
        QFETCH(QString, act);
        QFETCH(int, current);
        QFETCH(Rows, chosen);
        QFETCH(int, selected);
        TreeSelection selection;
        selection.setCurrentIndex(2);
        QSignalSpy selectedSpy(&selection, &TreeSelection::itemSelected);
        TreeRowLink link;
        link.setSelection(&selection);
        link.setIndex(4);
        // The names map to member pointers, so one test body serves all four actions.
        const QHash<QString, void (TreeRowLink::*)()> acts{{QStringLiteral("click"), &TreeRowLink::click},
                                                           {QStringLiteral("toggle"), &TreeRowLink::toggle},
                                                           {QStringLiteral("extend"), &TreeRowLink::extend},
                                                           {QStringLiteral("openContextMenu"),
                                                            &TreeRowLink::openContextMenu}};
        (link.*acts.value(act))();
        QCOMPARE(selection.currentIndex(), current);
        QCOMPARE(rows(selection.selectedItems()), chosen);
        QCOMPARE(selectedSpy.count(), selected);
    }

    // Rows move when rows above them open or close: the index at the time
    // of the click counts.
    void theLinkFollowsItsIndex()
    {
        TreeSelection selection;
        TreeRowLink link;
        link.setSelection(&selection);
        link.setIndex(1);
        // Only the last index set counts: the click lands on 6, not 1.
        link.setIndex(6);
        link.click();
        QCOMPARE(selection.currentIndex(), 6);
        // A second click keeps the row current.
        link.click();
        // Clicking the current row again leaves it current.
        QCOMPARE(selection.currentIndex(), 6);
    }

    void deletingAsksTheView()
    {
        TreeSelection selection;
        QSignalSpy removal(&selection, &TreeSelection::removalRequested);
        TreeRowLink link;
        // With no selection set, the request is dropped without any signal.
        link.requestRemoval();
        QCOMPARE(removal.count(), 0);
        link.setSelection(&selection);
        link.requestRemoval();
        // Once a selection is set, the same request reaches it as one removalRequested signal.
        QCOMPARE(removal.count(), 1);
    }
};

// QTEST_GUILESS_MAIN runs the cases under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestTreeRowLink)
#include "tst_treerowlink.moc"
