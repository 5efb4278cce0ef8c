/*
 * Tests the system-calendar backend against an in-memory store. The first group checks how a task
 * map becomes a folded VEVENT text. The rest check how access, scanning and writes behave. The
 * store records each call it gets, and takeCalls returns that record and empties it, so each check
 * sees only the calls of its own step. Flags on the store (present, writable, failModify,
 * failListing, setHang) make it refuse, fail or stop answering. The write tests first scan through
 * prepareForSync; a failed scan leaves update and delete refusing, and the timed tests show a call
 * giving up after TimeLimit while the event loop keeps running.
 */
#include "icloudcalendar.h"
#include "memorycalendarstore.h"
#include "objectrecord.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

namespace {

// Two distinct task ids. In the scan tests the second has no well-formed marked event, so calls on
// it show what happens when no event is found.
const QString TaskId = QStringLiteral("0b6c9f7e-1d2a-4c35-9e8f-5a4b3c2d1e0f");
const QString OtherTaskId = QStringLiteral("7f1e2d3c-4b5a-4968-8776-655443322110");
// Long enough for a call that answers on a loaded machine under the sanitizers,
// short enough that the tests of a store that does not answer stay quick.
constexpr int TimeLimit = 5000;

// Builds a UTC QDateTime whose clock fields the tests expect to be written as wall time of the
// target zone, not converted. Example: wall(2026, 3, 8, 9) in America/New_York is 09:00 local
// after the clocks move, which is 13:00Z. A 1440-minute reminder then falls at 13:00Z on 7 March,
// which is 08:00 local there.
QDateTime wall(int year, int month, int day, int hour, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::UTC);
}

QString escapedMarker(const QString &taskId)
{
    // The marker may hold real line feeds. Inside a DESCRIPTION value they must appear as
    // backslash and n, so this gives the marker as it reads in stored event text.
    return BaseCalendar::eventMarker(taskId).replace(QLatin1Char('\n'), QLatin1String("\\n"));
}

// A VEVENT as another program would have written it into the calendar.
QString storedEvent(const QString &uid, const QString &start, const QString &description)
{
    // DTEND repeats DTSTART, so only the start orders stored events. The description is inserted
    // as given, so callers pass text that is already escaped.
    return QStringLiteral("BEGIN:VEVENT\r\nUID:%1\r\nSUMMARY:Stored\r\nDESCRIPTION:%2\r\nDTSTART:%3\r\n"
                          "DTEND:%3\r\nEND:VEVENT\r\n")
        .arg(uid, description, start);
}

} // namespace

class TestICloudCalendar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void eventText_data();
    void eventText();
    void longLinesAreFolded();
    void authorizedWhileTheCalendarCanBeWritten_data();
    void authorizedWhileTheCalendarCanBeWritten();
    void scanFindsTheEarliestMarkedEvent();
    void writesGoToTheEventsFound();
    void failedRewriteGivesNoSecondEvent();
    void failedScanPreparesNothing_data();
    void failedScanPreparesNothing();
    void storeThatDoesNotAnswerFailsTheCall();
    void releasedDuringACall();

private:
    // A backend over the store, scanned once.
    std::unique_ptr<ICloudCalendar> scanned(const std::shared_ptr<MemoryCalendarStore> &store);
};

// Each row gives a task map, start and due reminder offsets in minutes, a zone name and the
// expected lines of the unfolded event.
void TestICloudCalendar::eventText_data()
{
    QTest::addColumn<QVariantMap>("event");
    QTest::addColumn<QList<int>>("startReminders");
    QTest::addColumn<QList<int>>("dueReminders");
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QStringList>("expected");

    // The base task runs from 09:00 to 10:00 on 14 December; rows change only the keys they pass
    // to with.
    const QVariantMap timed{{RecordKey::Id, TaskId},
                            {RecordKey::Name, QStringLiteral("\u25A2 Call Anna")},
                            {RecordKey::Start, wall(2026, 12, 14, 9)},
                            {RecordKey::Due, wall(2026, 12, 14, 10)}};
    // UID is the event-1 handed to eventText, not the task id, which travels only inside the
    // marker.
    const QString head = QStringLiteral("BEGIN:VEVENT|UID:event-1|SUMMARY:\u25A2 Call Anna|DESCRIPTION:")
        + escapedMarker(TaskId);
    const auto lines = [&](const QString &middle) {
        // Expected lines are written joined by '|' and split back, so no expected value may
        // contain that character.
        return QString(head + QLatin1Char('|') + middle + QStringLiteral("|END:VEVENT")).split(QLatin1Char('|'));
    };
    // Copies the base task and overwrites or adds the given keys. The all-day row uses this to
    // blank Start with an invalid QDateTime.
    const auto with = [&](const QVariantMap &changes) {
        QVariantMap event = timed;
        for (auto it = changes.cbegin(); it != changes.cend(); ++it)
            event.insert(it.key(), it.value());
        return event;
    };
    // The base clock fields, 09:00 and 10:00, appear unchanged after TZID: the zone is named, not
    // converted into.
    const QString moscowTimes = QStringLiteral(
        "DTSTART;TZID=Europe/Moscow:20261214T090000|DTEND;TZID=Europe/Moscow:20261214T100000");

    QTest::newRow("timed, zone named") << timed << QList<int>() << QList<int>() << QByteArray("Europe/Moscow")
                                       << lines(moscowTimes);
    // With the zone UTC, times are written as instants ending in Z, with no TZID parameter.
    QTest::newRow("timed, UTC as instants") << timed << QList<int>() << QList<int>() << QByteArray("UTC")
                                            << lines(QStringLiteral("DTSTART:20261214T090000Z|DTEND:20261214T100000Z"));
    // Trace: 09:00 in Moscow, three hours ahead of UTC, is 06:00Z, so the 15-minute start reminder
    // fires at 05:45Z. Due 10:00 is 07:00Z, giving 07:00Z for 0 and 07:00Z on the 13th for 1440.
    // Start reminders come before due reminders, each list in its given order, and every alarm
    // repeats the task name.
    QTest::newRow("reminders are instants in the zone")
        << timed << QList<int>{15} << QList<int>{0, 1440} << QByteArray("Europe/Moscow")
        << lines(moscowTimes
                 + QStringLiteral("|BEGIN:VALARM|ACTION:DISPLAY|DESCRIPTION:\u25A2 Call Anna"
                                  "|TRIGGER;VALUE=DATE-TIME:20261214T054500Z|END:VALARM"
                                  "|BEGIN:VALARM|ACTION:DISPLAY|DESCRIPTION:\u25A2 Call Anna"
                                  "|TRIGGER;VALUE=DATE-TIME:20261214T070000Z|END:VALARM"
                                  "|BEGIN:VALARM|ACTION:DISPLAY|DESCRIPTION:\u25A2 Call Anna"
                                  "|TRIGGER;VALUE=DATE-TIME:20261213T070000Z|END:VALARM"));
    // Clocks in New York move forward at 02:00 on 8 March 2026: the day before is
    // 24 hours earlier, not 09:00 of the day before.
    QTest::newRow("daylight-saving day keeps its wall clock")
        << with({{RecordKey::Start, wall(2026, 3, 8, 9)}, {RecordKey::Due, wall(2026, 3, 8, 9, 30)}})
        << QList<int>{1440} << QList<int>() << QByteArray("America/New_York")
        << lines(QStringLiteral("DTSTART;TZID=America/New_York:20260308T090000"
                                "|DTEND;TZID=America/New_York:20260308T093000"
                                "|BEGIN:VALARM|ACTION:DISPLAY|DESCRIPTION:\u25A2 Call Anna"
                                "|TRIGGER;VALUE=DATE-TIME:20260307T130000Z|END:VALARM"));
    // All day uses only the due date. 31 December gives DTSTART 20261231 and DTEND the following
    // date, 20270101, crossing the year; the 18:00 time and the blank start are ignored.
    QTest::newRow("all day: the due day, ending where the next begins")
        << with({{RecordKey::Start, QDateTime()}, {RecordKey::Due, wall(2026, 12, 31, 18)}, {RecordKey::AllDay, true}})
        << QList<int>() << QList<int>() << QByteArray("Europe/Moscow")
        << lines(QStringLiteral("DTSTART;VALUE=DATE:20261231|DTEND;VALUE=DATE:20270101"));
    // Semicolon, comma, backslash and line feed in the memo are escaped. An escaped line feed
    // separates the memo from the marker, so the marker stays the last text of the description.
    QTest::newRow("memo before the marker, escaped")
        << with({{RecordKey::Memo, QStringLiteral("Bring: tea; cake, \\ plates\nand forks")}}) << QList<int>()
        << QList<int>() << QByteArray("Europe/Moscow")
        << QString(QStringLiteral("BEGIN:VEVENT|UID:event-1|SUMMARY:\u25A2 Call Anna|DESCRIPTION:"
                                  "Bring: tea\\; cake\\, \\\\ plates\\nand forks\\n")
                   + escapedMarker(TaskId) + QLatin1Char('|') + moscowTimes + QStringLiteral("|END:VEVENT"))
               .split(QLatin1Char('|'));

    // The letter gives the frequency, the second field the interval and an optional third field
    // the weekdays, with 1 as Monday and 7 as Sunday, as the rows for 1,3,5 and 7 show.
    const QList<QPair<QString, QString>> rules{
        {QStringLiteral("w;2;1,3,5"), QStringLiteral("RRULE:FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,WE,FR")},
        {QStringLiteral("w;1;7"), QStringLiteral("RRULE:FREQ=WEEKLY;INTERVAL=1;BYDAY=SU")},
        {QStringLiteral("w;1"), QStringLiteral("RRULE:FREQ=WEEKLY;INTERVAL=1")},
        {QStringLiteral("d;3"), QStringLiteral("RRULE:FREQ=DAILY;INTERVAL=3")},
        {QStringLiteral("m;1"), QStringLiteral("RRULE:FREQ=MONTHLY;INTERVAL=1")},
    };
    for (const auto &rule : rules) {
        QTest::addRow("repeating %s", qPrintable(rule.first))
            << with({{RecordKey::Period, rule.first}}) << QList<int>() << QList<int>() << QByteArray("Europe/Moscow")
            << lines(moscowTimes + QLatin1Char('|') + rule.second);
    }
    // A rule the task itself does not follow gives an event that does not repeat.
    for (const QString &period : {QStringLiteral("y;1"), QStringLiteral("d;0"), QStringLiteral("d")}) {
        // Each such row expects exactly the base event's lines, with the Moscow times and nothing
        // after them.
        QTest::addRow("not repeating %s", qPrintable(period))
            << with({{RecordKey::Period, period}}) << QList<int>() << QList<int>() << QByteArray("Europe/Moscow")
            << lines(moscowTimes);
    }
}

void TestICloudCalendar::eventText()
{
    QFETCH(QVariantMap, event);
    QFETCH(QList<int>, startReminders);
    QFETCH(QList<int>, dueReminders);
    QFETCH(QByteArray, zone);
    QFETCH(QStringList, expected);

    // eventText is static, so the text is checked without any store; the zone travels as a name in
    // a QByteArray.
    const QString text = ICloudCalendar::eventText(event, startReminders, dueReminders, QStringLiteral("event-1"),
                                                   zone);
    // Comparing unfolded lines keeps the expectations independent of where long lines were folded.
    QCOMPARE(MemoryCalendarStore::unfolded(text), expected);
    // The trailing CRLF is checked on its own, since the line-list comparison would not show it.
    QVERIFY(text.endsWith(QStringLiteral("\r\n")));
    // The store reads the task back from the notes.
    const QString notes = MemoryCalendarStore::unescaped(
        MemoryCalendarStore::value(MemoryCalendarStore::unfolded(text), QStringLiteral("DESCRIPTION")));
    // Taking DESCRIPTION, undoing its escaping and reading the marker must give back the task id,
    // also when a memo precedes the marker.
    QCOMPARE(BaseCalendar::taskIdFromNotes(notes), TaskId);
}

void TestICloudCalendar::longLinesAreFolded()
{
    // Forty non-ASCII characters, each several bytes in UTF-8, plus Latin text push SUMMARY far
    // past the limit. Folding must therefore happen and must count bytes, not characters.
    const QString name = QString(40, QChar(0x0416)) + QStringLiteral(" and some more Latin text");
    const QVariantMap event{{RecordKey::Id, TaskId}, {RecordKey::Name, name}, {RecordKey::Due, wall(2026, 5, 1, 9)}};
    const QString text = ICloudCalendar::eventText(event, {}, {}, QStringLiteral("event-1"), "UTC");
    // Every physical line, including the empty piece after the final CRLF, must fit in 75 bytes of
    // UTF-8.
    for (const QString &line : text.split(QStringLiteral("\r\n")))
        QVERIFY2(line.toUtf8().size() <= 75, qPrintable(line));
    // The name read back after unfolding equals the input, so folding neither drops nor splits
    // characters.
    QCOMPARE(MemoryCalendarStore::value(MemoryCalendarStore::unfolded(text), QStringLiteral("SUMMARY")), name);
}

void TestICloudCalendar::authorizedWhileTheCalendarCanBeWritten_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<bool>("writable");
    QTest::addColumn<QString>("error");

    QTest::newRow("writable default calendar") << true << true << QString();
    QTest::newRow("no store") << false << true
                              << QStringLiteral("The system calendar cannot be used: no store on the bus");
    QTest::newRow("read-only calendar") << true << false
                                        << QStringLiteral("The system calendar cannot be used: read-only");
}

void TestICloudCalendar::authorizedWhileTheCalendarCanBeWritten()
{
    QFETCH(bool, present);
    QFETCH(bool, writable);
    QFETCH(QString, error);

    auto store = std::make_shared<MemoryCalendarStore>();
    store->present = present;
    store->writable = writable;
    // Making the backend (the user picks the service) asks the store nothing:
    // its answer may take long, and only a thread of its own waits for it.
    ICloudCalendar calendar(store, TimeLimit, nullptr);
    QCOMPARE(store->takeCalls(), QStringList());
    // Until the store has answered, the backend does not count as authorized.
    QVERIFY(!calendar.isAuthorized());

    QSignalSpy authorized(&calendar, &BaseCalendar::authorized);
    QSignalSpy errors(&calendar, &BaseCalendar::error);
    calendar.requestAccess();
    // Spins the event loop until exactly one outcome signal has come; a second emission of either
    // would break the count.
    QTRY_COMPARE(authorized.count() + errors.count(), 1);
    if (error.isEmpty()) {
        // On success the signal carries the calendar's name, expected here as Personal.
        QCOMPARE(authorized.at(0).at(0).toString(), QStringLiteral("Personal"));
    } else {
        QCOMPARE(errors.at(0).at(0).toString(), error);
    }
    QCOMPARE(calendar.isAuthorized(), error.isEmpty());
}

std::unique_ptr<ICloudCalendar> TestICloudCalendar::scanned(const std::shared_ptr<MemoryCalendarStore> &store)
{
    // Each backend gets the shared store and TimeLimit as the limit for any single store call.
    auto calendar = std::make_unique<ICloudCalendar>(store, TimeLimit, nullptr);
    QSignalSpy ready(calendar.get(), &BaseCalendar::readyForSync);
    calendar->prepareForSync();
    // A scan that does not finish within five seconds gives nullptr, which every caller checks
    // with QVERIFY.
    if (!ready.wait(5000))
        return nullptr;
    // Drops the scan's calls, so each test's call checks start empty.
    store->takeCalls();
    return calendar;
}

void TestICloudCalendar::scanFindsTheEarliestMarkedEvent()
{
    auto store = std::make_shared<MemoryCalendarStore>();
    // Two events carry TaskId's marker. The April one is earlier than the May one though inserted
    // second, and its memo precedes the marker.
    store->texts.insert(QStringLiteral("later"),
                        storedEvent(QStringLiteral("later"), QStringLiteral("20260501T090000Z"),
                                    escapedMarker(TaskId)));
    store->texts.insert(QStringLiteral("earlier"),
                        storedEvent(QStringLiteral("earlier"), QStringLiteral("20260401T090000Z"),
                                    QStringLiteral("Memo\\n") + escapedMarker(TaskId)));
    // A block followed by a line feed is not ours any more.
    store->texts.insert(QStringLiteral("damaged"),
                        storedEvent(QStringLiteral("damaged"), QStringLiteral("20260301T090000Z"),
                                    escapedMarker(OtherTaskId) + QStringLiteral("\\n")));
    // An event without any marker must be left alone by every operation.
    store->texts.insert(QStringLiteral("foreign"),
                        storedEvent(QStringLiteral("foreign"), QStringLiteral("20260201T090000Z"),
                                    QStringLiteral("Dentist")));
    auto calendar = scanned(store);
    QVERIFY(calendar);

    // Searched by the marker, whatever the dates.
    QCOMPARE(store->searched, BaseCalendar::markerSearchText());

    const QVariantMap task{{RecordKey::Id, TaskId},
                           {RecordKey::Name, QStringLiteral("Task")},
                           {RecordKey::Due, wall(2026, 4, 1, 10)}};
    // The update goes to the earliest marked event, earlier, not to later.
    QVERIFY(calendar->updateEvent(task, {}, {}));
    QVERIFY(calendar->deleteEvent(TaskId));
    // No marked event of the task: nothing is left to remove.
    QVERIFY(calendar->deleteEvent(OtherTaskId));
    // Deleting OtherTaskId succeeds without a store call, because its only candidate, damaged, was
    // not recognized. The later event of TaskId stays, since only the chosen event is touched.
    QCOMPARE(store->takeCalls(), (QStringList{QStringLiteral("modify earlier"), QStringLiteral("remove earlier")}));
    QCOMPARE(store->texts.keys(),
             (QStringList{QStringLiteral("damaged"), QStringLiteral("foreign"), QStringLiteral("later")}));
}

void TestICloudCalendar::writesGoToTheEventsFound()
{
    auto store = std::make_shared<MemoryCalendarStore>();
    store->texts.insert(QStringLiteral("known"),
                        storedEvent(QStringLiteral("known"), QStringLiteral("20260401T090000Z"),
                                    escapedMarker(TaskId)));
    auto calendar = scanned(store);
    QVERIFY(calendar);
    const QVariantMap known{{RecordKey::Id, TaskId},
                            {RecordKey::Name, QStringLiteral("Known")},
                            {RecordKey::Due, wall(2026, 4, 2, 10)}};
    const QVariantMap fresh{{RecordKey::Id, OtherTaskId},
                            {RecordKey::Name, QStringLiteral("Fresh")},
                            {RecordKey::Due, wall(2026, 4, 3, 10)}};

    // A task whose event was found is rewritten, never given a second event.
    QVERIFY(calendar->createEvent(known, {}, {}));
    // A call is recorded as its verb followed by the event id.
    QCOMPARE(store->takeCalls(), QStringList{QStringLiteral("modify known")});
    QVERIFY(calendar->createEvent(fresh, {}, {}));
    const QStringList calls = store->takeCalls();
    QCOMPARE(calls.size(), 1);
    // The new event's id is not known in advance, so only the create verb is checked here.
    QVERIFY(calls.first().startsWith(QStringLiteral("create ")));
    QCOMPARE(store->texts.size(), 2);
    // Written once, the new event takes the rest of the run's writes.
    QVERIFY(calendar->createEvent(fresh, {}, {}));
    // Turns the recorded create call into the matching modify call, so the next check names the
    // same event id.
    QString modified = calls.first();
    modified.replace(QStringLiteral("create"), QStringLiteral("modify"));
    QCOMPARE(store->takeCalls(), QStringList{modified});
    QCOMPARE(store->texts.size(), 2);
    // An empty task map or empty id is refused and reaches the store with no call at all.
    QVERIFY(!calendar->createEvent({}, {}, {}));
    QVERIFY(!calendar->updateEvent({}, {}, {}));
    QVERIFY(!calendar->deleteEvent(QString()));
    QCOMPARE(store->takeCalls(), QStringList());

    // The next scan finds the new event by its marker.
    QSignalSpy ready(calendar.get(), &BaseCalendar::readyForSync);
    // A second scan on the same backend replaces what the first found; the update then reaches the
    // new event by the same id.
    calendar->prepareForSync();
    QVERIFY(ready.wait());
    store->takeCalls();
    QVERIFY(calendar->updateEvent(fresh, {}, {}));
    QCOMPARE(store->takeCalls(), QStringList{modified});
}

void TestICloudCalendar::failedRewriteGivesNoSecondEvent()
{
    auto store = std::make_shared<MemoryCalendarStore>();
    store->texts.insert(QStringLiteral("known"),
                        storedEvent(QStringLiteral("known"), QStringLiteral("20260401T090000Z"),
                                    escapedMarker(TaskId)));
    auto calendar = scanned(store);
    QVERIFY(calendar);
    const QVariantMap known{{RecordKey::Id, TaskId},
                            {RecordKey::Name, QStringLiteral("Known")},
                            {RecordKey::Due, wall(2026, 4, 2, 10)}};

    // WHEN the store fails to rewrite the task's event
    store->failModify = true;
    // A failing modify makes createEvent return false instead of falling back to a create.
    QVERIFY(!calendar->createEvent(known, {}, {}));

    // THEN no event is added beside it, and the next run rewrites it
    QCOMPARE(store->takeCalls(), QStringList{QStringLiteral("modify known")});
    store->failModify = false;
    QSignalSpy ready(calendar.get(), &BaseCalendar::readyForSync);
    calendar->prepareForSync();
    QVERIFY(ready.wait());
    QVERIFY(calendar->createEvent(known, {}, {}));
    // Still one event, now rewritten with the new name.
    QCOMPARE(store->texts.keys(), QStringList{QStringLiteral("known")});
    QVERIFY(store->texts.value(QStringLiteral("known")).contains(QStringLiteral("SUMMARY:Known")));
}

void TestICloudCalendar::failedScanPreparesNothing_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<bool>("failListing");
    QTest::addColumn<bool>("hang");

    // Three ways a scan fails: the calendar is missing, the listing fails, or the store does not
    // answer within TimeLimit.
    QTest::newRow("calendar gone") << false << false << false;
    QTest::newRow("listing failed") << true << true << false;
    QTest::newRow("store does not answer") << true << false << true;
}

void TestICloudCalendar::failedScanPreparesNothing()
{
    QFETCH(bool, present);
    QFETCH(bool, failListing);
    QFETCH(bool, hang);

    auto store = std::make_shared<MemoryCalendarStore>();
    store->texts.insert(QStringLiteral("known"),
                        storedEvent(QStringLiteral("known"), QStringLiteral("20260401T090000Z"),
                                    escapedMarker(TaskId)));
    // The flags are set after construction, which calls nothing, so they apply to the first scan.
    ICloudCalendar calendar(store, TimeLimit, nullptr);
    store->present = present;
    store->failListing = failListing;
    store->setHang(hang);
    QSignalSpy ready(&calendar, &BaseCalendar::readyForSync);
    QSignalSpy failed(&calendar, &BaseCalendar::preparationFailed);
    calendar.prepareForSync();
    QVERIFY(failed.wait(5000));
    QCOMPARE(ready.count(), 0);
    // What the store said of its calendar; a store that did not answer said nothing.
    QCOMPARE(calendar.isAuthorized(), present && !hang);
    // Without the list a known task would look new: nothing is written.
    store->setHang(false);
    const QVariantMap task{{RecordKey::Id, TaskId},
                           {RecordKey::Name, QStringLiteral("Task")},
                           {RecordKey::Due, wall(2026, 4, 1, 10)}};
    // With the store answering again, update and delete still return false, because no scan has
    // succeeded.
    QVERIFY(!calendar.updateEvent(task, {}, {}));
    QVERIFY(!calendar.deleteEvent(TaskId));
}

void TestICloudCalendar::storeThatDoesNotAnswerFailsTheCall()
{
    auto store = std::make_shared<MemoryCalendarStore>();
    auto calendar = scanned(store);
    QVERIFY(calendar);
    // From here every store call blocks until setHang(false) or until the backend's limit expires.
    store->setHang(true);
    // The window keeps working while the call waits.
    int ticks = 0;
    QTimer ticker;
    // A 10 ms timer counts ticks; a nonzero count after the blocked call shows the event loop ran
    // during the wait.
    connect(&ticker, &QTimer::timeout, this, [&ticks] { ++ticks; });
    ticker.start(10);
    const QVariantMap task{{RecordKey::Id, TaskId},
                           {RecordKey::Name, QStringLiteral("Task")},
                           {RecordKey::Due, wall(2026, 4, 1, 10)}};
    // Returns false once TimeLimit, 5000 ms, passes without an answer.
    QVERIFY(!calendar->createEvent(task, {}, {}));
    QVERIFY(ticks > 0);
    store->setHang(false);
    // The same backend works once the store answers again, so a timed-out call leaves nothing
    // stuck.
    QVERIFY(calendar->createEvent(task, {}, {}));

    QSignalSpy errors(calendar.get(), &BaseCalendar::error);
    store->setHang(true);
    calendar->requestAccess();
    // requestAccess reports the silence through the error signal rather than a return value, so
    // the test waits for the signal.
    QVERIFY(errors.wait(5000));
    QCOMPARE(errors.at(0).at(0).toString(),
             QStringLiteral("The system calendar does not answer. Please try again later."));
    store->setHang(false);
}

void TestICloudCalendar::releasedDuringACall()
{
    auto store = std::make_shared<MemoryCalendarStore>();
    // release gives up the unique_ptr so deleteLater can destroy the backend, and QPointer turns
    // null once it is gone.
    QPointer<ICloudCalendar> calendar = scanned(store).release();
    QVERIFY(calendar);
    store->setHang(true);
    // The manager lets go of a backend (the user unlinked) while its call waits.
    QTimer::singleShot(20, calendar, [calendar] { calendar->deleteLater(); });
    const QVariantMap task{{RecordKey::Id, TaskId},
                           {RecordKey::Name, QStringLiteral("Task")},
                           {RecordKey::Due, wall(2026, 4, 1, 10)}};
    // THEN the call gives up at once (the store is told to), and the backend
    // goes once it has returned
    QVERIFY(!calendar->createEvent(task, {}, {}));
    // The backend is still alive right after the call returns, because the deferred delete runs
    // only when control is back in the event loop.
    QVERIFY(calendar);
    // QTRY_VERIFY spins the event loop, which runs the deferred delete.
    QTRY_VERIFY(!calendar);
    store->setHang(false);
}

// Runs under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestICloudCalendar)
#include "tst_icloudcalendar.moc"
