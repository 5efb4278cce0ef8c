#include "synctriggers.h"

#include "objectrecord.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
QString operator"" _q(const char *text, size_t size)
{
    return QString::fromUtf8(text, int(size));
}
} // namespace

// The synchronisation, the calendar, the task handler and the repeating
// tasks' helper as far as the triggers use them; each records its calls.
class FakeServices : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool loggedIn MEMBER loggedIn)
    Q_PROPERTY(bool authorized MEMBER authorized)
    Q_PROPERTY(bool active MEMBER active NOTIFY activeChanged)

public:
    bool loggedIn = false;
    bool authorized = false;
    bool active = false;
    QStringList calls;

public Q_SLOTS:
    void start() { calls << QStringLiteral("start"); }
    void startSilent() { calls << QStringLiteral("startSilent"); }
    void sync() { calls << QStringLiteral("sync"); }
    void addExplicitTaskToSync(const QString &id) { calls << QStringLiteral("addExplicitTaskToSync ") + id; }
    QString lastCreatedTaskId() { return QStringLiteral("occurrence-2"); }

Q_SIGNALS:
    void checkLoginSuccessful();
    void userRegistered();
    void activeChanged();
    void taskAdded(QVariantMap task);
    void taskUpdated(QVariantMap task);
    void repeatedTaskCompleted();
    void projectAdded(QVariantMap project);
    void projectUpdated(QVariantMap project);
    void contextAdded(QVariantMap context);
    void contextUpdated(QVariantMap context);
};

class TestSyncTriggers : public QObject
{
    Q_OBJECT

private:
    static void wire(SyncTriggers &triggers, FakeServices &services)
    {
        triggers.setProperty("sync", QVariant::fromValue<QObject *>(&services));
        triggers.setProperty("calendar", QVariant::fromValue<QObject *>(&services));
        triggers.setTasks(&services);
        triggers.setProjects(&services);
        triggers.setContexts(&services);
        triggers.setRepeatedTasks(&services);
    }

private Q_SLOTS:
    void syncOrExportCalendar_data()
    {
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<bool>("authorized");
        QTest::addColumn<QStringList>("calls");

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

        FakeServices services;
        services.loggedIn = loggedIn;
        services.authorized = authorized;
        SyncTriggers triggers;
        wire(triggers, services);

        triggers.syncOrExportCalendar();

        QCOMPARE(services.calls, calls);
    }

    void writtenTasks_data()
    {
        QTest::addColumn<QString>("event");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("following");
        QTest::addColumn<bool>("authorized");
        QTest::addColumn<QStringList>("calls");

        const QStringList sync({"sync"_q});
        QTest::newRow("new task") << "added"_q << int(DefaultObjectState) << true << true << sync;
        QTest::newRow("new task written completed") << "added"_q << int(CompletedObjectState) << true << true
                                                    << QStringList();
        QTest::newRow("changed task") << "updated"_q << int(CompletedObjectState) << true << true << sync;
        QTest::newRow("before the start-up ran") << "added"_q << int(DefaultObjectState) << false << true
                                                 << QStringList();
        QTest::newRow("no calendar signed in") << "updated"_q << int(DefaultObjectState) << true << false
                                               << QStringList();
        QTest::newRow("next occurrence made: exported alone")
            << "occurrence"_q << int(DefaultObjectState) << false << true
            << QStringList({"addExplicitTaskToSync occurrence-2"_q});
        QTest::newRow("next occurrence without a calendar")
            << "occurrence"_q << int(DefaultObjectState) << true << false << QStringList();
    }

    void writtenTasks()
    {
        QFETCH(QString, event);
        QFETCH(int, state);
        QFETCH(bool, following);
        QFETCH(bool, authorized);
        QFETCH(QStringList, calls);

        FakeServices services;
        services.authorized = authorized;
        services.loggedIn = true;
        SyncTriggers triggers;
        wire(triggers, services);
        triggers.setProperty("followingTasks", following);

        const QVariantMap task({{RecordKey::Id, QStringLiteral("task-1")}, {RecordKey::State, state}});
        if (event == QLatin1String("added"))
            Q_EMIT services.taskAdded(task);
        else if (event == QLatin1String("updated"))
            Q_EMIT services.taskUpdated(task);
        else
            Q_EMIT services.repeatedTaskCompleted();

        QCOMPARE(services.calls, calls);
    }

    // Every written object is told once the start-up wired it, for the
    // delayed synchronisation; a completed occurrence's new copy is not a
    // write of the user's.
    void writtenObjects_data()
    {
        QTest::addColumn<QString>("signal");
        QTest::addColumn<bool>("following");
        QTest::addColumn<int>("told");

        for (const char *signal : {"taskAdded", "taskUpdated", "projectAdded", "projectUpdated", "contextAdded",
                                   "contextUpdated"})
            QTest::newRow(signal) << QString::fromLatin1(signal) << true << 1;
        QTest::newRow("before the start-up ran") << "projectUpdated"_q << false << 0;
        QTest::newRow("next occurrence made") << "repeatedTaskCompleted"_q << true << 0;
    }

    void writtenObjects()
    {
        QFETCH(QString, signal);
        QFETCH(bool, following);
        QFETCH(int, told);

        FakeServices services;
        SyncTriggers triggers;
        wire(triggers, services);
        triggers.setProperty("followingObjects", following);
        QSignalSpy written(&triggers, &SyncTriggers::objectWritten);

        const QMetaMethod method = services.metaObject()->method(
            services.metaObject()->indexOfMethod(QMetaObject::normalizedSignature(
                (signal + (signal == QLatin1String("repeatedTaskCompleted") ? "()"_q : "(QVariantMap)"_q)).toLatin1())));
        QVERIFY(method.isValid());
        if (method.parameterCount() == 1)
            QVERIFY(method.invoke(&services, Qt::DirectConnection, Q_ARG(QVariantMap, QVariantMap())));
        else
            QVERIFY(method.invoke(&services, Qt::DirectConnection));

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

        QTest::newRow("signed in: a synchronisation with messages")
            << "checkLoginSuccessful"_q << false << true << QStringList({"start"_q});
        QTest::newRow("new account: a synchronisation with messages")
            << "userRegistered"_q << false << false << QStringList({"start"_q});
        QTest::newRow("synchronisation ended: the calendar export")
            << "activeChanged"_q << false << true << QStringList({"sync"_q});
        QTest::newRow("synchronisation ended without a calendar")
            << "activeChanged"_q << false << false << QStringList();
        QTest::newRow("synchronisation started") << "activeChanged"_q << true << true << QStringList();
    }

    void synchronisationSignals()
    {
        QFETCH(QString, signal);
        QFETCH(bool, active);
        QFETCH(bool, authorized);
        QFETCH(QStringList, calls);

        FakeServices services;
        services.active = active;
        services.authorized = authorized;
        SyncTriggers triggers;
        wire(triggers, services);
        QVERIFY(QMetaObject::invokeMethod(&services, signal.toLatin1().constData()));
        if (signal == QLatin1String("activeChanged"))
            QCOMPARE(services.calls, QStringList());
        QCoreApplication::sendPostedEvents();
        QCOMPARE(services.calls, calls);
    }

    // A handler handed in later replaces the first: only its tasks count.
    void replacedHandler()
    {
        FakeServices first, second;
        second.authorized = true;
        SyncTriggers triggers;
        wire(triggers, second);
        triggers.setTasks(&first);
        triggers.setTasks(&second);
        triggers.setProperty("followingTasks", true);

        Q_EMIT first.taskUpdated({});
        QCOMPARE(second.calls, QStringList());
        Q_EMIT second.taskUpdated({});
        QCOMPARE(second.calls, QStringList({"sync"_q}));
    }
};

QTEST_GUILESS_MAIN(TestSyncTriggers)
#include "tst_synctriggers.moc"
