#include "calendarfixture.h"
#include "credentialstore.h"
#include "fakewebcalendar.h"
#include "googlecalendar.h"
#include "logcapture.h"
#include "settings.h"
#include "steppingclock.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSettings>
#include <QSignalSpy>
#include <QTimeZone>
#include <QTimer>

namespace {

const QString ClientId = QStringLiteral("123456789012-abc.apps.example");
const QString ClientSecret = QStringLiteral("secret-1");
const QString Account = QStringLiteral("me@example.org");
const QString TaskId = QStringLiteral("6f0c4e1a-9b2d-4c3e-8f71-0a5b6c7d8e9f");
const QString EventId = QStringLiteral("6f0c4e1a9b2d4c3e8f710a5b6c7d8e9f");
const QString EventsPath = QStringLiteral("/calendar/v3/calendars/primary/events");
const QString Credential = QStringLiteral("calendar_refresh_token");

QDateTime at(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::UTC);
}

QJsonObject object(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).object();
}

// Without a session bus there is no Secret Service at all (a second run of this test).
bool withoutSecretService()
{
    return !qEnvironmentVariableIsEmpty("ZELVORA_NO_SECRET_SERVICE");
}

// Locks every collection of the Secret Service, as the desktop does when the
// screen locks for a while; reading an entry then finds nothing.
bool lockSecretService()
{
    QDBusInterface service(QStringLiteral("org.freedesktop.secrets"), QStringLiteral("/org/freedesktop/secrets"),
                           QStringLiteral("org.freedesktop.Secret.Service"), QDBusConnection::sessionBus());
    const QVariant collections = service.property("Collections");
    const auto paths = qdbus_cast<QList<QDBusObjectPath>>(collections);
    return !paths.isEmpty()
        && service.call(QStringLiteral("Lock"), QVariant::fromValue(paths)).type() == QDBusMessage::ReplyMessage;
}

} // namespace

Q_DECLARE_METATYPE(QList<int>)

// Tasks as events of a Google calendar: the event objects, the requests for
// them, and a whole sign-in and export run through the calendar manager.
class TestGoogleCalendar : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    void openInBrowser(const QUrl &url) { m_opened.append(url); }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void eventObject_data();
    void eventObject();
    void eventRequests();
    void signInAndExportThroughTheManager();
    void quitDuringARunMarksNothingUnsent();
    void editDuringARequestGoesOutWithTheNextRun();
    void letGoDuringARequest_data();
    void letGoDuringARequest();
    void silentServiceFailsTheRunInTime();
    void answersThatAreNoSuccess_data();
    void answersThatAreNoSuccess();
    void serviceAsksToWait_data();
    void serviceAsksToWait();
    void expiredAccessTokenIsRenewedOnce();
    void refusedRenewalUnlinksKeepingOwedDeletions();
    void tricklingTokenAnswerEndsInTime();
    void eventsTheUserRemovedAreDroppedOrWrittenAgain();
    void requestsArePaced();
    void manyTasksGoOutOnceEach();
    // Locks the Secret Service: the last of the tests.
    void linkSurvivesAnUnreadableKeyring();

private:
    std::unique_ptr<GoogleCalendar> linkedBackend();
    // A manager started with Google linked ("calendar.ini" and, unless the
    // test has seen to it, the stored refresh token as a sign-in left them);
    // its backend is kept in m_backend.
    std::unique_ptr<CalendarManager> linkedManager(bool storeToken = true);
    HttpFixture::Response api(const HttpFixture::Request &request);
    QStringList createTasks(int count);

    std::unique_ptr<FakeWebCalendar> m_fake;
    std::shared_ptr<LogCapture> m_log;
    QMap<QString, QJsonObject> m_events;
    int m_postStatus = 0;
    QList<QUrl> m_opened;
    CalendarFixture m_fixture;
    QPointer<GoogleCalendar> m_backend;
    // The next answers to requests about events, before the calendar's own,
    // and what happens once when such a request arrives.
    QList<HttpFixture::Response> m_answers;
    std::function<void()> m_duringRequest;
    int m_eventRequests = 0;
    // When each request about events arrived, by the clock the program paces itself by.
    QList<qint64> m_eventRequestTimes;
    std::shared_ptr<SteppingClock> m_clock;
};

void TestGoogleCalendar::initTestCase()
{
    CalendarFixture::prepare();
    QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "openInBrowser");
    m_log = LogCapture::install();
}

void TestGoogleCalendar::init()
{
    m_fake = std::make_unique<FakeWebCalendar>(ClientId, ClientSecret);
    QVERIFY(m_fake->listen());
    m_fake->api = [this](const HttpFixture::Request &request) { return api(request); };
    Settings *settings = Settings::instance();
    settings->setGoogleCalendarClientId(ClientId);
    settings->setGoogleCalendarClientSecret(ClientSecret);
    settings->setGoogleAccountsAddress(m_fake->address());
    settings->setGoogleApiAddress(m_fake->address());
    settings->setConnectivityProbeHost(QString());
    settings->setCalendarRequestTimeout(60);
    m_events.clear();
    m_postStatus = 0;
    m_opened.clear();
    m_answers.clear();
    m_duringRequest = nullptr;
    m_eventRequests = 0;
    m_eventRequestTimes.clear();
    m_clock = std::make_shared<SteppingClock>();
    m_log->lines.clear();
    m_fixture.open();
}

void TestGoogleCalendar::cleanup()
{
    m_fixture.close();
    if (!withoutSecretService())
        CredentialStore(QCoreApplication::applicationName()).removePassword(Credential);
    m_fake.reset();
}

// The primary calendar with its events: create refuses an identifier it
// holds (409), update and delete one it does not (404, 410).
HttpFixture::Response TestGoogleCalendar::api(const HttpFixture::Request &request)
{
    const QString path = request.url().path();
    if (request.method == "GET" && path == QLatin1String("/calendar/v3/calendars/primary"))
        return FakeWebCalendar::jsonAnswer({{QStringLiteral("id"), Account}});
    ++m_eventRequests;
    m_eventRequestTimes.append(m_clock->now());
    if (const auto during = std::exchange(m_duringRequest, nullptr))
        during();
    if (!m_answers.isEmpty())
        return m_answers.takeFirst();
    if (request.method == "POST" && path == EventsPath) {
        if (m_postStatus)
            return HttpFixture::Response::withStatus(m_postStatus);
        const QJsonObject event = object(request.body);
        const QString id = event.value(QStringLiteral("id")).toString();
        if (m_events.contains(id))
            return FakeWebCalendar::jsonAnswer({{QStringLiteral("error"), QStringLiteral("duplicate")}}, 409);
        m_events.insert(id, event);
        return FakeWebCalendar::jsonAnswer(event);
    }
    const QString id = path.mid(EventsPath.size() + 1);
    if (!path.startsWith(EventsPath + QLatin1Char('/')) || !m_events.contains(id))
        return HttpFixture::Response::withStatus(request.method == "DELETE" ? 410 : 404);
    if (request.method == "PUT") {
        m_events.insert(id, object(request.body));
        return FakeWebCalendar::jsonAnswer(m_events.value(id));
    }
    if (request.method == "DELETE") {
        m_events.remove(id);
        return HttpFixture::Response::withStatus(204);
    }
    return HttpFixture::Response::withStatus(405);
}

std::unique_ptr<GoogleCalendar> TestGoogleCalendar::linkedBackend()
{
    CredentialStore store(QCoreApplication::applicationName());
    if (!store.writePassword(Credential, m_fake->linkAccount()))
        return nullptr;
    auto calendar = std::make_unique<GoogleCalendar>(nullptr);
    QSignalSpy ready(calendar.get(), &BaseCalendar::readyForSync);
    calendar->prepareForSync();
    if (!ready.wait(10000))
        return nullptr;
    return calendar;
}

std::unique_ptr<CalendarManager> TestGoogleCalendar::linkedManager(bool storeToken)
{
    if (storeToken
        && !CredentialStore(QCoreApplication::applicationName()).writePassword(Credential, m_fake->linkAccount()))
        return nullptr;
    {
        QSettings file(CalendarManager::settingsPath(), QSettings::IniFormat);
        file.setValue(QStringLiteral("selected_service"), int(CalendarManager::GoogleCalendar));
        file.setValue(QStringLiteral("account_name"), Account);
    }
    CalendarManager::Backends backends = CalendarManager::builtInBackends();
    const auto create = backends.create;
    backends.create = [this, create](CalendarManager::CalendarService service, QObject *parent) {
        BaseCalendar *created = create(service, parent);
        if (auto *google = qobject_cast<GoogleCalendar *>(created)) {
            google->setClock(m_clock);
            m_backend = google;
        }
        return created;
    };
    auto manager = std::make_unique<CalendarManager>(backends, m_fixture.notifications());
    manager->setClock(m_clock);
    return m_backend ? std::move(manager) : nullptr;
}

QStringList TestGoogleCalendar::createTasks(int count)
{
    QStringList ids;
    for (int i = 0; i < count; ++i) {
        ids.append(CalendarFixture::createTask(QStringLiteral("Task %1").arg(i),
                                               {{RecordKey::Start, at(2031, 3, 10, 9, 0).addDays(i)},
                                                {RecordKey::Due, at(2031, 3, 10, 10, 0).addDays(i)}})
                   + QStringLiteral(" create"));
    }
    ids.sort();
    return ids;
}

void TestGoogleCalendar::eventObject_data()
{
    QTest::addColumn<QVariantMap>("task");
    QTest::addColumn<QList<int>>("reminders");
    QTest::addColumn<QJsonObject>("expected");

    const QString zone = QString::fromUtf8(QTimeZone::systemTimeZoneId());
    const auto dateTimes = [&zone](const QString &start, const QString &end) {
        return QJsonObject{{QStringLiteral("start"),
                            QJsonObject{{QStringLiteral("dateTime"), start}, {QStringLiteral("timeZone"), zone}}},
                           {QStringLiteral("end"),
                            QJsonObject{{QStringLiteral("dateTime"), end}, {QStringLiteral("timeZone"), zone}}}};
    };
    const auto dates = [&zone](const QString &start, const QString &end) {
        return QJsonObject{{QStringLiteral("start"),
                            QJsonObject{{QStringLiteral("date"), start}, {QStringLiteral("timeZone"), zone}}},
                           {QStringLiteral("end"),
                            QJsonObject{{QStringLiteral("date"), end}, {QStringLiteral("timeZone"), zone}}}};
    };
    const auto event = [](const QJsonObject &times, const QJsonObject &extra) {
        QJsonObject result{{QStringLiteral("id"), EventId},
                           {QStringLiteral("summary"), QStringLiteral("\u25A2 Call Anna")},
                           {QStringLiteral("description"), QStringLiteral("Ask about the trip")},
                           {QStringLiteral("status"), QStringLiteral("confirmed")},
                           {QStringLiteral("reminders"), QJsonObject{{QStringLiteral("useDefault"), false}}}};
        for (const QJsonObject &part : {times, extra}) {
            for (auto it = part.begin(); it != part.end(); ++it)
                result.insert(it.key(), it.value());
        }
        return result;
    };
    const auto task = [](const QDateTime &start, const QDateTime &due, const QVariantMap &extra) {
        QVariantMap result{{RecordKey::Id, TaskId},
                           {RecordKey::Name, QStringLiteral("\u25A2 Call Anna")},
                           {RecordKey::Memo, QStringLiteral("Ask about the trip")},
                           {RecordKey::Due, due},
                           {RecordKey::Period, QString()}};
        if (start.isValid())
            result.insert(RecordKey::Start, start);
        for (auto it = extra.begin(); it != extra.end(); ++it)
            result.insert(it.key(), it.value());
        return result;
    };
    const QVariantMap allDay{{RecordKey::AllDay, true}};
    const auto rule = [](const QString &text) { return QJsonObject{{QStringLiteral("recurrence"), QJsonArray{text}}}; };
    const auto overrides = [](const QList<int> &minutes) {
        QJsonArray list;
        for (int m : minutes)
            list.append(
                QJsonObject{{QStringLiteral("method"), QStringLiteral("popup")}, {QStringLiteral("minutes"), m}});
        return QJsonObject{{QStringLiteral("reminders"),
                            QJsonObject{{QStringLiteral("useDefault"), false}, {QStringLiteral("overrides"), list}}}};
    };

    // The wall-clock time is sent as it is, whatever the zone of the machine.
    QTest::newRow("timed") << task(at(2021, 3, 5, 9, 0), at(2021, 3, 5, 10, 30), {}) << QList<int>()
                           << event(dateTimes(QStringLiteral("2021-03-05T09:00:00"),
                                              QStringLiteral("2021-03-05T10:30:00")),
                                    {});
    QTest::newRow("timed in the hour New York skips")
        << task(at(2021, 3, 14, 2, 30), at(2021, 3, 14, 3, 15), {}) << QList<int>()
        << event(dateTimes(QStringLiteral("2021-03-14T02:30:00"), QStringLiteral("2021-03-14T03:15:00")), {});
    QTest::newRow("timed late on the evening Moscow's clocks once moved")
        << task(at(2011, 3, 26, 23, 30), at(2011, 3, 26, 23, 59), {}) << QList<int>()
        << event(dateTimes(QStringLiteral("2011-03-26T23:30:00"), QStringLiteral("2011-03-26T23:59:00")), {});
    QTest::newRow("all-day") << task(QDateTime(), at(2021, 3, 5, 18, 0), allDay) << QList<int>()
                             << event(dates(QStringLiteral("2021-03-05"), QStringLiteral("2021-03-06")), {});
    QTest::newRow("all-day on a daylight-saving day, from a start the day before")
        << task(at(2021, 3, 27, 9, 0), at(2021, 3, 28, 0, 0), allDay) << QList<int>()
        << event(dates(QStringLiteral("2021-03-28"), QStringLiteral("2021-03-29")), {});
    QTest::newRow("all-day on the last day of a year")
        << task(QDateTime(), at(2021, 12, 31, 23, 59), allDay) << QList<int>()
        << event(dates(QStringLiteral("2021-12-31"), QStringLiteral("2022-01-01")), {});
    QTest::newRow("daily") << task(at(2021, 3, 5, 9, 0), at(2021, 3, 5, 10, 0),
                                   {{RecordKey::Period, QStringLiteral("d;1")}})
                           << QList<int>()
                           << event(dateTimes(QStringLiteral("2021-03-05T09:00:00"),
                                              QStringLiteral("2021-03-05T10:00:00")),
                                    rule(QStringLiteral("RRULE:FREQ=DAILY;INTERVAL=1;")));
    QTest::newRow("every second Monday and Wednesday")
        << task(at(2021, 3, 8, 9, 0), at(2021, 3, 8, 10, 0), {{RecordKey::Period, QStringLiteral("w;2;1,3")}})
        << QList<int>()
        << event(dateTimes(QStringLiteral("2021-03-08T09:00:00"), QStringLiteral("2021-03-08T10:00:00")),
                 rule(QStringLiteral("RRULE:FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,WE")));
    QTest::newRow("weekly on Sunday") << task(QDateTime(), at(2021, 3, 7, 10, 0),
                                              {{RecordKey::Period, QStringLiteral("w;1;7")}, {RecordKey::AllDay, true}})
                                      << QList<int>()
                                      << event(dates(QStringLiteral("2021-03-07"), QStringLiteral("2021-03-08")),
                                               rule(QStringLiteral("RRULE:FREQ=WEEKLY;INTERVAL=1;BYDAY=SU")));
    QTest::newRow("every third month") << task(QDateTime(), at(2021, 3, 31, 10, 0),
                                               {{RecordKey::Period, QStringLiteral("m;3")}, {RecordKey::AllDay, true}})
                                       << QList<int>()
                                       << event(dates(QStringLiteral("2021-03-31"), QStringLiteral("2021-04-01")),
                                                rule(QStringLiteral("RRULE:FREQ=MONTHLY;INTERVAL=3;")));
    QTest::newRow("weekdays out of order, twice and zero-padded: the set they name")
        << task(at(2021, 3, 8, 9, 0), at(2021, 3, 8, 10, 0), {{RecordKey::Period, QStringLiteral("w;2;03,1,3")}})
        << QList<int>()
        << event(dateTimes(QStringLiteral("2021-03-08T09:00:00"), QStringLiteral("2021-03-08T10:00:00")),
                 rule(QStringLiteral("RRULE:FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,WE")));
    QTest::newRow("a weekday that is none: no rule")
        << task(at(2021, 3, 8, 9, 0), at(2021, 3, 8, 10, 0), {{RecordKey::Period, QStringLiteral("w;1;1,9")}})
        << QList<int>()
        << event(dateTimes(QStringLiteral("2021-03-08T09:00:00"), QStringLiteral("2021-03-08T10:00:00")), {});
    QTest::newRow("an interval of zero: no rule")
        << task(at(2021, 3, 8, 9, 0), at(2021, 3, 8, 10, 0), {{RecordKey::Period, QStringLiteral("d;0")}})
        << QList<int>()
        << event(dateTimes(QStringLiteral("2021-03-08T09:00:00"), QStringLiteral("2021-03-08T10:00:00")), {});
    QTest::newRow("a unit the repetition does not have: no rule")
        << task(QDateTime(), at(2021, 3, 31, 10, 0),
                {{RecordKey::Period, QStringLiteral("y;1")}, {RecordKey::AllDay, true}})
        << QList<int>() << event(dates(QStringLiteral("2021-03-31"), QStringLiteral("2021-04-01")), {});
    QTest::newRow("two reminders") << task(at(2021, 3, 5, 9, 0), at(2021, 3, 5, 10, 0), {}) << QList<int>{0, 15}
                                   << event(dateTimes(QStringLiteral("2021-03-05T09:00:00"),
                                                      QStringLiteral("2021-03-05T10:00:00")),
                                            overrides({0, 15}));
    QTest::newRow("seven reminders: the first five")
        << task(at(2021, 3, 5, 9, 0), at(2021, 3, 5, 10, 0), {}) << QList<int>{0, 5, 15, 30, 60, 120, 1440}
        << event(dateTimes(QStringLiteral("2021-03-05T09:00:00"), QStringLiteral("2021-03-05T10:00:00")),
                 overrides({0, 5, 15, 30, 60}));
}

void TestGoogleCalendar::eventObject()
{
    QFETCH(QVariantMap, task);
    QFETCH(QList<int>, reminders);
    QFETCH(QJsonObject, expected);

    const QJsonObject built = GoogleCalendar::createEventJson(task, reminders);
    QCOMPARE(QJsonDocument(built).toJson(), QJsonDocument(expected).toJson());
}

void TestGoogleCalendar::eventRequests()
{
    auto calendar = linkedBackend();
    QVERIFY(calendar);
    QCOMPARE(calendar->accountName(), Account);
    QSignalSpy revoked(calendar.get(), &BaseCalendar::accessRevoked);
    QVariantMap task{{RecordKey::Id, TaskId},
                     {RecordKey::Name, QStringLiteral("\u25A2 Call")},
                     {RecordKey::Start, at(2021, 3, 5, 9, 0)},
                     {RecordKey::Due, at(2021, 3, 5, 10, 0)}};

    // A new task: one POST to the collection, its identifier derived from the task's
    m_fake->clearApiRequests();
    QVERIFY(calendar->createEvent(task, {15}, {60}));
    QCOMPARE(m_fake->apiRequests().size(), 1);
    QCOMPARE(m_fake->apiRequests().at(0).method, QByteArray("POST"));
    QCOMPARE(m_events.keys(), QStringList{EventId});
    QCOMPARE(m_events.value(EventId), GoogleCalendar::createEventJson(task, {15}));

    // Created again (its bookkeeping lost): the 409 turns into a PUT of the same object
    task.insert(RecordKey::Name, QStringLiteral("\u2714 Call"));
    m_fake->clearApiRequests();
    QVERIFY(calendar->createEvent(task, {}, {}));
    QCOMPARE(m_fake->apiRequests().size(), 2);
    QCOMPARE(m_fake->apiRequests().at(1).method, QByteArray("PUT"));
    QCOMPARE(m_fake->apiRequests().at(1).url().path(), EventsPath + QLatin1Char('/') + EventId);
    QCOMPARE(m_events.value(EventId).value(QStringLiteral("summary")).toString(), QStringLiteral("\u2714 Call"));

    // An update replaces the whole event
    QVERIFY(calendar->updateEvent(task, {30}, {}));
    QCOMPARE(m_events.value(EventId), GoogleCalendar::createEventJson(task, {30}));

    // A POST the API refuses otherwise is not followed by anything, and the link stays
    m_postStatus = 400;
    m_fake->clearApiRequests();
    task.insert(RecordKey::Id, QStringLiteral("11111111-2222-3333-4444-555555555555"));
    QVERIFY(!calendar->createEvent(task, {}, {}));
    QCOMPARE(m_fake->apiRequests().size(), 1);
    QCOMPARE(revoked.count(), 0);
    QVERIFY(calendar->isAuthorized());

    // Deleting: the event's address; an event the user removed already (410) is done
    QVERIFY(calendar->deleteEvent(TaskId));
    QVERIFY(m_events.isEmpty());
    QCOMPARE(m_fake->apiRequests().last().url().path(), EventsPath + QLatin1Char('/') + EventId);
    m_fake->clearApiRequests();
    QVERIFY(calendar->deleteEvent(TaskId));
    QCOMPARE(m_fake->apiRequests().size(), 1);
    QCOMPARE(revoked.count(), 0);
}

void TestGoogleCalendar::signInAndExportThroughTheManager()
{
    QPointer<GoogleCalendar> backend;
    CalendarManager::Backends backends = CalendarManager::builtInBackends();
    const auto create = backends.create;
    backends.create = [&backend, create](CalendarManager::CalendarService service, QObject *parent) {
        BaseCalendar *created = create(service, parent);
        backend = qobject_cast<GoogleCalendar *>(created);
        if (backend)
            backend->setRedirectPort(0);
        return created;
    };
    const QString id = CalendarFixture::createTask(QStringLiteral("Call Anna"),
                                                   {{RecordKey::Start, at(2031, 3, 10, 9, 0)},
                                                    {RecordKey::Due, at(2031, 3, 10, 10, 0)}});
    QVERIFY(!id.isEmpty());

    {
        CalendarManager manager(backends, m_fixture.notifications());
        QSignalSpy account(&manager, &CalendarManager::accountNameChanged);

        // WHEN the user picks Google and links it
        manager.setCalendarService(CalendarManager::GoogleCalendar);
        QVERIFY(backend);
        manager.sync();
        QTRY_COMPARE(m_opened.size(), 1);
        const QString code = m_fake->issueCode(m_opened.at(0));
        QUrl redirect(m_fake->authorization().queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded));
        redirect.setQuery(QStringLiteral("code=%1&state=%2")
                              .arg(QString::fromLatin1(QUrl::toPercentEncoding(code)),
                                   m_fake->authorization().queryItemValue(QStringLiteral("state"))));
        QNetworkAccessManager browser;
        std::unique_ptr<QNetworkReply> reply(browser.get(QNetworkRequest(redirect)));

        // THEN it is linked and the first run exports the task
        QTRY_COMPARE(account.count(), 1);
        QCOMPARE(manager.accountName(), Account);
        QVERIFY(manager.isAuthorized());
        const QString eventId = QString(id).remove(QLatin1Char('-'));
        QTRY_VERIFY(m_events.contains(eventId));
        QTRY_VERIFY(CalendarFixture::pending().isEmpty());
        QCOMPARE(m_events.value(eventId).value(QStringLiteral("summary")).toString(),
                 QStringLiteral("\u25A2 Call Anna"));

        // AND a later run, after a change, updates it with a fresh access token
        QVERIFY(CalendarFixture::updateTask(id, {{RecordKey::Name, QStringLiteral("Call Anna again")}}));
        const int refreshes = m_fake->tokenRequests().size();
        manager.sync();
        QTRY_COMPARE(m_events.value(eventId).value(QStringLiteral("summary")).toString(),
                     QStringLiteral("\u25A2 Call Anna again"));
        QCOMPARE(m_fake->tokenRequests().size(), refreshes + 1);

        // AND nothing secret was written to a file or the log
        const QByteArray log = m_log->all().toUtf8();
        QFile calendarFile(CalendarManager::settingsPath());
        QVERIFY(calendarFile.open(QIODevice::ReadOnly));
        const QByteArray calendarBytes = calendarFile.readAll();
        QFile settingsFile(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                           + QStringLiteral("/settings.ini"));
        QVERIFY(settingsFile.open(QIODevice::ReadOnly));
        const QByteArray settingsBytes = settingsFile.readAll();
        for (const QString &secret : m_fake->secrets()) {
            for (const QByteArray &form : {secret.toUtf8(), QUrl::toPercentEncoding(secret)}) {
                QVERIFY2(!log.contains(form), form.constData());
                QVERIFY2(!calendarBytes.contains(form), form.constData());
                QVERIFY2(!settingsBytes.contains(form), form.constData());
            }
        }

        // WHEN the user unlinks, the token is gone from the credential store
        manager.logout();
        QString stored;
        QVERIFY(CredentialStore(QCoreApplication::applicationName())
                    .readPassword(QStringLiteral("calendar_refresh_token"), &stored));
        QCOMPARE(stored, QString());
    }
}

void TestGoogleCalendar::quitDuringARunMarksNothingUnsent()
{
    const QStringList tasks = createTasks(4);
    auto manager = linkedManager();
    QVERIFY(manager);

    // WHEN the user quits while the run waits for the answer to its first event
    bool quitDuringRequest = false;
    m_answers = {HttpFixture::Response::silent()};
    m_duringRequest = [&quitDuringRequest] {
        quitDuringRequest = true;
        QCoreApplication::quit();
    };
    QTimer::singleShot(0, manager.get(), &CalendarManager::sync);
    // Should the run never get there, the program's loop ends all the same.
    QTimer stop;
    stop.setSingleShot(true);
    connect(&stop, &QTimer::timeout, qApp, &QCoreApplication::quit);
    stop.start(60000);
    // The program's own event loop, which File > Quit ends.
    QCoreApplication::exec();

    // THEN the run has ended, and no task counts as exported
    QVERIFY(quitDuringRequest);
    QVERIFY(m_log->all().contains(QStringLiteral("Calendar sync process finished")));
    QCOMPARE(CalendarFixture::pending(), tasks);
}

void TestGoogleCalendar::editDuringARequestGoesOutWithTheNextRun()
{
    const QString id = CalendarFixture::createTask(QStringLiteral("Call Anna"),
                                                   {{RecordKey::Start, at(2031, 3, 10, 9, 0)},
                                                    {RecordKey::Due, at(2031, 3, 10, 10, 0)}});
    auto manager = linkedManager();
    QVERIFY(manager);

    // WHEN the user renames the task while its event is being created, and the
    // screens ask for an export as they do after every edit
    m_duringRequest = [&manager, id] {
        QVERIFY(CalendarFixture::updateTask(id, {{RecordKey::Name, QStringLiteral("Call Anna at 9")}}));
        manager->sync();
    };
    manager->sync();

    // THEN a second run follows and the event carries the new name
    const QString eventId = QString(id).remove(QLatin1Char('-'));
    QTRY_COMPARE(m_events.value(eventId).value(QStringLiteral("summary")).toString(),
                 QStringLiteral("\u25A2 Call Anna at 9"));
    QTRY_COMPARE(CalendarFixture::pending(), QStringList());
}

void TestGoogleCalendar::letGoDuringARequest_data()
{
    QTest::addColumn<bool>("unlink");
    QTest::newRow("unlinked") << true;
    QTest::newRow("switched to Outlook") << false;
}

void TestGoogleCalendar::letGoDuringARequest()
{
    QFETCH(bool, unlink);
    Settings::instance()->setOutlookCalendarClientId(QStringLiteral("6f0c4e1a-0000-4c3e-8f71-0a5b6c7d8e9f"));
    const QStringList tasks = createTasks(2);
    auto manager = linkedManager();
    QVERIFY(manager);
    QPointer<GoogleCalendar> backend = m_backend;

    // WHEN the user unlinks the calendar, or picks another, while the run
    // waits for the answer to its first event
    m_answers = {HttpFixture::Response::silent()};
    m_duringRequest = [&manager, unlink] {
        if (unlink)
            manager->logout();
        else
            manager->setCalendarService(CalendarManager::OutlookCalendar);
    };
    manager->sync();

    // THEN the wait ends at once, the run stops before its next request and
    // ends, and the backend goes after it; nothing counts as exported
    QTRY_VERIFY(!backend);
    QVERIFY(m_log->all().contains(QStringLiteral("Calendar sync process finished")));
    QCOMPARE(m_eventRequests, 1);
    QCOMPARE(CalendarFixture::pending(), tasks);
    QCOMPARE(manager->calendarService(), unlink ? CalendarManager::None : CalendarManager::OutlookCalendar);
    Settings::instance()->setOutlookCalendarClientId(QString());
}

void TestGoogleCalendar::silentServiceFailsTheRunInTime()
{
    // Short only where the wait is the point: a slow machine must not turn an answer into silence.
    Settings::instance()->setCalendarRequestTimeout(3);
    const QStringList tasks = createTasks(3);
    auto manager = linkedManager();
    QVERIFY(manager);
    m_clock->holdLongWaits = true;

    // WHEN the service takes the request and never answers
    m_answers = {HttpFixture::Response::silent()};
    manager->sync();

    // THEN the run stops at that first time-out instead of waiting as long for
    // every task, marks nothing and says why
    QTRY_VERIFY_WITH_TIMEOUT(m_log->all().contains(QStringLiteral("Calendar sync process finished")), 20000);
    QVERIFY(m_log->all().contains(QStringLiteral("The calendar service did not answer within 3 s")));
    QCOMPARE(m_eventRequests, 1);
    QCOMPARE(CalendarFixture::pending(), tasks);
    QCOMPARE(manager->lastFailure(), QStringLiteral("The calendar service did not answer in time."));
    QVERIFY(manager->lastFailureTime().isValid());

    // AND the run comes again by itself later, not held up by it
    QCOMPARE(m_clock->waits.last(), CalendarManager::RetryDelay);
    m_clock->releaseHeld();
    QTRY_COMPARE(CalendarFixture::pending(), QStringList());
    QCOMPARE(m_events.size(), 3);
    QCOMPARE(manager->lastFailure(), QString());
    QVERIFY(!m_log->all().contains(QStringLiteral("already active")));
}

void TestGoogleCalendar::answersThatAreNoSuccess_data()
{
    QTest::addColumn<HttpFixture::Response>("answer");

    HttpFixture::Response redirect = HttpFixture::Response::withStatus(302);
    redirect.headers = {{"Location", "http://127.0.0.1:1/elsewhere"}};
    QTest::newRow("302 to an event POST") << redirect;
    QTest::newRow("a proxy's page, with 200")
        << HttpFixture::Response::ok("<html><body>Access to this site is blocked</body></html>", "text/html");
    QTest::newRow("500") << HttpFixture::Response::withStatus(500);
}

void TestGoogleCalendar::answersThatAreNoSuccess()
{
    QFETCH(HttpFixture::Response, answer);
    const QStringList tasks = createTasks(3);
    auto manager = linkedManager();
    QVERIFY(manager);
    QSignalSpy revoked(manager.get(), &CalendarManager::accessRevokedChanged);

    // WHEN the first event's POST gets an answer that is no creation
    m_answers = {answer};
    manager->sync();
    QTRY_VERIFY(m_log->all().contains(QStringLiteral("Calendar sync process finished")));

    // THEN that task is still waiting, the others went out, and the link stays
    const QStringList waiting = CalendarFixture::pending();
    QCOMPARE(waiting.size(), 1);
    QVERIFY(tasks.contains(waiting.first()));
    QCOMPARE(m_events.size(), 2);
    QCOMPARE(revoked.count(), 0);
    QVERIFY(manager->isAuthorized());

    // AND the next run sends it
    manager->sync();
    QTRY_COMPARE(CalendarFixture::pending(), QStringList());
    QCOMPARE(m_events.size(), 3);
}

void TestGoogleCalendar::serviceAsksToWait_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("retryAfter");
    QTest::addColumn<int>("expectedWait");

    QTest::newRow("429, Retry-After 120") << 429 << QByteArray("120") << 120000;
    QTest::newRow("503, Retry-After 7") << 503 << QByteArray("7") << 7000;
    QTest::newRow("429, Retry-After above the cap") << 429 << QByteArray("3600") << 300000;
    QTest::newRow("429 without Retry-After") << 429 << QByteArray() << 60000;
}

void TestGoogleCalendar::serviceAsksToWait()
{
    QFETCH(int, status);
    QFETCH(QByteArray, retryAfter);
    QFETCH(int, expectedWait);
    createTasks(4);
    auto manager = linkedManager();
    QVERIFY(manager);
    m_clock->holdLongWaits = true;

    // WHEN the service refuses the first event for now
    HttpFixture::Response refusal =
        FakeWebCalendar::jsonAnswer({{QStringLiteral("error"), QStringLiteral("rateLimitExceeded")}}, status);
    if (!retryAfter.isEmpty())
        refusal.headers = {{"Retry-After", retryAfter}};
    m_answers = {refusal};
    manager->sync();

    // THEN the run stops there, tells why, and waits as long as asked (at most five minutes)
    QTRY_VERIFY(!manager->lastFailure().isEmpty());
    QTRY_VERIFY(m_log->all().contains(QStringLiteral("Calendar sync process finished")));
    QCOMPARE(m_eventRequests, 1);
    QCOMPARE(m_clock->waits.last(), expectedWait);
    QCOMPARE(CalendarFixture::pending().size(), 4);

    // AND then goes on by itself: a new run sends every event once
    m_clock->releaseHeld();
    QTRY_COMPARE(CalendarFixture::pending(), QStringList());
    QCOMPARE(m_eventRequests, 5);
    QCOMPARE(m_events.size(), 4);
    QCOMPARE(m_fake->tokenRequests().size(), 2);
    QCOMPARE(manager->lastFailure(), QString());
}

void TestGoogleCalendar::expiredAccessTokenIsRenewedOnce()
{
    createTasks(3);
    auto manager = linkedManager();
    QVERIFY(manager);
    QSignalSpy revoked(manager.get(), &CalendarManager::accessRevokedChanged);

    // WHEN the access token runs out during the run
    m_duringRequest = [this] { m_fake->expireAccessToken(); };
    manager->sync();

    // THEN it is renewed once, the refused request repeated, and nothing unlinked
    QTRY_COMPARE(CalendarFixture::pending(), QStringList());
    QCOMPARE(m_events.size(), 3);
    QCOMPARE(m_fake->tokenRequests().size(), 2);
    QCOMPARE(revoked.count(), 0);
    QVERIFY(manager->isAuthorized());
    QCOMPARE(manager->lastFailure(), QString());
}

void TestGoogleCalendar::refusedRenewalUnlinksKeepingOwedDeletions()
{
    // GIVEN two exported tasks, one of them removed since, and a new one
    const QStringList exported = createTasks(2);
    auto manager = linkedManager();
    QVERIFY(manager);
    manager->sync();
    QTRY_COMPARE(CalendarFixture::pending(), QStringList());
    const QString kept = exported.at(0).section(QLatin1Char(' '), 0, 0);
    const QString removed = exported.at(1).section(QLatin1Char(' '), 0, 0);
    QVERIFY(CalendarFixture::updateTask(removed, {{RecordKey::State, int(DeletedObjectState)}}));
    const QString fresh = CalendarFixture::createTask(QStringLiteral("Fresh"),
                                                      {{RecordKey::Start, at(2031, 4, 1, 9, 0)},
                                                       {RecordKey::Due, at(2031, 4, 1, 10, 0)}});

    // WHEN the service withdraws the grant during the run: its access token
    // is refused, and so is the renewal
    m_duringRequest = [this] { m_fake->revokeGrant(); };
    manager->sync();

    // THEN the calendar is unlinked, and only the removed task's event is still owed
    QTRY_VERIFY(manager->isAccessRevoked());
    QCOMPARE(manager->calendarService(), CalendarManager::None);
    QStringList expected{kept + QStringLiteral(" create"), removed + QStringLiteral(" delete"),
                         fresh + QStringLiteral(" create")};
    expected.sort();
    QCOMPARE(CalendarFixture::pending(), expected);
    // Each run's refresh, and the one renewal that was refused.
    QCOMPARE(m_fake->tokenRequests().size(), 3);
}

void TestGoogleCalendar::tricklingTokenAnswerEndsInTime()
{
    Settings::instance()->setCalendarRequestTimeout(2);
    const QStringList tasks = createTasks(1);
    auto manager = linkedManager();
    QVERIFY(manager);
    m_clock->holdLongWaits = true;

    // WHEN the sign-in server answers the refresh a byte at a time, never idle
    // for long but never done
    m_fake->tokenAnswers = {HttpFixture::Response::trickle(QByteArray(400, ' ') + "{}", 50)};
    QElapsedTimer elapsed;
    elapsed.start();
    manager->sync();

    // THEN the run fails once the time limit is over, and says why
    QTRY_VERIFY_WITH_TIMEOUT(!manager->lastFailure().isEmpty(), 15000);
    QVERIFY2(elapsed.elapsed() < 10000, QByteArray::number(elapsed.elapsed()).constData());
    QCOMPARE(manager->lastFailure(), QStringLiteral("The sign-in server did not answer in time."));
    QCOMPARE(CalendarFixture::pending(), tasks);

    // AND the next run is not blocked by it
    m_clock->releaseHeld();
    QTRY_COMPARE(CalendarFixture::pending(), QStringList());
    QVERIFY(!m_log->all().contains(QStringLiteral("already active")));
}

void TestGoogleCalendar::eventsTheUserRemovedAreDroppedOrWrittenAgain()
{
    const QStringList tasks = createTasks(2);
    auto manager = linkedManager();
    QVERIFY(manager);
    manager->sync();
    QTRY_COMPARE(CalendarFixture::pending(), QStringList());

    // WHEN the user removes both events in the service, then renames one task
    // and removes the other in the program
    m_events.clear();
    const QString renamed = tasks.at(0).section(QLatin1Char(' '), 0, 0);
    const QString removed = tasks.at(1).section(QLatin1Char(' '), 0, 0);
    QVERIFY(CalendarFixture::updateTask(renamed, {{RecordKey::Name, QStringLiteral("Renamed")}}));
    QVERIFY(CalendarFixture::updateTask(removed, {{RecordKey::State, int(DeletedObjectState)}}));
    m_eventRequests = 0;
    manager->sync();

    // THEN the update (404) writes the event again, once; the deletion (410) is done
    QTRY_COMPARE(CalendarFixture::pending(), QStringList());
    QCOMPARE(m_eventRequests, 3);
    QCOMPARE(m_events.size(), 1);
    QCOMPARE(m_events.first().value(QStringLiteral("summary")).toString(), QStringLiteral("\u25A2 Renamed"));

    // AND later runs ask the service nothing more about them
    manager->sync();
    QTRY_VERIFY(m_log->all().count(QStringLiteral("Calendar sync process finished")) == 3);
    QCOMPARE(m_eventRequests, 3);
}

void TestGoogleCalendar::requestsArePaced()
{
    createTasks(12);
    auto manager = linkedManager();
    QVERIFY(manager);
    manager->sync();
    QTRY_COMPARE(CalendarFixture::pending(), QStringList());

    // No second holds more than five requests to the service.
    QCOMPARE(m_eventRequestTimes.size(), 12);
    for (int i = 0; i + OAuth2Calendar::MaxRequestsPerSecond < m_eventRequestTimes.size(); ++i)
        QVERIFY2(m_eventRequestTimes.at(i + OAuth2Calendar::MaxRequestsPerSecond) - m_eventRequestTimes.at(i) >= 1000,
                 qPrintable(QStringLiteral("request %1").arg(i)));
    // And no more waiting than the pace asks for.
    QVERIFY(m_eventRequestTimes.last() - m_eventRequestTimes.first() <= 3000);
}

void TestGoogleCalendar::manyTasksGoOutOnceEach()
{
    // More tasks than one batch of bookkeeping holds (bench/calendarbench
    // times a thousand of them).
    constexpr int Tasks = 45;
    createTasks(Tasks);
    auto manager = linkedManager();
    QVERIFY(manager);

    // WHEN the run is on its thirtieth request, THEN what it wrote so far is
    // recorded a batch at a time, while it goes on
    int pendingAtThirty = -1;
    std::function<void()> watch = [&] {
        if (m_eventRequests == 30)
            pendingAtThirty = CalendarFixture::pending().size();
        else
            m_duringRequest = watch;
    };
    m_duringRequest = watch;
    const qint64 start = m_clock->now();
    manager->sync();
    QTRY_COMPARE(CalendarFixture::pending(), QStringList());
    QCOMPARE(pendingAtThirty, Tasks - CalendarManager::ReportBatch);

    // AND each task went out once, at the pace, after one token request
    QCOMPARE(m_eventRequests, Tasks);
    QCOMPARE(m_events.size(), Tasks);
    QCOMPARE(m_fake->tokenRequests().size(), 1);
    QCOMPARE(m_fake->server().requests().size(), Tasks + 1);
    QVERIFY(m_clock->now() - start >= (Tasks / OAuth2Calendar::MaxRequestsPerSecond - 1) * 1000);

    // AND the next run has nothing to send
    manager->sync();
    QTRY_VERIFY(m_log->all().count(QStringLiteral("Calendar sync process finished")) == 2);
    QCOMPARE(m_eventRequests, Tasks);
}

void TestGoogleCalendar::linkSurvivesAnUnreadableKeyring()
{
    const QString exported = CalendarFixture::createTask(QStringLiteral("Exported"),
                                                         {{RecordKey::Start, at(2031, 3, 10, 9, 0)},
                                                          {RecordKey::Due, at(2031, 3, 10, 10, 0)}});
    CalendarFixture::store()->handleCalendarTaskCreated(exported);
    const QStringList tasks = createTasks(1);
    // GIVEN Google linked, and a credential store that is absent (no session
    // bus) or locked when the program starts
    if (!withoutSecretService()) {
        QVERIFY(CredentialStore(QCoreApplication::applicationName()).writePassword(Credential, m_fake->linkAccount()));
        QVERIFY(lockSecretService());
    }
    auto manager = linkedManager(false);
    QVERIFY(manager);
    QSignalSpy revoked(manager.get(), &CalendarManager::accessRevokedChanged);
    QSignalSpy authorized(manager.get(), &CalendarManager::authorizedChanged);
    QCoreApplication::processEvents();

    // THEN the link and the bookkeeping stay
    QVERIFY(manager->isAuthorized());
    QCOMPARE(manager->calendarService(), CalendarManager::GoogleCalendar);
    QCOMPARE(manager->accountName(), Account);

    // AND a run fails without a word to the service, and is tried again later
    manager->sync();
    QTRY_VERIFY(m_log->all().contains(QStringLiteral("No calendar refresh token could be read")));
    QVERIFY(m_fake->tokenRequests().isEmpty());
    QCOMPARE(revoked.count(), 0);
    QCOMPARE(authorized.count(), 0);
    QVERIFY(manager->isAuthorized());
    QCOMPARE(CalendarFixture::pending(), tasks);
    QVERIFY(
        QSettings(CalendarManager::settingsPath(), QSettings::IniFormat).contains(QStringLiteral("selected_service")));
    const int before = m_log->lines.size();
    manager->sync();
    QTRY_VERIFY(m_log->lines.mid(before).join(QLatin1Char('\n')).contains(QStringLiteral("No calendar refresh token")));
}

QTEST_MAIN(TestGoogleCalendar)
#include "tst_googlecalendar.moc"
