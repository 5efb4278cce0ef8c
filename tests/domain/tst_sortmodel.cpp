#include "listmodel.h"
#include "objectrecord.h"
#include "settings.h"
#include "sortmodel.h"

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

namespace {

QDateTime at(int day, int hour)
{
    return QDateTime(QDate(2024, 3, day), QTime(hour, 0), Qt::UTC);
}

QVariantMap task(const QString &id, int state = 0)
{
    return {{RecordKey::Id, id},   {RecordKey::Name, id},  {RecordKey::State, state},
            {RecordKey::Period, ""}, {RecordKey::Timestamp, 100}};
}

QStringList shownIds(const QAbstractItemModel &model)
{
    QStringList ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids << model.index(row, 0).data(SortModel::RecordRole).toMap().value(RecordKey::Id).toString();
    return ids;
}

// Opens the ordering to the test and answers the hooks from the records' "HOOK" key.
class OpenSortModel : public SortModel
{
public:
    using SortModel::lessThan;

protected:
    int predefinedObjectsSort(const QVariantMap &left, const QVariantMap &right) const override
    {
        return hook(left, right, QStringLiteral("FIRST_HOOK"));
    }
    int doAdditionalSort(const QVariantMap &left, const QVariantMap &right) const override
    {
        return hook(left, right, QStringLiteral("SECOND_HOOK"));
    }

private:
    static int hook(const QVariantMap &left, const QVariantMap &right, const QString &key)
    {
        if (left.contains(key) && !right.contains(key))
            return LeftFirst;
        if (right.contains(key) && !left.contains(key))
            return RightFirst;
        return NoDecision;
    }
};

// Records owned by the test, shown through a ListModel.
class Fixture
{
public:
    explicit Fixture(const QList<QVariantMap> &records)
    {
        for (const QVariantMap &record : records)
            m_records.append(new QVariantMap(record));
        list = new ListModel([this] { return m_records; });
    }
    ~Fixture()
    {
        delete list;
        qDeleteAll(m_records);
    }
    Fixture(const Fixture &) = delete;
    Fixture &operator=(const Fixture &) = delete;

    void add(const QVariantMap &record) { m_records.append(new QVariantMap(record)); }
    QVariantMap *record(int i) const { return m_records.at(i); }

    ListModel *list = nullptr;

private:
    QList<QVariantMap *> m_records;
};

} // namespace

class TestSortModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void order_data();
    void order();
    void hooks();
    void moveItem_data();
    void moveItem();
    void moveItemSameRowSavesNothing();
    void manualOrderRestoredByNewModel();
    void newObjectStandsAbovePlacedOnes();
    void hiddenCompletedObjects();
    void orderKeptInMemoryWithoutType();
    void lookups();
    void updateAndDeletion();
};

void TestSortModel::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestSortModel::init()
{
    Settings::instance()->unsetProjectListSortHash();
    Settings::instance()->unsetContextListSortHash();
    Settings::instance()->unsetDailyPlanListSortHash();
}

void TestSortModel::order_data()
{
    QTest::addColumn<QVariantMap>("left");
    QTest::addColumn<QVariantMap>("right");
    // "left", "right" or "tie".
    QTest::addColumn<QString>("first");

    const QVariantMap a = task("a");
    const QVariantMap b = task("b");
    auto with = [](QVariantMap record, const QString &key, const QVariant &value) {
        record.insert(key, value);
        return record;
    };

    QTest::newRow("active before removed") << task("z", 0) << task("a", 1) << "left";
    QTest::newRow("removed before completed") << task("z", 1) << task("a", 2) << "left";
    QTest::newRow("completed before completed and removed") << task("a", 3) << task("z", 2) << "right";
    QTest::newRow("only a start sorts before no dates") << with(b, RecordKey::Start, at(5, 9)) << a << "left";
    QTest::newRow("a due sorts before only a start")
        << with(b, RecordKey::Start, at(1, 9)) << with(a, RecordKey::Due, at(20, 9)) << "right";
    QTest::newRow("an empty date counts as none")
        << with(a, RecordKey::Due, QString()) << with(b, RecordKey::Start, at(5, 9)) << "right";
    QTest::newRow("both due: earlier due first")
        << with(a, RecordKey::Due, at(6, 9)) << with(b, RecordKey::Due, at(5, 9)) << "right";
    QTest::newRow("one start, equal dues: by name")
        << with(with(b, RecordKey::Due, at(6, 9)), RecordKey::Start, at(1, 9)) << with(a, RecordKey::Due, at(6, 9))
        << "right";
    QTest::newRow("one start, equal dues and names: tied")
        << with(with(with(task("x"), RecordKey::Due, at(6, 9)), RecordKey::Start, at(1, 9)), RecordKey::Timestamp, 300)
        << with(with(task("y"), RecordKey::Name, "x"), RecordKey::Due, at(6, 9)) << "tie";
    QTest::newRow("equal dues: earlier start first")
        << with(with(a, RecordKey::Due, at(6, 9)), RecordKey::Start, at(3, 9))
        << with(with(b, RecordKey::Due, at(6, 9)), RecordKey::Start, at(2, 9)) << "right";
    QTest::newRow("stored seconds read as dates")
        << with(a, RecordKey::Due, at(6, 9).toSecsSinceEpoch()) << with(b, RecordKey::Due, at(5, 9)) << "right";
    QTest::newRow("no dates: by name") << b << a << "right";
    QTest::newRow("equal names: smaller change time first")
        << with(with(task("x"), RecordKey::Name, "same"), RecordKey::Timestamp, 300)
        << with(with(task("y"), RecordKey::Name, "same"), RecordKey::Timestamp, 200) << "right";
    QTest::newRow("record without STATE counts as active") << QVariantMap{{RecordKey::Name, "z"}} << task("a", 2)
                                                           << "left";
}

void TestSortModel::order()
{
    QFETCH(QVariantMap, left);
    QFETCH(QVariantMap, right);
    QFETCH(QString, first);

    Fixture fixture({left, right});
    OpenSortModel model;
    model.setSourceModel(fixture.list);
    const QModelIndex l = fixture.list->index(0);
    const QModelIndex r = fixture.list->index(1);
    QCOMPARE(model.lessThan(l, r), first == "left");
    QCOMPARE(model.lessThan(r, l), first == "right");
}

void TestSortModel::hooks()
{
    QVariantMap hooked = task("z");
    hooked.insert("FIRST_HOOK", true);
    QVariantMap additional = task("y");
    additional.insert("SECOND_HOOK", true);
    QVariantMap dated = task("a");
    dated.insert(RecordKey::Due, at(1, 9));
    QVariantMap removed = task("0", 1);
    removed.insert("FIRST_HOOK", true);

    Fixture fixture({dated, removed, additional, hooked});
    OpenSortModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setModelType("project", "hooks");
    model.setSourceModel(fixture.list);
    // The first hook outranks dates and names but not the state; the second
    // decides before the dates among unplaced rows.
    QCOMPARE(shownIds(model), (QStringList{"z", "y", "a", "0"}));

    // A manual position outranks the second hook but not the first.
    model.moveItem(2, 1);
    QCOMPARE(shownIds(model), (QStringList{"z", "a", "y", "0"}));
}

void TestSortModel::moveItem_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QStringList>("expectedRows");

    QTest::newRow("down: row 1 to 3") << 1 << 3 << QStringList{"A", "C", "D", "B", "E"};
    QTest::newRow("up: row 3 to 1") << 3 << 1 << QStringList{"A", "D", "B", "C", "E"};
    QTest::newRow("first to last") << 0 << 4 << QStringList{"B", "C", "D", "E", "A"};
}

void TestSortModel::moveItem()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QStringList, expectedRows);

    Fixture fixture({task("E"), task("C"), task("A"), task("D"), task("B")});
    SortModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setModelType("project", "project-1");
    model.setSourceModel(fixture.list);
    QCOMPARE(shownIds(model), (QStringList{"A", "B", "C", "D", "E"}));

    model.moveItem(from, to);
    QCOMPARE(shownIds(model), expectedRows);

    // Every visible row is stored at its new place.
    QHash<QString, int> expectedHash;
    for (int i = 0; i < expectedRows.size(); ++i)
        expectedHash.insert(expectedRows.at(i), i);
    QCOMPARE(Settings::instance()->getProjectListSortHash("project-1"), expectedHash);
    QVERIFY(Settings::instance()->getContextListSortHash("project-1").isEmpty());
}

void TestSortModel::moveItemSameRowSavesNothing()
{
    Fixture fixture({task("A"), task("B"), task("C")});
    SortModel model;
    model.setModelType("context", "ctx");
    model.setSourceModel(fixture.list);
    model.moveItem(2, 2);
    QVERIFY(Settings::instance()->getContextListSortHash("ctx").isEmpty());
    QCOMPARE(shownIds(model), (QStringList{"A", "B", "C"}));
}

void TestSortModel::manualOrderRestoredByNewModel()
{
    const QString day = QDate(2024, 3, 5).toString("dd.MM.yyyy");
    {
        Fixture fixture({task("A"), task("B"), task("C"), task("D")});
        SortModel model;
        model.setModelType("dailyPlan", day);
        model.setSourceModel(fixture.list);
        model.moveItem(3, 0);
        model.moveItem(3, 1);
        QCOMPARE(shownIds(model), (QStringList{"D", "C", "A", "B"}));
    }
    // The file holds the order: settings read afresh from it see it too.
    const QString file = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/settings.ini";
    Settings reread(file, "tst_sortmodel");
    QCOMPARE(reread.getDailyPlanListSortHash(day), (QHash<QString, int>{{"D", 0}, {"C", 1}, {"A", 2}, {"B", 3}}));

    Fixture fixture({task("A"), task("B"), task("C"), task("D")});
    SortModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setModelType("dailyPlan", day);
    model.setSourceModel(fixture.list);
    QCOMPARE(shownIds(model), (QStringList{"D", "C", "A", "B"}));

    // Another day's plan keeps its own order.
    SortModel otherDay;
    otherDay.setModelType("dailyPlan", QDate(2024, 3, 6).toString("dd.MM.yyyy"));
    otherDay.setSourceModel(fixture.list);
    QCOMPARE(shownIds(otherDay), (QStringList{"A", "B", "C", "D"}));

    // sort() picks up what another model of the same list saved meanwhile.
    otherDay.moveItem(0, 3);
    SortModel sameDay;
    sameDay.setModelType("dailyPlan", QDate(2024, 3, 6).toString("dd.MM.yyyy"));
    sameDay.setSourceModel(fixture.list);
    otherDay.moveItem(0, 1);
    QCOMPARE(shownIds(sameDay), (QStringList{"B", "C", "D", "A"}));
    sameDay.sort();
    QCOMPARE(shownIds(sameDay), shownIds(otherDay));
}

void TestSortModel::newObjectStandsAbovePlacedOnes()
{
    Fixture fixture({task("A"), task("B"), task("C")});
    SortModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setModelType("project", "p");
    model.setSourceModel(fixture.list);
    model.moveItem(0, 2);
    QCOMPARE(shownIds(model), (QStringList{"B", "C", "A"}));

    fixture.add(task("Z"));
    fixture.add(task("X", 2));
    model.update();
    QCOMPARE(shownIds(model), (QStringList{"Z", "B", "C", "A", "X"}));
}

void TestSortModel::hiddenCompletedObjects()
{
    Fixture fixture({task("A"), task("B", 2), task("C"), task("D", 3), task("E", 1)});
    SortModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy counts(&model, &SortModel::activeObjectCountChanged);
    model.setExcludeCompletedObjects(true);
    model.setModelType("project", "p");
    model.setSourceModel(fixture.list);

    QCOMPARE(shownIds(model), (QStringList{"A", "C", "E", "D"}));
    QCOMPARE(model.activeObjectCount(), 2);
    QCOMPARE(counts.count(), 1);

    // Hidden rows lose their positions: the whole visible list is written.
    model.moveItem(0, 1);
    QCOMPARE(Settings::instance()->getProjectListSortHash("p"),
             (QHash<QString, int>{{"C", 0}, {"A", 1}, {"E", 2}, {"D", 3}}));

    model.setExcludeCompletedObjects(false);
    QCOMPARE(shownIds(model), (QStringList{"C", "A", "E", "B", "D"}));

    // Completing an active row counts at the next update only.
    fixture.record(0)->insert(RecordKey::State, 2);
    QCOMPARE(model.activeObjectCount(), 2);
    model.update();
    QCOMPARE(model.activeObjectCount(), 1);
    QCOMPARE(counts.count(), 2);
    QCOMPARE(counts.last().at(0).toInt(), 1);
    model.update();
    QCOMPARE(counts.count(), 2);
}

void TestSortModel::orderKeptInMemoryWithoutType()
{
    Fixture fixture({task("A"), task("B"), task("C")});
    SortModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setSourceModel(fixture.list);
    model.moveItem(0, 2);
    QCOMPARE(shownIds(model), (QStringList{"B", "C", "A"}));
    model.sort();
    QCOMPARE(shownIds(model), (QStringList{"B", "C", "A"}));

    SortModel unknown;
    unknown.setModelType("Project", "x");
    unknown.setSourceModel(fixture.list);
    unknown.moveItem(0, 2);
    QVERIFY(Settings::instance()->getProjectListSortHash("x").isEmpty());
}

void TestSortModel::lookups()
{
    QVariantMap project{{RecordKey::Id, "P"}, {RecordKey::Name, "P"}, {RecordKey::Folder, false}};
    Fixture fixture({task("B"), project, task("A")});
    SortModel model;
    model.setSourceModel(fixture.list);

    const QVariantList tasks = model.getTaskList();
    QCOMPARE(tasks.size(), 2);
    QCOMPARE(tasks.at(0).toMap().value(RecordKey::Id).toString(), QString("A"));
    QCOMPARE(tasks.at(1).toMap().value(RecordKey::Id).toString(), QString("B"));

    QCOMPARE(model.getIndexByObjectId("P"), 2);
    QCOMPARE(model.getIndexByObjectId("missing"), -1);
    QCOMPARE(model.getObjectIdByIndex(1), QString("B"));
    QCOMPARE(model.getObjectByIndex(0).toMap().value(RecordKey::Id).toString(), QString("A"));
    QVERIFY(!model.getObjectByIndex(3).isValid());
    QVERIFY(!model.getObjectByIndex(-1).isValid());
}

void TestSortModel::updateAndDeletion()
{
    SortModel empty;
    QSignalSpy emptyUpdated(&empty, &SortModel::updated);
    empty.update();
    empty.clear();
    empty.forceUpdateSourceModel();
    QCOMPARE(emptyUpdated.count(), 0);
    empty.setSourceModel(nullptr);
    QVERIFY(!empty.sourceModel());

    Fixture fixture({task("A")});
    auto *model = new SortModel;
    model->setSourceModel(fixture.list);
    QSignalSpy updated(model, &SortModel::updated);
    QSignalSpy listUpdated(fixture.list, &ListModel::updated);
    model->update();
    QCOMPARE(listUpdated.count(), 1);
    QCOMPARE(updated.count(), 1);

    model->clear();
    QCOMPARE(fixture.list->rowCount(), 0);
    QCOMPARE(model->rowCount(), 0);

    QPointer<ListModel> list = fixture.list;
    QPointer<SortModel> proxy = model;
    model->requestDeletion();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(list.isNull());
    QVERIFY(proxy.isNull());
    fixture.list = nullptr;
}

QTEST_GUILESS_MAIN(TestSortModel)
#include "tst_sortmodel.moc"
