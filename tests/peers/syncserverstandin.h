#pragma once

#include "httpfixture.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>

class SyncServerStandInPrivate;

// A sync server on 127.0.0.1 for tests. It answers every method of the
// server's API under /api/1/ with the server's XML answers, keeps accounts,
// objects and revisions in memory, records every call with its decoded form
// fields, and can be told to fail the next call of a method: with a server
// status, an HTTP status, a dropped connection, a late answer or a raw body.
// It can also stand in front of itself as an HTTP proxy that asks for
// credentials.
class SyncServerStandIn : public QObject
{
    Q_OBJECT

public:
    // Server statuses it answers with.
    static constexpr int BadRequest = 100;
    static constexpr int StartAgain = 102;
    static constexpr int AlreadyApplied = 104;
    static constexpr int RevisionOutdated = 106;
    static constexpr int ObjectNotFound = 107;
    static constexpr int ObjectExists = 108;
    static constexpr int VersionTooOld = 110;
    static constexpr int UnknownLogin = 200;
    static constexpr int WrongPassword = 201;
    static constexpr int LoginTaken = 202;

    using Fields = QList<QPair<QString, QString>>;

    // One request as the server read it.
    struct Call
    {
        QString method;
        Fields fields; // decoded, in the order on the wire
        HttpFixture::Request request;

        // The first value of a field; the last one when last is true.
        QString field(const QString &name, bool last = false) const;
        bool hasField(const QString &name) const;
        QStringList fieldNames() const;
    };

    // One object of an account: its kind ("project", "context", "task"),
    // its fields as sent (upper-case names, empty for "NULL") and the
    // revision of its last change.
    struct StoredObject
    {
        QString type;
        QMap<QString, QString> fields;
        int revision = 0;
    };

    explicit SyncServerStandIn(QObject *parent = nullptr);
    ~SyncServerStandIn() override;

    bool listen();
    quint16 port() const;
    // http://127.0.0.1:<port>
    QUrl url() const;
    HttpFixture &http();

    // Accounts, by login; the password is its digest as the client sends it.
    void addAccount(const QString &login, const QString &passwordDigest);
    // An account as the server makes it: the two built-in projects (INBOX 1
    // and 2) and the predefined folders and demo contexts (PREDEFINED 1 to 3
    // and 300 to 302), each under the server's own ID.
    void addSeededAccount(const QString &login, const QString &passwordDigest);
    static QString seededId(const QString &kind, int number);
    bool hasAccount(const QString &login) const;
    QString passwordDigest(const QString &login) const;
    bool resetRequested(const QString &login) const;

    // Objects and revisions of an account.
    int revision(const QString &login) const;
    QList<StoredObject> objects(const QString &login) const;
    StoredObject object(const QString &login, const QString &id) const;
    // A change made on the server (by another device): stores the object
    // under a new revision; returns that revision.
    int putObject(const QString &login, const QString &type, const QMap<QString, QString> &fields);

    // The "time" of every answer; 0 (the default) reads the clock.
    void setServerTime(uint secondsSinceEpoch);
    // Calls whose VERSION is below this get VersionTooOld; empty: no check.
    void setMinimumVersion(const QString &version);
    // Creates and updates whose REVISION is older than the account's get
    // RevisionOutdated (off by default).
    void setRevisionCheck(bool enabled);

    // The next call of method (any method when empty) fails once, in the
    // order the failures were given; skip lets that many matching calls
    // through first.
    void failNextWithStatus(const QString &method, int status, const QString &text, int skip = 0);
    void failNextWithHttpStatus(const QString &method, int httpStatus, int skip = 0);
    void dropNext(const QString &method, int skip = 0);
    void delayNext(const QString &method, int milliseconds, int skip = 0);
    // Takes the request and never answers it, keeping the connection open.
    void neverAnswerNext(const QString &method, int skip = 0);
    void answerNextWith(const QString &method, const QByteArray &body);
    // Every call of method fails with the status until clearFailures().
    void alwaysFailWithStatus(const QString &method, int status, const QString &text);
    void clearFailures();

    // As an HTTP proxy: every request without these Basic credentials gets
    // 407. Empty user: no proxy credentials asked for.
    void requireProxyCredentials(const QString &user, const QString &password);
    int proxyChallenges() const;
    // Whether any request so far carried these Basic proxy credentials.
    bool sawProxyCredentials(const QString &user, const QString &password) const;

    QList<Call> calls() const;
    Call lastCall() const;
    void clearCalls();
    bool waitForCalls(int count, int timeoutMs = 5000);

    // The XML answers of the server.
    static QByteArray successAnswer(uint serverTime, const QString &payloadName, const QString &payloadText);
    static QByteArray errorAnswer(int status, const QString &text);

Q_SIGNALS:
    void callReceived(const SyncServerStandIn::Call &call);

private:
    friend class SyncServerStandInPrivate;
    std::unique_ptr<SyncServerStandInPrivate> d;
};
