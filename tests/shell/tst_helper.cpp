/*
 * Exercises the Helper singleton against a test-mode data folder. It covers unpacking, recreating
 * and locating the database file together with the database-handler and predefined-data
 * singletons, and the search model Helper hands out. It also covers date formatting against a
 * pinned today, the recent-project list, self-deleting timers, the launcher badge on the session
 * bus, clipboard notices and wake-up detection. The singletons outlive each test, so init pins
 * today's date before every test. cleanup disconnects the store and deletes whatever sits at the
 * database path, so each test starts without a database.
 */
#include "databasehandler.h"
#include "helper.h"
#include "launcherbadge.h"
#include "logcapture.h"
#include "predefineddatahelper.h"
#include "searchsortfiltermodel.h"
#include "settings.h"
#include "wakeupwatcher.h"

#include <QAbstractItemModelTester>
#include <QClipboard>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>

namespace {

QString dataFolder()
{
    // Points into the test folder only after setTestModeEnabled in initTestCase; before that it
    // would name the user's real data folder.
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString predefinedObjectsPath()
{
    return dataFolder() + QStringLiteral("/predefined_objects.ini");
}

// Builds the entry shape the recent-project list holds; results are compared by ID, except where a
// whole kept entry is checked.
QVariantMap project(const QString &id, const QString &name)
{
    return {{QStringLiteral("ID"), id}, {QStringLiteral("NAME"), name}, {QStringLiteral("PARENT"), QString()}};
}

QStringList idsOf(const QVariantList &projects)
{
    QStringList ids;
    for (const QVariant &entry : projects)
        ids.append(entry.toMap().value(QStringLiteral("ID")).toString());
    return ids;
}

// Records the launcher-entry signals sent on the session bus.
class BadgeListener : public QObject
{
    Q_OBJECT

public:
    QList<QVariantMap> updates;

public Q_SLOTS:
    // Matches the Update(QString, QVariantMap) signal; the first argument is ignored and only the
    // properties are kept, in arrival order.
    void onUpdate(const QString &, const QVariantMap &properties) { updates.append(properties); }
};

} // namespace

class TestHelper : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void databasePathIsInTheDataFolder();
    void unpackDatabaseLeavesAnExistingFileAlone();
    void recreateDatabase_data();
    void recreateDatabase();
    void recreateDatabaseWithAFolderInTheWay();
    void searchModelKeepsItsObjectWithAFreshSource();
    void recreateDatabaseEmptiesTheSearchModel();

    void toUtcString_data();
    void toUtcString();
    void toUtcDateTimeKeepsTheWallClock();

    void handleRecentProjectList_data();
    void handleRecentProjectList();

    void temporaryTimerDeletesItselfAfterFiring();
    void badgeCountReachesTheLauncher();
    void clipboardTextIsAnnounced();
    void clockJumpCountsAsWakeUp();

private:
    void removeDatabasePath();
};

void TestHelper::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    // Leftovers from an earlier run would make databaseExists true in the first test.
    QDir(dataFolder()).removeRecursively();
    QVERIFY(QDir().mkpath(dataFolder()));
}

void TestHelper::init()
{
    // Every relative label below (Today, Tomorrow, Yesterday) is measured from this fixed date
    // rather than from the machine's clock.
    Helper::instance()->setTodayFunction([] { return QDate(2026, 12, 14); });
}

void TestHelper::cleanup()
{
    // Disconnecting first means the next test's connectDatabase starts with no open connection,
    // and the removal below does not act on a file still held open.
    DatabaseHandler::instance()->disconnectDatabase();
    removeDatabasePath();
}

void TestHelper::removeDatabasePath()
{
    const QString path = Helper::instance()->databaseFilePath();
    QFileInfo info(path);
    // The path can be a folder after recreateDatabaseWithAFolderInTheWay, which QFile::remove
    // would not delete.
    if (info.isDir())
        QDir(path).removeRecursively();
    else if (info.exists())
        QFile::remove(path);
}

void TestHelper::databasePathIsInTheDataFolder()
{
    // Runs first in declaration order, so no database has been unpacked yet.
    QCOMPARE(Helper::instance()->databaseFilePath(), dataFolder() + QStringLiteral("/zelvo_data.db"));
    QVERIFY(!Helper::instance()->databaseExists());
}

void TestHelper::unpackDatabaseLeavesAnExistingFileAlone()
{
    Helper *helper = Helper::instance();
    // Returns true when it creates the file; the new file is writable by its owner and not
    // readable by others.
    QVERIFY(helper->unpackDatabase());
    QVERIFY(helper->databaseExists());
    QFile::Permissions permissions = QFileInfo(helper->databaseFilePath()).permissions();
    QVERIFY(permissions.testFlag(QFileDevice::WriteOwner));
    QVERIFY(!permissions.testFlag(QFileDevice::ReadOther));

    QFile file(helper->databaseFilePath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("mine");
    file.close();

    // A second unpack reports false and leaves the content written in between untouched.
    QVERIFY(!helper->unpackDatabase());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("mine"));
}

void TestHelper::recreateDatabase_data()
{
    QTest::addColumn<bool>("present");
    QTest::newRow("database present and connected") << true;
    QTest::newRow("database file already missing") << false;
}

void TestHelper::recreateDatabase()
{
    QFETCH(bool, present);
    Helper *helper = Helper::instance();
    DatabaseHandler *store = DatabaseHandler::instance();
    PredefinedDataHelper *predefined = PredefinedDataHelper::instance();

    // The present row fills a connected store with a project, so recreating must both replace the
    // open database and discard its data.
    if (present) {
        QVERIFY(helper->unpackDatabase());
        QVERIFY(store->connectDatabase(helper->databaseFilePath()));
        QVERIFY(store->createProject({{QStringLiteral("NAME"), QStringLiteral("Old project")}}));
        QVERIFY(!store->getProjectsHash().isEmpty());
    }
    // Server ids and an ini entry are planted so that their reset to the defaults and their
    // removal can be seen after recreating.
    predefined->setZelvoBoxId(QStringLiteral("server-inbox"));
    predefined->setOneStepActionsId(QStringLiteral("server-osa"));
    {
        // Leaving the scope destroys the QSettings object, which writes the value to disk before
        // recreateDatabase touches the file.
        QSettings ini(predefinedObjectsPath(), QSettings::IniFormat);
        ini.setValue(QStringLiteral("folder"), QStringLiteral("some-id"));
    }

    // The log is captured so that a recreate which succeeds while logging an ERROR still fails the
    // row.
    const auto log = LogCapture::install();
    QVERIFY(helper->recreateDatabase());

    QVERIFY(store->isConnected());
    QVERIFY(helper->databaseExists());
    QVERIFY(QFileInfo(helper->databaseFilePath()).permissions().testFlag(QFileDevice::WriteOwner));
    QCOMPARE(predefined->zelvoBoxId(), PredefinedDataHelper::DefaultZelvoBoxId);
    QCOMPARE(predefined->oneStepActionsId(), PredefinedDataHelper::DefaultOneStepActionsId);
    QVERIFY(QSettings(predefinedObjectsPath(), QSettings::IniFormat).allKeys().isEmpty());
    // The fresh store may hold predefined projects, so the check is only that the old project is
    // gone.
    for (const QVariantMap *record : store->getProjectsHash())
        QVERIFY(record->value(QStringLiteral("NAME")) != QStringLiteral("Old project"));
    QVERIFY(!log->all().contains(QStringLiteral("ERROR")));
}

void TestHelper::recreateDatabaseWithAFolderInTheWay()
{
    Helper *helper = Helper::instance();
    // A folder at the database path cannot be removed as a file, so recreation fails at the
    // removal and again at the unpack after it.
    QVERIFY(QDir().mkpath(helper->databaseFilePath()));

    const auto log = LogCapture::install();
    QVERIFY(!helper->recreateDatabase());

    QVERIFY(!DatabaseHandler::instance()->isConnected());
    QVERIFY(QFileInfo(helper->databaseFilePath()).isDir());
    // The whole log is printed if the message is missing, to show what was logged instead.
    QVERIFY2(log->all().contains(QStringLiteral("Unable to remove database file! Path: ") + helper->databaseFilePath()),
             qPrintable(log->all()));
    QVERIFY(log->all().contains(QStringLiteral("Unable to unpack database file!")));
}

void TestHelper::searchModelKeepsItsObjectWithAFreshSource()
{
    Helper *helper = Helper::instance();
    QVERIFY(helper->unpackDatabase());
    QVERIFY(DatabaseHandler::instance()->connectDatabase(helper->databaseFilePath()));

    // Each call returns the same proxy but gives it a new source model; the tester checks that the
    // proxy's signals stay consistent through that swap.
    auto *first = helper->getSearchModel().value<SearchSortFilterModel *>();
    QVERIFY(first);
    QPointer<QAbstractItemModel> firstSource = first->sourceModel();
    QVERIFY(firstSource);
    QAbstractItemModelTester tester(first, QAbstractItemModelTester::FailureReportingMode::QtTest);

    auto *second = helper->getSearchModel().value<SearchSortFilterModel *>();
    QCOMPARE(second, first);
    QVERIFY(second->sourceModel() != firstSource);
    // The old source is deleted, though not necessarily at once, hence the retrying check on the
    // guarded pointer.
    QTRY_VERIFY(firstSource.isNull());
}

void TestHelper::recreateDatabaseEmptiesTheSearchModel()
{
    Helper *helper = Helper::instance();
    DatabaseHandler *store = DatabaseHandler::instance();
    QVERIFY(helper->unpackDatabase());
    QVERIFY(store->connectDatabase(helper->databaseFilePath()));
    QVERIFY(store->createProject({{QStringLiteral("NAME"), QStringLiteral("Findable project")}}));

    auto *model = helper->getSearchModel().value<SearchSortFilterModel *>();
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Filtering down to the one created project proves the model sees the store's contents before
    // recreation.
    model->setSearchString(QStringLiteral("Findable"));
    QCOMPARE(model->rowCount(), 1);

    QVERIFY(helper->recreateDatabase());
    // The same model object empties after recreation, and its source then mirrors every object of
    // the fresh store.
    QCOMPARE(model->rowCount(), 0);
    QCOMPARE(model->sourceModel()->rowCount(), store->getAllObjects().size());
}

void TestHelper::toUtcString_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("system");
    QTest::addColumn<QDateTime>("dateTime");
    QTest::addColumn<QString>("expected");

    // Relative to the date pinned in init, the 15th reads Tomorrow and the 13th Yesterday.
    const QTime time(9, 5);
    const QString en = QStringLiteral("en");
    const QString ru = QStringLiteral("ru");
    const QString c = QStringLiteral("C");
    QTest::newRow("today") << en << c << QDateTime(QDate(2026, 12, 14), time, Qt::UTC)
                           << QStringLiteral("Today, 9:05 AM");
    QTest::newRow("tomorrow") << en << c << QDateTime(QDate(2026, 12, 15), time, Qt::UTC)
                              << QStringLiteral("Tomorrow, 9:05 AM");
    QTest::newRow("yesterday") << en << c << QDateTime(QDate(2026, 12, 13), time, Qt::UTC)
                               << QStringLiteral("Yesterday, 9:05 AM");
    // The local value is built from 23:30 UTC; east of UTC it falls on the next day, e.g. 02:30 on
    // the 15th at UTC+3, yet the text still says Today, 11:30 PM because the UTC date and time are
    // used.
    QTest::newRow("the UTC date decides, not the local one")
        << en << c << QDateTime(QDate(2026, 12, 14), QTime(23, 30), Qt::UTC).toLocalTime()
        << QStringLiteral("Today, 11:30 PM");
    // Month names follow the chosen language whatever the system's; the
    // clock keeps the system's country where the language is written there.
    const QDateTime later(QDate(2027, 1, 2), QTime(17, 45), Qt::UTC);
    // Beyond the neighbouring days the full date is written; English keeps the 12-hour clock under
    // C, en_US and ru_RU but shows 17:45 under en_GB and de_DE, while Russian always shows 17:45.
    QTest::newRow("English under C") << en << c << later << QStringLiteral("January 2, 2027 5:45 PM");
    QTest::newRow("English under en_US") << en << QStringLiteral("en_US") << later
                                         << QStringLiteral("January 2, 2027 5:45 PM");
    QTest::newRow("English under en_GB") << en << QStringLiteral("en_GB") << later
                                         << QStringLiteral("January 2, 2027 17:45");
    QTest::newRow("English under de_DE") << en << QStringLiteral("de_DE") << later
                                         << QStringLiteral("January 2, 2027 17:45");
    QTest::newRow("English under ru_RU") << en << QStringLiteral("ru_RU") << later
                                         << QStringLiteral("January 2, 2027 5:45 PM");
    QTest::newRow("Russian under C") << ru << c << later << QStringLiteral("2 января 2027 17:45");
    QTest::newRow("Russian under en_US") << ru << QStringLiteral("en_US") << later
                                         << QStringLiteral("2 января 2027 17:45");
    QTest::newRow("Russian under de_DE") << ru << QStringLiteral("de_DE") << later
                                         << QStringLiteral("2 января 2027 17:45");
    QTest::newRow("Russian under ru_RU") << ru << QStringLiteral("ru_RU") << later
                                         << QStringLiteral("2 января 2027 17:45");
}

void TestHelper::toUtcString()
{
    QFETCH(QString, language);
    QFETCH(QString, system);
    QFETCH(QDateTime, dateTime);
    QFETCH(QString, expected);
    // The default locale stands in for the system's.
    QLocale::setDefault(QLocale(system));
    Settings::instance()->setApplicationLanguage(language);
    // updateLocale is called after both changes so the formatting picks them up; the same pair of
    // calls undoes them below.
    Helper::instance()->updateLocale();
    const QString text = Helper::instance()->toUtcString(dateTime);
    // Defaults are restored before comparing, so a failing row, which returns at QCOMPARE, does
    // not leave its locale to later rows and tests.
    QLocale::setDefault(QLocale::system());
    Settings::instance()->setApplicationLanguage(QStringLiteral("en"));
    Helper::instance()->updateLocale();
    QCOMPARE(text, expected);
}

void TestHelper::toUtcDateTimeKeepsTheWallClock()
{
    const QDateTime stored(QDate(2026, 3, 29), QTime(8, 0), Qt::UTC);
    // The stored UTC fields are relabelled as local time rather than converted, so 08:00 stays
    // 08:00 on the same date whatever the zone.
    const QDateTime shown = Helper::instance()->toUtcDateTime(stored);
    QCOMPARE(shown.timeSpec(), Qt::LocalTime);
    QCOMPARE(shown.date(), QDate(2026, 3, 29));
    QCOMPARE(shown.time(), QTime(8, 0));
}

void TestHelper::handleRecentProjectList_data()
{
    QTest::addColumn<QVariantList>("list");
    QTest::addColumn<QVariantMap>("newProject");
    QTest::addColumn<QStringList>("expectedIds");

    QVariantList ten;
    QStringList tenIds;
    for (int i = 1; i <= 10; ++i) {
        ten.append(project(QString::number(i), QStringLiteral("Project %1").arg(i)));
        tenIds.append(QString::number(i));
    }

    QTest::newRow("empty list") << QVariantList() << project(QStringLiteral("new"), QStringLiteral("New"))
                                << QStringList{QStringLiteral("new")};
    // The new project goes first and the list keeps ten entries, so the tenth one falls off: new,
    // 1 to 9.
    QStringList newFirst = tenIds.mid(0, 9);
    newFirst.prepend(QStringLiteral("new"));
    QTest::newRow("full list drops the tenth")
        << ten << project(QStringLiteral("new"), QStringLiteral("New")) << newFirst;
    QStringList sevenFirst = tenIds;
    // Moving index 6 brings project 7 to the front, giving 7, 1 to 6, 8 to 10, with no entry
    // dropped.
    sevenFirst.move(6, 0);
    QTest::newRow("known project moves to the front")
        << ten << project(QStringLiteral("7"), QStringLiteral("Renamed")) << sevenFirst;
    QTest::newRow("first project stays first")
        << ten << project(QStringLiteral("1"), QStringLiteral("Project 1")) << tenIds;
}

void TestHelper::handleRecentProjectList()
{
    QFETCH(QVariantList, list);
    QFETCH(QVariantMap, newProject);
    QFETCH(QStringList, expectedIds);

    const QVariantList result = Helper::instance()->handleRecentProjectList(list, newProject);
    QCOMPARE(idsOf(result), expectedIds);
    // A project already in the list keeps the entry it had.
    for (const QVariant &entry : list) {
        // So the row that passes the name Renamed still gets the old Project 7 entry back.
        if (entry.toMap().value(QStringLiteral("ID")) == newProject.value(QStringLiteral("ID")))
            QCOMPARE(result.first(), entry);
    }
}

void TestHelper::temporaryTimerDeletesItselfAfterFiring()
{
    const QVariant value = Helper::instance()->getTemporaryTimer();
    QPointer<QTimer> timer = value.value<QTimer *>();
    QVERIFY(timer);
    QVERIFY(timer->isSingleShot());
    // No parent owns it, so it has to delete itself once it has fired.
    QVERIFY(!timer->parent());

    QSignalSpy fired(timer.data(), &QTimer::timeout);
    // A zero interval makes it fire on the next pass of the event loop, which fired.wait() spins.
    timer->setInterval(0);
    timer->start();
    QVERIFY(fired.wait());
    // Deletion may come after the timeout handlers return, so the guarded pointer is polled until
    // it clears.
    QTRY_VERIFY(timer.isNull());
}

void TestHelper::badgeCountReachesTheLauncher()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    QVERIFY(bus.isConnected());
    BadgeListener listener;
    // An empty service name accepts the signal from any sender, as long as it comes from the
    // launcher-entry interface on the badge's object path.
    QVERIFY(bus.connect(QString(), LauncherBadge::objectPath, QStringLiteral("com.canonical.Unity.LauncherEntry"),
                        QStringLiteral("Update"), &listener, SLOT(onUpdate(QString, QVariantMap))));

    Helper::instance()->setBadgeLabelTaskCount(5);
    // A count of 5 sends count 5 with count-visible true, and a count of 0 sends count-visible
    // false; the two updates arrive in call order.
    Helper::instance()->setBadgeLabelTaskCount(0);
    QTRY_COMPARE(listener.updates.size(), 2);
    QCOMPARE(listener.updates.at(0).value(QStringLiteral("count")).toLongLong(), 5);
    QCOMPARE(listener.updates.at(0).value(QStringLiteral("count-visible")).toBool(), true);
    QCOMPARE(listener.updates.at(1).value(QStringLiteral("count-visible")).toBool(), false);
}

void TestHelper::clipboardTextIsAnnounced()
{
    Helper *helper = Helper::instance();
    QSignalSpy changed(helper, &Helper::clipboardHasTextChanged);
    QGuiApplication::clipboard()->setText(QStringLiteral("copied"));
    QTRY_VERIFY(!changed.isEmpty());
    // The last emission is the one checked, because the clipboard may report more than one change
    // for a single set or clear.
    QCOMPARE(changed.last().first().toBool(), true);
    QVERIFY(helper->clipboardHasText());

    changed.clear();
    QGuiApplication::clipboard()->clear();
    QTRY_VERIFY(!changed.isEmpty());
    QCOMPARE(changed.last().first().toBool(), false);
    QVERIFY(!helper->clipboardHasText());
}

void TestHelper::clockJumpCountsAsWakeUp()
{
    Helper *helper = Helper::instance();
    auto *watcher = helper->findChild<WakeUpWatcher *>();
    QVERIFY(watcher);
    // Fake clocks in milliseconds let the test move time by hand instead of sleeping.
    qint64 monotonic = 1000;
    qint64 wall = 1000000;
    watcher->setClocks([&monotonic] { return monotonic; }, [&wall] { return wall; });

    QSignalSpy wokeUp(helper, &Helper::computerWokeUp);
    monotonic += 1000;
    // Monotonic time moves 1000 ms while the wall clock moves 1000 ms plus one hour; that extra
    // hour of wall time, unseen by the monotonic clock, is what the check counts as a wake-up.
    wall += 1000 + 3600 * 1000;
    // Called directly, so exactly one check runs, without waiting on any timer.
    watcher->checkClock();
    QCOMPARE(wokeUp.count(), 1);
    // Restore real clocks: the lambdas' variables end with this test.
    watcher->setClocks([] { return QDateTime::currentMSecsSinceEpoch(); },
                       [] { return QDateTime::currentMSecsSinceEpoch(); });
}

QTEST_MAIN(TestHelper)
#include "tst_helper.moc"
