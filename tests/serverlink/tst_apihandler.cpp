/*
 * Drives ApiHandler against a SyncServerStandIn listening locally and checks both what goes over
 * the wire and what each ApiOperation reports. init() builds a fresh server with one account and a
 * handler pointed at it, so every test starts from revision 0. The server records each call, and
 * the tests read back its method, form fields and body. finish() waits for an operation's finished
 * signal, so a result, error code or server time is read only once the operation is done. Further
 * tests cover refused calls, server address rules, failures on the wire or in the answer, abort,
 * destroying the handler mid-call and relaying proxy credentials.
 */
#include "apihandler.h"
#include "apioperation.h"
#include "logger.h"
#include "scopedproxy.h"
#include "syncserverstandin.h"

#include <QDateTime>
#include <QNetworkReply>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>

#include <memory>

namespace {

// The login holds "+" and "@" so that the form encoding of LOGIN shows in the body.
const QString Login = QStringLiteral("anna+sync@example.org");
// Only the digest of this password is stored for the account; the plain text is used where a call
// takes a plain password.
const QString Password = QStringLiteral("s3cret pa$$");

// Keeps every log line written while it is installed.
class LogCapture : public QsLogging::Destination
{
public:
    // Lines arrive already formatted; the level is ignored because the tests look only at the
    // text.
    void write(const QString &line, QsLogging::Level) override { lines.append(line); }
    QStringList lines;
};

// A task record with NAME and PARENT, which createTask() requires, but with no ID, so the handler
// generates one.
QVariantMap taskRecord(const QString &name)
{
    return {{QStringLiteral("NAME"), name},
            {QStringLiteral("PARENT"), QStringLiteral("inbox-id")},
            {QStringLiteral("MEMO"), QStringLiteral("")},
            {QStringLiteral("PERIOD"), QStringLiteral("")},
            {QStringLiteral("STATE"), 0}};
}

} // namespace

// The sync server's API client against the local stand-in server.
class TestApiHandler : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void getChangesBody();
    void createContextFieldOrder();
    void generatedIdAndTimestamp();
    void valuesSurviveTheForm_data();
    void valuesSurviveTheForm();
    void passwordsNeverLogged();
    void refusedCalls();
    void serverAddress_data();
    void serverAddress();
    void unsafeAddressSendsNothing();
    void accountCalls_data();
    void accountCalls();
    void objectCalls();
    void objectErrors_data();
    void objectErrors();
    void taskDatesArrive_data();
    void taskDatesArrive();
    void folderFlagRoundTrip();
    void failedAnswers_data();
    void failedAnswers();
    void oversizedAnswer();
    void slowAnswer();
    void abortSlowAnswer();
    void operationWithoutReply();
    void handlerGoneBeforeAnswer();
    void proxyCredentialsRelayed();

private:
    // Waits for an operation to end; a null operation gives false, which is how refused calls show
    // up.
    bool finish(ApiOperation *operation);

    std::unique_ptr<SyncServerStandIn> m_server;
    std::unique_ptr<ApiHandler> m_api;
    // The digest of Password, computed once, stored as the account's password and used as the
    // client password.
    QString m_digest;
};

void TestApiHandler::initTestCase()
{
    // Loopback requests go straight to the stand-in whatever the machine's proxy.
    for (const char *name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        qunsetenv(name);
    m_digest = ApiHandler::passwordDigest(Password);
}

void TestApiHandler::init()
{
    // A new server for each test keeps revisions, stored objects and recorded calls from leaking
    // between tests.
    m_server = std::make_unique<SyncServerStandIn>();
    QVERIFY(m_server->listen());
    m_server->addAccount(Login, m_digest);
    // PLATFORM and VERSION open every request body, ahead of the call's own fields.
    m_api = std::make_unique<ApiHandler>(ApiHandler::Parameters{{QStringLiteral("PLATFORM"), QStringLiteral("OSX")},
                                                                {QStringLiteral("VERSION"), QStringLiteral("1.4.2")}});
    m_api->setProbeTarget(QString(), 0);
    QVERIFY(m_api->setServerUrl(m_server->url()));
    m_api->setClientLogin(Login);
    // The client password is the digest itself, and it is sent as PASS unchanged.
    m_api->setClientPassword(m_digest);
}

void TestApiHandler::cleanup()
{
    m_api.reset();
    m_server.reset();
}

bool TestApiHandler::finish(ApiOperation *operation)
{
    if (!operation)
        return false;
    // Checked first because a spy created after the finished signal would wait the full timeout.
    if (operation->isFinished())
        return true;
    QSignalSpy spy(operation, &ApiOperation::finished);
    // Ten seconds at most; wait() is true only if finished was emitted in that time.
    return spy.wait(10000);
}

void TestApiHandler::getChangesBody()
{
    // REVISION is 7, and the fresh account has nothing newer.
    std::unique_ptr<ApiOperation> operation(m_api->getChanges(7));
    QVERIFY(finish(operation.get()));

    const SyncServerStandIn::Call call = m_server->lastCall();
    QCOMPARE(call.request.method, QByteArray("POST"));
    QCOMPARE(call.request.path, QByteArray("/api/1/get_changes_ex"));
    QCOMPARE(call.request.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
    // Order on the wire is the handler parameters, then the call's REVISION, with LOGIN and PASS
    // last. The "+" and "@" in the login become %2B and %40.
    QCOMPARE(call.request.body,
             "PLATFORM=OSX&VERSION=1.4.2&REVISION=7&LOGIN=anna%2Bsync%40example.org&PASS=" + m_digest.toLatin1());

    QVERIFY(operation->isSuccessful());
    // A success reports errorCode -1 and networkErrorCode 0. The list holds only the revision 0 of
    // an account with no objects.
    QCOMPARE(operation->errorCode(), -1);
    QCOMPARE(operation->networkErrorCode(), 0);
    QCOMPARE(operation->result().toList(), QVariantList{0});
    QVERIFY(operation->serverTime() > 0);
}

void TestApiHandler::createContextFieldOrder()
{
    // QVariantMap keeps its keys sorted, so the record's own fields go out alphabetically.
    const QVariantMap context{{QStringLiteral("ID"), QStringLiteral("c-1")},
                              {QStringLiteral("NAME"), QStringLiteral("Home & office")},
                              {QStringLiteral("TIMESTAMP"), 1425196800},
                              {QStringLiteral("MEMO"), QStringLiteral("")}};
    std::unique_ptr<ApiOperation> operation(m_api->createContext(context, 3));
    QVERIFY(finish(operation.get()));

    const SyncServerStandIn::Call call = m_server->lastCall();
    // DUE and START are added although the record lacks them, and fall into alphabetical place
    // among ID, MEMO, NAME and TIMESTAMP.
    QCOMPARE(call.fieldNames(),
             QStringList({QStringLiteral("PLATFORM"), QStringLiteral("VERSION"), QStringLiteral("REVISION"),
                          QStringLiteral("DUE"), QStringLiteral("ID"), QStringLiteral("MEMO"), QStringLiteral("NAME"),
                          QStringLiteral("START"), QStringLiteral("TIMESTAMP"), QStringLiteral("LOGIN"),
                          QStringLiteral("PASS")}));
    // Missing dates and the empty MEMO are sent as the word NULL. A blank is sent as %20 and "&"
    // as %26, and the given TIMESTAMP is kept.
    QVERIFY(call.request.body.contains("&REVISION=3&DUE=NULL&ID=c-1&MEMO=NULL"
                                       "&NAME=Home%20%26%20office&START=NULL&TIMESTAMP=1425196800&"));
    // The result is the new revision: 1 after the account's first change.
    QCOMPARE(operation->result(), QVariant(1));
    // The server decodes the form back to the original text.
    QCOMPARE(m_server->object(Login, QStringLiteral("c-1")).fields.value(QStringLiteral("NAME")),
             QString(QStringLiteral("Home & office")));
}

void TestApiHandler::generatedIdAndTimestamp()
{
    // Seconds taken around both calls bound the generated TIMESTAMP. Both operations are started
    // before either is awaited.
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    std::unique_ptr<ApiOperation> first(m_api->createTask(taskRecord(QStringLiteral("One")), 0));
    std::unique_ptr<ApiOperation> second(m_api->createTask(taskRecord(QStringLiteral("Two")), 0));
    QVERIFY(finish(first.get()));
    QVERIFY(finish(second.get()));
    const qint64 after = QDateTime::currentSecsSinceEpoch();

    const QList<SyncServerStandIn::Call> calls = m_server->calls();
    QCOMPARE(calls.size(), 2);
    QStringList ids;
    for (const auto &call : calls) {
        // Generated values come first, ahead of the record's own keys.
        QCOMPARE(call.fieldNames().mid(2, 3),
                 QStringList({QStringLiteral("REVISION"), QStringLiteral("ID"), QStringLiteral("TIMESTAMP")}));
        const QString id = call.field(QStringLiteral("ID"));
        // 36 characters is a UUID with hyphens but without braces.
        QCOMPARE(id.size(), 36);
        QVERIFY(!id.contains(QLatin1Char('{')) && !id.contains(QLatin1Char('}')));
        QVERIFY(!QUuid(id).isNull());
        const qint64 timestamp = call.field(QStringLiteral("TIMESTAMP")).toLongLong();
        // Both bounds are inclusive since the timestamp is in whole seconds.
        QVERIFY(timestamp >= before && timestamp <= after);
        ids.append(id);
    }
    // Each call gets its own ID.
    QVERIFY(ids.at(0) != ids.at(1));
}

void TestApiHandler::valuesSurviveTheForm_data()
{
    QTest::addColumn<QString>("value");

    // Each value holds something the form would misread if sent raw: "+", "&", "=", "%",
    // non-ASCII, control characters, or NULL inside a longer text.
    QTest::newRow("plus") << "1+1=2";
    QTest::newRow("ampersand and equals") << "salt & pepper=spice";
    QTest::newRow("percent") << "100% done %20";
    QTest::newRow("non-ASCII") << QString::fromUtf8("Z\xc3\xbcrich \xe2\x9c\x93 \xe6\x97\xa5\xe6\x9c\xac");
    QTest::newRow("line break and tab") << "first\nsecond\tthird";
    QTest::newRow("the word NULL inside") << "NULLS and voids";
}

void TestApiHandler::valuesSurviveTheForm()
{
    QFETCH(QString, value);

    // The value goes into NAME, MEMO and PARENT, and ID is fixed so that getTask() can fetch the
    // task back.
    QVariantMap task = taskRecord(value);
    task.insert(QStringLiteral("ID"), QStringLiteral("t-1"));
    task.insert(QStringLiteral("MEMO"), value);
    task.insert(QStringLiteral("PARENT"), value);
    std::unique_ptr<ApiOperation> operation(m_api->createTask(task, 0));
    QVERIFY(finish(operation.get()));
    QVERIFY(operation->isSuccessful());

    const SyncServerStandIn::Call call = m_server->lastCall();
    QCOMPARE(call.field(QStringLiteral("NAME")), value);
    QCOMPARE(call.field(QStringLiteral("MEMO")), value);
    QCOMPARE(call.field(QStringLiteral("PARENT")), value);
    // LOGIN is checked as well, since it too holds reserved characters.
    QCOMPARE(call.field(QStringLiteral("LOGIN")), Login);
    // Nothing but unreserved characters, "%XX", "=" and "&" on the wire.
    for (const char c : call.request.body)
        QVERIFY2(QByteArray("-._~%=&").contains(c) || QChar::fromLatin1(c).isLetterOrNumber(),
                 call.request.body.constData());

    // Reading the task back shows that the server stored exactly the value that was sent.
    std::unique_ptr<ApiOperation> get(m_api->getTask(QStringLiteral("t-1")));
    QVERIFY(finish(get.get()));
    QCOMPARE(get->result().toMap().value(QStringLiteral("NAME")), QVariant(value));
}

void TestApiHandler::passwordsNeverLogged()
{
    // The capture is attached only while the three calls are issued, so each line must be written
    // when the request is made, not when its answer arrives.
    auto capture = std::make_shared<LogCapture>();
    QsLogging::Logger::instance().addDestination(capture);
    std::unique_ptr<ApiOperation> check(m_api->checkLogin(Login, m_digest));
    std::unique_ptr<ApiOperation> change(m_api->changePassword(Login, Password, QStringLiteral("new secret")));
    std::unique_ptr<ApiOperation> changes(m_api->getChanges(0));
    QsLogging::Logger::instance().removeDestination(capture);
    QVERIFY(finish(check.get()) && finish(change.get()) && finish(changes.get()));

    QCOMPARE(capture->lines.size(), 3);
    // The stored digest, the digest of the new password, both plain passwords and the form-encoded
    // plain new password.
    const QStringList secrets{m_digest, ApiHandler::passwordDigest(QStringLiteral("new secret")), Password,
                              QStringLiteral("new secret"), QStringLiteral("new%20secret")};
    for (const QString &line : qAsConst(capture->lines)) {
        // The PASS field is present in each line, but none of the secrets appears in it.
        QVERIFY2(line.contains(QStringLiteral(">>API HANDLER. Requested method: ")), qPrintable(line));
        QVERIFY2(line.contains(QStringLiteral("; Data string: ")), qPrintable(line));
        QVERIFY2(line.contains(QStringLiteral("PASS=")), qPrintable(line));
        for (const QString &secret : secrets)
            QVERIFY2(!line.contains(secret), qPrintable(line));
    }
    // The first line belongs to the first call made, check_login.
    QVERIFY(capture->lines.at(0).contains(QStringLiteral("check_login")));
}

void TestApiHandler::refusedCalls()
{
    // Each map lacks one key that a call needs: creating needs NAME and, for tasks, PARENT;
    // updating needs ID and, for tasks, also PARENT.
    const QVariantMap noName{{QStringLiteral("ID"), QStringLiteral("x")},
                             {QStringLiteral("PARENT"), QStringLiteral("p")}};
    const QVariantMap noId{{QStringLiteral("NAME"), QStringLiteral("x")},
                           {QStringLiteral("PARENT"), QStringLiteral("p")}};
    const QVariantMap noParent{{QStringLiteral("ID"), QStringLiteral("x")},
                               {QStringLiteral("NAME"), QStringLiteral("x")}};
    // The presence of the key counts, not its value.
    const QVariantMap emptyValues{{QStringLiteral("ID"), QStringLiteral("")},
                                  {QStringLiteral("NAME"), QStringLiteral("")},
                                  {QStringLiteral("PARENT"), QStringLiteral("")}};

    // Refused calls return nullptr and send nothing. An empty login, password, new password or ID
    // counts as missing.
    QCOMPARE(m_api->checkLogin(QStringLiteral(""), m_digest), nullptr);
    QCOMPARE(m_api->checkLogin(Login, QStringLiteral("")), nullptr);
    QCOMPARE(m_api->registerUser(QStringLiteral(""), m_digest), nullptr);
    QCOMPARE(m_api->registerUser(Login, QStringLiteral("")), nullptr);
    QCOMPARE(m_api->resetPassword(QStringLiteral("")), nullptr);
    QCOMPARE(m_api->changePassword(QStringLiteral(""), QStringLiteral("a"), QStringLiteral("b")), nullptr);
    QCOMPARE(m_api->changePassword(Login, QStringLiteral(""), QStringLiteral("b")), nullptr);
    QCOMPARE(m_api->changePassword(Login, QStringLiteral("a"), QStringLiteral("")), nullptr);
    QCOMPARE(m_api->createProject(noName, 0), nullptr);
    QCOMPARE(m_api->updateProject(noId, 0), nullptr);
    QCOMPARE(m_api->getProject(QStringLiteral("")), nullptr);
    QCOMPARE(m_api->createTask(noName, 0), nullptr);
    QCOMPARE(m_api->createTask(noParent, 0), nullptr);
    QCOMPARE(m_api->updateTask(noId, 0), nullptr);
    QCOMPARE(m_api->updateTask(noParent, 0), nullptr);
    QCOMPARE(m_api->getTask(QStringLiteral("")), nullptr);
    QCOMPARE(m_api->createContext(noName, 0), nullptr);
    QCOMPARE(m_api->updateContext(noId, 0), nullptr);
    QCOMPARE(m_api->getContext(QStringLiteral("")), nullptr);

    // The optional third argument makes owner the operation's parent, so the operation is kept out
    // of a unique_ptr and freed with owner.
    QObject owner;
    ApiOperation *accepted = m_api->createTask(emptyValues, 0, &owner);
    QVERIFY(accepted);
    QCOMPARE(accepted->parent(), &owner);
    QVERIFY(finish(accepted));
    // Only the accepted call reached the server.
    QCOMPARE(m_server->calls().size(), 1);
    // The one recorded call is create_task, so the count does not come from any of the refused
    // calls.
    QCOMPARE(m_server->lastCall().method, QString(QStringLiteral("create_task")));
}

void TestApiHandler::serverAddress_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("allowed");

    // https is allowed for any host. Plain http is allowed only for hosts starting with 127, ::1
    // and localhost in any letter case.
    QTest::newRow("https") << "https://sync.brenik.example" << true;
    QTest::newRow("https with port") << "https://10.1.2.3:8443" << true;
    QTest::newRow("http on 127.0.0.1") << "http://127.0.0.1:8080" << true;
    QTest::newRow("http on 127.8.9.10") << "http://127.8.9.10" << true;
    QTest::newRow("http on ::1") << "http://[::1]:8080" << true;
    QTest::newRow("http on localhost") << "http://localhost:8080" << true;
    QTest::newRow("http on LOCALHOST") << "http://LOCALHOST" << true;
    QTest::newRow("http elsewhere") << "http://sync.brenik.example" << false;
    QTest::newRow("http on a private address") << "http://192.168.1.10" << false;
    // The host must match as a whole: a name that merely starts with a loopback address or with
    // localhost is refused.
    QTest::newRow("http on a look-alike host") << "http://127.0.0.1.evil.example" << false;
    QTest::newRow("http on localhost subdomain") << "http://localhost.evil.example" << false;
    // Schemes other than http and https, a URL without a host and an empty URL are refused.
    QTest::newRow("other scheme on loopback") << "ftp://127.0.0.1" << false;
    QTest::newRow("no host") << "https://" << false;
    QTest::newRow("empty") << "" << false;
}

void TestApiHandler::serverAddress()
{
    QFETCH(QString, address);
    QFETCH(bool, allowed);

    QCOMPARE(ApiHandler::isAllowedServerUrl(QUrl(address)), allowed);
    // setServerUrl() returns the same verdict as the static check.
    QCOMPARE(m_api->setServerUrl(QUrl(address)), allowed);
}

void TestApiHandler::unsafeAddressSendsNothing()
{
    QUrl plain = m_server->url();
    // Only the host changes, to one that is not loopback, under the server's own scheme.
    plain.setHost(QStringLiteral("192.0.2.1"));
    // A rejected address does not keep the earlier valid one: every call is refused until a valid
    // URL is set again.
    QVERIFY(!m_api->setServerUrl(plain));
    QCOMPARE(m_api->getChanges(0), nullptr);
    QCOMPARE(m_api->checkLogin(Login, m_digest), nullptr);
    QCOMPARE(m_api->createTask(taskRecord(QStringLiteral("x")), 0), nullptr);

    QVERIFY(m_api->setServerUrl(m_server->url()));
    std::unique_ptr<ApiOperation> operation(m_api->getChanges(0));
    QVERIFY(finish(operation.get()));
    // Only the call made after the valid URL reached the server.
    QCOMPARE(m_server->calls().size(), 1);
}

void TestApiHandler::accountCalls_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("errorCode");
    QTest::addColumn<QStringList>("fields");

    const QString digest = ApiHandler::passwordDigest(Password);
    const QString other = QString::fromUtf8("j\xc3\xb6rg&co@example.org");
    // check_login, register_user and reset_password send the given login and password as LOGIN and
    // PASS, with no second pair from the client account.
    const QStringList loginFields{QStringLiteral("PLATFORM"), QStringLiteral("VERSION"), QStringLiteral("LOGIN"),
                                  QStringLiteral("PASS")};
    // change_password sends the account's LOGIN with OLD_PASS and NEW_PASS, then the client's
    // LOGIN and PASS at the end, so LOGIN appears twice.
    const QStringList changeFields{QStringLiteral("PLATFORM"), QStringLiteral("VERSION"),  QStringLiteral("LOGIN"),
                                   QStringLiteral("OLD_PASS"), QStringLiteral("NEW_PASS"), QStringLiteral("LOGIN"),
                                   QStringLiteral("PASS")};

    // check_login and register_user are given an already digested password; change_password is
    // given Password or "guess" in plain text.
    QTest::newRow("check login") << "check_login" << Login << digest << -1 << loginFields;
    QTest::newRow("check login, unknown") << "check_login" << other << digest << 200 << loginFields;
    QTest::newRow("check login, wrong password")
        << QStringLiteral("check_login") << Login << ApiHandler::passwordDigest(QStringLiteral("guess")) << 201
        << loginFields;
    QTest::newRow("register") << "register_user" << other << digest << -1 << loginFields;
    QTest::newRow("register, taken") << "register_user" << Login << digest << 202 << loginFields;
    // reset_password sends no password, so the row's password is empty and unused.
    QTest::newRow("reset password") << QStringLiteral("reset_password") << Login << QString() << -1
                                    << QStringList{QStringLiteral("PLATFORM"), QStringLiteral("VERSION"),
                                                   QStringLiteral("LOGIN")};
    QTest::newRow("reset password, unknown")
        << QStringLiteral("reset_password") << other << QString() << 200
        << QStringList{QStringLiteral("PLATFORM"), QStringLiteral("VERSION"), QStringLiteral("LOGIN")};
    QTest::newRow("change password") << "change_password" << Login << Password << -1 << changeFields;
    QTest::newRow("change password, wrong old one") << "change_password" << Login << "guess" << 201 << changeFields;
}

void TestApiHandler::accountCalls()
{
    QFETCH(QString, method);
    QFETCH(QString, login);
    QFETCH(QString, password);
    QFETCH(int, errorCode);
    QFETCH(QStringList, fields);

    // The new password holds non-ASCII, "+" and "&"; its digest, not the text, is what goes into
    // NEW_PASS.
    const QString newPassword = QString::fromUtf8("n\xc3\xa9w+pass&1");
    std::unique_ptr<ApiOperation> operation;
    if (method == QStringLiteral("check_login"))
        operation.reset(m_api->checkLogin(login, password));
    else if (method == QStringLiteral("register_user"))
        operation.reset(m_api->registerUser(login, password));
    else if (method == QStringLiteral("reset_password"))
        operation.reset(m_api->resetPassword(login));
    else
        operation.reset(m_api->changePassword(login, password, newPassword));
    QVERIFY(finish(operation.get()));

    const SyncServerStandIn::Call call = m_server->lastCall();
    // The method, field order and LOGIN that the server saw show which handler call built the
    // request.
    QCOMPARE(call.method, method);
    QCOMPARE(call.fieldNames(), fields);
    QCOMPARE(call.field(QStringLiteral("LOGIN")), login);
    QCOMPARE(operation->networkErrorCode(), 0);
    QCOMPARE(operation->errorCode(), errorCode);
    // Account calls that succeed give result true. Failures keep the server's status as errorCode,
    // with a non-empty text and no result, while networkErrorCode stays 0.
    if (errorCode == -1) {
        QVERIFY(operation->isSuccessful());
        QCOMPARE(operation->result(), QVariant(true));
        QVERIFY(operation->errorText().isEmpty());
    } else {
        QVERIFY(!operation->isSuccessful());
        QVERIFY(!operation->result().isValid());
        QVERIFY(!operation->errorText().isEmpty());
    }

    // register_user stores the digest it was given as the new account's password.
    if (method == QStringLiteral("register_user") && errorCode == -1)
        QCOMPARE(m_server->passwordDigest(login), password);
    if (method == QStringLiteral("reset_password") && errorCode == -1)
        QVERIFY(m_server->resetRequested(login));
    if (method == QStringLiteral("change_password")) {
        // The handler digests both plain passwords before sending them, exactly as
        // passwordDigest() does.
        QCOMPARE(call.field(QStringLiteral("OLD_PASS")), ApiHandler::passwordDigest(password));
        QCOMPARE(call.field(QStringLiteral("NEW_PASS")), ApiHandler::passwordDigest(newPassword));
        QCOMPARE(call.field(QStringLiteral("LOGIN"), true), Login);
        QCOMPARE(call.field(QStringLiteral("PASS"), true), m_digest);
        // The stored digest changes only on success; with a wrong old password it stays m_digest.
        QCOMPARE(m_server->passwordDigest(Login), errorCode == -1 ? ApiHandler::passwordDigest(newPassword) : m_digest);
    }
}

void TestApiHandler::objectCalls()
{
    // A fixed server time lets each operation's serverTime() be compared exactly.
    m_server->setServerTime(1700000000);
    const QVariantMap folder{{QStringLiteral("ID"), QStringLiteral("f-1")},
                             {QStringLiteral("NAME"), QStringLiteral("Work")},
                             {QStringLiteral("FOLDER"), 1},
                             {QStringLiteral("PARENT"), QStringLiteral("")}};
    const QVariantMap project{{QStringLiteral("ID"), QStringLiteral("p-1")},
                              {QStringLiteral("NAME"), QStringLiteral("Launch")},
                              {QStringLiteral("FOLDER"), 0},
                              {QStringLiteral("PARENT"), QStringLiteral("f-1")},
                              {QStringLiteral("CONTEXT"), QStringLiteral("c-1")}};
    const QVariantMap context{{QStringLiteral("ID"), QStringLiteral("c-1")},
                              {QStringLiteral("NAME"), QStringLiteral("@office")}};
    QVariantMap task = taskRecord(QStringLiteral("Write plan"));
    task.insert(QStringLiteral("ID"), QStringLiteral("t-1"));
    task.insert(QStringLiteral("PARENT"), QStringLiteral("p-1"));

    // One after the other, so that the revisions follow the calls.
    std::unique_ptr<ApiOperation> createFolder(m_api->createProject(folder, 0));
    QVERIFY(finish(createFolder.get()));
    std::unique_ptr<ApiOperation> createProject(m_api->createProject(project, 0));
    QVERIFY(finish(createProject.get()));
    std::unique_ptr<ApiOperation> createContext(m_api->createContext(context, 0));
    QVERIFY(finish(createContext.get()));
    std::unique_ptr<ApiOperation> createTask(m_api->createTask(task, 0));
    QVERIFY(finish(createTask.get()));
    for (ApiOperation *operation : {createFolder.get(), createProject.get(), createContext.get(), createTask.get()}) {
        QVERIFY(operation->isSuccessful());
        QCOMPARE(operation->serverTime(), 1700000000u);
    }
    // Each create raises the account revision by one, so after the folder, project, context and
    // task, the task's create returns 4.
    QCOMPARE(createTask->result(), QVariant(4));

    task.insert(QStringLiteral("NAME"), QStringLiteral("Write the plan"));
    std::unique_ptr<ApiOperation> updateTask(m_api->updateTask(task, 4));
    QVERIFY(finish(updateTask.get()));
    QVariantMap renamed = project;
    renamed.insert(QStringLiteral("NAME"), QStringLiteral("Launch day"));
    std::unique_ptr<ApiOperation> updateProject(m_api->updateProject(renamed, 4));
    QVERIFY(finish(updateProject.get()));
    std::unique_ptr<ApiOperation> updateContext(m_api->updateContext(context, 4));
    QVERIFY(finish(updateContext.get()));
    // Updates continue from 4: the task gets 5, the project 6 and the context 7.
    QCOMPARE(updateTask->result(), QVariant(5));
    QCOMPARE(updateContext->result(), QVariant(7));
    QCOMPARE(m_server->lastCall().method, QString(QStringLiteral("update_context")));

    // Gets leave the revision as it is, so the three may run side by side.
    std::unique_ptr<ApiOperation> getProject(m_api->getProject(QStringLiteral("p-1")));
    std::unique_ptr<ApiOperation> getTask(m_api->getTask(QStringLiteral("t-1")));
    std::unique_ptr<ApiOperation> getContext(m_api->getContext(QStringLiteral("c-1")));
    QVERIFY(finish(getProject.get()) && finish(getTask.get()) && finish(getContext.get()));
    QCOMPARE(getProject->result().toMap().value(QStringLiteral("NAME")), QVariant(QStringLiteral("Launch day")));
    QCOMPARE(getProject->result().toMap().value(QStringLiteral("PARENT")), QVariant(QStringLiteral("f-1")));
    QCOMPARE(getTask->result().toMap().value(QStringLiteral("NAME")), QVariant(QStringLiteral("Write the plan")));
    QCOMPARE(getContext->result().toMap().value(QStringLiteral("ID")), QVariant(QStringLiteral("c-1")));
    // A get sends only ID after the handler parameters, with no REVISION.
    QCOMPARE(m_server->lastCall().fieldNames(),
             QStringList({QStringLiteral("PLATFORM"), QStringLiteral("VERSION"), QStringLiteral("ID"),
                          QStringLiteral("LOGIN"), QStringLiteral("PASS")}));

    // Changes after revision 4 are the three updated objects. The folder, last changed at revision
    // 1, is left out, and entry 0 is the latest revision, 7.
    std::unique_ptr<ApiOperation> changes(m_api->getChanges(4));
    QVERIFY(finish(changes.get()));
    const QVariantList list = changes->result().toList();
    QCOMPARE(list.size(), 4);
    QCOMPARE(list.at(0), QVariant(7));
    QCOMPARE(list.at(1).toMap().value(QStringLiteral("TYPE")), QVariant(QStringLiteral("task")));
    // The task's empty MEMO went out as NULL and comes back as an empty string.
    QCOMPARE(list.at(1).toMap().value(QStringLiteral("MEMO")), QVariant(QString()));
    QCOMPARE(list.at(2).toMap().value(QStringLiteral("TYPE")), QVariant(QStringLiteral("project")));
    QCOMPARE(list.at(2).toMap().value(QStringLiteral("FOLDER")), QVariant(0));
    QCOMPARE(list.at(3).toMap().value(QStringLiteral("TYPE")), QVariant(QStringLiteral("context")));

    // From revision 0 all four objects come back; entry 1 is the folder, the object changed
    // earliest, with its FOLDER flag as the int 1.
    std::unique_ptr<ApiOperation> all(m_api->getChanges(0));
    QVERIFY(finish(all.get()));
    QCOMPARE(all->result().toList().size(), 5);
    QCOMPARE(all->result().toList().at(1).toMap().value(QStringLiteral("FOLDER")), QVariant(1));
}

void TestApiHandler::objectErrors_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("minimumVersion");
    QTest::addColumn<int>("errorCode");

    // Each row sets up one failure on the server: an unknown ID, an ID that already exists, an
    // unknown login, a wrong password, or a minimum version above the handler's 1.4.2.
    const QString digest = ApiHandler::passwordDigest(Password);
    QTest::newRow("get unknown task") << "get_task" << Login << digest << "" << 107;
    QTest::newRow("update unknown project") << "update_project" << Login << digest << "" << 107;
    QTest::newRow("create existing context") << "create_context" << Login << digest << "" << 108;
    QTest::newRow("unknown login") << "get_changes_ex"
                                   << "nobody@example.org" << digest << "" << 200;
    QTest::newRow("wrong password") << "create_task" << Login << "0000"
                                    << "" << 201;
    QTest::newRow("version too old") << "get_changes_ex" << Login << digest << "2.0" << 110;
}

void TestApiHandler::objectErrors()
{
    QFETCH(QString, call);
    QFETCH(QString, login);
    QFETCH(QString, password);
    QFETCH(QString, minimumVersion);
    QFETCH(int, errorCode);

    // Seeded with the real credentials, so that c-1 exists before the row changes the credentials
    // or the minimum version.
    std::unique_ptr<ApiOperation> seed(m_api->createContext({{QStringLiteral("ID"), QStringLiteral("c-1")},
                                                             {QStringLiteral("NAME"), QStringLiteral("Home")}},
                                                            0));
    QVERIFY(finish(seed.get()));
    m_api->setClientLogin(login);
    m_api->setClientPassword(password);
    m_server->setMinimumVersion(minimumVersion);

    std::unique_ptr<ApiOperation> operation;
    // The call is chosen by the row's method name; create_context reuses the seeded ID c-1.
    if (call == QStringLiteral("get_task"))
        operation.reset(m_api->getTask(QStringLiteral("t-404")));
    else if (call == QStringLiteral("update_project"))
        operation.reset(m_api->updateProject({{QStringLiteral("ID"), QStringLiteral("p-404")},
                                              {QStringLiteral("NAME"), QStringLiteral("x")},
                                              {QStringLiteral("FOLDER"), 0}},
                                             1));
    else if (call == QStringLiteral("create_context"))
        operation.reset(m_api->createContext({{QStringLiteral("ID"), QStringLiteral("c-1")},
                                              {QStringLiteral("NAME"), QStringLiteral("Again")}},
                                             1));
    else if (call == QStringLiteral("create_task"))
        operation.reset(m_api->createTask(taskRecord(QStringLiteral("x")), 1));
    else
        operation.reset(m_api->getChanges(0));
    QVERIFY(finish(operation.get()));

    QCOMPARE(operation->networkErrorCode(), 0);
    QCOMPARE(operation->errorCode(), errorCode);
    QVERIFY(!operation->errorText().isEmpty());
    QVERIFY(!operation->result().isValid());
    QVERIFY(!operation->isSuccessful());
    // A status error leaves serverTime() at 0.
    QCOMPARE(operation->serverTime(), 0u);
}

void TestApiHandler::taskDatesArrive_data()
{
    QTest::addColumn<QVariant>("start");
    QTest::addColumn<QVariant>("due");
    QTest::addColumn<QDateTime>("expectedStart");
    QTest::addColumn<QDateTime>("expectedDue");

    // Each row gives START and DUE in a different form; all must reach the server as the same
    // instants and come back as UTC date-times.
    const QDateTime start(QDate(2015, 3, 1), QTime(8, 0), Qt::UTC);
    const QDateTime due(QDate(2015, 3, 4), QTime(17, 30), Qt::UTC);
    QTest::newRow("seconds as numbers") << QVariant(start.toSecsSinceEpoch()) << QVariant(due.toSecsSinceEpoch())
                                        << start << due;
    QTest::newRow("seconds as unsigned numbers")
        << QVariant(uint(start.toSecsSinceEpoch())) << QVariant(uint(due.toSecsSinceEpoch())) << start << due;
    QTest::newRow("seconds as digits") << QVariant(QString::number(start.toSecsSinceEpoch()))
                                       << QVariant(QString::number(due.toSecsSinceEpoch())) << start << due;
    QTest::newRow("UTC date-times") << QVariant(start) << QVariant(due) << start << due;
    QTest::newRow("ISO texts") << QVariant(QString(QStringLiteral("2015-03-01T08:00:00Z")))
                               << QVariant(QString(QStringLiteral("2015-03-04T17:30:00Z"))) << start << due;
    QTest::newRow("local date-times") << QVariant(start.toLocalTime()) << QVariant(due.toLocalTime()) << start << due;
    // Unset, empty, zero and null values all come back as null date-times.
    QTest::newRow("start unset, due set") << QVariant() << QVariant(due) << QDateTime() << due;
    QTest::newRow("empty texts and zero") << QVariant(QString()) << QVariant(0) << QDateTime() << QDateTime();
    QTest::newRow("null date-times") << QVariant(QDateTime()) << QVariant(QDateTime()) << QDateTime() << QDateTime();
}

void TestApiHandler::taskDatesArrive()
{
    QFETCH(QVariant, start);
    QFETCH(QVariant, due);
    QFETCH(QDateTime, expectedStart);
    QFETCH(QDateTime, expectedDue);

    QVariantMap task = taskRecord(QStringLiteral("Dated"));
    task.insert(QStringLiteral("ID"), QStringLiteral("t-dated"));
    // An invalid QVariant means the key is left out of the record altogether.
    if (start.isValid())
        task.insert(QStringLiteral("START"), start);
    if (due.isValid())
        task.insert(QStringLiteral("DUE"), due);
    std::unique_ptr<ApiOperation> create(m_api->createTask(task, 0));
    QVERIFY(finish(create.get()));
    QVERIFY(create->isSuccessful());
    // Unset dates go out as NULL, never dropped.
    QVERIFY(m_server->lastCall().hasField(QStringLiteral("START")));
    QVERIFY(m_server->lastCall().hasField(QStringLiteral("DUE")));

    std::unique_ptr<ApiOperation> changes(m_api->getChanges(0));
    QVERIFY(finish(changes.get()));
    const QVariantList list = changes->result().toList();
    QCOMPARE(list.size(), 2);
    const QVariantMap arrived = list.at(1).toMap();
    // QDateTime compares instants, so the local-time rows match the UTC expectations; the time
    // spec is checked separately.
    QCOMPARE(arrived.value(QStringLiteral("START")).toDateTime(), expectedStart);
    QCOMPARE(arrived.value(QStringLiteral("DUE")).toDateTime(), expectedDue);
    if (expectedDue.isValid())
        QCOMPARE(arrived.value(QStringLiteral("DUE")).toDateTime().timeSpec(), Qt::UTC);
}

void TestApiHandler::folderFlagRoundTrip()
{
    // A folder built in code carries a bool; it must come back as a folder.
    std::unique_ptr<ApiOperation> create(m_api->createProject({{QStringLiteral("ID"), QStringLiteral("f-1")},
                                                               {QStringLiteral("NAME"), QStringLiteral("Folder")},
                                                               {QStringLiteral("FOLDER"), true}},
                                                              0));
    QVERIFY(finish(create.get()));
    // A bool true goes out as "1".
    QCOMPARE(m_server->lastCall().field(QStringLiteral("FOLDER")), QString(QStringLiteral("1")));

    std::unique_ptr<ApiOperation> changes(m_api->getChanges(0));
    QVERIFY(finish(changes.get()));
    // It comes back as the int 1, not as a bool.
    QCOMPARE(changes->result().toList().at(1).toMap().value(QStringLiteral("FOLDER")), QVariant(1));
}

void TestApiHandler::failedAnswers_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<int>("networkErrorCode");
    QTest::addColumn<int>("errorCode");
    QTest::addColumn<QString>("errorText");

    // HTTP failures set networkErrorCode and leave errorCode -1. A server status sets errorCode
    // with networkErrorCode 0. Any unreadable body, even an empty one, is reported as status 500
    // with the text Internal Server Error.
    QTest::newRow("HTTP 500") << "http500" << int(QNetworkReply::InternalServerError) << -1 << "";
    QTest::newRow("HTTP 404") << "http404" << int(QNetworkReply::ContentNotFoundError) << -1 << "";
    QTest::newRow("dropped connection") << "drop" << int(QNetworkReply::RemoteHostClosedError) << -1 << "";
    QTest::newRow("server status") << "status" << 0 << 107 << "Object not found";
    QTest::newRow("empty body") << "raw:" << 0 << 500 << "Internal Server Error";
    QTest::newRow("not XML") << "raw:<html>Bad gateway" << 0 << 500 << "Internal Server Error";
    QTest::newRow("truncated") << "raw:<response><status>0</status><time>5</time><revision>4" << 0 << 500
                               << "Internal Server Error";
    QTest::newRow("status not a number") << "raw:<response><status>OK</status></response>" << 0 << 500
                                         << "Internal Server Error";
}

void TestApiHandler::failedAnswers()
{
    QFETCH(QString, failure);
    QFETCH(int, networkErrorCode);
    QFETCH(int, errorCode);
    QFETCH(QString, errorText);

    // Each branch arms one failure for the next get_changes_ex call only.
    if (failure == QStringLiteral("http500")) {
        m_server->failNextWithHttpStatus(QStringLiteral("get_changes_ex"), 500);
    } else if (failure == QStringLiteral("http404")) {
        m_server->failNextWithHttpStatus(QStringLiteral("get_changes_ex"), 404);
    } else if (failure == QStringLiteral("drop")) {
        // Qt sends a request again once when its connection drops.
        m_server->dropNext(QStringLiteral("get_changes_ex"));
        m_server->dropNext(QStringLiteral("get_changes_ex"));
    } else if (failure == QStringLiteral("status")) {
        m_server->failNextWithStatus(QStringLiteral("get_changes_ex"), 107, QStringLiteral("Object not found"));
    } else {
        // The raw rows carry the body after the "raw:" prefix, whose 4 characters mid(4) drops.
        m_server->answerNextWith(QStringLiteral("get_changes_ex"), failure.mid(4).toUtf8());
    }

    std::unique_ptr<ApiOperation> operation(m_api->getChanges(0));
    // A failure finishes the operation but never counts as an abort.
    QSignalSpy aborted(operation.get(), &ApiOperation::aborted);
    QVERIFY(finish(operation.get()));
    QVERIFY(operation->isFinished());
    QVERIFY(!operation->isSuccessful());
    QCOMPARE(operation->networkErrorCode(), networkErrorCode);
    QCOMPARE(operation->errorCode(), errorCode);
    if (!errorText.isEmpty())
        QCOMPARE(operation->errorText(), errorText);
    else
        QVERIFY(!operation->errorText().isEmpty());
    QVERIFY(!operation->result().isValid());
    QCOMPARE(aborted.count(), 0);

    // The failure was used once: the next call succeeds.
    std::unique_ptr<ApiOperation> next(m_api->getChanges(0));
    QVERIFY(finish(next.get()));
    QVERIFY(next->isSuccessful());
}

void TestApiHandler::oversizedAnswer()
{
    // The limit is 4096 bytes against a body of at least 200000, so the answer is reported like
    // any unreadable body.
    m_api->setMaximumAnswerSize(4096);
    QByteArray body = "<response><status>0</status><time>5</time><revision>1</revision>";
    while (body.size() < 200000)
        body += "<task><id>x</id><name>padding padding padding</name></task>";
    body += "</response>";
    m_server->answerNextWith(QStringLiteral("get_changes_ex"), body);

    std::unique_ptr<ApiOperation> operation(m_api->getChanges(0));
    QVERIFY(finish(operation.get()));
    QCOMPARE(operation->networkErrorCode(), 0);
    // The transfer itself succeeds, hence networkErrorCode 0.
    QCOMPARE(operation->errorCode(), 500);
    QCOMPARE(operation->errorText(), QString(QStringLiteral("Internal Server Error")));
    QVERIFY(!operation->result().isValid());
    QVERIFY(!operation->isSuccessful());
}

void TestApiHandler::slowAnswer()
{
    m_server->delayNext(QStringLiteral("check_login"), 300);
    std::unique_ptr<ApiOperation> operation(m_api->checkLogin(Login, m_digest));
    // The request has reached the server, but the answer is held back for 300 ms.
    QVERIFY(m_server->waitForCalls(1));
    QVERIFY(!operation->isFinished());
    QVERIFY(!operation->isSuccessful());
    // Before its answer, an operation reports a non-zero network code, so a zero code is never
    // seen before the answer.
    QVERIFY(operation->networkErrorCode() != 0);
    QVERIFY(finish(operation.get()));
    QVERIFY(operation->isSuccessful());
    QCOMPARE(operation->result(), QVariant(true));
}

void TestApiHandler::abortSlowAnswer()
{
    m_server->delayNext(QStringLiteral("get_changes_ex"), 200);
    std::unique_ptr<ApiOperation> operation(m_api->getChanges(0));
    QSignalSpy finished(operation.get(), &ApiOperation::finished);
    QSignalSpy aborted(operation.get(), &ApiOperation::aborted);
    QVERIFY(m_server->waitForCalls(1));

    // abort() acts at once: aborted is emitted once and the operation is finished, with
    // OperationCanceledError, before the call returns.
    operation->abort();
    QCOMPARE(aborted.count(), 1);
    QVERIFY(operation->isFinished());
    QVERIFY(!operation->isSuccessful());
    QCOMPARE(operation->networkErrorCode(), int(QNetworkReply::OperationCanceledError));
    QVERIFY(!operation->result().isValid());

    // The late answer changes nothing.
    QVERIFY(!finished.wait(500));
    // Within the 500 ms wait, well past the 200 ms delay, no finished signal came and the outcome
    // stayed the same.
    QCOMPARE(aborted.count(), 1);
    QVERIFY(!operation->isSuccessful());
}

void TestApiHandler::operationWithoutReply()
{
    std::unique_ptr<ApiOperation> operation(m_api->getChanges(0));
    QVERIFY(finish(operation.get()));

    // An operation that never got a reply never ends, and never reads as a success.
    class Pending : public ApiOperation
    {
    public:
        Pending() : ApiOperation(nullptr) {}

    protected:
        // A parser that would accept anything, so only the missing reply can keep the operation
        // from succeeding.
        QVariant parseResponse(ApiAnswerReader &) const override { return true; }
    } pending;
    QSignalSpy aborted(&pending, &ApiOperation::aborted);
    // Without a reply, abort() does nothing: no aborted signal, still not finished, and the
    // network code stays non-zero.
    pending.abort();
    QCOMPARE(aborted.count(), 0);
    QVERIFY(!pending.isFinished());
    QVERIFY(!pending.isSuccessful());
    QVERIFY(pending.networkErrorCode() != 0);
    QVERIFY(!pending.result().isValid());
}

void TestApiHandler::handlerGoneBeforeAnswer()
{
    m_server->delayNext(QStringLiteral("get_changes_ex"), 200);
    std::unique_ptr<ApiOperation> operation(m_api->getChanges(0));
    QSignalSpy finished(operation.get(), &ApiOperation::finished);
    QVERIFY(m_server->waitForCalls(1));

    // Destroying the handler ends its pending operation at once: finished is emitted once, the
    // reply is gone and the code is OperationCanceledError.
    m_api.reset();
    QCOMPARE(finished.count(), 1);
    QVERIFY(operation->isFinished());
    QVERIFY(!operation->isSuccessful());
    QCOMPARE(operation->reply(), nullptr);
    QCOMPARE(operation->networkErrorCode(), int(QNetworkReply::OperationCanceledError));
}

void TestApiHandler::proxyCredentialsRelayed()
{
    // Qt never sends loopback requests through a proxy, so the request goes to
    // a reserved name over https: the stand-in, as the proxy, sees the tunnel
    // request, asks for credentials and, once given them, refuses the tunnel.
    // The name is never looked up: the proxy is asked to connect to it.
    m_server->requireProxyCredentials(QStringLiteral("proxy-user"), QStringLiteral("proxy pass"));
    // While in scope, requests are sent through a proxy at the server's URL.
    const ScopedProxy viaStandIn(m_server->url());
    // A separate handler is needed because its server URL must be an https name rather than
    // loopback.
    auto api = std::make_unique<ApiHandler>(
        ApiHandler::Parameters{{QStringLiteral("PLATFORM"), QStringLiteral("OSX")}});
    api->setProbeTarget(QString(), 0);
    QVERIFY(api->setServerUrl(QUrl(QStringLiteral("https://sync.brenik.example"))));

    int requests = 0;
    // The handler relays the proxy challenge as a signal. The slot checks that it is the server's
    // port and fills in the credentials.
    connect(api.get(), &ApiHandler::proxyAuthenticationRequired, this,
            [&requests, this](const QNetworkProxy &proxy, QAuthenticator *authenticator) {
                ++requests;
                QCOMPARE(proxy.port(), m_server->port());
                authenticator->setUser(QStringLiteral("proxy-user"));
                authenticator->setPassword(QStringLiteral("proxy pass"));
            });
    std::unique_ptr<ApiOperation> first(api->getChanges(0));
    std::unique_ptr<ApiOperation> second(api->checkLogin(Login, m_digest));
    // Both operations are started before either is awaited, so they may meet the same challenge.
    QVERIFY(finish(first.get()) && finish(second.get()));

    QVERIFY(m_server->proxyChallenges() >= 1);
    // At most one emission per challenge (the manager reuses what it was
    // given), however many operations exist.
    QVERIFY(requests >= 1);
    QVERIFY(requests <= m_server->proxyChallenges());
    QVERIFY(m_server->sawProxyCredentials(QStringLiteral("proxy-user"), QStringLiteral("proxy pass")));
    // The tunnel was refused: a failure, never a success.
    QVERIFY(first->networkErrorCode() != 0);
    QVERIFY(!first->isSuccessful());
    // The second operation fails the same way as the first.
    QVERIFY(!second->isSuccessful());
}

QTEST_GUILESS_MAIN(TestApiHandler)
#include "tst_apihandler.moc"
