#include "treeselection.h"

#include <QJSEngine>
#include <QSignalSpy>
#include <QtTest>

namespace {

using Rows = QList<int>;

Rows rows(const QVariantList &list)
{
    Rows result;
    for (const QVariant &value : list)
        result.append(value.toInt());
    return result;
}

// A selection in a given state, with spies on what the view would report.
struct Fixture
{
    explicit Fixture(int current, const Rows &chosen = {})
    {
        for (int index : chosen)
            selection.toggle(index);
        selection.setCurrentIndex(current);
    }

    TreeSelection selection;
    QSignalSpy selected{&selection, &TreeSelection::itemSelected};
    QSignalSpy deselected{&selection, &TreeSelection::itemDeselected};
};

QVariantMap record(const QString &id, int level, const QString &parent = QString())
{
    QVariantMap object{{QStringLiteral("ID"), id}, {QStringLiteral("LEVEL"), level}};
    if (!parent.isEmpty())
        object.insert(QStringLiteral("PARENT"), parent);
    return object;
}

// The update queue's two removals, as it declares them.
class MapUpdater : public QObject
{
    Q_OBJECT

public:
    QStringList calls;

    Q_INVOKABLE bool removeProject(const QVariantMap &project)
    {
        calls.append(QStringLiteral("project ") + project.value(QStringLiteral("ID")).toString());
        return true;
    }
    Q_INVOKABLE bool removeContext(const QVariantMap &context)
    {
        calls.append(QStringLiteral("context ") + context.value(QStringLiteral("ID")).toString());
        return true;
    }
};

} // namespace

// The tree view's selection without a view: what each kind of click does to
// the current row and the chosen rows and what it reports, the removal order
// and the walk up a parent chain.
class TestTreeSelection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void clicks_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<Rows>("chosen");
        QTest::addColumn<QString>("click");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("currentAfter");
        QTest::addColumn<Rows>("chosenAfter");
        QTest::addColumn<QString>("reported");

        QTest::newRow("plain click makes the row current") << -1 << Rows{} << "click" << 3 << 3 << Rows{} << "selected";
        QTest::newRow("plain click on the current row deselects it")
            << 3 << Rows{} << "click" << 3 << -1 << Rows{} << "deselected";
        QTest::newRow("plain click lets chosen rows go") << -1 << Rows{1, 2} << "click" << 2 << 2 << Rows{} << "selected";
        QTest::newRow("Ctrl-click adds the current row first")
            << 4 << Rows{} << "toggle" << 1 << 4 << Rows{1, 4} << "";
        QTest::newRow("Ctrl-click takes a chosen row out") << -1 << Rows{1, 5} << "toggle" << 5 << -1 << Rows{1} << "";
        QTest::newRow("Ctrl-click on the chosen current row ends the current row")
            << 5 << Rows{1, 5} << "toggle" << 5 << -1 << Rows{1} << "";
        QTest::newRow("chosen rows sort by number, 10 after 9")
            << -1 << Rows{9} << "toggle" << 10 << -1 << Rows{9, 10} << "";
        QTest::newRow("Shift-click from the current row upwards")
            << 6 << Rows{} << "extendTo" << 3 << 6 << Rows{3, 4, 5, 6} << "";
        QTest::newRow("Shift-click from the first chosen row")
            << -1 << Rows{2, 7} << "extendTo" << 4 << -1 << Rows{2, 3, 4} << "";
        QTest::newRow("Shift-click with nothing chosen is a plain click")
            << -1 << Rows{} << "extendTo" << 4 << 4 << Rows{} << "selected";
        QTest::newRow("a context menu makes its row current")
            << 1 << Rows{} << "openContextMenu" << 2 << 2 << Rows{} << "selected";
        QTest::newRow("a context menu on the current row reports nothing")
            << 2 << Rows{} << "openContextMenu" << 2 << 2 << Rows{} << "";
        QTest::newRow("a context menu over chosen rows keeps them")
            << -1 << Rows{1, 2} << "openContextMenu" << 3 << -1 << Rows{1, 2} << "";
        QTest::newRow("back to the row above") << 2 << Rows{} << "goBack" << -1 << 1 << Rows{} << "selected";
        QTest::newRow("back from the first row leaves none") << 0 << Rows{} << "goBack" << -1 << -1 << Rows{} << "deselected";
        QTest::newRow("back without a current row does nothing") << -1 << Rows{} << "goBack" << -1 << -1 << Rows{} << "";
        QTest::newRow("clear ends both, silently") << 2 << Rows{0, 1} << "clear" << -1 << -1 << Rows{} << "";
    }

    void clicks()
    {
        QFETCH(int, current);
        QFETCH(Rows, chosen);
        QFETCH(QString, click);
        QFETCH(int, index);
        QFETCH(int, currentAfter);
        QFETCH(Rows, chosenAfter);
        QFETCH(QString, reported);

        Fixture fixture(current, chosen);
        QCOMPARE(fixture.selection.currentIndex(), current);
        QCOMPARE(rows(fixture.selection.selectedItems()), chosen);
        fixture.selected.clear();
        QSignalSpy focus(&fixture.selection, &TreeSelection::focusRequested);
        if (index >= 0)
            QVERIFY(QMetaObject::invokeMethod(&fixture.selection, click.toLatin1().constData(), Q_ARG(int, index)));
        else
            QVERIFY(QMetaObject::invokeMethod(&fixture.selection, click.toLatin1().constData()));

        QCOMPARE(fixture.selection.currentIndex(), currentAfter);
        QCOMPARE(rows(fixture.selection.selectedItems()), chosenAfter);
        QCOMPARE(fixture.selection.selectionCount(), chosenAfter.size());
        QCOMPARE(fixture.selected.count(), reported == QLatin1String("selected") ? 1 : 0);
        QCOMPARE(fixture.deselected.count(), reported == QLatin1String("deselected") ? 1 : 0);
        // Only a row that joined the chosen ones takes the focus.
        const bool joined = click == QLatin1String("toggle") && chosenAfter.contains(index);
        QCOMPARE(focus.count(), joined ? 1 : 0);
    }

    // The current row changes before the view is told, so a handler of the
    // signal reads the new row.
    void currentRowChangesBeforeTheReport()
    {
        TreeSelection selection;
        int seen = -2;
        connect(&selection, &TreeSelection::itemSelected, this, [&] { seen = selection.currentIndex(); });
        selection.click(4);
        QCOMPARE(seen, 4);
    }

    void withoutModel()
    {
        TreeSelection selection;
        QVERIFY(!selection.record(0).isValid());
        selection.goForward();
        QCOMPARE(selection.currentIndex(), -1);
        QSignalSpy selected(&selection, &TreeSelection::itemSelected);
        QSignalSpy deselected(&selection, &TreeSelection::itemDeselected);
        selection.selectById(QStringLiteral("p"), true);
        QCOMPARE(selected.count() + deselected.count(), 0);
    }

    void removalOrder_data()
    {
        QTest::addColumn<QVariantList>("records");
        QTest::addColumn<Rows>("order");
        QTest::newRow("a folder and its project") << QVariantList{record(QStringLiteral("f"), 0), record(QStringLiteral("p"), 1)}
                                                  << Rows{1, 0};
        QTest::newRow("three levels given top down, siblings in their order")
            << QVariantList{record(QStringLiteral("a"), 0), record(QStringLiteral("c"), 2), record(QStringLiteral("b"), 1),
                            record(QStringLiteral("d"), 1)}
            << Rows{1, 2, 3, 0};
        QTest::newRow("the kept object stays") << QVariantList{record(QStringLiteral("osa"), 0), record(QStringLiteral("p"), 0)}
                                               << Rows{1};
        QTest::newRow("No context stays") << QVariantList{record(QString(), 0), record(QStringLiteral("x"), 0),
                                                          record(QStringLiteral("y"), 1)}
                                          << Rows{2, 1};
        QTest::newRow("no level counts as a root") << QVariantList{QVariantMap{{QStringLiteral("ID"), QStringLiteral("r")}},
                                                                   record(QStringLiteral("s"), 1)}
                                                   << Rows{1, 0};
    }

    void removalOrder()
    {
        QFETCH(QVariantList, records);
        QFETCH(Rows, order);
        QCOMPARE(rows(TreeSelection::removalOrder(records, QStringLiteral("osa"))), order);
    }

    // The update queue takes each record as a map: deepest first, projects
    // and folders (a FOLDER key) to its project removal, contexts to its
    // context removal.
    void removeThroughTheQueue()
    {
        MapUpdater updater;
        QVariantMap folder = record(QStringLiteral("f"), 0);
        folder.insert(QStringLiteral("FOLDER"), true);
        QVariantMap project = record(QStringLiteral("p"), 1, QStringLiteral("f"));
        project.insert(QStringLiteral("FOLDER"), false);
        TreeSelection::remove({folder, project, record(QStringLiteral("c"), 0), record(QString(), 0)}, &updater,
                              QStringLiteral("osa"));
        QCOMPARE(updater.calls, (QStringList{QStringLiteral("project p"), QStringLiteral("project f"),
                                             QStringLiteral("context c")}));
        TreeSelection::remove({folder}, nullptr, QStringLiteral("osa"));
    }

    void liesWithin_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("ancestor");
        QTest::addColumn<bool>("within");
        QTest::newRow("itself") << "c" << "c" << true;
        QTest::newRow("a grandchild") << "c" << "a" << true;
        QTest::newRow("a parent is not within its child") << "a" << "c" << false;
        QTest::newRow("another branch") << "c" << "x" << false;
        QTest::newRow("no ancestor") << "c" << "" << false;
        QTest::newRow("a chain to a missing record ends") << "orphan" << "a" << false;
        QTest::newRow("a circular chain ends") << "loop1" << "a" << false;
        QTest::newRow("a circular chain still finds its members") << "loop1" << "loop2" << true;
    }

    void liesWithin()
    {
        QFETCH(QString, object);
        QFETCH(QString, ancestor);
        QFETCH(bool, within);
        QJSEngine engine;
        const QJSValue lookup = engine.evaluate(QStringLiteral(
            "(function() {"
            "  var records = { a: { ID: 'a' }, b: { ID: 'b', PARENT: 'a' }, c: { ID: 'c', PARENT: 'b' },"
            "                  x: { ID: 'x', PARENT: '' }, orphan: { ID: 'orphan', PARENT: 'gone' },"
            "                  loop1: { ID: 'loop1', PARENT: 'loop2' }, loop2: { ID: 'loop2', PARENT: 'loop1' } };"
            "  return function(id) { return records[id] || null };"
            "})()"));
        QVERIFY(lookup.isCallable());
        QCOMPARE(TreeSelection::liesWithin(object, ancestor, lookup), within);
    }
};

QTEST_GUILESS_MAIN(TestTreeSelection)
#include "tst_treeselection.moc"
