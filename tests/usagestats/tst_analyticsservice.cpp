/*
 * Runs the Google and Amplitude analytics services against a local HTTP fixture and checks what
 * each puts on the wire and which signal it reports. init builds a fresh fixture before every test
 * function and every data row, and cleanup drops it, so recorded requests and connection counts
 * never carry over. Each test points a service at the fixture with setServiceUrl, sends events,
 * and waits on QSignalSpy for success or error. It then decodes the recorded body with FormFields
 * and compares fields. Data-driven tests run the same checks on both services through makeService,
 * and fixture responses or handlers decide the outcome.
 */
#include "amplitudeanalyticsservice.h"
#include "formfields.h"
#include "googleanalyticsservice.h"
#include "httpfixture.h"
#include "networkhandler.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QtTest>

#include <memory>

namespace {

// Only unreserved characters, percent escapes and the form's separators.
bool isFullyEncoded(const QByteArray &body)
{
    // Each byte must be unreserved, a percent sign or a form separator. A byte of a multibyte
    // UTF-8 sequence is outside every range whether char is signed or not, so any raw non-ASCII
    // text fails. So do a space and an unescaped '+': "C++" fails, and "C%2B%2B" passes.
    for (const char c : body) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'
            || c == '.' || c == '_' || c == '~' || c == '%' || c == '&' || c == '=';
        if (!plain)
            return false;
    }
    // An empty body passes, so the decoded-field checks that follow are what catch missing
    // content.
    return true;
}

// Any kind other than "google" gives the Amplitude service, so data rows use only these two
// spellings.
std::unique_ptr<AnalyticsService> makeService(const QString &kind, const QString &key, const QString &userId)
{
    if (kind == QLatin1String("google"))
        return std::make_unique<GoogleAnalyticsService>(key, userId);
    return std::make_unique<AmplitudeAnalyticsService>(key, userId);
}

// Port 0 lets the system pick a free loopback port. The server closes when it goes out of scope on
// return, so a connection to the returned port is refused, which models a server that is down.
quint16 deadPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

} // namespace

class TestAnalyticsService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void googleSendsEventFields_data();
    void googleSendsEventFields();
    void amplitudeSendsJsonEvent();
    void valuesArriveAsGiven_data();
    void valuesArriveAsGiven();
    void sendsNothingWhileKeyOrAddressIsEmpty_data();
    void sendsNothingWhileKeyOrAddressIsEmpty();
    void reportsEachOutcome_data();
    void reportsEachOutcome();
    void concurrentEventsKeepTheirIds();
    void destroyedWithEventInFlight();

private:
    std::unique_ptr<HttpFixture> m_server;
};

void TestAnalyticsService::initTestCase()
{
    // Registered once for the whole run, so HttpFixture::Request values can be held in QVariant as
    // Qt's queued signals and spies need.
    qRegisterMetaType<HttpFixture::Request>();
}

void TestAnalyticsService::init()
{
    // init runs before each data row as well as each function, so every row starts with an empty
    // request log and zero connections.
    m_server = std::make_unique<HttpFixture>();
    QVERIFY(m_server->listen());
}

void TestAnalyticsService::cleanup()
{
    // Dropping the fixture here lets the next row's init start a fresh one.
    m_server.reset();
}

void TestAnalyticsService::googleSendsEventFields_data()
{
    QTest::addColumn<QString>("appVersion");
    QTest::addColumn<FormItems>("expected");

    // FormItems is compared as an ordered list, so this fixes both the values and their order. The
    // braces in cid are expected exactly as given to the constructor.
    const FormItems base = {{QStringLiteral("v"), QStringLiteral("1")},
                            {QStringLiteral("t"), QStringLiteral("event")},
                            {QStringLiteral("tid"), QStringLiteral("UA-1-2")},
                            {QStringLiteral("cid"), QStringLiteral("{user-1}")},
                            {QStringLiteral("ec"), QStringLiteral("SESSION")},
                            {QStringLiteral("ea"), QStringLiteral("START")}};
    QTest::newRow("without a version: the six event items") << QString() << base;
    // With a version set, an and av follow the six base items. An empty version leaves both out.
    QTest::newRow("with a version: application name and version last")
        << QStringLiteral("1.4.2")
        << (base
            + FormItems{{QStringLiteral("an"), QStringLiteral("Zelvora")},
                        {QStringLiteral("av"), QStringLiteral("1.4.2")}});
}

void TestAnalyticsService::googleSendsEventFields()
{
    QFETCH(QString, appVersion);
    QFETCH(FormItems, expected);

    GoogleAnalyticsService service(QStringLiteral("UA-1-2"), QStringLiteral("{user-1}"));
    service.setServiceUrl(m_server->url());
    service.setAppVersion(appVersion);
    QSignalSpy success(&service, &AnalyticsService::success);

    // The id e1 belongs to the caller. It comes back in the success signal but must not appear in
    // the posted body.
    service.sendEvent(QStringLiteral("e1"), QStringLiteral("SESSION"), QStringLiteral("START"));
    QTRY_COMPARE(success.count(), 1);
    QCOMPARE(success.at(0).at(0).toString(), QStringLiteral("e1"));

    const HttpFixture::Request request = m_server->lastRequest();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.path, QByteArray("/collect"));
    QCOMPARE(request.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
    QCOMPARE(FormFields::decode(request.body), expected);
    QVERIFY(!request.body.contains("e1"));
    // Google's batch address is the service address with path /batch.
    QCOMPARE(service.eventBatchUrl(), m_server->url(QStringLiteral("/batch")));
}

void TestAnalyticsService::amplitudeSendsJsonEvent()
{
    // The user id has an '@', which the form encoding must escape.
    AmplitudeAnalyticsService service(QStringLiteral("key-1"), QStringLiteral("someone@example.org"));
    service.setServiceUrl(m_server->url());
    QSignalSpy success(&service, &AnalyticsService::success);

    service.sendEvent(QStringLiteral("e2"), QStringLiteral("A"), QStringLiteral("B"));
    QTRY_COMPARE(success.count(), 1);

    const HttpFixture::Request request = m_server->lastRequest();
    QCOMPARE(request.path, QByteArray("/httpapi"));
    QCOMPARE(request.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
    const FormItems items = FormFields::decode(request.body);
    QCOMPARE(items.size(), 2);
    QCOMPARE(items.at(0), qMakePair(QStringLiteral("api_key"), QStringLiteral("key-1")));
    QCOMPARE(items.at(1).first, QStringLiteral("event"));
    // The event value is indented JSON with a trailing newline. Its keys come in sorted order, and
    // event_type joins category and name with '_', so A and B give A_B.
    QCOMPARE(items.at(1).second,
             QStringLiteral("{\n    \"event_type\": \"A_B\",\n    \"user_id\": \"someone@example.org\"\n}\n"));
    // Amplitude has no separate batch address: it equals the event address.
    QCOMPARE(service.eventBatchUrl(), service.eventUrl());
}

void TestAnalyticsService::valuesArriveAsGiven_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("userId");

    // '+' would decode to a space, and '&' or '=' would split the form into wrong fields, if left
    // raw.
    const QString plusAndAmpersand = QStringLiteral("C++ & more=1");
    const QString nonAscii = QStringLiteral("Zürich – 日本 ✓");
    // "%1" would be replaced if passed through QString::arg, and "%41" would become another
    // character if decoded twice, so either mistake shows up in the comparison.
    const QString percent = QStringLiteral("100% %2 done");
    for (const QString &kind : {QStringLiteral("google"), QStringLiteral("amplitude")}) {
        QTest::addRow("%s: plus, ampersand, equals", qPrintable(kind))
            << kind << plusAndAmpersand << QStringLiteral("a+b") << QStringLiteral("x+y@z&w");
        QTest::addRow("%s: non-ASCII", qPrintable(kind))
            << kind << nonAscii << QStringLiteral("naïve") << QStringLiteral("Jürgen");
        QTest::addRow("%s: percent signs and placeholders", qPrintable(kind))
            << kind << percent << QStringLiteral("%1") << QStringLiteral("%41");
    }
}

void TestAnalyticsService::valuesArriveAsGiven()
{
    QFETCH(QString, kind);
    QFETCH(QString, category);
    QFETCH(QString, name);
    QFETCH(QString, userId);

    // The key also holds '+' and '&', so the tid or api_key field tests encoding as well.
    auto service = makeService(kind, QStringLiteral("k+1&2"), userId);
    service->setServiceUrl(m_server->url());
    QSignalSpy success(service.get(), &AnalyticsService::success);

    service->sendEvent(QStringLiteral("id"), category, name);
    QTRY_COMPARE(success.count(), 1);

    const QByteArray body = m_server->lastRequest().body;
    // On failure the raw body is printed, to show which byte was left unescaped.
    QVERIFY2(isFullyEncoded(body), body.constData());
    const FormItems items = FormFields::decode(body);
    if (kind == QLatin1String("google")) {
        QCOMPARE(FormFields::value(items, QStringLiteral("tid")), QStringLiteral("k+1&2"));
        QCOMPARE(FormFields::value(items, QStringLiteral("cid")), userId);
        QCOMPARE(FormFields::value(items, QStringLiteral("ec")), category);
        QCOMPARE(FormFields::value(items, QStringLiteral("ea")), name);
    } else {
        QCOMPARE(FormFields::value(items, QStringLiteral("api_key")), QStringLiteral("k+1&2"));
        const QJsonObject event =
            QJsonDocument::fromJson(FormFields::value(items, QStringLiteral("event")).toUtf8()).object();
        // Amplitude's values travel inside the JSON, so category and name are checked through
        // event_type.
        QCOMPARE(event.value(QStringLiteral("event_type")).toString(), category + QLatin1Char('_') + name);
        QCOMPARE(event.value(QStringLiteral("user_id")).toString(), userId);
    }
}

void TestAnalyticsService::sendsNothingWhileKeyOrAddressIsEmpty_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("withAddress");

    for (const QString &kind : {QStringLiteral("google"), QStringLiteral("amplitude")}) {
        QTest::addRow("%s: empty key", qPrintable(kind)) << kind << QString() << true;
        QTest::addRow("%s: empty address", qPrintable(kind)) << kind << QStringLiteral("key") << false;
        // A service built with an empty key and never given an address is disabled by default.
        QTest::addRow("%s: both empty (the default)", qPrintable(kind)) << kind << QString() << false;
    }
}

void TestAnalyticsService::sendsNothingWhileKeyOrAddressIsEmpty()
{
    QFETCH(QString, kind);
    QFETCH(QString, key);
    QFETCH(bool, withAddress);

    auto service = makeService(kind, key, QStringLiteral("user"));
    if (withAddress)
        service->setServiceUrl(m_server->url());
    // isEnabled must be false if either the key or the address is empty.
    QVERIFY(!service->isEnabled());
    QSignalSpy success(service.get(), &AnalyticsService::success);
    QSignalSpy error(service.get(), &AnalyticsService::error);

    service->sendEvent(QStringLiteral("id"), QStringLiteral("SESSION"), QStringLiteral("START"));
    // After a turn through the fixture, the test expects no connection and no signal at all: a
    // disabled service neither sends nor reports an error.
    QVERIFY(m_server->roundTrip());
    QCOMPARE(m_server->connectionCount(), 0);
    QCOMPARE(success.count(), 0);
    QCOMPARE(error.count(), 0);
    if (!withAddress)
        QVERIFY(service->eventUrl().isEmpty());
}

void TestAnalyticsService::reportsEachOutcome_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<HttpFixture::Response>("response");
    QTest::addColumn<bool>("serverDown");
    QTest::addColumn<bool>("delivered");

    for (const QString &kind : {QStringLiteral("google"), QStringLiteral("amplitude")}) {
        // Only a 200 counts as delivered. A server error, a client error, a dropped connection and
        // a refused port each end in the error signal.
        QTest::addRow("%s: 200 is a success", qPrintable(kind))
            << kind << HttpFixture::Response::ok("") << false << true;
        QTest::addRow("%s: 500 is an error", qPrintable(kind))
            << kind << HttpFixture::Response::withStatus(500) << false << false;
        QTest::addRow("%s: 400 is an error", qPrintable(kind))
            << kind << HttpFixture::Response::withStatus(400) << false << false;
        QTest::addRow("%s: dropped connection is an error", qPrintable(kind))
            << kind << HttpFixture::Response::dropped() << false << false;
        // The response is unused in this row, since the service is pointed at a closed port.
        QTest::addRow("%s: no server is an error", qPrintable(kind))
            << kind << HttpFixture::Response() << true << false;
    }
}

void TestAnalyticsService::reportsEachOutcome()
{
    QFETCH(QString, kind);
    QFETCH(HttpFixture::Response, response);
    QFETCH(bool, serverDown);
    QFETCH(bool, delivered);

    auto service = makeService(kind, QStringLiteral("key"), QStringLiteral("user"));
    QUrl address = m_server->url();
    // Only the port changes, so the host stays on loopback and the connection is refused.
    if (serverDown)
        address.setPort(deadPort());
    service->setServiceUrl(address);
    m_server->setDefaultResponse(response);
    QSignalSpy success(service.get(), &AnalyticsService::success);
    QSignalSpy error(service.get(), &AnalyticsService::error);

    service->sendEvent(QStringLiteral("{id-1}"), QStringLiteral("DP_CALENDAR"), QStringLiteral("SELECT_TODAY"));
    // Waits for either signal, and then requires that exactly one of them came.
    QTRY_COMPARE(success.count() + error.count(), 1);
    if (delivered) {
        QCOMPARE(success.at(0), QVariantList{QStringLiteral("{id-1}")});
    } else {
        // The error signal carries the id, category and name of the failed event.
        QCOMPARE(error.at(0),
                 (QVariantList{QStringLiteral("{id-1}"), QStringLiteral("DP_CALENDAR"),
                               QStringLiteral("SELECT_TODAY")}));
    }
    // Exactly one signal per event: a second event's signal comes after any
    // repeat of the first one's.
    service->sendEvent(QStringLiteral("{id-2}"), QStringLiteral("DP_CALENDAR"), QStringLiteral("SELECT_TODAY"));
    QTRY_COMPARE(success.count() + error.count(), 2);
    // The second event's signal lands on the same spy as the first, at index 1, and carries
    // {id-2}.
    QCOMPARE((delivered ? success : error).at(1).at(0).toString(), QStringLiteral("{id-2}"));
}

void TestAnalyticsService::concurrentEventsKeepTheirIds()
{
    GoogleAnalyticsService service(QStringLiteral("UA-1"), QStringLiteral("user"));
    service.setServiceUrl(m_server->url());
    // The handler picks each answer from the request body, so three events sent at once can get
    // different outcomes.
    m_server->setHandler([](const HttpFixture::Request &request) {
        const bool fail = request.body.contains("ea=FAIL");
        HttpFixture::Response response = fail ? HttpFixture::Response::withStatus(503) : HttpFixture::Response::ok("");
        // The first event is answered last.
        response.delayMs = request.body.contains("ea=FIRST") ? 400 : 0;
        return response;
    });
    QSignalSpy success(&service, &AnalyticsService::success);
    QSignalSpy error(&service, &AnalyticsService::error);

    // All three events are sent before any answer arrives, so they are in flight together.
    service.sendEvent(QStringLiteral("one"), QStringLiteral("C"), QStringLiteral("FIRST"));
    service.sendEvent(QStringLiteral("two"), QStringLiteral("C"), QStringLiteral("SECOND"));
    service.sendEvent(QStringLiteral("three"), QStringLiteral("C"), QStringLiteral("FAIL"));
    QTRY_COMPARE(success.count() + error.count(), 3);

    // Signals follow answer order, not send order. SECOND is answered at once and FIRST 400 ms
    // later, so "two" precedes "one", and the 503 for FAIL reaches error with its own id.
    QCOMPARE(success.count(), 2);
    QCOMPARE(success.at(0).at(0).toString(), QStringLiteral("two"));
    QCOMPARE(success.at(1).at(0).toString(), QStringLiteral("one"));
    QCOMPARE(error.count(), 1);
    QCOMPARE(error.at(0), (QVariantList{QStringLiteral("three"), QStringLiteral("C"), QStringLiteral("FAIL")}));
}

void TestAnalyticsService::destroyedWithEventInFlight()
{
    auto service = std::make_unique<AmplitudeAnalyticsService>(QStringLiteral("key"), QStringLiteral("user"));
    service->setServiceUrl(m_server->url());
    // A silent fixture never answers, so the request stays open.
    m_server->setDefaultResponse(HttpFixture::Response::silent());
    QSignalSpy success(service.get(), &AnalyticsService::success);
    QSignalSpy error(service.get(), &AnalyticsService::error);

    service->sendEvent(QStringLiteral("id"), QStringLiteral("SESSION"), QStringLiteral("END"));
    // Waits until the request has reached the fixture, so the service is destroyed mid-request.
    QVERIFY(m_server->waitForRequests(1));
    service.reset();
    // The request ends now if anything of it was left behind.
    m_server->closeConnections();
    QVERIFY(m_server->roundTrip());
    // Neither signal may come after destruction, even once the connection closes.
    QCOMPARE(success.count(), 0);
    QCOMPARE(error.count(), 0);
}

QTEST_GUILESS_MAIN(TestAnalyticsService)
#include "tst_analyticsservice.moc"
