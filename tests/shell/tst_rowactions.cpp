/*
 * Checks RowActions against the real store. moveReminders carries a task's reminders from old
 * dates to new ones through a NotificationManager that has no notification server. remove() sends
 * each deleted record to its kind's removal through an UpdateQueue, after a usage event for each.
 * init() builds a fresh store, a project and a dated task with three reminders, plus one reminder
 * of another task at the same due time, so each case starts from four scheduled reminders.
 * scheduledAt reads back which reminder types sit at a given start or due value.
 */
#include "../domain/storefixture.h"
#include "fakeanalyticsmanager.h"
#include "fakesyncmanager.h"
#include "notificationmanager.h"
#include "predefineddatahelper.h"
#include "rowactions.h"
#include "updatequeue.h"

#include <QDBusConnection>
#include <QtTest>

#include <memory>

// A re-dated task's reminders, over the real store and the real scheduler
// (without a notification server); a deletion's removals over the real store.
class TestRowActions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void followTheDates_data();
    void followTheDates();
    void stopAtTheLimit_data();
    void stopAtTheLimit();
    void withoutRemindersNothingIsAsked();
    void removalTakesAncestorsFirst();

private:
    // The types scheduled for the task at its date (start or due) value.
    QList<int> scheduledAt(bool start, const QVariant &value) const;

    // Renewed in init(), so each case gets a fresh store.
    std::unique_ptr<StoreFixture> m_fixture;
    // Holds the reminders file; a new directory in each case starts the file empty.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<NotificationManager> m_notifications;
    // The task created in init(), whose reminders are moved.
    QString m_taskId;
};

namespace {

// A task's date as the store holds it: the wall clock's fields, marked UTC.
QDateTime wallClock(int day, int hours)
{
    // May 2030, years after the manager's fixed clock, so no reminder has passed.
    return QDateTime(QDate(2030, 5, day), QTime(hours, 0), Qt::UTC);
}

// 10 May 8:00 and 12 May 18:00: the task's dates and its reminders' dates before any move.
const QDateTime OldStart = wallClock(10, 8);
const QDateTime OldDue = wallClock(12, 18);

} // namespace

void TestRowActions::initTestCase()
{
    // Standard paths point to test locations, away from the user's own data.
    QStandardPaths::setTestModeEnabled(true);
}

void TestRowActions::init()
{
    // The old manager goes before its temporary directory is replaced and removed.
    m_notifications.reset();
    StoreFixture::renew(m_fixture);
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Years before the task's dates: every reminder lies ahead.
    m_notifications = std::make_unique<NotificationManager>(m_dir->filePath(QStringLiteral("reminders.json")),
                                                            QDBusConnection(QStringLiteral("no-bus")), [] {
                                                                return QDateTime(QDate(2026, 12, 15), QTime(12, 0));
                                                            });
    const QString project = StoreFixture::createProject(QStringLiteral("Garden"));
    // The task is stored with the same start and due that its reminders are scheduled at below.
    m_taskId = StoreFixture::createTask(QStringLiteral("Water the roses"), project,
                                        {{RecordKey::Start, OldStart}, {RecordKey::Due, OldDue}});
    QVERIFY(!m_taskId.isEmpty());
    const QString name = QStringLiteral("Water the roses");
    const QVariantMap atStart{{RecordKey::Id, m_taskId},
                              {RecordKey::Name, name},
                              {QStringLiteral("STARTDATE"), OldStart}};
    const QVariantMap atDue{{RecordKey::Id, m_taskId}, {RecordKey::Name, name}, {QStringLiteral("DUEDATE"), OldDue}};
    // One reminder at the start, two at the due; with the other task's one that makes four.
    m_notifications->scheduleNotification(atStart, NotificationManager::AtTimeOfEvent);
    m_notifications->scheduleNotification(atDue, NotificationManager::FiveMinutes);
    m_notifications->scheduleNotification(atDue, NotificationManager::Day);
    // Another task's reminder at the same due time stays where it is.
    m_notifications->scheduleNotification({{RecordKey::Id, QStringLiteral("other")},
                                           {RecordKey::Name, QStringLiteral("Feed the cat")},
                                           {QStringLiteral("DUEDATE"), OldDue}},
                                          NotificationManager::Hour);
}

QList<int> TestRowActions::scheduledAt(bool start, const QVariant &value) const
{
    QList<int> types;
    const QVariantMap request{{RecordKey::Id, m_taskId},
                              {start ? QStringLiteral("STARTDATE") : QStringLiteral("DUEDATE"), value}};
    // Tries every type from AtTimeOfEvent to TwoDays as ints, so the list comes out in enum order;
    // the expected lists below follow that order.
    for (int type = NotificationManager::AtTimeOfEvent; type <= NotificationManager::TwoDays; ++type) {
        if (m_notifications->hasScheduledNotification(request, NotificationManager::NotificationType(type)))
            types.append(type);
    }
    return types;
}

void TestRowActions::followTheDates_data()
{
    QTest::addColumn<QVariantMap>("change");
    QTest::addColumn<QVariant>("start");
    QTest::addColumn<QVariant>("due");

    const QDateTime newStart = wallClock(20, 8);
    const QDateTime newDue = wallClock(22, 18);
    QTest::newRow("the due date moves its own reminders")
        << QVariantMap{{RecordKey::Due, newDue}} << QVariant(OldStart) << QVariant(newDue);
    QTest::newRow("start and due move together") << QVariantMap{{RecordKey::Start, newStart}, {RecordKey::Due, newDue}}
                                                 << QVariant(newStart) << QVariant(newDue);
    QTest::newRow("the start moves its own reminders")
        << QVariantMap{{RecordKey::Start, newStart}} << QVariant(newStart) << QVariant(OldDue);
    QTest::newRow("a removed due date drops its reminders")
        << QVariantMap{{RecordKey::Due, QVariant()}, {RecordKey::Period, QString()}} << QVariant(OldStart)
        << QVariant();
}

void TestRowActions::followTheDates()
{
    QFETCH(QVariantMap, change);
    QFETCH(QVariant, start);
    QFETCH(QVariant, due);

    RowActions actions(StoreFixture::store());
    // The change names the task it applies to.
    change.insert(RecordKey::Id, m_taskId);
    const QVariantMap task{{RecordKey::Id, m_taskId}, {RecordKey::Name, QStringLiteral("Water the roses")}};
    // A limit of 0 means no limit.
    QVERIFY(actions.moveReminders(m_notifications.get(), task, change, 0));

    const QList<int> atStart{NotificationManager::AtTimeOfEvent};
    const QList<int> atDue{NotificationManager::FiveMinutes, NotificationManager::Day};
    QCOMPARE(scheduledAt(true, start), atStart);
    if (due.isValid())
        QCOMPARE(scheduledAt(false, due), atDue);
    // Nothing is left at a date that moved, and the other task keeps its own.
    if (start != QVariant(OldStart))
        QVERIFY(scheduledAt(true, OldStart).isEmpty());
    if (due != QVariant(OldDue))
        QVERIFY(scheduledAt(false, OldDue).isEmpty());
    // One at the start, two at the due if the task keeps one, and the other task's one: four, or
    // two when the due was removed.
    QCOMPARE(m_notifications->notificationCount(), 1 + (due.isValid() ? 2 : 0) + 1);
}

void TestRowActions::stopAtTheLimit_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("allMoved");
    QTest::addColumn<int>("dueMoved");

    // Two reminders are taken off the due date first, then put back while there is room.
    QTest::newRow("no limit") << 0 << true << 2;
    QTest::newRow("room for all") << 4 << true << 2;
    // Limit 3 has room for one, limit 2 for none; either way it returns false and nothing stays at
    // the old due.
    QTest::newRow("room for one") << 3 << false << 1;
    QTest::newRow("full already") << 2 << false << 0;
}

void TestRowActions::stopAtTheLimit()
{
    QFETCH(int, limit);
    QFETCH(bool, allMoved);
    QFETCH(int, dueMoved);

    RowActions actions(StoreFixture::store());
    const QDateTime newDue = wallClock(22, 18);
    const QVariantMap task{{RecordKey::Id, m_taskId}, {RecordKey::Name, QStringLiteral("Water the roses")}};
    QCOMPARE(actions.moveReminders(m_notifications.get(), task, {{RecordKey::Id, m_taskId}, {RecordKey::Due, newDue}},
                                   limit),
             allMoved);
    QCOMPARE(scheduledAt(false, newDue).size(), dueMoved);
    QVERIFY(scheduledAt(false, OldDue).isEmpty());
}

void TestRowActions::withoutRemindersNothingIsAsked()
{
    // The task keeps no reminder; the other task's one is left.
    m_notifications->removeAllNotificationsById(m_taskId);
    RowActions actions(StoreFixture::store());
    const QVariantMap task{{RecordKey::Id, m_taskId}};
    // With nothing to move, the call succeeds even though the limit of 1 is already reached, and
    // also with no manager at all.
    QVERIFY(actions.moveReminders(m_notifications.get(), task, {{RecordKey::Due, wallClock(22, 18)}}, 1));
    QVERIFY(actions.moveReminders(nullptr, task, {{RecordKey::Due, wallClock(22, 18)}}, 1));
    // Only the other task's reminder remains, so nothing was added.
    QCOMPARE(m_notifications->notificationCount(), 1);
}

void TestRowActions::removalTakesAncestorsFirst()
{
    // GIVEN a folder with a project and its task, a context, the row of the
    // tasks without a context and One Step Actions
    const QString folder = StoreFixture::createFolder(QStringLiteral("Home"));
    const QString project = StoreFixture::createProject(QStringLiteral("Kitchen"), folder);
    const QString task = StoreFixture::createTask(QStringLiteral("Paint"), project);
    const QString context = StoreFixture::createContext(QStringLiteral("Errands"));
    QVERIFY(!folder.isEmpty() && !project.isEmpty() && !task.isEmpty() && !context.isEmpty());
    // A record the store does not return becomes an empty map.
    const auto stored = [](const QVariantMap *record) { return QVariant(record ? *record : QVariantMap()); };
    // The records are listed out of their removal order: task, context, project, the "No context"
    // row, folder, One Step Actions.
    const QVariantList records{stored(StoreFixture::store()->getTaskById(task)),
                               stored(StoreFixture::store()->getContextById(context)),
                               stored(StoreFixture::store()->getProjectById(project)),
                               QVariantMap{{RecordKey::Name, QStringLiteral("No context")}},
                               stored(StoreFixture::store()->getProjectById(folder)),
                               stored(StoreFixture::store()->getProjectById(
                                   PredefinedDataHelper::instance()->oneStepActionsId()))};

    // WHEN a row's deletion takes them all, while a synchronisation keeps
    // the queue's removals waiting in their order
    FakeSyncManager sync;
    // An active synchronisation keeps the queue's removals waiting, so each one is seen through
    // queueChanged in the order it was queued.
    sync.setActive(true);
    UpdateQueue queue;
    queue.setSyncManager(&sync);
    FakeAnalyticsManager analytics;
    QStringList calls;
    // Each usage event is recorded as its first two arguments, as "PR_TASK DELETE_CONTEXT".
    connect(&analytics, &FakeAnalyticsManager::callsChanged, this, [&] {
        const QVariantList args = analytics.calls().constLast().toMap().value(QStringLiteral("args")).toList();
        calls << args.value(0).toString() + QLatin1Char(' ') + args.value(1).toString();
    });
    // Each queued removal is recorded as its function and the record's name, as "removeContext
    // Errands".
    connect(&queue, &UpdateQueue::queueChanged, this, [&] {
        calls << queue.functionsToSave().constLast() + QLatin1Char(' ')
                + queue.objectsToSave().constLast().toMap().value(RecordKey::Name).toString();
    });
    RowActions(StoreFixture::store()).remove(&queue, &analytics, QStringLiteral("PR_TASK"), records);

    // THEN each goes by its kind's removal after its usage event, the folder
    // before its project and the project before its task
    QCOMPARE(calls,
             (QStringList{QStringLiteral("PR_TASK DELETE_CONTEXT"), QStringLiteral("removeContext Errands"),
                          QStringLiteral("PR_TASK DELETE_FOLDER"), QStringLiteral("removeProject Home"),
                          QStringLiteral("PR_TASK DELETE_PROJECT"), QStringLiteral("removeProject Kitchen"),
                          QStringLiteral("PR_TASK DELETE_TASK"), QStringLiteral("removeTask Paint")}));
}

QTEST_GUILESS_MAIN(TestRowActions)
#include "tst_rowactions.moc"
