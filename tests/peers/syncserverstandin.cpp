#include "syncserverstandin.h"

#include <QDateTime>
#include <QTest>
#include <QVersionNumber>
#include <QXmlStreamWriter>

#include <algorithm>
#include <functional>

namespace {

struct Failure
{
    enum class Kind { Status, HttpStatus, Drop, Delay, Raw };

    QString method;
    Kind kind;
    int code = 0;
    QString text;
    QByteArray body;
    int skip = 0;
    bool persistent = false;
};

struct Account
{
    QString passwordDigest;
    bool resetRequested = false;
    int revision = 0;
    QHash<QString, SyncServerStandIn::StoredObject> objects;
};

// Form fields that carry the call, not the object.
const QStringList EnvelopeFields = {"PLATFORM", "VERSION", "REVISION", "LOGIN", "PASS"};

SyncServerStandIn::Fields decodeForm(const QByteArray &body)
{
    SyncServerStandIn::Fields fields;
    if (body.isEmpty())
        return fields;
    for (const QByteArray &pair : body.split('&')) {
        const int equals = pair.indexOf('=');
        const QByteArray name = equals < 0 ? pair : pair.left(equals);
        QByteArray value = equals < 0 ? QByteArray() : pair.mid(equals + 1);
        // As a web server reads a form: "+" is a blank.
        value.replace('+', ' ');
        fields.append({QString::fromUtf8(QByteArray::fromPercentEncoding(name)),
                       QString::fromUtf8(QByteArray::fromPercentEncoding(value))});
    }
    return fields;
}

// An answer of the server: the status, then what writeRest adds inside <response>.
QByteArray responseXml(const QString &status, const std::function<void(QXmlStreamWriter &)> &writeRest)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.writeStartDocument();
    xml.writeStartElement("response");
    xml.writeTextElement("status", status);
    writeRest(xml);
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

HttpFixture::Response xmlResponse(const QByteArray &body)
{
    return HttpFixture::Response::ok(body, "text/xml; charset=utf-8");
}

} // namespace

class SyncServerStandInPrivate
{
public:
    explicit SyncServerStandInPrivate(SyncServerStandIn *standIn)
        : q(standIn)
    {
    }

    HttpFixture::Response handle(const HttpFixture::Request &request);
    QByteArray answer(const SyncServerStandIn::Call &call);
    QByteArray accountCall(const SyncServerStandIn::Call &call);
    QByteArray objectCall(const SyncServerStandIn::Call &call, Account &account);
    QByteArray changes(const Account &account, int since) const;
    QByteArray objectAnswer(const SyncServerStandIn::StoredObject &object) const;
    uint now() const;
    bool takeFailure(const QString &method, Failure &failure);

    HttpFixture http;
    QHash<QString, Account> accounts;
    QList<SyncServerStandIn::Call> calls;
    QList<Failure> failures;
    QString minimumVersion;
    bool revisionCheck = false;
    QString proxyUser;
    QString proxyPassword;
    int proxyChallenges = 0;
    uint serverTime = 0;
    SyncServerStandIn *q;
};

uint SyncServerStandInPrivate::now() const
{
    return serverTime != 0 ? serverTime : uint(QDateTime::currentSecsSinceEpoch());
}

bool SyncServerStandInPrivate::takeFailure(const QString &method, Failure &failure)
{
    for (int i = 0; i < failures.size(); ++i) {
        Failure &candidate = failures[i];
        if (!candidate.method.isEmpty() && candidate.method != method)
            continue;
        if (candidate.skip > 0) {
            --candidate.skip;
            return false;
        }
        failure = candidate.persistent ? candidate : failures.takeAt(i);
        return true;
    }
    return false;
}

HttpFixture::Response SyncServerStandInPrivate::handle(const HttpFixture::Request &request)
{
    if (!proxyUser.isEmpty()) {
        const QByteArray expected
            = "Basic " + (proxyUser + ':' + proxyPassword).toUtf8().toBase64();
        if (request.header("Proxy-Authorization") != expected) {
            ++proxyChallenges;
            HttpFixture::Response challenge = HttpFixture::Response::withStatus(407);
            challenge.headers.append(
                qMakePair(QByteArray("Proxy-Authenticate"), QByteArray("Basic realm=\"stand-in\"")));
            return challenge;
        }
    }

    // Through a proxy the request line holds the whole address.
    const QString path = QUrl(QString::fromUtf8(request.path)).path();
    const QString prefix = QStringLiteral("/api/1/");
    if (request.method != "POST" || !path.startsWith(prefix))
        return HttpFixture::Response::withStatus(404);

    SyncServerStandIn::Call call;
    call.method = path.mid(prefix.size());
    call.fields = decodeForm(request.body);
    call.request = request;
    calls.append(call);
    Q_EMIT q->callReceived(call);

    Failure failure;
    if (!takeFailure(call.method, failure))
        return xmlResponse(answer(call));
    switch (failure.kind) {
    case Failure::Kind::Status:
        return xmlResponse(SyncServerStandIn::errorAnswer(failure.code, failure.text));
    case Failure::Kind::HttpStatus:
        return HttpFixture::Response::withStatus(failure.code, "Failure");
    case Failure::Kind::Drop:
        return HttpFixture::Response::dropped();
    case Failure::Kind::Raw:
        return xmlResponse(failure.body);
    case Failure::Kind::Delay:
        break;
    }
    HttpFixture::Response late = xmlResponse(answer(call));
    late.delayMs = failure.code;
    return late;
}

QByteArray SyncServerStandInPrivate::answer(const SyncServerStandIn::Call &call)
{
    static const QStringList accountMethods
        = {"check_login", "register_user", "reset_password", "change_password"};
    static const QStringList objectMethods
        = {"create_project", "update_project", "get_project", "create_task", "update_task",
           "get_task", "create_context", "update_context", "get_context", "get_changes_ex"};

    if (!minimumVersion.isEmpty()
        && QVersionNumber::fromString(call.field("VERSION"))
               < QVersionNumber::fromString(minimumVersion))
        return SyncServerStandIn::errorAnswer(SyncServerStandIn::VersionTooOld,
                                              "The app version is too old");
    if (accountMethods.contains(call.method))
        return accountCall(call);
    if (!objectMethods.contains(call.method))
        return SyncServerStandIn::errorAnswer(SyncServerStandIn::BadRequest, "Unknown method");

    // The account pair closes the form, after the call's own fields.
    const QString login = call.field("LOGIN", true);
    auto account = accounts.find(login);
    if (account == accounts.end())
        return SyncServerStandIn::errorAnswer(
            SyncServerStandIn::UnknownLogin,
            "The email you have entered does not belong to any account.");
    if (account->passwordDigest != call.field("PASS", true))
        return SyncServerStandIn::errorAnswer(SyncServerStandIn::WrongPassword,
                                              "The password you have entered is incorrect.");
    return objectCall(call, *account);
}

QByteArray SyncServerStandInPrivate::accountCall(const SyncServerStandIn::Call &call)
{
    const QString login = call.field("LOGIN");
    if (login.isEmpty())
        return SyncServerStandIn::errorAnswer(SyncServerStandIn::BadRequest, "No login");
    auto account = accounts.find(login);

    if (call.method == QLatin1String("register_user")) {
        if (account != accounts.end())
            return SyncServerStandIn::errorAnswer(SyncServerStandIn::LoginTaken,
                                                  "A user with this email already exists.");
        accounts[login].passwordDigest = call.field("PASS");
        return SyncServerStandIn::successAnswer(now(), "result", "1");
    }
    if (account == accounts.end())
        return SyncServerStandIn::errorAnswer(
            SyncServerStandIn::UnknownLogin,
            "The email you have entered does not belong to any account.");
    if (call.method == QLatin1String("reset_password")) {
        account->resetRequested = true;
        return SyncServerStandIn::successAnswer(now(), "result", "1");
    }
    if (call.method == QLatin1String("check_login")) {
        if (account->passwordDigest != call.field("PASS"))
            return SyncServerStandIn::errorAnswer(SyncServerStandIn::WrongPassword,
                                                  "The password you have entered is incorrect.");
        return SyncServerStandIn::successAnswer(now(), "result", "1");
    }
    // change_password: the signed-in account and its current password.
    if (call.field("LOGIN", true) != login || account->passwordDigest != call.field("PASS", true)
        || account->passwordDigest != call.field("OLD_PASS"))
        return SyncServerStandIn::errorAnswer(SyncServerStandIn::WrongPassword,
                                              "The password you have entered is incorrect.");
    account->passwordDigest = call.field("NEW_PASS");
    return SyncServerStandIn::successAnswer(now(), "result", "1");
}

QByteArray SyncServerStandInPrivate::objectCall(const SyncServerStandIn::Call &call,
                                                Account &account)
{
    if (call.method == QLatin1String("get_changes_ex")) {
        bool ok = false;
        const int since = call.field("REVISION").toInt(&ok);
        if (!ok)
            return SyncServerStandIn::errorAnswer(SyncServerStandIn::BadRequest, "No revision");
        return changes(account, since);
    }

    const int underscore = call.method.indexOf('_');
    const QString action = call.method.left(underscore);
    const QString type = call.method.mid(underscore + 1);
    const QString id = call.field("ID");
    if (id.isEmpty())
        return SyncServerStandIn::errorAnswer(SyncServerStandIn::BadRequest, "No ID");
    auto existing = account.objects.find(id);
    const bool known = existing != account.objects.end() && existing->type == type;

    if (action == QLatin1String("get")) {
        if (!known)
            return SyncServerStandIn::errorAnswer(SyncServerStandIn::ObjectNotFound,
                                                  "Object not found");
        return objectAnswer(*existing);
    }
    if (action == QLatin1String("create") && existing != account.objects.end())
        return SyncServerStandIn::errorAnswer(SyncServerStandIn::ObjectExists,
                                              "Object already exists");
    if (action == QLatin1String("update") && !known)
        return SyncServerStandIn::errorAnswer(SyncServerStandIn::ObjectNotFound,
                                              "Object not found");
    if (revisionCheck && call.field("REVISION").toInt() < account.revision)
        return SyncServerStandIn::errorAnswer(SyncServerStandIn::RevisionOutdated,
                                              "The revision is outdated");

    SyncServerStandIn::StoredObject object = known ? *existing : SyncServerStandIn::StoredObject();
    object.type = type;
    for (const auto &field : call.fields) {
        if (EnvelopeFields.contains(field.first))
            continue;
        object.fields.insert(field.first,
                             field.second == QLatin1String("NULL") ? QString() : field.second);
    }
    object.revision = ++account.revision;
    account.objects.insert(id, object);
    return SyncServerStandIn::successAnswer(now(), "revision", QString::number(object.revision));
}

QByteArray SyncServerStandInPrivate::changes(const Account &account, int since) const
{
    QList<SyncServerStandIn::StoredObject> changed;
    for (const auto &object : account.objects) {
        if (object.revision > since)
            changed.append(object);
    }
    std::sort(changed.begin(), changed.end(),
              [](const auto &a, const auto &b) { return a.revision < b.revision; });

    return responseXml(QStringLiteral("0"), [&](QXmlStreamWriter &xml) {
        xml.writeTextElement("time", QString::number(now()));
        xml.writeTextElement("revision", QString::number(account.revision));
        for (const auto &object : changed) {
            xml.writeStartElement(object.type);
            for (auto it = object.fields.cbegin(); it != object.fields.cend(); ++it) {
                const bool date = it.key() == QLatin1String("START") || it.key() == QLatin1String("DUE");
                const QString empty = date ? QStringLiteral("0") : QStringLiteral("NULL");
                xml.writeTextElement(it.key().toLower(), it.value().isEmpty() ? empty : it.value());
            }
            xml.writeEndElement();
        }
    });
}

QByteArray SyncServerStandInPrivate::objectAnswer(const SyncServerStandIn::StoredObject &object) const
{
    return responseXml(QStringLiteral("0"), [&](QXmlStreamWriter &xml) {
        xml.writeTextElement("time", QString::number(now()));
        xml.writeStartElement(object.type);
        for (auto it = object.fields.cbegin(); it != object.fields.cend(); ++it)
            xml.writeTextElement(it.key().toLower(), it.value().isEmpty() ? "NULL" : it.value());
        xml.writeEndElement();
    });
}

QString SyncServerStandIn::Call::field(const QString &name, bool last) const
{
    QString value;
    for (const auto &pair : fields) {
        if (pair.first != name)
            continue;
        value = pair.second;
        if (!last)
            break;
    }
    return value;
}

bool SyncServerStandIn::Call::hasField(const QString &name) const
{
    return std::any_of(fields.cbegin(), fields.cend(),
                       [&name](const auto &pair) { return pair.first == name; });
}

QStringList SyncServerStandIn::Call::fieldNames() const
{
    QStringList names;
    for (const auto &pair : fields)
        names.append(pair.first);
    return names;
}

SyncServerStandIn::SyncServerStandIn(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<SyncServerStandInPrivate>(this))
{
    d->http.setHandler([this](const HttpFixture::Request &request) { return d->handle(request); });
}

SyncServerStandIn::~SyncServerStandIn() = default;

bool SyncServerStandIn::listen()
{
    return d->http.listen();
}

quint16 SyncServerStandIn::port() const
{
    return d->http.port();
}

QUrl SyncServerStandIn::url() const
{
    QUrl url;
    url.setScheme("http");
    url.setHost("127.0.0.1");
    url.setPort(d->http.port());
    return url;
}

HttpFixture &SyncServerStandIn::http()
{
    return d->http;
}

void SyncServerStandIn::addAccount(const QString &login, const QString &passwordDigest)
{
    d->accounts[login].passwordDigest = passwordDigest;
}

QString SyncServerStandIn::seededId(const QString &kind, int number)
{
    return QStringLiteral("server-%1-%2").arg(kind).arg(number);
}

void SyncServerStandIn::addSeededAccount(const QString &login, const QString &passwordDigest)
{
    addAccount(login, passwordDigest);
    const QString time = QString::number(d->now());
    const auto project = [&](int inbox, const QString &name) {
        putObject(login, "project",
                  {{"ID", seededId("inbox", inbox)}, {"NAME", name}, {"INBOX", QString::number(inbox)},
                   {"FOLDER", "0"}, {"STATE", "0"}, {"TIMESTAMP", time}});
    };
    project(1, "Zelvo Box");
    project(2, "One Step Actions");
    const QStringList folders = {"Work", "Personal", "Someday"};
    for (int i = 0; i < folders.size(); ++i) {
        putObject(login, "project",
                  {{"ID", seededId("folder", i + 1)}, {"NAME", folders.at(i)},
                   {"PREDEFINED", QString::number(i + 1)}, {"FOLDER", "1"}, {"STATE", "0"},
                   {"TIMESTAMP", time}});
    }
    const QStringList contexts = {"Home", "Office", "Errands"};
    for (int i = 0; i < contexts.size(); ++i) {
        putObject(login, "context",
                  {{"ID", seededId("context", 300 + i)}, {"NAME", contexts.at(i)},
                   {"PREDEFINED", QString::number(300 + i)}, {"STATE", "0"}, {"TIMESTAMP", time}});
    }
}

bool SyncServerStandIn::hasAccount(const QString &login) const
{
    return d->accounts.contains(login);
}

QString SyncServerStandIn::passwordDigest(const QString &login) const
{
    return d->accounts.value(login).passwordDigest;
}

bool SyncServerStandIn::resetRequested(const QString &login) const
{
    return d->accounts.value(login).resetRequested;
}

int SyncServerStandIn::revision(const QString &login) const
{
    return d->accounts.value(login).revision;
}

QList<SyncServerStandIn::StoredObject> SyncServerStandIn::objects(const QString &login) const
{
    return d->accounts.value(login).objects.values();
}

SyncServerStandIn::StoredObject SyncServerStandIn::object(const QString &login,
                                                          const QString &id) const
{
    return d->accounts.value(login).objects.value(id);
}

int SyncServerStandIn::putObject(const QString &login, const QString &type,
                                 const QMap<QString, QString> &fields)
{
    Account &account = d->accounts[login];
    StoredObject object;
    object.type = type;
    object.fields = fields;
    object.revision = ++account.revision;
    account.objects.insert(fields.value("ID"), object);
    return object.revision;
}

void SyncServerStandIn::setServerTime(uint secondsSinceEpoch)
{
    d->serverTime = secondsSinceEpoch;
}

void SyncServerStandIn::setMinimumVersion(const QString &version)
{
    d->minimumVersion = version;
}

void SyncServerStandIn::setRevisionCheck(bool enabled)
{
    d->revisionCheck = enabled;
}

void SyncServerStandIn::failNextWithStatus(const QString &method, int status, const QString &text,
                                           int skip)
{
    d->failures.append({method, Failure::Kind::Status, status, text, {}, skip});
}

void SyncServerStandIn::failNextWithHttpStatus(const QString &method, int httpStatus, int skip)
{
    d->failures.append({method, Failure::Kind::HttpStatus, httpStatus, {}, {}, skip});
}

void SyncServerStandIn::dropNext(const QString &method, int skip)
{
    d->failures.append({method, Failure::Kind::Drop, 0, {}, {}, skip});
}

void SyncServerStandIn::alwaysFailWithStatus(const QString &method, int status, const QString &text)
{
    d->failures.append({method, Failure::Kind::Status, status, text, {}, 0, true});
}

void SyncServerStandIn::clearFailures()
{
    d->failures.clear();
}

void SyncServerStandIn::delayNext(const QString &method, int milliseconds, int skip)
{
    d->failures.append({method, Failure::Kind::Delay, milliseconds, {}, {}, skip});
}

void SyncServerStandIn::answerNextWith(const QString &method, const QByteArray &body)
{
    d->failures.append({method, Failure::Kind::Raw, 0, {}, body});
}

void SyncServerStandIn::requireProxyCredentials(const QString &user, const QString &password)
{
    d->proxyUser = user;
    d->proxyPassword = password;
}

int SyncServerStandIn::proxyChallenges() const
{
    return d->proxyChallenges;
}

bool SyncServerStandIn::sawProxyCredentials(const QString &user, const QString &password) const
{
    const QByteArray expected = "Basic " + (user + QLatin1Char(':') + password).toUtf8().toBase64();
    const QList<HttpFixture::Request> requests = d->http.requests();
    return std::any_of(requests.cbegin(), requests.cend(), [&expected](const HttpFixture::Request &request) {
        return request.header("Proxy-Authorization") == expected;
    });
}

QList<SyncServerStandIn::Call> SyncServerStandIn::calls() const
{
    return d->calls;
}

SyncServerStandIn::Call SyncServerStandIn::lastCall() const
{
    return d->calls.isEmpty() ? Call() : d->calls.last();
}

void SyncServerStandIn::clearCalls()
{
    d->calls.clear();
}

bool SyncServerStandIn::waitForCalls(int count, int timeoutMs)
{
    return QTest::qWaitFor([this, count] { return d->calls.size() >= count; }, timeoutMs);
}

QByteArray SyncServerStandIn::successAnswer(uint serverTime, const QString &payloadName,
                                            const QString &payloadText)
{
    return responseXml(QStringLiteral("0"), [&](QXmlStreamWriter &xml) {
        xml.writeTextElement("time", QString::number(serverTime));
        xml.writeTextElement(payloadName, payloadText);
    });
}

QByteArray SyncServerStandIn::errorAnswer(int status, const QString &text)
{
    return responseXml(QString::number(status),
                       [&](QXmlStreamWriter &xml) { xml.writeTextElement("error", text); });
}
