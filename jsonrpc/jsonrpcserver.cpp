/*
 * Hosts named services on a Unix-domain stream socket and answers JSON-RPC calls by calling their
 * public slots. listen() binds the socket by hand, and a socket notifier drives
 * acceptConnections(), which wraps each accepted descriptor in a JsonRpcSocket whose requests go
 * to dispatch(). invoke() finds the service from the method text before the last dot and picks a
 * slot whose parameters fit the positional params; invokeSlot() calls it and turns its return
 * value into the answer. Connections are capped, those from other users are refused, and failing
 * accepts pause accepting on a timer.
 */
#include "jsonrpcserver.h"

#include "jsonrpcmessage.h"
#include "jsonrpcresult.h"
#include "jsonrpcservice.h"
#include "jsonrpcsocket.h"
#include "localsocketpath.h"
#include "logger.h"

#include <QFile>
#include <QHash>
#include <QJsonObject>
#include <QLocalSocket>
#include <QMetaMethod>
#include <QPointer>
#include <QSocketNotifier>
#include <QStringList>
#include <QTimer>
#include <QVariant>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// QMetaMethod::invoke takes at most ten arguments.
constexpr int MaximumArguments = 10;
// Integers above this lose precision as JSON numbers.
constexpr double LargestExactInteger = 9007199254740992.0;

bool isIntegral(const QJsonValue &value, double minimum, double maximum)
{
    if (!value.isDouble())
        return false;
    const double number = value.toDouble();
    return std::trunc(number) == number && number >= minimum && number <= maximum;
}

// Converts one positional parameter to the slot's type; false when it does not fit.
bool toArgument(const QJsonValue &value, int type, QVariant *argument)
{
    // Each case checks the JSON kind strictly, with no coercion: the string "true" does not fit
    // Bool and a number does not fit QString. Any slot type not listed falls to default and never
    // fits.
    switch (type) {
    case QMetaType::QString:
        if (!value.isString())
            return false;
        *argument = value.toString();
        return true;
    case QMetaType::Bool:
        if (!value.isBool())
            return false;
        *argument = value.toBool();
        return true;
    case QMetaType::Int:
        if (!isIntegral(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()))
            return false;
        *argument = static_cast<int>(value.toDouble());
        return true;
    // Negative numbers fail the range check, so -1 cannot wrap round to a large unsigned value.
    case QMetaType::UInt:
        if (!isIntegral(value, 0, std::numeric_limits<uint>::max()))
            return false;
        *argument = static_cast<uint>(value.toDouble());
        return true;
    case QMetaType::LongLong:
        // Bounded by ±2^53 rather than the 64-bit range, because doubles beyond that no longer
        // hold every integer.
        if (!isIntegral(value, -LargestExactInteger, LargestExactInteger))
            return false;
        *argument = static_cast<qlonglong>(value.toDouble());
        return true;
    case QMetaType::ULongLong:
        if (!isIntegral(value, 0, LargestExactInteger))
            return false;
        *argument = static_cast<qulonglong>(value.toDouble());
        return true;
    case QMetaType::Double:
        if (!value.isDouble())
            return false;
        *argument = value.toDouble();
        return true;
    case QMetaType::QJsonValue:
        *argument = QVariant::fromValue(value);
        return true;
    case QMetaType::QJsonObject:
        if (!value.isObject())
            return false;
        *argument = QVariant::fromValue(value.toObject());
        return true;
    case QMetaType::QJsonArray:
        if (!value.isArray())
            return false;
        *argument = QVariant::fromValue(value.toArray());
        return true;
    case QMetaType::QVariant:
        *argument = value.toVariant();
        return true;
    case QMetaType::QVariantMap:
        if (!value.isObject())
            return false;
        *argument = value.toObject().toVariantMap();
        return true;
    case QMetaType::QVariantList:
        if (!value.isArray())
            return false;
        *argument = value.toArray().toVariantList();
        return true;
    case QMetaType::QStringList: {
        // Every item must be a string: a single number anywhere in the list rejects the whole
        // parameter.
        if (!value.isArray())
            return false;
        QStringList texts;
        for (const QJsonValue &item : value.toArray()) {
            if (!item.isString())
                return false;
            texts.append(item.toString());
        }
        *argument = texts;
        return true;
    }
    default:
        return false;
    }
}

} // namespace

// Holds the listening descriptor, the services by name and the connected clients; the public
// JsonRpcServer forwards its calls here.
class JsonRpcServerPrivate
{
public:
    using Arguments = std::array<QVariant, MaximumArguments>;

    explicit JsonRpcServerPrivate(JsonRpcServer *owner);

    void acceptConnections();
    // Out of descriptors: the waiting connections stay queued in the system
    // and are taken after a pause; the socket stays open throughout.
    void pauseAccepting();
    void adopt(int descriptor);
    void closeListening();
    void dispatch(JsonRpcSocket *socket, const QJsonObject &request);
    JsonRpcResult invoke(JsonRpcSocket *socket, const QString &method, const QJsonValue &params);
    JsonRpcResult invokeSlot(JsonRpcService *service, const QMetaMethod &slot, Arguments &arguments,
                             JsonRpcSocket *socket);
    bool fail(const QString &path, const QString &message);

    JsonRpcServer *q;
    // The listening socket, accepted from by hand: Qt's local server closes
    // itself (and removes its socket file) the first time accept() fails.
    int listening = -1;
    QString socketPath;
    QSocketNotifier *notifier = nullptr;
    // A single-shot timer of AcceptPause ms; while it runs, acceptConnections() takes nothing.
    QTimer resume;
    // Set at the first refusal over the cap so that the warning is logged once, and cleared when a
    // leaving client brings the count below the cap.
    bool refusedForTheCap = false;
    // QPointer, so a deleted service reads as null: its calls answer Method not found and its name
    // may be added again.
    QHash<QString, QPointer<JsonRpcService>> services;
    // Created with q as parent; each is removed and deleted later on disconnect, and the
    // destructor deletes the rest.
    QList<JsonRpcSocket *> clients;
    QString errorString;
    // Applied to each client as it is adopted, so a change affects only later connections.
    int maximumMessageSize = JsonRpcSocket::DefaultMaximumMessageSize;
};

JsonRpcServerPrivate::JsonRpcServerPrivate(JsonRpcServer *owner) : q(owner)
{
    resume.setSingleShot(true);
    resume.setInterval(JsonRpcServer::AcceptPause);
    // When the pause ends, the notifier is turned back on and the waiting queue is drained at once
    // instead of waiting for the next notification.
    QObject::connect(&resume, &QTimer::timeout, q, [this] {
        if (notifier)
            notifier->setEnabled(true);
        acceptConnections();
    });
}

void JsonRpcServerPrivate::acceptConnections()
{
    // Drains the whole backlog on each notification; because the listening socket is non-blocking,
    // accept4 returns EAGAIN once the queue is empty.
    while (listening >= 0 && !resume.isActive()) {
        const int descriptor = ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (descriptor < 0) {
            // An interrupted call or a connection aborted while still queued is not a failure, so
            // the next one is tried.
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            // EAGAIN only means the queue is empty. Any other error, such as running out of
            // descriptors, pauses accepting rather than looping on a socket that stays readable.
            if (errno != EAGAIN)
                pauseAccepting();
            return;
        }
        // Over the cap a connection is accepted and closed at once, so the client sees it dropped
        // instead of left waiting in the queue.
        if (clients.size() >= JsonRpcServer::MaximumClients) {
            // std::exchange returns the old flag, so only the first refusal since the count last
            // fell below the cap is logged.
            if (!std::exchange(refusedForTheCap, true)) {
                QLOG_WARN() << "Refusing local connections beyond" << JsonRpcServer::MaximumClients << "at"
                            << socketPath;
            }
            ::close(descriptor);
            continue;
        }
        // The socket file is the user's alone, but root and a folder opened
        // up by mistake would still let others in.
        if (!LocalSocketPath::isPeerThisUser(descriptor)) {
            QLOG_WARN() << "Refused a local connection from another user at" << socketPath;
            ::close(descriptor);
            continue;
        }
        adopt(descriptor);
    }
}

void JsonRpcServerPrivate::pauseAccepting()
{
    QLOG_WARN() << "Unable to accept a local connection at" << socketPath << ":"
                << QString::fromLocal8Bit(std::strerror(errno)) << "; accepting again in" << JsonRpcServer::AcceptPause
                << "ms";
    // With the notifier off, the still-readable socket stops firing until resume turns it back on.
    if (notifier)
        notifier->setEnabled(false);
    resume.start();
}

void JsonRpcServerPrivate::adopt(int descriptor)
{
    auto *localSocket = new QLocalSocket;
    // On failure the wrapper is deleted and the descriptor closed here, so neither is left open.
    if (!localSocket->setSocketDescriptor(descriptor, QLocalSocket::ConnectedState, QIODevice::ReadWrite)) {
        QLOG_WARN() << "Unable to take a local connection at" << socketPath << ":" << localSocket->errorString();
        delete localSocket;
        ::close(descriptor);
        return;
    }
    auto *client = new JsonRpcSocket(localSocket, q);
    client->setMaximumMessageSize(maximumMessageSize);
    // Every request from this client goes to dispatch(); the clients are deleted in the server's
    // destructor, before this private part is.
    client->setRequestHandler([this](JsonRpcSocket *socket, const QJsonObject &request) { dispatch(socket, request); });
    clients.append(client);
    // The client leaves the list at once but is deleted later, because the signal comes from the
    // client itself; falling below the cap re-arms the refusal warning.
    QObject::connect(client, &JsonRpcSocket::disconnected, q, [this, client] {
        clients.removeAll(client);
        if (clients.size() < JsonRpcServer::MaximumClients)
            refusedForTheCap = false;
        client->deleteLater();
    });
}

void JsonRpcServerPrivate::closeListening()
{
    // The notifier goes first and resume is stopped, so a pause already running cannot fire into a
    // closed server.
    delete std::exchange(notifier, nullptr);
    resume.stop();
    if (listening < 0)
        return;
    ::close(std::exchange(listening, -1));
    QFile::remove(socketPath);
}

void JsonRpcServerPrivate::dispatch(JsonRpcSocket *socket, const QJsonObject &request)
{
    const QPointer<JsonRpcSocket> client(socket);
    // A missing method becomes an empty string with no dot and answers Method not found; missing
    // params arrive undefined and count as no arguments. The slot runs for notifications too.
    const JsonRpcResult result = invoke(socket, request.value(QStringLiteral("method")).toString(),
                                        request.value(QStringLiteral("params")));
    // Notifications are never answered, not even with an error.
    if (!request.contains(QStringLiteral("id")))
        return;
    // The client may have gone while the slot waited in a nested event loop.
    if (client)
        client->send(JsonRpcMessage::response(request.value(QStringLiteral("id")), result));
}

JsonRpcResult JsonRpcServerPrivate::invoke(JsonRpcSocket *socket, const QString &method, const QJsonValue &params)
{
    const JsonRpcResult notFound = JsonRpcResult::failure(JsonRpcResult::MethodNotFound,
                                                          QStringLiteral("Method not found"));
    // The service is everything before the last dot and the slot is everything after it: "a.b.c"
    // looks up service "a.b" and slot "c". No dot, or a dot at index 0, finds no service.
    const int dot = method.lastIndexOf(QLatin1Char('.'));
    JsonRpcService *service = dot > 0 ? services.value(method.left(dot)).data() : nullptr;
    if (!service) {
        QLOG_WARN() << "Unknown JSON-RPC method:" << method.left(100);
        return notFound;
    }
    // Params may be absent or a list; an object of named parameters is refused with InvalidParams
    // before any slot is looked at.
    if (!params.isUndefined() && !params.isArray()) {
        QLOG_WARN() << "JSON-RPC parameters that are not a list for" << method.left(100);
        return JsonRpcResult::failure(JsonRpcResult::InvalidParams, QStringLiteral("Parameters must be a list"));
    }
    const QJsonArray values = params.toArray();
    const QByteArray slotName = method.mid(dot + 1).toUtf8();
    const QMetaObject *metaObject = service->metaObject();
    bool found = false;
    // Only what the service class itself declares: QObject's own slots, such
    // as deleteLater, are not methods.
    for (int index = JsonRpcService::staticMetaObject.methodCount(); index < metaObject->methodCount(); ++index) {
        const QMetaMethod slot = metaObject->method(index);
        // Overloads are tried in declaration order, and the first public slot of that name whose
        // count and types all fit is called.
        if (slot.methodType() != QMetaMethod::Slot || slot.access() != QMetaMethod::Public || slot.name() != slotName)
            continue;
        found = true;
        // found records that the name exists, so a wrong count or type answers InvalidParams
        // rather than Method not found.
        if (slot.parameterCount() != values.size() || values.size() > MaximumArguments)
            continue;
        Arguments arguments;
        bool fits = true;
        // Conversion stops at the first parameter that does not fit, and the next overload starts
        // with fresh arguments.
        for (int i = 0; fits && i < values.size(); ++i)
            fits = toArgument(values.at(i), slot.parameterType(i), &arguments[i]);
        if (fits)
            return invokeSlot(service, slot, arguments, socket);
    }
    if (!found) {
        QLOG_WARN() << "Unknown JSON-RPC method:" << method.left(100);
        return notFound;
    }
    QLOG_WARN() << "Invalid JSON-RPC parameters for" << method;
    return JsonRpcResult::failure(JsonRpcResult::InvalidParams, QStringLiteral("Invalid params"));
}

JsonRpcResult JsonRpcServerPrivate::invokeSlot(JsonRpcService *service, const QMetaMethod &slot, Arguments &arguments,
                                               JsonRpcSocket *socket)
{
    const JsonRpcResult internalError = JsonRpcResult::failure(JsonRpcResult::InternalError,
                                                               QStringLiteral("Internal error"));
    // An unregistered return type leaves no way to hold the value the slot returns.
    const int returnType = slot.returnType();
    if (returnType == QMetaType::UnknownType) {
        QLOG_ERROR() << "JSON-RPC method with an unregistered result type:" << slot.methodSignature();
        return internalError;
    }
    const QList<QByteArray> typeNames = slot.parameterTypes();
    std::array<QGenericArgument, MaximumArguments> generic;
    // Unused slots stay default QGenericArguments, which invoke() treats as absent.
    for (int i = 0; i < typeNames.size(); ++i) {
        // A QVariant parameter takes the variant itself, any other the value inside.
        void *data = slot.parameterType(i) == QMetaType::QVariant ? static_cast<void *>(&arguments[i])
                                                                  : arguments[i].data();
        generic[i] = QGenericArgument(typeNames.at(i).constData(), data);
    }
    QVariant returned;
    QGenericReturnArgument returnArgument;
    // A QVariant result is written straight into returned. Any other non-void type gets a
    // default-constructed variant of that type, whose storage the slot writes into. A void slot
    // passes an empty return argument.
    if (returnType == QMetaType::QVariant) {
        returnArgument = QGenericReturnArgument(slot.typeName(), &returned);
    } else if (returnType != QMetaType::Void) {
        returned = QVariant(returnType, nullptr);
        returnArgument = QGenericReturnArgument(slot.typeName(), returned.data());
    }

    const QPointer<JsonRpcService> alive(service);
    // The calling socket is current on the service only for the slot's duration, and the previous
    // one is restored afterwards, even after nested calls. QPointer turns a previous socket that
    // was deleted meanwhile into null. Restoring is skipped if the slot deleted its own service.
    const QPointer<JsonRpcSocket> previous(service->exchangeCurrentSocket(socket));
    const bool invoked = slot.invoke(service, Qt::DirectConnection, returnArgument, generic[0], generic[1], generic[2],
                                     generic[3], generic[4], generic[5], generic[6], generic[7], generic[8],
                                     generic[9]);
    if (alive)
        service->exchangeCurrentSocket(previous);
    if (!invoked) {
        QLOG_ERROR() << "Unable to invoke the JSON-RPC method" << slot.methodSignature();
        return internalError;
    }
    // A void slot answers null, because a successful JSON-RPC response must carry a result member.
    if (returnType == QMetaType::Void)
        return JsonRpcResult::success(QJsonValue::Null);
    return JsonRpcResult::success(QJsonValue::fromVariant(returned));
}

bool JsonRpcServerPrivate::fail(const QString &path, const QString &message)
{
    errorString = message;
    QLOG_ERROR() << "Unable to listen at" << path << ":" << message;
    return false;
}

JsonRpcServer::JsonRpcServer(QObject *parent) : QObject(parent), d(std::make_unique<JsonRpcServerPrivate>(this))
{
}

// Listening is closed first so that nothing is accepted during teardown; the client list is
// emptied before its sockets are deleted.
JsonRpcServer::~JsonRpcServer()
{
    d->closeListening();
    qDeleteAll(std::exchange(d->clients, {}));
}

bool JsonRpcServer::addService(JsonRpcService *service)
{
    // Names must be non-empty and unique among live services. A rejected service keeps its parent;
    // an accepted one is reparented to the server.
    const QString name = service->serviceName();
    if (name.isEmpty()) {
        QLOG_ERROR() << "A JSON-RPC service without a name:" << service->metaObject()->className();
        return false;
    }
    if (d->services.value(name)) {
        QLOG_ERROR() << "A JSON-RPC service of this name is already hosted:" << name;
        return false;
    }
    service->setParent(this);
    service->setServer(this);
    d->services.insert(name, service);
    return true;
}

bool JsonRpcServer::listen(const QString &path)
{
    d->errorString.clear();
    if (isListening())
        return d->fail(path, QStringLiteral("The server is already listening"));
    if (!path.startsWith(QLatin1Char('/')))
        return d->fail(path, QStringLiteral("The socket path is not a full path"));
    QString folderError;
    if (!LocalSocketPath::prepareFolder(path, &folderError))
        return d->fail(path, folderError);
    // A live server on an existing socket file is left alone, while a file nobody answers on is
    // stale and is removed so that bind() can succeed.
    switch (LocalSocketPath::kind(path)) {
    case LocalSocketPath::Kind::Missing:
        break;
    case LocalSocketPath::Kind::Socket:
        if (LocalSocketPath::isAnswered(path, LocalSocketPath::ConnectTimeout))
            return d->fail(path, QStringLiteral("Another server is listening there"));
        QLOG_INFO() << "Removing a socket file that no server answers on:" << path;
        if (!QFile::remove(path))
            return d->fail(path, QStringLiteral("Unable to remove the old socket file"));
        break;
    case LocalSocketPath::Kind::Other:
        // Listening would replace it: it is not ours to remove.
        return d->fail(path, QStringLiteral("Something other than a socket is at this path"));
    }
    const QByteArray encoded = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path must also hold the terminating zero, which address{} already supplies, so a path of
    // exactly sizeof(sun_path) bytes is refused.
    if (encoded.size() >= int(sizeof(address.sun_path)))
        return d->fail(path, QStringLiteral("The socket path is too long"));
    std::memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()));
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (descriptor < 0)
        return d->fail(path, QString::fromLocal8Bit(std::strerror(errno)));
    // For this user only, before anyone can connect: listen() comes after.
    if (::bind(descriptor, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) != 0
        || ::chmod(encoded.constData(), S_IRUSR | S_IWUSR) != 0 || ::listen(descriptor, SOMAXCONN) != 0) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        ::close(descriptor);
        return d->fail(path, reason);
    }
    // The server counts as listening only after every step has succeeded; the notifier, parented
    // to the server, hands each readable event to acceptConnections().
    d->listening = descriptor;
    d->socketPath = path;
    d->notifier = new QSocketNotifier(descriptor, QSocketNotifier::Read, this);
    connect(d->notifier, &QSocketNotifier::activated, this, [this] { d->acceptConnections(); });
    return true;
}

bool JsonRpcServer::isListening() const
{
    return d->listening >= 0;
}

QString JsonRpcServer::fullServerName() const
{
    return isListening() ? d->socketPath : QString();
}

QString JsonRpcServer::errorString() const
{
    return d->errorString;
}

int JsonRpcServer::maximumMessageSize() const
{
    return d->maximumMessageSize;
}

void JsonRpcServer::setMaximumMessageSize(int bytes)
{
    d->maximumMessageSize = bytes;
}

QList<JsonRpcSocket *> JsonRpcServer::clients() const
{
    return d->clients;
}

void JsonRpcServer::notifyAll(const QString &method, const QJsonArray &params)
{
    for (JsonRpcSocket *client : qAsConst(d->clients))
        client->notify(method, params);
}
