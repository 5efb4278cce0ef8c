#include "calendarmanager.h"
#include "credentialstore.h"
#include "fakewebcalendar.h"
#include "googlecalendar.h"
#include "logcapture.h"
#include "notificationmanager.h"
#include "settings.h"

#include <QDesktopServices>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QtTest>

namespace {

const QString ClientId = QStringLiteral("123456789012-abc.apps.example");
// Characters that change a form body's meaning when sent as they are.
const QString ClientSecret = QStringLiteral("s+cr/t&k=y");
const QString Credential = QStringLiteral("calendar_refresh_token");
const QString Account = QStringLiteral("me@example.org");

CredentialStore &credentials()
{
    static CredentialStore store(QCoreApplication::applicationName());
    store.setTimeout(20000);
    return store;
}

QString storedToken()
{
    QString token;
    if (!credentials().readPassword(Credential, &token))
        return QStringLiteral("<unreachable>");
    return token;
}

// The program also runs where no Secret Service answers (a second run of this test).
bool withoutSecretService()
{
    return !qEnvironmentVariableIsEmpty("ZELVORA_NO_SECRET_SERVICE");
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The sign-in, the refresh at each run and the request operations of a web
// calendar, against a local authorization server and calendar API.
class TestOAuth2Calendar : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    // The desktop's browser: keeps the address it was asked to open.
    void openInBrowser(const QUrl &url) { m_opened.append(url); }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void signInLinksTheAccount();
    void redirectWithAnotherStateIsRefused();
    void busyRedirectPortIsReported();
    void failedCodeExchange_data();
    void failedCodeExchange();
    void emptyAccountNameLinksNothing();
    void linkedBackendDoesNotSignInAgain();
    void everyRunRefreshesTheAccessToken();
    void rotatedRefreshTokenReplacesTheStoredOne();
    void failedRefresh_data();
    void failedRefresh();
    void requestHeadersAndFailures();
    void earlierInstallationsTokenMovesIntoTheStore();
    void serviceWithoutClientIdIsNotAvailable();
    void signInWithoutSecretService();

private:
    std::unique_ptr<GoogleCalendar> backend();
    // A backend whose account the fake holds as linked.
    std::unique_ptr<GoogleCalendar> linkedBackend();
    // The user agrees on the sign-in page: the browser goes to the redirect
    // address with the code and the given state (the request's own when empty).
    int followRedirect(const QString &state = QString());
    void verifyNothingSecretWritten();

    std::unique_ptr<FakeWebCalendar> m_fake;
    std::shared_ptr<LogCapture> m_log;
    QList<QUrl> m_opened;
    QNetworkAccessManager m_browser;
};

void TestOAuth2Calendar::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "openInBrowser");
    m_log = LogCapture::install();
}

void TestOAuth2Calendar::init()
{
    m_fake = std::make_unique<FakeWebCalendar>(ClientId, ClientSecret);
    QVERIFY(m_fake->listen());
    m_fake->api = [](const HttpFixture::Request &request) {
        if (request.method == "GET" && request.url().path() == QLatin1String("/calendar/v3/calendars/primary"))
            return FakeWebCalendar::jsonAnswer({{QStringLiteral("id"), Account}});
        return HttpFixture::Response::withStatus(404);
    };
    Settings *settings = Settings::instance();
    settings->setGoogleCalendarClientId(ClientId);
    settings->setGoogleCalendarClientSecret(ClientSecret);
    settings->setGoogleAccountsAddress(m_fake->address());
    settings->setGoogleApiAddress(m_fake->address());
    settings->setConnectivityProbeHost(QString());
    if (!withoutSecretService())
        QVERIFY(credentials().removePassword(Credential));
    QFile::remove(CalendarManager::settingsPath());
    m_opened.clear();
    m_log->lines.clear();
}

void TestOAuth2Calendar::cleanup()
{
    m_fake.reset();
}

std::unique_ptr<GoogleCalendar> TestOAuth2Calendar::backend()
{
    auto calendar = std::make_unique<GoogleCalendar>(nullptr);
    calendar->setRedirectPort(0);
    return calendar;
}

std::unique_ptr<GoogleCalendar> TestOAuth2Calendar::linkedBackend()
{
    credentials().writePassword(Credential, m_fake->linkAccount());
    return backend();
}

int TestOAuth2Calendar::followRedirect(const QString &state)
{
    const QUrl opened = m_opened.value(0);
    const QString code = m_fake->issueCode(opened);
    QUrl redirect(m_fake->authorization().queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded));
    const QString sentState = state.isEmpty()
        ? m_fake->authorization().queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded)
        : state;
    redirect.setQuery(QStringLiteral("code=%1&state=%2")
                          .arg(QString::fromLatin1(QUrl::toPercentEncoding(code)),
                               QString::fromLatin1(QUrl::toPercentEncoding(sentState))));
    QNetworkReply *reply = m_browser.get(QNetworkRequest(redirect));
    if (!QTest::qWaitFor([reply] { return reply->isFinished(); }, 10000))
        return -1;
    reply->deleteLater();
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

void TestOAuth2Calendar::verifyNothingSecretWritten()
{
    const QByteArray log = m_log->all().toUtf8();
    const QByteArray calendarFile = fileBytes(CalendarManager::settingsPath());
    const QByteArray settingsFile = fileBytes(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                                              + QStringLiteral("/settings.ini"));
    for (const QString &secret : m_fake->secrets()) {
        for (const QByteArray &form : {secret.toUtf8(), QUrl::toPercentEncoding(secret)}) {
            QVERIFY2(!log.contains(form), form.constData());
            QVERIFY2(!calendarFile.contains(form), form.constData());
            QVERIFY2(!settingsFile.contains(form), form.constData());
        }
    }
}

void TestOAuth2Calendar::signInLinksTheAccount()
{
    auto calendar = backend();
    QSignalSpy authorized(calendar.get(), &BaseCalendar::authorized);
    QSignalSpy finished(calendar.get(), &BaseCalendar::signInFinished);
    QVERIFY(!calendar->isAuthorized());

    // WHEN the user starts the sign-in
    calendar->requestAccess();

    // THEN the browser opens the authorization page with the client, the
    // loopback redirect, the scope, a state and an S256 challenge
    QTRY_COMPARE(m_opened.size(), 1);
    const QUrl page = m_opened.at(0);
    QCOMPARE(page.adjusted(QUrl::RemoveQuery).toString(), m_fake->address() + QStringLiteral("/o/oauth2/auth"));
    const QUrlQuery query(page);
    QCOMPARE(query.queryItemValue(QStringLiteral("response_type")), QStringLiteral("code"));
    QCOMPARE(query.queryItemValue(QStringLiteral("client_id"), QUrl::FullyDecoded), ClientId);
    const QUrl redirect(query.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded));
    QCOMPARE(redirect.host(), QStringLiteral("127.0.0.1"));
    QCOMPARE(redirect.path(), QStringLiteral("/cb"));
    QVERIFY(redirect.port() > 0);
    QCOMPARE(query.queryItemValue(QStringLiteral("scope"), QUrl::FullyDecoded),
             QStringLiteral("https://www.googleapis.com/auth/calendar"));
    QVERIFY(query.queryItemValue(QStringLiteral("state")).size() >= 16);
    QCOMPARE(query.queryItemValue(QStringLiteral("code_challenge_method")), QStringLiteral("S256"));
    QCOMPARE(query.queryItemValue(QStringLiteral("code_challenge")).size(), 43);
    QCOMPARE(query.queryItemValue(QStringLiteral("access_type")), QStringLiteral("offline"));
    QCOMPARE(query.queryItemValue(QStringLiteral("approval_prompt")), QStringLiteral("force"));

    // WHEN the user agrees and the browser follows the redirect
    QCOMPARE(followRedirect(), 200);

    // THEN the code is redeemed with the verifier (the fake checks it), the
    // account is named and the refresh token is kept in the credential store
    QTRY_COMPARE(authorized.count(), 1);
    QCOMPARE(authorized.at(0).at(0).toString(), Account);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(m_fake->tokenRequests().size(), 1);
    QCOMPARE(FormFields::value(m_fake->tokenRequests().at(0), QStringLiteral("grant_type")),
             QStringLiteral("authorization_code"));
    QVERIFY(calendar->isAuthorized());
    QCOMPARE(storedToken(), m_fake->refreshToken());
    QVERIFY(
        !QSettings(CalendarManager::settingsPath(), QSettings::IniFormat).contains(QStringLiteral("refresh_token")));

    // AND a new backend reads the link back
    QVERIFY(backend()->isAuthorized());

    // AND a run after it is prepared with the stored token
    QSignalSpy ready(calendar.get(), &BaseCalendar::readyForSync);
    calendar->prepareForSync();
    QTRY_COMPARE(ready.count(), 1);
    verifyNothingSecretWritten();
}

void TestOAuth2Calendar::redirectWithAnotherStateIsRefused()
{
    auto calendar = backend();
    QSignalSpy authorized(calendar.get(), &BaseCalendar::authorized);
    calendar->requestAccess();
    QTRY_COMPARE(m_opened.size(), 1);

    // WHEN a redirect with a state of someone else's request arrives
    followRedirect(QStringLiteral("forged-state"));
    QVERIFY(m_fake->server().roundTrip());

    // THEN its code is not redeemed and nothing is linked
    QCOMPARE(m_fake->tokenRequests().size(), 0);
    QCOMPARE(authorized.count(), 0);
    QVERIFY(!calendar->isAuthorized());

    // WHEN the genuine redirect follows, the sign-in completes
    QCOMPARE(followRedirect(), 200);
    QTRY_COMPARE(authorized.count(), 1);
}

void TestOAuth2Calendar::busyRedirectPortIsReported()
{
    QTcpServer other;
    QVERIFY(other.listen(QHostAddress::LocalHost));
    auto calendar = backend();
    calendar->setRedirectPort(other.serverPort());
    QSignalSpy error(calendar.get(), &BaseCalendar::error);

    // WHEN another program holds the port the answer would come to
    calendar->requestAccess();

    // THEN the user is told and no sign-in page opens
    QCOMPARE(error.count(), 1);
    QVERIFY(error.at(0).at(0).toString().startsWith(QStringLiteral("Unable to start the sign-in")));
    QCoreApplication::processEvents();
    QCOMPARE(m_opened.size(), 0);

    // WHEN the port is free again, the next attempt opens the page
    const quint16 port = other.serverPort();
    other.close();
    calendar->requestAccess();
    QTRY_COMPARE(m_opened.size(), 1);
    const QUrl redirect(QUrlQuery(m_opened.at(0)).queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded));
    QCOMPARE(redirect.port(), int(port));
}

void TestOAuth2Calendar::failedCodeExchange_data()
{
    QTest::addColumn<HttpFixture::Response>("answer");
    QTest::addColumn<bool>("revoked");

    QTest::newRow("400 invalid_grant")
        << FakeWebCalendar::jsonAnswer({{QStringLiteral("error"), QStringLiteral("invalid_grant")}}, 400) << true;
    QTest::newRow("500") << HttpFixture::Response::withStatus(500) << false;
    QTest::newRow("200 without an access token")
        << FakeWebCalendar::jsonAnswer({{QStringLiteral("token_type"), QStringLiteral("Bearer")}}) << false;
}

void TestOAuth2Calendar::failedCodeExchange()
{
    QFETCH(HttpFixture::Response, answer);
    QFETCH(bool, revoked);

    auto calendar = backend();
    QSignalSpy authorized(calendar.get(), &BaseCalendar::authorized);
    QSignalSpy failed(calendar.get(), &BaseCalendar::preparationFailed);
    QSignalSpy revokedSpy(calendar.get(), &BaseCalendar::accessRevoked);
    QSignalSpy finished(calendar.get(), &BaseCalendar::signInFinished);
    calendar->requestAccess();
    QTRY_COMPARE(m_opened.size(), 1);

    // WHEN the token endpoint refuses the code
    m_fake->tokenAnswers.append(answer);
    followRedirect();

    // THEN the sign-in fails and nothing is kept
    QTRY_COMPARE(failed.count(), 1);
    QCOMPARE(revokedSpy.count(), revoked ? 1 : 0);
    QCOMPARE(authorized.count(), 0);
    QVERIFY(!calendar->isAuthorized());
    QCOMPARE(storedToken(), QString());
    // (the user may still be on the service's page)
    QCOMPARE(finished.count(), 0);

    // AND a new sign-in works
    m_opened.clear();
    calendar->requestAccess();
    QTRY_COMPARE(m_opened.size(), 1);
    QCOMPARE(followRedirect(), 200);
    QTRY_COMPARE(authorized.count(), 1);
}

void TestOAuth2Calendar::emptyAccountNameLinksNothing()
{
    m_fake->api = [](const HttpFixture::Request &) {
        return FakeWebCalendar::jsonAnswer({{QStringLiteral("kind"), 1}});
    };
    auto calendar = backend();
    QSignalSpy authorized(calendar.get(), &BaseCalendar::authorized);
    QSignalSpy error(calendar.get(), &BaseCalendar::error);
    QSignalSpy finished(calendar.get(), &BaseCalendar::signInFinished);
    calendar->requestAccess();
    QTRY_COMPARE(m_opened.size(), 1);
    followRedirect();

    QTRY_COMPARE(error.count(), 1);
    QCOMPARE(finished.count(), 1);
    QVERIFY(error.at(0).at(0).toString().startsWith(QStringLiteral("Unable to get your profile details.")));
    QCOMPARE(authorized.count(), 0);
    QVERIFY(!calendar->isAuthorized());
    QCOMPARE(storedToken(), QString());
}

void TestOAuth2Calendar::linkedBackendDoesNotSignInAgain()
{
    auto calendar = linkedBackend();
    QVERIFY(calendar->isAuthorized());
    calendar->requestAccess();
    QVERIFY(m_fake->server().roundTrip());
    QCoreApplication::processEvents();
    QCOMPARE(m_opened.size(), 0);
}

void TestOAuth2Calendar::everyRunRefreshesTheAccessToken()
{
    auto calendar = linkedBackend();
    QSignalSpy ready(calendar.get(), &BaseCalendar::readyForSync);

    for (int run = 1; run <= 2; ++run) {
        calendar->prepareForSync();
        QTRY_COMPARE(ready.count(), run);
        QCOMPARE(m_fake->tokenRequests().size(), run);
        const FormItems refresh = m_fake->tokenRequests().last();
        QCOMPARE(FormFields::value(refresh, QStringLiteral("grant_type")), QStringLiteral("refresh_token"));
        QCOMPARE(FormFields::value(refresh, QStringLiteral("refresh_token")), m_fake->refreshToken());
        QCOMPARE(FormFields::value(refresh, QStringLiteral("client_id")), ClientId);
        QCOMPARE(FormFields::value(refresh, QStringLiteral("client_secret")), ClientSecret);
        const auto names = [&refresh] {
            QStringList keys;
            for (const auto &item : refresh)
                keys.append(item.first);
            return keys;
        }();
        QVERIFY2(!names.contains(QStringLiteral("redirect_uri")), qPrintable(names.join(QLatin1Char(','))));
        // AND the calendar API accepts the fresh token
        QVERIFY(!calendar->accountName().isEmpty());
    }
    verifyNothingSecretWritten();
}

void TestOAuth2Calendar::rotatedRefreshTokenReplacesTheStoredOne()
{
    auto calendar = linkedBackend();
    QSignalSpy ready(calendar.get(), &BaseCalendar::readyForSync);
    const QString first = m_fake->refreshToken();

    // WHEN a refresh returns a new refresh token (the old one is void now)
    m_fake->rotateRefreshToken = true;
    calendar->prepareForSync();
    QTRY_COMPARE(ready.count(), 1);

    // THEN it replaces the stored one, and the next run, also of a new backend, uses it
    QVERIFY(m_fake->refreshToken() != first);
    QCOMPARE(storedToken(), m_fake->refreshToken());
    m_fake->rotateRefreshToken = false;
    auto restarted = backend();
    QSignalSpy restartedReady(restarted.get(), &BaseCalendar::readyForSync);
    restarted->prepareForSync();
    QTRY_COMPARE(restartedReady.count(), 1);
    verifyNothingSecretWritten();
}

void TestOAuth2Calendar::failedRefresh_data()
{
    QTest::addColumn<HttpFixture::Response>("answer");
    QTest::addColumn<bool>("revoked");

    QTest::newRow("400 invalid_grant")
        << FakeWebCalendar::jsonAnswer({{QStringLiteral("error"), QStringLiteral("invalid_grant")}}, 400) << true;
    QTest::newRow("401") << HttpFixture::Response::withStatus(401) << true;
    QTest::newRow("500") << HttpFixture::Response::withStatus(500) << false;
    QTest::newRow("503") << HttpFixture::Response::withStatus(503) << false;
    QTest::newRow("200 with an error") << FakeWebCalendar::jsonAnswer({{QStringLiteral("error"), QStringLiteral("x")}})
                                       << false;
    QTest::newRow("never answers") << HttpFixture::Response::silent() << false;
}

void TestOAuth2Calendar::failedRefresh()
{
    QFETCH(HttpFixture::Response, answer);
    QFETCH(bool, revoked);

    auto calendar = linkedBackend();
    // Short only where the wait is the point: a slow machine must not turn an answer into silence.
    if (answer.action == HttpFixture::Action::NeverAnswer)
        calendar->setRequestTimeout(1500);
    QSignalSpy ready(calendar.get(), &BaseCalendar::readyForSync);
    QSignalSpy failed(calendar.get(), &BaseCalendar::preparationFailed);
    QSignalSpy revokedSpy(calendar.get(), &BaseCalendar::accessRevoked);
    QList<int> order;
    connect(calendar.get(), &BaseCalendar::accessRevoked, this, [&order] { order.append(1); });
    connect(calendar.get(), &BaseCalendar::preparationFailed, this, [&order] { order.append(2); });

    // WHEN the token endpoint fails the refresh
    m_fake->tokenAnswers.append(answer);
    calendar->prepareForSync();

    // THEN the preparation fails (no hang); a refused grant unlinks first
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 15000);
    QCOMPARE(ready.count(), 0);
    QCOMPARE(revokedSpy.count(), revoked ? 1 : 0);
    QCOMPARE(order.first(), revoked ? 1 : 2);
    QCOMPARE(calendar->isAuthorized(), !revoked);
    QCOMPARE(storedToken().isEmpty(), revoked);

    // AND a link that survived is refreshed at the next run
    if (!revoked) {
        calendar->prepareForSync();
        QTRY_COMPARE(ready.count(), 1);
    }
}

void TestOAuth2Calendar::requestHeadersAndFailures()
{
    auto calendar = linkedBackend();
    QSignalSpy ready(calendar.get(), &BaseCalendar::readyForSync);
    QSignalSpy revoked(calendar.get(), &BaseCalendar::accessRevoked);
    calendar->prepareForSync();
    QTRY_COMPARE(ready.count(), 1);

    int status = 200;
    m_fake->api = [&status](const HttpFixture::Request &) {
        return FakeWebCalendar::jsonAnswer({{QStringLiteral("id"), Account}}, status);
    };
    const QVariantMap task{{QStringLiteral("ID"), QStringLiteral("6f0c4e1a-9b2d-4c3e-8f71-0a5b6c7d8e9f")},
                           {QStringLiteral("NAME"), QStringLiteral("Call")},
                           {QStringLiteral("DUE"), QDateTime(QDate(2031, 3, 5), QTime(10, 0), Qt::UTC)},
                           {QStringLiteral("ALLDAY"), true}};

    // GET and DELETE ask for plain-text bodies; the JSON requests carry their type
    m_fake->clearApiRequests();
    QVERIFY(calendar->deleteEvent(QStringLiteral("6f0c4e1a-9b2d-4c3e-8f71-0a5b6c7d8e9f")));
    QVERIFY(calendar->updateEvent(task, {}, {}));
    QVERIFY(!calendar->accountName().isEmpty());
    const QList<HttpFixture::Request> sent = m_fake->apiRequests();
    QCOMPARE(sent.size(), 3);
    const QByteArray bearer = "Bearer " + m_fake->accessToken().toLatin1();
    for (const HttpFixture::Request &request : sent) {
        QCOMPARE(request.header("Authorization"), bearer);
        const bool json = request.method == "PUT";
        QCOMPARE(request.header("Prefer").isEmpty(), json);
        if (json) {
            QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
            QVERIFY(QJsonDocument::fromJson(request.body).isObject());
        } else {
            QCOMPARE(request.header("Prefer"), QByteArray("outlook.body-content-type=\"text\""));
        }
    }

    // A calendar that refuses an event (400, 409, 500) leaves the link alone
    for (int refused : {400, 404, 500}) {
        status = refused;
        QVERIFY(!calendar->updateEvent(task, {}, {}));
        QVERIFY(calendar->isAuthorized());
    }
    QCOMPARE(revoked.count(), 0);

    // An access token the API no longer takes unlinks
    m_fake->revokeGrant();
    status = 200;
    QVERIFY(!calendar->deleteEvent(QStringLiteral("6f0c4e1a-9b2d-4c3e-8f71-0a5b6c7d8e9f")));
    QCOMPARE(revoked.count(), 1);
    QVERIFY(!calendar->isAuthorized());
    QCOMPARE(storedToken(), QString());
    verifyNothingSecretWritten();
}

void TestOAuth2Calendar::earlierInstallationsTokenMovesIntoTheStore()
{
    const QString legacy = m_fake->linkAccount();
    {
        QSettings file(CalendarManager::settingsPath(), QSettings::IniFormat);
        file.setValue(QStringLiteral("refresh_token"), legacy);
        file.setValue(QStringLiteral("account_name"), Account);
    }

    // WHEN a backend reads the link
    auto calendar = backend();
    QVERIFY(calendar->isAuthorized());

    // THEN the token has moved into the credential store and left the file
    QCOMPARE(storedToken(), legacy);
    QSettings file(CalendarManager::settingsPath(), QSettings::IniFormat);
    QVERIFY(!file.contains(QStringLiteral("refresh_token")));
    QCOMPARE(file.value(QStringLiteral("account_name")).toString(), Account);
    QSignalSpy ready(calendar.get(), &BaseCalendar::readyForSync);
    calendar->prepareForSync();
    QTRY_COMPARE(ready.count(), 1);

    // WHEN the link is forgotten, it is gone from the store
    calendar->revokeAccess();
    QVERIFY(!calendar->isAuthorized());
    QCOMPARE(storedToken(), QString());
    QVERIFY(!backend()->isAuthorized());
}

void TestOAuth2Calendar::serviceWithoutClientIdIsNotAvailable()
{
    const CalendarManager::Backends backends = CalendarManager::builtInBackends();
    QVERIFY(backends.available(CalendarManager::GoogleCalendar));
    std::unique_ptr<BaseCalendar> created(backends.create(CalendarManager::GoogleCalendar, nullptr));
    QVERIFY(qobject_cast<GoogleCalendar *>(created.get()));

    Settings::instance()->setGoogleCalendarClientId(QString());
    QVERIFY(!backends.available(CalendarManager::GoogleCalendar));
    QVERIFY(!backends.create(CalendarManager::GoogleCalendar, nullptr));

    CalendarManager manager(CalendarManager::builtInBackends(), NotificationManager::instance());
    QSignalSpy error(&manager, &CalendarManager::error);
    manager.setCalendarService(CalendarManager::GoogleCalendar);
    QCOMPARE(manager.calendarService(), CalendarManager::None);
    QCOMPARE(error.count(), 1);
}

void TestOAuth2Calendar::signInWithoutSecretService()
{
    if (!withoutSecretService())
        QSKIP("Runs where no Secret Service answers");
    auto calendar = backend();
    QSignalSpy authorized(calendar.get(), &BaseCalendar::authorized);
    QSignalSpy error(calendar.get(), &BaseCalendar::error);
    calendar->requestAccess();
    QTRY_COMPARE(m_opened.size(), 1);
    QCOMPARE(followRedirect(), 200);

    // THEN the grant cannot be kept: the user is told, nothing is linked and
    // the token is written nowhere else
    QTRY_COMPARE(error.count(), 1);
    QVERIFY(error.at(0).at(0).toString().contains(QStringLiteral("password store")));
    QCOMPARE(authorized.count(), 0);
    QVERIFY(!calendar->isAuthorized());
    QVERIFY(!backend()->isAuthorized());
    verifyNothingSecretWritten();
}

QTEST_MAIN(TestOAuth2Calendar)
#include "tst_oauth2calendar.moc"
