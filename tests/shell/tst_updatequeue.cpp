/*
 * Tests UpdateQueue, which sends task, project and context writes to handlers, holds them while
 * the sync manager is active and writes them once it stops. Every fake service writes into one
 * shared Ledger. The ledger records each call as "method ID" in a single order across services and
 * keeps each record or notification request it receives. It can refuse writes by ID and, through
 * storeTrouble, first make the real store fail so the store has a reason to report. FakeServices
 * bundles the fakes with a real DatabaseHandler, and wire must hand all of them to the queue
 * before any request. The tests cover merging of held requests, writing when the synchronisation
 * ends, refused writes and their messages, reminders of repeating tasks, and refusing changes to
 * removed objects.
 */
#include "updatequeue.h"

#include "fakenotificationmanager.h"
#include "fakesyncmanager.h"
#include "testsupport.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <functional>

#include <QSignalSpy>
#include <QtTest>

namespace {
// Lets data rows stream QString values directly, so QFETCH(QString, ...) receives the type its
// column declares.
QString operator"" _q(const char *text, size_t size)
{
    return QString::fromUtf8(text, int(size));
}
} // namespace

// What the services were asked, in one order for all of them: the records
// they keep by ID, the IDs whose writes they refuse, each call as
// "method ID" and the record or request it was given.
struct Ledger
{
    QMap<QString, QVariantMap> stored;
    QSet<QString> refused;
    // Called for each refused write: the store meets the trouble that
    // refuses it, and names its reason.
    std::function<void()> storeTrouble;
    QVariantList startReminders;
    QVariantList dueReminders;
    QStringList calls;
    QList<QVariantMap> written;

    bool write(const QString &method, const QVariantMap &record)
    {
        // A record without an "ID" key gives an empty ID, which is still logged and compared
        // against refused.
        const QString id = record.value(QStringLiteral("ID")).toString();
        calls.append(method + QLatin1Char(' ') + id);
        written.append(record);
        // Refusal is decided only by ID, so every kind of write to a refused ID fails, whichever
        // handler makes it.
        if (!refused.contains(id))
            return true;
        // storeTrouble runs before false is returned, so the store's last error is already set
        // when the queue reacts to the failure.
        if (storeTrouble)
            storeTrouble();
        return false;
    }
};

class LedgerTasks : public TaskHandler
{
    Q_OBJECT

public:
    explicit LedgerTasks(Ledger &ledger) : m_ledger(ledger) {}
    // Unknown IDs give an empty QVariantMap wrapped in a QVariant, since QMap::value
    // default-constructs the missing value.
    QVariant getTaskById(const QString &id) override { return m_ledger.stored.value(id); }
    bool updateTask(const QVariantMap &task) override { return m_ledger.write(QStringLiteral("updateTask"), task); }
    bool removeTask(const QVariantMap &task) override { return m_ledger.write(QStringLiteral("removeTask"), task); }

private:
    Ledger &m_ledger;
};

class LedgerProjects : public ProjectHandler
{
    Q_OBJECT

public:
    explicit LedgerProjects(Ledger &ledger) : m_ledger(ledger) {}
    QVariant getProjectById(const QString &id) const override { return m_ledger.stored.value(id); }
    bool updateProject(const QVariantMap &project) override
    {
        return m_ledger.write(QStringLiteral("updateProject"), project);
    }
    bool removeProject(const QVariantMap &project) override
    {
        return m_ledger.write(QStringLiteral("removeProject"), project);
    }

private:
    Ledger &m_ledger;
};

class LedgerContexts : public ContextHandler
{
    Q_OBJECT

public:
    explicit LedgerContexts(Ledger &ledger) : m_ledger(ledger) {}
    QVariant getContextById(const QString &id) const override { return m_ledger.stored.value(id); }
    bool updateContext(const QVariantMap &context) override
    {
        return m_ledger.write(QStringLiteral("updateContext"), context);
    }
    bool removeContext(const QVariantMap &context) override
    {
        return m_ledger.write(QStringLiteral("removeContext"), context);
    }

private:
    Ledger &m_ledger;
};

class LedgerRepeatedTasks : public RepeatedTaskHelper
{
    Q_OBJECT

public:
    explicit LedgerRepeatedTasks(Ledger &ledger)
        : RepeatedTaskHelper(DatabaseHandler::instance(), RepeatedTaskHelper::defaultRemindersFilePath()),
          m_ledger(ledger)
    {
    }
    bool completeRepeatedTask(const QVariantMap &task) override
    {
        return m_ledger.write(QStringLiteral("completeRepeatedTask"), task);
    }
    // Both reminder getters ignore the task ID and return the ledger's lists for any task.
    QVariantList getStartDateReminders(const QString &) override { return m_ledger.startReminders; }
    QVariantList getDueDateReminders(const QString &) override { return m_ledger.dueReminders; }

private:
    Ledger &m_ledger;
};

class LedgerNotifications : public FakeNotificationManager
{
    Q_OBJECT

public:
    explicit LedgerNotifications(Ledger &ledger) : m_ledger(ledger) {}
    void removeAllNotificationsById(const QString &id) override
    {
        // Logged into the same calls list as the writes, so tests can check that clearing and
        // scheduling notifications comes after the task's write.
        m_ledger.calls.append(QStringLiteral("removeAllNotificationsById ") + id);
    }
    void scheduleNotification(const QVariantMap &request, NotificationManager::NotificationType type) override
    {
        // The type is formatted as its integer value, so "scheduleNotification t1 3" means a
        // request of type 3 for t1.
        m_ledger.calls.append(
            QStringLiteral("scheduleNotification %1 %2").arg(request.value(QStringLiteral("ID")).toString()).arg(type));
        // Requests share the written list with handler records, so indices interleave: a write
        // followed by two schedules puts the schedules at 1 and 2.
        m_ledger.written.append(request);
    }

private:
    Ledger &m_ledger;
};

// The services the queue is handed, over one ledger.
struct FakeServices : Ledger
{
    // Members are built after the Ledger base, so each fake receives a reference to an already
    // constructed ledger.
    LedgerTasks tasks{*this};
    LedgerProjects projects{*this};
    LedgerContexts contexts{*this};
    LedgerRepeatedTasks repeatedTasks{*this};
    LedgerNotifications notifications{*this};
    FakeSyncManager sync;
    // A real store under its own connection name; it is connected to a database file only in
    // refusedWrites.
    DatabaseHandler store{QStringLiteral("update-queue-test")};
};

// Another program holds the database's write lock while the store writes:
// the store refuses the write and says why.
void writeWhileLocked(DatabaseHandler &store, const QString &path)
{
    // A second connection to the same file takes SQLite's write lock with BEGIN IMMEDIATE, so the
    // store's createContext must fail and leave its own error text.
    const QString holderName = QStringLiteral("update-queue-lock");
    {
        QSqlDatabase holder = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), holderName);
        holder.setDatabaseName(path);
        QVERIFY(holder.open());
        QVERIFY(QSqlQuery(holder).exec(QStringLiteral("BEGIN IMMEDIATE")));
        QVERIFY(!store.createContext(
            {{QStringLiteral("NAME"), QStringLiteral("@shed")}, {QStringLiteral("PARENT"), QString()}}));
        // The lock is released before returning, so later writes to the file are not blocked by
        // this connection.
        QSqlQuery(holder).exec(QStringLiteral("ROLLBACK"));
        holder.close();
    }
    // Runs after the inner block has destroyed the holder handle; Qt's removeDatabase warns if a
    // handle to the connection is still alive.
    QSqlDatabase::removeDatabase(holderName);
}

class TestUpdateQueue : public QObject
{
    Q_OBJECT

private:
    static QVariantMap record(const QString &id, const QVariantMap &fields = {})
    {
        // The given ID is inserted last, so it overrides any "ID" in fields.
        QVariantMap result = fields;
        result.insert(QStringLiteral("ID"), id);
        return result;
    }

    void wire(UpdateQueue &queue, FakeServices &services)
    {
        queue.setTaskHandler(&services.tasks);
        queue.setProjectHandler(&services.projects);
        queue.setContextHandler(&services.contexts);
        queue.setRepeatedTaskHelper(&services.repeatedTasks);
        queue.setNotifications(&services.notifications);
        queue.setSyncManager(&services.sync);
        queue.setStore(&services.store);
    }

    static QStringList ids(const QVariantList &records)
    {
        QStringList result;
        for (const QVariant &value : records)
            result.append(value.toMap().value(QStringLiteral("ID")).toString());
        return result;
    }

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // GIVEN a synchronisation runs, WHEN these requests come, THEN the queue
    // holds one entry per object at its first place, and the commit after
    // the synchronisation writes them in that order.
    void waitsDuringSync_data()
    {
        // Each request reads "method ID" with an optional "FIELD=value" third part.
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<QStringList>("queued");
        QTest::addColumn<QStringList>("functions");
        QTest::addColumn<QVariantMap>("firstWritten");

        const QString name = QStringLiteral("NAME");
        const QString memo = QStringLiteral("MEMO");
        // Fields of held edits are laid over the stored record: both edits plus the stored STATE
        // and PERIOD reach the first write.
        QTest::newRow("two edits of a stored task lay their fields over each other")
            << QStringList{"updateTask t1 NAME=Prune"_q, "updateTask t1 MEMO=Frost"_q} << QStringList{"t1"_q}
            << QStringList{"updateTask"_q}
            << QVariantMap{{"ID"_q, "t1"_q}, {name, "Prune"_q}, {memo, "Frost"_q}, {"STATE"_q, 0}, {"PERIOD"_q, ""_q}};
        // The stored MEMO survives while the second NAME replaces the first.
        QTest::newRow("a later edit of a field wins")
            << QStringList{"updateTask t1 NAME=Prune"_q, "updateTask t1 NAME=Rake"_q} << QStringList{"t1"_q}
            << QStringList{"updateTask"_q}
            << QVariantMap{{"ID"_q, "t1"_q},
                           {name, "Rake"_q},
                           {memo, "stored memo"_q},
                           {"STATE"_q, 0},
                           {"PERIOD"_q, ""_q}};
        // The held edit is dropped and the removal is written with the bare record.
        QTest::newRow("a removal replaces the pending edit")
            << QStringList{"updateTask t1 NAME=Prune"_q, "removeTask t1"_q} << QStringList{"t1"_q}
            << QStringList{"removeTask"_q} << QVariantMap{{"ID"_q, "t1"_q}};
        // With nothing stored to lay edits over, only the last request's fields reach the write;
        // the earlier NAME is lost.
        QTest::newRow("an object no longer stored keeps only the last request")
            << QStringList{"updateTask gone NAME=Prune"_q, "updateTask gone MEMO=Frost"_q} << QStringList{"gone"_q}
            << QStringList{"updateTask"_q} << QVariantMap{{"ID"_q, "gone"_q}, {memo, "Frost"_q}};
        // removeProject p1 replaces the held update yet keeps p1's first place, so the writes go
        // p1, t1, c1.
        QTest::newRow("kinds keep the order they came in")
            << QStringList{"updateProject p1 MEMO=Spring"_q, "updateTask t1 NAME=Prune"_q,
                           "updateContext c1 MEMO=Sat"_q, "removeProject p1"_q}
            << QStringList{"p1"_q, "t1"_q, "c1"_q} << QStringList{"removeProject"_q, "updateTask"_q, "updateContext"_q}
            << QVariantMap{{"ID"_q, "p1"_q}};
    }

    void waitsDuringSync()
    {
        QFETCH(QStringList, requests);
        QFETCH(QStringList, queued);
        QFETCH(QStringList, functions);
        QFETCH(QVariantMap, firstWritten);

        FakeServices services;
        services.stored.insert(QStringLiteral("t1"),
                               QVariantMap{{"ID"_q, "t1"_q},
                                           {"NAME"_q, "stored name"_q},
                                           {"MEMO"_q, "stored memo"_q},
                                           {"STATE"_q, 0},
                                           {"PERIOD"_q, ""_q}});
        services.stored.insert(QStringLiteral("p1"), QVariantMap{{"ID"_q, "p1"_q}, {"NAME"_q, "Garden"_q}});
        services.stored.insert(QStringLiteral("c1"), QVariantMap{{"ID"_q, "c1"_q}, {"NAME"_q, "@home"_q}});
        services.sync.setActive(true);
        UpdateQueue queue;
        wire(queue, services);

        for (const QString &request : requests) {
            const QStringList parts = request.split(QLatin1Char(' '));
            QVariantMap fields;
            if (parts.size() > 2)
                fields.insert(parts.at(2).section(QLatin1Char('='), 0, 0), parts.at(2).section(QLatin1Char('='), 1));
            // Maps each request name to the queue method of that name, called through
            // member-function pointers below.
            const QMap<QString, bool (UpdateQueue::*)(const QVariantMap &)> requestsByName{
                {"updateTask"_q, &UpdateQueue::updateTask},       {"removeTask"_q, &UpdateQueue::removeTask},
                {"updateProject"_q, &UpdateQueue::updateProject}, {"removeProject"_q, &UpdateQueue::removeProject},
                {"updateContext"_q, &UpdateQueue::updateContext}, {"removeContext"_q, &UpdateQueue::removeContext}};
            QVERIFY(requestsByName.contains(parts.at(0)));
            // Each request must answer true while the synchronisation runs, because it is held
            // rather than refused.
            QVERIFY2((queue.*requestsByName.value(parts.at(0)))(record(parts.at(1), fields)),
                     "queued during a synchronisation");
        }
        // Nothing reaches any service while the synchronisation is active.
        QVERIFY(services.calls.isEmpty());
        QCOMPARE(ids(queue.objectsToSave()), queued);
        QCOMPARE(queue.functionsToSave(), functions);

        services.sync.setActive(false);
        QVERIFY(queue.commit());
        QVERIFY(queue.objectsToSave().isEmpty());
        QCOMPARE(services.written.value(0), firstWritten);
        QStringList expectedCalls;
        // Builds the expected "function ID" pairs by position, e.g. "removeProject p1",
        // "updateTask t1", "updateContext c1" in the last row.
        for (int i = 0; i < queued.size(); ++i)
            expectedCalls.append(functions.at(i) + QLatin1Char(' ') + queued.at(i));
        // Keeps only update and remove calls; notification clearing for t1 also starts with
        // "remove" and is dropped next, as it is not a write.
        QStringList writes = services.calls.filter(QRegularExpression(QStringLiteral("^(update|remove)")));
        writes.removeAll(QStringLiteral("removeAllNotificationsById t1"));
        QCOMPARE(writes, expectedCalls);
    }

    // GIVEN a change waits for a synchronisation WHEN the synchronisation
    // ends THEN the queue writes it without being asked.
    void writtenWhenTheSynchronisationEnds()
    {
        FakeServices services;
        services.stored.insert(QStringLiteral("t1"),
                               QVariantMap{{"ID"_q, "t1"_q}, {"NAME"_q, "Weed"_q}, {"STATE"_q, 0}, {"PERIOD"_q, ""_q}});
        services.sync.setActive(true);
        UpdateQueue queue;
        wire(queue, services);
        QVERIFY(queue.updateTask(record(QStringLiteral("t1"), {{"NAME"_q, "Weed the beds"_q}})));

        // A repeated report that the synchronisation is still running must not start the write.
        Q_EMIT services.sync.activeChanged(true);
        QVERIFY2(services.calls.isEmpty(), "still running: still waiting");
        // Only the end of the synchronisation triggers the write; no commit is called in this
        // test.
        services.sync.setActive(false);
        QCOMPARE(services.calls.filter(QStringLiteral("updateTask")), QStringList({"updateTask t1"_q}));
        QCOMPARE(services.written.value(0).value(QStringLiteral("NAME")), QVariant("Weed the beds"_q));
        QVERIFY(queue.objectsToSave().isEmpty());
    }

    // A refused write: outside a synchronisation the request answers false and
    // goes; one that waited for a synchronisation stays for the next commit.
    void refusedWrites_data()
    {
        QTest::addColumn<bool>("duringSync");
        QTest::addColumn<bool>("storeRefuses");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<int>("keptAfterCommit");
        // "%1" stands for the store's reason.
        QTest::addColumn<QString>("message");

        // Rows: whether a synchronisation is active, whether the store itself fails, the request's
        // expected answer, entries kept afterwards and the expected message.
        QTest::newRow("at once, with the store's reason") << false << true << false << 0 << "%1"_q;
        QTest::newRow("at once, without a reason")
            << false << false << false << 0 << "The change could not be saved."_q;
        // A request held during a synchronisation answers true even though its later write is
        // refused, and it stays queued.
        QTest::newRow("after a synchronisation")
            << true << true << true << 1
            << "The changes made during the synchronisation could not be saved yet: %1 They will be "_q
               "saved with your next change.";
    }

    void refusedWrites()
    {
        QFETCH(bool, duringSync);
        QFETCH(bool, storeRefuses);
        QFETCH(bool, answer);
        QFETCH(int, keptAfterCommit);
        QFETCH(QString, message);

        FakeServices services;
        services.stored.insert(QStringLiteral("t1"), QVariantMap{{"ID"_q, "t1"_q}, {"STATE"_q, 0}, {"PERIOD"_q, ""_q}});
        services.refused.insert(QStringLiteral("t1"));
        QTemporaryDir folder;
        const QString path = TestSupport::copyTemplateDatabase(folder.path());
        QVERIFY(services.store.connectDatabase(path));
        // Without storeTrouble the store never fails, so its last error stays empty and the
        // generic message is expected.
        if (storeRefuses)
            services.storeTrouble = [&services, path] { writeWhileLocked(services.store, path); };
        services.sync.setActive(duringSync);
        UpdateQueue queue;
        wire(queue, services);
        QSignalSpy failed(&queue, &UpdateQueue::writeFailed);

        QCOMPARE(queue.removeTask(record(QStringLiteral("t1"))), answer);
        // The synchronisation's end applies the queue.
        if (duringSync)
            services.sync.setActive(false);
        QCOMPARE(failed.count(), 1);
        const QString reason = services.store.lastWriteErrorString();
        // The store has a reason exactly when it was made to fail.
        QCOMPARE(reason.isEmpty(), !storeRefuses);
        QVERIFY2(reason != QStringLiteral("The change could not be saved."), "the store's own words");
        // Rows whose message holds %1 expect the store's reason inserted there; the others expect
        // the message verbatim.
        QCOMPARE(failed.at(0).at(0).toString(), message.contains(QLatin1String("%1")) ? message.arg(reason) : message);
        QCOMPARE(queue.objectsToSave().size(), keptAfterCommit);
        // After a synchronisation, the refused removal stays both among the objects to save and
        // among the tasks to remove.
        QCOMPARE(queue.tasksToRemove().size(), keptAfterCommit);

        // The next commit tries the kept entry again and then succeeds.
        services.refused.clear();
        QVERIFY(queue.commit());
        QVERIFY(queue.objectsToSave().isEmpty());
        // Outside a synchronisation the refused write is not kept, so the total is 1; after one it
        // is refused once and written again here, so 2.
        QCOMPARE(services.calls.count(QStringLiteral("removeTask t1")), 1 + keptAfterCommit);
    }

    // GIVEN a repeating task WHEN its occurrence is completed THEN its
    // reminders go and the next occurrence's start and due reminders of the
    // stored types are set at its stored dates.
    void completingARepeatingTaskMovesItsReminders()
    {
        FakeServices services;
        const QDateTime start(QDate(2026, 5, 2), QTime(9, 0), Qt::UTC);
        const QDateTime due(QDate(2026, 5, 2), QTime(18, 0), Qt::UTC);
        services.stored.insert(QStringLiteral("t1"),
                               QVariantMap{{"ID"_q, "t1"_q},
                                           {"NAME"_q, "Water"_q},
                                           {"STATE"_q, 0},
                                           {"PERIOD"_q, "d;1"_q},
                                           {"START"_q, start},
                                           {"DUE"_q, due}});
        // Any ID gets start reminder types 1 and 3 and due type 0; each becomes one
        // scheduleNotification, start types first.
        services.startReminders = {1, 3};
        services.dueReminders = {0};
        UpdateQueue queue;
        wire(queue, services);

        // A partial change with STATE 2 on a task that has a PERIOD, which the test names
        // completing an occurrence.
        QVERIFY(queue.updateTask(QVariantMap{{"ID"_q, "t1"_q}, {"STATE"_q, 2}}));

        // The task is written first, its old notifications are cleared, then the new ones are
        // scheduled.
        QCOMPARE(services.calls,
                 (QStringList{"updateTask t1"_q, "removeAllNotificationsById t1"_q, "scheduleNotification t1 1"_q,
                              "scheduleNotification t1 3"_q, "scheduleNotification t1 0"_q}));
        // written holds the updateTask record at 0, then one request per reminder: indices 1 and 2
        // carry STARTDATE, 3 carries DUEDATE, each with the stored ID and NAME.
        QCOMPARE(services.written.at(1),
                 (QVariantMap{{"ID"_q, "t1"_q}, {"NAME"_q, "Water"_q}, {"STARTDATE"_q, start}}));
        QCOMPARE(services.written.at(3), (QVariantMap{{"ID"_q, "t1"_q}, {"NAME"_q, "Water"_q}, {"DUEDATE"_q, due}}));
    }

    // Removing an occurrence removes the stored series, whose reminders go.
    void removingAnOccurrenceRemovesTheSeries()
    {
        FakeServices services;
        services.stored
            .insert(QStringLiteral("t1"),
                    QVariantMap{{"ID"_q, "t1"_q}, {"NAME"_q, "Water"_q}, {"STATE"_q, 0}, {"PERIOD"_q, "d;1"_q}});
        UpdateQueue queue;
        wire(queue, services);

        // The record removed is the stored one, with NAME Water, not the occurrence passed in.
        QVERIFY(queue.removeTask(QVariantMap{{"ID"_q, "t1"_q}, {"REPEATED"_q, true}, {"NAME"_q, "occurrence"_q}}));
        QCOMPARE(services.calls, (QStringList{"removeTask t1"_q, "removeAllNotificationsById t1"_q}));
        QCOMPARE(services.written.at(0).value(QStringLiteral("NAME")).toString(), QStringLiteral("Water"));

        // An unknown ID is refused without any call, so the count stays at the two calls above.
        QVERIFY(!queue.removeTask(QVariantMap{{"ID"_q, "gone"_q}, {"REPEATED"_q, true}}));
        QCOMPARE(services.calls.size(), 2);
    }

    // GIVEN an object removed since its row was drawn (a folder's removal
    // took it along, another command or a synchronisation removed it) WHEN a
    // change of it comes THEN nothing is written, so the object is not
    // brought back, and the user reads why.
    void neverRevivesARemovedObject_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<QVariantMap>("change");
        QTest::addColumn<bool>("duringSync");

        // Stored records carry STATE 1 in these rows, which the test treats as removed; the
        // synchronisation row starts from a STATE 0 copy.
        const QVariantMap task{{"ID"_q, "t1"_q}, {"NAME"_q, "Buy compost"_q}, {"STATE"_q, 1}, {"PERIOD"_q, ""_q}};
        QTest::newRow("a removed task ticked as done")
            << "updateTask"_q << task << QVariantMap{{"ID"_q, "t1"_q}, {"STATE"_q, 2}} << false;
        QTest::newRow("a removed task renamed")
            << "updateTask"_q << task << QVariantMap{{"ID"_q, "t1"_q}, {"NAME"_q, "Buy bark"_q}} << false;
        QVariantMap repeating = task;
        repeating.insert("PERIOD"_q, "d;1"_q);
        QVariantMap completed = repeating;
        completed.insert("STATE"_q, 2);
        QTest::newRow("a removed repeating task ticked as done")
            << "completeRepeatedTask"_q << repeating << completed << false;
        QTest::newRow("a removed project renamed")
            << "updateProject"_q << QVariantMap{{"ID"_q, "t1"_q}, {"FOLDER"_q, false}, {"STATE"_q, 1}}
            << QVariantMap{{"ID"_q, "t1"_q}, {"NAME"_q, "Beds"_q}} << false;
        QTest::newRow("a removed context renamed") << "updateContext"_q << QVariantMap{{"ID"_q, "t1"_q}, {"STATE"_q, 1}}
                                                   << QVariantMap{{"ID"_q, "t1"_q}, {"NAME"_q, "@shed"_q}} << false;
        QTest::newRow("a task removed by the synchronisation its change waited for")
            << "updateTask"_q << task << QVariantMap{{"ID"_q, "t1"_q}, {"STATE"_q, 2}} << true;
    }

    void neverRevivesARemovedObject()
    {
        QFETCH(QString, request);
        QFETCH(QVariantMap, stored);
        QFETCH(QVariantMap, change);
        QFETCH(bool, duringSync);

        FakeServices services;
        QVariantMap live = stored;
        live.insert("STATE"_q, 0);
        // In the synchronisation row the object looks live when the change is queued, and the
        // STATE 1 record is put back before the synchronisation ends.
        services.stored.insert("t1"_q, duringSync ? live : stored);
        services.sync.setActive(duringSync);
        UpdateQueue queue;
        wire(queue, services);
        QSignalSpy failed(&queue, &UpdateQueue::writeFailed);
        const QMap<QString, bool (UpdateQueue::*)(const QVariantMap &)>
            requests{{"updateTask"_q, &UpdateQueue::updateTask},
                     {"completeRepeatedTask"_q, &UpdateQueue::completeRepeatedTask},
                     {"updateProject"_q, &UpdateQueue::updateProject},
                     {"updateContext"_q, &UpdateQueue::updateContext}};

        // QMap::value would give a null member pointer for an unknown name; every row uses a key
        // of the map.
        const bool answer = (queue.*requests.value(request))(change);
        if (duringSync) {
            QVERIFY2(answer, "queued during the synchronisation");
            services.stored.insert("t1"_q, stored);
            services.sync.setActive(false);
        } else {
            QVERIFY2(!answer, "the change is refused");
        }
        // No update or completion reached any handler; the prefix filter ignores notification
        // calls.
        QCOMPARE(services.calls.filter(QRegularExpression(QStringLiteral("^(update|complete)"))), QStringList());
        // The stored record is left exactly as it was, so the object was not brought back.
        QCOMPARE(services.stored.value("t1"_q), stored);
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.at(0).at(0).toString(), "This object was removed. Your changes were not saved."_q);
        // The refused change is dropped rather than kept for another commit.
        QVERIFY(queue.objectsToSave().isEmpty());
    }
};

// Runs the tests under a QCoreApplication, with no GUI application object.
QTEST_GUILESS_MAIN(TestUpdateQueue)
#include "tst_updatequeue.moc"
