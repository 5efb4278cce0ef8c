/*
 * Tests CalendarManager through a CalendarFixture, which builds managers, keeps the in-memory
 * backend the latest manager made in `calendar`, creates and edits tasks, and lists the owed
 * export bookkeeping through `pending()`. `init()` opens the fixture for each test and `cleanup()`
 * closes it, while one LogCapture, installed once, has its lines cleared per test. Each test
 * drives the manager and then checks its getters, its signals through QSignalSpy, and the INI file
 * it writes, read back by `stored()`. Linking, reading an existing file, start-up with a grant
 * that cannot be read or a service the build lacks, revocation, switching, logout, single runs,
 * option writes and the explicit task list are covered in turn.
 */
#include "calendarfixture.h"
#include "logcapture.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTimer>

namespace {

// Tests pass Start and Due together to `createTask`, giving dated one-hour tasks that a run is
// expected to export.
const QDateTime Start(QDate(2031, 3, 10), QTime(9, 0), Qt::UTC);
const QDateTime Due(QDate(2031, 3, 10), QTime(10, 0), Qt::UTC);

// Opens the manager's settings file anew on each call, so the result shows what reached the file
// rather than the manager's own state; a missing key gives an invalid QVariant, which tests check
// with `isValid()`.
QVariant stored(const QString &key)
{
    QSettings file(CalendarManager::settingsPath(), QSettings::IniFormat);
    return file.value(key);
}

} // namespace

class TestCalendarManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void startsUnlinkedWithoutFile();
    void linksAndExportsOnceGranted();
    void choicesAreReadBackByASecondManager();
    void fileOfAnEarlierInstallationIsRead();
    void linkAtStartUp_data();
    void linkAtStartUp();
    void serviceChoice();
    void revokedDuringARunStopsIt();
    void releasedBackendIsNotHeard();
    void logoutForgetsTheLink();
    void oneRunAtATime();
    void optionsAreWrittenOnEveryCall();
    void explicitTaskList();

private:
    // Reused by every test: `init()` reopens it and `cleanup()` closes it, so no manager or
    // backend outlives its test.
    CalendarFixture m_fixture;
    // Installed once for the whole run and shared, hence cleared in `init()` so log checks only
    // see the current test's lines.
    std::shared_ptr<LogCapture> m_log;
};

void TestCalendarManager::initTestCase()
{
    CalendarFixture::prepare();
    m_log = LogCapture::install();
}

void TestCalendarManager::init()
{
    m_fixture.open();
    // Without this, a log line from an earlier test could satisfy a later `contains` check.
    m_log->lines.clear();
}

void TestCalendarManager::cleanup()
{
    m_fixture.close();
}

void TestCalendarManager::startsUnlinkedWithoutFile()
{
    CalendarManager *manager = m_fixture.manager();
    QCOMPARE(manager->calendarService(), CalendarManager::None);
    QVERIFY(!manager->isAuthorized());
    QVERIFY(!manager->isAccessRevoked());
    QVERIFY(manager->exportTaskStates());
    QVERIFY(manager->exportTasksWithoutStartDate());
    QCOMPARE(manager->differentDatesExportType(), CalendarManager::DoNotExport);
    // With no service chosen, the manager has created no backend.
    QVERIFY(!m_fixture.calendar);
    // Nothing to link to, so nothing happens.
    manager->sync();
    manager->logout();
    // Neither sync nor logout creates the settings file while nothing is linked.
    QVERIFY(!QFile::exists(CalendarManager::settingsPath()));
}

void TestCalendarManager::linksAndExportsOnceGranted()
{
    // Created before the manager exists, so only the first run after linking can export it.
    const QString id = m_fixture.createTask(QStringLiteral("Dentist"),
                                            {{RecordKey::Start, Start}, {RecordKey::Due, Due}});
    CalendarManager *manager = m_fixture.manager();
    QSignalSpy service(manager, &CalendarManager::calendarServiceChanged);
    QSignalSpy authorized(manager, &CalendarManager::authorizedChanged);
    QSignalSpy account(manager, &CalendarManager::accountNameChanged);

    // Choosing a service builds the backend at once but does not authorize it; authorization waits
    // for `sync()`.
    manager->setCalendarService(CalendarManager::GoogleCalendar);
    QCOMPARE(service.count(), 1);
    QVERIFY(m_fixture.calendar);
    QVERIFY(!manager->isAuthorized());
    // Chosen but not linked yet: nothing is stored.
    QVERIFY(!stored(QStringLiteral("selected_service")).isValid());

    manager->sync();
    QCOMPARE(m_fixture.calendar->accessRequests, 1);
    QCOMPARE(authorized.count(), 1);
    QCOMPARE(authorized.at(0).at(0).toBool(), true);
    QCOMPARE(account.at(0).at(0).toString(), QStringLiteral("someone@example.org"));
    QCOMPARE(manager->accountName(), QStringLiteral("someone@example.org"));
    QCOMPARE(stored(QStringLiteral("selected_service")).toInt(), 1);

    // The first run follows from the event loop.
    QTRY_COMPARE(m_fixture.calendar->events.keys(), QStringList{id});
    // Still one request: the run that follows uses the grant already held instead of asking again.
    QCOMPARE(m_fixture.calendar->accessRequests, 1);
    // An empty list means the created event was recorded in the bookkeeping.
    QCOMPARE(CalendarFixture::pending(), QStringList());
}

void TestCalendarManager::choicesAreReadBackByASecondManager()
{
    // `linkedManager()` can return null when linking fails, so it is checked before use.
    CalendarManager *first = m_fixture.linkedManager();
    QVERIFY(first);
    first->setExportTaskStates(false);
    first->setExportTasksWithoutStartDate(false);
    first->setDifferentDatesExportType(CalendarManager::ExportAsAllDayEvent);
    first->addExplicitTaskToSync(QStringLiteral("a"));

    m_fixture.granted = true;
    // Reads the same settings file the first manager wrote, so every choice made above must come
    // back.
    CalendarManager *second = m_fixture.manager();
    QCOMPARE(second->calendarService(), CalendarManager::GoogleCalendar);
    QVERIFY(second->isAuthorized());
    QCOMPARE(second->accountName(), QStringLiteral("someone@example.org"));
    QVERIFY(!second->exportTaskStates());
    QVERIFY(!second->exportTasksWithoutStartDate());
    QCOMPARE(second->differentDatesExportType(), CalendarManager::ExportAsAllDayEvent);
    second->addExplicitTaskToSync(QStringLiteral("b"));
    // The list is stored comma-joined in the order added: "a" from the first manager, then "b".
    QCOMPARE(stored(QStringLiteral("explicit_tasks_to_sync")).toString(), QStringLiteral("a,b"));

    // The grant is still held at start-up: nothing is revoked once the loop runs.
    QSignalSpy revoked(second, &CalendarManager::accessRevokedChanged);
    bool roundTrip = false;
    // A zero-time single shot runs only after events posted before it, so once `roundTrip` is
    // true, work the manager posted at construction has had its turn.
    QTimer::singleShot(0, second, [&roundTrip] { roundTrip = true; });
    QTRY_VERIFY(roundTrip);
    QCOMPARE(revoked.count(), 0);
    QVERIFY(second->isAuthorized());
}

void TestCalendarManager::fileOfAnEarlierInstallationIsRead()
{
    QFile file(CalendarManager::settingsPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A hand-written file: per the checks below, 3 reads as OutlookCalendar, 1 as ExportAsIs, and
    // ",x,,y," loses its empty entries.
    file.write("[General]\nselected_service=3\naccess_revoked=false\nlast_used_service=\n"
               "account_name=someone@outlook.example\nexplicit_tasks_to_sync=\",x,,y,\"\n"
               "export_task_states=false\nexport_tasks_without_start_date=true\ndifferent_dates_export_type=1\n"
               "refresh_token=kept-for-the-backend\n");
    file.close();

    m_fixture.granted = true;
    CalendarManager *manager = m_fixture.manager();
    QCOMPARE(manager->calendarService(), CalendarManager::OutlookCalendar);
    QVERIFY(manager->isAuthorized());
    QCOMPARE(manager->accountName(), QStringLiteral("someone@outlook.example"));
    QVERIFY(!manager->exportTaskStates());
    QVERIFY(manager->exportTasksWithoutStartDate());
    QCOMPARE(manager->differentDatesExportType(), CalendarManager::ExportAsIs);
    QVERIFY(!manager->isAccessRevoked());
    manager->addExplicitTaskToSync(QStringLiteral("z"));
    // Adding "z" rewrites the list without the empty entries: ",x,,y," becomes "x,y,z".
    QCOMPARE(stored(QStringLiteral("explicit_tasks_to_sync")).toString(), QStringLiteral("x,y,z"));
    // A key the manager does not use survives its writes to the file.
    QCOMPARE(stored(QStringLiteral("refresh_token")).toString(), QStringLiteral("kept-for-the-backend"));
}

void TestCalendarManager::linkAtStartUp_data()
{
    // Sets the fixture's `available` flag, which decides whether the stored service can be served
    // by a backend.
    QTest::addColumn<bool>("available");
    // The grant cannot be read now: a locked credential store reads as empty,
    // the desktop's calendar store has not been asked yet.
    QTest::newRow("grant not read") << true;
    QTest::newRow("service not in this build") << false;
}

void TestCalendarManager::linkAtStartUp()
{
    QFETCH(bool, available);
    const QString id = m_fixture.createTask(QStringLiteral("Exported"),
                                            {{RecordKey::Start, Start}, {RecordKey::Due, Due}});
    // Marks the task as already exported, so it owes nothing; "changed" is marked too and then
    // edited, so it alone owes an update.
    CalendarFixture::store()->handleCalendarTaskCreated(id);
    const QString changed = m_fixture.createTask(QStringLiteral("Changed"),
                                                 {{RecordKey::Start, Start}, {RecordKey::Due, Due}});
    CalendarFixture::store()->handleCalendarTaskCreated(changed);
    QVERIFY(m_fixture.updateTask(changed, {{RecordKey::Name, QStringLiteral("Changed again")}}));
    {
        // Scoped so QSettings writes the file on destruction, before the manager below reads it.
        QSettings file(CalendarManager::settingsPath(), QSettings::IniFormat);
        file.setValue(QStringLiteral("selected_service"), 1);
        file.setValue(QStringLiteral("account_name"), QStringLiteral("someone@example.org"));
    }

    m_fixture.available = available;
    CalendarManager *manager = m_fixture.manager();
    QSignalSpy service(manager, &CalendarManager::calendarServiceChanged);
    QSignalSpy authorized(manager, &CalendarManager::authorizedChanged);
    QSignalSpy revoked(manager, &CalendarManager::accessRevokedChanged);
    QPointer<MemoryCalendar> backend = m_fixture.calendar;
    // A backend is created at construction only when the service is available.
    QCOMPARE(bool(backend), available);

    if (available) {
        // THEN the link stays, and the next run finds out whether it holds
        QCoreApplication::processEvents();
        QCOMPARE(revoked.count(), 0);
        QCOMPARE(authorized.count(), 0);
        QVERIFY(manager->isAuthorized());
        QCOMPARE(manager->calendarService(), CalendarManager::GoogleCalendar);
        QCOMPARE(manager->accountName(), QStringLiteral("someone@example.org"));
        QCOMPARE(CalendarFixture::pending(), QStringList{changed + QStringLiteral(" update")});
        manager->sync();
        // The stored link counts as authorized, so the run prepares once and makes one call
        // without a new access request.
        QCOMPARE(backend->preparations, 1);
        QCOMPARE(backend->accessRequests, 0);
        QCOMPARE(backend->calls, 1);
        return;
    }

    // A link this build cannot serve is lost as if revoked
    QTRY_COMPARE(revoked.count(), 1);
    QVERIFY(manager->isAccessRevoked());
    // The lost service is kept by name for the warning shown to the user.
    QCOMPARE(manager->lastUsedService(), QStringLiteral("Google"));
    QCOMPARE(manager->accountName(), QString());
    QVERIFY(!stored(QStringLiteral("selected_service")).isValid());
    QCOMPARE(manager->calendarService(), CalendarManager::None);
    QCOMPARE(service.count(), 1);
    QCOMPARE(service.at(0).at(0).value<CalendarManager::CalendarService>(), CalendarManager::None);
    QCOMPARE(authorized.count(), 1);
    QCOMPARE(authorized.at(0).at(0).toBool(), false);
    // The bookkeeping is emptied: a new link exports the tasks again.
    QStringList expected{id + QStringLiteral(" create"), changed + QStringLiteral(" create")};
    // `pending()` is compared as a sorted list, so the expected entries are sorted the same way.
    expected.sort();
    QCOMPARE(CalendarFixture::pending(), expected);
}

void TestCalendarManager::serviceChoice()
{
    CalendarManager *manager = m_fixture.manager();
    QSignalSpy service(manager, &CalendarManager::calendarServiceChanged);
    QSignalSpy error(manager, &CalendarManager::error);
    manager->setCalendarService(CalendarManager::OutlookCalendar);
    QPointer<MemoryCalendar> outlook = m_fixture.calendar;

    // The same choice again keeps the backend and says nothing.
    manager->setCalendarService(CalendarManager::OutlookCalendar);
    QCOMPARE(service.count(), 1);
    // The QPointer comparison shows the very same backend object was kept.
    QCOMPARE(m_fixture.calendar, outlook);

    // A switch releases the old backend without revoking its grant.
    manager->setCalendarService(CalendarManager::GoogleCalendar);
    QCOMPARE(service.count(), 2);
    // The old backend is deleted later, not at once, hence the waiting check.
    QTRY_VERIFY(!outlook);
    QVERIFY(m_fixture.calendar);

    // A service this build cannot link is refused with a sentence for the user.
    m_fixture.available = false;
    QVERIFY(!manager->isServiceAvailable(CalendarManager::OutlookCalendar));
    QVERIFY(!manager->isAvailable());
    QPointer<MemoryCalendar> google = m_fixture.calendar;
    // Refused: an error signal is sent, and calendarServiceChanged is sent again carrying the
    // unchanged GoogleCalendar, while the Google backend stays.
    manager->setCalendarService(CalendarManager::OutlookCalendar);
    QCOMPARE(error.count(), 1);
    QCOMPARE(error.at(0).at(0).toString(), QStringLiteral("This calendar service is not available in this build."));
    QCOMPARE(manager->calendarService(), CalendarManager::GoogleCalendar);
    QCOMPARE(service.count(), 3);
    QCOMPARE(service.at(2).at(0).value<CalendarManager::CalendarService>(), CalendarManager::GoogleCalendar);
    QCOMPARE(m_fixture.calendar, google);
    QVERIFY(google);

    // What the program offers today: no service at all.
    CalendarManager builtIn(CalendarManager::builtInBackends(), m_fixture.notifications());
    QVERIFY(!builtIn.isAvailable());
}

void TestCalendarManager::revokedDuringARunStopsIt()
{
    CalendarManager *manager = m_fixture.linkedManager();
    QVERIFY(manager);
    QPointer<MemoryCalendar> backend = m_fixture.calendar;
    for (int i = 0; i < 3; ++i)
        m_fixture.createTask(QStringLiteral("Task %1").arg(i), {{RecordKey::Start, Start}, {RecordKey::Due, Due}});
    QSignalSpy revoked(manager, &CalendarManager::accessRevokedChanged);
    QSignalSpy lastUsed(manager, &CalendarManager::lastUsedServiceChanged);

    // The service withdraws the grant during the first call.
    backend->duringCall = [&backend] {
        backend->revokeAccess();
        Q_EMIT backend->accessRevoked();
    };
    manager->sync();
    // The run stops after that call: none of the three tasks is sent or recorded, and the manager
    // unlinks.
    QCOMPARE(backend->calls, 1);
    QCOMPARE(revoked.count(), 1);
    QCOMPARE(lastUsed.at(0).at(0).toString(), QStringLiteral("Google"));
    QCOMPARE(manager->calendarService(), CalendarManager::None);
    QVERIFY(!manager->isAuthorized());
    QCOMPARE(CalendarFixture::pending().size(), 3);
    QTRY_VERIFY(m_log->all().contains(QStringLiteral("Calendar sync process finished")));
    // The backend is deleted only after the run has finished.
    QTRY_VERIFY(!backend);

    // Clears the revoked flag and the remembered service name with one signal; a second call finds
    // nothing to clear and stays silent.
    manager->ignoreAccessRevokedWarning();
    QCOMPARE(revoked.count(), 2);
    QVERIFY(!manager->isAccessRevoked());
    QCOMPARE(manager->lastUsedService(), QString());
    manager->ignoreAccessRevokedWarning();
    QCOMPARE(revoked.count(), 2);
}

void TestCalendarManager::releasedBackendIsNotHeard()
{
    m_fixture.createTask(QStringLiteral("Dated"), {{RecordKey::Start, Start}, {RecordKey::Due, Due}});
    // With the grant held, choosing a service authorizes its backend without a sync.
    m_fixture.granted = true;
    CalendarManager *manager = m_fixture.manager();
    manager->setCalendarService(CalendarManager::GoogleCalendar);
    QPointer<MemoryCalendar> google = m_fixture.calendar;
    manager->setCalendarService(CalendarManager::OutlookCalendar);
    QPointer<MemoryCalendar> outlook = m_fixture.calendar;
    // The switch leaves the Google backend alive until deferred deletion, which is what lets it
    // still emit below.
    QVERIFY(google && outlook && google != outlook);
    QSignalSpy authorized(manager, &CalendarManager::authorizedChanged);
    QSignalSpy revoked(manager, &CalendarManager::accessRevokedChanged);

    // The Google backend, released while a call was in progress, reports as that call returns.
    QSignalSpy signInFinished(manager, &CalendarManager::signInFinished);
    // Signals from the released backend are dropped; only the current backend's signInFinished is
    // forwarded.
    Q_EMIT google->signInFinished();
    QCOMPARE(signInFinished.count(), 0);
    Q_EMIT outlook->signInFinished();
    QCOMPARE(signInFinished.count(), 1);
    Q_EMIT google->accessRevoked();
    Q_EMIT google->authorized(QStringLiteral("old@example.org"));
    Q_EMIT google->readyForSync();
    QCOMPARE(revoked.count(), 0);
    QCOMPARE(authorized.count(), 0);
    QCOMPARE(manager->calendarService(), CalendarManager::OutlookCalendar);
    QVERIFY(manager->isAuthorized());
    // The stray authorized signal linked nothing, so selected_service is still not written.
    QVERIFY(!stored(QStringLiteral("selected_service")).isValid());
    QCOMPARE(google->calls, 0);
    QCOMPARE(outlook->calls, 0);
    // The stray readyForSync started no run: no backend calls, and the dated task still owes its
    // export.
    QCOMPARE(CalendarFixture::pending().size(), 1);
    QTRY_VERIFY(!google);
}

void TestCalendarManager::logoutForgetsTheLink()
{
    const QString id = m_fixture.createTask(QStringLiteral("Exported"),
                                            {{RecordKey::Start, Start}, {RecordKey::Due, Due}});
    CalendarManager *manager = m_fixture.linkedManager();
    QVERIFY(manager);
    QPointer<MemoryCalendar> backend = m_fixture.calendar;
    // `linkedManager()` has already run an export, so the task owes nothing here.
    QCOMPARE(CalendarFixture::pending(), QStringList());
    manager->setExportTaskStates(false);
    manager->addExplicitTaskToSync(QStringLiteral("kept"));
    QSignalSpy authorized(manager, &CalendarManager::authorizedChanged);
    QSignalSpy revoked(manager, &CalendarManager::accessRevokedChanged);

    // Logout revokes the backend's grant once, sends authorizedChanged but not
    // accessRevokedChanged, forgets the account and stored service, and empties the bookkeeping so
    // the task owes a create again.
    manager->logout();
    QCOMPARE(backend->revocations, 1);
    QCOMPARE(authorized.count(), 1);
    QCOMPARE(revoked.count(), 0);
    QCOMPARE(manager->calendarService(), CalendarManager::None);
    QCOMPARE(manager->accountName(), QString());
    QVERIFY(!stored(QStringLiteral("selected_service")).isValid());
    QCOMPARE(CalendarFixture::pending(), QStringList{id + QStringLiteral(" create")});
    // The options and the explicit list stay.
    QVERIFY(!manager->exportTaskStates());
    QCOMPARE(stored(QStringLiteral("explicit_tasks_to_sync")).toString(), QStringLiteral("kept"));
    QTRY_VERIFY(m_log->all().contains(QStringLiteral("User requested Logout")));

    // Not linked: nothing at all.
    m_log->lines.clear();
    // With no link, logout sends nothing and logs nothing.
    manager->logout();
    QCOMPARE(authorized.count(), 1);
    QVERIFY(!m_log->all().contains(QStringLiteral("User requested Logout")));
}

void TestCalendarManager::oneRunAtATime()
{
    m_fixture.granted = true;
    CalendarManager *manager = m_fixture.manager();
    manager->setCalendarService(CalendarManager::GoogleCalendar);
    QPointer<MemoryCalendar> backend = m_fixture.calendar;
    QVERIFY(manager->isAuthorized());
    // The preparation never answers, so the first run stays active.
    backend->holdPreparation = true;

    manager->sync();
    // Refused while the first run is active: no second preparation, only a log line.
    manager->sync();
    QCOMPARE(backend->preparations, 1);
    QTRY_VERIFY(m_log->all().contains(QStringLiteral("Calendar sync already is active!")));

    // A failed preparation ends the mark; the next request prepares again.
    Q_EMIT backend->preparationFailed();
    manager->sync();
    QCOMPARE(backend->preparations, 2);

    // So does a finished run.
    Q_EMIT backend->readyForSync();
    manager->sync();
    // The readyForSync emitted above ended the run, so this request prepares for the third time.
    QCOMPARE(backend->preparations, 3);

    // A preparation that never answers does not block the next backend.
    manager->setCalendarService(CalendarManager::OutlookCalendar);
    QVERIFY(m_fixture.calendar != backend);
    m_fixture.calendar->holdPreparation = true;
    // The new backend prepares even though the old one's preparation never answered.
    manager->sync();
    QCOMPARE(m_fixture.calendar->preparations, 1);
}

void TestCalendarManager::optionsAreWrittenOnEveryCall()
{
    CalendarManager *manager = m_fixture.manager();
    QSignalSpy states(manager, &CalendarManager::exportTaskStatesChanged);
    QSignalSpy withoutStart(manager, &CalendarManager::exportTasksWithoutStartDateChanged);
    QSignalSpy dates(manager, &CalendarManager::differentDatesExportTypeChanged);

    // The values equal the defaults seen in `startsUnlinkedWithoutFile`, yet each setter still
    // sends its signal and writes the file.
    manager->setExportTaskStates(true);
    manager->setExportTasksWithoutStartDate(true);
    manager->setDifferentDatesExportType(CalendarManager::DoNotExport);
    QCOMPARE(states.count(), 1);
    QCOMPARE(states.at(0).at(0).toBool(), true);
    QCOMPARE(withoutStart.count(), 1);
    QCOMPARE(dates.count(), 1);
    QCOMPARE(stored(QStringLiteral("export_task_states")).toBool(), true);
    QCOMPARE(stored(QStringLiteral("export_tasks_without_start_date")).toBool(), true);
    // DoNotExport is written as 0.
    QCOMPARE(stored(QStringLiteral("different_dates_export_type")).toInt(), 0);
}

void TestCalendarManager::explicitTaskList()
{
    CalendarManager *manager = m_fixture.manager();
    // An empty identifier is ignored and the key is never written.
    manager->addExplicitTaskToSync(QString());
    QVERIFY(!stored(QStringLiteral("explicit_tasks_to_sync")).isValid());
    manager->addExplicitTaskToSync(QStringLiteral("a"));
    // Duplicates are not filtered: two adds of "a" give "a,a".
    manager->addExplicitTaskToSync(QStringLiteral("a"));
    QCOMPARE(stored(QStringLiteral("explicit_tasks_to_sync")).toString(), QStringLiteral("a,a"));
}

// Runs the tests under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestCalendarManager)
#include "tst_calendarmanager.moc"
