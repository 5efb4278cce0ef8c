#pragma once

#include "serverlink_export.h"

#include <QAuthenticator>
#include <QList>
#include <QNetworkProxy>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <memory>

class ApiHandlerPrivate;
class ApiOperation;

// The client of the sync server's HTTP API. Each call posts one form to
// <server>/api/1/<method> and returns at once a new operation, owned by the
// caller, that will hold the typed answer. A call that refuses its arguments,
// or finds the server address unsafe, returns null and sends nothing.
//
// The server address must be https, except on loopback (127.0.0.0/8, ::1,
// localhost), where plain http is allowed too.
class SERVERLINK_EXPORT ApiHandler : public QObject
{
    Q_OBJECT

public:
    // Field name first, value second; the order of the list is the order on
    // the wire.
    using Parameters = QList<QPair<QString, QString>>;

    // defaultParameters open every request body (the platform and the
    // version, for example).
    explicit ApiHandler(const Parameters &defaultParameters, QObject *parent = nullptr);
    ~ApiHandler() override;

    static QUrl defaultServerUrl();
    static bool isAllowedServerUrl(const QUrl &url);

    // Scheme, host and port of the sync server; the rest is ignored. Returns
    // whether calls may use it: with an address that is not allowed every
    // call returns null.
    QUrl serverUrl() const;
    bool setServerUrl(const QUrl &url);

    void setClientLogin(const QString &login);
    // The lower-case hexadecimal MD5 digest of the account password.
    void setClientPassword(const QString &digest);

    // The connectivity probe of the requests; an empty host turns it off.
    void setProbeTarget(const QString &host, quint16 port);
    // Answers larger than this end their operation with 500.
    void setMaximumAnswerSize(qint64 bytes);

    // A request that receives nothing for this long fails as a network error
    // (QNetworkReply::TimeoutError): a server that takes the connection and
    // never answers cannot hold a caller for good. 0 waits without limit.
    static constexpr int DefaultIdleTimeout = 60000;
    void setIdleTimeout(int milliseconds);

    // password: the digest the user interface made.
    ApiOperation *checkLogin(const QString &login, const QString &password, QObject *parent = nullptr);
    ApiOperation *registerUser(const QString &login, const QString &password, QObject *parent = nullptr);
    ApiOperation *resetPassword(const QString &login, QObject *parent = nullptr);
    // Both passwords as typed; the digests are made here.
    ApiOperation *changePassword(const QString &login, const QString &oldPassword, const QString &newPassword,
                                 QObject *parent = nullptr);

    ApiOperation *createProject(const QVariantMap &project, int revision, QObject *parent = nullptr);
    ApiOperation *updateProject(const QVariantMap &project, int revision, QObject *parent = nullptr);
    ApiOperation *getProject(const QString &id, QObject *parent = nullptr);
    ApiOperation *createTask(const QVariantMap &task, int revision, QObject *parent = nullptr);
    ApiOperation *updateTask(const QVariantMap &task, int revision, QObject *parent = nullptr);
    ApiOperation *getTask(const QString &id, QObject *parent = nullptr);
    ApiOperation *createContext(const QVariantMap &context, int revision, QObject *parent = nullptr);
    ApiOperation *updateContext(const QVariantMap &context, int revision, QObject *parent = nullptr);
    ApiOperation *getContext(const QString &id, QObject *parent = nullptr);
    ApiOperation *getChanges(int revision, QObject *parent = nullptr);

    // The lower-case hexadecimal MD5 digest of the password's UTF-8 bytes.
    static QString passwordDigest(const QString &password);

Q_SIGNALS:
    // Relays the access manager's request for proxy credentials, once per
    // request; the receiver fills the authenticator before returning.
    void proxyAuthenticationRequired(const QNetworkProxy &proxy, QAuthenticator *authenticator);

private:
    std::unique_ptr<ApiHandlerPrivate> d;
};
