/*
 * Runs one synchronisation at a time. start() asks the API client for the server's changes since
 * the last saved revision, onChangesReceived() merges them into the store in one transaction, and
 * sendLocalChanges() then uploads the local changes stage by stage, after which the touched IDs
 * are signalled. Each upload and account call waits in a nested event loop, so stop() may run
 * inside a run; runSerial lets each frame and queued call see whether its run still counts. The
 * last revision and the built-in project IDs persist in sync.ini, the clock offset only in memory.
 */
#include "synchandler.h"

#include "apihandler.h"
#include "apioperation.h"
#include "databasecore.h"
#include "jsonrpcresult.h"
#include "jsonrpcsocket.h"
#include "localsocketpath.h"
#include "logger.h"
#include "notificationmanager.h"
#include "objectrecord.h"
#include "predefineddatahelper.h"
#include "repeatedtaskhelper.h"
#include "repeatrule.h"
#include "settings.h"
#include "syncdatabasehandler.h"

#include <QAuthenticator>
#include <QEventLoop>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QPointer>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <limits>

namespace {

// Keys of sync.ini, all inside the group "Sync" that initSettings() opens; readSyncState() rereads
// them before every run.
const QString SyncGroup = QStringLiteral("Sync");
const QString LastClientRevisionKey = QStringLiteral("LastClientRevision");
const QString ZelvoBoxIdKey = QStringLiteral("ZB_ID");
const QString OneStepActionsIdKey = QStringLiteral("OSA_ID");
// The login lives in settings.ini. The predefined objects' IDs are one comma-separated entry of
// predefined_objects.ini, beside one entry per predefined number.
const QString ClientLoginKey = QStringLiteral("client_login");
const QString PredefinedIdsKey = QStringLiteral("predefined_ids");

const QString ProjectType = QStringLiteral("project");
const QString ContextType = QStringLiteral("context");
const QString TaskType = QStringLiteral("task");

// The connectivity probe of the API client connects to this port of its host.
constexpr quint16 ProbePort = 80;

// The largest answer read: the first change list of an account of about
// 180 000 objects, as many as the answer reader's element limit admits.
constexpr qint64 MaximumAnswerSize = 64 * 1024 * 1024;

// Statuses of the upload that do not end it (or end it without an error).
constexpr int AlreadyApplied = 104;
// AlreadyApplied is handled like success except that no revision is saved. RevisionOutdated and
// ObjectRefused leave the object unsent, and the first also asks for a new run. StartFromScratch
// stops the upload and asks for a new run.
constexpr int RevisionOutdated = 106;
constexpr int ObjectRefused = 107;
constexpr int StartFromScratch = 102;

// What the server may write of each kind: its columns, without the store's
// own bookkeeping (SYNCED, LOCAL).
const QStringList ContextFields = {RecordKey::Id,   RecordKey::Name,      RecordKey::Parent,
                                   RecordKey::Memo, RecordKey::Timestamp, RecordKey::State};
// Projects and tasks take every context column plus their own links and dates; only tasks carry
// the repetition Period.
const QStringList ProjectFields = ContextFields
    + QStringList{RecordKey::Context, RecordKey::Folder, RecordKey::Start, RecordKey::Due};
const QStringList TaskFields = ContextFields
    + QStringList{RecordKey::Context, RecordKey::Start, RecordKey::Due, RecordKey::Period};

QString dataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

// Every file of the engine lies directly in the application's writable data folder.
QString dataFilePath(const QString &fileName)
{
    return dataFolder() + QLatin1Char('/') + fileName;
}

// Keeps the fields of the record's kind; everything else the server sent is
// dropped before anything is written.
QVariantMap serverFieldsOnly(const QString &type, const QVariantMap &record)
{
    // Any type other than task or project, an unknown one included, is filtered to the context
    // columns. Example: a task record carrying SYNCED and LOCAL keeps its ID, name and dates and
    // loses both, with one warning naming them.
    const QStringList &allowed = type == TaskType ? TaskFields : type == ProjectType ? ProjectFields : ContextFields;
    QVariantMap filtered;
    QStringList dropped;
    for (auto it = record.cbegin(); it != record.cend(); ++it) {
        if (allowed.contains(it.key()))
            filtered.insert(it.key(), it.value());
        else
            dropped.append(it.key());
    }
    if (!dropped.isEmpty()) {
        QLOG_WARN() << "Ignoring fields the server sent for a" << type << ":" << dropped;
    }
    return filtered;
}

bool isUnsetDate(const QVariant &value)
{
    // A date-time value is unset when invalid; any other value is unset when its text is empty or
    // it converts to the integer zero.
    if (value.userType() == QMetaType::QDateTime)
        return !value.toDateTime().isValid();
    return value.toString().isEmpty() || value.toLongLong() == 0;
}

bool sameDate(const QVariant &a, const QVariant &b)
{
    // Two unset dates are equal and an unset one never equals a set one; only two set values are
    // compared as date-times.
    if (isUnsetDate(a) || isUnsetDate(b))
        return isUnsetDate(a) == isUnsetDate(b);
    return a.toDateTime() == b.toDateTime();
}

using Lookup = QVariantMap *(SyncDatabaseHandler::*)(const QString &) const;
using StoreWrite = bool (SyncDatabaseHandler::*)(const QVariantMap &);
using ApiCall = ApiOperation *(ApiHandler::*)(const QVariantMap &, int, QObject *);

// One step of sending the local changes: what it lists, the calls that send a
// new or a changed object, where the server's IDs are collected, and the
// progress reached when it is done.
struct UploadStage
{
    const char *startText;
    std::function<void()> prepare; // runs first, unless the run was stopped
    std::function<QList<QVariantMap *>()> list;
    // Which of the two is called is chosen per record: create when its LOCAL flag is true, update
    // otherwise.
    ApiCall create;
    ApiCall update;
    // Receives the ID of each object sent and accepted; the run announces these lists when it
    // ends.
    QStringList *ids;
    const char *errorText;
    // Emitted after the stage even when it sent nothing because an earlier stage failed.
    int progress;
    bool ownsRecords; // the list hands over copies to free
};

struct OperationDeleter
{
    // deleteLater() lets an operation be released inside a handler of its own finished signal
    // without deleting the sender during its emission.
    void operator()(ApiOperation *operation) const { operation->deleteLater(); }
};
using OperationHandle = std::unique_ptr<ApiOperation, OperationDeleter>;

} // namespace

class SyncHandlerPrivate
{
public:
    // Failed: the store refused the write. Written: the server's version is stored. Kept: the
    // local copy stays because it is newer.
    enum class Merge { Failed, Written, Kept };

    explicit SyncHandlerPrivate(SyncHandler *engine);
    ~SyncHandlerPrivate();

    void initSettings();
    void readSyncState();
    bool configureApi();
    bool refreshCredentials();
    uint now() const { return clock.currentTimestamp(); }

    void waitForOperation(ApiOperation *operation);
    void handleNetworkError(const ApiOperation *operation);
    void handleServerError(const ApiOperation *operation);
    void onChangesReceived(ApiOperation *operation, int run);
    void finishSync();
    void restart(int run);
    // Every start and stop increments runSerial, so a run captured earlier compares unequal from
    // then on.
    bool stopped(int run) const { return run != runSerial; }
    void setTimeDifference(const ApiOperation *operation);
    void saveLastClientRevision(int revision);

    bool applyServerChanges(const QVariantList &changes);
    bool rekeyPredefinedObject(const QString &type, int number, QVariantMap &record, QSettings &predefined,
                               QStringList &predefinedIds, QHash<QString, QString> &rekeyed, bool &success);
    void applyBuiltInProject(int inbox, const QString &id, QString &newZbId, QString &newOsaId, bool &success);
    Merge mergeServerObject(const QVariantMap &record, const QString &table, StoreWrite create, StoreWrite update);
    void repairRepeatingTask(const QVariantMap &record);

    bool sendLocalChanges(int run);
    bool runStage(int run, bool previousSucceeded, const UploadStage &stage);
    bool sendObjects(int run, const QList<QVariantMap *> &records, ApiCall create, ApiCall update, QStringList &ids);
    QList<QVariantMap *> projectsToDeleteOrComplete();
    QList<QVariantMap *> foldersToDelete();
    QList<QVariantMap *> contextsToDelete();
    void restoreState(QVariantMap *record, const char *logText);
    void collectRevivedIds();
    void discardRevivedIds();
    SyncHandler::Credentials storedCredentials() const;

    bool finishAccountCall(ApiOperation *operation);
    void onProxyAuthenticationRequired(const QNetworkProxy &proxy, QAuthenticator *authenticator);

    SyncHandler *q;
    // Destroyed in reverse: "sync.ini", "settings.ini", the API client, the store.
    std::unique_ptr<SyncDatabaseHandler> db;
    std::unique_ptr<ApiHandler> api;
    std::unique_ptr<QSettings> appSettings;
    std::unique_ptr<QSettings> syncSettings;
    // True from the moment start() emits started() until finishSync(); start() refuses to begin a
    // second run meanwhile.
    bool active = false;
    // The server revision last stored; getChanges() asks for what came after it, and each upload
    // request carries it.
    int lastClientRevision = 0;
    // IDs of the two built-in projects, the PredefinedDataHelper defaults until the server sends
    // others.
    QString zbId;
    QString osaId;
    // Set by an upload answered with 102 or 106; cleared by start(), stop() and the restart limit.
    // While set, finishSync() holds back finished().
    bool restartRequested = false;
    // Restarts since the last run that ended for good, compared with SyncHandler::MaximumRestarts.
    int restartsInARow = 0;
    // Server clock minus local clock in seconds, added to local change times before they are sent
    // or compared.
    int timeDifference = 0;
    // IDs merged or uploaded during the current run, emitted by onChangesReceived() and emptied by
    // finishSync().
    QStringList contextIds;
    QStringList projectIds;
    QStringList taskIds;
    // Set when a predefined object took the server's ID, so the screens are asked to reload their
    // cache.
    bool cacheReloadPending = false;
    // Changes with every start and stop: the frames and queued calls of a
    // stopped run see that they no longer belong to the current one.
    int runSerial = 0;
    // The run's pending requests, held weakly so that stop() can abort them and sees null once
    // they are gone.
    QPointer<ApiOperation> changesOperation;
    QPointer<ApiOperation> uploadOperation;
    Clock clock;
    // When empty, the login and password are read from the settings files instead.
    SyncHandler::CredentialSource credentialSource;
};

SyncHandlerPrivate::SyncHandlerPrivate(SyncHandler *engine) : q(engine)
{
    // The settings files come first, because readSyncState() needs them before the API client or
    // the store exists.
    initSettings();
    api = std::make_unique<ApiHandler>(ApiHandler::Parameters{{QStringLiteral("PLATFORM"), QStringLiteral("OSX")},
                                                              {QStringLiteral("VERSION"), QStringLiteral("1.4.2")}});
    api->setMaximumAnswerSize(MaximumAnswerSize);
    // Qt::DirectConnection runs the handler before the signal returns, so the authenticator is
    // filled while the proxy request still waits for it.
    QObject::connect(
        api.get(), &ApiHandler::proxyAuthenticationRequired, q,
        [this](const QNetworkProxy &proxy, QAuthenticator *authenticator) {
            onProxyAuthenticationRequired(proxy, authenticator);
        },
        Qt::DirectConnection);
    db = std::make_unique<SyncDatabaseHandler>();
}

SyncHandlerPrivate::~SyncHandlerPrivate() = default;

void SyncHandlerPrivate::initSettings()
{
    // The group opened here stays open, so every key of this object is read and written inside
    // Sync.
    syncSettings = std::make_unique<QSettings>(dataFilePath(QStringLiteral("sync.ini")), QSettings::IniFormat);
    syncSettings->beginGroup(SyncGroup);
    appSettings = std::make_unique<QSettings>(dataFilePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    readSyncState();
}

void SyncHandlerPrivate::readSyncState()
{
    // From disk: the sync manager may have changed or cleared the file (a logout).
    syncSettings->sync();
    // A missing entry gives revision 0 and the default built-in IDs.
    lastClientRevision = syncSettings->value(LastClientRevisionKey, 0).toInt();
    zbId = syncSettings->value(ZelvoBoxIdKey, PredefinedDataHelper::DefaultZelvoBoxId).toString();
    osaId = syncSettings->value(OneStepActionsIdKey, PredefinedDataHelper::DefaultOneStepActionsId).toString();
}

bool SyncHandlerPrivate::configureApi()
{
    Settings *settings = Settings::instance();
    const QUrl address(settings->syncServerAddress());
    // An address the client rejects fails the start or the account call before any request is
    // built.
    if (!api->setServerUrl(address)) {
        QLOG_ERROR() << "The sync server address is not allowed (https is required):" << address.toString();
        return false;
    }
    api->setProbeTarget(settings->connectivityProbeHost(), ProbePort);
    return true;
}

SyncHandler::Credentials SyncHandlerPrivate::storedCredentials() const
{
    // Reread from disk so that a login written elsewhere since the last read is seen.
    appSettings->sync();
    return {appSettings->value(ClientLoginKey).toString(), Settings::instance()->clientPassword()};
}

bool SyncHandlerPrivate::refreshCredentials()
{
    // Fresh for every request: a logout or a password change during a run
    // must not be answered with the credentials the run started with.
    const SyncHandler::Credentials credentials = credentialSource ? credentialSource() : storedCredentials();
    api->setClientLogin(credentials.first);
    api->setClientPassword(credentials.second);
    // Both values are handed to the client even when one is empty; only the result tells the
    // caller to go on.
    return !credentials.first.isEmpty() && !credentials.second.isEmpty();
}

void SyncHandlerPrivate::waitForOperation(ApiOperation *operation)
{
    // An answer that has already come needs no loop. Otherwise the loop also ends on abort(),
    // which is how stop() frees a waiting upload.
    if (operation->isFinished())
        return;
    QEventLoop loop;
    QObject::connect(operation, &ApiOperation::finished, &loop, &QEventLoop::quit);
    QObject::connect(operation, &ApiOperation::aborted, &loop, &QEventLoop::quit);
    // While this loop runs, queued events and calls, stop() among them, are processed, so callers
    // must check stopped() after it returns.
    loop.exec();
}

void SyncHandlerPrivate::handleNetworkError(const ApiOperation *operation)
{
    QLOG_ERROR() << "Network error: " << QNetworkReply::NetworkError(operation->networkErrorCode()) << ".  "
                 << operation->errorText();
    Q_EMIT q->networkError();
}

void SyncHandlerPrivate::handleServerError(const ApiOperation *operation)
{
    QLOG_ERROR() << "Server error: " << operation->errorCode() << ".  " << operation->errorText();
    // Only the code goes to the listeners; the text stays in the log.
    Q_EMIT q->serverError(operation->errorCode());
}

void SyncHandlerPrivate::setTimeDifference(const ApiOperation *operation)
{
    // Only an answer that carries the server's clock says anything about it.
    if (!operation->isSuccessful() || operation->serverTime() == 0)
        return;
    // Example: server time 1000 and local time 990 give 10. The 64-bit difference is clamped to
    // the int range before it is stored.
    const qint64 seconds = qint64(operation->serverTime()) - qint64(now());
    const int difference = int(
        qBound<qint64>(std::numeric_limits<int>::min(), seconds, std::numeric_limits<int>::max()));
    if (difference == timeDifference)
        return;
    timeDifference = difference;
    QLOG_INFO() << "Server and local time difference changed: " << difference;
}

void SyncHandlerPrivate::saveLastClientRevision(int revision)
{
    // An unchanged revision is neither logged nor written.
    if (revision == lastClientRevision)
        return;
    lastClientRevision = revision;
    QLOG_INFO() << "Saving last client revision.. Revision #" << revision;
    syncSettings->setValue(LastClientRevisionKey, revision);
    // Written to disk at once, before the rest of the run can fail.
    syncSettings->sync();
}

void SyncHandlerPrivate::onChangesReceived(ApiOperation *operation, int run)
{
    // Whatever the outcome, the operation is released when this returns.
    OperationHandle release(operation);
    changesOperation.clear();
    // A stopped run drops the answer, because stop() has already ended everything.
    if (stopped(run))
        return;
    if (operation->networkErrorCode() != 0) {
        handleNetworkError(operation);
        finishSync();
        return;
    }
    if (operation->errorCode() != ApiOperation::Success) {
        handleServerError(operation);
        finishSync();
        return;
    }

    // Progress 10: the changes arrived; applying them then moves it towards 60.
    setTimeDifference(operation);
    Q_EMIT q->progressChanged(10);
    const QString path = dataFilePath(QStringLiteral("zelvo_data.db"));
    if (!db->connectDatabase(path)) {
        QLOG_ERROR() << "Unable to connect database. Path is " << path;
        finishSync();
        return;
    }

    // What a stopped run's store noted belongs to no run.
    discardRevivedIds();
    // The local changes go up only when the server's were committed; otherwise the run ends with
    // the database closed and nothing sent.
    if (applyServerChanges(operation->result().toList())) {
        sendLocalChanges(run);
        // stop() has already ended the run and closed the database.
        if (stopped(run))
            return;
        // Objects the uploads revived or restored join the announced IDs.
        collectRevivedIds();
        // Example: if the limit were 2, the first two requests restart the sync, and the third
        // run's request is dropped here, so that run ends with finished().
        if (restartRequested && restartsInARow >= SyncHandler::MaximumRestarts) {
            QLOG_ERROR() << "The server asked for a new sync" << restartsInARow
                         << "times in a row; ending this one instead.";
            restartRequested = false;
        }
        if (cacheReloadPending)
            Q_EMIT q->cacheReloadRequested();
        if (!contextIds.isEmpty())
            Q_EMIT q->contextsUpdated(contextIds);
        if (!projectIds.isEmpty())
            Q_EMIT q->projectsUpdated(projectIds);
        if (!taskIds.isEmpty())
            Q_EMIT q->tasksUpdated(taskIds);
        // A run about to restart leaves progress short of 100.
        if (!restartRequested)
            Q_EMIT q->progressChanged(100);
    }
    db->disconnectDatabase();
    finishSync();
    // Counted here after finishSync(), which kept restartsInARow because a restart was pending.
    if (restartRequested) {
        ++restartsInARow;
        // Queued through the event loop, so the new run starts after this handler has returned and
        // released its operation.
        QTimer::singleShot(0, q, [this, run] { restart(run); });
    }
}

void SyncHandlerPrivate::finishSync()
{
    // The run's IDs are dropped whether or not they were announced.
    active = false;
    contextIds.clear();
    projectIds.clear();
    taskIds.clear();
    // A pending restart keeps the counter and holds back finished(); restart() or stop() then ends
    // the run for the listeners.
    if (restartRequested)
        return;
    restartsInARow = 0;
    Q_EMIT q->finished();
    QLOG_INFO() << "Sync process completed.";
}

void SyncHandlerPrivate::restart(int run)
{
    // A stop since the restart was queued has changed runSerial.
    if (stopped(run))
        return;
    // A stop while start() waited for the credentials has ended the run already.
    if (q->start() || active || stopped(run))
        return;
    // The interrupted run still has to end for whoever waits on it.
    QLOG_ERROR() << "Unable to restart the sync process.";
    // Without this nobody would hear the end, since finishSync() held back finished() when the
    // restart was requested.
    restartsInARow = 0;
    Q_EMIT q->finished();
}

bool SyncHandlerPrivate::applyServerChanges(const QVariantList &changes)
{
    const int n = changes.size();
    // Entry 0 is the revision, so fewer than two entries means no objects: progress jumps to 60
    // and the saved revision stays as it was.
    if (n < 2) {
        Q_EMIT q->progressChanged(60);
        return true;
    }
    if (!db->beginTransaction()) {
        QLOG_ERROR() << "Unable to begin transaction!";
        return false;
    }

    // Maps each predefined number to its local ID. It is rewritten only after the commit, so a
    // rollback leaves it untouched.
    QSettings predefined(dataFilePath(QStringLiteral("predefined_objects.ini")), QSettings::IniFormat);
    QStringList predefinedIds = predefined.value(PredefinedIdsKey).toString().split(QLatin1Char(','));
    QHash<QString, QString> rekeyed;
    QString newZbId;
    QString newOsaId;
    QStringList finishedTasks;
    QStringList removedTasks;
    // About ten progress steps: 101 entries give a step of 10, and fewer than 10 entries a step of
    // 1.
    const int step = n < 10 ? 1 : n / 10;
    bool success = true;
    // The store logs each object at debug level only; the log counts them per progress step.
    int written = 0;
    int kept = 0;
    // Logs and resets the counts of the step; applied is the index reached, and n - 1 the number
    // of objects.
    const auto logCounts = [&](int applied) {
        QLOG_INFO() << "Applied" << applied << "of" << n - 1 << "server objects; this step wrote" << written
                    << "and kept" << kept << "newer local copies";
        written = 0;
        kept = 0;
    };
    const auto count = [&](Merge merge) {
        if (merge == Merge::Written)
            ++written;
        else if (merge == Merge::Kept)
            ++kept;
        return merge;
    };

    // Starts at 1 because entry 0 is the revision.
    for (int i = 1; i < n; ++i) {
        QVariantMap record = changes.at(i).toMap();
        const QString type = record.value(RecordKey::Type).toString();
        // The same field gives both the flag and the predefined number.
        const bool isPredefined = record.value(RecordKey::Predefined).toBool();
        const int number = record.value(RecordKey::Predefined).toInt();
        const int inbox = record.value(RecordKey::Inbox).toInt();
        // The kind and the two markers are read first and removed, so only the server's columns
        // reach the store.
        record.remove(RecordKey::Type);
        record.remove(RecordKey::Predefined);
        record.remove(RecordKey::Inbox);
        record = serverFieldsOnly(type, record);
        const QString id = record.value(RecordKey::Id).toString();

        bool counted = true;
        // A record without an ID is skipped but still counts for progress.
        if (id.isEmpty()) {
            QLOG_WARN() << "Skipping a" << type << "without an ID from the server";
        } else if (isPredefined
                   && rekeyPredefinedObject(type, number, record, predefined, predefinedIds, rekeyed, success)) {
            // A re-keyed predefined object is written by rekeyPredefinedObject() and takes no
            // progress step. One it declines falls through and is merged like any other.
            counted = false;
        } else {
            // RecordKey::Sync is set true on every record merged from here on.
            record.insert(RecordKey::Sync, true);
            // A built-in project only moves the tasks to its ID; it is not merged and not
            // announced among the projects.
            if (type == ProjectType && inbox != 0) {
                applyBuiltInProject(inbox, id, newZbId, newOsaId, success);
                counted = false;
            } else if (type == ProjectType) {
                projectIds.append(id);
                if (count(mergeServerObject(record, DatabaseCore::ProjectTable, &SyncDatabaseHandler::createProject,
                                            &SyncDatabaseHandler::updateProject))
                    == Merge::Failed)
                    success = false;
            } else if (type == ContextType) {
                contextIds.append(id);
                if (count(mergeServerObject(record, DatabaseCore::ContextTable, &SyncDatabaseHandler::createContext,
                                            &SyncDatabaseHandler::updateContext))
                    == Merge::Failed)
                    success = false;
            } else if (type == TaskType) {
                taskIds.append(id);
                const Merge merge = count(mergeServerObject(record, DatabaseCore::TaskTable,
                                                            &SyncDatabaseHandler::createTask,
                                                            &SyncDatabaseHandler::updateTask));
                if (merge == Merge::Failed)
                    success = false;
                // Only where the server's version now stands: a newer local
                // copy keeps its own dates and reminders.
                if (merge == Merge::Written) {
                    repairRepeatingTask(record);
                    const int state = record.value(RecordKey::State).toInt();
                    // Any state from deleted up loses its notifications; only exactly deleted also
                    // loses the repetition reminders.
                    if (state >= DeletedObjectState)
                        finishedTasks.append(id);
                    if (state == DeletedObjectState)
                        removedTasks.append(id);
                }
            }
        }

        // Any failure undoes every write of this call and forgets what the store noted as revived.
        if (!success) {
            db->rollbackChanges();
            discardRevivedIds();
            return false;
        }
        // Example: with 101 entries, i = 10 logs the counts and sends 10 + 45*10/101 = 14, and i =
        // 100 sends 54.
        if (counted && i % step == 0) {
            logCounts(i);
            Q_EMIT q->progressChanged(10 + 45 * i / n);
        }
    }
    // The objects after the last full step are logged once more.
    if (written > 0 || kept > 0)
        logCounts(n - 1);

    // A failed commit also skips the ini, the built-in IDs and the reminders below.
    if (!db->commitChanges()) {
        discardRevivedIds();
        Q_EMIT q->progressChanged(60);
        return false;
    }
    collectRevivedIds();

    // Only now, with the store committed, are the new predefined IDs written.
    for (auto it = rekeyed.cbegin(); it != rekeyed.cend(); ++it)
        predefined.setValue(it.key(), it.value());
    predefined.setValue(PredefinedIdsKey, predefinedIds.join(QLatin1Char(',')));
    predefined.sync();

    bool builtInChanged = false;
    // A built-in ID is stored only when the server sent a different one, and one signal covers
    // both.
    if (!newZbId.isEmpty() && newZbId != zbId) {
        syncSettings->setValue(ZelvoBoxIdKey, newZbId);
        syncSettings->sync();
        zbId = newZbId;
        builtInChanged = true;
    }
    if (!newOsaId.isEmpty() && newOsaId != osaId) {
        syncSettings->setValue(OneStepActionsIdKey, newOsaId);
        syncSettings->sync();
        osaId = newOsaId;
        builtInChanged = true;
    }
    if (builtInChanged)
        Q_EMIT q->buildInProjectsUpdated();

    // Reminders go only once the finished state is really stored.
    for (const QString &taskId : qAsConst(finishedTasks))
        NotificationManager::instance()->removeAllNotificationsById(taskId);
    for (const QString &taskId : qAsConst(removedTasks))
        RepeatedTaskHelper::instance()->removeAllReminders(taskId);

    // A revision below 1 is logged and not saved, so the next run asks from the old one again.
    const int revision = changes.constFirst().toInt();
    if (revision < 1) {
        QLOG_ERROR() << "Broken server revision! Value is " << revision;
    } else {
        saveLastClientRevision(revision);
    }

    Q_EMIT q->progressChanged(60);
    return true;
}

bool SyncHandlerPrivate::rekeyPredefinedObject(const QString &type, int number, QVariantMap &record,
                                               QSettings &predefined, QStringList &predefinedIds,
                                               QHash<QString, QString> &rekeyed, bool &success)
{
    const QString key = QString::number(number);
    const QString localId = predefined.value(key).toString();
    const QString serverId = record.value(RecordKey::Id).toString();
    // With no local ID for this number, or the same one, the caller merges the record normally.
    if (localId.isEmpty() || localId == serverId)
        return false;

    const bool folder = type == ProjectType;
    // The copy returned by the store is freed when this returns.
    std::unique_ptr<QVariantMap> local(folder ? db->getProjectById(localId) : db->getContextById(localId));
    if (!local) {
        // The user removed it for good: nothing to re-key, the server's object is new here.
        QLOG_WARN() << "Predefined object" << number << "is no longer in the database; taking the server's as new";
        return false;
    }

    // Every occurrence of the local ID in the list is replaced by the server's.
    predefinedIds.replaceInStrings(localId, serverId);
    rekeyed.insert(key, serverId);
    // Keeps the local, translated name and goes back to the server in this run.
    record.insert(RecordKey::Name, local->value(RecordKey::Name));
    // The local ID becomes the server's first, then the row takes the server's fields; a failure
    // fails the whole apply.
    const bool written = folder ? db->updatePredefinedFolder(localId, serverId) && db->updateProject(record)
                                : db->updatePredefinedContext(localId, serverId) && db->updateContext(record);
    if (!written)
        success = false;
    // True tells the caller the record is handled, whether or not the write succeeded; success
    // carries the failure.
    cacheReloadPending = true;
    return true;
}

void SyncHandlerPrivate::applyBuiltInProject(int inbox, const QString &id, QString &newZbId, QString &newOsaId,
                                             bool &success)
{
    QString *current = nullptr;
    QString *newId = nullptr;
    // Inbox 2 is the OneStepActions project and 1 the ZelvoBox one; any other value changes
    // nothing.
    if (inbox == 2) {
        current = &osaId;
        newId = &newOsaId;
    } else if (inbox == 1) {
        current = &zbId;
        newId = &newZbId;
    } else {
        return;
    }
    // Nothing to do when the ID is already the one in use.
    if (id.isEmpty() || id == *current)
        return;
    QLOG_INFO() << (inbox == 2 ? "Changing OneStepActions project ID..." : "Changing ZelvoBox project ID...");
    // Tasks under the old ID move to the new one; the new ID itself is stored only after the
    // commit.
    if (!db->updateTaskParents(*current, id)) {
        success = false;
        return;
    }
    if (success)
        *newId = id;
}

// Returns without writing when the local copy wins, so the caller neither counts it as written nor
// repairs its dates.
SyncHandlerPrivate::Merge SyncHandlerPrivate::mergeServerObject(const QVariantMap &record, const QString &table,
                                                                StoreWrite create, StoreWrite update)
{
    SyncDatabaseHandler *store = db.get();
    // Only the change time and the sync flag of the local copy matter here:
    // the store answers them without a query per object.
    const SyncDatabaseHandler::LocalVersion local = store->localVersion(table, record.value(RecordKey::Id).toString());
    // An object the store lacks is created from the server's record.
    if (!local.exists)
        return (store->*create)(record) ? Merge::Written : Merge::Failed;

    // Without unsent changes the local copy has nothing to defend.
    bool newer = local.synced;
    if (!newer) {
        // Example: local time 1000 with a difference of -30 wraps to 970 in unsigned arithmetic,
        // and a server time of 980 then replaces the local copy.
        const quint32 localTime = local.timestamp + quint32(timeDifference);
        newer = localTime < record.value(RecordKey::Timestamp).toUInt();
    }
    // An unsent local change at least as new as the server's stays.
    if (!newer)
        return Merge::Kept;
    return (store->*update)(record) ? Merge::Written : Merge::Failed;
}

void SyncHandlerPrivate::repairRepeatingTask(const QVariantMap &record)
{
    // A rule that cannot be read is left as the server sent it.
    if (!RepeatRule(record.value(RecordKey::Period).toString()).repeats())
        return;
    // A repeating task without a due date loses its rule instead of having its dates repaired.
    if (isUnsetDate(record.value(RecordKey::Due))) {
        // A repetition needs a due date: stop repeating and tell the server.
        QVariantMap changed = record;
        // Drops the true sync flag the merge loop set, so this write does not carry it.
        changed.remove(RecordKey::Sync);
        changed.insert(RecordKey::Period, QString());
        db->updateTask(changed);
        return;
    }
    QVariantMap repaired = RepeatedTaskHelper::instance()->repairTaskDates(record);
    // The task is written again only when the repair moved its start or due date.
    if (sameDate(repaired.value(RecordKey::Start), record.value(RecordKey::Start))
        && sameDate(repaired.value(RecordKey::Due), record.value(RecordKey::Due)))
        return;
    repaired.remove(RecordKey::Sync);
    db->updateTask(repaired);
}

bool SyncHandlerPrivate::sendLocalChanges(int run)
{
    // Caches the projects just before the folder stage, after the contexts cached in advance.
    const auto projects = [this] { db->cacheProjects(); };
    // Changed objects are sent as contexts, folders, projects and then tasks; deletions and
    // completions then go as tasks, projects, folders and then contexts.
    const UploadStage stages[] = {
        {"Sending contexts to the server...",
         {},
         [this] { return db->getContextsToUpdate(); },
         &ApiHandler::createContext,
         &ApiHandler::updateContext,
         &contextIds,
         "Unable to sync contexts!",
         64,
         false},
        {"Sending folders to the server...", projects, [this] { return db->getFoldersToUpdate(); },
         &ApiHandler::createProject, &ApiHandler::updateProject, &projectIds, "Unable to sync folders!", 68, false},
        {"Sending projects to the server...",
         {},
         [this] { return db->getProjectsToUpdate(); },
         &ApiHandler::createProject,
         &ApiHandler::updateProject,
         &projectIds,
         "Unable to sync projects!",
         72,
         false},
        {"Sending tasks to the server...",
         {},
         [this] { return db->getTasksToUpdate(); },
         &ApiHandler::createTask,
         &ApiHandler::updateTask,
         &taskIds,
         "Unable to sync tasks!",
         76,
         true},
        {"Sending deleted/completed tasks to the server...",
         {},
         [this] { return db->getTasksToDeleteOrComplete(); },
         &ApiHandler::createTask,
         &ApiHandler::updateTask,
         &taskIds,
         "Unable to sync tasks!",
         80,
         true},
        {"Sending deleted/completed projects to the server...",
         {},
         [this] { return projectsToDeleteOrComplete(); },
         &ApiHandler::createProject,
         &ApiHandler::updateProject,
         &projectIds,
         "Unable to sync projects!",
         84,
         false},
        {"Sending deleted folders to the server...",
         {},
         [this] { return foldersToDelete(); },
         &ApiHandler::createProject,
         &ApiHandler::updateProject,
         &projectIds,
         "Unable to sync folders!",
         88,
         false},
        {"Sending deleted contexts to the server...",
         {},
         [this] { return contextsToDelete(); },
         &ApiHandler::createContext,
         &ApiHandler::updateContext,
         &contextIds,
         "Unable to sync contexts!",
         92,
         false},
    };
    // The context cache serves every stage and is cleared once all stages have run.
    db->cacheContexts();
    bool ok = true;
    // A failure is passed on, so later stages only report their progress and send nothing.
    for (const UploadStage &stage : stages)
        ok = runStage(run, ok, stage);
    // After a stop the store's cache is already cleared.
    if (!stopped(run))
        db->clearCache();
    return ok;
}

bool SyncHandlerPrivate::runStage(int run, bool previousSucceeded, const UploadStage &stage)
{
    // A stop during the prepare step ends the stage before it lists anything.
    if (stage.prepare && !stopped(run))
        stage.prepare();
    if (stopped(run))
        return false;
    QLOG_INFO() << stage.startText;
    bool ok = previousSucceeded;
    if (ok) {
        const QList<QVariantMap *> records = stage.list();
        ok = sendObjects(run, records, stage.create, stage.update, *stage.ids);
        // Only the task lists hand over copies; they are freed here even when sending failed.
        if (stage.ownsRecords)
            qDeleteAll(records);
        // After a stop no progress is reported and the stage counts as failed.
        if (stopped(run))
            return false;
        if (!ok) {
            QLOG_ERROR() << stage.errorText;
        }
    }
    Q_EMIT q->progressChanged(stage.progress);
    return ok;
}

// Sends one record at a time and waits for each answer. Returns true only when every record was
// handled without a status that ends the upload.
bool SyncHandlerPrivate::sendObjects(int run, const QList<QVariantMap *> &records, ApiCall create, ApiCall update,
                                     QStringList &ids)
{
    QLOG_INFO() << "Object count to update: " << records.size();
    for (const QVariantMap *record : records) {
        const bool credentials = refreshCredentials();
        // Reading the credential store may wait in a nested event loop, where
        // a stop ends the run and frees the cached records.
        if (stopped(run))
            return false;
        if (!credentials) {
            QLOG_ERROR() << "User login or password is not set. Can't send local changes!";
            return false;
        }
        // Works on a copy, so the record itself reaches markSynced() unchanged after the answer.
        QVariantMap copy = *record;
        const bool local = copy.value(RecordKey::Local).toBool();
        copy.remove(RecordKey::Synced);
        copy.remove(RecordKey::Local);
        copy.remove(RecordKey::Level);
        copy.remove(RecordKey::Children);
        // The server compares change times on its own clock.
        copy.insert(RecordKey::Timestamp, quint32(copy.value(RecordKey::Timestamp).toUInt() + quint32(timeDifference)));

        ApiHandler *client = api.get();
        // Built with the last saved revision and no parent; the handle releases it at the end of
        // each iteration.
        const OperationHandle operation((client->*(local ? create : update))(copy, lastClientRevision, nullptr));
        if (!operation) {
            QLOG_ERROR() << "Unable to build the request for object" << copy.value(RecordKey::Id).toString();
            return false;
        }
        // Held while waiting so that stop() can abort this request.
        uploadOperation = operation.get();
        waitForOperation(operation.get());
        uploadOperation.clear();
        // After a stop the record must not be marked, because the database is closed.
        if (stopped(run))
            return false;

        if (operation->networkErrorCode() != 0) {
            handleNetworkError(operation.get());
            return false;
        }
        const int code = operation->errorCode();
        // Any status outside success, 102, 104, 106 and 107 ends the upload as a server error.
        if (code != ApiOperation::Success && code != StartFromScratch) {
            if (code != AlreadyApplied && code != RevisionOutdated && code != ObjectRefused) {
                handleServerError(operation.get());
                return false;
            }
            QLOG_ERROR() << "Server error: " << code << ".  " << operation->errorText();
        }
        // 102 also ends every later stage, and the run restarts.
        if (code == StartFromScratch) {
            QLOG_WARN() << "Server error 102 occured. Starting synchromization from scratch...";
            restartRequested = true;
            return false;
        }
        // 106 leaves the object unsent for the next run, and the remaining objects still go.
        if (code == RevisionOutdated) {
            restartRequested = true;
            continue;
        }
        if (code == ObjectRefused)
            continue;

        // Reached only on success or 104.
        setTimeDifference(operation.get());
        // Only the flags and the change time, and only while the row still
        // holds what was sent: an edit made during the upload stays unsent.
        if (!db->markSynced(*record)) {
            QLOG_WARN() << "Unable to mark object as synced:" << record->value(RecordKey::Id).toString();
        }
        ids.append(record->value(RecordKey::Id).toString());
        // A 104 answer leaves the saved revision as it was.
        if (code == ApiOperation::Success)
            saveLastClientRevision(operation->result().toInt());
    }
    return true;
}

// Lists the deleted or completed projects, first restoring any project deleted while it still has
// tasks or completed while it has active ones. Every project, restored or not, is sent.
QList<QVariantMap *> SyncHandlerPrivate::projectsToDeleteOrComplete()
{
    const QList<QVariantMap *> projects = db->getProjectsToDeleteOrComplete();
    for (QVariantMap *project : projects) {
        const int state = project->value(RecordKey::State).toInt();
        // These are bit tests, unlike the equality checks of folders and contexts below.
        if (((state & DeletedObjectState) && db->projectHasTasks(*project))
            || ((state & CompletedObjectState) && db->projectHasActiveTasks(*project)))
            restoreState(project, "Project state restored: ");
    }
    return projects;
}

QList<QVariantMap *> SyncHandlerPrivate::foldersToDelete()
{
    const QList<QVariantMap *> folders = db->getFoldersToDelete();
    for (QVariantMap *folder : folders) {
        if (folder->value(RecordKey::State).toInt() == DeletedObjectState && db->folderHasActiveObjects(*folder))
            restoreState(folder, "Folder state restored: ");
    }
    return folders;
}

QList<QVariantMap *> SyncHandlerPrivate::contextsToDelete()
{
    const QList<QVariantMap *> contexts = db->getContextsToDelete();
    for (QVariantMap *context : contexts) {
        if (context->value(RecordKey::State).toInt() == DeletedObjectState && db->contextHasActiveObjects(*context))
            restoreState(context, "Context state restored: ");
    }
    return contexts;
}

// A failed restore is only logged; the record is still sent by its stage.
void SyncHandlerPrivate::restoreState(QVariantMap *record, const char *logText)
{
    if (!db->restoreObjectState(record)) {
        QLOG_ERROR() << "Unable to restore the state of" << record->value(RecordKey::Id).toString();
        return;
    }
    // Children and level are left out of the log line.
    QVariantMap logged = *record;
    logged.remove(RecordKey::Children);
    logged.remove(RecordKey::Level);
    QLOG_INFO() << logText << logged;
}

void SyncHandlerPrivate::collectRevivedIds()
{
    // Revived and restored objects are local changes the screens have not seen.
    const auto appendNew = [](QStringList &ids, const QStringList &revived) {
        if (revived.isEmpty())
            return;
        QSet<QString> known(ids.cbegin(), ids.cend());
        for (const QString &id : revived) {
            if (!known.contains(id)) {
                known.insert(id);
                ids.append(id);
            }
        }
    };
    appendNew(projectIds, db->takeRevivedProjectIds());
    appendNew(contextIds, db->takeRevivedContextIds());
}

void SyncHandlerPrivate::discardRevivedIds()
{
    db->takeRevivedProjectIds();
    db->takeRevivedContextIds();
}

// Waits for the account call and reports its outcome; a null operation fails without a signal.
bool SyncHandlerPrivate::finishAccountCall(ApiOperation *operation)
{
    if (!operation)
        return false;
    // Released on every return below.
    const OperationHandle release(operation);
    waitForOperation(operation);
    if (operation->networkErrorCode() != 0) {
        handleNetworkError(operation);
        return false;
    }
    if (operation->errorCode() == ApiOperation::Success)
        return true;
    handleServerError(operation);
    return false;
}

void SyncHandlerPrivate::onProxyAuthenticationRequired(const QNetworkProxy &proxy, QAuthenticator *authenticator)
{
    QLOG_INFO() << "Proxy authentication required";
    // Asks the control server, over its local socket, for the proxy's account; each failure leaves
    // the authenticator empty and is only logged.
    JsonRpcSocket socket;
    QLOG_INFO() << "Connection to the zelvora local server...";
    if (!socket.connectToServer(LocalSocketPath::controlServerPath(), LocalSocketPath::ConnectTimeout)) {
        QLOG_ERROR() << "Unable to connect to the zelvora local server!";
        return;
    }
    QLOG_INFO() << "Successfully connected to the zelvora local server. Requesting username and password...";
    // The proxy is named by host and port, so a port of 8080 gives host:8080.
    const QString proxyName = QStringLiteral("%1:%2").arg(proxy.hostName()).arg(proxy.port());
    // Blocks until the control server answers; a failed call counts as no answer.
    const JsonRpcResult result = socket.callBlocking(QStringLiteral("proxy.getAccountInfo"), QJsonArray{proxyName});
    const QJsonObject answer = result.isSuccess() ? result.value().toObject() : QJsonObject();
    if (answer.isEmpty()) {
        QLOG_ERROR() << "User didn't entered username and password!";
        return;
    }
    const QString user = answer.value(QStringLiteral("username")).toString();
    const QString password = answer.value(QStringLiteral("password")).toString();
    if (user.isEmpty() || password.isEmpty()) {
        QLOG_ERROR() << "Username or password is empty!";
        return;
    }
    QLOG_INFO() << "User has entered username and password";
    authenticator->setUser(user);
    authenticator->setPassword(password);
}

SyncHandler::SyncHandler(QObject *parent) : QObject(parent), d(std::make_unique<SyncHandlerPrivate>(this))
{
}

SyncHandler::~SyncHandler() = default;

void SyncHandler::setClock(const Clock &clock)
{
    // The store gets the same clock as the engine.
    d->clock = clock;
    d->db->setClock(clock);
}

void SyncHandler::setCredentialSource(const CredentialSource &source)
{
    // An empty source falls back to the settings files.
    d->credentialSource = source;
}

void SyncHandler::setRequestIdleTimeout(int milliseconds)
{
    d->api->setIdleTimeout(milliseconds);
}

int SyncHandler::timeDifference() const
{
    return d->timeDifference;
}

bool SyncHandler::isActive() const
{
    return d->active;
}

bool SyncHandler::start()
{
    // A second start while one runs is refused.
    if (d->active)
        return false;
    // Left over from a run that asked for this restart.
    d->restartRequested = false;
    d->cacheReloadPending = false;

    // A stop while the credentials are read (a restart pending) ends it all.
    const int serial = d->runSerial;
    const bool credentials = d->refreshCredentials();
    if (serial != d->runSerial)
        return false;
    // Reread after the credentials, so a logout that cleared sync.ini is seen before the request.
    d->readSyncState();
    if (!credentials) {
        QLOG_ERROR() << "User login or password is not set. Can't start sync process!";
        return false;
    }
    if (!d->configureApi())
        return false;

    QLOG_INFO() << "Sync process started...";
    // The new serial marks this run, and anything from before now counts as stopped.
    const int run = ++d->runSerial;
    d->active = true;
    Q_EMIT started();
    QLOG_INFO() << "Getting changes from server...";
    ApiOperation *operation = d->api->getChanges(d->lastClientRevision);
    // No request: the run ends at once, but start() still reports that it began.
    if (!operation) {
        QLOG_ERROR() << "Unable to build the request for the server's changes.";
        d->finishSync();
        return true;
    }
    // An operation that has already finished is handled right here, inside start().
    if (operation->isFinished()) {
        d->onChangesReceived(operation, run);
        return true;
    }
    d->changesOperation = operation;
    // Direct, so the answer is handled as the operation emits finished().
    connect(
        operation, &ApiOperation::finished, this, [this, operation, run] { d->onChangesReceived(operation, run); },
        Qt::DirectConnection);
    return true;
}

bool SyncHandler::stop()
{
    // Between runs, a queued restart also counts as something to stop.
    const bool restartPending = d->restartRequested && !d->active;
    if (!d->active && !restartPending)
        return false;
    QLOG_INFO() << "Stopping the sync process...";
    // Invalidates the queued restart and every frame of the current run.
    ++d->runSerial;
    d->restartRequested = false;
    if (d->changesOperation) {
        // Its answer must never reach the database: nothing handles it now.
        d->changesOperation->abort();
        d->changesOperation->deleteLater();
        d->changesOperation.clear();
    }
    // Aborting ends the upload's nested wait; sendObjects() then sees the run stopped.
    if (d->uploadOperation)
        d->uploadOperation->abort();
    // The run's frames below a nested wait touch neither again once they see the run stopped.
    d->db->clearCache();
    d->db->disconnectDatabase();
    // Cleared before finishSync(), which then emits finished() since no restart is pending.
    d->restartsInARow = 0;
    d->finishSync();
    return true;
}

// Account calls need no run and wait for their answer in a nested loop.
bool SyncHandler::registerUser(const QString &login, const QString &password)
{
    return d->configureApi() && d->finishAccountCall(d->api->registerUser(login, password));
}

bool SyncHandler::checkLogin(const QString &login, const QString &password)
{
    return d->configureApi() && d->finishAccountCall(d->api->checkLogin(login, password));
}

bool SyncHandler::resetPassword(const QString &login)
{
    return d->configureApi() && d->finishAccountCall(d->api->resetPassword(login));
}

bool SyncHandler::changePassword(const QString &login, const QString &oldPassword, const QString &newPassword)
{
    if (!d->configureApi())
        return false;
    // The account's current digest, not the one a run last started with.
    d->refreshCredentials();
    return d->finishAccountCall(d->api->changePassword(login, oldPassword, newPassword));
}
