/*
 * Follows one network reply and turns its outcome into a status, an error text, the server's time
 * and a typed result. readyRead and progress signals restart the idle timer, and readyRead also
 * checks how much is buffered. The reply's end goes to handleReply, which checks in order for a
 * timeout, an oversized answer, a network error and finally an answer to parse. Losing the reply
 * goes to handleReplyGone. Each of these paths sets finished once and emits finished(); abort()
 * marks the operation finished and emits aborted() instead. A readable answer with status 0 is
 * handed to parseResponse.
 */
#include "apioperation.h"

#include "apianswerreader.h"
#include "logger.h"

#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

class ApiOperationPrivate
{
public:
    explicit ApiOperationPrivate(ApiOperation *operation) : q(operation) {}

    void checkSize();
    void keepAlive();
    void giveUp();
    void handleReply();
    void handleReplyGone();
    void parseEnvelope(QByteArray answer);

    QVariant result;
    uint serverTime = 0;
    // Stays as is until a finishing path replaces it.
    QString errorText = QObject::tr("The request did not finish");
    // Stays Success after network errors; networkErrorCode is what tells those apart.
    int errorCode = ApiOperation::Success;
    // Not 0 until the reply has finished without a network error.
    int networkErrorCode = QNetworkReply::UnknownNetworkError;
    // The reply's owner (the access manager) may delete it first.
    QPointer<QNetworkReply> reply;
    qint64 maximumAnswerSize = ApiAnswerReader::DefaultMaximumSize;
    bool finished = false;
    bool aborted = false;
    bool oversized = false;
    bool timedOut = false;
    QTimer idleTimer;
    ApiOperation *q;
};

// Nothing reads the reply before it finishes, so bytesAvailable() is everything received so far.
// With a limit of 100, a buffer of 101 bytes trips the check. oversized is set before the abort so
// handleReply reports an unreadable answer rather than the cancel error.
void ApiOperationPrivate::checkSize()
{
    if (oversized || reply->bytesAvailable() <= maximumAnswerSize)
        return;
    oversized = true;
    // Ends the reply at once: handleReply() runs inside abort(), and the
    // operation may be gone when it returns.
    reply->abort();
}

// Restarts the timer only when a limit is set and the reply is still running, so late progress
// cannot revive a finished operation.
void ApiOperationPrivate::keepAlive()
{
    if (idleTimer.interval() > 0 && !finished)
        idleTimer.start();
}

void ApiOperationPrivate::giveUp()
{
    if (!reply || finished)
        return;
    // Set before the abort so handleReply reports TimeoutError rather than the cancel error that
    // abort leaves on the reply.
    timedOut = true;
    QLOG_WARN() << "API request given up: nothing received for" << idleTimer.interval() << "ms";
    // handleReply() runs inside abort(), as for an oversized answer.
    reply->abort();
}

void ApiOperationPrivate::handleReply()
{
    // The aborted guard keeps handleReply, which reply->abort() inside abort() sets off, from
    // overwriting the cancel state.
    if (!reply || aborted || finished)
        return;
    idleTimer.stop();
    // A timeout and an oversized answer are checked before reply->error(), because the abort
    // behind each of them leaves OperationCanceledError on the reply.
    if (timedOut) {
        networkErrorCode = QNetworkReply::TimeoutError;
        errorText = QObject::tr("The server did not answer in time");
    } else if (oversized) {
        networkErrorCode = 0;
        errorCode = ApiOperation::UnreadableAnswer;
        errorText = QObject::tr("Internal Server Error");
        QLOG_WARN() << "API answer unreadable: larger than" << maximumAnswerSize << "bytes";
    } else if (reply->error() != QNetworkReply::NoError) {
        networkErrorCode = reply->error();
        errorText = reply->errorString();
    } else {
        networkErrorCode = 0;
        errorText.clear();
        // Reading one byte past the limit lets ApiAnswerReader refuse an oversized body instead of
        // getting one cut to exactly the limit. With a limit of 100 and 150 bytes buffered, it
        // reads 101 and the reader fails.
        parseEnvelope(reply->read(maximumAnswerSize + 1));
    }
    finished = true;
    Q_EMIT q->finished();
}

// Also runs when the reply is deleted after a normal finish or an abort; the finished guard keeps
// finished() from being emitted a second time.
void ApiOperationPrivate::handleReplyGone()
{
    if (finished)
        return;
    // The handler behind the request went away: the answer will never come.
    networkErrorCode = QNetworkReply::OperationCanceledError;
    errorText = QObject::tr("The request was released before it finished");
    finished = true;
    Q_EMIT q->finished();
}

void ApiOperationPrivate::parseEnvelope(QByteArray answer)
{
    ApiAnswerReader reader;
    const bool readable = reader.read(answer, maximumAnswerSize);
    // A change list is large: its bytes go before its objects are built.
    answer = QByteArray();
    if (!readable) {
        errorCode = ApiOperation::UnreadableAnswer;
        errorText = QObject::tr("Internal Server Error");
        QLOG_WARN() << "API answer unreadable:" << reader.problem();
        return;
    }
    // A non-zero status becomes the error code, and the second element's text becomes the error
    // text. The server time and the result are set only on success.
    if (reader.status() != 0) {
        errorCode = reader.status();
        errorText = reader.errorText();
        return;
    }
    serverTime = reader.serverTime();
    result = q->parseResponse(reader);
}

// With a null reply nothing is connected: the operation never finishes on its own, and abort()
// does nothing. The idle timer starts only through setIdleTimeout.
ApiOperation::ApiOperation(QNetworkReply *reply, QObject *parent)
    : QObject(parent), d(std::make_unique<ApiOperationPrivate>(this))
{
    if (!reply)
        return;
    d->reply = reply;
    d->idleTimer.setSingleShot(true);
    connect(&d->idleTimer, &QTimer::timeout, this, [this] { d->giveUp(); });
    connect(reply, &QNetworkReply::readyRead, this, [this] {
        d->keepAlive();
        d->checkSize();
    });
    connect(reply, &QNetworkReply::uploadProgress, this, [this] { d->keepAlive(); });
    connect(reply, &QNetworkReply::downloadProgress, this, [this] { d->keepAlive(); });
    connect(reply, &QNetworkReply::finished, this, [this] { d->handleReply(); });
    connect(reply, &QObject::destroyed, this, [this] { d->handleReplyGone(); });
}

ApiOperation::~ApiOperation()
{
    // The QPointer is null if the access manager has already deleted the reply.
    if (d->reply)
        d->reply->deleteLater();
}

QVariant ApiOperation::result() const
{
    return d->result;
}

uint ApiOperation::serverTime() const
{
    return d->serverTime;
}

int ApiOperation::errorCode() const
{
    return d->errorCode;
}

int ApiOperation::networkErrorCode() const
{
    return d->networkErrorCode;
}

QString ApiOperation::errorText() const
{
    return d->errorText;
}

bool ApiOperation::isFinished() const
{
    return d->finished;
}

QNetworkReply *ApiOperation::reply() const
{
    return d->reply;
}

bool ApiOperation::isSuccessful() const
{
    // networkErrorCode becomes 0 only on a path that received a whole answer, so an unfinished or
    // failed request is never successful.
    return d->finished && !d->aborted && d->networkErrorCode == 0 && d->errorCode == ApiOperation::Success;
}

qint64 ApiOperation::maximumAnswerSize() const
{
    return d->maximumAnswerSize;
}

void ApiOperation::setMaximumAnswerSize(qint64 bytes)
{
    d->maximumAnswerSize = bytes;
}

int ApiOperation::idleTimeout() const
{
    return d->idleTimer.interval();
}

void ApiOperation::setIdleTimeout(int milliseconds)
{
    // A negative value is stored as 0, which means no limit. The timer starts at once only for a
    // reply that is live and still running; 0 or -5 stops it.
    d->idleTimer.setInterval(qMax(0, milliseconds));
    if (milliseconds > 0 && d->reply && !d->finished)
        d->idleTimer.start();
    else
        d->idleTimer.stop();
}

void ApiOperation::abort()
{
    if (!d->reply || d->finished)
        return;
    d->idleTimer.stop();
    // finished and aborted are set before reply->abort(), so the handleReply that the abort sets
    // off returns at its guard and finished() is never emitted; only aborted() is.
    d->finished = true;
    d->aborted = true;
    d->networkErrorCode = QNetworkReply::OperationCanceledError;
    d->errorText = tr("Operation canceled");
    d->reply->abort();
    Q_EMIT aborted();
}
