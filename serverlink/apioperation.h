#pragma once

#include "serverlink_export.h"

#include <QObject>
#include <QVariant>

#include <memory>

class ApiAnswerReader;
class ApiOperationPrivate;
class QNetworkReply;

// The pending result of one call of the sync server's API. It waits for the
// reply, reads the XML answer and ends with finished(), or with aborted()
// alone after abort().
//
// Reading an ended operation: networkErrorCode() not 0 means the request
// failed on the way (errorText() is the reply's error string); else
// errorCode() -1 means success (result() and serverTime() are set), and any
// other value is the server's status with its errorText(); 500 stands for an
// unreadable answer. Until the operation has ended, and after abort(),
// networkErrorCode() is not 0: an operation that never finished is never a
// success. A reply deleted before it finished (its handler went away) ends
// the operation with finished() and QNetworkReply::OperationCanceledError;
// one silent for longer than idleTimeout() with QNetworkReply::TimeoutError.
//
// The caller owns the operation and deletes it after its end; the reply is
// released with it.
class SERVERLINK_EXPORT ApiOperation : public QObject
{
    Q_OBJECT

public:
    static constexpr int UnreadableAnswer = 500;
    static constexpr int Success = -1;

    explicit ApiOperation(QNetworkReply *reply, QObject *parent = nullptr);
    ~ApiOperation() override;

    QVariant result() const;
    uint serverTime() const;
    int errorCode() const;
    int networkErrorCode() const;
    QString errorText() const;
    bool isFinished() const;
    QNetworkReply *reply() const;

    // Ended with a readable answer whose status is 0.
    bool isSuccessful() const;

    // An answer larger than this is not read: the operation ends with 500.
    qint64 maximumAnswerSize() const;
    void setMaximumAnswerSize(qint64 bytes);

    // A reply that sends or receives nothing for this long is given up: the
    // operation ends with finished() and QNetworkReply::TimeoutError. 0 (the
    // default) waits without limit.
    int idleTimeout() const;
    void setIdleTimeout(int milliseconds);

public Q_SLOTS:
    void abort();

Q_SIGNALS:
    void finished();
    void aborted();

protected:
    // The payload of a successful answer; it may take the reader's elements
    // as it reads them.
    virtual QVariant parseResponse(ApiAnswerReader &answer) const = 0;

private:
    friend class ApiOperationPrivate;
    std::unique_ptr<ApiOperationPrivate> d;
};
