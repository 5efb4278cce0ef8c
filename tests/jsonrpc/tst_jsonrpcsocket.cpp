/*
 * Tests JsonRpcSocket, the client end of a newline-delimited JSON-RPC link over a local socket.
 * Each test runs it against either a real JsonRpcServer hosting CalcService or a RawPeer, which
 * records every JSON line the client writes and replies only when a test tells it to. init gives
 * each test a fresh temporary folder and socket path, and cleanup deletes the folder, so no socket
 * file carries over from one test to the next. The cases cover asynchronous replies through
 * JsonRpcReply::finished, blocking calls, error codes for a missing or lost connection, time-outs,
 * incoming notifications and requests, the message size limit and reconnecting the same socket.
 */
#include "jsonrpcreply.h"
#include "jsonrpcserver.h"
#include "jsonrpcservice.h"
#include "jsonrpcsocket.h"
#include "localsocketpath.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The tests call add as "calc.add", which pairs this serviceName class info with the slot name.
class CalcService : public JsonRpcService
{
    Q_OBJECT
    Q_CLASSINFO("serviceName", "calc")
public Q_SLOTS:
    // The first test sends params [20, 22] and expects 42 back.
    int add(int a, int b) { return a + b; }
};

// A server speaking raw lines, to answer late, wrongly or not at all.
class RawPeer : public QObject
{
    Q_OBJECT
public:
    // Keeps only the latest accepted connection. readyRead parses each complete line into an
    // object and appends it to received; a partial line stays in the socket's buffer until its
    // newline arrives, because canReadLine is false until then.
    bool listen(const QString &path)
    {
        connect(&server, &QLocalServer::newConnection, this, [this] {
            connection = server.nextPendingConnection();
            connect(connection, &QLocalSocket::readyRead, this, [this] {
                while (connection->canReadLine())
                    received.append(QJsonDocument::fromJson(connection->readLine()).object());
                // The default of -1 never matches a list size, so the peer only hangs up when a
                // test sets a count. Once the size has passed the count it never equals it again,
                // so later connections stay open.
                if (received.size() == closeAfterRequests)
                    connection->disconnectFromServer();
            });
        });
        return server.listen(path);
    }

    // Needs an accepted connection; tests wait for one first. flush pushes the bytes out at once
    // instead of leaving them until the event loop writes them.
    void send(const QByteArray &bytes)
    {
        connection->write(bytes);
        connection->flush();
    }

    // Answers the last request received with the given result.
    void answer(const QJsonValue &result)
    {
        // Needs at least one received request. It echoes that request's id so the client can match
        // the answer to its pending call.
        const QJsonObject response{{QStringLiteral("jsonrpc"), QStringLiteral("2.0")},
                                   {QStringLiteral("id"), received.last().value(QStringLiteral("id"))},
                                   {QStringLiteral("result"), result}};
        // Compact JSON contains no newline, so the appended '\n' ends exactly one message.
        send(QJsonDocument(response).toJson(QJsonDocument::Compact) + '\n');
    }

    QLocalServer server;
    // Null until a client connects, so tests can wait on it. QPointer also clears it if that
    // socket is deleted.
    QPointer<QLocalSocket> connection;
    // Requests in arrival order, kept across connections. Tests wait on its size to know that a
    // client message has reached the peer.
    QList<QJsonObject> received;
    // Goes without answering once it has read this many requests.
    int closeAfterRequests = -1;
};

} // namespace

class TestJsonRpcSocket : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void asynchronousCallFinishesWithTheResult();
    void callWithoutConnectionFailsAfterReturning();
    void peerLeavingMidCallFailsEveryPendingCall_data();
    void peerLeavingMidCallFailsEveryPendingCall();
    void answerSentJustBeforeClosingStillArrives();
    void blockingCallTimesOutAndIgnoresTheLateAnswer();
    void notificationsArriveInOrder();
    void blockingCallInsideANotificationHandlerGetsItsAnswer();
    void requestsToAClientAreRefused();
    void oversizedMessageFromTheServerDropsTheConnection();
    void reconnectedSocketCallsAgain();
    void reconnectingAtOnceStillFailsTheLostCalls();

private:
    // A fresh QTemporaryDir per test; resetting it in cleanup removes the folder together with any
    // socket file left in it.
    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_path;
};

void TestJsonRpcSocket::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    m_path = m_folder->filePath(QStringLiteral("zrs"));
}

void TestJsonRpcSocket::cleanup()
{
    m_folder.reset();
}

void TestJsonRpcSocket::asynchronousCallFinishesWithTheResult()
{
    JsonRpcServer server;
    server.addService(new CalcService);
    QVERIFY(server.listen(m_path));
    JsonRpcSocket client;
    QVERIFY(client.connectToServer(m_path, 1000));

    // call returns at once with an unfinished reply. A spy attached afterwards still sees
    // finished, because the answer can only be handled once the event loop runs inside wait.
    JsonRpcReply *reply = client.call(QStringLiteral("calc.add"), {20, 22});
    QVERIFY(!reply->isFinished());
    QSignalSpy finished(reply, &JsonRpcReply::finished);
    QVERIFY(finished.wait(5000));

    QCOMPARE(finished.size(), 1);
    QCOMPARE(reply->method(), QStringLiteral("calc.add"));
    QVERIFY(reply->result().isSuccess());
    QCOMPARE(reply->result().value(), QJsonValue(42));
}

void TestJsonRpcSocket::callWithoutConnectionFailsAfterReturning()
{
    JsonRpcSocket client;
    // Nothing listens at the fresh path, so connecting fails.
    QVERIFY(!client.connectToServer(m_path, LocalSocketPath::ConnectTimeout));

    JsonRpcReply *reply = client.call(QStringLiteral("calc.add"), {1, 2});
    // Not yet: the caller connects to the reply after the call returned.
    QVERIFY(!reply->isFinished());
    // finished is emitted later from the event loop, so this spy, attached after the call
    // returned, still catches it.
    QSignalSpy finished(reply, &JsonRpcReply::finished);
    QVERIFY(finished.wait(5000));
    QCOMPARE(reply->result().errorCode(), int(JsonRpcResult::NotConnected));

    // Without a connection, callBlocking returns NotConnected at once instead of waiting, and
    // notify reports failure by returning false.
    QCOMPARE(client.callBlocking(QStringLiteral("calc.add"), {1, 2}).errorCode(), int(JsonRpcResult::NotConnected));
    QVERIFY(!client.notify(QStringLiteral("calc.add")));
}

void TestJsonRpcSocket::peerLeavingMidCallFailsEveryPendingCall_data()
{
    // The same scenario runs once through call and once through callBlocking.
    QTest::addColumn<bool>("blocking");

    QTest::newRow("asynchronous call") << false;
    QTest::newRow("blocking call") << true;
}

void TestJsonRpcSocket::peerLeavingMidCallFailsEveryPendingCall()
{
    QFETCH(bool, blocking);

    RawPeer peer;
    QVERIFY(peer.listen(m_path));
    JsonRpcSocket client;
    QVERIFY(client.connectToServer(m_path, 1000));
    QSignalSpy disconnected(&client, &JsonRpcSocket::disconnected);

    // The peer hangs up on reading the second request, so the first call, sync.start, is still
    // unanswered when the connection goes.
    peer.closeAfterRequests = 2;
    JsonRpcReply *earlier = client.call(QStringLiteral("sync.start"));
    // Waiting here makes sure sync.start arrives first, so the peer counts it as request 1 and
    // sync.checkLogin as request 2.
    QTRY_COMPARE(peer.received.size(), 1);
    // A long time-out: only the dropped connection may end the wait.
    client.setTimeout(60000);
    JsonRpcResult result;
    if (blocking) {
        result = client.callBlocking(QStringLiteral("sync.checkLogin"),
                                     {QStringLiteral("ann"), QStringLiteral("digest")});
    } else {
        JsonRpcReply *reply = client.call(QStringLiteral("sync.checkLogin"),
                                          {QStringLiteral("ann"), QStringLiteral("digest")});
        QSignalSpy finished(reply, &JsonRpcReply::finished);
        QVERIFY(finished.wait(5000));
        result = reply->result();
    }

    // Both the current call and the earlier pending one must end with ConnectionLost. The earlier
    // one is already finished by the time the current result is in.
    QCOMPARE(result.errorCode(), int(JsonRpcResult::ConnectionLost));
    QVERIFY(earlier->isFinished());
    QCOMPARE(earlier->result().errorCode(), int(JsonRpcResult::ConnectionLost));
    QTRY_COMPARE(disconnected.size(), 1);
    QVERIFY(!client.isConnected());
}

void TestJsonRpcSocket::answerSentJustBeforeClosingStillArrives()
{
    RawPeer peer;
    QVERIFY(peer.listen(m_path));
    JsonRpcSocket client;
    QVERIFY(client.connectToServer(m_path, 1000));

    // A raw peer, so nothing is answered unless the test answers it.
    JsonRpcReply *reply = client.call(QStringLiteral("gui.showWindow"));
    QTRY_COMPARE(peer.received.size(), 1);
    // The answer is written and flushed before the hang-up. The client must read the data already
    // buffered before it treats the close as a lost connection.
    peer.answer(QJsonValue::Null);
    peer.connection->disconnectFromServer();
    QSignalSpy finished(reply, &JsonRpcReply::finished);
    QVERIFY(finished.wait(5000));

    // A null result still counts as success.
    QVERIFY(reply->result().isSuccess());
}

void TestJsonRpcSocket::blockingCallTimesOutAndIgnoresTheLateAnswer()
{
    RawPeer peer;
    QVERIFY(peer.listen(m_path));
    JsonRpcSocket client;
    QVERIFY(client.connectToServer(m_path, 1000));

    // A 50 ms limit against a peer that never answers on its own.
    const JsonRpcResult result = client.callBlocking(QStringLiteral("proxy.getAccountInfo"),
                                                     {QStringLiteral("proxy:8080")}, 50);
    QCOMPARE(result.errorCode(), int(JsonRpcResult::TimedOut));
    // A time-out fails only that call and leaves the connection open.
    QVERIFY(client.isConnected());

    // The late answer belongs to nobody; the next call gets its own.
    QTRY_COMPARE(peer.received.size(), 1);
    // This answer carries the first request's id. No reply is waiting for it, so the client must
    // drop it rather than hand it to the next call.
    peer.answer(QJsonObject{{QStringLiteral("username"), QStringLiteral("late")}});
    JsonRpcReply *next = client.call(QStringLiteral("proxy.getAccountInfo"), {QStringLiteral("proxy:8080")});
    QTRY_COMPARE(peer.received.size(), 2);
    // answer takes the id of the last request received, so this one belongs to next.
    peer.answer(QJsonObject{{QStringLiteral("username"), QStringLiteral("ann")}});
    QSignalSpy finished(next, &JsonRpcReply::finished);
    QVERIFY(finished.wait(5000));
    QCOMPARE(next->result().value(), QJsonValue(QJsonObject{{QStringLiteral("username"), QStringLiteral("ann")}}));
}

void TestJsonRpcSocket::notificationsArriveInOrder()
{
    RawPeer peer;
    QVERIFY(peer.listen(m_path));
    JsonRpcSocket client;
    QVERIFY(client.connectToServer(m_path, 1000));
    QSignalSpy notifications(&client, &JsonRpcSocket::notificationReceived);
    QTRY_VERIFY(peer.connection);

    // Three messages arrive in one write; the client has to split them at the newlines and emit
    // them in order.
    peer.send(R"({"jsonrpc":"2.0","method":"progressChanged","params":[10]})"
              "\n"
              R"({"jsonrpc":"2.0","method":"tasksUpdated","params":["a1","b2"]})"
              "\n"
              R"({"jsonrpc":"2.0","method":"syncFinished"})"
              "\n");
    QTRY_COMPARE(notifications.size(), 3);

    // Each notification signal carries the method name first and the params array second.
    QCOMPARE(notifications.at(0).at(0).toString(), QStringLiteral("progressChanged"));
    QCOMPARE(notifications.at(0).at(1).toJsonArray(), QJsonArray{10});
    QCOMPARE(notifications.at(1).at(1).toJsonArray(), (QJsonArray{QStringLiteral("a1"), QStringLiteral("b2")}));
    QCOMPARE(notifications.at(2).at(0).toString(), QStringLiteral("syncFinished"));
    // A notification without params is delivered with an empty array.
    QCOMPARE(notifications.at(2).at(1).toJsonArray(), QJsonArray());
}

void TestJsonRpcSocket::blockingCallInsideANotificationHandlerGetsItsAnswer()
{
    JsonRpcServer server;
    server.addService(new CalcService);
    QVERIFY(server.listen(m_path));
    JsonRpcSocket client;
    QVERIFY(client.connectToServer(m_path, 1000));
    // Waits until the server has registered the client, so that notifyAll reaches it.
    QTRY_COMPARE(server.clients().size(), 1);

    JsonRpcResult inner;
    bool answered = false;
    // The blocking call runs while the socket is still handling the notification. Its answer must
    // be read and matched even though the handler has not returned.
    connect(&client, &JsonRpcSocket::notificationReceived, this, [&] {
        inner = client.callBlocking(QStringLiteral("calc.add"), {2, 3}, 5000);
        answered = true;
    });
    server.notifyAll(QStringLiteral("cacheReloadRequested"));

    QTRY_VERIFY(answered);
    QVERIFY2(inner.isSuccess(), qPrintable(inner.errorMessage()));
    QCOMPARE(inner.value(), QJsonValue(5));
}

void TestJsonRpcSocket::requestsToAClientAreRefused()
{
    RawPeer peer;
    QVERIFY(peer.listen(m_path));
    JsonRpcSocket client;
    QVERIFY(client.connectToServer(m_path, 1000));
    QSignalSpy notifications(&client, &JsonRpcSocket::notificationReceived);
    QTRY_VERIFY(peer.connection);

    // A message with both an id and a method is a request to the client. The client must answer it
    // itself instead of emitting notificationReceived.
    peer.send(R"({"jsonrpc":"2.0","id":5,"method":"client.quit"})"
              "\n");
    QTRY_COMPARE(peer.received.size(), 1);

    // The refusal reaches the peer like any client message, so it shows up in received.
    const QJsonObject response = peer.received.first();
    QCOMPARE(response.value(QStringLiteral("id")), QJsonValue(5));
    // The error reply keeps the request's id 5 and uses the MethodNotFound code.
    QCOMPARE(response.value(QStringLiteral("error")).toObject().value(QStringLiteral("code")).toInt(),
             int(JsonRpcResult::MethodNotFound));
    QCOMPARE(notifications.size(), 0);
}

void TestJsonRpcSocket::oversizedMessageFromTheServerDropsTheConnection()
{
    RawPeer peer;
    QVERIFY(peer.listen(m_path));
    JsonRpcSocket client;
    // Set before connecting so the 1024-byte limit applies from the first byte read.
    client.setMaximumMessageSize(1024);
    QVERIFY(client.connectToServer(m_path, 1000));
    QSignalSpy notifications(&client, &JsonRpcSocket::notificationReceived);
    JsonRpcReply *reply = client.call(QStringLiteral("sync.start"));
    QTRY_COMPARE(peer.received.size(), 1);

    // 4096 bytes with no newline go past the 1024-byte limit before any line ends. The client must
    // drop the connection rather than keep buffering or emit anything.
    peer.send(QByteArray(R"({"jsonrpc":"2.0","method":"tasksUpdated","params":[")") + QByteArray(4096, 'z'));
    QSignalSpy finished(reply, &JsonRpcReply::finished);
    QVERIFY(finished.wait(5000));

    QCOMPARE(reply->result().errorCode(), int(JsonRpcResult::ConnectionLost));
    QCOMPARE(notifications.size(), 0);
    // The underlying QLocalSocket ends up fully unconnected, not just the reply failed.
    QTRY_COMPARE(client.localSocket()->state(), QLocalSocket::UnconnectedState);
}

void TestJsonRpcSocket::reconnectedSocketCallsAgain()
{
    JsonRpcServer server;
    server.addService(new CalcService);
    QVERIFY(server.listen(m_path));
    JsonRpcSocket client;
    QSignalSpy disconnected(&client, &JsonRpcSocket::disconnected);
    QVERIFY(client.connectToServer(m_path, 1000));
    QTRY_COMPARE(server.clients().size(), 1);

    // The server side closes its end of the only client connection.
    server.clients().first()->localSocket()->disconnectFromServer();
    QTRY_COMPARE(disconnected.size(), 1);
    // No call was pending, so nothing reports ConnectionLost; a new call gets NotConnected.
    QCOMPARE(client.callBlocking(QStringLiteral("calc.add"), {1, 1}).errorCode(), int(JsonRpcResult::NotConnected));

    // The same JsonRpcSocket object connects again and must work as before.
    QVERIFY(client.connectToServer(m_path, 1000));
    QCOMPARE(client.callBlocking(QStringLiteral("calc.add"), {1, 1}, 5000).value(), QJsonValue(2));
}

void TestJsonRpcSocket::reconnectingAtOnceStillFailsTheLostCalls()
{
    RawPeer peer;
    QVERIFY(peer.listen(m_path));
    // The peer hangs up as soon as it reads the first request.
    peer.closeAfterRequests = 1;
    JsonRpcSocket client;
    QVERIFY(client.connectToServer(m_path, 1000));
    // Reopened by a handler of the local socket's first sign of the end, before
    // the end of the first connection has been handled.
    connect(
        client.localSocket(), &QLocalSocket::readChannelFinished, this,
        [&client, this] { client.localSocket()->connectToServer(m_path); }, Qt::QueuedConnection);

    // Sent on the first connection, which the peer closes right after reading it.
    JsonRpcReply *lost = client.call(QStringLiteral("sync.start"));
    QSignalSpy lostFinished(lost, &JsonRpcReply::finished);
    QVERIFY(lostFinished.wait(5000));
    // The call must fail even though the queued handler reconnects the socket before the client
    // has dealt with the end of the old connection.
    QCOMPARE(lost->result().errorCode(), int(JsonRpcResult::ConnectionLost));

    QTRY_VERIFY(client.isConnected());
    JsonRpcReply *next = client.call(QStringLiteral("sync.start"));
    // received counts across connections, so a size of 2 means the new request arrived over the
    // second connection. RawPeer's readyRead handler reads the member connection, which now points
    // to the new socket.
    QTRY_COMPARE(peer.received.size(), 2);
    peer.answer(true);
    QSignalSpy nextFinished(next, &JsonRpcReply::finished);
    QVERIFY(nextFinished.wait(5000));
    QCOMPARE(next->result().value(), QJsonValue(true));
}

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestJsonRpcSocket)
#include "tst_jsonrpcsocket.moc"
