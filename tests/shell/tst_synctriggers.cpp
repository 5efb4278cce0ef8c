/*
 * Checks when SyncTriggers starts a synchronisation or a calendar export, and what it tells the
 * rest of the program. It covers an explicit call, task and object writes from the handlers, a
 * completed repeated task, and the sync manager's own signals. Services bundles the fake managers
 * and real handlers, wire hands all of them to a SyncTriggers, and calls() flattens what the fakes
 * recorded into strings that each test compares with its row. The followingTasks and
 * followingObjects properties gate whether writes are acted on.
 */
#include "synctriggers.h"

#include "contexthandler.h"
#include "databasehandler.h"
#include "fakecalendarmanager.h"
#include "fakesyncmanager.h"
#include "objectrecord.h"
#include "projecthandler.h"
#include "repeatedtaskhelper.h"
#include "taskhandler.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
// Lets rows write "text"_q for a QString built from the UTF-8 literal.
QString operator"" _q(const char *text, size_t size)
{
    return QString::fromUtf8(text, int(size));
}
} // namespace

// The task handler as far as the triggers ask it: the task it created last.
class LastTaskHandler : public TaskHandler
{
    Q_OBJECT

public:
    // Always returns the same id, which the row for the next occurrence expects as the argument of
    // "addExplicitTaskToSync occurrence-2".
    QString lastCreatedTaskId() override { return QStringLiteral("occurrence-2"); }
};

// The services the triggers hear and call.
struct Services
{
    FakeSyncManager sync;
    FakeCalendarManager calendar;
    LastTaskHandler tasks;
    ProjectHandler projects;
    ContextHandler contexts;
    // The only source of repeatedTaskCompleted, built on the shared database handler.
    RepeatedTaskHelper repeatedTasks{DatabaseHandler::instance(), RepeatedTaskHelper::defaultRemindersFilePath()};

    // The calls of the synchronisation, then those of the calendar, each as
    // "name" or "name argument".
    QStringList calls() const
    {
        // For example, a recorded sync call {name: "start"} and a calendar call {name:
        // "addExplicitTaskToSync", args: ["occurrence-2"]} give ["start", "addExplicitTaskToSync
        // occurrence-2"]. Sync calls always come first, whatever order they were made in.
        QStringList result;
        for (const QVariantList &calls : {sync.calls(), calendar.calls()}) {
            for (const QVariant &call : calls) {
                const QVariantMap map = call.toMap();
                QStringList words{map.value(QStringLiteral("name")).toString()};
                for (const QVariant &argument : map.value(QStringLiteral("args")).toList())
                    words << argument.toString();
                result << words.join(QLatin1Char(' '));
            }
        }
        return result;
    }

    void emitWrite(const QString &signal, const QVariantMap &record)
    {
        // Emits the named signal from the matching service. An unknown name fails the test, but
        // QFAIL only returns from this helper.
        if (signal == QLatin1String("taskAdded"))
            Q_EMIT tasks.taskAdded(record);
        else if (signal == QLatin1String("taskUpdated"))
            Q_EMIT tasks.taskUpdated(record);
        else if (signal == QLatin1String("projectAdded"))
            Q_EMIT projects.projectAdded(record);
        else if (signal == QLatin1String("projectUpdated"))
            Q_EMIT projects.projectUpdated(record);
        else if (signal == QLatin1String("contextAdded"))
            Q_EMIT contexts.contextAdded(record);
        else if (signal == QLatin1String("contextUpdated"))
            Q_EMIT contexts.contextUpdated(record);
        else if (signal == QLatin1String("repeatedTaskCompleted"))
            Q_EMIT repeatedTasks.repeatedTaskCompleted();
        else
            QFAIL(qPrintable(signal));
    }
};

class TestSyncTriggers : public QObject
{
    Q_OBJECT

private:
    // Hands the triggers every service at once; tests that need another handler replace one
    // afterwards.
    static void wire(SyncTriggers &triggers, Services &services)
    {
        triggers.setSync(&services.sync);
        triggers.setCalendar(&services.calendar);
        triggers.setTasks(&services.tasks);
        triggers.setProjects(&services.projects);
        triggers.setContexts(&services.contexts);
        triggers.setRepeatedTasks(&services.repeatedTasks);
    }

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void syncOrExportCalendar_data()
    {
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<bool>("authorized");
        QTest::addColumn<QStringList>("calls");

        // A signed-in user gets a silent synchronisation and no separate export call, as the row
        // name says the export follows the synchronisation.
        QTest::newRow("signed in: the synchronisation, which exports after it")
            << true << true << QStringList({"startSilent"_q});
        QTest::newRow("calendar only: the export") << false << true << QStringList({"sync"_q});
        QTest::newRow("neither: nothing") << false << false << QStringList();
    }

    void syncOrExportCalendar()
    {
        QFETCH(bool, loggedIn);
        QFETCH(bool, authorized);
        QFETCH(QStringList, calls);

        Services services;
        services.sync.setLoggedIn(loggedIn);
        services.calendar.setAuthorized(authorized);
        SyncTriggers triggers;
        wire(triggers, services);

        triggers.syncOrExportCalendar();

        QCOMPARE(services.calls(), calls);
    }

    void writtenTasks_data()
    {
        QTest::addColumn<QString>("event");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("following");
        QTest::addColumn<bool>("authorized");
        QTest::addColumn<QStringList>("calls");

        // Only "sync" appears in these rows; the id-specific export is reserved for a repeated
        // task's next occurrence.
        const QStringList sync({"sync"_q});
        QTest::newRow("new task") << "taskAdded"_q << int(DefaultObjectState) << true << true << sync;
        // A task added already completed starts nothing, yet a completed task that is updated
        // still does.
        QTest::newRow("new task written completed")
            << "taskAdded"_q << int(CompletedObjectState) << true << true << QStringList();
        QTest::newRow("changed task") << "taskUpdated"_q << int(CompletedObjectState) << true << true << sync;
        // Without followingTasks, writes are ignored.
        QTest::newRow("before the start-up ran")
            << "taskAdded"_q << int(DefaultObjectState) << false << true << QStringList();
        QTest::newRow("no calendar signed in")
            << "taskUpdated"_q << int(DefaultObjectState) << true << false << QStringList();
        // This row holds even with followingTasks off, because the new occurrence is exported by
        // the id from lastCreatedTaskId; without calendar authorization nothing happens, even when
        // following.
        QTest::newRow("next occurrence made: exported alone")
            << "repeatedTaskCompleted"_q << int(DefaultObjectState) << false << true
            << QStringList({"addExplicitTaskToSync occurrence-2"_q});
        QTest::newRow("next occurrence without a calendar")
            << "repeatedTaskCompleted"_q << int(DefaultObjectState) << true << false << QStringList();
    }

    void writtenTasks()
    {
        QFETCH(QString, event);
        QFETCH(int, state);
        QFETCH(bool, following);
        QFETCH(bool, authorized);
        QFETCH(QStringList, calls);

        Services services;
        services.calendar.setAuthorized(authorized);
        // Login is fixed to true here, so only authorization, following and state vary across
        // rows.
        services.sync.setLoggedIn(true);
        SyncTriggers triggers;
        wire(triggers, services);
        // The property is set by name through the meta-object system.
        triggers.setProperty("followingTasks", following);

        const QVariantMap task({{RecordKey::Id, QStringLiteral("task-1")}, {RecordKey::State, state}});
        services.emitWrite(event, task);

        QCOMPARE(services.calls(), calls);
    }

    // Every written object is told once the start-up wired it, for the
    // delayed synchronisation; a completed occurrence's new copy is not a
    // write of the user's.
    void writtenObjects_data()
    {
        QTest::addColumn<QString>("signal");
        QTest::addColumn<bool>("following");
        QTest::addColumn<int>("told");

        // Each of the six handler signals must give exactly one objectWritten.
        for (const char *signal :
             {"taskAdded", "taskUpdated", "projectAdded", "projectUpdated", "contextAdded", "contextUpdated"})
            QTest::newRow(signal) << QString::fromLatin1(signal) << true << 1;
        QTest::newRow("before the start-up ran") << "projectUpdated"_q << false << 0;
        QTest::newRow("next occurrence made") << "repeatedTaskCompleted"_q << true << 0;
    }

    void writtenObjects()
    {
        QFETCH(QString, signal);
        QFETCH(bool, following);
        QFETCH(int, told);

        Services services;
        SyncTriggers triggers;
        wire(triggers, services);
        triggers.setProperty("followingObjects", following);
        QSignalSpy written(&triggers, &SyncTriggers::objectWritten);

        // An empty record is enough, because only whether objectWritten fires is checked.
        services.emitWrite(signal, {});

        QCOMPARE(written.count(), told);
    }

    // What the synchronisation's own signals start, with the calendar
    // export after a synchronisation waiting for the events before it.
    void synchronisationSignals_data()
    {
        QTest::addColumn<QString>("signal");
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("authorized");
        QTest::addColumn<QStringList>("calls");

        // Both login and registration start a synchronisation, whether or not the calendar is
        // authorized.
        QTest::newRow("signed in: a synchronisation with messages")
            << "checkLoginSuccessful"_q << false << true << QStringList({"start"_q});
        QTest::newRow("new account: a synchronisation with messages")
            << "userRegistered"_q << false << false << QStringList({"start"_q});
        QTest::newRow("synchronisation ended: the calendar export")
            << "activeChanged"_q << false << true << QStringList({"sync"_q});
        QTest::newRow("synchronisation ended without a calendar")
            << "activeChanged"_q << false << false << QStringList();
        // A synchronisation that starts does not export.
        QTest::newRow("synchronisation started") << "activeChanged"_q << true << true << QStringList();
    }

    void synchronisationSignals()
    {
        QFETCH(QString, signal);
        QFETCH(bool, active);
        QFETCH(bool, authorized);
        QFETCH(QStringList, calls);

        Services services;
        services.sync.setActive(active);
        services.calendar.setAuthorized(authorized);
        SyncTriggers triggers;
        wire(triggers, services);
        if (signal == QLatin1String("checkLoginSuccessful"))
            Q_EMIT services.sync.checkLoginSuccessful();
        else if (signal == QLatin1String("userRegistered"))
            Q_EMIT services.sync.userRegistered();
        else
            Q_EMIT services.sync.activeChanged(active);
        // Just after activeChanged nothing may be called yet, because the export is queued.
        if (signal == QLatin1String("activeChanged"))
            QCOMPARE(services.calls(), QStringList());
        // Delivers the queued events, so that queued export can now run.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(services.calls(), calls);
    }

    // A handler handed in later replaces the first: only its tasks count.
    void replacedHandler()
    {
        Services services;
        services.calendar.setAuthorized(true);
        // A local handler that is later replaced, so only the second handler's signals should
        // count.
        LastTaskHandler first;
        SyncTriggers triggers;
        wire(triggers, services);
        triggers.setTasks(&first);
        triggers.setTasks(&services.tasks);
        triggers.setProperty("followingTasks", true);

        Q_EMIT first.taskUpdated({});
        // Signals from the replaced handler must start nothing.
        QCOMPARE(services.calls(), QStringList());
        Q_EMIT services.tasks.taskUpdated({});
        // With authorization and following set, an empty update on the current handler is enough
        // to call "sync".
        QCOMPARE(services.calls(), QStringList({"sync"_q}));
    }
};

// Uses a QCoreApplication main; these tests need no GUI.
QTEST_GUILESS_MAIN(TestSyncTriggers)
#include "tst_synctriggers.moc"
