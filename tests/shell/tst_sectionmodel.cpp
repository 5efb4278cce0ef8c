/*
 * Tests the side panel's section model against fixed task counts and a sync whose activity the
 * test sets. The tests check which rows carry counters and what they read, when counts are read
 * again or held back, the launcher number, the midnight timer and badge visibility. Each test
 * builds the model through make(), which hands over clock, entries, services and properties before
 * componentComplete(). FixedCounts records the project ids and moments it is asked for, so a test
 * can check how often each count is read.
 */
#include "sectionmodel.h"

#include "../domain/storefixture.h"
#include "predefineddatahelper.h"
#include "settingsfile.h"
#include "taskhandler.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// The task handler as far as the side panel's sections read it: counts by
// project and by day, fixed per test.
class FixedCounts : public TaskHandler
{
    Q_OBJECT

public:
    // Returned for any project id, so with the default of 3 tasks the inbox row reads "2|3".
    int inboxOverdue = 2;
    // recount() raises this to 7 after the model is built: "2|7" shows a fresh reading and "2|3"
    // shows none.
    int inboxTasks = 3;
    // Today's counts by the day asked for.
    QMap<QDate, QPair<int, int>> days;
    // Filled only by the overdue call, so each reading of the plan's counts adds one entry.
    QList<QDateTime> daysAsked;
    // rows() expects only the inbox id here, which shows that no other row asks for project
    // counts.
    QStringList projectsAsked;

    int getProjectOverdueTaskCount(const QString &id) override
    {
        projectsAsked << id;
        return inboxOverdue;
    }
    // Ignores the id, like the overdue call, but records nothing.
    int getProjectTaskCount(const QString &) override { return inboxTasks; }
    int getOverdueDayTaskCount(const QDateTime &now) override
    {
        daysAsked << now;
        // Looks up by the date part alone; a day missing from the map gives a value-initialised
        // pair, so both counts read 0.
        return days.value(now.date()).first;
    }
    // The pair's second value is the active count, the first the overdue count.
    int getActiveDayTaskCount(const QDateTime &now) override { return days.value(now.date()).second; }
};

// The synchronisation without its server: whether a run is under way is the test's.
class SteeredSync : public SyncManager
{
    Q_OBJECT

public:
    // The base class gets a null first argument; only isActive() is overridden, and the tests emit
    // its signals directly.
    explicit SteeredSync(Settings *settings) : SyncManager(nullptr, settings) {}

    // Starts idle, so counts are read at once unless a test sets it.
    bool active = false;

    bool isActive() const override { return active; }
};

// The services of the side panel, on a settings file of their own.
struct FakeServices
{
    // Members initialise in declaration order, so the settings file is open before the settings
    // exist and the settings exist before sync takes their pointer.
    FakeServices() : settings(file.open()), sync(settings.get())
    {
        // On, so completing the model emits the launcher number once.
        settings->setShowAppIconBadge(true);
        // Off, so badges() starts with the method badge hidden.
        settings->setShowMethodNewBadge(false);
    }

    SettingsFile file;
    std::unique_ptr<Settings> settings;
    FixedCounts tasks;
    SteeredSync sync;
};

class TestSectionModel : public QObject
{
    Q_OBJECT

private:
    // The model's clock reads this through the lambda set in make(), so a test moves time by
    // assigning it.
    QDateTime m_now;

    // Six rows in order: Inbox, Plan, Projects, Contexts, then the bottom Method and Settings
    // rows. Method names the setting its badge follows, and Settings carries the error icon.
    static QVariantList entries()
    {
        return {QVariantMap{{QStringLiteral("itemName"), QStringLiteral("Inbox")}},
                QVariantMap{{QStringLiteral("itemName"), QStringLiteral("Plan")},
                            {QStringLiteral("showTextLabel"), true}},
                QVariantMap{{QStringLiteral("itemName"), QStringLiteral("Projects")}},
                QVariantMap{{QStringLiteral("itemName"), QStringLiteral("Contexts")}},
                QVariantMap{{QStringLiteral("itemName"), QStringLiteral("Method")},
                            {QStringLiteral("bottom"), true},
                            {QStringLiteral("badgeKeyName"), QStringLiteral("showMethodNewBadge")}},
                QVariantMap{{QStringLiteral("itemName"), QStringLiteral("Settings")},
                            {QStringLiteral("bottom"), true},
                            {QStringLiteral("hasErrorIcon"), true}}};
    }

    // A model as the side panel makes it: entries and services first, then complete.
    void make(SectionModel &model, FakeServices &services)
    {
        // Captures this, not a copy of the time, so later changes to m_now reach the model.
        model.setClock([this] { return m_now; });
        model.setSections(entries());
        model.setTasks(&services.tasks);
        model.setSync(&services.sync);
        // Settings and the inbox id are set by property name; the inbox id is what
        // getProjectOverdueTaskCount receives.
        model.setProperty("settings", QVariant::fromValue(services.settings.get()));
        model.setProperty("zelvoBoxId", QStringLiteral("inbox-id"));
        // Last, after every input is in place; it takes the first reading and emits the first
        // launcher number.
        model.componentComplete();
    }

    // Gives "overdue|tasks", for example "1|4", or "-" for a row without counters.
    static QString counter(const SectionModel &model, int row)
    {
        const QModelIndex index = model.index(row);
        if (!index.data(SectionModel::HasCountersRole).toBool())
            return QStringLiteral("-");
        return QStringLiteral("%1|%2")
            .arg(index.data(SectionModel::OverdueCountRole).toInt())
            .arg(index.data(SectionModel::TaskCountRole).toInt());
    }

private Q_SLOTS:
    // Redirects standard paths to test locations, away from the user's own files.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // The same noon before each test; counts are keyed by this date.
    void init() { m_now = QDateTime(QDate(2026, 3, 18), QTime(12, 0), Qt::LocalTime); }

    // Only the inbox and the daily plan count; the first bottom section takes the free height.
    void rows()
    {
        SectionModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        FakeServices services;
        // Today's plan: 1 overdue, 4 active.
        services.tasks.days[m_now.date()] = {1, 4};
        make(model, services);

        QCOMPARE(model.rowCount(), 6);
        const QStringList counters{counter(model, 0), counter(model, 1), counter(model, 2),
                                   counter(model, 3), counter(model, 4), counter(model, 5)};
        // Inbox from the defaults 2 and 3, plan from today's entry; the four other rows carry no
        // counters.
        QCOMPARE(counters,
                 QStringList({QStringLiteral("2|3"), QStringLiteral("1|4"), QStringLiteral("-"), QStringLiteral("-"),
                              QStringLiteral("-"), QStringLiteral("-")}));
        QCOMPARE(services.tasks.projectsAsked, QStringList({QStringLiteral("inbox-id")}));
        // Exactly one plan reading at completion, made with the clock's moment.
        QCOMPARE(services.tasks.daysAsked, QList<QDateTime>({m_now}));
        for (int row = 0; row < 6; ++row)
            QCOMPARE(model.index(row).data(SectionModel::StretchedRole).toBool(), row == 4);
        QCOMPARE(model.index(1).data(SectionModel::ItemNameRole).toString(), QStringLiteral("Plan"));
        QVERIFY(model.index(1).data(SectionModel::ShowTextLabelRole).toBool());
        QVERIFY(model.index(5).data(SectionModel::HasErrorIconRole).toBool());
        // The day of the month of the clock's time.
        QCOMPARE(model.currentDate(), 18);
    }

    // Changes of projects, folders and contexts reach tasks by cascades that
    // raise no task signal: the counts follow them all the same.
    void countersFollowEveryCascade_data()
    {
        // Which owner changes: folder, project or context.
        QTest::addColumn<QString>("changed");
        // The value written to the owner's State field.
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("syncRunning");
        // The plan's counts expected after the change, as counter() formats them.
        QTest::addColumn<QString>("after");

        QTest::newRow("folder removed") << QStringLiteral("folder") << 1 << false << QStringLiteral("0|1");
        QTest::newRow("folder completed") << QStringLiteral("folder") << 2 << false << QStringLiteral("0|1");
        // Removing or completing the project leaves only the context's task: 0 overdue, 1 active.
        QTest::newRow("project removed") << QStringLiteral("project") << 1 << false << QStringLiteral("0|1");
        QTest::newRow("project completed") << QStringLiteral("project") << 2 << false << QStringLiteral("0|1");
        QTest::newRow("project removed during a synchronisation, counted at its end")
            << QStringLiteral("project") << 1 << true << QStringLiteral("0|1");
        // A context change leaves all three tasks: still 1 overdue and 2 active.
        QTest::newRow("context removed: its task stays counted")
            << QStringLiteral("context") << 1 << false << QStringLiteral("1|2");
    }

    void countersFollowEveryCascade()
    {
        QFETCH(QString, changed);
        QFETCH(int, state);
        QFETCH(bool, syncRunning);
        QFETCH(QString, after);

        // GIVEN a folder > project holding a task overdue and one due today,
        // one more task due today in a context, and the panel over the real store
        std::unique_ptr<StoreFixture> fixture;
        // A fresh store for each row.
        StoreFixture::renew(fixture);
        // The store counts against its own clock's day.
        m_now = QDateTime(QDate::currentDate(), QTime(12, 0));
        // Due at 18:00 UTC of today; "Late" falls on the day before and is overdue.
        const QDateTime today(m_now.date(), QTime(18, 0), Qt::UTC);
        const QString folder = StoreFixture::createFolder(QStringLiteral("Home"));
        const QString project = StoreFixture::createProject(QStringLiteral("Garden"), folder);
        const QString context = StoreFixture::createContext(QStringLiteral("Errands"));
        QVERIFY(!StoreFixture::createTask(QStringLiteral("Late"), project, {{RecordKey::Due, today.addDays(-1)}})
                     .isEmpty());
        QVERIFY(!StoreFixture::createTask(QStringLiteral("Today"), project, {{RecordKey::Due, today}}).isEmpty());
        // The third task sits in the inbox, outside the folder, and belongs to the context alone.
        QVERIFY(!StoreFixture::createTask(QStringLiteral("Shop"), PredefinedDataHelper::instance()->zelvoBoxId(),
                                          {{RecordKey::Due, today}, {RecordKey::Context, context}})
                     .isEmpty());
        // A real task handler over the fixture's store, so counts come from the data.
        TaskHandler tasks(nullptr, Settings::instance(), StoreFixture::store());
        FakeServices services;
        services.sync.active = syncRunning;
        SectionModel model;
        model.setClock([this] { return m_now; });
        model.setSections(entries());
        model.setTasks(&tasks);
        // The store is handed over as well, since the test expects the counts to follow changes
        // that raise no task signal.
        model.setStore(StoreFixture::store());
        model.setSync(&services.sync);
        model.componentComplete();
        // Before the change: "Late" is overdue, and "Today" and "Shop" are active.
        QCOMPARE(counter(model, 1), QStringLiteral("1|2"));

        // WHEN the owner changes
        const QString id = changed == QLatin1String("folder") ? folder
            : changed == QLatin1String("project")             ? project
                                                              : context;
        // A context is changed by writing back its whole record; folders and projects both go
        // through updateProject.
        if (changed == QLatin1String("context")) {
            QVariantMap record = *StoreFixture::store()->getContextById(id);
            record.insert(RecordKey::State, state);
            QVERIFY(StoreFixture::store()->updateContext(record));
        } else {
            QVERIFY(StoreFixture::updateProject(id, {{RecordKey::State, state}}));
        }
        if (syncRunning) {
            // During a sync the change is held back and the old counts stay.
            QCOMPARE(counter(model, 1), QStringLiteral("1|2"));
            services.sync.active = false;
            // The end of the sync is what triggers the reading.
            Q_EMIT services.sync.activeChanged(false);
        }

        // THEN the counts are what a fresh reading gives
        QCOMPARE(counter(model, 1), after);
        // The model must agree with a direct reading from the same handler.
        QCOMPARE(
            QStringLiteral("%1|%2").arg(tasks.getOverdueDayTaskCount(m_now)).arg(tasks.getActiveDayTaskCount(m_now)),
            after);
    }

    // When the counts are read again, and when they wait.
    void recount_data()
    {
        // Whether a sync is under way when the event arrives.
        QTest::addColumn<bool>("syncRunning");
        QTest::addColumn<QString>("event");
        QTest::addColumn<bool>("counted");

        QTest::newRow("task added") << false << QStringLiteral("taskAdded") << true;
        QTest::newRow("task changed") << false << QStringLiteral("taskUpdated") << true;
        QTest::newRow("task added during a synchronisation") << true << QStringLiteral("taskAdded") << false;
        // activeChanged(false) with the sync idle reads again; activeChanged(true) in the next row
        // does not.
        QTest::newRow("synchronisation ended") << false << QStringLiteral("activeChanged") << true;
        QTest::newRow("synchronisation started") << true << QStringLiteral("activeChanged") << false;
        // A login change reads again even while a sync runs.
        QTest::newRow("login changed") << true << QStringLiteral("loggedInChanged") << true;
    }

    void recount()
    {
        QFETCH(bool, syncRunning);
        QFETCH(QString, event);
        QFETCH(bool, counted);

        SectionModel model;
        FakeServices services;
        make(model, services);
        // The spies start after make(), so the reading done at completion is not counted.
        QSignalSpy launcher(&model, &SectionModel::launcherCountRead);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        services.sync.active = syncRunning;
        // Set after completion, so only a new reading can see 7.
        services.tasks.inboxTasks = 7;

        if (event == QLatin1String("taskAdded"))
            Q_EMIT services.tasks.taskAdded({});
        else if (event == QLatin1String("taskUpdated"))
            Q_EMIT services.tasks.taskUpdated({});
        else if (event == QLatin1String("activeChanged"))
            Q_EMIT services.sync.activeChanged(syncRunning);
        else
            Q_EMIT services.sync.loggedInChanged(true);
        QCOMPARE(counter(model, 0), counted ? QStringLiteral("2|7") : QStringLiteral("2|3"));
        QCOMPARE(launcher.count(), counted ? 1 : 0);
        // One reading gives one dataChanged and one launcher number.
        QCOMPARE(changed.count(), counted ? 1 : 0);
    }

    // The launcher's number is today's plan, only while the setting is on.
    void launcherNumber()
    {
        SectionModel model;
        FakeServices services;
        services.tasks.days[m_now.date()] = {2, 5};
        // This spy starts before make(), so it sees the number emitted at completion.
        QSignalSpy launcher(&model, &SectionModel::launcherCountRead);
        make(model, services);
        QCOMPARE(launcher.count(), 1);
        // The plan's 2 overdue plus 5 active gives 7.
        QCOMPARE(launcher.at(0).at(0).toInt(), 7);

        services.settings->setShowAppIconBadge(false);
        // With the setting off, a refresh emits no launcher number.
        model.updateUI();
        QCOMPARE(launcher.count(), 1);
    }

    // At midnight the day number and the plan's counts follow the new day,
    // and the timer waits for the next one.
    void midnight()
    {
        SectionModel model;
        FakeServices services;
        // 100 ms before midnight.
        m_now = QDateTime(QDate(2026, 3, 18), QTime(23, 59, 59, 900), Qt::LocalTime);
        services.tasks.days[QDate(2026, 3, 18)] = {2, 0};
        // The next day's counts, which the plan shows after the timer fires.
        services.tasks.days[QDate(2026, 3, 19)] = {0, 3};
        make(model, services);
        QCOMPARE(counter(model, 1), QStringLiteral("2|0"));
        QVERIFY(model.dayTimer()->isActive());
        // The milliseconds of now are kept: the timer fires just after midnight.
        QCOMPARE(model.dayTimer()->interval(), 1000);

        // The clock passes midnight while the timer waits.
        QSignalSpy date(&model, &SectionModel::currentDateChanged);
        // The clock is already past midnight when the timer fires; QTRY_COMPARE runs the event
        // loop until it does.
        m_now = QDateTime(QDate(2026, 3, 19), QTime(0, 0, 0, 10), Qt::LocalTime);
        QTRY_COMPARE(date.count(), 1);
        QCOMPARE(model.currentDate(), 19);
        QCOMPARE(counter(model, 1), QStringLiteral("0|3"));
        // After the first turn of the day the timer waits a full day: 24 × 3600 × 1000 = 86 400
        // 000 ms.
        QCOMPARE(model.dayTimer()->interval(), 24 * 3600 * 1000);
    }

    // A badge shows what its setting held when last read.
    void badges()
    {
        SectionModel model;
        FakeServices services;
        make(model, services);
        QVERIFY(!model.index(4).data(SectionModel::BadgeVisibleRole).toBool());
        services.settings->setShowMethodNewBadge(true);
        // The role keeps the value read earlier until updateBadges() is called.
        QVERIFY(!model.index(4).data(SectionModel::BadgeVisibleRole).toBool());
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        model.updateBadges();
        // Rereading the setting shows the badge; row 5 names no badge setting and stays hidden.
        QVERIFY(model.index(4).data(SectionModel::BadgeVisibleRole).toBool());
        QVERIFY(!model.index(5).data(SectionModel::BadgeVisibleRole).toBool());
        QCOMPARE(changed.count(), 1);
        model.updateBadges();
        // A second call with the setting unchanged emits no dataChanged.
        QCOMPARE(changed.count(), 1);
    }
};

// A core application without a GUI, whose event loop drives the day timer.
QTEST_GUILESS_MAIN(TestSectionModel)
#include "tst_sectionmodel.moc"
