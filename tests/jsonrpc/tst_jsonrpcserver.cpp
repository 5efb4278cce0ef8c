/*
 * Exercises the JSON-RPC server end to end over a local socket in a temporary folder. Each test
 * gets a fresh server with one CalcService registered under the name calc. Tests talk to it
 * through the library's client or through RawClient, which writes raw lines. Table-driven cases
 * check that slot results come back as JSON values, and that bad requests get the standard error
 * codes while the connection stays usable. Other cases cover notifications, the size limit, a
 * client vanishing during a nested event loop, per-caller and broadcast notifications, service
 * naming and running short of file descriptors.
 */
#include "jsonrpcreply.h"
#include "jsonrpcserver.h"
#include "jsonrpcservice.h"
#include "jsonrpcsocket.h"

#include "logcapture.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QPointer>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Its public slots are the callable methods, reached as calc.<slot>, and its public fields let
// tests see what the slots did.
class CalcService : public JsonRpcService
{
    Q_OBJECT
    Q_CLASSINFO("serviceName", "calc")
public:
    // Counts calls of touch(); the error tests check it stays 0 to show a rejected call ran
    // nothing.
    int touches = 0;
    QString lastNote;
    bool waited = false;
    // A QPointer, so it reads null once the caller's socket has been deleted.
    QPointer<JsonRpcSocket> callerAfterWait;

public Q_SLOTS:
    int add(int a, int b) { return a + b; }
    QString join(const QStringList &parts, const QString &separator) { return parts.join(separator); }
    QJsonObject account(const QString &name)
    {
        return QJsonObject{{QStringLiteral("username"), name}, {QStringLiteral("password"), QStringLiteral("secret")}};
    }
    bool invert(bool value) { return !value; }
    // qint64 lets large values through: 2^40 doubled is 2^41, beyond int yet exact as a JSON
    // double.
    qint64 twice(qint64 value) { return value * 2; }
    void touch() { ++touches; }
    void note(const QString &text) { lastNote = text; }
    // A QVariant parameter accepts any JSON value, yet an absent one still counts as a missing
    // parameter.
    QVariant echo(const QVariant &value) { return value; }
    // Answers its caller alone, before the response.
    bool greet()
    {
        // Answers true only when a caller socket exists and the notification was sent on it.
        return currentSocket() && currentSocket()->notify(QStringLiteral("greeting"), {QStringLiteral("only you")});
    }
    // Reaches every connected client, the caller included.
    void broadcast(const QString &text) { notifyAll(QStringLiteral("broadcast"), {text}); }
    // Waits in a nested event loop, as a slot that shows a dialog does.
    void wait()
    {
        QEventLoop loop;
        // quit is connected before waiting is emitted, so a release raised by a waiting handler
        // cannot be missed.
        connect(this, &CalcService::released, &loop, &QEventLoop::quit);
        Q_EMIT waiting();
        loop.exec();
        waited = true;
        // Read after the nested loop returns, when the caller may already be gone.
        callerAfterWait = currentSocket();
    }

Q_SIGNALS:
    void waiting();
    void released();

protected Q_SLOTS:
    // Protected, so it must not be callable; the error table checks calc.hidden.
    void hidden() {}
};

// Has no serviceName class info, so addService must refuse it.
class NamelessService : public JsonRpcService
{
    Q_OBJECT
};

// A client speaking raw lines, to send what a well-behaved client never would.
class RawClient
{
public:
    explicit RawClient(const QString &path) { socket.connectToServer(path); }

    bool isConnected() { return socket.state() == QLocalSocket::ConnectedState; }

    void send(const QByteArray &bytes)
    {
        socket.write(bytes);
        socket.flush();
    }

    // The next message from the server, which runs in this thread: the wait
    // keeps the event loop going. An empty object when none came.
    QJsonObject receive()
    {
        // qWaitFor keeps the event loop turning, which lets the server in this same thread accept,
        // read and answer; the wait is bounded at 5 000 ms.
        if (!QTest::qWaitFor([this] { return socket.canReadLine(); }, 5000))
            return QJsonObject();
        return QJsonDocument::fromJson(socket.readLine()).object();
    }

    QLocalSocket socket;
};

// Gives an empty object when there is no error member, so its code reads as 0.
QJsonObject error(const QJsonObject &response)
{
    return response.value(QStringLiteral("error")).toObject();
}

} // namespace

class TestJsonRpcServer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void callAnswersWithTheSlotResult_data();
    void callAnswersWithTheSlotResult();
    void badCallsAnswerTheStandardError_data();
    void badCallsAnswerTheStandardError();
    void notificationsRunWithoutAnAnswer();
    void malformedLinesAreAnsweredAndTheConnectionGoesOn_data();
    void malformedLinesAreAnsweredAndTheConnectionGoesOn();
    void oversizedMessageClosesTheConnection_data();
    void oversizedMessageClosesTheConnection();
    void clientLeavingDuringACallLeavesTheServerSound();
    void serviceReachesItsCallerOrEveryClient();
    void servicesNeedAUniqueName();
    void manyClientsWithoutDescriptorsLeftKeepTheServer();

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<JsonRpcServer> m_server;
    QPointer<CalcService> m_service;
    QString m_path;
};

// A fresh folder, server and service per test keep socket files and service state from carrying
// over between cases.
void TestJsonRpcServer::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    m_path = m_folder->filePath(QStringLiteral("zr"));
    m_server = std::make_unique<JsonRpcServer>();
    // m_service is a QPointer, so QVERIFY(m_service) in the error test detects a service that was
    // deleted.
    m_service = new CalcService;
    QVERIFY(m_server->addService(m_service));
    QVERIFY(m_server->listen(m_path));
}

void TestJsonRpcServer::cleanup()
{
    // The server is destroyed before the folder that holds its socket file.
    m_server.reset();
    m_folder.reset();
}

void TestJsonRpcServer::callAnswersWithTheSlotResult_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QJsonArray>("params");
    QTest::addColumn<QJsonValue>("expected");

    QTest::newRow("integers") << "calc.add" << QJsonArray{2, 3} << QJsonValue(5);
    QTest::newRow("negative integers") << "calc.add" << QJsonArray{-2, -3} << QJsonValue(-5);
    QTest::newRow("string list and text")
        << QStringLiteral("calc.join")
        << QJsonArray{QJsonArray{QStringLiteral("a"), QStringLiteral("b")}, QStringLiteral("-")}
        << QJsonValue(QStringLiteral("a-b"));
    QTest::newRow("object result") << QStringLiteral("calc.account") << QJsonArray{QStringLiteral("ann")}
                                   << QJsonValue(QJsonObject{{QStringLiteral("username"), QStringLiteral("ann")},
                                                             {QStringLiteral("password"), QStringLiteral("secret")}});
    QTest::newRow("bool") << "calc.invert" << QJsonArray{false} << QJsonValue(true);
    // 1LL << 40 is 1 099 511 627 776, outside int; twice answers 2 199 023 255 552, which is 1LL
    // << 41.
    QTest::newRow("64-bit integer") << "calc.twice" << QJsonArray{double(1LL << 40)} << QJsonValue(double(1LL << 41));
    // A void slot succeeds with a null result rather than an error.
    QTest::newRow("void slot answers null") << "calc.touch" << QJsonArray() << QJsonValue(QJsonValue::Null);
    QTest::newRow("variant passes any value")
        << QStringLiteral("calc.echo")
        << QJsonArray{QJsonObject{{QStringLiteral("k"), QJsonArray{1, QStringLiteral("x")}}}}
        << QJsonValue(QJsonObject{{QStringLiteral("k"), QJsonArray{1, QStringLiteral("x")}}});
}

void TestJsonRpcServer::callAnswersWithTheSlotResult()
{
    QFETCH(QString, method);
    QFETCH(QJsonArray, params);
    QFETCH(QJsonValue, expected);

    JsonRpcSocket client;
    QVERIFY(client.connectToServer(m_path, 1000));
    // The server runs in this thread, so callBlocking has to keep events flowing while it waits up
    // to 5 000 ms.
    const JsonRpcResult result = client.callBlocking(method, params, 5000);

    QVERIFY2(result.isSuccess(), qPrintable(result.errorMessage()));
    QCOMPARE(result.value(), expected);
}

void TestJsonRpcServer::badCallsAnswerTheStandardError_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QJsonArray>("params");
    QTest::addColumn<int>("code");

    // Unknown names and members that are not public slots answer MethodNotFound; a known slot with
    // the wrong count or types answers InvalidParams.
    const int notFound = JsonRpcResult::MethodNotFound;
    const int invalid = JsonRpcResult::InvalidParams;
    QTest::newRow("unknown service") << "nope.add" << QJsonArray{1, 2} << notFound;
    QTest::newRow("unknown method") << "calc.subtract" << QJsonArray{1, 2} << notFound;
    QTest::newRow("no service part") << "add" << QJsonArray{1, 2} << notFound;
    QTest::newRow("empty method part") << "calc." << QJsonArray() << notFound;
    QTest::newRow("QObject slot is not a method") << "calc.deleteLater" << QJsonArray() << notFound;
    QTest::newRow("protected slot is not a method") << "calc.hidden" << QJsonArray() << notFound;
    QTest::newRow("signal is not a method") << "calc.released" << QJsonArray() << notFound;
    QTest::newRow("too few parameters") << "calc.add" << QJsonArray{1} << invalid;
    QTest::newRow("too many parameters") << "calc.add" << QJsonArray{1, 2, 3} << invalid;
    QTest::newRow("text for an integer") << QStringLiteral("calc.add") << QJsonArray{QStringLiteral("1"), 2} << invalid;
    QTest::newRow("fraction for an integer") << "calc.add" << QJsonArray{1.5, 2} << invalid;
    // 4294967296 is 2^32, beyond any int, so it is refused rather than wrapped.
    QTest::newRow("integer out of range") << "calc.add" << QJsonArray{4294967296.0, 2} << invalid;
    // null is not taken as an empty text.
    QTest::newRow("null for a text") << "calc.note" << QJsonArray{QJsonValue()} << invalid;
    QTest::newRow("number for a bool") << "calc.invert" << QJsonArray{1} << invalid;
    QTest::newRow("number inside a string list")
        << QStringLiteral("calc.join") << QJsonArray{QJsonArray{1}, QStringLiteral("-")} << invalid;
    QTest::newRow("missing variant parameter") << "calc.echo" << QJsonArray() << invalid;
}

void TestJsonRpcServer::badCallsAnswerTheStandardError()
{
    QFETCH(QString, method);
    QFETCH(QJsonArray, params);
    QFETCH(int, code);

    JsonRpcSocket client;
    QVERIFY(client.connectToServer(m_path, 1000));
    const JsonRpcResult result = client.callBlocking(method, params, 5000);

    QVERIFY(!result.isSuccess());
    QCOMPARE(result.errorCode(), code);
    QVERIFY(!result.errorMessage().isEmpty());
    // Nothing was run, the service is still there and the connection goes on.
    QVERIFY(m_service);
    QCOMPARE(m_service->touches, 0);
    // A follow-up call on the same client proves the connection survived the error.
    QCOMPARE(client.callBlocking(QStringLiteral("calc.add"), {1, 1}, 5000).value(), QJsonValue(2));
}

void TestJsonRpcServer::notificationsRunWithoutAnAnswer()
{
    RawClient client(m_path);
    QVERIFY(client.isConnected());

    // Three notifications, which carry no id, come before the one request with id 7: a valid one,
    // one for an unknown service and one with a bad parameter.
    client.send(R"({"jsonrpc":"2.0","method":"calc.note","params":["hello"]})"
                "\n"
                R"({"jsonrpc":"2.0","method":"nope.unknown","params":[]})"
                "\n"
                R"({"jsonrpc":"2.0","method":"calc.add","params":["bad"]})"
                "\n"
                R"({"jsonrpc":"2.0","id":7,"method":"calc.add","params":[1,1]})"
                "\n");

    // The first answer is the one to the request: none of the notifications,
    // failed or not, was answered.
    const QJsonObject response = client.receive();
    // Had any notification been answered, that reply would arrive first and this id check would
    // fail.
    QCOMPARE(response.value(QStringLiteral("id")), QJsonValue(7));
    QCOMPARE(response.value(QStringLiteral("result")), QJsonValue(2));
    // The valid notification still ran, though nothing answered it.
    QCOMPARE(m_service->lastNote, QStringLiteral("hello"));
}

void TestJsonRpcServer::malformedLinesAreAnsweredAndTheConnectionGoesOn_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("code");
    QTest::addColumn<QJsonValue>("id");

    const QJsonValue null(QJsonValue::Null);
    // Unparsable input yields no id, so the error is answered with id null.
    QTest::newRow("not JSON") << QByteArray(R"({"jsonrpc":"2.0","id":)") << int(JsonRpcResult::ParseError) << null;
    QTest::newRow("bytes that are not text") << QByteArray("\xff\xfe\x01") << int(JsonRpcResult::ParseError) << null;
    QTest::newRow("a list, not an object") << QByteArray("[1,2]") << int(JsonRpcResult::InvalidRequest) << null;
    // Once the object parses, its id is echoed even though the request is refused, unless the id
    // has a type that is not allowed, as with the object id below.
    QTest::newRow("no protocol version") << QByteArray(R"({"id":1,"method":"calc.add","params":[1,2]})")
                                         << int(JsonRpcResult::InvalidRequest) << QJsonValue(1);
    QTest::newRow("method not a text") << QByteArray(R"({"jsonrpc":"2.0","id":2,"method":5})")
                                       << int(JsonRpcResult::InvalidRequest) << QJsonValue(2);
    QTest::newRow("object as id") << QByteArray(R"({"jsonrpc":"2.0","id":{},"method":"calc.touch"})")
                                  << int(JsonRpcResult::InvalidRequest) << null;
    QTest::newRow("neither request nor response")
        << QByteArray(R"({"jsonrpc":"2.0","id":3})") << int(JsonRpcResult::InvalidRequest) << null;
    // Only positional parameter arrays are taken; an object of named parameters answers
    // InvalidParams.
    QTest::newRow("named parameters") << QByteArray(
        R"({"jsonrpc":"2.0","id":"n","method":"calc.add","params":{"a":1}})")
                                      << int(JsonRpcResult::InvalidParams) << QJsonValue(QStringLiteral("n"));
}

void TestJsonRpcServer::malformedLinesAreAnsweredAndTheConnectionGoesOn()
{
    QFETCH(QByteArray, line);
    QFETCH(int, code);
    QFETCH(QJsonValue, id);

    RawClient client(m_path);
    QVERIFY(client.isConnected());
    client.send(line + "\n");

    const QJsonObject response = client.receive();
    QCOMPARE(error(response).value(QStringLiteral("code")).toInt(), code);
    QCOMPARE(response.value(QStringLiteral("id")), id);
    QCOMPARE(m_service->touches, 0);

    // The same socket then gets a normal answer, so a rejected line does not end the connection.
    client.send(R"({"jsonrpc":"2.0","id":8,"method":"calc.add","params":[2,2]})"
                "\n");
    QCOMPARE(client.receive().value(QStringLiteral("result")), QJsonValue(4));
}

void TestJsonRpcServer::oversizedMessageClosesTheConnection_data()
{
    QTest::addColumn<QByteArray>("bytes");

    // 4 096 bytes with no newline pass the 1 024 limit set below while still incomplete, so the
    // server cannot wait for a line end.
    QTest::newRow("endless line") << QByteArray(4096, 'x');
    // A complete, valid line of over 2 000 bytes, so it is refused for its size alone.
    QTest::newRow("complete line over the limit")
        << QByteArray(R"({"jsonrpc":"2.0","method":"calc.note","params":[")") + QByteArray(2048, 'y') + "\"]}\n";
}

void TestJsonRpcServer::oversizedMessageClosesTheConnection()
{
    QFETCH(QByteArray, bytes);

    m_server->setMaximumMessageSize(1024);
    RawClient client(m_path);
    QVERIFY(client.isConnected());
    // Waiting until the server holds the client makes the later drop to zero a real drop, not a
    // connection that never formed.
    QTRY_COMPARE(m_server->clients().size(), 1);
    client.send(bytes);

    // The server answers ParseError once before closing, and the note slot never ran.
    QCOMPARE(error(client.receive()).value(QStringLiteral("code")).toInt(), int(JsonRpcResult::ParseError));
    QTRY_COMPARE(client.socket.state(), QLocalSocket::UnconnectedState);
    QTRY_VERIFY(m_server->clients().isEmpty());
    QVERIFY(m_service->lastNote.isEmpty());

    // The server itself goes on.
    JsonRpcSocket other;
    QVERIFY(other.connectToServer(m_path, 1000));
    QCOMPARE(other.callBlocking(QStringLiteral("calc.add"), {3, 4}, 5000).value(), QJsonValue(7));
}

void TestJsonRpcServer::clientLeavingDuringACallLeavesTheServerSound()
{
    // Allocated on the heap so the waiting handler can delete it in the middle of the call.
    auto *client = new JsonRpcSocket;
    QVERIFY(client->connectToServer(m_path, 1000));
    // All of this runs inside the slot's nested event loop: the client goes
    // while the slot waits, and the slot is released once the server has
    // dropped the connection, so its answer has nowhere to go.
    QTimer release;
    release.setInterval(5);
    // Polls every 5 ms until the server has dropped the client, and only then lets the slot
    // return.
    connect(&release, &QTimer::timeout, this, [&] {
        if (m_server->clients().isEmpty()) {
            release.stop();
            Q_EMIT m_service->released();
        }
    });
    // Queued, so the deletion runs inside wait()'s nested event loop rather than during the emit.
    connect(
        m_service, &CalcService::waiting, this,
        [&] {
            delete client;
            release.start();
        },
        Qt::QueuedConnection);
    // call() returns at once; the request reaches the slot while QTRY_VERIFY turns the event loop.
    client->call(QStringLiteral("calc.wait"));

    QTRY_VERIFY(m_service->waited);
    // The caller's socket was deleted before the slot resumed, so currentSocket() had nothing to
    // give.
    QVERIFY(!m_service->callerAfterWait);
    QVERIFY(m_server->clients().isEmpty());

    JsonRpcSocket other;
    QVERIFY(other.connectToServer(m_path, 1000));
    QCOMPARE(other.callBlocking(QStringLiteral("calc.add"), {1, 2}, 5000).value(), QJsonValue(3));
}

// 1 100 clients from another process while this one has few descriptors left.
void TestJsonRpcServer::manyClientsWithoutDescriptorsLeftKeepTheServer()
{
    constexpr int Clients = 1100;
    rlimit usual{};
    QVERIFY(::getrlimit(RLIMIT_NOFILE, &usual) == 0);
    // With a hard limit below 1 164 (1 100 clients plus 64 spare), the child could not open all
    // its sockets.
    if (usual.rlim_max != RLIM_INFINITY && usual.rlim_max < rlim_t(Clients + 64))
        QSKIP("The hard limit of open files is too low for the clients.");
    const auto log = LogCapture::install();

    // GIVEN a process that connects 1 100 times and holds its connections until told
    int connected[2];
    // connected lets the child tell the parent it holds every client. The parent closing release
    // gives the child end of file, its cue to exit.
    int release[2];
    QVERIFY(::pipe(connected) == 0 && ::pipe(release) == 0);
    const QByteArray path = QFile::encodeName(m_path);
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        ::close(release[1]);
        ::close(connected[0]);
        rlimit room = usual;
        // The child raises its soft limit to the hard one, or to 2 200 when that is unlimited, so
        // its 1 100 sockets fit.
        room.rlim_cur = usual.rlim_max == RLIM_INFINITY ? rlim_t(Clients * 2) : usual.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &room);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // address{} zeroed the structure, so the copied path stays terminated as long as it is
        // shorter than sun_path.
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        for (int i = 0; i < Clients; ++i) {
            // The sockets stay open on purpose; only _exit releases them.
            const int client = ::socket(AF_UNIX, SOCK_STREAM, 0);
            if (client < 0 || ::connect(client, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) != 0)
                ::_exit(1);
        }
        char done = 'c';
        if (::write(connected[1], &done, 1) != 1)
            ::_exit(1);
        // Until the test closes its end.
        ::_exit(::read(release[0], &done, 1) == 0 ? 0 : 1);
    }
    ::close(connected[1]);
    ::close(release[0]);

    // The undefined-behaviour checker opens a pipe the first time it meets a
    // type: it meets the ones of the server's pause here, while it still can.
    QLOG_WARN() << "Before the descriptors run short at" << m_path << ":" << QString() << "; again in" << 1 << "ms";
    QSocketNotifier sample(connected[0], QSocketNotifier::Read);
    QSocketNotifier *samplePointer = &sample;
    samplePointer->setEnabled(false);
    // The capture already holds a line, and no client is held yet because the event loop has not
    // turned since the fork.
    QVERIFY(!log->all().isEmpty() && m_server->clients().isEmpty());

    // WHEN this process has only a few descriptors to spare
    const int open = int(
        QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size());
    rlimit lowered = usual;
    // The soft limit becomes the open descriptors plus 24: for example 40 open gives 64, so
    // accepting soon fails.
    lowered.rlim_cur = rlim_t(open + 24);
    QVERIFY(::setrlimit(RLIMIT_NOFILE, &lowered) == 0);
    // Polls with a 0 ms timeout so the check never blocks the event loop that accepts the clients.
    const auto childConnected = [&] {
        pollfd ready{connected[0], POLLIN, 0};
        return ::poll(&ready, 1, 0) == 1;
    };
    // Waits up to 20 s for the server's log line about failing to accept, the sign that it ran
    // short of descriptors.
    const bool rested =
        QTest::qWaitFor([&] { return log->all().contains(QLatin1String("Unable to accept a local connection")); },
                        20000);
    // Both readings are taken while the limit is still low, just before it is restored.
    const int heldWhileShort = m_server->clients().size();
    const bool stillListening = m_server->isListening() && QFileInfo(m_path).exists();
    // The usual limit is restored before any QVERIFY, so a failure cannot leave the test process
    // starved of descriptors.
    QVERIFY(::setrlimit(RLIMIT_NOFILE, &usual) == 0);

    // THEN it rests instead of closing, and takes clients up to its cap once it can
    QVERIFY(rested);
    QVERIFY(stillListening);
    // Fewer than the cap were held while short, showing the low limit really took effect.
    QVERIFY(heldWhileShort < JsonRpcServer::MaximumClients);
    QVERIFY(QTest::qWaitFor(childConnected, 20000));
    // With descriptors back, the count must settle at exactly MaximumClients.
    QTRY_COMPARE_WITH_TIMEOUT(m_server->clients().size(), JsonRpcServer::MaximumClients, 10000);
    QVERIFY(m_server->isListening());

    // and every client it held is freed once they leave
    ::close(release[1]);
    int status = 0;
    // Closing release gave the child end of file, so it exits 0 and its sockets close.
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ::close(connected[0]);
    // Every held client must go once the child's sockets close.
    QTRY_VERIFY_WITH_TIMEOUT(m_server->clients().isEmpty(), 10000);
    // Both wrappers and raw sockets are counted, so no connection object stays parented to the
    // server.
    QTRY_COMPARE(m_server->findChildren<JsonRpcSocket *>().size(), 0);
    QTRY_COMPARE(m_server->findChildren<QLocalSocket *>().size(), 0);
    // Removing the capture keeps it from collecting the logs of later tests.
    QsLogging::Logger::instance().removeDestination(log);

    JsonRpcSocket other;
    QVERIFY(other.connectToServer(m_path, 1000));
    QCOMPARE(other.callBlocking(QStringLiteral("calc.add"), {1, 2}, 5000).value(), QJsonValue(3));
}

void TestJsonRpcServer::serviceReachesItsCallerOrEveryClient()
{
    JsonRpcSocket first;
    JsonRpcSocket second;
    QVERIFY(first.connectToServer(m_path, 1000));
    QVERIFY(second.connectToServer(m_path, 1000));
    // Both clients must be held before the spies start, so the broadcast has two recipients.
    QTRY_COMPARE(m_server->clients().size(), 2);
    QSignalSpy firstSpy(&first, &JsonRpcSocket::notificationReceived);
    QSignalSpy secondSpy(&second, &JsonRpcSocket::notificationReceived);

    // Sent before the response on the same connection, so it is there first.
    QCOMPARE(first.callBlocking(QStringLiteral("calc.greet"), {}, 5000).value(), QJsonValue(true));
    QCOMPARE(firstSpy.size(), 1);
    QCOMPARE(firstSpy.at(0).at(0).toString(), QStringLiteral("greeting"));
    QCOMPARE(firstSpy.at(0).at(1).toJsonArray(), QJsonArray{QStringLiteral("only you")});

    QVERIFY(second.callBlocking(QStringLiteral("calc.broadcast"), {QStringLiteral("all")}, 5000).isSuccess());
    // first made no call, so its copy of the broadcast arrives separately and is awaited with
    // QTRY.
    QTRY_COMPARE(firstSpy.size(), 2);
    // second, the caller, got only the broadcast, never the greeting.
    QCOMPARE(secondSpy.size(), 1);
    QCOMPARE(secondSpy.at(0).at(0).toString(), QStringLiteral("broadcast"));
    QCOMPARE(firstSpy.at(1).at(1).toJsonArray(), QJsonArray{QStringLiteral("all")});
}

void TestJsonRpcServer::servicesNeedAUniqueName()
{
    auto *nameless = new NamelessService;
    QVERIFY(!m_server->addService(nameless));
    delete nameless;

    CalcService duplicate;
    // A second service named calc is refused, and the refusal leaves its parent null, so the
    // server does not take over the stack object.
    QVERIFY(!m_server->addService(&duplicate));
    QCOMPARE(duplicate.parent(), nullptr);
}

// No GUI application is needed; the server and sockets run on a core event loop.
QTEST_GUILESS_MAIN(TestJsonRpcServer)
#include "tst_jsonrpcserver.moc"
