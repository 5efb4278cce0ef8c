/*
 * Tests the calendar bookkeeping of DatabaseHandler: the three lists that tell a calendar export
 * which tasks need an event created, updated or deleted, and the reports through which the export
 * confirms its work. Each test gets a fresh template copy in its own temporary folder, a store
 * whose clock always reads Now, and the calendar_info table. Tasks are made with createTask and
 * edited with changed, which hands updateTask a full copy of the cached record. The outcome is
 * read back through the lists, through rowsOf, which counts a task's calendar_info rows, or
 * through direct queries on the store's core.
 */
#include "databasecore.h"
#include "databasehandler.h"
#include "predefineddatahelper.h"
#include "storetestdata.h"
#include "testsupport.h"

#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

using namespace StoreTestData;

// GIVEN the application's store on a template copy with the bookkeeping table,
// WHEN tasks are created, changed and exported, THEN the three lists offer each
// task to the calendar export exactly when its event needs work.
class TestCalendarBookkeeping : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before all test functions, so the record meta types are registered before any
    // store is built.
    void initTestCase() { ObjectRecords::registerMetaTypes(); }

    void init()
    {
        // A new folder for each test, so each one starts from an untouched template copy and no
        // rows carry over. Replacing m_dir deletes the previous folder.
        m_dir = std::make_unique<QTemporaryDir>();
        // An empty path means the copy failed, and the next check stops the test there.
        m_path = TestSupport::copyTemplateDatabase(m_dir->path());
        QVERIFY(!m_path.isEmpty());
        m_store = std::make_unique<DatabaseHandler>(QStringLiteral("tst_calendar"));
        // The clock is set before connecting, so every change time the store writes is Now. The
        // mark tests rely on this: edits can only differ by their values.
        m_store->setClock(fixedClock());
        QVERIFY(m_store->connectDatabase(m_path));
        // The table is created on the open connection. existingTableKeepsItsRows shows that a
        // second call keeps the rows already there.
        m_store->createCalendarInfoTable();
    }

    // Only the store is dropped here. The folder goes when the next init replaces m_dir, so the
    // file is never removed while a connection is still open on it.
    void cleanup() { m_store.reset(); }

    // A new task sits only on the create list. One confirmation empties all three lists and leaves
    // exactly one bookkeeping row for it.
    void newTaskIsOfferedForCreationOnce()
    {
        const QString id = createTask(QStringLiteral("Call the bank"));
        QCOMPARE(idsOf(m_store->getCalendarTasksToCreate()), QStringList{id});

        m_store->handleCalendarTaskCreated(id);
        QVERIFY(m_store->getCalendarTasksToCreate().isEmpty());
        QVERIFY(m_store->getCalendarTasksToUpdate().isEmpty());
        QVERIFY(m_store->getCalendarTasksToDelete().isEmpty());
        QCOMPARE(rowsOf(id), 1);
    }

    // An exported task that is renamed moves to the update list and stays there until
    // handleCalendarTaskUpdated confirms it.
    void changedTaskIsOfferedForUpdateUntilConfirmed()
    {
        const QString id = createTask(QStringLiteral("Call the bank"));
        m_store->handleCalendarTaskCreated(id);

        QVERIFY(m_store->updateTask(changed(id, {{RecordKey::Name, QStringLiteral("Call the bank at 9")}})));
        const QList<QVariantMap *> toUpdate = m_store->getCalendarTasksToUpdate();
        QCOMPARE(idsOf(toUpdate), QStringList{id});
        // The update list hands out the same pointer that getTaskById returns, not a copy of the
        // record.
        QCOMPARE(toUpdate.first(), m_store->getTaskById(id)); // the cached record itself

        m_store->handleCalendarTaskUpdated(id);
        QVERIFY(m_store->getCalendarTasksToUpdate().isEmpty());
        QVERIFY(m_store->getCalendarTasksToCreate().isEmpty());
    }

    // Completing an exported task calls for an event update, not a deletion. Only the
    // completed-and-deleted state puts it on the delete list.
    void completedTaskIsUpdatedAndRemovedTaskDeleted()
    {
        const QString id = createTask(QStringLiteral("Water the plants"));
        m_store->handleCalendarTaskCreated(id);

        QVERIFY(m_store->updateTask(changed(id, {{RecordKey::State, CompletedObjectState}})));
        QCOMPARE(idsOf(m_store->getCalendarTasksToUpdate()), QStringList{id});
        QVERIFY(m_store->getCalendarTasksToDelete().isEmpty());
        m_store->handleCalendarTaskUpdated(id);

        QVERIFY(m_store->updateTask(changed(id, {{RecordKey::State, CompletedAndDeletedObjectState}})));
        // The delete list holds IDs, not records, so it is compared with a QStringList directly.
        QCOMPARE(m_store->getCalendarTasksToDelete(), QStringList{id});
        QVERIFY(m_store->getCalendarTasksToUpdate().isEmpty());

        // The export confirms the removal of the event the same way.
        m_store->handleCalendarTaskUpdated(id);
        QVERIFY(m_store->getCalendarTasksToDelete().isEmpty());
    }

    // Tasks that were never exported are left alone. A completed one is not offered for creation,
    // a deleted one is not offered for deletion, and neither gets a row.
    void taskWithoutEventIsNeverUpdatedOrDeleted()
    {
        const QString done = createTask(QStringLiteral("Already done"));
        QVERIFY(m_store->updateTask(changed(done, {{RecordKey::State, CompletedObjectState}})));
        const QString removed = createTask(QStringLiteral("Never mind"));
        QVERIFY(m_store->updateTask(changed(removed, {{RecordKey::State, DeletedObjectState}})));

        QVERIFY(m_store->getCalendarTasksToCreate().isEmpty()); // completed: no new event
        QVERIFY(m_store->getCalendarTasksToUpdate().isEmpty());
        QVERIFY(m_store->getCalendarTasksToDelete().isEmpty());
        QCOMPARE(rowsOf(done), 0);
        QCOMPARE(rowsOf(removed), 0);
    }

    // Confirming twice still leaves one row. A creation report after a change also clears the
    // update mark, since the event was written afresh.
    void recordingTheSameExportTwiceLeavesOneRow()
    {
        const QString id = createTask(QStringLiteral("Pay the rent"));
        m_store->handleCalendarTaskCreated(id);
        m_store->handleCalendarTaskCreated(id);
        QCOMPARE(rowsOf(id), 1);

        QVERIFY(m_store->updateTask(changed(id, {{RecordKey::Memo, QStringLiteral("by transfer")}})));
        QCOMPARE(idsOf(m_store->getCalendarTasksToUpdate()), QStringList{id});

        // The event was written afresh: nothing left to update, still one row.
        m_store->handleCalendarTaskCreated(id);
        QCOMPARE(rowsOf(id), 1);
        QVERIFY(m_store->getCalendarTasksToUpdate().isEmpty());
    }

    // The store's clock stands still: every edit below has the change time of
    // the values the run read, so only the values themselves tell them apart.
    void reportKeepsTheMarkOfATaskChangedMeanwhile_data()
    {
        // created picks which report the run sends; edit is applied between the run's read and its
        // report; marked is the expected value of the row's updated column.
        QTest::addColumn<bool>("created");
        QTest::addColumn<QVariantMap>("edit");
        QTest::addColumn<bool>("marked");

        const QDateTime due(QDate(2031, 3, 5), QTime(18, 0), Qt::UTC);
        // An empty edit means nothing changes between the read and the report.
        QTest::newRow("update, unchanged") << false << QVariantMap() << false;
        QTest::newRow("update, renamed") << false << QVariantMap{{RecordKey::Name, QStringLiteral("Call at 9")}}
                                         << true;
        QTest::newRow("update, memo cleared") << false << QVariantMap{{RecordKey::Memo, QString()}} << true;
        QTest::newRow("update, moved") << false << QVariantMap{{RecordKey::Due, due.addDays(1)}} << true;
        QTest::newRow("update, start unset") << false << QVariantMap{{RecordKey::Start, QDateTime()}} << true;
        QTest::newRow("update, made to repeat")
            << false << QVariantMap{{RecordKey::Period, QStringLiteral("d;1")}} << true;
        QTest::newRow("update, completed") << false << QVariantMap{{RecordKey::State, CompletedObjectState}} << true;
        // The name is set to the value the run already read. The event therefore holds it, and the
        // mark is cleared even though an update ran in between.
        QTest::newRow("update, edited back")
            << false << QVariantMap{{RecordKey::Name, QStringLiteral("Call")}} << false;
        // On the creation path the mark survives only an edit the event lacks, including a
        // removal.
        QTest::newRow("create, unchanged") << true << QVariantMap() << false;
        QTest::newRow("create, renamed") << true << QVariantMap{{RecordKey::Name, QStringLiteral("Call at 9")}} << true;
        QTest::newRow("create, removed") << true << QVariantMap{{RecordKey::State, DeletedObjectState}} << true;
    }

    void reportKeepsTheMarkOfATaskChangedMeanwhile()
    {
        QFETCH(bool, created);
        QFETCH(QVariantMap, edit);
        QFETCH(bool, marked);

        // GIVEN a dated task with a memo, marked for the run (a new one, or an
        // exported one changed since)
        const QDateTime due(QDate(2031, 3, 5), QTime(18, 0), Qt::UTC);
        // The extra start, due and memo give several of the edit rows something to unset or move.
        const QString id = createTask(QStringLiteral("Call"));
        QVERIFY(m_store->updateTask(changed(id,
                                            {{RecordKey::Start, due.addSecs(-3600)},
                                             {RecordKey::Due, due},
                                             {RecordKey::Memo, QStringLiteral("About the trip")}})));
        // For the update path the task is first exported, then given the same name again. The test
        // expects even that update to put the task on the update list, so it is marked before the
        // run reads it.
        if (!created) {
            m_store->handleCalendarTaskCreated(id);
            QVERIFY(m_store->updateTask(changed(id, {{RecordKey::Name, QStringLiteral("Call")}})));
            QCOMPARE(idsOf(m_store->getCalendarTasksToUpdate()), QStringList{id});
        }
        // WHEN the run reads it, the task is edited while the event is written,
        // and then the run reports the event
        const QVariantMap sent = *m_store->getTaskById(id);
        if (!edit.isEmpty())
            QVERIFY(m_store->updateTask(changed(id, edit)));
        // The report carries the values the event was written from. The store compares them with
        // the task as it is now to decide whether the mark stays.
        if (created)
            m_store->handleCalendarTaskCreated(id, sent);
        else
            m_store->handleCalendarTaskUpdated(id, sent);

        // THEN the task is still marked exactly when the event lacks the edit
        QCOMPARE(rowsOf(id), 1);
        // The bookkeeping row is read directly. synced is expected to be 1 after every report, and
        // updated holds the mark.
        const QList<QSqlRecord> rows = m_store->core()->executeListQuery(
            QStringLiteral("SELECT synced, updated FROM calendar_info WHERE task_id = ?"), {id});
        QCOMPARE(rows.first().value(0).toInt(), 1);
        QCOMPARE(rows.first().value(1).toBool(), marked);
    }

    // One batch holds four reports with different outcomes. fresh is created with its current
    // values; renamed was read before its rename; changedSince is confirmed with its current
    // values; removed gets an empty map and counts as an update report.
    void reportsOfARunAreRecordedTogether()
    {
        // GIVEN a new task, a new task renamed while its event was written, an
        // exported task changed since and an exported task removed since
        const QString fresh = createTask(QStringLiteral("Fresh"));
        const QString renamed = createTask(QStringLiteral("Renamed"));
        const QString changedSince = createTask(QStringLiteral("Changed"));
        const QString removed = createTask(QStringLiteral("Removed"));
        for (const QString &id : {changedSince, removed})
            m_store->handleCalendarTaskCreated(id);
        QVERIFY(m_store->updateTask(changed(changedSince, {{RecordKey::Memo, QStringLiteral("new memo")}})));
        QVERIFY(m_store->updateTask(changed(removed, {{RecordKey::State, DeletedObjectState}})));
        const QVariantMap sentRenamed = *m_store->getTaskById(renamed);
        QVERIFY(m_store->updateTask(changed(renamed, {{RecordKey::Name, QStringLiteral("Renamed at 9")}})));

        // WHEN a run hands its reports to the store in one batch
        QFuture<bool> recorded = m_store->recordCalendarReports(
            {{fresh, *m_store->getTaskById(fresh), true},
             {renamed, sentRenamed, true},
             {changedSince, *m_store->getTaskById(changedSince), false},
             {removed, {}, false}});
        // result() waits until the batch has been written, so the checks below see its rows.
        QVERIFY(recorded.result());

        // THEN each is recorded as a report of its own would record it
        QVERIFY(m_store->getCalendarTasksToCreate().isEmpty());
        // Only renamed stays marked, because the values its report carried lack the rename.
        QCOMPARE(idsOf(m_store->getCalendarTasksToUpdate()), QStringList{renamed});
        QVERIFY(m_store->getCalendarTasksToDelete().isEmpty());
        for (const QString &id : {fresh, renamed, changedSince, removed})
            QCOMPARE(rowsOf(id), 1);
        // AND the window's connection writes on, and sees what was recorded
        QVERIFY(m_store->updateTask(changed(fresh, {{RecordKey::Name, QStringLiteral("Fresh again")}})));
        // A later edit on the store's own connection marks fresh as well: two tasks, renamed and
        // fresh.
        QCOMPARE(idsOf(m_store->getCalendarTasksToUpdate()).size(), 2);
    }

    void reportsHandedOverComeBeforeWhatFollows()
    {
        const QString first = createTask(QStringLiteral("First"));
        const QString second = createTask(QStringLiteral("Second"));

        // Two batches, then a clearing and a listing at once: each waits for
        // the reports given before it.
        m_store->recordCalendarReports({{first, {}, true}});
        m_store->recordCalendarReports({{second, {}, true}});
        QVERIFY(m_store->getCalendarTasksToCreate().isEmpty());
        QVERIFY(m_store->updateTask(changed(first, {{RecordKey::State, DeletedObjectState}})));
        // second is recorded again before the clearing. The clearing keeps the row of first, a
        // deleted task, and drops the row of second.
        m_store->recordCalendarReports({{second, {}, true}});
        m_store->clearCalendarInfoKeepingDeletions();
        QCOMPARE(rowsOf(first), 1);
        QCOMPARE(rowsOf(second), 0);

        // A store without a file writes nothing, and says so.
        m_store->disconnectDatabase();
        // With no file, a non-empty batch reports failure, while an empty batch has nothing to
        // write and reports success.
        QVERIFY(!m_store->recordCalendarReports({{second, {}, true}}).result());
        QVERIFY(m_store->recordCalendarReports({}).result());
    }

    // After a full reset every task without a completed or deleted state is offered for creation
    // again, and nothing is offered for update.
    void resetOffersEveryActiveTaskAgain()
    {
        const QString first = createTask(QStringLiteral("First"));
        const QString second = createTask(QStringLiteral("Second"));
        const QString done = createTask(QStringLiteral("Done"));
        for (const QString &id : {first, second, done})
            m_store->handleCalendarTaskCreated(id);
        QVERIFY(m_store->updateTask(changed(done, {{RecordKey::State, CompletedObjectState}})));

        m_store->clearCalendarInfoTable();
        // Both lists are sorted, because the create list comes in no fixed order.
        QStringList offered = idsOf(m_store->getCalendarTasksToCreate());
        offered.sort();
        QStringList expected{first, second};
        expected.sort();
        QCOMPARE(offered, expected);
        QVERIFY(m_store->getCalendarTasksToUpdate().isEmpty());
    }

    // Calling createCalendarInfoTable on a table that already exists must not empty it.
    void existingTableKeepsItsRows()
    {
        const QString id = createTask(QStringLiteral("Kept"));
        m_store->handleCalendarTaskCreated(id);
        m_store->createCalendarInfoTable();
        QCOMPARE(rowsOf(id), 1);
    }

    // After the table is dropped, the test expects every list to come back empty and the
    // confirmations and clearing to do nothing visible.
    void withoutTheTableEverythingFailsQuietly()
    {
        const QString id = createTask(QStringLiteral("No table"));
        QVERIFY(m_store->core()->executeQuery(QStringLiteral("DROP TABLE calendar_info")));

        QVERIFY(m_store->getCalendarTasksToCreate().isEmpty());
        QVERIFY(m_store->getCalendarTasksToUpdate().isEmpty());
        QVERIFY(m_store->getCalendarTasksToDelete().isEmpty());
        m_store->handleCalendarTaskCreated(id);
        m_store->handleCalendarTaskUpdated(id);
        m_store->clearCalendarInfoTable();
        // A task update still succeeds: the mark is best effort.
        QVERIFY(m_store->updateTask(changed(id, {{RecordKey::Name, QStringLiteral("Still writable")}})));
    }

private:
    // Creates a task under the default box with an empty period. It returns an empty ID when
    // creation fails, so the caller's later comparisons fail.
    QString createTask(const QString &name)
    {
        const QString id = ObjectRecords::createId();
        const bool created = m_store->createTask({{RecordKey::Id, id},
                                                  {RecordKey::Name, name},
                                                  {RecordKey::Parent, PredefinedDataHelper::DefaultZelvoBoxId},
                                                  {RecordKey::Period, QString()}});
        return created ? id : QString();
    }

    // Starts from a copy of the cached record, so updateTask gets every field with only the given
    // keys replaced. The ID must be cached, because the pointer is dereferenced unchecked.
    QVariantMap changed(const QString &id, const QVariantMap &changes) const
    {
        QVariantMap record = *m_store->getTaskById(id);
        for (auto it = changes.cbegin(); it != changes.cend(); ++it)
            record.insert(it.key(), it.value());
        return record;
    }

    // Counts the task's rows in calendar_info through the store's own core. 0 means the task has
    // no row.
    int rowsOf(const QString &taskId) const
    {
        const QList<QSqlRecord> rows =
            m_store->core()->executeListQuery(QStringLiteral("SELECT id FROM calendar_info WHERE task_id = ?"),
                                              {taskId});
        return rows.size();
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
    std::unique_ptr<DatabaseHandler> m_store;
};

QTEST_GUILESS_MAIN(TestCalendarBookkeeping)
#include "tst_calendarbookkeeping.moc"
