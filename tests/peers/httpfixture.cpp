/*
 * Serves scripted HTTP/1.1 answers to local test clients over raw TCP sockets. Each accepted
 * socket gets a Connection record: readyRead appends bytes to its buffer, takeRequest cuts one
 * complete request off the front, and readFrom records the request, picks a response through
 * responseFor and hands it to perform, either at once or after a delay. The busy flag allows one
 * pending answer per connection, so later requests wait in the buffer until perform writes a full
 * answer and schedules another read. The two counters are kept apart from the request list and
 * count answers even when the client has already gone.
 */
#include "httpfixture.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <memory>

// The path roundTrip asks for; readFrom answers it without recording it.
const QByteArray HttpFixture::RoundTripPath = QByteArrayLiteral("/.round-trip");

QByteArray HttpFixture::Request::header(const QByteArray &name) const
{
    for (const auto &header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return header.second;
    }
    return {};
}

QUrl HttpFixture::Request::url() const
{
    // The raw path, e.g. "/a?b=1", becomes a relative URL whose path and query can be read
    // separately.
    return QUrl(QString::fromUtf8(path));
}

HttpFixture::Response HttpFixture::Response::ok(const QByteArray &body, const QByteArray &contentType)
{
    Response response;
    response.body = body;
    response.headers.append({"Content-Type", contentType});
    return response;
}

HttpFixture::Response HttpFixture::Response::withStatus(int status, const QByteArray &body)
{
    Response response;
    response.status = status;
    response.body = body;
    return response;
}

HttpFixture::Response HttpFixture::Response::dropped(int delayMs)
{
    Response response;
    response.action = Action::Drop;
    response.delayMs = delayMs;
    return response;
}

HttpFixture::Response HttpFixture::Response::silent()
{
    Response response;
    response.action = Action::NeverAnswer;
    return response;
}

HttpFixture::Response HttpFixture::Response::cutShort(const QByteArray &body)
{
    Response response;
    response.body = body;
    response.action = Action::CutShort;
    return response;
}

// Also a 200 JSON answer; delayMs serves as the byte interval, and readFrom also waits one
// interval before the headers go out.
HttpFixture::Response HttpFixture::Response::trickle(const QByteArray &body, int byteIntervalMs)
{
    Response response = ok(body, "application/json");
    response.action = Action::Trickle;
    response.delayMs = byteIntervalMs;
    return response;
}

HttpFixture::HttpFixture(QObject *parent) : QObject(parent), m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &HttpFixture::acceptConnections);
}

HttpFixture::~HttpFixture()
{
    // Detaches and aborts each socket first, so no handler of a socket runs against a fixture
    // being destroyed.
    closeConnections();
}

bool HttpFixture::listen()
{
    // Port 0 lets the system pick a free port, which port() reports afterwards.
    return m_server->listen(QHostAddress::LocalHost, 0);
}

quint16 HttpFixture::port() const
{
    return m_server->serverPort();
}

QUrl HttpFixture::url(const QString &path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path));
}

void HttpFixture::setHandler(const Handler &handler)
{
    // A non-empty handler overrides the queue and the default; an empty Handler turns it off
    // again.
    m_handler = handler;
}

void HttpFixture::enqueue(const Response &response)
{
    m_queue.append(response);
}

void HttpFixture::setDefaultResponse(const Response &response)
{
    m_default = response;
}

QList<HttpFixture::Request> HttpFixture::requests() const
{
    return m_requests;
}

HttpFixture::Request HttpFixture::lastRequest() const
{
    return m_requests.isEmpty() ? Request() : m_requests.last();
}

int HttpFixture::connectionCount() const
{
    return m_connectionCount;
}

int HttpFixture::answerCount() const
{
    return m_answerCount;
}

void HttpFixture::clearRequests()
{
    m_requests.clear();
}

bool HttpFixture::waitForRequests(int count, int timeoutMs)
{
    // qWaitFor processes events between its checks, which lets the server accept and read; it
    // returns false on timeout.
    return QTest::qWaitFor([this, count] { return m_requests.size() >= count; }, timeoutMs);
}

bool HttpFixture::roundTrip(int timeoutMs)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port());
    // Content-Length 0 lets takeRequest complete the request from the header block alone.
    socket.write("GET " + RoundTripPath + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\n\r\n");
    QByteArray answer;
    return QTest::qWaitFor(
        [&socket, &answer] {
            // The answer may arrive in pieces, so it is collected until its header block ends; the
            // socket closes when the function returns.
            answer += socket.readAll();
            return answer.contains("\r\n\r\n");
        },
        timeoutMs);
}

void HttpFixture::closeConnections()
{
    // The keys are copied and the hash emptied before any socket is touched; a trickle timer is
    // the socket's child and goes with it.
    const auto sockets = m_connections.keys();
    m_connections.clear();
    for (QTcpSocket *socket : sockets) {
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
}

void HttpFixture::acceptConnections()
{
    // Drains every pending connection, since one newConnection signal can stand for several.
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        ++m_connectionCount;
        m_connections.insert(socket, Connection());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_connections.remove(socket);
            socket->deleteLater();
        });
    }
}

void HttpFixture::readFrom(QTcpSocket *socket)
{
    auto it = m_connections.find(socket);
    if (it == m_connections.end())
        return;
    it->buffer += socket->readAll();
    // While an answer is pending, bytes only pile up; perform schedules another read once it has
    // answered.
    if (it->busy)
        return;
    Request request;
    if (!takeRequest(*it, request))
        return;
    it->busy = true;
    // perform counts this answer, so both counters are wound back along with skipping the record.
    if (request.path == RoundTripPath) {
        --m_connectionCount;
        perform(socket, Response::ok(QByteArray()));
        --m_answerCount;
        return;
    }
    // Recorded and signalled before the response is chosen, so a handler already sees the request
    // in requests().
    m_requests.append(request);
    Q_EMIT requestReceived(request);
    const Response response = responseFor(request);
    if (response.delayMs > 0) {
        // Kept by the fixture, so that an answer whose client has gone still counts.
        QTimer::singleShot(response.delayMs, this, [this, client = QPointer<QTcpSocket>(socket), response] {
            // A NeverAnswer whose client left is not counted, the same as in perform.
            if (client)
                perform(client, response);
            else if (response.action != Action::NeverAnswer)
                ++m_answerCount;
        });
    } else {
        perform(socket, response);
    }
}

bool HttpFixture::takeRequest(Connection &connection, Request &request)
{
    // Returns false and leaves the buffer alone until the header block and the whole announced
    // body are in; the next read tries again.
    const int headerEnd = connection.buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return false;
    // Each line is split on '\n' and trimmed, so CRLF and bare LF both work; the first line gives
    // method and path, e.g. "GET /a?b=1 HTTP/1.1".
    const QList<QByteArray> lines = connection.buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.path = requestLine.value(1);
    int contentLength = 0;
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const int colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed();
        const QByteArray value = line.mid(colon + 1).trimmed();
        request.headers.append({name, value});
        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0)
            contentLength = value.toInt();
    }
    const int bodyStart = headerEnd + 4;
    // e.g. a header block ending at index 40 with Content-Length 3 gives bodyStart 44, so at least
    // 47 bytes must be buffered.
    if (connection.buffer.size() < bodyStart + contentLength)
        return false;
    request.body = connection.buffer.mid(bodyStart, contentLength);
    // Only this request's bytes are removed; a pipelined next request stays at the front.
    connection.buffer.remove(0, bodyStart + contentLength);
    return true;
}

HttpFixture::Response HttpFixture::responseFor(const Request &request)
{
    if (m_handler)
        return m_handler(request);
    if (!m_queue.isEmpty())
        return m_queue.takeFirst();
    return m_default;
}

void HttpFixture::perform(QTcpSocket *socket, const Response &response)
{
    // Counted before the lookup, so an answer whose socket has already left the hash still counts.
    if (response.action != Action::NeverAnswer)
        ++m_answerCount;
    auto it = m_connections.find(socket);
    if (it == m_connections.end())
        return;
    switch (response.action) {
    case Action::NeverAnswer:
        return;
    case Action::Drop:
        m_connections.erase(it);
        // Detached before abort, so the disconnected handler does not touch the erased record.
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
        return;
    case Action::Answer:
    case Action::CutShort:
    case Action::Trickle:
        break;
    }
    // e.g. 404 gives "HTTP/1.1 404 Not Found"; a status without a phrase of its own gets "Status".
    QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status) + "\r\n";
    for (const auto &header : response.headers)
        out += header.first + ": " + header.second + "\r\n";
    // Always the full body size, even for CutShort, which sends less than that.
    out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n\r\n";
    if (response.action == Action::CutShort) {
        // Half, rounded down: a 9-byte body sends 4 bytes after announcing 9.
        out += response.body.left(response.body.size() / 2);
        socket->write(out);
        m_connections.erase(it);
        socket->disconnect(this);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // Closes once the half that was written has gone out.
        socket->disconnectFromHost();
        return;
    }
    if (response.action == Action::Trickle) {
        socket->write(out);
        // One byte at a time: the client never waits long for the next one.
        auto *timer = new QTimer(socket);
        auto sent = std::make_shared<int>(0);
        connect(timer, &QTimer::timeout, socket, [socket, timer, sent, body = response.body] {
            if (*sent >= body.size()) {
                timer->stop();
                return;
            }
            socket->write(body.mid((*sent)++, 1));
        });
        timer->start(response.delayMs);
        // A trickled connection stays busy, so any later request on it is only buffered.
        return;
    }
    out += response.body;
    socket->write(out);
    // Only a full answer frees the connection: Drop and CutShort remove it, while NeverAnswer and
    // Trickle leave it busy.
    it->busy = false;
    // A further request may already wait in the buffer.
    if (!it->buffer.isEmpty())
        QTimer::singleShot(0, socket, [this, socket] { readFrom(socket); });
}

QByteArray HttpFixture::reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}
