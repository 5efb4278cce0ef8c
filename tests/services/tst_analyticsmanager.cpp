/*
 * Drives AnalyticsManager end to end against a local HttpFixture server and a settings file of
 * each test's own, checking the requests it builds, the signals its services emit and the events
 * file it writes at quit. init() resets the server, points every service address at it, writes
 * known settings and removes any events file. Each test then builds a manager with makeManager,
 * triggers sends, waits with QTRY macros on QSignalSpy counts, and calls announceQuit so the
 * manager saves what is still pending. The request handler reads the shared m_failing flag on each
 * request, so a test can switch the server between failing and answering mid-run. Helpers write
 * and read the events file in the QDataStream layout the manager uses, so tests can plant damaged
 * files and inspect kept events.
 */
#include "analyticsmanager.h"
#include "analyticsservice.h"
#include "formfields.h"
#include "httpfixture.h"
#include "logcapture.h"
#include "settings.h"
#include "settingsfile.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QUuid>
#include <QtTest>

#include <memory>

using Event = AnalyticsManager::Event;

namespace {

// Values init() writes into settings; requests are checked against them, and cleanupTestCase fails
// if any of them reached the log.
const QString TrackingId = QStringLiteral("UA-TEST-1");
const QString AmplitudeKey = QStringLiteral("amp-key-1");
const QString MailingListKey = QStringLiteral("0123456789abcdef0123456789abcdef-us5");
const QString DefaultListId = QStringLiteral("a1b2c3d4e5");
const QString RussianListId = QStringLiteral("f6e5d4c3b2");
// Braced form, 38 characters, the shape isBracedUuid accepts; while no login is set, both services
// are expected to send it as the user.
const QString UserId = QStringLiteral("{00000000-0000-4000-8000-000000000001}");
// Never fires within a test: kept events stay put until the test says so.
constexpr int Never = 3600000;
// Milliseconds; the retry interval of every manager, and the resend interval wherever a test wants
// kept events resent quickly.
constexpr int Soon = 20;

// "events.dat" as written by the program: a count, then the events.
QByteArray eventsFile(const QList<Event> &events, qint32 count)
{
    // The count is a separate argument so a test can write a count that does not match the records
    // after it, as damagedEventsFile does; each record is eventId, category, name, serviceIndex,
    // the order readEventsFile reads back.
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << count;
    for (const Event &event : events)
        out << event.eventId << event.category << event.name << event.serviceIndex;
    return bytes;
}

// Well-formed file: the count equals the number of records.
QByteArray eventsFile(const QList<Event> &events)
{
    return eventsFile(events, events.size());
}

// Creates the parent folder first, since in test mode the standard location may not exist yet;
// returns false unless every byte was written.
bool writeEventsFile(const QByteArray &bytes)
{
    const QString path = AnalyticsManager::eventsFileName();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Reads the file the manager saved at quit. *ok is false if the file can't be opened, or if the
// stream failed or left bytes unread, so a short file or data after the counted records both fail
// the check.
QList<Event> readEventsFile(bool *ok)
{
    QList<Event> events;
    QFile file(AnalyticsManager::eventsFileName());
    *ok = file.open(QIODevice::ReadOnly);
    if (!*ok)
        return events;
    QDataStream in(&file);
    qint32 count = -1;
    in >> count;
    // A zero or negative count reads no records.
    for (qint32 i = 0; i < count; ++i) {
        Event event;
        in >> event.eventId >> event.category >> event.name >> event.serviceIndex;
        events.append(event);
    }
    *ok = in.status() == QDataStream::Ok && in.atEnd();
    return events;
}

// 38 = 32 hex digits, 4 dashes and 2 braces; text QUuid cannot parse, and the nil UUID, both give
// isNull and are refused.
bool isBracedUuid(const QString &text)
{
    return text.size() == 38 && text.startsWith(QLatin1Char('{')) && !QUuid(text).isNull();
}

// Collects the first argument of each emission, which for success and error is the event ID.
QStringList ids(const QSignalSpy &spy)
{
    QStringList result;
    for (const QList<QVariant> &arguments : spy)
        result.append(arguments.at(0).toString());
    return result;
}

// What the application does when it is about to quit.
void announceQuit()
{
    // Emits aboutToQuit through the meta-object without quitting, so the event loop keeps running
    // and the test can inspect the events file the manager writes in response. A failing QVERIFY
    // here returns only from this helper.
    QVERIFY(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit"));
}

} // namespace

// Test slots run in declaration order, each wrapped by init and cleanup; each slot ending in _data
// supplies rows to the slot of the same name without it.
class TestAnalyticsManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void eventGoesToBothServices();
    void amplitudeUserFollowsLogin();
    void eventsIdleWhileKeyOrAddressIsEmpty_data();
    void eventsIdleWhileKeyOrAddressIsEmpty();
    void failedEventsAreResent_data();
    void failedEventsAreResent();
    void keptEventsSurviveRestart();
    void boundDropsOldestEvents();
    void damagedEventsFile_data();
    void damagedEventsFile();
    void eventsOfUnknownOrDisabledServicesAreDropped();
    void unusableEventsFileIsLogged();
    void destroyedWhileRequestsRun();

    void subscriptionRequest();
    void subscriptionOutcome_data();
    void subscriptionOutcome();
    void statisticsRequest_data();
    void statisticsRequest();
    void subscriptionAndStatisticsIdleWithoutSettings_data();
    void subscriptionAndStatisticsIdleWithoutSettings();

private:
    // Builds a manager with no parent on this test's settings; the caller owns it, and destroying
    // it and building another is how tests simulate a restart.
    std::unique_ptr<AnalyticsManager> makeManager(int resendInterval);
    // Finds the direct child service whose object name is its index; tests use 0 for the service
    // posting to /collect and 1 for the one posting to /httpapi. Null if there is no such child.
    static AnalyticsService *service(AnalyticsManager *manager, int index);
    // Each setting write rewrites the file: only changed values are written.
    void applySettings(const QVariantMap &values);
    // Newest recorded request whose URL path equals path, or a default Request when none matches.
    HttpFixture::Request lastRequestTo(const QByteArray &path) const;

    // Installed once in initTestCase and kept for the whole run, so cleanupTestCase can scan every
    // test's output.
    std::shared_ptr<LogCapture> m_log;
    // One server for all tests, started in initTestCase; init drops its connections and recorded
    // requests before each test.
    std::unique_ptr<HttpFixture> m_server;
    // A settings file of each test's own, handed to the manager.
    std::unique_ptr<SettingsFile> m_settingsFile;
    // Opened from m_settingsFile in init; cleanup releases it first, then the file.
    std::unique_ptr<Settings> m_settings;
    // Every request is answered with this while failing is on.
    bool m_failing = false;
    // Answer used while failing; init sets an HTTP 500 before each test, and tests swap in a
    // dropped or silent response.
    HttpFixture::Response m_failure;
};

// Test mode points QStandardPaths at separate test folders, so the events file never touches a
// real user's data. The Request type is registered with the meta-type system before any server
// traffic starts.
void TestAnalyticsManager::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    qRegisterMetaType<HttpFixture::Request>();
    m_log = LogCapture::install();
    m_server = std::make_unique<HttpFixture>();
    QVERIFY(m_server->listen());
}

void TestAnalyticsManager::init()
{
    m_settingsFile = std::make_unique<SettingsFile>();
    QVERIFY(m_settingsFile->isValid());
    m_settings = m_settingsFile->open();
    // Dropping leftover connections and requests keeps an earlier test's hanging or late requests
    // out of this test's counts.
    m_server->closeConnections();
    m_server->clearRequests();
    m_failing = false;
    m_failure = HttpFixture::Response::withStatus(500);
    // The handler captures this and reads m_failing on each request, so flipping the flag mid-test
    // changes the very next answer.
    m_server->setHandler([this](const HttpFixture::Request &) {
        return m_failing ? m_failure : HttpFixture::Response::ok("{}", "application/json");
    });

    // All service addresses share the fixture URL, so one request log holds every service's
    // traffic and lastRequestTo tells them apart by path.
    const QString address = m_server->url().toString(QUrl::StripTrailingSlash);
    // Puts every setting the manager reads into a known state: keys, list IDs and addresses
    // filled, the probe host, login and launch times empty, and the sent flags false.
    applySettings({{QStringLiteral("connectivityProbeHost"), QString()},
                   {QStringLiteral("googleAnalyticsAddress"), address},
                   {QStringLiteral("googleAnalyticsTrackingId"), TrackingId},
                   {QStringLiteral("amplitudeAddress"), address},
                   {QStringLiteral("amplitudeApiKey"), AmplitudeKey},
                   {QStringLiteral("analyticsUserId"), UserId},
                   {QStringLiteral("clientLogin"), QString()},
                   {QStringLiteral("mailingListAddress"), address},
                   {QStringLiteral("mailingListApiKey"), MailingListKey},
                   {QStringLiteral("mailingListDefaultId"), DefaultListId},
                   {QStringLiteral("mailingListRussianId"), RussianListId},
                   {QStringLiteral("subscribeNewsRequestSent"), false},
                   {QStringLiteral("statisticsAddress"), address},
                   {QStringLiteral("firstLaunchDateTime"), QDateTime()},
                   {QStringLiteral("legacyFirstLaunchDateTime"), QDateTime()},
                   {QStringLiteral("authRequestSent"), false},
                   {QStringLiteral("legacyAuthRequestSent"), false}});

    const QString eventsPath = AnalyticsManager::eventsFileName();
    // removeRecursively clears a folder left at this path by unusableEventsFileIsLogged and
    // QFile::remove clears an ordinary file; either may be there, so both run.
    QDir(eventsPath).removeRecursively();
    QFile::remove(eventsPath);
}

void TestAnalyticsManager::cleanup()
{
    // With the handler gone, the fixture no longer reads this object's failing state between
    // tests; the settings object is released before the file that backs it.
    m_server->setHandler(nullptr);
    m_settings.reset();
    m_settingsFile.reset();
}

void TestAnalyticsManager::cleanupTestCase()
{
    // The last entry is the same Base64 credential subscriptionRequest expects in the
    // Authorization header, so neither a raw key nor its encoded form may show up in any test's
    // log.
    const QString log = m_log->all();
    for (const QString &secret : {TrackingId, AmplitudeKey, MailingListKey,
                                  QString::fromLatin1(QByteArray("sqbhkaori:" + MailingListKey.toUtf8()).toBase64())})
        QVERIFY2(!log.contains(secret), qPrintable(secret));
    m_server.reset();
}

std::unique_ptr<AnalyticsManager> TestAnalyticsManager::makeManager(int resendInterval)
{
    auto manager = std::make_unique<AnalyticsManager>(nullptr, m_settings.get());
    manager->setResendInterval(resendInterval);
    // Failed subscription and statistics requests are retried after Soon; subscriptionOutcome and
    // statisticsRequest rely on this even when resends are set to Never.
    manager->setRetryInterval(Soon);
    return manager;
}

void TestAnalyticsManager::applySettings(const QVariantMap &values)
{
    Settings *settings = m_settings.get();
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        // QObject::property takes a Latin-1 C string. For a name Settings does not declare,
        // setProperty returns false and the QVERIFY fails.
        const QByteArray name = it.key().toLatin1();
        if (settings->property(name.constData()) != it.value())
            QVERIFY(settings->setProperty(name.constData(), it.value()));
    }
}

AnalyticsService *TestAnalyticsManager::service(AnalyticsManager *manager, int index)
{
    // FindDirectChildrenOnly keeps nested objects that happen to carry a numeric name from
    // matching.
    return manager->findChild<AnalyticsService *>(QString::number(index), Qt::FindDirectChildrenOnly);
}

HttpFixture::Request TestAnalyticsManager::lastRequestTo(const QByteArray &path) const
{
    const QList<HttpFixture::Request> requests = m_server->requests();
    // Walks from the newest request backwards, so after resends the most recent body for that path
    // is returned.
    for (auto it = requests.crbegin(); it != requests.crend(); ++it) {
        if (it->url().path().toUtf8() == path)
            return *it;
    }
    return {};
}

// A single event must reach both services, each with the fields its protocol needs and an ID of
// its own.
void TestAnalyticsManager::eventGoesToBothServices()
{
    // With the user ID blanked before construction, the manager must create a braced UUID and
    // store it in settings, as the next lines check.
    m_settings->setAnalyticsUserId(QString());
    auto manager = makeManager(Never);
    const QString userId = m_settings->analyticsUserId();
    QVERIFY2(isBracedUuid(userId), qPrintable(userId));

    // Spies attach before sendEvent so the first emission is recorded.
    QSignalSpy googleOk(service(manager.get(), 0), &AnalyticsService::success);
    QSignalSpy amplitudeOk(service(manager.get(), 1), &AnalyticsService::success);
    manager->sendEvent(QStringLiteral("SESSION"), QStringLiteral("START"));
    QTRY_COMPARE(googleOk.count(), 1);
    QTRY_COMPARE(amplitudeOk.count(), 1);
    QVERIFY(isBracedUuid(googleOk.at(0).at(0).toString()));
    QVERIFY(isBracedUuid(amplitudeOk.at(0).at(0).toString()));
    // Each service reports its own event ID for the same sent event.
    QVERIFY(googleOk.at(0).at(0) != amplitudeOk.at(0).at(0));

    // Compared whole, so no field may be missing or extra.
    const FormItems google = FormFields::decode(lastRequestTo("/collect").body);
    const FormItems expectedGoogle = {{QStringLiteral("v"), QStringLiteral("1")},
                                      {QStringLiteral("t"), QStringLiteral("event")},
                                      {QStringLiteral("tid"), TrackingId},
                                      {QStringLiteral("cid"), userId},
                                      {QStringLiteral("ec"), QStringLiteral("SESSION")},
                                      {QStringLiteral("ea"), QStringLiteral("START")},
                                      {QStringLiteral("an"), QStringLiteral("Zelvora")},
                                      {QStringLiteral("av"), QStringLiteral("1.4.2_Website")}};
    QCOMPARE(google, expectedGoogle);

    const FormItems amplitude = FormFields::decode(lastRequestTo("/httpapi").body);
    QCOMPARE(FormFields::value(amplitude, QStringLiteral("api_key")), AmplitudeKey);
    // Service 1 carries its event as JSON inside the form field "event"; event_type joins category
    // and name with an underscore, so SESSION and START give SESSION_START.
    const QJsonObject event =
        QJsonDocument::fromJson(FormFields::value(amplitude, QStringLiteral("event")).toUtf8()).object();
    QCOMPARE(event.value(QStringLiteral("event_type")).toString(), QStringLiteral("SESSION_START"));
    QCOMPARE(event.value(QStringLiteral("user_id")).toString(), userId);

    announceQuit();
    // Both deliveries succeeded, so nothing is pending and no file is written at quit.
    QVERIFY(!QFileInfo::exists(AnalyticsManager::eventsFileName()));
}

// The user service 1 sends follows the client login once one is set, while service 0 keeps the
// analytics user ID.
void TestAnalyticsManager::amplitudeUserFollowsLogin()
{
    Settings *settings = m_settings.get();
    auto manager = makeManager(Never);
    QSignalSpy amplitudeOk(service(manager.get(), 1), &AnalyticsService::success);
    // Sends one event and waits for exactly one more success on service 1; on timeout it returns a
    // marker string, so the QCOMPARE shows the failure instead of reading an older request's body.
    const auto sentUser = [&]() -> QString {
        const int before = amplitudeOk.count();
        manager->sendEvent(QStringLiteral("SESSION"), QStringLiteral("START"));
        if (!QTest::qWaitFor([&] { return amplitudeOk.count() == before + 1; }))
            return QStringLiteral("(not sent)");
        const FormItems items = FormFields::decode(lastRequestTo("/httpapi").body);
        return QJsonDocument::fromJson(FormFields::value(items, QStringLiteral("event")).toUtf8())
            .object()
            .value(QStringLiteral("user_id"))
            .toString();
    };

    // With no login yet, the stored user ID is sent.
    QCOMPARE(sentUser(), UserId);
    settings->setClientLogin(QStringLiteral("anna@example.org"));
    QCOMPARE(sentUser(), QStringLiteral("anna@example.org"));
    settings->unsetClientLogin();
    // Clearing the login does not make the running manager go back to the user ID: the last login
    // stays.
    QCOMPARE(sentUser(), QStringLiteral("anna@example.org"));
    // The tracking service keeps the analytics user ID whatever the login.
    QCOMPARE(FormFields::value(FormFields::decode(lastRequestTo("/collect").body), QStringLiteral("cid")), UserId);

    // A manager built after a new login uses it from its first event. The old spy is cleared
    // because its service was destroyed with the old manager.
    manager.reset();
    settings->setClientLogin(QStringLiteral("boris@example.org"));
    manager = makeManager(Never);
    amplitudeOk.clear();
    QSignalSpy laterOk(service(manager.get(), 1), &AnalyticsService::success);
    manager->sendEvent(QStringLiteral("SESSION"), QStringLiteral("START"));
    QTRY_COMPARE(laterOk.count(), 1);
    const FormItems items = FormFields::decode(lastRequestTo("/httpapi").body);
    QCOMPARE(QJsonDocument::fromJson(FormFields::value(items, QStringLiteral("event")).toUtf8())
                 .object()
                 .value(QStringLiteral("user_id"))
                 .toString(),
             QStringLiteral("boris@example.org"));
}

void TestAnalyticsManager::eventsIdleWhileKeyOrAddressIsEmpty_data()
{
    // Each flag says whether that setting keeps its value from init; sendingServices lists the
    // indexes expected to send a request.
    QTest::addColumn<bool>("googleKey");
    QTest::addColumn<bool>("googleAddress");
    QTest::addColumn<bool>("amplitudeKey");
    QTest::addColumn<bool>("amplitudeAddress");
    QTest::addColumn<QList<int>>("sendingServices");

    QTest::newRow("no keys") << false << true << false << true << QList<int>{};
    QTest::newRow("no addresses") << true << false << true << false << QList<int>{};
    // Only the tracking ID is blanked: service 0 stays silent, service 1 sends one failing
    // request, and its event is the only one kept.
    QTest::newRow("no tracking identifier") << false << true << true << true << QList<int>{1};
    QTest::newRow("no Amplitude address") << true << true << true << false << QList<int>{0};
}

// A service with an empty key or address must neither send nor keep events, while the other
// service works as usual.
void TestAnalyticsManager::eventsIdleWhileKeyOrAddressIsEmpty()
{
    QFETCH(bool, googleKey);
    QFETCH(bool, googleAddress);
    QFETCH(bool, amplitudeKey);
    QFETCH(bool, amplitudeAddress);
    QFETCH(QList<int>, sendingServices);

    Settings *settings = m_settings.get();
    if (!googleKey)
        settings->setGoogleAnalyticsTrackingId(QString());
    if (!googleAddress)
        settings->setGoogleAnalyticsAddress(QString());
    if (!amplitudeKey)
        settings->setAmplitudeApiKey(QString());
    if (!amplitudeAddress)
        settings->setAmplitudeAddress(QString());
    // Failures show whether a disabled service still keeps events.
    m_failing = true;

    auto manager = makeManager(Never);
    QSignalSpy googleError(service(manager.get(), 0), &AnalyticsService::error);
    QSignalSpy amplitudeError(service(manager.get(), 1), &AnalyticsService::error);
    manager->sendEvent(QStringLiteral("SESSION"), QStringLiteral("START"));

    // A QTRY_COMPARE against zero passes at once; the roundTrip and request count below are what
    // show a disabled service really sent nothing.
    QTRY_COMPARE(googleError.count(), sendingServices.contains(0) ? 1 : 0);
    QTRY_COMPARE(amplitudeError.count(), sendingServices.contains(1) ? 1 : 0);
    // Whatever the manager sent has arrived once a later request has.
    QVERIFY(m_server->roundTrip());
    // One request per enabled service, each answered with a failure.
    QCOMPARE(m_server->requests().size(), sendingServices.size());
    QCOMPARE(googleError.count() + amplitudeError.count(), sendingServices.size());

    announceQuit();
    // With both services disabled nothing is kept, so no file appears.
    if (sendingServices.isEmpty()) {
        QVERIFY(!QFileInfo::exists(AnalyticsManager::eventsFileName()));
        return;
    }
    bool ok = false;
    const QList<Event> kept = readEventsFile(&ok);
    QVERIFY(ok);
    QCOMPARE(kept.size(), 1);
    // The kept event belongs to the one service that sent it.
    QCOMPARE(kept.at(0).serviceIndex, sendingServices.at(0));
}

void TestAnalyticsManager::failedEventsAreResent_data()
{
    QTest::addColumn<HttpFixture::Response>("failure");

    QTest::newRow("HTTP 500") << HttpFixture::Response::withStatus(500);
    // Closing the connection without an answer must count as a failure, just like an error status.
    QTest::newRow("connection dropped") << HttpFixture::Response::dropped();
}

// A failed event is resent under its first ID until delivered, is delivered once, and leaves
// nothing pending.
void TestAnalyticsManager::failedEventsAreResent()
{
    QFETCH(HttpFixture::Response, failure);
    m_failure = failure;
    m_failing = true;

    auto manager = makeManager(Soon);
    QSignalSpy googleError(service(manager.get(), 0), &AnalyticsService::error);
    QSignalSpy amplitudeError(service(manager.get(), 1), &AnalyticsService::error);
    QSignalSpy googleOk(service(manager.get(), 0), &AnalyticsService::success);
    QSignalSpy amplitudeOk(service(manager.get(), 1), &AnalyticsService::success);

    manager->sendEvent(QStringLiteral("SESSION"), QStringLiteral("START"));
    // The IDs of the first failures are the ones every resend and the final success must reuse.
    QTRY_VERIFY(googleError.count() >= 1 && amplitudeError.count() >= 1);
    const QString googleId = googleError.at(0).at(0).toString();
    const QString amplitudeId = amplitudeError.at(0).at(0).toString();
    // While the service keeps failing, the kept event is tried again and again.
    QTRY_VERIFY(googleError.count() + amplitudeError.count() >= 4);
    // Every error emission carries the category and name, resends included.
    for (const QSignalSpy *spy : {&googleError, &amplitudeError}) {
        for (const QList<QVariant> &arguments : *spy) {
            QCOMPARE(arguments.at(1).toString(), QStringLiteral("SESSION"));
            QCOMPARE(arguments.at(2).toString(), QStringLiteral("START"));
        }
    }

    m_failing = false;
    // Exactly one success per service, carrying the first failure's ID: resends stop once
    // delivered and are never duplicated.
    QTRY_COMPARE(ids(googleOk), QStringList{googleId});
    QTRY_COMPARE(ids(amplitudeOk), QStringList{amplitudeId});
    // The delivered bodies are still those of the original event.
    QCOMPARE(FormFields::value(FormFields::decode(lastRequestTo("/collect").body), QStringLiteral("ea")),
             QStringLiteral("START"));
    const FormItems amplitude = FormFields::decode(lastRequestTo("/httpapi").body);
    QCOMPARE(QJsonDocument::fromJson(FormFields::value(amplitude, QStringLiteral("event")).toUtf8())
                 .object()
                 .value(QStringLiteral("event_type"))
                 .toString(),
             QStringLiteral("SESSION_START"));

    // Everything delivered: a new failure starts a new cycle.
    m_failing = true;
    // Clearing the error spies makes index 0 the new event's first failure, whose ID the second
    // success must carry.
    googleError.clear();
    amplitudeError.clear();
    manager->sendEvent(QStringLiteral("TASK"), QStringLiteral("ADD"));
    QTRY_VERIFY(googleError.count() >= 1 && amplitudeError.count() >= 1);
    m_failing = false;
    // A count of 2: one success from the first cycle, one from the new event.
    QTRY_COMPARE(googleOk.count(), 2);
    QTRY_COMPARE(amplitudeOk.count(), 2);
    QCOMPARE(googleOk.at(1).at(0), googleError.at(0).at(0));
    QCOMPARE(amplitudeOk.at(1).at(0), amplitudeError.at(0).at(0));

    announceQuit();
    QVERIFY(!QFileInfo::exists(AnalyticsManager::eventsFileName()));
}

// Events that failed are saved at quit and delivered by the next manager without any new send.
void TestAnalyticsManager::keptEventsSurviveRestart()
{
    m_failing = true;
    // With Never, failed events are kept and not resent, so each send yields exactly two errors,
    // one per service.
    auto manager = makeManager(Never);
    QSignalSpy googleError(service(manager.get(), 0), &AnalyticsService::error);
    QSignalSpy amplitudeError(service(manager.get(), 1), &AnalyticsService::error);
    manager->sendEvent(QStringLiteral("SESSION"), QStringLiteral("FIRST_LAUNCH"));
    QTRY_COMPARE(googleError.count() + amplitudeError.count(), 2);
    manager->sendEvent(QStringLiteral("SESSION"), QStringLiteral("START"));
    // Two events on two services give four kept entries.
    QTRY_COMPARE(googleError.count() + amplitudeError.count(), 4);

    announceQuit();
    QFile raw(AnalyticsManager::eventsFileName());
    QVERIFY(raw.open(QIODevice::ReadOnly));
    // QDataStream writes qint32 big-endian by default, so the first four bytes are the count, 4.
    QCOMPARE(raw.read(4), QByteArray("\0\0\0\4", 4));
    raw.close();
    bool ok = false;
    const QList<Event> kept = readEventsFile(&ok);
    QVERIFY(ok);
    QCOMPARE(kept.size(), 4);
    QSet<QString> savedGoogle;
    QSet<QString> savedAmplitude;
    // Each kept entry belongs to service 0 or 1, and its ID must be one that service reported
    // failing.
    for (const Event &event : kept) {
        QCOMPARE(event.category, QStringLiteral("SESSION"));
        QVERIFY(event.serviceIndex == 0 || event.serviceIndex == 1);
        (event.serviceIndex == 0 ? savedGoogle : savedAmplitude).insert(event.eventId);
    }
    const QStringList failedGoogle = ids(googleError);
    const QStringList failedAmplitude = ids(amplitudeError);
    QCOMPARE(savedGoogle, QSet<QString>(failedGoogle.begin(), failedGoogle.end()));
    QCOMPARE(savedAmplitude, QSet<QString>(failedAmplitude.begin(), failedAmplitude.end()));
    // Only the ends are fixed: the order of the two services' copies of one event is not checked.
    QCOMPARE(kept.at(0).name, QStringLiteral("FIRST_LAUNCH"));
    QCOMPARE(kept.at(3).name, QStringLiteral("START"));

    // The next run resends them, oldest first, under their own IDs.
    manager.reset();
    m_failing = false;
    // The new manager loads the file when built and, resending every Soon, delivers all four with
    // no new send.
    manager = makeManager(Soon);
    QSignalSpy googleOk(service(manager.get(), 0), &AnalyticsService::success);
    QSignalSpy amplitudeOk(service(manager.get(), 1), &AnalyticsService::success);
    QTRY_COMPARE(googleOk.count() + amplitudeOk.count(), 4);
    QStringList delivered = ids(googleOk) + ids(amplitudeOk);
    QStringList expected;
    for (const Event &event : kept)
        expected.append(event.eventId);
    // Sorted because deliveries to the two services interleave in no fixed order.
    delivered.sort();
    expected.sort();
    QCOMPARE(delivered, expected);

    announceQuit();
    QVERIFY(!QFileInfo::exists(AnalyticsManager::eventsFileName()));
}

// The kept list never exceeds MaxPendingEvents; when full, the oldest entries give way.
void TestAnalyticsManager::boundDropsOldestEvents()
{
    // Five more than the bound, so the manager must drop the oldest five when loading.
    const int stored = AnalyticsManager::MaxPendingEvents + 5;
    QList<Event> old;
    for (int i = 0; i < stored; ++i)
        old.append({0, QStringLiteral("{old-%1}").arg(i), QStringLiteral("OLD"), QString::number(i)});
    QVERIFY(writeEventsFile(eventsFile(old)));

    m_failing = true;
    // Never keeps the old entries from being resent during the test, so the only traffic is the
    // new event's two failures.
    auto manager = makeManager(Never);
    QSignalSpy googleError(service(manager.get(), 0), &AnalyticsService::error);
    QSignalSpy amplitudeError(service(manager.get(), 1), &AnalyticsService::error);
    manager->sendEvent(QStringLiteral("SESSION"), QStringLiteral("START"));
    QTRY_COMPARE(googleError.count() + amplitudeError.count(), 2);

    announceQuit();
    bool ok = false;
    const QList<Event> kept = readEventsFile(&ok);
    QVERIFY(ok);
    QCOMPARE(kept.size(), AnalyticsManager::MaxPendingEvents);
    // The five beyond the bound went at the start, two more for the new failures.
    QCOMPARE(kept.first().eventId, QStringLiteral("{old-7}"));
    // Traced with bound M: loading keeps old-5 to old-(M+4), the two new failures push out old-5
    // and old-6, so old-7 is first and old-(M+4) is third from last.
    QCOMPARE(kept.at(kept.size() - 3).eventId, QStringLiteral("{old-%1}").arg(stored - 1));
    QCOMPARE(kept.at(kept.size() - 2).category, QStringLiteral("SESSION"));
    QCOMPARE(kept.last().category, QStringLiteral("SESSION"));
}

void TestAnalyticsManager::damagedEventsFile_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("delivered");

    // All three are for service 0, so each delivery shows up in the one spy.
    const QList<Event> three = {{0, QStringLiteral("{a}"), QStringLiteral("SESSION"), QStringLiteral("START")},
                                {0, QStringLiteral("{b}"), QStringLiteral("SESSION"), QStringLiteral("START")},
                                {0, QStringLiteral("{c}"), QStringLiteral("SESSION"), QStringLiteral("START")}};
    // Only three records follow a count of ten: the manager keeps what it could read.
    QTest::newRow("count larger than the events")
        << eventsFile(three, 10) << QStringList{QStringLiteral("{a}"), QStringLiteral("{b}"), QStringLiteral("{c}")};
    // Count three, but two records and then bytes that do not form a third; the two good records
    // are still delivered.
    QTest::newRow("garbage after two events") << eventsFile(three.mid(0, 2), 3) + QByteArray("\x7f\xff\xff\xf0junk", 8)
                                              << QStringList{QStringLiteral("{a}"), QStringLiteral("{b}")};
    // A negative count gives no events.
    QTest::newRow("negative count") << eventsFile(three, -1) << QStringList{};
    QTest::newRow("count 0") << eventsFile({}, 0) << QStringList{};
    QTest::newRow("empty file") << QByteArray() << QStringList{};
    // Two records with the same ID are delivered once.
    QTest::newRow("the same event twice")
        << eventsFile(three.mid(0, 1) + three.mid(0, 1)) << QStringList{QStringLiteral("{a}")};
}

// Whatever a damaged file yields is delivered, and the file is gone after quit.
void TestAnalyticsManager::damagedEventsFile()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, delivered);
    QVERIFY(writeEventsFile(file));

    // Soon resends whatever was loaded without a new send.
    auto manager = makeManager(Soon);
    QSignalSpy googleOk(service(manager.get(), 0), &AnalyticsService::success);
    QTRY_COMPARE(ids(googleOk), delivered);
    // The list must still be the same after a further round trip, so no late extra delivery
    // slipped in.
    QVERIFY(m_server->roundTrip());
    QCOMPARE(ids(googleOk), delivered);
    // One request per delivered event: nothing dropped reached the server.
    QCOMPARE(m_server->requests().size(), delivered.size());

    announceQuit();
    QVERIFY(!QFileInfo::exists(AnalyticsManager::eventsFileName()));
}

// Loaded entries for an unknown or disabled service are discarded, and the rest is delivered.
void TestAnalyticsManager::eventsOfUnknownOrDisabledServicesAreDropped()
{
    // Kept by a run whose Amplitude key has since been removed, and by an
    // unknown service: neither may hold up the event behind them.
    m_settings->setAmplitudeApiKey(QString());
    QVERIFY(writeEventsFile(
        eventsFile({{7, QStringLiteral("{unknown}"), QStringLiteral("SESSION"), QStringLiteral("START")},
                    {1, QStringLiteral("{amplitude}"), QStringLiteral("SESSION"), QStringLiteral("START")},
                    {0, QStringLiteral("{google}"), QStringLiteral("TASK"), QStringLiteral("ADD")}})));

    auto manager = makeManager(Soon);
    QSignalSpy googleOk(service(manager.get(), 0), &AnalyticsService::success);
    // Index 7 matches no service and index 1 is disabled, so only the {google} entry is sent.
    QTRY_COMPARE(ids(googleOk), QStringList{QStringLiteral("{google}")});
    // A single request: the discarded entries were never sent.
    QCOMPARE(m_server->requests().size(), 1);
    QCOMPARE(FormFields::value(FormFields::decode(m_server->lastRequest().body), QStringLiteral("ec")),
             QStringLiteral("TASK"));

    // The cycle ended: a new failure is resent as usual.
    m_failing = true;
    QSignalSpy googleError(service(manager.get(), 0), &AnalyticsService::error);
    manager->sendEvent(QStringLiteral("SESSION"), QStringLiteral("START"));
    // Resent every 20 ms while it fails: it may fail more than once before the check.
    QTRY_VERIFY(googleError.count() >= 1);
    m_failing = false;
    // The first success plus the new event.
    QTRY_COMPARE(googleOk.count(), 2);

    announceQuit();
    QVERIFY(!QFileInfo::exists(AnalyticsManager::eventsFileName()));
}

// A load or save of the events file that fails is logged with its path, and the manager keeps
// running.
void TestAnalyticsManager::unusableEventsFileIsLogged()
{
    // A folder where the file should be: it can be neither read nor replaced.
    const QString path = AnalyticsManager::eventsFileName();
    // mkpath makes a folder at the file's own path.
    QVERIFY(QDir().mkpath(path));
    // Cleared so only this manager's messages are matched.
    m_log->lines.clear();

    m_failing = true;
    auto manager = makeManager(Never);
    // The load failure is logged while the manager is built, before any event is sent.
    QVERIFY2(m_log->all().contains(QStringLiteral("Unable to load local events. Path: %1").arg(path)),
             qPrintable(m_log->all()));
    QSignalSpy googleError(service(manager.get(), 0), &AnalyticsService::error);
    manager->sendEvent(QStringLiteral("SESSION"), QStringLiteral("START"));
    QTRY_COMPARE(googleError.count(), 1);

    announceQuit();
    // The save on quit fails and is logged with an error text, whose wording is not checked.
    QVERIFY2(m_log->all().contains(QStringLiteral("Unable to save local events. Path: %1; Error: ").arg(path)),
             qPrintable(m_log->all()));
    // The folder is left in place.
    QVERIFY(QFileInfo(path).isDir());
}

// Destroying the manager while its requests are still open must leave the sent flags untouched.
void TestAnalyticsManager::destroyedWhileRequestsRun()
{
    // A silent answer leaves each request open, so all four are still running when the manager
    // goes.
    m_failure = HttpFixture::Response::silent();
    m_failing = true;
    Settings *settings = m_settings.get();
    settings->setClientLogin(QStringLiteral("anna@example.org"));
    settings->setFirstLaunchDateTime(QDateTime(QDate(2019, 3, 5), QTime(14, 7, 9)));
    auto manager = makeManager(Never);

    manager->sendEvent(QStringLiteral("SESSION"), QStringLiteral("START"));
    manager->sendSubscribeNewsRequest();
    manager->sendAuthEvent();
    // Four requests: the event to each of the two services, the subscription and the statistics
    // request.
    QVERIFY(m_server->waitForRequests(4));
    manager.reset();
    m_server->closeConnections();
    QCoreApplication::processEvents();
    // Runs posted work and deferred deletions now, so anything tied to the destroyed manager's
    // requests happens inside this test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Nothing completed, so neither sent flag may be set.
    QVERIFY(!settings->subscribeNewsRequestSent());
    QVERIFY(!settings->authRequestSent());
}

// The subscription request has the expected method, path, headers in order, credentials and exact
// JSON body.
void TestAnalyticsManager::subscriptionRequest()
{
    Settings *settings = m_settings.get();
    // The quote and plus in the login check JSON escaping, and that the plus reaches the body
    // unchanged.
    settings->setClientLogin(QStringLiteral("an\"na+news@example.org"));
    auto manager = makeManager(Never);

    manager->sendSubscribeNewsRequest();
    // The flag is set once the request has been answered; init's handler answers 200 here.
    QTRY_VERIFY(settings->subscribeNewsRequestSent());

    const HttpFixture::Request request = m_server->lastRequest();
    // One run of this program has LC_ALL=ru_RU.UTF-8.
    const QString listId = qgetenv("LC_ALL").startsWith("ru_RU") ? RussianListId : DefaultListId;
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.path, QStringLiteral("/3.0/lists/%1/members").arg(listId).toUtf8());
    QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
    // Basic authentication: Base64 of the fixed prefix and the key joined by a colon.
    QCOMPARE(request.header("Authorization"), "Basic " + QByteArray("sqbhkaori:" + MailingListKey.toUtf8()).toBase64());
    int contentType = -1;
    int authorization = -1;
    // Finds each header's position by case-insensitive name; Content-Type must come before
    // Authorization.
    for (int i = 0; i < request.headers.size(); ++i) {
        const QByteArray name = request.headers.at(i).first.toLower();
        if (name == "content-type")
            contentType = i;
        else if (name == "authorization")
            authorization = i;
    }
    QVERIFY(contentType >= 0 && contentType < authorization);
    // Exact bytes: QJsonDocument's indented layout with four spaces and a final newline, the quote
    // written as \".
    QCOMPARE(request.body,
             QByteArray("{\n"
                        "    \"email_address\": \"an\\\"na+news@example.org\",\n"
                        "    \"status\": \"subscribed\"\n"
                        "}\n"));
}

void TestAnalyticsManager::subscriptionOutcome_data()
{
    QTest::addColumn<HttpFixture::Response>("firstAnswer");
    QTest::addColumn<bool>("sentAtOnce");

    QTest::newRow("accepted") << HttpFixture::Response::ok("{\"status\":\"subscribed\"}", "application/json") << true;
    // A 400 whose JSON title is Member Exists counts as done, like a success; other 400s, a
    // plain-text 400 with the same words, a server error and a dropped connection are retried.
    QTest::newRow("already on the list")
        << HttpFixture::Response::withStatus(400, "{\"status\": 400, \"title\": \"Member Exists\"}") << true;
    QTest::newRow("HTTP 400 for another reason")
        << HttpFixture::Response::withStatus(400, "{\"status\": 400, \"title\": \"Invalid Resource\"}") << false;
    QTest::newRow("HTTP 400 without a JSON body") << HttpFixture::Response::withStatus(400, "Member Exists") << false;
    QTest::newRow("server error") << HttpFixture::Response::withStatus(500) << false;
    QTest::newRow("connection dropped") << HttpFixture::Response::dropped() << false;
}

// Some answers count as sent at once; the others must lead to exactly one retry with the same
// body.
void TestAnalyticsManager::subscriptionOutcome()
{
    QFETCH(HttpFixture::Response, firstAnswer);
    QFETCH(bool, sentAtOnce);

    Settings *settings = m_settings.get();
    settings->setClientLogin(QStringLiteral("anna@example.org"));
    // With no handler the fixture answers from its queue, so firstAnswer goes to the first request
    // only.
    m_server->setHandler(nullptr);
    m_server->enqueue(firstAnswer);
    auto manager = makeManager(Never);

    manager->sendSubscribeNewsRequest();
    // For the failing rows this wait also needs the retry to succeed.
    QTRY_VERIFY(settings->subscribeNewsRequestSent());
    // A request that counted as sent is not repeated; any other is, later.
    QVERIFY(m_server->roundTrip());
    // Accepted rows need one request, the others exactly one retry.
    QCOMPARE(m_server->requests().size(), sentAtOnce ? 1 : 2);
    QCOMPARE(m_server->requests().constLast().body, m_server->requests().constFirst().body);
}

void TestAnalyticsManager::statisticsRequest_data()
{
    QTest::addColumn<bool>("legacy");

    QTest::newRow("first launch") << false;
    QTest::newRow("legacy first launch") << true;
}

// A statistics request that fails once is retried, then marks itself sent and clears the launch
// time it reported.
void TestAnalyticsManager::statisticsRequest()
{
    QFETCH(bool, legacy);

    Settings *settings = m_settings.get();
    settings->setClientLogin(QStringLiteral("anna+stats@example.org"));
    const QDateTime launch(QDate(2019, 3, 5), QTime(14, 7, 9));
    if (legacy)
        settings->setLegacyFirstLaunchDateTime(launch);
    else
        settings->setFirstLaunchDateTime(launch);
    // The first try fails; the retry goes through.
    m_server->enqueue(HttpFixture::Response::withStatus(503));
    // Removed after enqueuing, so the queued 503 answers the first request rather than init's
    // handler.
    m_server->setHandler(nullptr);
    auto manager = makeManager(Never);

    if (legacy)
        manager->sendLegacyAuthEvent();
    else
        manager->sendAuthEvent();
    // Only the flag of the variant called is set; the other stays false.
    QTRY_VERIFY(legacy ? settings->legacyAuthRequestSent() : settings->authRequestSent());
    QCOMPARE(legacy ? settings->authRequestSent() : settings->legacyAuthRequestSent(), false);
    // After success the launch time that went into the request is cleared.
    QVERIFY(!(legacy ? settings->legacyFirstLaunchDateTime() : settings->firstLaunchDateTime()).isValid());

    const QList<HttpFixture::Request> requests = m_server->requests();
    // The 503 and the retry, both checked the same way.
    QCOMPARE(requests.size(), 2);
    for (const HttpFixture::Request &request : requests) {
        QCOMPARE(request.method, QByteArray("GET"));
        QVERIFY(request.header("Authorization").isEmpty());
        const QByteArray path = request.path.left(request.path.indexOf('?'));
        QCOMPARE(path, QByteArray("/stats/add_user.php"));
        // Everything after the first '?' is the query; FormFields::decode reads it as it reads
        // form bodies.
        const QByteArray query = request.path.mid(request.path.indexOf('?') + 1);
        // A "+" in the login would read as a blank.
        QVERIFY2(!query.contains('+') && !query.contains(' '), query.constData());
        const FormItems expected = {{QStringLiteral("userid"), QStringLiteral("anna+stats@example.org")},
                                    {QStringLiteral("campaignid"),
                                     legacy ? QStringLiteral("LEGACY_MAC") : QStringLiteral("DESKTOP_MAC")},
                                    {QStringLiteral("date"), QStringLiteral("2019:03:05 14:07:09")}};
        // The date field separates its date parts with colons, not dashes.
        QCOMPARE(FormFields::decode(query), expected);
    }
}

void TestAnalyticsManager::subscriptionAndStatisticsIdleWithoutSettings_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QVariantMap>("changes");

    // Blanking both list IDs leaves no list to choose, whatever the locale.
    const QVariantMap listIds = {{QStringLiteral("mailingListDefaultId"), QString()},
                                 {QStringLiteral("mailingListRussianId"), QString()}};
    QTest::newRow("subscription: no address")
        << QStringLiteral("subscribe") << QVariantMap{{QStringLiteral("mailingListAddress"), QString()}};
    QTest::newRow("subscription: no key")
        << QStringLiteral("subscribe") << QVariantMap{{QStringLiteral("mailingListApiKey"), QString()}};
    QTest::newRow("subscription: no list") << "subscribe" << listIds;
    QTest::newRow("subscription: no login")
        << QStringLiteral("subscribe") << QVariantMap{{QStringLiteral("clientLogin"), QString()}};
    // The key may not go over plain http to a host other than the fixture's.
    QTest::newRow("subscription: key over plain http to another host")
        << QStringLiteral("subscribe")
        << QVariantMap{{QStringLiteral("mailingListAddress"), QStringLiteral("http://192.0.2.1")}};
    QTest::newRow("statistics: no address")
        << QStringLiteral("auth") << QVariantMap{{QStringLiteral("statisticsAddress"), QString()}};
    QTest::newRow("statistics: no login")
        << QStringLiteral("auth") << QVariantMap{{QStringLiteral("clientLogin"), QString()}};
    QTest::newRow("statistics: no first launch")
        << QStringLiteral("auth") << QVariantMap{{QStringLiteral("firstLaunchDateTime"), QDateTime()}};
    QTest::newRow("legacy statistics: no address")
        << QStringLiteral("legacy") << QVariantMap{{QStringLiteral("statisticsAddress"), QString()}};
    QTest::newRow("statistics: plain http to another host")
        << QStringLiteral("auth")
        << QVariantMap{{QStringLiteral("statisticsAddress"), QStringLiteral("http://192.0.2.1")}};
    QTest::newRow("legacy statistics: plain http to another host")
        << QStringLiteral("legacy")
        << QVariantMap{{QStringLiteral("statisticsAddress"), QStringLiteral("http://stats.example.org")}};
    // A scheme other than http or https is refused even for a local host.
    QTest::newRow("statistics: neither http nor https")
        << QStringLiteral("auth")
        << QVariantMap{{QStringLiteral("statisticsAddress"), QStringLiteral("ftp://127.0.0.1")}};
}

// Each row takes away one needed setting or gives an address that may not be used, so the call
// must send nothing and set no flag.
void TestAnalyticsManager::subscriptionAndStatisticsIdleWithoutSettings()
{
    QFETCH(QString, call);
    QFETCH(QVariantMap, changes);

    Settings *settings = m_settings.get();
    settings->setClientLogin(QStringLiteral("anna@example.org"));
    settings->setFirstLaunchDateTime(QDateTime(QDate(2019, 3, 5), QTime(14, 7, 9)));
    // Login and both launch times are set, so each row fails only for its own change.
    settings->setLegacyFirstLaunchDateTime(QDateTime(QDate(2018, 1, 2), QTime(3, 4, 5)));
    applySettings(changes);
    auto manager = makeManager(Never);

    if (call == QLatin1String("subscribe"))
        manager->sendSubscribeNewsRequest();
    else if (call == QLatin1String("auth"))
        manager->sendAuthEvent();
    else
        manager->sendLegacyAuthEvent();
    // A round trip confirms nothing was sent before it.
    QVERIFY(m_server->roundTrip());
    QCOMPARE(m_server->requests().size(), 0);
    // No call may set any sent flag without sending.
    QVERIFY(!settings->subscribeNewsRequestSent());
    QVERIFY(!settings->authRequestSent());
    QVERIFY(!settings->legacyAuthRequestSent());
}

// The GUI-less main creates a QCoreApplication, whose aboutToQuit signal announceQuit emits.
QTEST_GUILESS_MAIN(TestAnalyticsManager)
#include "tst_analyticsmanager.moc"
