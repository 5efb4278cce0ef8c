#include "calendarfixture.h"
#include "edscalendarstore.h"
#include "icloudcalendar.h"
#include "systemcalendarmodule.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimeZone>

#include <csignal>

namespace {

const QString CalendarFactoryName = QStringLiteral("org.gnome.evolution.dataserver.Calendar8");

QDateTime wall(const QDate &day, int hour)
{
    return QDateTime(day, QTime(hour, 0), Qt::UTC);
}

} // namespace

// The system calendar backend against the desktop's real calendar store.
// Runs on a private session bus with a home folder of its own, where the bus
// starts the store's services for the test alone; storeAbsent and
// moduleMissing run without a bus at all.
class TestSystemCalendar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void exportsIntoTheDefaultCalendar();
    void farDatesAndADeadCalendarProcess();
    void eventRemovedSinceTheScanIsWrittenAgain();
    void storeAbsent();
    void moduleMissing();

private:
    // Every event of the store's default calendar by its title.
    QMap<QString, SystemCalendarStore::Event> events();

    CalendarFixture m_fixture;
    EdsCalendarStore m_store;
};

void TestSystemCalendar::initTestCase()
{
    CalendarFixture::prepare();
    // Where the build puts the store's module: beside the program, not beside the test.
    QCoreApplication::addLibraryPath(QStringLiteral(SYSTEM_CALENDAR_MODULE_FOLDER));
}

void TestSystemCalendar::init()
{
    m_fixture.open();
}

void TestSystemCalendar::cleanup()
{
    m_fixture.close();
}

QMap<QString, SystemCalendarStore::Event> TestSystemCalendar::events()
{
    QList<SystemCalendarStore::Event> found;
    if (!m_store.events(QString(), &found))
        return {};
    QMap<QString, SystemCalendarStore::Event> byTitle;
    for (const SystemCalendarStore::Event &event : qAsConst(found)) {
        const QStringList lines = event.text.split(QStringLiteral("\r\n"));
        for (const QString &line : lines) {
            if (line.startsWith(QStringLiteral("SUMMARY:")))
                byTitle.insert(line.mid(8), event);
        }
    }
    return byTitle;
}

void TestSystemCalendar::exportsIntoTheDefaultCalendar()
{
    QVERIFY(CalendarManager::builtInBackends().available(CalendarManager::ICloudCalendar));
    QString reason;
    QVERIFY2(m_store.open(&reason), qPrintable(reason));
    QVERIFY(!m_store.calendarName().isEmpty());

    // Someone else's event in the same calendar.
    const QDate day = QDate::currentDate().addDays(1);
    const QString stamp = day.toString(QStringLiteral("yyyyMMdd"));
    QVERIFY(m_store.createEvent(QStringLiteral("BEGIN:VEVENT\r\nUID:someone-else\r\nSUMMARY:Stored\r\n"
                                               "DTSTART:%1T070000Z\r\nDTEND:%1T080000Z\r\nEND:VEVENT\r\n")
                                    .arg(stamp)));
    const QString foreign = events().value(QStringLiteral("Stored")).text;
    QVERIFY(!foreign.isEmpty());

    const QString timed = m_fixture.createTask(QStringLiteral("Timed"),
                                               {{RecordKey::Start, wall(day, 9)}, {RecordKey::Due, wall(day, 10)}});
    const QString dueOnly = m_fixture.createTask(QStringLiteral("Due only"), {{RecordKey::Due, wall(day, 18)}});
    const QString weekly = m_fixture.createTask(QStringLiteral("Weekly"),
                                                {{RecordKey::Start, wall(day, 11)},
                                                 {RecordKey::Due, wall(day, 12)},
                                                 {RecordKey::Period, QStringLiteral("w;1;1,3")}});
    const QString apart = m_fixture.createTask(QStringLiteral("Apart"),
                                               {{RecordKey::Start, wall(day, 9)},
                                                {RecordKey::Due, wall(day.addDays(2), 9)}});
    const QStringList notExported{apart + QStringLiteral(" create")};

    // Nothing to grant: picked as the settings page does it, the calendar links
    // once the store has answered off the GUI thread, and the first run follows.
    CalendarManager manager(CalendarManager::builtInBackends(), m_fixture.notifications());
    manager.setCalendarService(CalendarManager::ICloudCalendar);
    manager.sync();
    QTRY_VERIFY_WITH_TIMEOUT(manager.isAuthorized(), 30000);
    QCOMPARE(manager.accountName(), m_store.calendarName());
    QTRY_COMPARE_WITH_TIMEOUT(CalendarFixture::pending(), notExported, 30000);

    QMap<QString, SystemCalendarStore::Event> found = events();
    QCOMPARE(found.keys(),
             (QStringList{QStringLiteral("Stored"), QStringLiteral("\u25A2 Due only"), QStringLiteral("\u25A2 Timed"),
                          QStringLiteral("\u25A2 Weekly")}));
    // The record's 09:00 is 09:00 where the user is.
    const QTimeZone zone(QTimeZone::systemTimeZoneId());
    QCOMPARE(found.value(QStringLiteral("\u25A2 Timed")).start, QDateTime(day, QTime(9, 0), zone).toUTC());
    QVERIFY(
        found.value(QStringLiteral("\u25A2 Due only")).text.contains(QStringLiteral("DTSTART;VALUE=DATE:") + stamp));
    const QString rule = found.value(QStringLiteral("\u25A2 Weekly")).text;
    QVERIFY2(rule.contains(QStringLiteral("FREQ=WEEKLY")) && rule.contains(QStringLiteral("BYDAY=MO,WE")),
             qPrintable(rule));
    QCOMPARE(BaseCalendar::taskIdFromNotes(found.value(QStringLiteral("\u25A2 Timed")).description), timed);

    // Renamed, completed, removed.
    QVERIFY(m_fixture.updateTask(timed, {{RecordKey::Name, QStringLiteral("Timed later")}}));
    QVERIFY(m_fixture.updateTask(dueOnly, {{RecordKey::State, int(CompletedObjectState)}}));
    QVERIFY(m_fixture.updateTask(weekly, {{RecordKey::State, int(DeletedObjectState)}}));
    manager.sync();
    QTRY_COMPARE_WITH_TIMEOUT(CalendarFixture::pending(), notExported, 30000);
    found = events();
    QCOMPARE(found.keys(),
             (QStringList{QStringLiteral("Stored"), QStringLiteral("\u25A2 Timed later"),
                          QStringLiteral("\u2714 Due only")}));
    QCOMPARE(found.value(QStringLiteral("Stored")).text, foreign);

    // A later run writes the new task and leaves the events in step alone.
    const QMap<QString, SystemCalendarStore::Event> before = found;
    const QString fresh = m_fixture.createTask(QStringLiteral("Fresh"), {{RecordKey::Due, wall(day, 15)}});
    QVERIFY(!fresh.isEmpty());
    manager.sync();
    QTRY_COMPARE_WITH_TIMEOUT(CalendarFixture::pending(), notExported, 30000);
    found = events();
    QVERIFY(found.contains(QStringLiteral("\u25A2 Fresh")));
    found.remove(QStringLiteral("\u25A2 Fresh"));
    QCOMPARE(found.keys(), before.keys());
    for (const QString &title : before.keys())
        QCOMPARE(found.value(title).text, before.value(title).text);
}

void TestSystemCalendar::farDatesAndADeadCalendarProcess()
{
    QString reason;
    QVERIFY2(m_store.open(&reason), qPrintable(reason));
    for (const SystemCalendarStore::Event &event : events())
        QVERIFY(m_store.removeEvent(event.uid));

    // GIVEN a task due years from now and one overdue for years, exported
    const QString future = m_fixture.createTask(QStringLiteral("Far ahead"),
                                                {{RecordKey::Due,
                                                  wall(QDate(QDate::currentDate().year() + 5, 6, 1), 10)}});
    const QString past = m_fixture.createTask(QStringLiteral("Long overdue"),
                                              {{RecordKey::Due,
                                                wall(QDate(QDate::currentDate().year() - 2, 2, 1), 10)}});
    CalendarManager manager(CalendarManager::builtInBackends(), m_fixture.notifications());
    manager.setCalendarService(CalendarManager::ICloudCalendar);
    manager.sync();
    QTRY_VERIFY_WITH_TIMEOUT(manager.isAuthorized(), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(CalendarFixture::pending(), QStringList(), 30000);

    // WHEN both are renamed, THEN the next run finds their events and rewrites them
    QVERIFY(m_fixture.updateTask(future, {{RecordKey::Name, QStringLiteral("Far ahead renamed")}}));
    QVERIFY(m_fixture.updateTask(past, {{RecordKey::Name, QStringLiteral("Long overdue renamed")}}));
    manager.sync();
    QTRY_COMPARE_WITH_TIMEOUT(CalendarFixture::pending(), QStringList(), 30000);
    QStringList titles = events().keys();
    QCOMPARE(titles,
             (QStringList{QStringLiteral("\u25A2 Far ahead renamed"), QStringLiteral("\u25A2 Long overdue renamed")}));

    // WHEN the store's calendar process dies (as a crash or the session ends it)
    QDBusConnectionInterface *bus = QDBusConnection::sessionBus().interface();
    const uint pid = bus->servicePid(CalendarFactoryName).value();
    QVERIFY(pid > 0);
    QCOMPARE(::kill(pid_t(pid), SIGKILL), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!bus->isServiceRegistered(CalendarFactoryName).value(), 10000);

    // THEN a connection made before it opens again at the next call
    QCOMPARE(events().keys(), titles);
    QVERIFY(!m_store.unreachable());

    // AND the program's next run reaches the calendar again, with no failure to report
    QVERIFY(m_fixture.updateTask(future, {{RecordKey::Name, QStringLiteral("Far ahead once more")}}));
    QVERIFY(m_fixture.updateTask(past, {{RecordKey::State, int(DeletedObjectState)}}));
    manager.sync();
    QTRY_COMPARE_WITH_TIMEOUT(CalendarFixture::pending(), QStringList(), 30000);
    QCOMPARE(events().keys(), QStringList{QStringLiteral("\u25A2 Far ahead once more")});
    QCOMPARE(manager.lastFailure(), QString());
}

void TestSystemCalendar::eventRemovedSinceTheScanIsWrittenAgain()
{
    QString reason;
    QVERIFY2(m_store.open(&reason), qPrintable(reason));
    for (const SystemCalendarStore::Event &event : events())
        QVERIFY(m_store.removeEvent(event.uid));

    // GIVEN a task's event written by a run whose scan is done
    const QDate day = QDate::currentDate().addDays(3);
    const QString id = m_fixture.createTask(QStringLiteral("Dentist"),
                                            {{RecordKey::Start, wall(day, 9)}, {RecordKey::Due, wall(day, 10)}});
    ICloudCalendar calendar(std::make_shared<EdsCalendarStore>(), 30000, nullptr);
    QSignalSpy ready(&calendar, &BaseCalendar::readyForSync);
    calendar.prepareForSync();
    QVERIFY(ready.wait(30000));
    QVariantMap task = *CalendarFixture::store()->getTaskById(id);
    QVERIFY(calendar.createEvent(task, {}, {}));
    QCOMPARE(events().keys(), QStringList{QStringLiteral("Dentist")});

    // WHEN the user removes it in a calendar program, and the task is renamed
    QVERIFY(m_store.removeEvent(events().value(QStringLiteral("Dentist")).uid));
    QVERIFY(events().isEmpty());
    task.insert(RecordKey::Name, QStringLiteral("Dentist at 9"));

    // THEN the rewrite writes it again, once
    QVERIFY(calendar.updateEvent(task, {}, {}));
    QCOMPARE(events().keys(), QStringList{QStringLiteral("Dentist at 9")});
    QCOMPARE(BaseCalendar::taskIdFromNotes(events().value(QStringLiteral("Dentist at 9")).description), id);

    // AND so does a run that found the event before it was removed
    calendar.prepareForSync();
    QVERIFY(ready.wait(30000));
    QVERIFY(m_store.removeEvent(events().value(QStringLiteral("Dentist at 9")).uid));
    task.insert(RecordKey::Name, QStringLiteral("Dentist at 10"));
    QVERIFY(calendar.createEvent(task, {}, {}));
    QCOMPARE(events().keys(), QStringList{QStringLiteral("Dentist at 10")});
    QCOMPARE(calendar.runFailure(), QString());
}

void TestSystemCalendar::storeAbsent()
{
    QVERIFY(!CalendarManager::builtInBackends().available(CalendarManager::ICloudCalendar));
    CalendarManager manager(CalendarManager::builtInBackends(), m_fixture.notifications());
    QSignalSpy managerErrors(&manager, &CalendarManager::error);
    manager.setCalendarService(CalendarManager::ICloudCalendar);
    QCOMPARE(managerErrors.count(), 1);
    QCOMPARE(manager.calendarService(), CalendarManager::None);

    // A backend made anyway says at once that it cannot be used.
    ICloudCalendar calendar(nullptr);
    QVERIFY(!calendar.isAuthorized());
    QSignalSpy errors(&calendar, &BaseCalendar::error);
    calendar.requestAccess();
    QVERIFY(errors.wait());
    QVERIFY2(errors.at(0).at(0).toString().startsWith(QStringLiteral("The system calendar cannot be used: ")),
             qPrintable(errors.at(0).at(0).toString()));
}

void TestSystemCalendar::moduleMissing()
{
    // The module found, the store it holds answers (here: no bus to reach it on).
    {
        SystemCalendarModule store;
        QString reason;
        QVERIFY(!store.open(&reason));
        QVERIFY(!reason.isEmpty());
        QVERIFY2(!reason.contains(SystemCalendarModule::fileName()), qPrintable(reason));
    }

    // Not found anywhere: every call fails, none crashes, and the reason names the file.
    const QStringList paths = QCoreApplication::libraryPaths();
    QTemporaryDir empty;
    QCoreApplication::setLibraryPaths({empty.path()});
    SystemCalendarModule store;
    store.cancel();
    QString reason;
    QVERIFY(!store.open(&reason));
    QVERIFY2(reason.contains(SystemCalendarModule::fileName()), qPrintable(reason));
    QVERIFY(store.calendarName().isEmpty());
    QList<SystemCalendarStore::Event> found;
    QVERIFY(!store.events(QString(), &found));
    QVERIFY(!store.createEvent(QStringLiteral("BEGIN:VEVENT\r\nUID:a\r\nEND:VEVENT\r\n")));
    QVERIFY(!store.removeEvent(QStringLiteral("a")));
    QCoreApplication::setLibraryPaths(paths);
}

QTEST_GUILESS_MAIN(TestSystemCalendar)
#include "tst_systemcalendar.moc"
