#pragma once

#include "analyticsmanager.h"
#include "notificationmanager.h"
#include "settings.h"
#include "syncmanager.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

// The account page's requests: the checks made before anything reaches the
// sync manager (the e-mail address, the password fields of each request), the
// request itself, and the sync manager's answers. A refusal of the user's
// input is told through refused() with the dialog's title and text.
class AccountForm : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString emailPattern READ emailPattern CONSTANT)
    // The sync manager the requests go to and whose answers the form
    // follows, the analytics told of a login and of a news subscription, and
    // the reminders, all removed once a logout ended the login.
    Q_PROPERTY(SyncManager *syncManager READ syncManager WRITE setSyncManager NOTIFY servicesChanged)
    Q_PROPERTY(AnalyticsManager *analytics MEMBER m_analytics NOTIFY servicesChanged)
    Q_PROPERTY(NotificationManager *notifications MEMBER m_notifications NOTIFY servicesChanged)

public:
    enum Request { Login, Registration, PasswordReset, PasswordChange };
    Q_ENUM(Request)

    // settings: where the news subscription is kept.
    explicit AccountForm(QObject *parent = nullptr, Settings *settings = Settings::instance());

    SyncManager *syncManager() const;
    void setSyncManager(SyncManager *syncManager);

    // The whole address must match it; the e-mail fields' validator uses it too.
    static QString emailPattern();
    Q_INVOKABLE static bool isValidEmail(const QString &text);
    // What login and registration send instead of the password: the
    // lower-case hexadecimal MD5 digest of its UTF-8 bytes.
    Q_INVOKABLE static QString digest(const QString &password);
    // The server's codes after which the shown sub-page empties its password fields.
    Q_INVOKABLE static bool refusesTypedPassword(int serverCode);

    // True when the fields ("email", "oldPassword", "password", "repeated")
    // may go to the sync manager for the request; otherwise emits refused().
    Q_INVOKABLE bool accepts(AccountForm::Request request, const QVariantMap &fields);
    // Sends the request once accepts() passes: a login or a registration with
    // the password's digest, a change with the typed passwords (the sync
    // manager makes their digests). The news choice ("subscribe") is kept for
    // the answer.
    Q_INVOKABLE bool submit(AccountForm::Request request, const QVariantMap &fields);
    // Ends the login; once it has ended, no reminder of the account's tasks may fire.
    Q_INVOKABLE void logout();

Q_SIGNALS:
    void refused(const QString &title, const QString &message);
    // The server accepted a request: the dialog's title and text, and whether
    // the account is logged in by it (else the page goes back a step).
    void succeeded(const QString &title, const QString &message, bool loggedIn);
    // The login ended, here or elsewhere.
    void loggedOut();
    // The server refused the typed password: the shown sub-page empties its password fields.
    void typedPasswordRefused();
    void servicesChanged();

private Q_SLOTS:
    void onLoggedIn();
    void onRegistered();
    void onPasswordReset();
    void onPasswordChanged();
    void onServerError(const QString &title, const QString &message, int code);
    void onLoggedInChanged(bool loggedIn);

private:
    // A login or registration keeps the news choice made with it.
    void storeSubscription();

    Settings *m_settings;
    QPointer<SyncManager> m_syncManager;
    QPointer<AnalyticsManager> m_analytics;
    QPointer<NotificationManager> m_notifications;
    QList<QMetaObject::Connection> m_connections;
    bool m_subscribe = false;
};
