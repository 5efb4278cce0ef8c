/*
 * Builds the sync server's form-encoded POST requests and wraps each reply in an operation that
 * reads the kind of answer the method expects. Each public call first checks the server address
 * and its required arguments, and returns null without sending anything if either check fails.
 * createOperation then appends the stored login and password digest when the call needs the
 * account, and sendRequest puts the default parameters in front, logs the body with passwords
 * masked and posts it to /api/1/<method>. Each operation takes the handler's answer-size limit and
 * idle timeout at creation, so later changes reach only later calls. Record-writing calls build
 * their fields with encodeObject.
 */
#include "apihandler.h"

#include "apianswerreader.h"
#include "boolapioperation.h"
#include "integerapioperation.h"
#include "logger.h"
#include "networkhandler.h"
#include "objectapioperation.h"
#include "objectlistapioperation.h"
#include "objectrecord.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace {

// Chooses the ApiOperation subclass that createOperation wraps the reply in, and so how the
// answer's payload is turned into a result.
enum class OperationKind { Bool, Integer, Object, ObjectList };

// Field names used on the wire. The three password names are the only ones isSecretField masks in
// the log.
const QString LoginField = QStringLiteral("LOGIN");
const QString PassField = QStringLiteral("PASS");
const QString OldPassField = QStringLiteral("OLD_PASS");
const QString NewPassField = QStringLiteral("NEW_PASS");
const QString RevisionField = QStringLiteral("REVISION");

// Only PASS, OLD_PASS and NEW_PASS are hidden. LOGIN and every record field are logged exactly as
// they are sent.
bool isSecretField(const QString &name)
{
    return name == PassField || name == OldPassField || name == NewPassField;
}

// toPercentEncoding with no exceptions escapes '&', '=' and '+' inside names and values, so a
// value cannot split or add a field. For example "a b&c" becomes "a%20b%26c"; a space becomes %20,
// not '+'.
QByteArray formEncoded(const QString &text)
{
    // Everything but letters, digits and "-._~" becomes %XX.
    return text.toUtf8().toPercentEncoding();
}

// A record value as the server reads it: booleans as 1 and 0, an empty text
// as NULL.
QString recordValueText(const QVariant &value)
{
    // true goes out as "1" and false as "0"; other types go through QVariant::toString. A missing
    // key (an invalid QVariant) or an empty text ends up as "NULL".
    const QString text = value.userType() == QMetaType::Bool ? QString::number(value.toBool() ? 1 : 0)
                                                             : value.toString();
    return text.isEmpty() ? QStringLiteral("NULL") : text;
}

// START and DUE as seconds since 1970, or the empty text when unset. Accepts
// date-times, seconds (as numbers or digits) and ISO 8601 texts.
QVariant dateSeconds(const QVariant &value)
{
    // Whatever ObjectRecords::dateToStored gives, when it is not empty, is sent as is. Only a text
    // value then gets a second try as a date-time.
    const QVariant stored = ObjectRecords::dateToStored(value);
    if (!stored.toString().isEmpty())
        return stored;
    // The qint64 seconds become digits in recordValueText. A value that could not be read turns
    // into the empty text, which is later sent as "NULL".
    const QDateTime date = value.userType() == QMetaType::QString ? value.toDateTime() : QDateTime();
    return date.isValid() ? QVariant(date.toSecsSinceEpoch()) : QVariant(QString());
}

bool isLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

} // namespace

// State behind ApiHandler: the stored account, the network handler that posts every request, and
// the settings copied into each request or operation.
class ApiHandlerPrivate
{
public:
    ApiHandler::Parameters encodeObject(const QVariantMap &object, int revision) const;
    ApiOperation *createOperation(const QString &method, const ApiHandler::Parameters &parameters, OperationKind kind,
                                  QObject *parent, bool withAccount);
    QNetworkReply *sendRequest(const QString &method, const ApiHandler::Parameters &parameters);

    QString clientLogin;
    // Holds the digest given to setClientPassword. Calls that use the account send it as PASS.
    QString clientPassword;
    NetworkHandler network;
    // Goes in front of every body, ahead of the call's own fields.
    ApiHandler::Parameters defaultParameters;
    QUrl serverUrl = ApiHandler::defaultServerUrl();
    // Both limits are handed to each operation when it is created; an operation that already
    // exists keeps its values.
    qint64 maximumAnswerSize = ApiAnswerReader::DefaultMaximumSize;
    int idleTimeout = ApiHandler::DefaultIdleTimeout;
};

// REVISION always comes first. ID and TIMESTAMP (the current time in seconds) are added only when
// the object has none, so values the caller supplies are kept.
ApiHandler::Parameters ApiHandlerPrivate::encodeObject(const QVariantMap &object, int revision) const
{
    ApiHandler::Parameters parameters;
    parameters.append({RevisionField, QString::number(revision)});
    if (!object.contains(RecordKey::Id))
        parameters.append({RecordKey::Id, ObjectRecords::createId()});
    if (!object.contains(RecordKey::Timestamp))
        parameters.append({RecordKey::Timestamp, QString::number(QDateTime::currentSecsSinceEpoch())});

    // START and DUE are inserted whether or not the object has them, so both are always sent, as
    // "NULL" when unset.
    QVariantMap copy = object;
    // Dates may come as date-times (the application's store) or as seconds
    // (the sync-side store's lists); both go out as seconds.
    copy.insert(RecordKey::Start, dateSeconds(object.value(RecordKey::Start)));
    copy.insert(RecordKey::Due, dateSeconds(object.value(RecordKey::Due)));
    // QVariantMap iterates sorted by key, so the object's fields follow REVISION and any added ID
    // or TIMESTAMP in alphabetical order. Every key in the map is sent, including ones the server
    // may not know.
    for (auto it = copy.cbegin(); it != copy.cend(); ++it)
        parameters.append({it.key(), recordValueText(it.value())});
    return parameters;
}

// The request is sent before the operation exists; the operation attaches to the reply's signals
// in its constructor.
ApiOperation *ApiHandlerPrivate::createOperation(const QString &method, const ApiHandler::Parameters &parameters,
                                                 OperationKind kind, QObject *parent, bool withAccount)
{
    ApiHandler::Parameters all = parameters;
    // Account calls append LOGIN and PASS after the call's own fields. Calls made with false send
    // only the credentials passed as arguments.
    if (withAccount) {
        all.append({LoginField, clientLogin});
        all.append({PassField, clientPassword});
    }
    QNetworkReply *reply = sendRequest(method, all);
    ApiOperation *operation = nullptr;
    switch (kind) {
    case OperationKind::Bool:
        operation = new BoolApiOperation(reply, parent);
        break;
    case OperationKind::Integer:
        operation = new IntegerApiOperation(reply, parent);
        break;
    case OperationKind::Object:
        operation = new ObjectApiOperation(reply, parent);
        break;
    case OperationKind::ObjectList:
        operation = new ObjectListApiOperation(reply, parent);
        break;
    }
    // The operation gets this handler's current limits.
    operation->setMaximumAnswerSize(maximumAnswerSize);
    operation->setIdleTimeout(idleTimeout);
    return operation;
}

QNetworkReply *ApiHandlerPrivate::sendRequest(const QString &method, const ApiHandler::Parameters &parameters)
{
    QByteArray body;
    QByteArray logged;
    // Default parameters come first and the call's fields follow, in list order.
    const ApiHandler::Parameters all = defaultParameters + parameters;
    for (const auto &parameter : all) {
        // Puts '&' before every pair but the first, in both the body and its logged copy.
        if (!body.isEmpty()) {
            body += '&';
            logged += '&';
        }
        const QByteArray name = formEncoded(parameter.first) + '=';
        body += name + formEncoded(parameter.second);
        // The logged copy keeps field names but replaces secret values with "*****", for example
        // "LOGIN=u&PASS=*****".
        logged += name + (isSecretField(parameter.first) ? QByteArray("*****") : formEncoded(parameter.second));
    }
    QLOG_INFO().noquote() << QStringLiteral(">>API HANDLER. Requested method: %1; Data string: %2")
                                 .arg(method, QString::fromLatin1(logged));

    QUrl url;
    url.setScheme(serverUrl.scheme());
    url.setHost(serverUrl.host());
    url.setPort(serverUrl.port());
    url.setPath(QStringLiteral("/api/1/") + method);
    return network.sendPostRequest(url, body,
                                   {{QByteArrayLiteral("Content-Type"),
                                     QByteArrayLiteral("application/x-www-form-urlencoded")}});
}

ApiHandler::ApiHandler(const Parameters &defaultParameters, QObject *parent)
    : QObject(parent), d(std::make_unique<ApiHandlerPrivate>())
{
    // Registers QNetworkProxy so it can travel as a queued signal argument.
    qRegisterMetaType<QNetworkProxy>("QNetworkProxy");
    d->defaultParameters = defaultParameters;
    // The authenticator relays the request directly through the signal, so a receiver connected
    // directly fills the authenticator before the network handler goes on.
    d->network.setProxyAuthenticator([this](const QNetworkProxy &proxy, QAuthenticator *authenticator) {
        Q_EMIT proxyAuthenticationRequired(proxy, authenticator);
    });
}

ApiHandler::~ApiHandler() = default;

QUrl ApiHandler::defaultServerUrl()
{
    return QUrl(QStringLiteral("https://sync.brenik.example"));
}

bool ApiHandler::isAllowedServerUrl(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    return url.scheme() == QLatin1String("http") && isLoopbackHost(url.host());
}

QUrl ApiHandler::serverUrl() const
{
    return d->serverUrl;
}

bool ApiHandler::setServerUrl(const QUrl &url)
{
    // The address is stored even when it is refused. Every call checks it again and returns null
    // until an allowed address is set.
    d->serverUrl = url;
    if (isAllowedServerUrl(url))
        return true;
    // RemoveUserInfo keeps any credentials in the address out of the log.
    QLOG_WARN() << "The sync server address is refused: it must be https (plain http only on loopback):"
                << url.toString(QUrl::RemoveUserInfo);
    return false;
}

void ApiHandler::setClientLogin(const QString &login)
{
    d->clientLogin = login;
}

void ApiHandler::setClientPassword(const QString &digest)
{
    d->clientPassword = digest;
}

void ApiHandler::setProbeTarget(const QString &host, quint16 port)
{
    d->network.setProbeTarget(host, port);
}

void ApiHandler::setMaximumAnswerSize(qint64 bytes)
{
    d->maximumAnswerSize = bytes;
}

void ApiHandler::setIdleTimeout(int milliseconds)
{
    d->idleTimeout = milliseconds;
}

QString ApiHandler::passwordDigest(const QString &password)
{
    return QString::fromLatin1(QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Md5).toHex());
}

// The login and password given here are sent, not the stored ones. The password goes out exactly
// as passed.
ApiOperation *ApiHandler::checkLogin(const QString &login, const QString &password, QObject *parent)
{
    if (!isAllowedServerUrl(d->serverUrl) || login.isEmpty() || password.isEmpty())
        return nullptr;
    return d->createOperation(QStringLiteral("check_login"), {{LoginField, login}, {PassField, password}},
                              OperationKind::Bool, parent, false);
}

ApiOperation *ApiHandler::registerUser(const QString &login, const QString &password, QObject *parent)
{
    if (!isAllowedServerUrl(d->serverUrl) || login.isEmpty() || password.isEmpty())
        return nullptr;
    return d->createOperation(QStringLiteral("register_user"), {{LoginField, login}, {PassField, password}},
                              OperationKind::Bool, parent, false);
}

// Sends only LOGIN, without any password.
ApiOperation *ApiHandler::resetPassword(const QString &login, QObject *parent)
{
    if (!isAllowedServerUrl(d->serverUrl) || login.isEmpty())
        return nullptr;
    return d->createOperation(QStringLiteral("reset_password"), {{LoginField, login}}, OperationKind::Bool, parent,
                              false);
}

// The two passwords are turned into digests here. Because the call uses the account, the stored
// LOGIN and PASS are also appended after them.
ApiOperation *ApiHandler::changePassword(const QString &login, const QString &oldPassword, const QString &newPassword,
                                         QObject *parent)
{
    if (!isAllowedServerUrl(d->serverUrl) || login.isEmpty() || oldPassword.isEmpty() || newPassword.isEmpty())
        return nullptr;
    return d->createOperation(QStringLiteral("change_password"),
                              {{LoginField, login},
                               {OldPassField, passwordDigest(oldPassword)},
                               {NewPassField, passwordDigest(newPassword)}},
                              OperationKind::Bool, parent, true);
}

// Create calls need NAME and update calls need ID; tasks need PARENT as well. contains() checks
// only that the key is present, so an empty value passes. These calls are read as Integer answers.
ApiOperation *ApiHandler::createProject(const QVariantMap &project, int revision, QObject *parent)
{
    if (!isAllowedServerUrl(d->serverUrl) || !project.contains(RecordKey::Name))
        return nullptr;
    return d->createOperation(QStringLiteral("create_project"), d->encodeObject(project, revision),
                              OperationKind::Integer, parent, true);
}

ApiOperation *ApiHandler::updateProject(const QVariantMap &project, int revision, QObject *parent)
{
    if (!isAllowedServerUrl(d->serverUrl) || !project.contains(RecordKey::Id))
        return nullptr;
    return d->createOperation(QStringLiteral("update_project"), d->encodeObject(project, revision),
                              OperationKind::Integer, parent, true);
}

// Get calls send only ID and read the answer as one object.
ApiOperation *ApiHandler::getProject(const QString &id, QObject *parent)
{
    if (!isAllowedServerUrl(d->serverUrl) || id.isEmpty())
        return nullptr;
    return d->createOperation(QStringLiteral("get_project"), {{RecordKey::Id, id}}, OperationKind::Object, parent,
                              true);
}

ApiOperation *ApiHandler::createTask(const QVariantMap &task, int revision, QObject *parent)
{
    if (!isAllowedServerUrl(d->serverUrl) || !task.contains(RecordKey::Name) || !task.contains(RecordKey::Parent))
        return nullptr;
    return d->createOperation(QStringLiteral("create_task"), d->encodeObject(task, revision), OperationKind::Integer,
                              parent, true);
}

ApiOperation *ApiHandler::updateTask(const QVariantMap &task, int revision, QObject *parent)
{
    if (!isAllowedServerUrl(d->serverUrl) || !task.contains(RecordKey::Id) || !task.contains(RecordKey::Parent))
        return nullptr;
    return d->createOperation(QStringLiteral("update_task"), d->encodeObject(task, revision), OperationKind::Integer,
                              parent, true);
}

ApiOperation *ApiHandler::getTask(const QString &id, QObject *parent)
{
    if (!isAllowedServerUrl(d->serverUrl) || id.isEmpty())
        return nullptr;
    return d->createOperation(QStringLiteral("get_task"), {{RecordKey::Id, id}}, OperationKind::Object, parent, true);
}

ApiOperation *ApiHandler::createContext(const QVariantMap &context, int revision, QObject *parent)
{
    if (!isAllowedServerUrl(d->serverUrl) || !context.contains(RecordKey::Name))
        return nullptr;
    return d->createOperation(QStringLiteral("create_context"), d->encodeObject(context, revision),
                              OperationKind::Integer, parent, true);
}

ApiOperation *ApiHandler::updateContext(const QVariantMap &context, int revision, QObject *parent)
{
    if (!isAllowedServerUrl(d->serverUrl) || !context.contains(RecordKey::Id))
        return nullptr;
    return d->createOperation(QStringLiteral("update_context"), d->encodeObject(context, revision),
                              OperationKind::Integer, parent, true);
}

ApiOperation *ApiHandler::getContext(const QString &id, QObject *parent)
{
    if (!isAllowedServerUrl(d->serverUrl) || id.isEmpty())
        return nullptr;
    return d->createOperation(QStringLiteral("get_context"), {{RecordKey::Id, id}}, OperationKind::Object, parent,
                              true);
}

// Sends only the revision and reads an ObjectList answer: the new revision followed by one map per
// changed object.
ApiOperation *ApiHandler::getChanges(int revision, QObject *parent)
{
    if (!isAllowedServerUrl(d->serverUrl))
        return nullptr;
    return d->createOperation(QStringLiteral("get_changes_ex"), {{RevisionField, QString::number(revision)}},
                              OperationKind::ObjectList, parent, true);
}
