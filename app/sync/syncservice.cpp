/*
 * Exposes one sync engine as a JSON-RPC service. Each public method forwards to the engine and its
 * boolean result becomes the method's answer. The engine's signals become notifications to every
 * client. A changed-ID list whose encoded size would pass a quarter of the socket's message limit
 * is split into several notifications of the same method, so one engine signal can reach a client
 * as, for example, more than one tasksUpdated, which the client must merge.
 */
#include "syncservice.h"

#include "jsonrpcsocket.h"
#include "synchandler.h"

#include <QJsonArray>

namespace {

// A client closes its connection on a message longer than its limit: a long
// ID list (a first synchronisation of a large account) goes out in parts,
// each far below it.
constexpr int IdListPartBudget = JsonRpcSocket::DefaultMaximumMessageSize / 4;

// At least the length of the ID in the JSON text, its quotes and comma included.
int encodedSize(const QString &id)
{
    // Starts at 3 for the two quotes and the comma, so a UUID of 36 ASCII characters counts 39.
    int size = 3;
    for (const QChar c : id) {
        const ushort code = c.unicode();
        if (code == u'"' || code == u'\\')
            size += 2;
        else if (code >= 0x20 && code < 0x80)
            size += 1;
        else
            size += 6;
    }
    return size;
}

} // namespace

class SyncServicePrivate
{
public:
    SyncServicePrivate(SyncService *service);

    void notifyIds(const QString &method, const QStringList &ids);

    SyncService *q;
    // The engine lives inside this object, so the connections made with it as sender go away with
    // it and their captured this never outlives the object.
    SyncHandler engine;
};

SyncServicePrivate::SyncServicePrivate(SyncService *service) : q(service)
{
    // Direct connections: each notification is written while the engine's
    // signal is emitted, so clients see them in the engine's order, also
    // during the engine's nested waits.
    QObject::connect(
        &engine, &SyncHandler::progressChanged, q,
        [this](int percentage) { q->notifyAll(QStringLiteral("progressChanged"), QJsonArray{percentage}); },
        Qt::DirectConnection);
    QObject::connect(
        &engine, &SyncHandler::networkError, q, [this] { q->notifyAll(QStringLiteral("networkError")); },
        Qt::DirectConnection);
    QObject::connect(
        &engine, &SyncHandler::serverError, q,
        [this](int errorCode) { q->notifyAll(QStringLiteral("serverError"), QJsonArray{errorCode}); },
        Qt::DirectConnection);
    QObject::connect(
        &engine, &SyncHandler::buildInProjectsUpdated, q,
        [this] { q->notifyAll(QStringLiteral("buildInProjectsUpdated")); }, Qt::DirectConnection);
    QObject::connect(
        &engine, &SyncHandler::cacheReloadRequested, q,
        [this] { q->notifyAll(QStringLiteral("cacheReloadRequested")); }, Qt::DirectConnection);
    QObject::connect(
        &engine, &SyncHandler::contextsUpdated, q,
        [this](const QStringList &ids) { notifyIds(QStringLiteral("contextsUpdated"), ids); }, Qt::DirectConnection);
    QObject::connect(
        &engine, &SyncHandler::projectsUpdated, q,
        [this](const QStringList &ids) { notifyIds(QStringLiteral("projectsUpdated"), ids); }, Qt::DirectConnection);
    QObject::connect(
        &engine, &SyncHandler::tasksUpdated, q,
        [this](const QStringList &ids) { notifyIds(QStringLiteral("tasksUpdated"), ids); }, Qt::DirectConnection);
    QObject::connect(
        &engine, &SyncHandler::finished, q, [this] { q->notifyAll(QStringLiteral("syncFinished")); },
        Qt::DirectConnection);
}

void SyncServicePrivate::notifyIds(const QString &method, const QStringList &ids)
{
    QJsonArray part;
    int partSize = 0;
    for (const QString &id : ids) {
        const int size = encodedSize(id);
        // Greedy packing in the engine's order: an ID joins the current part unless that would
        // pass the budget, in which case the part is sent first. The emptiness test lets a single
        // ID larger than the budget still go out alone instead of being dropped. With a budget of
        // 100 and IDs of 39 each, every part holds two IDs (78), since a third would make 117.
        if (!part.isEmpty() && partSize + size > IdListPartBudget) {
            q->notifyAll(method, part);
            part = QJsonArray();
            partSize = 0;
        }
        part.append(id);
        partSize += size;
    }
    // An empty list sends no notification at all; otherwise the last, possibly short, part goes
    // out here.
    if (!part.isEmpty())
        q->notifyAll(method, part);
}

SyncService::SyncService(QObject *parent) : JsonRpcService(parent), d(std::make_unique<SyncServicePrivate>(this))
{
}

SyncService::~SyncService() = default;

void SyncService::setRequestIdleTimeout(int milliseconds)
{
    d->engine.setRequestIdleTimeout(milliseconds);
}

bool SyncService::registerUser(const QString &login, const QString &password)
{
    return d->engine.registerUser(login, password);
}

bool SyncService::checkLogin(const QString &login, const QString &password)
{
    return d->engine.checkLogin(login, password);
}

bool SyncService::resetPassword(const QString &login)
{
    return d->engine.resetPassword(login);
}

bool SyncService::changePassword(const QString &login, const QString &oldPassword, const QString &newPassword)
{
    return d->engine.changePassword(login, oldPassword, newPassword);
}

// Only whether the engine accepted the call is answered here; progress, errors and the end of the
// run reach clients later as notifications.
bool SyncService::start()
{
    return d->engine.start();
}

bool SyncService::stop()
{
    return d->engine.stop();
}
