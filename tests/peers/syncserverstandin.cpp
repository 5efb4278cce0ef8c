/*
 * Serves a fake sync API on top of HttpFixture: every request reaches handle, which checks proxy
 * credentials, reads the method from the path and the form from the body, records the call and
 * emits callReceived. It then either answers through answer or carries out the first matching
 * queued failure. answer routes account methods to accountCall and object methods to objectCall,
 * which read and change per-login accounts. Each account keeps one revision counter that both
 * client writes and putObject raise, and get_changes_ex reports objects by that counter. The
 * public methods seed state, queue failures and read back what happened.
 */
#include "syncserverstandin.h"

#include <QDateTime>
#include <QTest>
#include <QVersionNumber>
#include <QXmlStreamWriter>

#include <algorithm>
#include <functional>

namespace {

// A queued fault for handle. kind picks how the call is answered. code is a server status for
// Status, an HTTP status for HttpStatus and milliseconds for Delay. skip counts the matching calls
// still to let through, and a persistent entry is copied out on each use instead of being removed.
struct Failure
{
    enum class Kind { Status, HttpStatus, Drop, Delay, Raw, Silent };

    QString method;
    Kind kind;
    int code = 0;
    QString text;
    QByteArray body;
    int skip = 0;
    bool persistent = false;
};

// Server-side state of one login. revision is raised once for each stored change, and each object,
// keyed here by its ID, keeps the revision of its own last change.
struct Account
{
    QString passwordDigest;
    bool resetRequested = false;
    int revision = 0;
    QHash<QString, SyncServerStandIn::StoredObject> objects;
};

// Form fields that carry the call, not the object.
const QStringList EnvelopeFields = {QStringLiteral("PLATFORM"), QStringLiteral("VERSION"), QStringLiteral("REVISION"),
                                    QStringLiteral("LOGIN"), QStringLiteral("PASS")};

// Splits on '&' and keeps every pair in wire order, duplicates included; a pair without '=' gets
// an empty value. '+' becomes a blank before percent decoding, so an encoded plus survives:
// "NAME=a+b%2Bc&X" gives (NAME, "a b+c") and (X, ""). The empty check avoids one empty-named
// field, since splitting an empty array yields a single empty piece.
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
    xml.writeStartElement(QStringLiteral("response"));
    xml.writeTextElement(QStringLiteral("status"), status);
    // writeRest runs between status and the closing tag, so its elements follow status inside
    // response.
    writeRest(xml);
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

// Every server answer, errors included, goes out with HTTP 200; the XML status element is what
// tells success from failure.
HttpFixture::Response xmlResponse(const QByteArray &body)
{
    return HttpFixture::Response::ok(body, "text/xml; charset=utf-8");
}

} // namespace

// State behind SyncServerStandIn; q is the public object, used here to emit callReceived.
class SyncServerStandInPrivate
{
public:
    explicit SyncServerStandInPrivate(SyncServerStandIn *standIn) : q(standIn) {}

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
    // Grows with each recorded call until clearCalls; handle appends before answering.
    QList<SyncServerStandIn::Call> calls;
    // Searched front to back by takeFailure, so earlier entries win.
    QList<Failure> failures;
    QString minimumVersion;
    bool revisionCheck = false;
    QString proxyUser;
    QString proxyPassword;
    // Counts each 407 sent; nothing resets it.
    int proxyChallenges = 0;
    uint serverTime = 0;
    SyncServerStandIn *q;
};

uint SyncServerStandInPrivate::now() const
{
    return serverTime != 0 ? serverTime : uint(QDateTime::currentSecsSinceEpoch());
}

// Looks only at the first entry whose method equals the call's or is empty; later entries wait
// until it is gone. With skip left, it lets this call through and counts skip down, so
// dropNext("get_task", 1) passes the first get_task and drops the second. A persistent entry is
// copied and stays, so it blocks every matching entry queued behind it.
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

// The proxy check runs before anything else, so a 407 is neither recorded as a call nor signalled;
// the expected header is "Basic " followed by the Base64 of user:password.
HttpFixture::Response SyncServerStandInPrivate::handle(const HttpFixture::Request &request)
{
    if (!proxyUser.isEmpty()) {
        const QByteArray expected = QByteArray("Basic ")
            + (proxyUser + QLatin1Char(':') + proxyPassword).toUtf8().toBase64();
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
    // Anything but a POST under /api/1/ gets 404 and is not recorded.
    if (request.method != "POST" || !path.startsWith(prefix))
        return HttpFixture::Response::withStatus(404);

    // The call is recorded and signalled before the answer is chosen, so calls() also lists calls
    // that are then failed, dropped or never answered.
    SyncServerStandIn::Call call;
    call.method = path.mid(prefix.size());
    call.fields = decodeForm(request.body);
    call.request = request;
    calls.append(call);
    Q_EMIT q->callReceived(call);

    Failure failure;
    // Status, HttpStatus, Drop, Raw and Silent never call answer, so such a call changes no
    // account state.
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
    case Failure::Kind::Silent:
        return HttpFixture::Response::silent();
    case Failure::Kind::Delay:
        break;
    }
    // A delayed call is answered, and its changes stored, right away; only the sending waits
    // failure.code milliseconds.
    HttpFixture::Response late = xmlResponse(answer(call));
    late.delayMs = failure.code;
    return late;
}

// The version check comes first and covers account methods too. QVersionNumber compares segment by
// segment as numbers, so VERSION 2.9 against a minimum of 2.10 is too old, since 9 < 10. Object
// methods then need the last LOGIN to name a known account and the last PASS to equal its digest,
// with an unknown login reported before a wrong password.
QByteArray SyncServerStandInPrivate::answer(const SyncServerStandIn::Call &call)
{
    static const QStringList accountMethods = {QStringLiteral("check_login"), QStringLiteral("register_user"),
                                               QStringLiteral("reset_password"), QStringLiteral("change_password")};
    static const QStringList objectMethods = {QStringLiteral("create_project"), QStringLiteral("update_project"),
                                              QStringLiteral("get_project"),    QStringLiteral("create_task"),
                                              QStringLiteral("update_task"),    QStringLiteral("get_task"),
                                              QStringLiteral("create_context"), QStringLiteral("update_context"),
                                              QStringLiteral("get_context"),    QStringLiteral("get_changes_ex")};

    if (!minimumVersion.isEmpty()
        && QVersionNumber::fromString(call.field(QStringLiteral("VERSION")))
            < QVersionNumber::fromString(minimumVersion))
        return SyncServerStandIn::errorAnswer(SyncServerStandIn::VersionTooOld,
                                              QStringLiteral("The app version is too old"));
    if (accountMethods.contains(call.method))
        return accountCall(call);
    if (!objectMethods.contains(call.method))
        return SyncServerStandIn::errorAnswer(SyncServerStandIn::BadRequest, QStringLiteral("Unknown method"));

    // The account pair closes the form, after the call's own fields.
    const QString login = call.field(QStringLiteral("LOGIN"), true);
    auto account = accounts.find(login);
    if (account == accounts.end())
        return SyncServerStandIn::errorAnswer(SyncServerStandIn::UnknownLogin,
                                              QStringLiteral(
                                                  "The email you have entered does not belong to any account."));
    if (account->passwordDigest != call.field(QStringLiteral("PASS"), true))
        return SyncServerStandIn::errorAnswer(SyncServerStandIn::WrongPassword,
                                              QStringLiteral("The password you have entered is incorrect."));
    return objectCall(call, *account);
}

// Reads the first LOGIN, the call's own field, unlike object methods. register_user rejects a
// login already present and otherwise makes a bare account with revision 0 and no objects, not a
// seeded one. reset_password only sets the flag.
QByteArray SyncServerStandInPrivate::accountCall(const SyncServerStandIn::Call &call)
{
    const QString login = call.field(QStringLiteral("LOGIN"));
    if (login.isEmpty())
        return SyncServerStandIn::errorAnswer(SyncServerStandIn::BadRequest, QStringLiteral("No login"));
    auto account = accounts.find(login);

    if (call.method == QLatin1String("register_user")) {
        if (account != accounts.end())
            return SyncServerStandIn::errorAnswer(SyncServerStandIn::LoginTaken,
                                                  QStringLiteral("A user with this email already exists."));
        accounts[login].passwordDigest = call.field(QStringLiteral("PASS"));
        return SyncServerStandIn::successAnswer(now(), QStringLiteral("result"), QStringLiteral("1"));
    }
    if (account == accounts.end())
        return SyncServerStandIn::errorAnswer(SyncServerStandIn::UnknownLogin,
                                              QStringLiteral(
                                                  "The email you have entered does not belong to any account."));
    if (call.method == QLatin1String("reset_password")) {
        account->resetRequested = true;
        return SyncServerStandIn::successAnswer(now(), QStringLiteral("result"), QStringLiteral("1"));
    }
    if (call.method == QLatin1String("check_login")) {
        if (account->passwordDigest != call.field(QStringLiteral("PASS")))
            return SyncServerStandIn::errorAnswer(SyncServerStandIn::WrongPassword,
                                                  QStringLiteral("The password you have entered is incorrect."));
        return SyncServerStandIn::successAnswer(now(), QStringLiteral("result"), QStringLiteral("1"));
    }
    // change_password: the signed-in account and its current password.
    if (call.field(QStringLiteral("LOGIN"), true) != login
        || account->passwordDigest != call.field(QStringLiteral("PASS"), true)
        || account->passwordDigest != call.field(QStringLiteral("OLD_PASS")))
        return SyncServerStandIn::errorAnswer(SyncServerStandIn::WrongPassword,
                                              QStringLiteral("The password you have entered is incorrect."));
    // Only change_password gets here, as answer lets just four account methods in; NEW_PASS is
    // stored as read, so a missing one leaves an empty digest.
    account->passwordDigest = call.field(QStringLiteral("NEW_PASS"));
    return SyncServerStandIn::successAnswer(now(), QStringLiteral("result"), QStringLiteral("1"));
}

QByteArray SyncServerStandInPrivate::objectCall(const SyncServerStandIn::Call &call, Account &account)
{
    // get_changes_ex needs a REVISION that parses as an integer; a missing one or "abc" gives
    // BadRequest.
    if (call.method == QLatin1String("get_changes_ex")) {
        bool ok = false;
        const int since = call.field(QStringLiteral("REVISION")).toInt(&ok);
        if (!ok)
            return SyncServerStandIn::errorAnswer(SyncServerStandIn::BadRequest, QStringLiteral("No revision"));
        return changes(account, since);
    }

    // The method splits at its first underscore: "update_task" gives action "update" and type
    // "task".
    const int underscore = call.method.indexOf(QLatin1Char('_'));
    const QString action = call.method.left(underscore);
    const QString type = call.method.mid(underscore + 1);
    const QString id = call.field(QStringLiteral("ID"));
    if (id.isEmpty())
        return SyncServerStandIn::errorAnswer(SyncServerStandIn::BadRequest, QStringLiteral("No ID"));
    auto existing = account.objects.find(id);
    // An ID only counts as known under the same type, so get_task on a project's ID finds nothing,
    // while create refuses any ID already used, whatever its type.
    const bool known = existing != account.objects.end() && existing->type == type;

    if (action == QLatin1String("get")) {
        if (!known)
            return SyncServerStandIn::errorAnswer(SyncServerStandIn::ObjectNotFound,
                                                  QStringLiteral("Object not found"));
        return objectAnswer(*existing);
    }
    if (action == QLatin1String("create") && existing != account.objects.end())
        return SyncServerStandIn::errorAnswer(SyncServerStandIn::ObjectExists, QStringLiteral("Object already exists"));
    if (action == QLatin1String("update") && !known)
        return SyncServerStandIn::errorAnswer(SyncServerStandIn::ObjectNotFound, QStringLiteral("Object not found"));
    // With the check on, a missing REVISION reads as 0 and so is outdated once the account has any
    // change.
    if (revisionCheck && call.field(QStringLiteral("REVISION")).toInt() < account.revision)
        return SyncServerStandIn::errorAnswer(SyncServerStandIn::RevisionOutdated,
                                              QStringLiteral("The revision is outdated"));

    // An update starts from the stored fields, so fields the call leaves out keep their values.
    // Envelope fields are skipped, ID is stored as a field, and "NULL" is stored as empty.
    SyncServerStandIn::StoredObject object = known ? *existing : SyncServerStandIn::StoredObject();
    object.type = type;
    for (const auto &field : call.fields) {
        if (EnvelopeFields.contains(field.first))
            continue;
        object.fields.insert(field.first, field.second == QLatin1String("NULL") ? QString() : field.second);
    }
    // Each stored change raises the account's revision by one and stamps the object: at revision
    // 12 an update stores and answers revision 13.
    object.revision = ++account.revision;
    account.objects.insert(id, object);
    return SyncServerStandIn::successAnswer(now(), QStringLiteral("revision"), QString::number(object.revision));
}

// Collects objects changed after since and sorts them by revision, oldest first; since 0 returns
// every object. The answer holds the time, the account's current revision and one element per
// object named by its type, with lower-case field names in key order. Empty START and DUE go out
// as 0 and other empty fields as NULL: {DUE: "", NAME: "x"} gives <due>0</due><name>x</name>.
QByteArray SyncServerStandInPrivate::changes(const Account &account, int since) const
{
    QList<SyncServerStandIn::StoredObject> changed;
    for (const auto &object : account.objects) {
        if (object.revision > since)
            changed.append(object);
    }
    std::sort(changed.begin(), changed.end(), [](const auto &a, const auto &b) { return a.revision < b.revision; });

    return responseXml(QStringLiteral("0"), [&](QXmlStreamWriter &xml) {
        xml.writeTextElement(QStringLiteral("time"), QString::number(now()));
        xml.writeTextElement(QStringLiteral("revision"), QString::number(account.revision));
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

// Like one element of changes, but with no revision element and every empty field, dates included,
// written as NULL.
QByteArray SyncServerStandInPrivate::objectAnswer(const SyncServerStandIn::StoredObject &object) const
{
    return responseXml(QStringLiteral("0"), [&](QXmlStreamWriter &xml) {
        xml.writeTextElement(QStringLiteral("time"), QString::number(now()));
        xml.writeStartElement(object.type);
        for (auto it = object.fields.cbegin(); it != object.fields.cend(); ++it)
            xml.writeTextElement(it.key().toLower(), it.value().isEmpty() ? QStringLiteral("NULL") : it.value());
        xml.writeEndElement();
    });
}

// Scans every pair; without last it stops at the first match. Given LOGIN=a then LOGIN=b,
// field("LOGIN") is "a" and field("LOGIN", true) is "b". An absent field and an empty one both
// give an empty string, which hasField tells apart.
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
    return std::any_of(fields.cbegin(), fields.cend(), [&name](const auto &pair) { return pair.first == name; });
}

QStringList SyncServerStandIn::Call::fieldNames() const
{
    QStringList names;
    for (const auto &pair : fields)
        names.append(pair.first);
    return names;
}

// Every request the fixture takes is routed to d->handle.
SyncServerStandIn::SyncServerStandIn(QObject *parent)
    : QObject(parent), d(std::make_unique<SyncServerStandInPrivate>(this))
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
    url.setScheme(QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(d->http.port());
    return url;
}

HttpFixture &SyncServerStandIn::http()
{
    return d->http;
}

// Creates the account if missing, else changes only its digest, keeping objects, revision and the
// reset flag.
void SyncServerStandIn::addAccount(const QString &login, const QString &passwordDigest)
{
    d->accounts[login].passwordDigest = passwordDigest;
}

// For example, seededId("inbox", 1) is "server-inbox-1".
QString SyncServerStandIn::seededId(const QString &kind, int number)
{
    return QStringLiteral("server-%1-%2").arg(kind).arg(number);
}

// Stores eight objects through putObject, all with one timestamp read once: the projects
// server-inbox-1 and server-inbox-2, the folders server-folder-1 to -3 and the contexts
// server-context-300 to -302. A fresh account thus ends at revision 8; on an existing one they add
// to its revision.
void SyncServerStandIn::addSeededAccount(const QString &login, const QString &passwordDigest)
{
    addAccount(login, passwordDigest);
    const QString time = QString::number(d->now());
    const auto project = [&](int inbox, const QString &name) {
        putObject(login, QStringLiteral("project"),
                  {{QStringLiteral("ID"), seededId(QStringLiteral("inbox"), inbox)},
                   {QStringLiteral("NAME"), name},
                   {QStringLiteral("INBOX"), QString::number(inbox)},
                   {QStringLiteral("FOLDER"), QStringLiteral("0")},
                   {QStringLiteral("STATE"), QStringLiteral("0")},
                   {QStringLiteral("TIMESTAMP"), time}});
    };
    project(1, QStringLiteral("Zelvo Box"));
    project(2, QStringLiteral("One Step Actions"));
    const QStringList folders = {QStringLiteral("Work"), QStringLiteral("Personal"), QStringLiteral("Someday")};
    for (int i = 0; i < folders.size(); ++i) {
        putObject(login, QStringLiteral("project"),
                  {{QStringLiteral("ID"), seededId(QStringLiteral("folder"), i + 1)},
                   {QStringLiteral("NAME"), folders.at(i)},
                   {QStringLiteral("PREDEFINED"), QString::number(i + 1)},
                   {QStringLiteral("FOLDER"), QStringLiteral("1")},
                   {QStringLiteral("STATE"), QStringLiteral("0")},
                   {QStringLiteral("TIMESTAMP"), time}});
    }
    const QStringList contexts = {QStringLiteral("Home"), QStringLiteral("Office"), QStringLiteral("Errands")};
    for (int i = 0; i < contexts.size(); ++i) {
        putObject(login, QStringLiteral("context"),
                  {{QStringLiteral("ID"), seededId(QStringLiteral("context"), 300 + i)},
                   {QStringLiteral("NAME"), contexts.at(i)},
                   {QStringLiteral("PREDEFINED"), QString::number(300 + i)},
                   {QStringLiteral("STATE"), QStringLiteral("0")},
                   {QStringLiteral("TIMESTAMP"), time}});
    }
}

bool SyncServerStandIn::hasAccount(const QString &login) const
{
    return d->accounts.contains(login);
}

// These accessors read through value, so an unknown login reads as a default Account: empty
// digest, false, revision 0, no objects. object gives a default StoredObject with an empty type
// for an unknown ID.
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

SyncServerStandIn::StoredObject SyncServerStandIn::object(const QString &login, const QString &id) const
{
    return d->accounts.value(login).objects.value(id);
}

// Creates the account if needed and replaces any object under the ID field wholesale, with no
// merge and fields kept as given, "NULL" included. It raises the same counter as client writes, so
// get_changes_ex reports the object; a map without ID stores it under an empty key.
int SyncServerStandIn::putObject(const QString &login, const QString &type, const QMap<QString, QString> &fields)
{
    Account &account = d->accounts[login];
    StoredObject object;
    object.type = type;
    object.fields = fields;
    object.revision = ++account.revision;
    account.objects.insert(fields.value(QStringLiteral("ID")), object);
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

// The braces fill Failure in member order: method, kind, code, text, body, skip, then persistent.
void SyncServerStandIn::failNextWithStatus(const QString &method, int status, const QString &text, int skip)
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
    // skip stays 0 and persistent is true, so the entry answers every matching call.
    d->failures.append({method, Failure::Kind::Status, status, text, {}, 0, true});
}

// Removes one-shot and persistent entries alike.
void SyncServerStandIn::clearFailures()
{
    d->failures.clear();
}

void SyncServerStandIn::delayNext(const QString &method, int milliseconds, int skip)
{
    // For Delay, code holds the delay in milliseconds.
    d->failures.append({method, Failure::Kind::Delay, milliseconds, {}, {}, skip});
}

void SyncServerStandIn::neverAnswerNext(const QString &method, int skip)
{
    d->failures.append({method, Failure::Kind::Silent, 0, {}, {}, skip});
}

void SyncServerStandIn::answerNextWith(const QString &method, const QByteArray &body)
{
    // There is no skip here: the first matching call gets body as its answer.
    d->failures.append({method, Failure::Kind::Raw, 0, {}, body});
}

void SyncServerStandIn::requireProxyCredentials(const QString &user, const QString &password)
{
    // An empty user turns the check in handle off.
    d->proxyUser = user;
    d->proxyPassword = password;
}

int SyncServerStandIn::proxyChallenges() const
{
    return d->proxyChallenges;
}

bool SyncServerStandIn::sawProxyCredentials(const QString &user, const QString &password) const
{
    // Builds the same header value handle expects and searches the fixture's own request list
    // rather than calls().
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

// An empty Call, with an empty method, when nothing was recorded.
SyncServerStandIn::Call SyncServerStandIn::lastCall() const
{
    return d->calls.isEmpty() ? Call() : d->calls.last();
}

void SyncServerStandIn::clearCalls()
{
    // Leaves the failure queue, the proxy challenge count and the fixture's request list as they
    // are.
    d->calls.clear();
}

bool SyncServerStandIn::waitForCalls(int count, int timeoutMs)
{
    // qWaitFor runs the event loop so requests can arrive meanwhile. count is compared with the
    // total recorded so far, not with calls since the wait began; false on timeout.
    return QTest::qWaitFor([this, count] { return d->calls.size() >= count; }, timeoutMs);
}

// successAnswer(100, "revision", "13") gives a response with status 0, time 100 and revision 13.
QByteArray SyncServerStandIn::successAnswer(uint serverTime, const QString &payloadName, const QString &payloadText)
{
    return responseXml(QStringLiteral("0"), [&](QXmlStreamWriter &xml) {
        xml.writeTextElement(QStringLiteral("time"), QString::number(serverTime));
        xml.writeTextElement(payloadName, payloadText);
    });
}

// The status element carries the code, followed by an error element with the text.
QByteArray SyncServerStandIn::errorAnswer(int status, const QString &text)
{
    return responseXml(QString::number(status),
                       [&](QXmlStreamWriter &xml) { xml.writeTextElement(QStringLiteral("error"), text); });
}
