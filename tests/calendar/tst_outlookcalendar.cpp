/*
 * Tests the Outlook calendar backend against a local fake web service. api() plays the Graph
 * events collection over the in-memory list m_events, answering paged GETs, POSTs, PATCHes and
 * DELETEs, and the tests then inspect that list and the fake's recorded requests. init() starts a
 * fresh fake for each test and points the login and Graph addresses at it, and cleanup() removes
 * the stored refresh token so that one test's link does not carry into the next. Most backend
 * tests call linkedBackend() and then prepare(), which runs the scan, before they create, update
 * or delete events. The fields m_failPage, m_pageAnswers and m_patchStatus steer the fake's
 * answers and are reset in init().
 */
#include "calendarfixture.h"
#include "credentialstore.h"
#include "fakewebcalendar.h"
#include "logcapture.h"
#include "outlookcalendar.h"
#include "settings.h"
#include "steppingclock.h"

#include <QDesktopServices>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTimeZone>

namespace {

const QString ClientId = QStringLiteral("6f0c4e1a-0000-4c3e-8f71-0a5b6c7d8e9f");
const QString ClientSecret = QStringLiteral("secret-2");
const QString Account = QStringLiteral("me@outlook.example");
// The task whose event the object tests build and the scan tests look for by its marker.
const QString TaskId = QStringLiteral("6f0c4e1a-9b2d-4c3e-8f71-0a5b6c7d8e9f");
const QString EventsPath = QStringLiteral("/v1.0/me/events");
// Must equal the $top the backend asks for, since api() answers 400 to any other page size.
constexpr int PageSize = 50;

// Every time built here is in UTC, so the task data does not depend on the zone of the machine.
QDateTime at(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::UTC);
}

// Parses a request body, and gives an empty object when the bytes are not a JSON object.
QJsonObject object(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).object();
}

} // namespace

// Lets the reminder lists be a column of the data-driven eventObject test.
Q_DECLARE_METATYPE(QList<int>)

// Tasks as events of an Outlook calendar through Microsoft Graph: the event
// objects, the scan that finds earlier events by their marker, the requests,
// and a whole sign-in and two export runs through the calendar manager.
class TestOutlookCalendar : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    // initTestCase() installs this as the handler for http URLs, so an address the backend opens
    // is recorded here and no browser starts. The sign-in test reads the authorization address
    // from m_opened.
    void openInBrowser(const QUrl &url) { m_opened.append(url); }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void eventObject_data();
    void eventObject();
    void scanReadsEveryPage();
    void scanFindsEventsByTheirMarker();
    void failedRewriteGivesNoSecondEvent_data();
    void failedRewriteGivesNoSecondEvent();
    void signInAndExportThroughTheManager();
    void incompleteScanCreatesNothing_data();
    void incompleteScanCreatesNothing();
    void eventsTheUserRemovedAreDroppedOrWrittenAgain();

private:
    // Stores a refresh token the fake accepts and returns a backend that picks it up, or null if
    // storing fails.
    std::unique_ptr<OutlookCalendar> linkedBackend();
    // Runs the pre-sync scan and reports whether it signalled readiness.
    bool prepare(OutlookCalendar *calendar);
    // Answers every request the fake receives on its API address.
    HttpFixture::Response api(const HttpFixture::Request &request);
    // An event of the calendar whose body is the given text.
    QString addEvent(const QString &body);
    QStringList eventsOf(const QString &taskId) const;

    // Recreated in init(), so each test starts with an empty request log and fresh grants.
    std::unique_ptr<FakeWebCalendar> m_fake;
    std::shared_ptr<LogCapture> m_log;
    // The fake calendar's events in listing order. Page n of the scan is the slice that starts at
    // (n - 1) * 50.
    QList<QJsonObject> m_events;
    // Shared by addEvent() and POST, and not reset in init(), so event ids never repeat, even
    // across tests.
    int m_nextId = 0;
    // A 1-based page that is answered 503 on every read. 0 means that no page fails.
    int m_failPage = 0;
    // What a page of the scan is answered with once, instead of its events.
    QMap<int, HttpFixture::Response> m_pageAnswers;
    // The status every PATCH gets instead of the calendar's own answer.
    int m_patchStatus = 0;
    // Addresses the backend asked to open in a browser, in order.
    QList<QUrl> m_opened;
};

void TestOutlookCalendar::initTestCase()
{
    // Runs once for the whole test case, before any test.
    CalendarFixture::prepare();
    // Only http URLs are redirected. Other schemes would still go to the desktop handler.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "openInBrowser");
    m_log = LogCapture::install();
}

void TestOutlookCalendar::init()
{
    m_fake = std::make_unique<FakeWebCalendar>(ClientId, ClientSecret);
    QVERIFY(m_fake->listen());
    // Routes the fake's API traffic to api(), which works on this test's m_events.
    m_fake->api = [this](const HttpFixture::Request &request) { return api(request); };
    Settings *settings = Settings::instance();
    settings->setOutlookCalendarClientId(ClientId);
    settings->setOutlookCalendarClientSecret(ClientSecret);
    // Sign-in and Graph calls both go to the same fake, so a single server plays both services.
    settings->setMicrosoftLoginAddress(m_fake->address());
    settings->setMicrosoftGraphAddress(m_fake->address());
    settings->setConnectivityProbeHost(QString());
    // Clears every piece of per-test fake state. Only m_nextId carries over.
    m_events.clear();
    m_failPage = 0;
    m_pageAnswers.clear();
    m_patchStatus = 0;
    m_opened.clear();
    m_log->lines.clear();
}

void TestOutlookCalendar::cleanup()
{
    // Uses the same key that linkedBackend() and the manager tests write, so no link leaks into
    // the next test.
    CredentialStore(QCoreApplication::applicationName()).removePassword(QStringLiteral("calendar_refresh_token"));
    // The server is destroyed only after the token is gone.
    m_fake.reset();
}

// The user's events, listed in pages of 50 with a link to the next page.
HttpFixture::Response TestOutlookCalendar::api(const HttpFixture::Request &request)
{
    const QUrl url = request.url();
    const QString path = url.path();
    // mail is null, so the account name that the sign-in test expects can only come from
    // userPrincipalName.
    if (request.method == "GET" && path == QLatin1String("/v1.0/me"))
        return FakeWebCalendar::jsonAnswer(
            {{QStringLiteral("mail"), QJsonValue()}, {QStringLiteral("userPrincipalName"), Account}});
    if (request.method == "GET" && path == EventsPath) {
        const QUrlQuery query(url);
        // A missing $skip reads as 0, which is the first page.
        const int skip = query.queryItemValue(QStringLiteral("$skip")).toInt();
        // Rejects any scan that does not ask for exactly body and subject in pages of 50. This way
        // every test also checks the scan's query.
        if (query.queryItemValue(QStringLiteral("$select")) != QLatin1String("body,subject")
            || query.queryItemValue(QStringLiteral("$top")) != QString::number(PageSize))
            return HttpFixture::Response::withStatus(400);
        // Turns the skip into a 1-based page number. For example, skip 50 gives page 2.
        if (m_failPage && skip / PageSize + 1 == m_failPage)
            return HttpFixture::Response::withStatus(503);
        // take() removes the answer, so it is given once, and the next read of that page gets the
        // real events.
        if (m_pageAnswers.contains(skip / PageSize + 1))
            return m_pageAnswers.take(skip / PageSize + 1);
        QJsonArray value;
        // mid() returns fewer than 50 events on the last page, and none when skip is past the end.
        for (const QJsonObject &event : m_events.mid(skip, PageSize))
            value.append(QJsonObject{{QStringLiteral("id"), event.value(QStringLiteral("id"))},
                                     {QStringLiteral("subject"), event.value(QStringLiteral("subject"))},
                                     {QStringLiteral("body"), event.value(QStringLiteral("body"))}});
        QJsonObject page{{QStringLiteral("value"), value}};
        // A next link is added only while events remain. With 120 events, skips 0, 50 and 100 give
        // three pages, and the last one, with 20 events, has no link.
        if (skip + PageSize < m_events.size())
            page.insert(QStringLiteral("@odata.nextLink"),
                        QString(m_fake->address() + EventsPath + QStringLiteral("?$select=body,subject&$top=50&$skip=")
                                + QString::number(skip + PageSize)));
        return FakeWebCalendar::jsonAnswer(page);
    }
    // A POST stores the body as a new event with a fresh id and echoes it with 201.
    if (request.method == "POST" && path == EventsPath) {
        QJsonObject event = object(request.body);
        event.insert(QStringLiteral("id"), QStringLiteral("AAMk-%1=").arg(++m_nextId));
        m_events.append(event);
        return FakeWebCalendar::jsonAnswer(event, 201);
    }
    // When set, every PATCH gets this status, even one for an id that does not exist.
    if (request.method == "PATCH" && m_patchStatus)
        return HttpFixture::Response::withStatus(m_patchStatus);
    // The event id is the path segment after the collection path and its slash.
    const QString id = path.mid(EventsPath.size() + 1);
    for (int i = 0; i < m_events.size(); ++i) {
        if (m_events.at(i).value(QStringLiteral("id")).toString() != id)
            continue;
        // Merges only top-level keys. A nested object such as body or start is replaced whole.
        if (request.method == "PATCH") {
            const QJsonObject changes = object(request.body);
            for (auto it = changes.begin(); it != changes.end(); ++it)
                m_events[i].insert(it.key(), it.value());
            return FakeWebCalendar::jsonAnswer(m_events.at(i));
        }
        if (request.method == "DELETE") {
            m_events.removeAt(i);
            return HttpFixture::Response::withStatus(204);
        }
    }
    // Reached by an unknown id or an unhandled method. A PATCH of an event removed since the scan
    // gets 404 here.
    return HttpFixture::Response::withStatus(404);
}

// Stores the event under the same id scheme as POST, and uses a subject that tells such events
// apart from the ones the backend writes.
QString TestOutlookCalendar::addEvent(const QString &body)
{
    const QString id = QStringLiteral("AAMk-%1=").arg(++m_nextId);
    m_events.append(
        {{QStringLiteral("id"), id},
         {QStringLiteral("subject"), QStringLiteral("Added by hand")},
         {QStringLiteral("body"),
          QJsonObject{{QStringLiteral("contentType"), QStringLiteral("text")}, {QStringLiteral("content"), body}}}});
    return id;
}

// Lists, in calendar order, the subjects of events whose body text ends exactly with the task's
// marker. An event with text after the marker is not counted.
QStringList TestOutlookCalendar::eventsOf(const QString &taskId) const
{
    QStringList subjects;
    for (const QJsonObject &event : m_events) {
        const QString body = event.value(QStringLiteral("body")).toObject().value(QStringLiteral("content")).toString();
        if (body.endsWith(BaseCalendar::eventMarker(taskId)))
            subjects.append(event.value(QStringLiteral("subject")).toString());
    }
    return subjects;
}

// Both spies exist before the call, so a signal emitted while prepareForSync() is still running is
// still counted.
bool TestOutlookCalendar::prepare(OutlookCalendar *calendar)
{
    QSignalSpy ready(calendar, &BaseCalendar::readyForSync);
    QSignalSpy failed(calendar, &BaseCalendar::preparationFailed);
    calendar->prepareForSync();
    // Waits up to 10 seconds for either outcome. A timeout or a failure gives false.
    return QTest::qWaitFor([&] { return ready.count() + failed.count() > 0; }, 10000) && ready.count() == 1;
}

std::unique_ptr<OutlookCalendar> TestOutlookCalendar::linkedBackend()
{
    // Writes under the same key that cleanup() removes.
    CredentialStore store(QCoreApplication::applicationName());
    if (!store.writePassword(QStringLiteral("calendar_refresh_token"), m_fake->linkAccount()))
        return nullptr;
    // The backend is expected to find the stored token by itself.
    return std::make_unique<OutlookCalendar>(nullptr);
}

void TestOutlookCalendar::eventObject_data()
{
    QTest::addColumn<QVariantMap>("task");
    QTest::addColumn<QList<int>>("reminders");
    QTest::addColumn<QJsonObject>("expected");

    // Every expected event carries the machine's zone id with its start and end.
    const QString zone = QString::fromUtf8(QTimeZone::systemTimeZoneId());
    const QString marker = BaseCalendar::eventMarker(TaskId);
    // Builds the expected event with the reminder off. Keys in extra, such as recurrence or
    // reminder fields, are added or override the defaults.
    const auto event = [&zone](const QString &start, const QString &end, bool allDay, const QString &body,
                               const QJsonObject &extra) {
        QJsonObject result{{QStringLiteral("subject"), QStringLiteral("\u25A2 Buy milk")},
                           {QStringLiteral("body"),
                            QJsonObject{{QStringLiteral("contentType"), QStringLiteral("text")},
                                        {QStringLiteral("content"), body}}},
                           {QStringLiteral("isAllDay"), allDay},
                           {QStringLiteral("start"),
                            QJsonObject{{QStringLiteral("dateTime"), start}, {QStringLiteral("timeZone"), zone}}},
                           {QStringLiteral("end"),
                            QJsonObject{{QStringLiteral("dateTime"), end}, {QStringLiteral("timeZone"), zone}}},
                           {QStringLiteral("isReminderOn"), false}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            result.insert(it.key(), it.value());
        return result;
    };
    // Builds the task map. An empty Period means no repetition, and Start is left out when it is
    // invalid, as in the all-day row.
    const auto task = [](const QDateTime &start, const QDateTime &due, const QVariantMap &extra) {
        QVariantMap result{{RecordKey::Id, TaskId},
                           {RecordKey::Name, QStringLiteral("\u25A2 Buy milk")},
                           {RecordKey::Due, due},
                           {RecordKey::Period, QString()}};
        if (start.isValid())
            result.insert(RecordKey::Start, start);
        for (auto it = extra.begin(); it != extra.end(); ++it)
            result.insert(it.key(), it.value());
        return result;
    };
    // Wraps a pattern as the expected recurrence, always with monday as the first weekday and an
    // open-ended range from startDate.
    const auto series = [](const QJsonObject &pattern, const QString &startDate) {
        QJsonObject full = pattern;
        full.insert(QStringLiteral("firstDayOfWeek"), QStringLiteral("monday"));
        return QJsonObject{{QStringLiteral("recurrence"),
                            QJsonObject{{QStringLiteral("pattern"), full},
                                        {QStringLiteral("range"),
                                         QJsonObject{{QStringLiteral("type"), QStringLiteral("noEnd")},
                                                     {QStringLiteral("startDate"), startDate}}}}}};
    };
    const QVariantMap allDay{{RecordKey::AllDay, true}};

    // The memo comes first, followed by a newline and the marker.
    QTest::newRow("timed, memo before the marker")
        << task(at(2021, 3, 5, 9, 0), at(2021, 3, 5, 10, 30), {{RecordKey::Memo, QStringLiteral("Buy milk")}})
        << QList<int>()
        << event(QStringLiteral("2021-03-05T09:00:00"), QStringLiteral("2021-03-05T10:30:00"), false,
                 QStringLiteral("Buy milk\n") + marker, {});
    // The expected event keeps the wall-clock times 02:30 to 03:00 unchanged.
    QTest::newRow("timed in the hour New York skips, no memo")
        << task(at(2021, 3, 14, 2, 30), at(2021, 3, 14, 3, 0), {}) << QList<int>()
        << event(QStringLiteral("2021-03-14T02:30:00"), QStringLiteral("2021-03-14T03:00:00"), false, marker, {});
    // With no start, an all-day task covers its due day from midnight to the next midnight: a due
    // time of 2021-03-05 18:00 gives the 5th to the 6th.
    QTest::newRow("all-day") << task(QDateTime(), at(2021, 3, 5, 18, 0), allDay) << QList<int>()
                             << event(QStringLiteral("2021-03-05T00:00:00"), QStringLiteral("2021-03-06T00:00:00"),
                                      true, marker, {});
    // The start on the 27th is not used. The event covers only the due date, the 28th, from 00:00
    // to 00:00 on the 29th.
    QTest::newRow("all-day on Europe's daylight-saving day")
        << task(at(2021, 3, 27, 22, 0), at(2021, 3, 28, 3, 0), allDay) << QList<int>()
        << event(QStringLiteral("2021-03-28T00:00:00"), QStringLiteral("2021-03-29T00:00:00"), true, marker, {});
    // "m;1" becomes an absoluteMonthly pattern with interval 1 on day 31, starting on the due
    // date.
    QTest::newRow("monthly all-day on the 31st")
        << task(QDateTime(), at(2021, 3, 31, 18, 0),
                {{RecordKey::AllDay, true}, {RecordKey::Period, QStringLiteral("m;1")}})
        << QList<int>()
        << event(QStringLiteral("2021-03-31T00:00:00"), QStringLiteral("2021-04-01T00:00:00"), true, marker,
                 series({{QStringLiteral("type"), QStringLiteral("absoluteMonthly")},
                         {QStringLiteral("interval"), 1},
                         {QStringLiteral("dayOfMonth"), 31}},
                        QStringLiteral("2021-03-31")));
    // Per this row, "w;2;2,4" becomes weekly every 2 weeks, with the days 2 and 4 given as tuesday
    // and thursday.
    QTest::newRow("every second Tuesday and Thursday")
        << task(at(2021, 3, 9, 9, 0), at(2021, 3, 9, 10, 0), {{RecordKey::Period, QStringLiteral("w;2;2,4")}})
        << QList<int>()
        << event(QStringLiteral("2021-03-09T09:00:00"), QStringLiteral("2021-03-09T10:00:00"), false, marker,
                 series({{QStringLiteral("type"), QStringLiteral("weekly")},
                         {QStringLiteral("interval"), 2},
                         {QStringLiteral("daysOfWeek"),
                          QJsonArray{QStringLiteral("tuesday"), QStringLiteral("thursday")}}},
                        QStringLiteral("2021-03-09")));
    // "w;1" names no days, so the expected day is the due date's weekday: 2021-03-07 gives sunday.
    QTest::newRow("weekly without days, due on a Sunday")
        << task(at(2021, 3, 7, 9, 0), at(2021, 3, 7, 10, 0), {{RecordKey::Period, QStringLiteral("w;1")}})
        << QList<int>()
        << event(QStringLiteral("2021-03-07T09:00:00"), QStringLiteral("2021-03-07T10:00:00"), false, marker,
                 series({{QStringLiteral("type"), QStringLiteral("weekly")},
                         {QStringLiteral("interval"), 1},
                         {QStringLiteral("daysOfWeek"), QJsonArray{QStringLiteral("sunday")}}},
                        QStringLiteral("2021-03-07")));
    // "d;3" becomes a daily pattern with interval 3.
    QTest::newRow("daily")
        << task(at(2021, 3, 5, 9, 0), at(2021, 3, 5, 10, 0), {{RecordKey::Period, QStringLiteral("d;3")}})
        << QList<int>()
        << event(QStringLiteral("2021-03-05T09:00:00"), QStringLiteral("2021-03-05T10:00:00"), false, marker,
                 series({{QStringLiteral("type"), QStringLiteral("daily")}, {QStringLiteral("interval"), 3}},
                        QStringLiteral("2021-03-05")));
    // "4,02,4" must give the same two days, in the same order, as "2,4" in the row above.
    QTest::newRow("weekdays out of order, twice and zero-padded: the set they name")
        << task(at(2021, 3, 9, 9, 0), at(2021, 3, 9, 10, 0), {{RecordKey::Period, QStringLiteral("w;2;4,02,4")}})
        << QList<int>()
        << event(QStringLiteral("2021-03-09T09:00:00"), QStringLiteral("2021-03-09T10:00:00"), false, marker,
                 series({{QStringLiteral("type"), QStringLiteral("weekly")},
                         {QStringLiteral("interval"), 2},
                         {QStringLiteral("daysOfWeek"),
                          QJsonArray{QStringLiteral("tuesday"), QStringLiteral("thursday")}}},
                        QStringLiteral("2021-03-09")));
    // Because one listed day is invalid, the whole series is dropped, not just that day.
    QTest::newRow("a weekday that is none: no series")
        << task(at(2021, 3, 9, 9, 0), at(2021, 3, 9, 10, 0), {{RecordKey::Period, QStringLiteral("w;1;2,9")}})
        << QList<int>()
        << event(QStringLiteral("2021-03-09T09:00:00"), QStringLiteral("2021-03-09T10:00:00"), false, marker, {});
    // The unit "y" gives an event with no recurrence at all.
    QTest::newRow("a unit the repetition does not have: no series")
        << task(at(2021, 3, 5, 9, 0), at(2021, 3, 5, 10, 0), {{RecordKey::Period, QStringLiteral("y;1")}})
        << QList<int>()
        << event(QStringLiteral("2021-03-05T09:00:00"), QStringLiteral("2021-03-05T10:00:00"), false, marker, {});
    // Of the reminders 0 and 15, only the first is used: the reminder is on, 0 minutes before the
    // start.
    QTest::newRow("reminders: the first one")
        << task(at(2021, 3, 5, 9, 0), at(2021, 3, 5, 10, 0), {}) << QList<int>{0, 15}
        << event(QStringLiteral("2021-03-05T09:00:00"), QStringLiteral("2021-03-05T10:00:00"), false, marker,
                 {{QStringLiteral("isReminderOn"), true}, {QStringLiteral("reminderMinutesBeforeStart"), 0}});
}

void TestOutlookCalendar::eventObject()
{
    QFETCH(QVariantMap, task);
    QFETCH(QList<int>, reminders);
    QFETCH(QJsonObject, expected);

    const QJsonObject built = OutlookCalendar::createEventJson(task, reminders);
    // Compares the serialized text, so a mismatch prints both whole objects.
    QCOMPARE(QJsonDocument(built).toJson(), QJsonDocument(expected).toJson());
    // The body always ends with the block that names the task.
    QCOMPARE(BaseCalendar::taskIdFromNotes(
                 built.value(QStringLiteral("body")).toObject().value(QStringLiteral("content")).toString()),
             TaskId);
}

void TestOutlookCalendar::scanReadsEveryPage()
{
    QStringList ids;
    // 120 events give pages of 50, 50 and 20.
    for (int i = 0; i < 120; ++i) {
        // Each id is the task number zero-padded to 12 digits, so every marker is distinct.
        const QString taskId = QStringLiteral("00000000-0000-0000-0000-%1").arg(i, 12, 10, QLatin1Char('0'));
        ids.append(taskId);
        addEvent(BaseCalendar::eventMarker(taskId));
    }
    auto calendar = linkedBackend();
    QVERIFY(calendar);

    // WHEN a run starts, all three pages are read and every event is known
    m_fake->clearApiRequests();
    QVERIFY(prepare(calendar.get()));
    // One request per page and nothing else.
    QCOMPARE(m_fake->apiRequests().size(), 3);
    for (const HttpFixture::Request &request : m_fake->apiRequests())
        QCOMPARE(request.header("Prefer"), QByteArray("outlook.body-content-type=\"text\""));
    m_fake->clearApiRequests();
    // Deleting events from page 3 and page 1 costs one request each, so the scan must have kept
    // events from every page.
    QVERIFY(calendar->deleteEvent(ids.last()));
    QVERIFY(calendar->deleteEvent(ids.first()));
    QCOMPARE(m_fake->apiRequests().size(), 2);
    QCOMPARE(m_events.size(), 118);

    // WHEN the second page fails, so does the preparation
    m_failPage = 2;
    QVERIFY(!prepare(calendar.get()));
    // A failed page does not unlink the account.
    QVERIFY(calendar->isAuthorized());
}

void TestOutlookCalendar::scanFindsEventsByTheirMarker()
{
    // Two events carry the same task's marker, the first with a memo in front.
    const QString first = addEvent(QStringLiteral("Milk\n") + BaseCalendar::eventMarker(TaskId));
    const QString second = addEvent(BaseCalendar::eventMarker(TaskId));
    const QString handEdited = QStringLiteral("aaaaaaaa-9b2d-4c3e-8f71-0a5b6c7d8e9f");
    // Text after the marker means this event is not counted as the task's.
    addEvent(BaseCalendar::eventMarker(handEdited) + QStringLiteral("\nsee you there"));
    // Read back with CR LF line ends and a line end after the block.
    const QString crlf = QStringLiteral("bbbbbbbb-9b2d-4c3e-8f71-0a5b6c7d8e9f");
    // Every line end becomes CR LF, including the one added after the marker.
    const QString crlfEvent = addEvent(QString(BaseCalendar::eventMarker(crlf) + QStringLiteral("\n"))
                                           .replace(QStringLiteral("\n"), QStringLiteral("\r\n")));
    auto calendar = linkedBackend();
    QVERIFY(calendar);
    QVERIFY(prepare(calendar.get()));
    const auto task = [](const QString &id, const QString &name) {
        return QVariantMap{{RecordKey::Id, id},
                           {RecordKey::Name, name},
                           {RecordKey::Start, at(2021, 3, 5, 9, 0)},
                           {RecordKey::Due, at(2021, 3, 5, 10, 0)}};
    };

    // An update goes to the first event listed for the task, as a PATCH of the event object
    m_fake->clearApiRequests();
    // The PATCH body must equal the event object built from the task with the reminders {5}.
    QVERIFY(calendar->updateEvent(task(TaskId, QStringLiteral("Updated")), {5}, {60}));
    QCOMPARE(m_fake->apiRequests().size(), 1);
    const HttpFixture::Request patch = m_fake->apiRequests().at(0);
    QCOMPARE(patch.method, QByteArray("PATCH"));
    QCOMPARE(patch.url().path(), EventsPath + QLatin1Char('/') + first);
    QCOMPARE(object(patch.body), OutlookCalendar::createEventJson(task(TaskId, QStringLiteral("Updated")), {5}));
    // Only the first listed event is changed. The second, at index 1, keeps its hand-added
    // subject.
    QCOMPARE(m_events.at(1).value(QStringLiteral("subject")).toString(), QStringLiteral("Added by hand"));
    // create finds it too: no second event
    QVERIFY(calendar->createEvent(task(TaskId, QStringLiteral("Again")), {}, {}));
    // createEvent also rewrites the first event instead of posting a new one.
    QCOMPARE(eventsOf(TaskId), (QStringList{QStringLiteral("Again"), QStringLiteral("Added by hand")}));

    // A block with text after it is not the task's any more: the whole
    // calendar holds no event of the task, so a deletion has nothing to remove
    // and an update writes a new event, which the rest of the run rewrites
    m_fake->clearApiRequests();
    // Returns true with no request at all, because there is nothing to remove.
    QVERIFY(calendar->deleteEvent(handEdited));
    QCOMPARE(m_fake->apiRequests().size(), 0);
    QVERIFY(calendar->updateEvent(task(handEdited, QStringLiteral("Hand")), {}, {}));
    QCOMPARE(m_fake->apiRequests().size(), 1);
    QCOMPARE(m_fake->apiRequests().at(0).method, QByteArray("POST"));
    // The event posted just before is now known, so this create becomes a PATCH of it.
    QVERIFY(calendar->createEvent(task(handEdited, QStringLiteral("Hand again")), {}, {}));
    QCOMPARE(m_fake->apiRequests().size(), 2);
    QCOMPARE(m_fake->apiRequests().at(1).method, QByteArray("PATCH"));
    // The older hand-edited event is not listed, because text follows its marker.
    QCOMPARE(eventsOf(handEdited), QStringList{QStringLiteral("Hand again")});

    // CR LF line ends and a trailing line end still name the task
    QVERIFY(calendar->deleteEvent(crlf));
    // The CR LF event is the one deleted, by its own id.
    QCOMPARE(m_fake->apiRequests().last().url().path(), EventsPath + QLatin1Char('/') + crlfEvent);

    // Deleting the task's event removes the first one; the second stays
    QVERIFY(calendar->deleteEvent(TaskId));
    // The first event is gone, so the second one moves to the front.
    QCOMPARE(m_events.first().value(QStringLiteral("id")).toString(), second);
}

void TestOutlookCalendar::failedRewriteGivesNoSecondEvent_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("gone");
    QTest::newRow("service unavailable") << 503 << false;
    QTest::newRow("server error") << 500 << false;
    // The status is unused in this row: clearing m_events makes the PATCH answer 404.
    QTest::newRow("event deleted since the scan") << 0 << true;
}

void TestOutlookCalendar::failedRewriteGivesNoSecondEvent()
{
    QFETCH(int, status);
    QFETCH(bool, gone);

    // GIVEN the task's event, found by the scan (its bookkeeping lost, say, so
    // that the run creates the task's event afresh)
    addEvent(BaseCalendar::eventMarker(TaskId));
    auto calendar = linkedBackend();
    QVERIFY(calendar);
    QVERIFY(prepare(calendar.get()));
    const QVariantMap task{{RecordKey::Id, TaskId},
                           {RecordKey::Name, QStringLiteral("Renamed")},
                           {RecordKey::Start, at(2021, 3, 5, 9, 0)},
                           {RecordKey::Due, at(2021, 3, 5, 10, 0)}};
    m_fake->clearApiRequests();

    if (gone) {
        // WHEN the event is gone by the time it is rewritten (404): it gets a successor at once
        m_events.clear();
        QVERIFY(calendar->createEvent(task, {}, {}));
        // A failed PATCH and then a POST: the 404 leads straight to a new event.
        QCOMPARE(m_fake->apiRequests().size(), 2);
        QCOMPARE(m_fake->apiRequests().at(1).method, QByteArray("POST"));
        QCOMPARE(eventsOf(TaskId), QStringList{QStringLiteral("Renamed")});
        return;
    }

    // WHEN the rewrite fails otherwise, nothing is posted beside the event
    m_patchStatus = status;
    // createEvent reports failure and posts nothing, so the calendar keeps exactly one event for
    // the task.
    QVERIFY(!calendar->createEvent(task, {}, {}));
    QCOMPARE(m_fake->apiRequests().size(), 1);
    QCOMPARE(m_fake->apiRequests().at(0).method, QByteArray("PATCH"));
    QCOMPARE(eventsOf(TaskId), QStringList{QStringLiteral("Added by hand")});

    // AND the next run rewrites that one event
    m_patchStatus = 0;
    // A fresh scan, with PATCH working again, finds the same event and rewrites it.
    QVERIFY(prepare(calendar.get()));
    QVERIFY(calendar->createEvent(task, {}, {}));
    QCOMPARE(eventsOf(TaskId), QStringList{QStringLiteral("Renamed")});
}

void TestOutlookCalendar::signInAndExportThroughTheManager()
{
    CalendarFixture fixture;
    fixture.open();
    CalendarManager::Backends backends = CalendarManager::builtInBackends();
    const auto create = backends.create;
    // Every Outlook backend the manager builds gets setRedirectPort(0). Other services' backends
    // are returned unchanged.
    backends.create = [create](CalendarManager::CalendarService service, QObject *parent) {
        BaseCalendar *created = create(service, parent);
        if (auto *outlook = qobject_cast<OutlookCalendar *>(created))
            outlook->setRedirectPort(0);
        return created;
    };
    const QString id = CalendarFixture::createTask(QStringLiteral("Call Anna"),
                                                   {{RecordKey::Start, at(2031, 3, 10, 9, 0)},
                                                    {RecordKey::Due, at(2031, 3, 10, 10, 0)},
                                                    {RecordKey::Memo, QStringLiteral("About the trip")}});
    QVERIFY(!id.isEmpty());

    {
        CalendarManager manager(backends, fixture.notifications());
        QSignalSpy account(&manager, &CalendarManager::accountNameChanged);
        manager.setCalendarService(CalendarManager::OutlookCalendar);
        QCOMPARE(manager.calendarService(), CalendarManager::OutlookCalendar);
        manager.sync();
        // Waits until the backend has asked, through openInBrowser(), to open the sign-in address.
        QTRY_COMPARE(m_opened.size(), 1);
        QCOMPARE(QUrlQuery(m_opened.at(0)).queryItemValue(QStringLiteral("scope"), QUrl::FullyDecoded),
                 QStringLiteral("offline_access Calendars.ReadWrite"));
        QCOMPARE(m_opened.at(0).path(), QStringLiteral("/common/oauth2/v2.0/authorize"));
        // The fake issues a code for the authorization it was shown.
        const QString code = m_fake->issueCode(m_opened.at(0));
        // Sends the code back to the redirect address and state that the fake saw in the
        // authorization request, as a browser would after the user consents.
        QUrl redirect(m_fake->authorization().queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded));
        redirect.setQuery(QStringLiteral("code=%1&state=%2")
                              .arg(QString::fromLatin1(QUrl::toPercentEncoding(code)),
                                   m_fake->authorization().queryItemValue(QStringLiteral("state"))));
        QNetworkAccessManager browser;
        // The reply is held until the end of the scope, so the request is not cut off while the
        // backend handles it.
        std::unique_ptr<QNetworkReply> reply(browser.get(QNetworkRequest(redirect)));

        // THEN it is linked under the account's name and the first run exports the task
        QTRY_COMPARE(account.count(), 1);
        QCOMPARE(manager.accountName(), Account);
        QTRY_COMPARE(eventsOf(id), QStringList{QStringLiteral("\u25A2 Call Anna")});
        // Nothing remains queued after the first export.
        QTRY_VERIFY(CalendarFixture::pending().isEmpty());

        // AND the next run finds that event by its marker and updates it
        QVERIFY(CalendarFixture::updateTask(id, {{RecordKey::Name, QStringLiteral("Call Anna again")}}));
        manager.sync();
        QTRY_COMPARE(eventsOf(id), QStringList{QStringLiteral("\u25A2 Call Anna again")});
        QTRY_VERIFY(CalendarFixture::pending().isEmpty());

        // AND nothing secret was written to a file or the log
        const QByteArray log = m_log->all().toUtf8();
        QFile calendarFile(CalendarManager::settingsPath());
        QVERIFY(calendarFile.open(QIODevice::ReadOnly));
        const QByteArray calendarBytes = calendarFile.readAll();
        // No secret the fake handed out may appear in the captured log or in the calendar settings
        // file.
        for (const QString &secret : m_fake->secrets()) {
            QVERIFY2(!log.contains(secret.toUtf8()), qPrintable(secret));
            QVERIFY2(!calendarBytes.contains(secret.toUtf8()), qPrintable(secret));
        }

        // WHEN the service withdraws the grant, the next run ends in a revoked link
        m_fake->revokeGrant();
        QSignalSpy revoked(&manager, &CalendarManager::accessRevokedChanged);
        manager.sync();
        QTRY_COMPARE(revoked.count(), 1);
        QVERIFY(manager.isAccessRevoked());
        // The service stays recorded, while the link itself is no longer authorized.
        QCOMPARE(manager.lastUsedService(), QStringLiteral("Outlook"));
        QVERIFY(!manager.isAuthorized());
    }
    fixture.close();
}

void TestOutlookCalendar::incompleteScanCreatesNothing_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<HttpFixture::Response>("answer");

    // Well-formed JSON that lists a single event, and is then cut off in transit.
    const QByteArray halfPage = FakeWebCalendar::json(
        {{QStringLiteral("value"), QJsonArray{QJsonObject{{QStringLiteral("id"), QStringLiteral("x")}}}}});
    QTest::newRow("page 1 is a proxy's HTML page")
        << 1 << HttpFixture::Response::ok("<html><body>Please sign in to the network</body></html>", "text/html");
    QTest::newRow("page 2 cut short") << 2 << HttpFixture::Response::cutShort(halfPage);
    QTest::newRow("page 2 is no JSON") << 2 << HttpFixture::Response::ok("{\"value\": [", "application/json");
    QTest::newRow("page 2 has no list of events")
        << 2 << FakeWebCalendar::jsonAnswer({{QStringLiteral("error"), QStringLiteral("busy")}});
    // The next link key is present, but its value is null.
    QTest::newRow("page 1 promises a next page without its address")
        << 1
        << FakeWebCalendar::jsonAnswer(
               {{QStringLiteral("value"), QJsonArray()}, {QStringLiteral("@odata.nextLink"), QJsonValue()}});
    QTest::newRow("page 2 answered 302") << 2 << HttpFixture::Response::withStatus(302);
}

void TestOutlookCalendar::incompleteScanCreatesNothing()
{
    QFETCH(int, page);
    QFETCH(HttpFixture::Response, answer);

    // GIVEN three tasks whose events are in the calendar, on its second page,
    // while the bookkeeping knows of none (as after unlinking and linking again)
    CalendarFixture fixture;
    fixture.open();
    // Fifty foreign events fill page 1, so the three task events below land on page 2.
    for (int i = 0; i < PageSize; ++i)
        addEvent(QStringLiteral("Someone else's event %1").arg(i));
    QStringList pending;
    for (int i = 0; i < 3; ++i) {
        const QString id = CalendarFixture::createTask(QStringLiteral("Task %1").arg(i),
                                                       {{RecordKey::Start, at(2031, 3, 10 + i, 9, 0)},
                                                        {RecordKey::Due, at(2031, 3, 10 + i, 10, 0)}});
        addEvent(BaseCalendar::eventMarker(id));
        // Each expected pending entry is the task id followed by " create". The list is sorted to
        // compare with pending().
        pending.append(id + QStringLiteral(" create"));
    }
    pending.sort();
    QVERIFY(CredentialStore(QCoreApplication::applicationName())
                .writePassword(QStringLiteral("calendar_refresh_token"), m_fake->linkAccount()));
    {
        // Selects Outlook in the settings file. Leaving the block writes the file before the
        // manager reads it.
        QSettings file(CalendarManager::settingsPath(), QSettings::IniFormat);
        file.setValue(QStringLiteral("selected_service"), int(CalendarManager::OutlookCalendar));
    }
    CalendarManager manager(CalendarManager::builtInBackends(), fixture.notifications());
    auto clock = std::make_shared<SteppingClock>();
    // The follow-up run waits on this clock. Held waits stay pending until releaseHeld().
    clock->holdLongWaits = true;
    manager.setClock(clock);

    // WHEN one page of the scan cannot be read whole
    m_pageAnswers.insert(page, answer);
    manager.sync();

    // THEN the run stops before any event is written, and says why
    QTRY_VERIFY(!manager.lastFailure().isEmpty());
    // All three creations are still pending, so the failed run wrote none of them.
    QCOMPARE(CalendarFixture::pending(), pending);
    // Only reads reached the calendar.
    for (const HttpFixture::Request &request : m_fake->apiRequests())
        QCOMPARE(request.method, QByteArray("GET"));
    QCOMPARE(m_events.size(), PageSize + 3);

    // AND the run that follows by itself reads every page and rewrites each event, adding none
    clock->releaseHeld();
    QTRY_COMPARE(CalendarFixture::pending(), QStringList());
    // Still 53 events: each task's existing event was rewritten, and none was added.
    QCOMPARE(m_events.size(), PageSize + 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(eventsOf(pending.at(i).section(QLatin1Char(' '), 0, 0)).size(), 1);
    QCOMPARE(manager.lastFailure(), QString());
    fixture.close();
}

void TestOutlookCalendar::eventsTheUserRemovedAreDroppedOrWrittenAgain()
{
    // GIVEN two tasks exported, whose events the user then removes in the service
    CalendarFixture fixture;
    fixture.open();
    const QString renamed = CalendarFixture::createTask(QStringLiteral("Renamed"),
                                                        {{RecordKey::Start, at(2031, 3, 10, 9, 0)},
                                                         {RecordKey::Due, at(2031, 3, 10, 10, 0)}});
    const QString removed = CalendarFixture::createTask(QStringLiteral("Removed"),
                                                        {{RecordKey::Start, at(2031, 3, 11, 9, 0)},
                                                         {RecordKey::Due, at(2031, 3, 11, 10, 0)}});
    QVERIFY(CredentialStore(QCoreApplication::applicationName())
                .writePassword(QStringLiteral("calendar_refresh_token"), m_fake->linkAccount()));
    {
        QSettings file(CalendarManager::settingsPath(), QSettings::IniFormat);
        file.setValue(QStringLiteral("selected_service"), int(CalendarManager::OutlookCalendar));
    }
    CalendarManager manager(CalendarManager::builtInBackends(), fixture.notifications());
    manager.sync();
    QTRY_COMPARE(CalendarFixture::pending(), QStringList());
    QCOMPARE(m_events.size(), 2);
    // Removes both events from the service, with no request, as a user would.
    m_events.clear();

    // WHEN one task is renamed and the other removed in the program
    QVERIFY(CalendarFixture::updateTask(renamed, {{RecordKey::Name, QStringLiteral("Renamed again")}}));
    // Marks the second task as deleted in the program.
    QVERIFY(CalendarFixture::updateTask(removed, {{RecordKey::State, int(DeletedObjectState)}}));
    m_fake->clearApiRequests();
    manager.sync();

    // THEN the renamed task gets its event back and the removal is done: nothing stays pending
    QTRY_COMPARE(CalendarFixture::pending(), QStringList());
    QCOMPARE(eventsOf(renamed), QStringList{QStringLiteral("\u25A2 Renamed again")});
    QStringList methods;
    for (const HttpFixture::Request &request : m_fake->apiRequests())
        methods.append(QString::fromLatin1(request.method));
    // One GET, because the empty calendar is a single page, and one POST for the renamed task. The
    // removed task's event is absent, so no DELETE is sent.
    QCOMPARE(methods, (QStringList{QStringLiteral("GET"), QStringLiteral("POST")}));
    fixture.close();
}

QTEST_MAIN(TestOutlookCalendar)
#include "tst_outlookcalendar.moc"
