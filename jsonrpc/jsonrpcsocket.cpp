/*
 * Carries JSON-RPC 2.0 over a local socket as newline-terminated compact JSON, in both directions.
 * Incoming bytes collect in a buffer, and a queued pass outside readyRead splits them into lines.
 * Malformed lines get error responses, and requests are queued for one-at-a-time dispatch to the
 * request handler, or to notificationReceived when none is set. Responses are matched to pending
 * calls by id, and each call's JsonRpcReply finishes on its response, on timeout or when the
 * connection ends. Because handlers and reply slots may destroy the socket, each loop checks a
 * QPointer to the owner before touching state again.
 */
#include "jsonrpcsocket.h"

#include "jsonrpcmessage.h"
#include "jsonrpcreply.h"
#include "localsocketpath.h"
#include "logger.h"

#include <QEventLoop>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QPointer>
#include <QQueue>
#include <QTimer>

#include <limits>
#include <utility>

namespace {
const QString MethodKey = QStringLiteral("method");
const QString IdKey = QStringLiteral("id");
const QString ParamsKey = QStringLiteral("params");
} // namespace

class JsonRpcSocketPrivate
{
public:
    using Replies = QHash<int, QPointer<JsonRpcReply>>;

    JsonRpcSocketPrivate(JsonRpcSocket *owner, QLocalSocket *localSocket);

    JsonRpcReply *startCall(const QString &method, const QJsonArray &params, int timeoutMs);
    void timeOut(int id);

    void onConnected();
    void onReadyRead();
    void onDisconnected();
    void scheduleProcessing();
    void processIncoming();
    void handleLine(const QByteArray &line);
    void handleResponse(const QJsonObject &message);
    void dispatchRequests();
    void answerUnhosted(const QJsonObject &request);
    void dropOversized();
    // Fails the given calls and reports the end of their connection; false when
    // the socket was destroyed meanwhile.
    bool reportDisconnect(const Replies &replies);
    bool write(const QJsonObject &message);

    JsonRpcSocket *q;
    QLocalSocket *socket;
    int timeout = JsonRpcSocket::DefaultTimeout;
    int maximumMessageSize = JsonRpcSocket::DefaultMaximumMessageSize;
    // Ids run from 1 to INT_MAX and then wrap back to 1, so zero and negative ids are never sent.
    int nextId = 1;
    Replies pending;
    // Calls of a connection that ended and was reopened before its end was handled.
    Replies lostReplies;
    // Set when lostReplies must be failed, and disconnected emitted, on the next processing pass.
    bool lostDisconnect = false;
    QByteArray buffer;
    bool processingScheduled = false;
    // True from a connection's end until the next connected signal; calls, notify and send write
    // nothing meanwhile.
    bool peerGone = false;
    // Makes pending calls fail, and disconnected fire, only once for each end of a connection.
    bool disconnectReported = false;
    // Set after rejecting the peer or an oversized message; incoming bytes are then read and
    // discarded until a new connection.
    bool dropping = false;
    // Requests and notifications run one at a time and in order, even when a
    // handler waits in a nested event loop; responses are never held back.
    QQueue<QJsonObject> requests;
    bool dispatching = false;
    JsonRpcSocket::RequestHandler requestHandler;
};

JsonRpcSocketPrivate::JsonRpcSocketPrivate(JsonRpcSocket *owner, QLocalSocket *localSocket)
    : q(owner), socket(localSocket)
{
    socket->setParent(q);
    QObject::connect(socket, &QLocalSocket::connected, q, [this] { onConnected(); });
    QObject::connect(socket, &QLocalSocket::readyRead, q, [this] { onReadyRead(); });
    QObject::connect(socket, &QLocalSocket::disconnected, q, [this] { onDisconnected(); });
    // Bytes that arrived before these connections were made are picked up now rather than waiting
    // for more input.
    if (socket->bytesAvailable() > 0)
        onReadyRead();
}

JsonRpcReply *JsonRpcSocketPrivate::startCall(const QString &method, const QJsonArray &params, int timeoutMs)
{
    auto *reply = new JsonRpcReply(method, q);
    const int id = nextId;
    // Wrapping from INT_MAX to 1 keeps ids positive, so handleResponse's range check accepts every
    // id issued.
    nextId = nextId == std::numeric_limits<int>::max() ? 1 : nextId + 1;
    // write also fails when the socket is not in ConnectedState or takes fewer bytes than offered.
    if (peerGone || !write(JsonRpcMessage::request(id, method, params))) {
        QLOG_WARN() << "JSON-RPC call not sent, no connection:" << method;
        const JsonRpcResult result = JsonRpcResult::failure(JsonRpcResult::NotConnected,
                                                            QStringLiteral("Not connected"));
        // Finish later, so that the caller can connect to the reply first.
        QMetaObject::invokeMethod(
            reply, [reply, result] { reply->finish(result); }, Qt::QueuedConnection);
        return reply;
    }
    pending.insert(id, reply);
    // The reply is the socket's child, so this private part outlives the timer.
    if (timeoutMs > 0)
        QTimer::singleShot(timeoutMs, reply, [this, id] { timeOut(id); });
    return reply;
}

void JsonRpcSocketPrivate::timeOut(int id)
{
    // take removes the entry, so a response arriving after the timeout finds nothing, and an id
    // already answered gives null here.
    const QPointer<JsonRpcReply> reply = pending.take(id);
    if (!reply)
        return;
    QLOG_WARN() << "JSON-RPC call timed out:" << reply->method();
    reply->finish(JsonRpcResult::failure(JsonRpcResult::TimedOut, QStringLiteral("The call timed out")));
}

void JsonRpcSocketPrivate::onConnected()
{
    if (!LocalSocketPath::isPeerThisUser(socket->socketDescriptor())) {
        QLOG_WARN() << "The local server at" << socket->fullServerName() << "runs as another user; disconnecting.";
        // Nothing it sent is read.
        dropping = true;
        // When this ends the connection, onDisconnected skips reading because dropping is set, and
        // the pending calls fail on the next processing pass.
        socket->abort();
        return;
    }
    if (peerGone && !disconnectReported) {
        // Reopened before the end of the previous connection was handled: its
        // calls fail without reading what was left of it.
        lostReplies.insert(std::exchange(pending, {}));
        lostDisconnect = true;
        scheduleProcessing();
    }
    // Bytes left over from the old connection are discarded, never parsed as part of the new one.
    buffer.clear();
    peerGone = false;
    disconnectReported = false;
    dropping = false;
}

void JsonRpcSocketPrivate::onReadyRead()
{
    // Closed by the peer check while the first bytes were on their way.
    if (!socket->isOpen())
        return;
    if (dropping) {
        socket->readAll();
        return;
    }
    buffer.append(socket->readAll());
    // Counts the bytes after the last newline: the buffer "ab\ncdef" gives 7 - 2 - 1 = 4, and with
    // no newline lastIndexOf gives -1, so the whole buffer counts. Only this unfinished tail is
    // limited here; complete lines are checked in processIncoming.
    const int unterminated = buffer.size() - buffer.lastIndexOf('\n') - 1;
    if (unterminated > maximumMessageSize) {
        dropOversized();
        return;
    }
    scheduleProcessing();
}

void JsonRpcSocketPrivate::onDisconnected()
{
    // What arrived before the end is still handled, then pending calls fail.
    if (!dropping)
        buffer.append(socket->readAll());
    // Failing the pending calls waits for processIncoming, after the lines already received.
    peerGone = true;
    scheduleProcessing();
}

void JsonRpcSocketPrivate::scheduleProcessing()
{
    // One queued pass handles everything buffered so far, so further readyRead signals before it
    // runs queue nothing more.
    if (processingScheduled)
        return;
    processingScheduled = true;
    // Handlers run outside readyRead, so that a handler that waits in a nested
    // event loop still receives data from this socket.
    QMetaObject::invokeMethod(
        q, [this] { processIncoming(); }, Qt::QueuedConnection);
}

void JsonRpcSocketPrivate::processIncoming()
{
    processingScheduled = false;
    const QPointer<JsonRpcSocket> alive(q);
    if (lostDisconnect) {
        lostDisconnect = false;
        // Calls of an earlier connection fail first, before any line of the current one is
        // handled.
        if (!reportDisconnect(std::exchange(lostReplies, {})))
            return;
    }
    while (!dropping) {
        const int newline = buffer.indexOf('\n');
        if (newline < 0)
            break;
        const QByteArray line = buffer.left(newline);
        buffer.remove(0, newline + 1);
        // A complete line over the limit ends the connection like an oversized tail does, and the
        // lines after it are discarded.
        if (line.size() > maximumMessageSize) {
            dropOversized();
            break;
        }
        handleLine(line);
        // A handler may have destroyed the socket, and this object with it, so nothing of it is
        // touched again.
        if (!alive)
            return;
    }
    // Reported only after every complete line is handled, so responses that arrived just before
    // the end still finish their calls; an unfinished last line is dropped.
    if (peerGone && !disconnectReported) {
        disconnectReported = true;
        buffer.clear();
        reportDisconnect(std::exchange(pending, {}));
    }
}

void JsonRpcSocketPrivate::handleLine(const QByteArray &line)
{
    // Trimming also removes the carriage return of a CRLF line, and blank lines are skipped
    // without an answer.
    const QByteArray text = line.trimmed();
    if (text.isEmpty())
        return;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(text, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        QLOG_WARN() << "Malformed JSON-RPC message:" << parseError.errorString();
        write(
            JsonRpcMessage::response(QJsonValue::Null,
                                     JsonRpcResult::failure(JsonRpcResult::ParseError, QStringLiteral("Parse error"))));
        return;
    }
    const JsonRpcResult invalid = JsonRpcResult::failure(JsonRpcResult::InvalidRequest,
                                                         QStringLiteral("Invalid request"));
    if (!document.isObject()) {
        QLOG_WARN() << "JSON-RPC message is not an object";
        write(JsonRpcMessage::response(QJsonValue::Null, invalid));
        return;
    }
    const QJsonObject message = document.object();
    if (message.contains(MethodKey)) {
        const QJsonValue id = message.value(IdKey);
        // A request without an id is a notification. An id that is present must pass isValidId;
        // otherwise the error response carries null as its id.
        const bool validId = !message.contains(IdKey) || JsonRpcMessage::isValidId(id);
        if (message.value(QStringLiteral("jsonrpc")).toString() != QLatin1String("2.0")
            || !message.value(MethodKey).isString() || !validId) {
            QLOG_WARN() << "Invalid JSON-RPC request";
            write(JsonRpcMessage::response(validId ? id : QJsonValue(QJsonValue::Null), invalid));
            return;
        }
        requests.enqueue(message);
        // While a dispatch loop is already running further up the stack, such as a handler waiting
        // in a nested event loop, the request only queues, and that loop takes it next.
        if (!dispatching)
            dispatchRequests();
        return;
    }
    // A message without a method counts as a response only when it has an id and also a result or
    // an error.
    if (message.contains(IdKey)
        && (message.contains(QStringLiteral("result")) || message.contains(QStringLiteral("error")))) {
        handleResponse(message);
        return;
    }
    QLOG_WARN() << "JSON-RPC message is neither a request nor a response";
    write(JsonRpcMessage::response(QJsonValue::Null, invalid));
}

void JsonRpcSocketPrivate::handleResponse(const QJsonObject &message)
{
    const QJsonValue idValue = message.value(IdKey);
    // Only integral numbers from 1 to INT_MAX can match an id this socket issued: 3.5 passes the
    // range test but fails id != number. A string id is dropped without an answer.
    const double number = idValue.toDouble(-1);
    if (!idValue.isDouble() || number < 1 || number > std::numeric_limits<int>::max())
        return;
    const int id = static_cast<int>(number);
    if (id != number)
        return;
    // A response to a call that timed out or was forgotten finds nothing here.
    const QPointer<JsonRpcReply> reply = pending.take(id);
    if (!reply)
        return;
    if (message.contains(QStringLiteral("error"))) {
        const QJsonObject error = message.value(QStringLiteral("error")).toObject();
        // An error without an integer code reports InternalError, and a missing message gives an
        // empty string.
        reply->finish(JsonRpcResult::failure(error.value(QStringLiteral("code")).toInt(JsonRpcResult::InternalError),
                                             error.value(QStringLiteral("message")).toString()));
    } else {
        reply->finish(JsonRpcResult::success(message.value(QStringLiteral("result"))));
    }
}

void JsonRpcSocketPrivate::dispatchRequests()
{
    const QPointer<JsonRpcSocket> alive(q);
    dispatching = true;
    while (!requests.isEmpty()) {
        const QJsonObject request = requests.dequeue();
        if (requestHandler) {
            // A copy: the handler may destroy this socket, and with it the original.
            const JsonRpcSocket::RequestHandler handler = requestHandler;
            handler(q, request);
        } else {
            answerUnhosted(request);
        }
        // The owner, and this object with it, is gone, so dispatching is no longer read.
        if (!alive)
            return;
    }
    dispatching = false;
}

void JsonRpcSocketPrivate::answerUnhosted(const QJsonObject &request)
{
    // Without a handler, a request with an id gets MethodNotFound, and a notification becomes the
    // notificationReceived signal.
    if (request.contains(IdKey)) {
        write(JsonRpcMessage::response(request.value(IdKey),
                                       JsonRpcResult::failure(JsonRpcResult::MethodNotFound,
                                                              QStringLiteral("Method not found"))));
        return;
    }
    const QJsonValue params = request.value(ParamsKey);
    // Missing params give an empty list, while an object or a scalar drops the notification.
    if (!params.isUndefined() && !params.isArray()) {
        QLOG_WARN() << "JSON-RPC notification with parameters that are not a list ignored";
        return;
    }
    Q_EMIT q->notificationReceived(request.value(MethodKey).toString(), params.toArray());
}

void JsonRpcSocketPrivate::dropOversized()
{
    QLOG_WARN() << "Closing a local connection: a message is longer than" << maximumMessageSize << "bytes";
    dropping = true;
    buffer.clear();
    // The error response still goes out, since write only needs ConnectedState, before
    // disconnectFromServer closes the connection.
    write(JsonRpcMessage::response(QJsonValue::Null,
                                   JsonRpcResult::failure(JsonRpcResult::ParseError,
                                                          QStringLiteral("Message too long"))));
    socket->disconnectFromServer();
}

bool JsonRpcSocketPrivate::reportDisconnect(const Replies &replies)
{
    const QPointer<JsonRpcSocket> alive(q);
    const JsonRpcResult lost = JsonRpcResult::failure(JsonRpcResult::ConnectionLost,
                                                      QStringLiteral("The connection was closed"));
    // Replies already deleted by their users are skipped through the QPointer.
    for (const QPointer<JsonRpcReply> &reply : replies) {
        if (reply)
            reply->finish(lost);
    }
    // A reply's finished slot may destroy the socket; then no signal is emitted, and false tells
    // processIncoming to stop.
    if (!alive)
        return false;
    Q_EMIT q->disconnected();
    // A slot of disconnected can destroy the socket too, so the check is repeated.
    return !alive.isNull();
}

bool JsonRpcSocketPrivate::write(const QJsonObject &message)
{
    // Nothing is queued while unconnected or closing, and the caller sees false.
    if (socket->state() != QLocalSocket::ConnectedState)
        return false;
    const QByteArray data = QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n';
    // A short write counts as a failure, and the message is not retried.
    if (socket->write(data) != data.size()) {
        QLOG_WARN() << "Unable to write to a local connection:" << socket->errorString();
        return false;
    }
    // Pushes the bytes towards the peer without waiting for a return to the event loop.
    socket->flush();
    return true;
}

// The new QLocalSocket becomes this object's child in the private constructor, so it is deleted
// along with it.
JsonRpcSocket::JsonRpcSocket(QObject *parent) : JsonRpcSocket(new QLocalSocket, parent)
{
}

JsonRpcSocket::JsonRpcSocket(QLocalSocket *socket, QObject *parent)
    : QObject(parent), d(std::make_unique<JsonRpcSocketPrivate>(this, socket))
{
}

JsonRpcSocket::~JsonRpcSocket()
{
    // The local socket outlives this body; its last signals must not reach d.
    QObject::disconnect(d->socket, nullptr, this, nullptr);
}

QLocalSocket *JsonRpcSocket::localSocket() const
{
    return d->socket;
}

bool JsonRpcSocket::connectToServer(const QString &path, int timeoutMs)
{
    // A link could lead anywhere, and another user's server would be trusted.
    if (LocalSocketPath::kind(path) != LocalSocketPath::Kind::Socket) {
        // Only a path that exists as something else is logged; the other kinds fail without a
        // message.
        if (LocalSocketPath::kind(path) == LocalSocketPath::Kind::Other) {
            QLOG_WARN() << "Not connecting to something other than a socket:" << path;
        }
        return false;
    }
    d->socket->connectToServer(path, QIODevice::ReadWrite);
    return d->socket->waitForConnected(timeoutMs);
}

bool JsonRpcSocket::isConnected() const
{
    // peerGone also covers the time between the end of a connection and the next connected signal.
    return d->socket->state() == QLocalSocket::ConnectedState && !d->peerGone;
}

int JsonRpcSocket::timeout() const
{
    return d->timeout;
}

void JsonRpcSocket::setTimeout(int milliseconds)
{
    d->timeout = milliseconds;
}

int JsonRpcSocket::maximumMessageSize() const
{
    return d->maximumMessageSize;
}

void JsonRpcSocket::setMaximumMessageSize(int bytes)
{
    d->maximumMessageSize = bytes;
}

JsonRpcReply *JsonRpcSocket::call(const QString &method, const QJsonArray &params)
{
    return d->startCall(method, params, d->timeout);
}

JsonRpcResult JsonRpcSocket::callBlocking(const QString &method, const QJsonArray &params)
{
    return callBlocking(method, params, d->timeout);
}

JsonRpcResult JsonRpcSocket::callBlocking(const QString &method, const QJsonArray &params, int timeoutMs)
{
    // A call that could not be sent still finishes through its queued failure, so the loop below
    // always ends unless the call has no timeout and no answer ever comes.
    const QPointer<JsonRpcReply> reply = d->startCall(method, params, timeoutMs);
    QEventLoop loop;
    connect(reply, &JsonRpcReply::finished, &loop, &QEventLoop::quit);
    // Destroying this socket while waiting destroys the reply too.
    connect(reply, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
    // Null when the socket, and its child reply with it, was destroyed while the loop waited.
    if (!reply)
        return JsonRpcResult::failure(JsonRpcResult::ConnectionLost, QStringLiteral("The connection was closed"));
    const JsonRpcResult result = reply->result();
    // The reply never reaches the caller: its result is kept and the reply is deleted here.
    delete reply.data();
    return result;
}

bool JsonRpcSocket::notify(const QString &method, const QJsonArray &params)
{
    // Refused once the peer has left, even before the local socket's state changes.
    return !d->peerGone && d->write(JsonRpcMessage::notification(method, params));
}

void JsonRpcSocket::setRequestHandler(const RequestHandler &handler)
{
    d->requestHandler = handler;
}

bool JsonRpcSocket::send(const QJsonObject &message)
{
    return !d->peerGone && d->write(message);
}
