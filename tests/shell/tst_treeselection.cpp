/*
 * Qt Test cases for TreeSelection, the tree view's selection logic taken apart from the view. The
 * clicks table starts a selection in a given state, calls a slot by name and checks the current
 * row, the chosen rows, the itemSelected, itemDeselected, focusRequested and rowChosen signals and
 * the userChose flag. Other cases check the order in which chosen records are removed, and the
 * real removal through an UpdateQueue over a store fixture with task, project and context
 * handlers. They also check how the user's choice is kept or let go over a project tree model, and
 * the walk up a parent chain through a JavaScript lookup. The store cases turn on the test mode of
 * QStandardPaths first, so they keep to test locations.
 */
#include "treeselection.h"

#include "../domain/storefixture.h"
#include "contexthandler.h"
#include "projecthandler.h"
#include "settingsfile.h"
#include "sortmodel.h"
#include "taskhandler.h"
#include "updatequeue.h"

#include <QJSEngine>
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

// A selection in a given state, with spies on what the view would report.
struct Fixture
{
    // The chosen rows are toggled before any row is current; toggling with a current row would add
    // that row to the chosen ones too.
    explicit Fixture(int current, const Rows &chosen = {})
    {
        for (int index : chosen)
            selection.toggle(index);
        selection.setCurrentIndex(current);
    }

    TreeSelection selection;
    // Members are built before the constructor body runs, so the spies also catch the setup's
    // signals, which clicks() clears.
    QSignalSpy selected{&selection, &TreeSelection::itemSelected};
    QSignalSpy deselected{&selection, &TreeSelection::itemDeselected};
};

// A record with ID and LEVEL; PARENT is added only when one is given, so an empty parent means no
// key at all.
QVariantMap record(const QString &id, int level, const QString &parent = QString())
{
    QVariantMap object{{QStringLiteral("ID"), id}, {QStringLiteral("LEVEL"), level}};
    if (!parent.isEmpty())
        object.insert(QStringLiteral("PARENT"), parent);
    return object;
}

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
        // The user chose on the row: the window's commands turn to the tree.
        QTest::addColumn<bool>("userChose");

        // Each row: current row and chosen rows before, the slot, its argument (-1 for none), the
        // current and chosen rows after, the signal expected and whether the user chose.
        QTest::newRow("plain click makes the row current")
            << -1 << Rows{} << "click" << 3 << 3 << Rows{} << "selected" << true;
        QTest::newRow("plain click on the current row keeps it")
            << 3 << Rows{} << "click" << 3 << 3 << Rows{} << "" << true;
        QTest::newRow("plain click lets chosen rows go")
            << -1 << Rows{1, 2} << "click" << 2 << 2 << Rows{} << "selected" << true;
        // Ctrl-click with current row 4 on row 1 chooses both, sorted as 1 and 4, and row 4 stays
        // current.
        QTest::newRow("Ctrl-click adds the current row first")
            << 4 << Rows{} << "toggle" << 1 << 4 << Rows{1, 4} << "" << true;
        QTest::newRow("Ctrl-click takes a chosen row out")
            << -1 << Rows{1, 5} << "toggle" << 5 << -1 << Rows{1} << "" << true;
        // Toggling the current row out of the chosen ones also clears the current row, down to -1.
        QTest::newRow("Ctrl-click on the chosen current row ends the current row")
            << 5 << Rows{1, 5} << "toggle" << 5 << -1 << Rows{1} << "" << true;
        // Rows sort as numbers, so 10 comes after 9 instead of before it.
        QTest::newRow("chosen rows sort by number, 10 after 9")
            << -1 << Rows{9} << "toggle" << 10 << -1 << Rows{9, 10} << "" << true;
        // From current row 6 to row 3, every row in between is chosen and 6 stays current.
        QTest::newRow("Shift-click from the current row upwards")
            << 6 << Rows{} << "extendTo" << 3 << 6 << Rows{3, 4, 5, 6} << "" << true;
        // With no current row the first chosen row (2) anchors the range, and row 7 drops out of
        // the new choice.
        QTest::newRow("Shift-click from the first chosen row")
            << -1 << Rows{2, 7} << "extendTo" << 4 << -1 << Rows{2, 3, 4} << "" << true;
        // With no current row and nothing chosen there is no anchor, so the Shift-click acts as a
        // plain click.
        QTest::newRow("Shift-click with nothing chosen is a plain click")
            << -1 << Rows{} << "extendTo" << 4 << 4 << Rows{} << "selected" << true;
        QTest::newRow("a context menu makes its row current")
            << 1 << Rows{} << "openContextMenu" << 2 << 2 << Rows{} << "selected" << true;
        QTest::newRow("a context menu on the current row reports nothing")
            << 2 << Rows{} << "openContextMenu" << 2 << 2 << Rows{} << "" << true;
        // Over chosen rows the menu leaves them chosen and sets no current row.
        QTest::newRow("a context menu over chosen rows keeps them")
            << -1 << Rows{1, 2} << "openContextMenu" << 3 << -1 << Rows{1, 2} << "" << true;
        // goBack steps to the row above and reports it, but it is not the user's choice.
        QTest::newRow("back to the row above") << 2 << Rows{} << "goBack" << -1 << 1 << Rows{} << "selected" << false;
        // From row 0 there is no row above, so the current row ends and a deselection is reported.
        QTest::newRow("back from the first row leaves none")
            << 0 << Rows{} << "goBack" << -1 << -1 << Rows{} << "deselected" << false;
        QTest::newRow("back without a current row does nothing")
            << -1 << Rows{} << "goBack" << -1 << -1 << Rows{} << "" << false;
        // clear drops both the current row and the chosen rows without any signal.
        QTest::newRow("clear ends both, silently") << 2 << Rows{0, 1} << "clear" << -1 << -1 << Rows{} << "" << false;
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
        QFETCH(bool, userChose);

        Fixture fixture(current, chosen);
        QCOMPARE(fixture.selection.currentIndex(), current);
        QCOMPARE(rows(fixture.selection.selectedItems()), chosen);
        fixture.selected.clear();
        QSignalSpy focus(&fixture.selection, &TreeSelection::focusRequested);
        QSignalSpy chose(&fixture.selection, &TreeSelection::rowChosen);
        // A slot that takes a row gets the index, the others are called bare; invokeMethod returns
        // false when no such invokable exists.
        if (index >= 0)
            QVERIFY(QMetaObject::invokeMethod(&fixture.selection, click.toLatin1().constData(), Q_ARG(int, index)));
        else
            QVERIFY(QMetaObject::invokeMethod(&fixture.selection, click.toLatin1().constData()));

        QCOMPARE(fixture.selection.currentIndex(), currentAfter);
        QCOMPARE(rows(fixture.selection.selectedItems()), chosenAfter);
        // selectionCount always agrees with the size of the chosen list.
        QCOMPARE(fixture.selection.selectionCount(), chosenAfter.size());
        QCOMPARE(fixture.selected.count(), reported == QLatin1String("selected") ? 1 : 0);
        QCOMPARE(fixture.deselected.count(), reported == QLatin1String("deselected") ? 1 : 0);
        // Only a row that joined the chosen ones takes the focus.
        const bool joined = click == QLatin1String("toggle") && chosenAfter.contains(index);
        QCOMPARE(focus.count(), joined ? 1 : 0);
        QCOMPARE(chose.count(), userChose ? 1 : 0);
        // The userChose flag agrees with whether rowChosen was sent.
        QCOMPARE(fixture.selection.userChose(), userChose);
    }

    // The current row changes before the view is told, so a handler of the
    // signal reads the new row.
    void currentRowChangesBeforeTheReport()
    {
        TreeSelection selection;
        // -2 is neither a row nor the -1 of no row, so any value the handler writes shows.
        int seen = -2;
        connect(&selection, &TreeSelection::itemSelected, this, [&] { seen = selection.currentIndex(); });
        selection.click(4);
        QCOMPARE(seen, 4);
    }

    void withoutModel()
    {
        TreeSelection selection;
        // Without a model no record can be read, goForward stays at -1, and selectById reports
        // nothing.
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
        // The deeper record comes first: the project at level 1, then its folder at level 0.
        QTest::newRow("a folder and its project")
            << QVariantList{record(QStringLiteral("f"), 0), record(QStringLiteral("p"), 1)} << Rows{1, 0};
        // Deepest level first, equal levels in their given order: c (2) at index 1, then b and d
        // (1) at 2 and 3, then a (0) at 0.
        QTest::newRow("three levels given top down, siblings in their order")
            << QVariantList{record(QStringLiteral("a"), 0), record(QStringLiteral("c"), 2),
                            record(QStringLiteral("b"), 1), record(QStringLiteral("d"), 1)}
            << Rows{1, 2, 3, 0};
        // The record whose ID equals the kept ID, here "osa", is left out.
        QTest::newRow("the kept object stays")
            << QVariantList{record(QStringLiteral("osa"), 0), record(QStringLiteral("p"), 0)} << Rows{1};
        // The empty ID ("No context") is left out; y at level 1 comes before x at level 0.
        QTest::newRow("No context stays")
            << QVariantList{record(QString(), 0), record(QStringLiteral("x"), 0), record(QStringLiteral("y"), 1)}
            << Rows{2, 1};
        // A record with no LEVEL key is sorted as level 0.
        QTest::newRow("no level counts as a root")
            << QVariantList{QVariantMap{{QStringLiteral("ID"), QStringLiteral("r")}}, record(QStringLiteral("s"), 1)}
            << Rows{1, 0};
    }

    void removalOrder()
    {
        QFETCH(QVariantList, records);
        QFETCH(Rows, order);
        // The result holds indexes into records, not IDs.
        QCOMPARE(rows(TreeSelection::removalOrder(records, QStringLiteral("osa"))), order);
    }

    // GIVEN a folder with a project and a context in the store, WHEN the
    // three are removed through the update queue, THEN each goes from the
    // store, deepest first: projects and folders (a FOLDER key) by the
    // project removal, contexts by the context removal; "No context" and the
    // kept object stay.
    // GIVEN a row the user chose WHEN the tree is read anew and the same
    // node chosen again THEN it stays the user's choice; WHEN the program
    // chooses another node, the user chooses elsewhere or the tree steps
    // back THEN it is not the user's choice any more.
    void choiceLetGo()
    {
        QStandardPaths::setTestModeEnabled(true);
        std::unique_ptr<StoreFixture> fixture;
        StoreFixture::renew(fixture);
        SettingsFile settingsFile;
        const std::unique_ptr<Settings> settings = settingsFile.open();
        ProjectHandler projects(nullptr, settings.get(), StoreFixture::store());
        const QString first = StoreFixture::createProject(QStringLiteral("first"));
        const QString second = StoreFixture::createProject(QStringLiteral("second"));
        // The handler returns the model in a QVariant and the test takes ownership of it.
        std::unique_ptr<SortModel> model(qvariant_cast<SortModel *>(projects.getProjectTreeModel()));
        QVERIFY(model);
        TreeSelection selection;
        selection.setModel(model.get());
        QSignalSpy changes(&selection, &TreeSelection::userChoseChanged);
        const int at = model->getIndexByObjectId(second);
        // The second project must sit below row 0, so that at - 1 is a valid row for the toggle
        // further down.
        QVERIFY(at > 0);

        selection.click(at);
        QVERIFY(selection.userChose());
        // Choosing the same node again by ID keeps the user's choice, as when the tree is read
        // anew.
        selection.selectById(second, false);
        QVERIFY(selection.userChose());
        // Choosing another node by ID lets the user's choice go.
        selection.selectById(first, true);
        QVERIFY(!selection.userChose());
        selection.openContextMenu(at);
        QVERIFY(selection.userChose());
        // releaseChoice clears only the flag; the current row stays where it was.
        selection.releaseChoice();
        QVERIFY(!selection.userChose());
        QCOMPARE(selection.currentIndex(), at);
        selection.toggle(at - 1);
        QVERIFY(selection.userChose());
        selection.goBack();
        QVERIFY(!selection.userChose());
        // Six changes, one for each flip of the flag; choosing the same node again flipped
        // nothing.
        QCOMPARE(changes.count(), 6);
    }

    void removeThroughTheQueue()
    {
        QStandardPaths::setTestModeEnabled(true);
        std::unique_ptr<StoreFixture> fixture;
        StoreFixture::renew(fixture);
        SettingsFile settingsFile;
        const std::unique_ptr<Settings> settings = settingsFile.open();
        DatabaseHandler *store = StoreFixture::store();
        // Each handler runs over the same store, and the queue reaches them through its setters.
        TaskHandler tasks(nullptr, settings.get(), store);
        ProjectHandler projects(nullptr, settings.get(), store);
        ContextHandler contexts(nullptr, settings.get(), store);
        UpdateQueue queue;
        queue.setTaskHandler(&tasks);
        queue.setProjectHandler(&projects);
        queue.setContextHandler(&contexts);
        queue.setStore(store);
        // A folder f holding project p, a context c and a project kept at the top level.
        const QString f = StoreFixture::createFolder(QStringLiteral("f"));
        const QString p = StoreFixture::createProject(QStringLiteral("p"), f);
        const QString c = StoreFixture::createContext(QStringLiteral("c"));
        const QString kept = StoreFixture::createProject(QStringLiteral("kept"));
        // Copies a stored record and adds the LEVEL that removal sorts by.
        const auto withLevel = [](const QVariantMap *stored, int level) {
            QVariantMap record = *stored;
            record.insert(QStringLiteral("LEVEL"), level);
            return record;
        };
        QStringList removed;
        // Only updates that mark a record removed are logged, by name, in the order the store
        // sends them.
        const auto note = [&removed](const QVariantMap &record) {
            if (ObjectRecords::isRemoved(record))
                removed.append(record.value(QStringLiteral("NAME")).toString());
        };
        connect(store, &DatabaseHandler::projectUpdated, this, note);
        connect(store, &DatabaseHandler::contextUpdated, this, note);

        // Five records: f, p, c and kept, plus an empty ID for "No context"; kept is passed as the
        // kept ID.
        TreeSelection::remove({withLevel(store->getProjectById(f), 0), withLevel(store->getProjectById(p), 1),
                               withLevel(store->getContextById(c), 0), withLevel(store->getProjectById(kept), 0),
                               record(QString(), 0)},
                              &queue, kept);
        // Both store signals are disconnected before the second removal, so it logs nothing.
        disconnect(store, nullptr, this, nullptr);
        // Only the first entry is checked: p, the deepest record, goes before any other.
        QCOMPARE(removed.mid(0, 1), QStringList{QStringLiteral("p")});
        // A removed object is gone from the store or marked removed in it.
        const auto gone = [](const QVariantMap *stored) { return !stored || ObjectRecords::isRemoved(*stored); };
        QVERIFY(gone(store->getProjectById(f)));
        QVERIFY(gone(store->getProjectById(p)));
        QVERIFY(gone(store->getContextById(c)));
        QVERIFY(!gone(store->getProjectById(kept)));
        // Without a queue nothing is removed, even with no kept ID given.
        TreeSelection::remove({withLevel(store->getProjectById(kept), 0)}, nullptr, QString());
        QVERIFY(!gone(store->getProjectById(kept)));
    }

    void liesWithin_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("ancestor");
        QTest::addColumn<bool>("within");
        // An object lies within itself.
        QTest::newRow("itself") << "c"
                                << "c" << true;
        QTest::newRow("a grandchild") << "c"
                                      << "a" << true;
        QTest::newRow("a parent is not within its child") << "a"
                                                          << "c" << false;
        QTest::newRow("another branch") << "c"
                                        << "x" << false;
        QTest::newRow("no ancestor") << "c"
                                     << "" << false;
        // orphan's parent "gone" has no record, so the lookup returns null and the walk ends
        // without finding a.
        QTest::newRow("a chain to a missing record ends") << "orphan"
                                                          << "a" << false;
        // loop1 and loop2 name each other as parent; the walk ends instead of running forever and
        // never reaches a.
        QTest::newRow("a circular chain ends") << "loop1"
                                               << "a" << false;
        // Inside the loop, loop2 is still found as the parent of loop1.
        QTest::newRow("a circular chain still finds its members") << "loop1"
                                                                  << "loop2" << true;
    }

    void liesWithin()
    {
        QFETCH(QString, object);
        QFETCH(QString, ancestor);
        QFETCH(bool, within);
        QJSEngine engine;
        // The lookup is a JavaScript function returning the record for an ID or null, the way a
        // QML caller would pass it.
        const QJSValue lookup = engine.evaluate(QStringLiteral(
            "(function() {"
            "  var records = { a: { ID: 'a' }, b: { ID: 'b', PARENT: 'a' }, c: { ID: 'c', PARENT: 'b' },"
            "                  x: { ID: 'x', PARENT: '' }, orphan: { ID: 'orphan', PARENT: 'gone' },"
            "                  loop1: { ID: 'loop1', PARENT: 'loop2' }, loop2: { ID: 'loop2', PARENT: 'loop1' } };"
            "  return function(id) { return records[id] || null };"
            "})()"));
        QVERIFY(lookup.isCallable());
        // liesWithin calls the lookup for each step up the chain until it finds the ancestor or
        // the chain ends.
        QCOMPARE(TreeSelection::liesWithin(object, ancestor, lookup), within);
    }
};

// QTEST_GUILESS_MAIN runs the cases under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestTreeSelection)
#include "tst_treeselection.moc"
