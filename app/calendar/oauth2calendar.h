#pragma once

#include "basecalendar.h"
#include "calendarclock.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QUrl>

#include <memory>

class OAuth2CalendarPrivate;

// The account half of a web calendar: links the user's account through the
// OAuth 2.0 authorization-code flow (the sign-in page opens in the desktop's
// browser and answers to a listener on 127.0.0.1), keeps the refresh token in
// the credential store, gets a fresh access token at the start of every export
// run and forgets the link. The subclasses send their requests through the
// synchronous request operations, which wait in a local event loop.
//
// Only a 2xx answer is a success. An access token the API refuses (401) is
// renewed once and the request repeated; only a refused renewal unlinks. A
// service that does not answer in time, cannot be reached or asks to be left
// alone (429, 503) stops the run (runFailure()); the requests to one service
// are paced to a few a second.
class OAuth2Calendar : public BaseCalendar
{
    Q_OBJECT

public:
    static constexpr quint16 DefaultRedirectPort = 49100;

    explicit OAuth2Calendar(QObject *parent);
    ~OAuth2Calendar() override;

    bool isAuthorized() const override;
    void requestAccess() override;
    void prepareForSync() override;
    void revokeAccess() override;

    // Port 0 listens on a free port. Takes effect when the flow is built, on
    // the first sign-in or refresh.
    void setRedirectPort(quint16 port);
    // How long a whole request, token requests included, may take before it
    // fails; the setting by default.
    void setRequestTimeout(int milliseconds);
    // The clock the requests are paced by.
    void setClock(std::shared_ptr<CalendarClock> clock);

    static constexpr int MaxRequestsPerSecond = 5;
    // The longest wait a service's Retry-After is honoured with.
    static constexpr int MaxRetryAfterSeconds = 300;

protected:
    // Finishes a run's preparation with readyForSync() or preparationFailed().
    virtual void onAccessTokenRefreshed() = 0;

    void setAuthorizationUrl(const QUrl &url);
    void setAccessTokenUrl(const QUrl &url);
    void setClientId(const QString &clientId);
    void setSharedKey(const QString &sharedKey);
    void setScope(const QString &scope);

    // Bearer-authorized requests; true on a 2xx answer (for the JSON requests,
    // one whose body is a JSON object). The reply data receives the body also
    // on failure, the status the HTTP status of a failure (0 without one).
    bool getData(const QUrl &url, QByteArray &data) const;
    bool deleteData(const QUrl &url, int *status = nullptr);
    // The service no longer has the event a request named.
    static bool isGone(int status);
    bool postData(const QUrl &url, const QJsonObject &object, QByteArray *replyData = nullptr, int *status = nullptr);
    bool putData(const QUrl &url, const QJsonObject &object, QByteArray *replyData = nullptr, int *status = nullptr);
    bool patchData(const QUrl &url, const QJsonObject &object, QByteArray *replyData = nullptr, int *status = nullptr);

private:
    friend class OAuth2CalendarPrivate;
    std::unique_ptr<OAuth2CalendarPrivate> d;
};
