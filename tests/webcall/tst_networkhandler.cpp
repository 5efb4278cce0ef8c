/*
 * Exercises NetworkHandler's request methods and its reply watchdog against a local HTTP fixture
 * and a bare TCP probe target. Tests send a request, then check the reply's state and the
 * fixture's recorded requests. Watchdog tests also set short intervals with setWatchdogIntervals.
 * They look for the watchdog as a reply child named replyWatchdog, and for QTcpSocket children
 * that show a probe is open. The probe goes to the host and port given to the handler's
 * constructor. The tests expect a probe that connects to keep a slow request alive, a refused
 * probe to abort the request with OperationCanceledError, and an empty host to mean no watchdog.
 */
#include "httpfixture.h"
#include "networkhandler.h"

#include <QHostAddress>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

namespace {

// A probe target that accepts connections and counts them; with
// closeAtOnce it hangs up on each one right after accepting it.
class ProbeServer : public QObject
{
public:
    explicit ProbeServer(bool closeAtOnce = false)
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this, closeAtOnce] {
            // One newConnection signal can stand for several queued connections, so all pending
            // ones are taken and counted.
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                ++connections;
                if (closeAtOnce) {
                    // Without closeAtOnce, accepted sockets stay open as children of m_server and
                    // go when it is destroyed.
                    socket->close();
                    socket->deleteLater();
                }
            }
        });
    }
    // Port 0 lets the system choose a free loopback port, read back through port().
    bool listen() { return m_server.listen(QHostAddress::LocalHost, 0); }
    quint16 port() const { return m_server.serverPort(); }
    // Stops accepting, so later probes are refused. Connections already accepted are not touched.
    void close() { m_server.close(); }

    // Public so tests can read how many probes reached this target.
    int connections = 0;

private:
    QTcpServer m_server;
};

// A loopback port with nothing listening on it: connections are refused.
quint16 deadPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

// Any verb not matched earlier goes to DELETE. GET and DELETE take no body, so body is ignored for
// them.
QNetworkReply *send(NetworkHandler &handler, const QByteArray &verb, const QUrl &url, const QByteArray &body,
                    const NetworkHandler::RawHeaders &headers)
{
    if (verb == "GET")
        return handler.sendGetRequest(url, headers);
    if (verb == "POST")
        return handler.sendPostRequest(url, body, headers);
    if (verb == "PUT")
        return handler.sendPutRequest(url, body, headers);
    if (verb == "PATCH")
        return handler.sendPatchRequest(url, body, headers);
    return handler.sendDeleteRequest(url, headers);
}

// findChild searches recursively. It returns null once the watchdog has been deleted, which tests
// use to see that it is gone.
QObject *watchdogOf(QNetworkReply *reply)
{
    return reply->findChild<QObject *>(QStringLiteral("replyWatchdog"));
}

// Returns the index of the first header with this name, or -1 if none, so tests can compare header
// order.
int headerIndex(const HttpFixture::Request &request, const QByteArray &name)
{
    for (int i = 0; i < request.headers.size(); ++i) {
        if (request.headers.at(i).first == name)
            return i;
    }
    return -1;
}

} // namespace

class TestNetworkHandler : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sendsEveryVerbWithRawHeaders_data();
    void sendsEveryVerbWithRawHeaders();
    void quickReplyOpensNoProbe();
    void longHealthyRequestIsKept();
    void deadConnectionIsAborted_data();
    void deadConnectionIsAborted();
    void emptyProbeHostTurnsWatchdogOff();
    void replyReleasedEarly_data();
    void replyReleasedEarly();
    void destroyingHandlerReleasesOpenReplies();
    void constructingTurnsOnSystemProxy();
};

void TestNetworkHandler::sendsEveryVerbWithRawHeaders_data()
{
    QTest::addColumn<QByteArray>("verb");
    QTest::addColumn<QByteArray>("body");

    QTest::newRow("GET") << QByteArray("GET") << QByteArray();
    QTest::newRow("POST carries its body") << QByteArray("POST") << QByteArray("a=1&b=%2B");
    QTest::newRow("PUT carries its body") << QByteArray("PUT") << QByteArray("{\"x\": 1}");
    QTest::newRow("PATCH carries its body") << QByteArray("PATCH") << QByteArray("{\"y\": \"\xc3\xa9\"}");
    QTest::newRow("DELETE") << QByteArray("DELETE") << QByteArray();
}

void TestNetworkHandler::sendsEveryVerbWithRawHeaders()
{
    QFETCH(QByteArray, verb);
    QFETCH(QByteArray, body);

    HttpFixture server;
    QVERIFY(server.listen());
    server.enqueue(HttpFixture::Response::ok("answer"));
    // The answer comes at once, so the refusing probe port is not expected to affect this request.
    NetworkHandler handler(QStringLiteral("127.0.0.1"), deadPort());

    // Content-Type is given as a raw header like the others, and must arrive unchanged.
    const NetworkHandler::RawHeaders headers = {{"A", "1"}, {"B", "2"}, {"Content-Type", "application/json"}};
    QNetworkReply *reply = send(handler, verb, server.url(QStringLiteral("/items/7?q=1")), body, headers);
    QVERIFY(reply);
    QTRY_VERIFY(reply->isFinished());
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    QCOMPARE(reply->readAll(), QByteArray("answer"));
    reply->deleteLater();

    QCOMPARE(server.requests().size(), 1);
    const HttpFixture::Request request = server.lastRequest();
    QCOMPARE(request.method, verb);
    QCOMPARE(request.path, QByteArray("/items/7?q=1"));
    QCOMPARE(request.body, body);
    QCOMPARE(request.header("A"), QByteArray("1"));
    QCOMPARE(request.header("B"), QByteArray("2"));
    QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
    // Raw headers must be sent in the order given.
    QVERIFY(headerIndex(request, "A") < headerIndex(request, "B"));
}

void TestNetworkHandler::quickReplyOpensNoProbe()
{
    ProbeServer probe;
    QVERIFY(probe.listen());
    HttpFixture server;
    QVERIFY(server.listen());
    NetworkHandler handler(QStringLiteral("127.0.0.1"), probe.port());
    // The fixture answers before the first interval ends, so no probe should ever be opened.
    handler.setWatchdogIntervals(500, 100);

    QNetworkReply *reply = handler.sendGetRequest(server.url());
    QVERIFY(watchdogOf(reply));
    QTRY_VERIFY(reply->isFinished());
    QCOMPARE(reply->error(), QNetworkReply::NoError);

    // The finished reply is no longer watched: its watchdog, and with it the
    // probe timer, is gone.
    QTRY_VERIFY(!watchdogOf(reply));
    // No connection reached the probe, and no probe socket is left under the reply.
    QCOMPARE(probe.connections, 0);
    QVERIFY(reply->findChildren<QTcpSocket *>().isEmpty());
    delete reply;
}

void TestNetworkHandler::longHealthyRequestIsKept()
{
    // The probe host hangs up right after each connection: a probe counts as
    // passed once it connected, whatever happens to it afterwards.
    ProbeServer probe(true);
    QVERIFY(probe.listen());
    HttpFixture server;
    QVERIFY(server.listen());
    HttpFixture::Response slow = HttpFixture::Response::ok("slow but fine");
    slow.delayMs = 1500;
    server.enqueue(slow);
    NetworkHandler handler(QStringLiteral("127.0.0.1"), probe.port());
    // With a 1500 ms answer delay, several probe rounds run while the request waits.
    handler.setWatchdogIntervals(100, 500);

    QNetworkReply *reply = handler.sendGetRequest(server.url());
    QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), 10000);
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    QCOMPARE(reply->readAll(), QByteArray("slow but fine"));
    // At least three probes, rather than an exact number, because timer timing varies. The message
    // shows the actual count.
    QVERIFY2(probe.connections >= 3, qPrintable(QString::number(probe.connections)));
    reply->deleteLater();
}

void TestNetworkHandler::deadConnectionIsAborted_data()
{
    QTest::addColumn<bool>("probeHostUpAtFirst");

    QTest::newRow("probe host refuses from the start") << false;
    QTest::newRow("probe host goes away during the request") << true;
}

void TestNetworkHandler::deadConnectionIsAborted()
{
    QFETCH(bool, probeHostUpAtFirst);

    ProbeServer probe;
    QVERIFY(probe.listen());
    // Either a live probe target that is closed later, or a port that refuses from the first
    // probe.
    const quint16 probePort = probeHostUpAtFirst ? probe.port() : deadPort();
    HttpFixture server;
    QVERIFY(server.listen());
    server.enqueue(HttpFixture::Response::silent());
    NetworkHandler handler(QStringLiteral("127.0.0.1"), probePort);
    handler.setWatchdogIntervals(50, 100);

    QNetworkReply *reply = handler.sendGetRequest(server.url());
    QSignalSpy finished(reply, &QNetworkReply::finished);
    if (probeHostUpAtFirst) {
        // Two probes have connected and the reply is still open, so successful probes kept it
        // alive until the host goes away.
        QTRY_VERIFY(probe.connections >= 2);
        QVERIFY(!reply->isFinished());
        probe.close();
    }
    // The fixture never answers, so only the watchdog can end this reply.
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 10000);
    QCOMPARE(reply->error(), QNetworkReply::OperationCanceledError);

    // The watchdog ends with the reply.
    QTRY_VERIFY(!watchdogOf(reply));
    // finished must have come exactly once, even after the abort.
    QCOMPARE(finished.count(), 1);
    reply->deleteLater();
}

void TestNetworkHandler::emptyProbeHostTurnsWatchdogOff()
{
    HttpFixture server;
    QVERIFY(server.listen());
    server.enqueue(HttpFixture::Response::silent());
    // An empty probe host turns the watchdog off, even with short intervals set.
    NetworkHandler handler(QString(), deadPort());
    handler.setWatchdogIntervals(20, 20);

    QNetworkReply *reply = handler.sendGetRequest(server.url());
    QVERIFY(server.waitForRequests(1));
    // No watchdog, so nothing can end the silent request.
    QVERIFY(!watchdogOf(reply));
    QVERIFY(!reply->isFinished());
    delete reply;
}

void TestNetworkHandler::replyReleasedEarly_data()
{
    QTest::addColumn<bool>("waitForProbe");

    QTest::newRow("before the first probe") << false;
    QTest::newRow("while a probe waits for its deadline") << true;
}

void TestNetworkHandler::replyReleasedEarly()
{
    QFETCH(bool, waitForProbe);

    HttpFixture server;
    QVERIFY(server.listen());
    server.enqueue(HttpFixture::Response::silent());
    NetworkHandler handler(QStringLiteral("127.0.0.1"), deadPort());
    // The long second interval keeps a probe open long enough for the waitForProbe row to see its
    // socket.
    handler.setWatchdogIntervals(50, 600);

    QPointer<QNetworkReply> reply = handler.sendGetRequest(server.url());
    QVERIFY(server.waitForRequests(1));
    if (waitForProbe)
        QTRY_VERIFY(!reply->findChildren<QTcpSocket *>().isEmpty());
    // The watchdog and its timers go with the reply: nothing of it can fire later.
    QPointer<QObject> watchdog = watchdogOf(reply);
    QVERIFY(watchdog);
    delete reply;
    // The watchdog is a child of the reply, so deleting the reply removes it at once.
    QVERIFY(watchdog.isNull());
    QVERIFY(reply.isNull());
}

void TestNetworkHandler::destroyingHandlerReleasesOpenReplies()
{
    HttpFixture server;
    QVERIFY(server.listen());
    // Every request gets a silent response, so both stay open until the handler goes.
    server.setDefaultResponse(HttpFixture::Response::silent());
    auto handler = std::make_unique<NetworkHandler>(QStringLiteral("127.0.0.1"), deadPort());
    handler->setWatchdogIntervals(50, 100);

    QPointer<QNetworkReply> first = handler->sendGetRequest(server.url(QStringLiteral("/1")));
    QPointer<QNetworkReply> second = handler->sendPostRequest(server.url(QStringLiteral("/2")), "x",
                                                              {{"Content-Type", "text/plain"}});
    QVERIFY(server.waitForRequests(2));
    QPointer<QObject> firstWatchdog = watchdogOf(first);
    QPointer<QObject> secondWatchdog = watchdogOf(second);
    // Destroying the handler must delete every open reply together with its watchdog, at once.
    handler.reset();
    QVERIFY(first.isNull());
    QVERIFY(second.isNull());
    // Their watchdogs went with them: no timer of theirs can fire later.
    QVERIFY(firstWatchdog.isNull());
    QVERIFY(secondWatchdog.isNull());
}

void TestNetworkHandler::constructingTurnsOnSystemProxy()
{
    // The global setting is cleared before each construction, so the check shows that every
    // constructor turns it back on.
    QNetworkProxyFactory::setUseSystemConfiguration(false);
    NetworkHandler first;
    QVERIFY(QNetworkProxyFactory::usesSystemConfiguration());

    QNetworkProxyFactory::setUseSystemConfiguration(false);
    NetworkHandler second;
    QVERIFY(QNetworkProxyFactory::usesSystemConfiguration());
    // Default-constructed handlers share the same probe host and use DefaultProbePort.
    QCOMPARE(second.probeHost(), first.probeHost());
    QCOMPARE(second.probePort(), NetworkHandler::DefaultProbePort);
}

QTEST_GUILESS_MAIN(TestNetworkHandler)
#include "tst_networkhandler.moc"
