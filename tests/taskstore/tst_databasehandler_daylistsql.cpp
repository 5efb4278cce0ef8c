#include "databasecore.h"
#include "databasehandler.h"
#include "datastorage.h"
#include "predefineddatahelper.h"
#include "storetestdata.h"
#include "testsupport.h"

#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

#include <iterator>

namespace {

using namespace StoreTestData;

const QDate Today(2026, 3, 10);
constexpr int Days = 12; // days either side of today that get dates and lists

qint64 midnight(const QDate &date)
{
    return QDateTime(date, QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
}

// The IDs the statement's rows give, in their order, kept to the cached tasks.
QStringList cachedIds(DatabaseHandler &store, const QList<QSqlRecord> &rows)
{
    const QHash<QString, QVariantMap *> cached = store.getTasksHash();
    QStringList ids;
    for (const QSqlRecord &row : rows) {
        const QString id = row.value(0).toString();
        if (cached.contains(id))
            ids << id;
    }
    return ids;
}

// The day list as one statement over the task table, rows in table order,
// kept to the cached tasks: what the cache's answer must match.
QStringList sqlDayList(DatabaseHandler &store, const QDate &date, const QDate &today)
{
    const QString rowsOfTasks = QStringLiteral(
        "(SELECT id, state, period, CASE WHEN due = 0 THEN '' ELSE due END AS due,"
        " CASE WHEN start = 0 THEN '' ELSE start END AS start FROM task)");
    QString condition;
    if (date == today) {
        condition = QStringLiteral(
            "(state = 0 AND (((due < dayStart AND period = '') OR (due >= dayStart AND due < dayEnd))"
            " OR (due <> '' AND due >= dayEnd AND (start = '' OR start < dayEnd)) OR (due = '' AND start < dayEnd)))"
            " OR (state = 2 AND (due >= dayStart AND due < dayEnd))");
    } else if (date < today) {
        condition = QStringLiteral("(state <> 1 AND (due >= dayStart AND due < dayEnd))");
    } else {
        condition = QStringLiteral(
            "(state = 0 AND ((due >= dayStart AND due < dayEnd)"
            " OR (due <> '' AND due >= dayEnd AND (start = '' OR start < dayEnd)) OR (due = '' AND start < dayEnd)))"
            " OR (state = 2 AND (due >= dayStart AND due < dayEnd))");
    }
    const QString statement = QStringLiteral(
                                  "WITH bounds(dayStart, dayEnd) AS (SELECT ?, ?) SELECT id FROM %1, bounds WHERE %2")
                                  .arg(rowsOfTasks, condition);
    bool ok = false;
    const QList<QSqlRecord> rows = store.core()->executeListQuery(statement,
                                                                  {midnight(date), midnight(date.addDays(1))}, &ok);
    if (!ok)
        return {QStringLiteral("the statement failed")};
    return cachedIds(store, rows);
}

// The active repeating tasks as the statement over the task table lists
// them (SQLite keeps rows of the same PERIOD in table order), kept to the
// cached tasks.
QStringList sqlActiveRepeatedTasks(DatabaseHandler &store)
{
    bool ok = false;
    const QList<QSqlRecord> rows = store.core()->executeListQuery(
        QStringLiteral("SELECT id FROM task WHERE period <> '' AND state = 0 ORDER BY period"), {}, &ok);
    if (!ok)
        return {QStringLiteral("the statement failed")};
    return cachedIds(store, rows);
}

// Seeds every form a date can take in the file: seconds (some exactly at a
// midnight, some with a fraction, numeric text, some past what 32 bits hold),
// 0, '', NULL and other text.
class TaskGenerator
{
public:
    QVariant storedDate()
    {
        switch (m_random.bounded(14)) {
        case 0:
            return QVariant();
        case 1:
            return QStringLiteral("");
        case 2:
            return 0;
        case 3:
            return QStringLiteral("soon");
        case 4:
            return midnight(Today.addDays(offset()));
        case 5:
            return static_cast<double>(midnight(Today.addDays(offset())) - 1) + 0.5;
        case 6:
            return QString::number(seconds());
        // The first second past a signed 32-bit number, and a moment of 2100.
        case 7:
            return qint64(1) << 31;
        case 8:
            return qint64(4102444800) + m_random.bounded(24 * 60) * 60;
        default:
            return seconds();
        }
    }

    QVariant period()
    {
        switch (m_random.bounded(11)) {
        case 0:
            return QVariant();
        case 1:
            return QStringLiteral("d;1");
        case 2:
            return QStringLiteral("w;2;1,3");
        case 3:
            return QStringLiteral("m;1");
        // Texts no rule reads, which still order as the file orders them:
        // a letter from the last units of UTF-16, one past them (a pair of
        // surrogates), whose UTF-8 forms order the other way round.
        case 4:
            return QString(QString(QChar(0xFF21)) + QStringLiteral(";1"));
        case 5:
            return QString::fromUcs4(U"\U0001F600;1");
        default:
            return QStringLiteral("");
        }
    }

    int state()
    {
        static const int states[] = {0, 0, 0, 0, 0, 2, 2, 2, 1, 3, 4};
        return states[m_random.bounded(static_cast<int>(std::size(states)))];
    }

    QVariant date()
    {
        if (m_random.bounded(4) == 0)
            return QVariant();
        return QDateTime::fromSecsSinceEpoch(seconds(), Qt::UTC);
    }

    int bounded(int limit) { return static_cast<int>(m_random.bounded(limit)); }

private:
    int offset() { return static_cast<int>(m_random.bounded(2 * Days + 1)) - Days; }
    qint64 seconds() { return midnight(Today.addDays(offset())) + m_random.bounded(24 * 60) * 60; }

    QRandomGenerator m_random{20260310};
};

} // namespace

// GIVEN a generated file with every form of stored date, WHEN the store
// answers day lists and the active repeating tasks from its cache, before and
// after writes, refreshes and mass removals, THEN each list holds the tasks
// the statement over the task table finds, in the same order, and the day
// counts at each day's start and at moments within it are those of the
// day's list.
class TestDayListSql : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_path = TestSupport::copyTemplateDatabase(m_dir.path());
        QVERIFY(!m_path.isEmpty());
        {
            QSqlDatabase seed = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("seed"));
            seed.setDatabaseName(m_path);
            QVERIFY(seed.open());
            writeTasks(seed, QStringLiteral("t"), 3000);
            if (QTest::currentTestFailed())
                return;
            seed.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("seed"));

        m_store = std::make_unique<DatabaseHandler>(QStringLiteral("tst_daylistsql"));
        setToday(Today);
        QVERIFY(m_store->connectDatabase(m_path));
        // Every write commits; the test does not need them on the disk.
        QSqlQuery fast(m_store->core()->database());
        QVERIFY(fast.exec(QStringLiteral("PRAGMA synchronous = OFF")));
    }

    void cleanupTestCase() { m_store.reset(); }

    // The load reads the rows with SQLite's own functions: every cached task
    // is the record the rows as Qt's driver reads them give, key by key and
    // type by type.
    void theLoadHoldsWhatTheDriverReads()
    {
        bool ok = false;
        const QList<QSqlRecord> rows = m_store->core()->executeListQuery(
            QStringLiteral("SELECT %1 FROM task WHERE state <> 1 AND state <> 3").arg(DatabaseCore::TaskColumns), {},
            &ok);
        QVERIFY(ok);
        const QHash<QString, QVariantMap *> cached = m_store->getTasksHash();
        QCOMPARE(cached.size(), rows.size());
        for (const QSqlRecord &row : rows) {
            const std::unique_ptr<QVariantMap> expected(DataStorage::createObjectFromRecord(row));
            ObjectRecords::normalize(*expected);
            const QVariantMap *task = cached.value(row.value(0).toString());
            QVERIFY2(task, qPrintable(row.value(0).toString()));
            QCOMPARE(task->keys(), expected->keys());
            for (auto it = expected->cbegin(); it != expected->cend(); ++it) {
                const QVariant value = task->value(it.key());
                const QByteArray what = (row.value(0).toString() + QLatin1Char(' ') + it.key()).toUtf8();
                QVERIFY2(value.userType() == it->userType(), what.constData());
                QVERIFY2(value.isNull() == it->isNull(), what.constData());
                QVERIFY2(value == *it, what.constData());
            }
        }
    }

    void afterLoading()
    {
        compareEveryDay();
        setToday(Today.addDays(3));
        compareEveryDay();
        setToday(Today);
    }

    void afterWritesThroughTheStore()
    {
        const QList<QVariantMap *> tasks = m_store->getTasksHash().values();
        QVERIFY(tasks.size() > 300);
        for (int i = 0; i < 150; ++i) {
            QVariantMap copy = *tasks.at(m_generator.bounded(tasks.size()));
            switch (i % 5) {
            case 0:
                copy.insert(RecordKey::Due, m_generator.date());
                break;
            case 1:
                copy.insert(RecordKey::Start, m_generator.date());
                break;
            case 2:
                // Completing a repeating task moves it to its next dates instead.
                copy.insert(RecordKey::State, CompletedObjectState);
                break;
            case 3:
                copy.insert(RecordKey::Period, m_generator.bounded(2) == 0 ? QString() : QStringLiteral("d;2"));
                break;
            default:
                copy.insert(RecordKey::State, DeletedObjectState);
                break;
            }
            QVERIFY(m_store->updateTask(copy));
        }
        for (int i = 0; i < 20; ++i) {
            QVariantMap task{{RecordKey::Name, QStringLiteral("created %1").arg(i)},
                             {RecordKey::Parent, PredefinedDataHelper::DefaultZelvoBoxId},
                             {RecordKey::Due, m_generator.date()},
                             {RecordKey::Start, m_generator.date()}};
            // Without PERIOD the column stays NULL.
            if (i % 2 == 0)
                task.insert(RecordKey::Period, QString());
            QVERIFY(m_store->createTask(task));
        }
        compareEveryDay();
    }

    void countsFollowEachChange_data()
    {
        QTest::addColumn<int>("change");
        QTest::newRow("a due time written through the store") << int(Change::DueWritten);
        QTest::newRow("a task completed through the store") << int(Change::Completed);
        QTest::newRow("a task created") << int(Change::Created);
        QTest::newRow("a due time written with SQL, then refreshed") << int(Change::DueWrittenElsewhere);
        QTest::newRow("the next day") << int(Change::NextDay);
    }

    // GIVEN the side panel's counts of a moment asked once, WHEN the tasks or
    // today change, THEN the same question gets the changed counts.
    void countsFollowEachChange()
    {
        QFETCH(int, change);
        const QDateTime moment(Today, QTime(12, 0), Qt::UTC);
        const Counts before = countsAt(moment);
        QCOMPARE(before, countedAt(moment));

        const qint64 dueToday = midnight(Today) + 11 * 60 * 60;
        switch (Change(change)) {
        case Change::DueWritten: {
            QVERIFY(openTask(false));
            QVariantMap task = *openTask(false);
            task.insert(RecordKey::Due, QDateTime::fromSecsSinceEpoch(dueToday, Qt::UTC));
            QVERIFY(m_store->updateTask(task));
            break;
        }
        case Change::Completed: {
            QVERIFY(openTask(true));
            QVariantMap task = *openTask(true);
            task.insert(RecordKey::State, CompletedObjectState);
            QVERIFY(m_store->updateTask(task));
            break;
        }
        case Change::Created:
            QVERIFY(m_store->createTask({{RecordKey::Name, QStringLiteral("due this afternoon")},
                                         {RecordKey::Parent, PredefinedDataHelper::DefaultZelvoBoxId},
                                         {RecordKey::Period, QString()},
                                         {RecordKey::Due, QDateTime(Today, QTime(15, 0), Qt::UTC)}}));
            break;
        case Change::DueWrittenElsewhere: {
            QVERIFY(openTask(false));
            const QString id = openTask(false)->value(RecordKey::Id).toString();
            QSqlQuery query(m_store->core()->database());
            QVERIFY(query.prepare(QStringLiteral("UPDATE task SET due = ? WHERE id = ?")));
            query.addBindValue(dueToday);
            query.addBindValue(id);
            QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
            m_store->updateTasksCache({id});
            break;
        }
        case Change::NextDay:
            setToday(Today.addDays(1));
            break;
        }
        const Counts after = countsAt(moment);
        const Counts counted = countedAt(moment);
        setToday(Today);
        QVERIFY(after != before);
        QCOMPARE(after, counted);
    }

    void afterMostTasksAreRemoved()
    {
        // Enough removals that the cache closes the gaps they leave.
        QSqlQuery query(m_store->core()->database());
        QVERIFY(query.exec(QStringLiteral("UPDATE task SET state = 1 WHERE task_id % 4 <> 0")));
        m_store->updateTasksCache(m_store->getTasksHash().keys());
        QVERIFY(m_store->getTasksHash().size() < 1000);
        compareEveryDay();
    }

    void afterRefreshingRowsWrittenElsewhere()
    {
        QSqlDatabase db = m_store->core()->database();
        constexpr int Synced = 50;
        writeTasks(db, QStringLiteral("synced"), Synced);
        if (QTest::currentTestFailed())
            return;
        QStringList ids;
        for (int i = 0; i < Synced; ++i)
            ids << QStringLiteral("synced%1").arg(i);
        QSqlQuery query(db);
        QVERIFY(query.prepare(QStringLiteral("UPDATE task SET due = ?, start = ?, period = ? WHERE id = ?")));
        for (int i = 0; i < 200; i += 2) {
            const QString id = QStringLiteral("t%1").arg(i);
            query.addBindValue(m_generator.storedDate());
            query.addBindValue(m_generator.storedDate());
            query.addBindValue(m_generator.period());
            query.addBindValue(id);
            QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
            ids << id;
        }
        m_store->updateTasksCache(ids);
        // Tasks a refresh adds come after those cached already, whatever
        // their place in the table; the next load puts them in table order.
        compareEveryDay(Order::Ignored);
    }

    void afterReloading()
    {
        m_store->reloadDatabase();
        compareEveryDay();
    }

    // A file of more tasks than one thread walks: the store walks its day
    // entries in parts, and the day lists, the counts and the repeating tasks
    // stay in the order and number SQLite gives.
    void afterLoadingManyTasks()
    {
        writeTasks(m_store->core()->database(), QStringLiteral("many"), 20000);
        if (QTest::currentTestFailed())
            return;
        m_store->reloadDatabase();
        QVERIFY(m_store->getTasksHash().size() > 16384);
        compareEveryDay();
    }

private:
    // Tasks written into the file as an earlier run leaves them, their IDs
    // the prefix and a number, their fields the generator's.
    void writeTasks(QSqlDatabase db, const QString &prefix, int count)
    {
        QVERIFY(db.transaction());
        QSqlQuery query(db);
        QVERIFY(query.prepare(QStringLiteral("INSERT INTO task (id, name, parent, state, start, due, period, "
                                             "context, timestamp) VALUES (?, 'n', ?, ?, ?, ?, ?, '', '1')")));
        for (int i = 0; i < count; ++i) {
            query.addBindValue(QString(prefix + QString::number(i)));
            query.addBindValue(PredefinedDataHelper::DefaultZelvoBoxId);
            query.addBindValue(m_generator.state());
            query.addBindValue(m_generator.storedDate());
            query.addBindValue(m_generator.storedDate());
            query.addBindValue(m_generator.period());
            QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
        }
        QVERIFY(db.commit());
    }

    void setToday(const QDate &today)
    {
        m_today = today;
        m_store->setClock(Clock([today] { return QDateTime(today, QTime(10, 0), Qt::LocalTime); }));
    }

    enum class Order { Same, Ignored };
    enum class Change { DueWritten, Completed, Created, DueWrittenElsewhere, NextDay };
    using Counts = std::pair<int, int>;

    // The store's active and overdue counts at a moment.
    Counts countsAt(const QDateTime &moment) const
    {
        return {m_store->getActiveDayTaskCount(moment), m_store->getOverdueDayTaskCount(moment)};
    }

    // The same, the tasks of the moment's day list counted one by one.
    Counts countedAt(const QDateTime &moment) const
    {
        Counts counts;
        for (const QVariantMap *task : m_store->getDayTasks(moment.date())) {
            const QDateTime due = ObjectRecords::storedToDate(task->value(RecordKey::Due));
            if (task->value(RecordKey::State).toInt() == CompletedObjectState || !due.isValid())
                continue;
            if (due < moment)
                ++counts.second;
            else if (due.date() == moment.date())
                ++counts.first;
        }
        return counts;
    }

    // A cached task in state 0 that does not repeat: with a due date that
    // counts today at noon, or without any due date; null when there is none.
    const QVariantMap *openTask(bool counted) const
    {
        const QDateTime noon(Today, QTime(12, 0), Qt::UTC);
        const QHash<QString, QVariantMap *> tasks = m_store->getTasksHash();
        QStringList ids = tasks.keys();
        ids.sort();
        for (const QString &id : qAsConst(ids)) {
            const QVariantMap *task = tasks.value(id);
            const QVariant period = task->value(RecordKey::Period);
            if (task->value(RecordKey::State).toInt() != DefaultObjectState || period.isNull()
                || !period.toString().isEmpty())
                continue;
            const QDateTime due = ObjectRecords::storedToDate(task->value(RecordKey::Due));
            if (!counted && !due.isValid())
                return task;
            if (counted && due.isValid() && due < noon && m_store->getDayTasks(Today).contains(tasks.value(id)))
                return task;
        }
        return nullptr;
    }

    void compareEveryDay(Order order = Order::Same)
    {
        for (int offset = -Days - 1; offset <= Days + 1; ++offset) {
            const QDate date = Today.addDays(offset);
            QStringList expected = sqlDayList(*m_store, date, m_today);
            QStringList actual = idsOf(m_store->getDayTasks(date));
            if (order == Order::Ignored) {
                expected.sort();
                actual.sort();
            }
            QCOMPARE(actual, expected);

            // The calendar's counts at the day's start, against the tasks
            // of the day's list counted one by one.
            const QDateTime dayStart(date, QTime(0, 0), Qt::UTC);
            int active = 0;
            int overdue = 0;
            for (const QVariantMap *task : m_store->getDayTasks(date)) {
                const QDateTime due = ObjectRecords::storedToDate(task->value(RecordKey::Due));
                if (task->value(RecordKey::State).toInt() == CompletedObjectState || !due.isValid())
                    continue;
                if (due < dayStart)
                    ++overdue;
                else if (due.date() == date)
                    ++active;
            }
            QCOMPARE(m_store->getActiveDayTaskCount(dayStart), active);
            QCOMPARE(m_store->getOverdueDayTaskCount(dayStart), overdue);

            // The side panel's counts at moments of the day: the first and
            // last millisecond, and times that fall on and between the
            // generated due minutes and half seconds.
            for (const QTime &time : {QTime(0, 0, 0, 1), QTime(0, 0, 30), QTime(9, 17), QTime(9, 17, 0, 1),
                                      QTime(23, 59, 59, 500), QTime(23, 59, 59, 999)}) {
                const QDateTime moment(date, time, Qt::UTC);
                const QByteArray what = moment.toString(Qt::ISODateWithMs).toUtf8();
                QVERIFY2(countsAt(moment) == countedAt(moment), what.constData());
            }
        }
        QStringList expected = sqlActiveRepeatedTasks(*m_store);
        QStringList actual = idsOf(m_store->getActiveRepeatedTasks());
        QVERIFY(actual.size() > 10);
        if (order == Order::Ignored) {
            expected.sort();
            actual.sort();
        }
        QCOMPARE(actual, expected);
    }

    QTemporaryDir m_dir;
    QString m_path;
    QDate m_today;
    TaskGenerator m_generator;
    std::unique_ptr<DatabaseHandler> m_store;
};

QTEST_GUILESS_MAIN(TestDayListSql)
#include "tst_databasehandler_daylistsql.moc"
