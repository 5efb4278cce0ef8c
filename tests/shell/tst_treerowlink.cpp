#include "treerowlink.h"
#include "treeselection.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// A tree row as the view's rows offer themselves: the signals of what the
// user did and the fold state the arrow reads.
class Row : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool collapsable MEMBER collapsable)
    Q_PROPERTY(bool hasChildren MEMBER hasChildren)
    Q_PROPERTY(bool opened MEMBER opened)

public:
    bool collapsable = false;
    bool hasChildren = false;
    bool opened = false;

Q_SIGNALS:
    void arrowClicked();
    void itemClicked();
    void itemSelected();
    void rangeSelectionRequested();
    void contextMenuOpened();
    void requestDeleteItems();
};

using Rows = QList<int>;

Rows rows(const QVariantList &list)
{
    Rows result;
    for (const QVariant &value : list)
        result.append(value.toInt());
    return result;
}

} // namespace

// What a row reports reaches the selection with the row's index, the index
// it has now, and only from the row the link holds.
class TestTreeRowLink : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void clicksReachTheSelection_data()
    {
        QTest::addColumn<QByteArray>("signal");
        QTest::addColumn<int>("current");
        QTest::addColumn<Rows>("chosen");
        QTest::addColumn<int>("selected");

        QTest::newRow("a plain click makes the row current") << QByteArray("itemClicked") << 4 << Rows{} << 1;
        QTest::newRow("Ctrl-click chooses the current row and this one")
            << QByteArray("itemSelected") << 2 << Rows{2, 4} << 0;
        QTest::newRow("Shift-click chooses the range") << QByteArray("rangeSelectionRequested") << 2 << Rows{2, 3, 4} << 0;
        QTest::newRow("a context menu makes the row current") << QByteArray("contextMenuOpened") << 4 << Rows{} << 1;
    }

    void clicksReachTheSelection()
    {
        QFETCH(QByteArray, signal);
        QFETCH(int, current);
        QFETCH(Rows, chosen);
        QFETCH(int, selected);
        TreeSelection selection;
        selection.setCurrentIndex(2);
        QSignalSpy selectedSpy(&selection, &TreeSelection::itemSelected);
        Row row;
        TreeRowLink link;
        link.setSelection(&selection);
        link.setIndex(4);
        link.setRow(&row);
        QVERIFY(QMetaObject::invokeMethod(&row, signal.constData()));
        QCOMPARE(selection.currentIndex(), current);
        QCOMPARE(rows(selection.selectedItems()), chosen);
        QCOMPARE(selectedSpy.count(), selected);
    }

    // Rows move when rows above them open or close: the index at the time
    // of the click counts, and a row the link let go of is no longer heard.
    void theLinkFollowsItsRowAndIndex()
    {
        TreeSelection selection;
        Row first;
        Row second;
        TreeRowLink link;
        link.setSelection(&selection);
        link.setRow(&first);
        link.setIndex(1);
        link.setIndex(6);
        Q_EMIT first.itemClicked();
        QCOMPARE(selection.currentIndex(), 6);
        link.setRow(&second);
        Q_EMIT first.itemClicked();
        QCOMPARE(selection.currentIndex(), 6);
        Q_EMIT second.itemClicked();
        QCOMPARE(selection.currentIndex(), -1);
    }

    void deletingAsksTheView()
    {
        TreeSelection selection;
        QSignalSpy removal(&selection, &TreeSelection::removalRequested);
        Row row;
        TreeRowLink link;
        link.setRow(&row);
        Q_EMIT row.requestDeleteItems();
        QCOMPARE(removal.count(), 0);
        link.setSelection(&selection);
        Q_EMIT row.requestDeleteItems();
        QCOMPARE(removal.count(), 1);
    }
};

QTEST_GUILESS_MAIN(TestTreeRowLink)
#include "tst_treerowlink.moc"
