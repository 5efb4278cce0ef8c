#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QUrl>

#include <functional>

class QTcpServer;
class QTcpSocket;

// A small HTTP/1.1 server on 127.0.0.1 for tests. It records every request
// and answers from a script: a handler function when one is set, else the
// queued responses in order, else the default response (200, empty body).
// An answer can be delayed, or replaced by dropping the connection or by
// never answering at all.
class HttpFixture : public QObject
{
    Q_OBJECT

public:
    using RawHeaders = QList<QPair<QByteArray, QByteArray>>;

    struct Request
    {
        QByteArray method;
        QByteArray path;    // as sent, with the query
        RawHeaders headers; // in the order received
        QByteArray body;

        // The first value of a header, matched without regard to case.
        QByteArray header(const QByteArray &name) const;
        QUrl url() const;
    };

    enum class Action {
        Answer,      // send the status, headers and body
        Drop,        // close the connection without answering
        NeverAnswer, // keep the connection open and stay silent
        CutShort,    // announce the whole body, send half of it and close
        Trickle,     // send the headers, then the body one byte per delayMs, never idle for long
    };

    struct Response
    {
        int status = 200;
        QByteArray body;
        RawHeaders headers; // Content-Length is added by the fixture
        Action action = Action::Answer;
        int delayMs = 0; // wait this long before the action (a trickle: between its bytes)

        static Response ok(const QByteArray &body, const QByteArray &contentType = "text/plain");
        static Response withStatus(int status, const QByteArray &body = {});
        static Response dropped(int delayMs = 0);
        static Response silent();
        static Response cutShort(const QByteArray &body);
        static Response trickle(const QByteArray &body, int byteIntervalMs);
    };

    using Handler = std::function<Response(const Request &)>;

    explicit HttpFixture(QObject *parent = nullptr);
    ~HttpFixture() override;

    // Listens on 127.0.0.1 on a free port; false when that failed.
    bool listen();
    quint16 port() const;
    // http://127.0.0.1:<port><path>
    QUrl url(const QString &path = QStringLiteral("/")) const;

    void setHandler(const Handler &handler);
    void enqueue(const Response &response);
    void setDefaultResponse(const Response &response);

    QList<Request> requests() const;
    Request lastRequest() const;
    int connectionCount() const;
    // Answers (or drops) whose moment has come, delayed ones included, whether
    // written or found with the client already gone.
    int answerCount() const;
    void clearRequests();

    // Spins the event loop until count requests have arrived.
    bool waitForRequests(int count, int timeoutMs = 5000);
    // A request of the test's own on a new connection, answered and then
    // forgotten (neither in requests() nor in connectionCount()): what the code
    // under test sent before it has reached the server by the time it returns.
    bool roundTrip(int timeoutMs = 5000);

    // Closes every open connection, silent ones included.
    void closeConnections();

Q_SIGNALS:
    void requestReceived(const HttpFixture::Request &request);

private:
    struct Connection
    {
        QByteArray buffer;
        bool busy = false; // an answer is pending
    };
    static const QByteArray RoundTripPath;

    void acceptConnections();
    void readFrom(QTcpSocket *socket);
    bool takeRequest(Connection &connection, Request &request);
    Response responseFor(const Request &request);
    void perform(QTcpSocket *socket, const Response &response);
    static QByteArray reasonPhrase(int status);

    QTcpServer *m_server;
    QHash<QTcpSocket *, Connection> m_connections;
    QList<Request> m_requests;
    QList<Response> m_queue;
    Response m_default;
    Handler m_handler;
    int m_connectionCount = 0;
    int m_answerCount = 0;
};

Q_DECLARE_METATYPE(HttpFixture::Request)
Q_DECLARE_METATYPE(HttpFixture::Response)
