/*
 * Connects over a local socket to a separate sync engine that speaks JSON-RPC, and turns its
 * notifications into store updates and the manager's signals. SyncManagerPrivate holds the socket,
 * the shared "sync.ini" settings and the flags that follow a run (active, silent, the error-seen
 * pair, discardNextFinish) and each account call (one busy flag per call). A run starts with a
 * "sync.start" call and ends when "syncFinished" arrives or the socket drops; the finish records
 * the last sync time only if no error came in between. Logout stops the engine first, then can
 * keep a copy of the database, recreates it through the callback from setDatabaseRecreation and
 * only then clears the credentials and "sync.ini".
 */
#include "syncmanager.h"

#include "databasehandler.h"
#include "jsonrpcreply.h"
#include "jsonrpcsocket.h"
#include "localsocketpath.h"
#include "logger.h"
#include "predefineddatahelper.h"
#include "settings.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QLocalSocket>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>

#include <functional>
#include <utility>

namespace {

// The group the constructor enters with beginGroup, so the last sync time and the predefined IDs
// are read and written inside it.
const QString SyncGroup = QStringLiteral("Sync");
const QString LastSyncDateTimeKey = QStringLiteral("LastSyncDateTime");
// Keys under which the engine leaves the two predefined project IDs; loadPredefinedIds copies only
// the ones present in the file.
const QString ZelvoBoxIdKey = QStringLiteral("ZB_ID");
const QString OneStepActionsIdKey = QStringLiteral("OSA_ID");

// Server error code that, while logged in and outside a password change, handleError answers with
// a forced logout that keeps a copy of the data.
constexpr int WrongPassword = 201;
// The engine answers at once; a longer wait means the server is stuck.
constexpr int StopTimeout = 10000;

// A reply's result as a bool; anything but a true answer reads false.
bool replyResult(const JsonRpcReply *reply)
{
    // A failed call, or any answer other than a JSON true, gives false, because toBool(false)
    // falls back to false for non-bool values.
    const JsonRpcResult result = reply->result();
    return result.isSuccess() && result.value().toBool(false);
}

// Non-string entries become empty strings, so the list keeps one entry per parameter, in order.
QStringList idsFrom(const QJsonArray &params)
{
    QStringList ids;
    ids.reserve(params.size());
    for (const QJsonValue &value : params)
        ids.append(value.toString());
    return ids;
}

} // namespace

// Holds everything SyncManager reads; its handlers run through lambdas connected with the manager
// as context, so none of them fires once the manager is destroyed.
class SyncManagerPrivate
{
public:
    using BusyChanged = void (SyncManager::*)(bool);

    SyncManagerPrivate(SyncManager *manager, Settings *settingsStore, DatabaseHandler *taskStore);

    void initSyncClient();
    void onStateChanged(QLocalSocket::LocalSocketState state);
    void reconnect();
    void updateLoggedIn();
    // The data file the engine synchronises.
    static QString enginePath();
    void loadPredefinedIds();
    void endSync();
    void onMessageReceived(const QString &method, const QJsonArray &params);
    void handleError(int code);

    bool isConnected() const;
    // Reports 1001 when the sync server is out of reach.
    bool requireConnection();
    void accountCall(bool &busy, BusyChanged changed, const QString &method, const QJsonArray &params,
                     const std::function<void()> &onSuccess);
    void onStartReply(JsonRpcReply *reply);
    // Ends a run of the engine before the account's data goes; true when one was under way.
    bool stopEngine();
    void onSyncFinished();
    // The user's logout, or one forced by the server, which first keeps the
    // database file under a dated name beside it.
    void logOut(bool keepData);
    bool keepDatabaseCopy();

    Settings *settings;
    DatabaseHandler *store;
    // "sync.ini" in the app data folder, also written by the engine; it holds the last sync time
    // and the predefined IDs.
    QSettings syncSettings;
    // While empty, every logout ends with LogoutFailed and leaves the account logged in.
    std::function<bool()> recreateDatabase;
    QLocalSocket *localSocket = nullptr;
    std::unique_ptr<JsonRpcSocket> rpcSocket;
    QTimer reconnectTimer;
    QString serverPath;
    // Where the last forced logout kept the data it logged out of.
    QString keptCopy;
    int reconnectInterval = SyncManager::DefaultReconnectInterval;
    bool active = false;
    bool checkLoginActive = false;
    bool resetPasswordActive = false;
    bool changePasswordActive = false;
    bool registrationActive = false;
    bool loggedIn = false;
    int syncProgress = 0;
    // Set by startSilent; errors are then only logged. endSync, a failed connection check and a
    // failed start reset it.
    bool silent = false;
    // Either of these, set by an engine notification during a run, keeps onSyncFinished from
    // recording a last sync time.
    bool networkErrorSeen = false;
    bool serverErrorSeen = false;
    // The end of a run stopped by a logout: it must not write the old
    // account's last sync time, least of all into the cleared "sync.ini".
    bool discardNextFinish = false;
    SyncManager *q;
};

SyncManagerPrivate::SyncManagerPrivate(SyncManager *manager, Settings *settingsStore, DatabaseHandler *taskStore)
    : settings(settingsStore), store(taskStore),
      syncSettings(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/sync.ini"),
                   QSettings::IniFormat),
      q(manager)
{
}

// Every handler is connected before the first connectToServer, so a failed first attempt already
// reports Unconnected and schedules a reconnect.
void SyncManagerPrivate::initSyncClient()
{
    rpcSocket = std::make_unique<JsonRpcSocket>();
    localSocket = rpcSocket->localSocket();
    reconnectTimer.setSingleShot(true);
    QObject::connect(&reconnectTimer, &QTimer::timeout, q, [this] { reconnect(); });
    QObject::connect(localSocket, &QLocalSocket::stateChanged, q,
                     [this](QLocalSocket::LocalSocketState state) { onStateChanged(state); });
    QObject::connect(rpcSocket.get(), &JsonRpcSocket::notificationReceived, q,
                     [this](const QString &method, const QJsonArray &params) { onMessageReceived(method, params); });
    serverPath = LocalSocketPath::syncServerPath();
    QLOG_INFO() << "Trying to connect to server first time...";
    localSocket->connectToServer(serverPath, QIODevice::ReadWrite);
}

// Only the unconnected state acts: a run under way ends through endSync, which records no last
// sync time, and a reconnect is scheduled after reconnectInterval.
void SyncManagerPrivate::onStateChanged(QLocalSocket::LocalSocketState state)
{
    const char *name = state == QLocalSocket::ConnectedState ? "Connected"
        : state == QLocalSocket::ConnectingState             ? "Connecting"
                                                             : "Disconnected";
    QLOG_INFO() << "Sync socket state changed. State is" << name;
    if (state != QLocalSocket::UnconnectedState)
        return;
    if (active)
        endSync();
    // Never reconnect inside the socket's own signal.
    reconnectTimer.start(reconnectInterval);
}

void SyncManagerPrivate::reconnect()
{
    QLOG_INFO() << "Trying to connect to server...";
    localSocket->connectToServer(serverPath, QIODevice::ReadWrite);
}

bool SyncManagerPrivate::isConnected() const
{
    return rpcSocket->isConnected();
}

void SyncManagerPrivate::updateLoggedIn()
{
    // Logged in means both stored values are non-empty; the signal is emitted on every call, even
    // when the value is unchanged.
    loggedIn = !settings->clientLogin().isEmpty() && !settings->clientPassword().isEmpty();
    Q_EMIT q->loggedInChanged(loggedIn);
}

// Keys missing from the file leave the helper's IDs as they were, so an empty file does not clear
// IDs loaded earlier.
void SyncManagerPrivate::loadPredefinedIds()
{
    // The engine writes the file through settings of its own.
    syncSettings.sync();
    PredefinedDataHelper *predefined = PredefinedDataHelper::instance();
    if (syncSettings.contains(ZelvoBoxIdKey))
        predefined->setZelvoBoxId(syncSettings.value(ZelvoBoxIdKey).toString());
    if (syncSettings.contains(OneStepActionsIdKey))
        predefined->setOneStepActionsId(syncSettings.value(OneStepActionsIdKey).toString());
}

// Resets the per-run flags; activeChanged fires only when the state really changes, so a call
// while idle emits nothing.
void SyncManagerPrivate::endSync()
{
    silent = false;
    networkErrorSeen = false;
    serverErrorSeen = false;
    if (active) {
        active = false;
        Q_EMIT q->activeChanged(false);
    }
    QLOG_INFO() << "Sync process finished!";
}

// handleError obeys silent, so a silent start that finds no connection reports nothing; silent is
// then cleared so the next request reports normally.
bool SyncManagerPrivate::requireConnection()
{
    if (isConnected())
        return true;
    handleError(SyncManager::SyncServiceUnavailable);
    silent = false;
    return false;
}

// A call while its flag is set is dropped with no signal. The flag stays set until the reply
// finishes, so handleError sees changePasswordActive for any error that arrives meanwhile;
// onSuccess runs before the flag is cleared.
void SyncManagerPrivate::accountCall(bool &busy, BusyChanged changed, const QString &method, const QJsonArray &params,
                                     const std::function<void()> &onSuccess)
{
    if (busy)
        return;
    busy = true;
    Q_EMIT(q->*changed)(true);
    JsonRpcReply *reply = rpcSocket->call(method, params);
    QObject::connect(reply, &JsonRpcReply::finished, q, [this, reply, &busy, changed, onSuccess] {
        if (replyResult(reply))
            onSuccess();
        if (busy) {
            busy = false;
            Q_EMIT(q->*changed)(false);
        }
        // The reply is freed after its finished handler, whatever the result.
        reply->deleteLater();
    });
}

// Marks the run active and resets progress to 0 on a true answer; on anything else reports
// SyncServiceUnavailable unless silent, then clears silent.
void SyncManagerPrivate::onStartReply(JsonRpcReply *reply)
{
    if (replyResult(reply)) {
        if (!active) {
            active = true;
            Q_EMIT q->activeChanged(true);
        }
        if (syncProgress != 0) {
            syncProgress = 0;
            Q_EMIT q->progressChanged(0);
        }
        QLOG_INFO() << "Sync started";
    } else {
        handleError(SyncManager::SyncServiceUnavailable);
        silent = false;
    }
    reply->deleteLater();
}

// Returns false without touching discardNextFinish when not connected. Blocks up to StopTimeout
// for the answer; only a true answer keeps the flag set, so a refused or timed-out stop lets the
// next finish record its time.
bool SyncManagerPrivate::stopEngine()
{
    if (!isConnected())
        return false;
    // A stopped run is no error-free run: its end, which comes during this
    // call or is queued behind the handler that logs out, writes no time.
    discardNextFinish = true;
    const JsonRpcResult result = rpcSocket->callBlocking(QStringLiteral("sync.stop"), QJsonArray(), StopTimeout);
    const bool stopped = result.isSuccess() && result.value().toBool(false);
    if (!stopped) {
        discardNextFinish = false;
    }
    // Only a failed call is logged; a false answer returns false quietly.
    if (!result.isSuccess()) {
        QLOG_WARN() << "Unable to stop the sync engine:" << result.errorMessage();
    }
    return stopped;
}

void SyncManagerPrivate::onSyncFinished()
{
    // std::exchange reads and clears the flag in one step, so each confirmed stop discards exactly
    // one finish.
    if (std::exchange(discardNextFinish, false)) {
        endSync();
        QLOG_INFO() << "Sync finished";
        return;
    }
    // For example, a run that sent networkError before syncFinished leaves the stored last sync
    // time as it was.
    if (!networkErrorSeen && !serverErrorSeen) {
        const QDateTime now = QDateTime::currentDateTime();
        syncSettings.setValue(LastSyncDateTimeKey, now);
        syncSettings.sync();
        Q_EMIT q->lastSyncDateTimeChanged(now);
    }
    endSync();
    QLOG_INFO() << "Sync finished";
}

// Methods not listed here are ignored.
void SyncManagerPrivate::onMessageReceived(const QString &method, const QJsonArray &params)
{
    if (method == QLatin1String("progressChanged")) {
        // A missing or non-numeric percentage reads as 0; the signal fires only when the value
        // changes.
        const int percentage = params.at(0).toInt(0);
        if (percentage != syncProgress) {
            syncProgress = percentage;
            Q_EMIT q->progressChanged(percentage);
        }
    } else if (method == QLatin1String("syncFinished")) {
        onSyncFinished();
    } else if (method == QLatin1String("networkError")) {
        networkErrorSeen = true;
        // The engine sends no detail, so the signal always carries 0.
        if (!silent)
            Q_EMIT q->networkError(0);
    } else if (method == QLatin1String("serverError")) {
        serverErrorSeen = true;
        // Goes through handleError, so a 201 from the engine can force a logout.
        handleError(params.at(0).toInt(0));
    } else if (method == QLatin1String("buildInProjectsUpdated")) {
        const PredefinedDataHelper *predefined = PredefinedDataHelper::instance();
        // The old IDs are taken before loadPredefinedIds replaces them, so the store can move data
        // from the old IDs to the new ones.
        const QString previousZelvoBoxId = predefined->zelvoBoxId();
        const QString previousOneStepActionsId = predefined->oneStepActionsId();
        loadPredefinedIds();
        store->updateBuildInProjects(previousZelvoBoxId, previousOneStepActionsId);
    } else if (method == QLatin1String("contextsUpdated")) {
        store->updateContextsCache(idsFrom(params));
    } else if (method == QLatin1String("projectsUpdated")) {
        store->updateProjectsCache(idsFrom(params));
    } else if (method == QLatin1String("tasksUpdated")) {
        store->updateTasksCache(idsFrom(params));
    } else if (method == QLatin1String("cacheReloadRequested")) {
        store->reloadDatabase();
    }
}

// Example: 201 while logged in and no password change under way calls logOut(true); if that
// succeeds, passwordChangedOutside carries the kept copy's path, which is empty when there was no
// file to copy. A failed logout reports LogoutFailed through this method itself.
void SyncManagerPrivate::handleError(int code)
{
    // While a password change waits, 201 means the old password typed was
    // wrong, not that the account's password changed elsewhere.
    if (code == WrongPassword && loggedIn && !changePasswordActive) {
        QLOG_ERROR() << "User's password has been changed on server. Destroying database...";
        logOut(true);
        // A logout that failed said so and kept everything.
        if (!loggedIn)
            Q_EMIT q->passwordChangedOutside(keptCopy);
        return;
    }
    // Silent errors, including LogoutFailed, are only logged.
    if (silent) {
        QLOG_ERROR() << "Server Error (silent mode is on):" << code;
        return;
    }
    QLOG_ERROR() << "Server Error:" << code;
    // Title and message depend on changePasswordActive, so during a password change every code
    // reads as a wrong current password.
    Q_EMIT q->serverError(SyncManager::errorTitle(code, changePasswordActive),
                          SyncManager::errorMessage(code, changePasswordActive), code);
}

QString SyncManagerPrivate::enginePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/zelvo_data.db");
}

// Clears keptCopy first, so a failure or a missing file leaves it empty. For a file "x.db" the
// copy is "x <timestamp>.db", then "x <timestamp> (2).db", "(3)" and so on while those names are
// taken.
bool SyncManagerPrivate::keepDatabaseCopy()
{
    keptCopy.clear();
    // Whatever stands at the path of a lost file is not what the records
    // were written into: they are only in memory, and stay there.
    if (store->isDataFileLost()) {
        QLOG_ERROR() << "The data file was removed or replaced; no copy can be kept, and nothing is logged out.";
        return false;
    }
    // The file in use, which after a rescue may stand beside the usual one.
    const QString path = store->filePath().isEmpty() ? enginePath() : store->filePath();
    // A file that does not exist counts as success with nothing kept.
    if (!QFileInfo::exists(path))
        return true;
    const QFileInfo file(path);
    const QString stem = file.absoluteDir().filePath(file.completeBaseName()) + QLatin1Char(' ')
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh-mm-ss"));
    QString copy = stem + QStringLiteral(".db");
    for (int n = 2; QFileInfo::exists(copy); ++n)
        copy = stem + QStringLiteral(" (%1).db").arg(n);
    if (!QFile::copy(path, copy)) {
        QLOG_ERROR() << "Unable to keep a copy of the database at" << copy << "; nothing is logged out.";
        return false;
    }
    QLOG_WARN() << "The database of the logged-out account is kept at" << copy;
    keptCopy = copy;
    return true;
}

// Order matters: announce, stop the engine, keep a copy if asked, recreate the database, then
// clear the account. A failure at either the copy or the recreation step returns before anything
// is cleared, so the credentials and "sync.ini" stay and the account remains logged in.
void SyncManagerPrivate::logOut(bool keepData)
{
    if (!loggedIn)
        return;
    Q_EMIT q->userIsAboutToLogout();
    // Before anything of the account goes: a run must not write it back.
    if (stopEngine()) {
        QLOG_INFO() << "The running sync was stopped for the logout.";
    }
    // A logout the user did not ask for must not destroy what was never sent.
    if (keepData && !keepDatabaseCopy()) {
        handleError(SyncManager::LogoutFailed);
        return;
    }
    if (!recreateDatabase || !recreateDatabase()) {
        handleError(SyncManager::LogoutFailed);
        return;
    }
    // Credentials and the per-account list state are removed only after the database was
    // recreated.
    settings->unsetClientLogin();
    settings->unsetClientPassword();
    settings->unsetRecentProjects();
    settings->unsetContextListSortHash();
    settings->unsetProjectListSortHash();
    settings->unsetDailyPlanListSortHash();
    // Removes the last sync time and the predefined IDs along with everything else in the file.
    syncSettings.clear();
    syncSettings.sync();
    Q_EMIT q->lastSyncDateTimeChanged(QDateTime());
    // Emits loggedInChanged(false) now that both credentials are gone.
    updateLoggedIn();
}

// The group is entered before loadPredefinedIds so the ID keys are read inside "Sync".
SyncManager::SyncManager(QObject *parent, Settings *settings, DatabaseHandler *store)
    : QObject(parent), d(std::make_unique<SyncManagerPrivate>(this, settings, store))
{
    d->initSyncClient();
    d->updateLoggedIn();
    d->syncSettings.beginGroup(SyncGroup);
    d->loadPredefinedIds();
}

SyncManager::~SyncManager()
{
    // Closing the socket reports a state change; nothing is to reconnect now.
    d->localSocket->disconnect(this);
}

// Applies from the next disconnection; a timer already running keeps its interval.
void SyncManager::setReconnectInterval(int milliseconds)
{
    d->reconnectInterval = milliseconds;
}

// Called by logOut; it must return true for a logout to go ahead.
void SyncManager::setDatabaseRecreation(std::function<bool()> recreate)
{
    d->recreateDatabase = std::move(recreate);
}

bool SyncManager::isConnected() const
{
    return d->isConnected();
}

bool SyncManager::isActive() const
{
    return d->active;
}

bool SyncManager::isCheckLoginActive() const
{
    return d->checkLoginActive;
}

bool SyncManager::isRegistrationActive() const
{
    return d->registrationActive;
}

bool SyncManager::resetPasswordActive() const
{
    return d->resetPasswordActive;
}

bool SyncManager::changePasswordActive() const
{
    return d->changePasswordActive;
}

bool SyncManager::isLoggedIn() const
{
    return d->loggedIn;
}

int SyncManager::syncProgress() const
{
    return d->syncProgress;
}

QDateTime SyncManager::lastSyncDateTime() const
{
    // An invalid QDateTime when no run has finished cleanly since the file was cleared.
    return d->syncSettings.value(LastSyncDateTimeKey).toDateTime();
}

QString SyncManager::errorTitle(int code, bool changingPassword)
{
    // A password change overrides every code with the same title.
    if (changingPassword)
        return QObject::tr("Change Password Error");
    switch (code) {
    case 110:
        return QObject::tr("Warning");
    case 200:
    case 201:
        return QObject::tr("Login Error");
    case 202:
        return QObject::tr("Registration Error");
    case 500:
        return QObject::tr("Internal Server Error");
    case LogoutFailed:
        return QObject::tr("Application Error");
    case SyncServiceUnavailable:
        return QObject::tr("Sync Service Error");
    // Any code not listed here, including ones the server adds later, gets the generic title.
    default:
        return QObject::tr("Sync Error");
    }
}

QString SyncManager::errorMessage(int code, bool changingPassword)
{
    // While a password change waits, every code shows this one message.
    if (changingPassword)
        return QObject::tr("Your current password is incorrect, please check.");
    switch (code) {
    case 110:
        return QObject::tr(
            "The app version you are using is too old. In order to perform sync, please update the app.");
    case 200:
        return QObject::tr("The email you have entered does not belong to any account.");
    case 201:
        return QObject::tr("The password you have entered is incorrect.");
    case 202:
        return QObject::tr("A user with this email already exists.");
    case 500:
        return QObject::tr("We are sorry. The server encountered an internal error and was unable to complete your "
                           "request. Please try again.");
    case LogoutFailed:
        return QObject::tr("Unknown error occurred during logout. Contact the application's support team for more "
                           "information.");
    case SyncServiceUnavailable:
        return QObject::tr("Internal sync error. Contact the application's support team for more information.");
    default:
        // The raw code is shown so an unlisted error can still be identified.
        return QObject::tr("There was an issue during the sync. Please let us know about it. Error code: %1").arg(code);
    }
}

// Refuses while the records are not in the engine's file: lost, saved aside, or at a path other
// than enginePath; an empty filePath counts as the engine's path. A refusal emits nothing and
// clears silent.
void SyncManager::start()
{
    if (d->active)
        return;
    // The engine writes the file at the data folder's path: while the
    // store's records are not in it, a run would split them between two files.
    if (d->store->isDataFileLost() || d->store->isSavedAside()
        || (!d->store->filePath().isEmpty() && d->store->filePath() != d->enginePath())) {
        QLOG_WARN() << "No synchronisation: the records are not in the data file at its path";
        d->silent = false;
        return;
    }
    if (!d->requireConnection())
        return;
    // Cleared before the call so errors from an earlier run cannot stop this run's finish from
    // recording its time.
    d->networkErrorSeen = false;
    d->serverErrorSeen = false;
    JsonRpcReply *reply = d->rpcSocket->call(QStringLiteral("sync.start"));
    connect(reply, &JsonRpcReply::finished, this, [this, reply] { d->onStartReply(reply); });
}

// When a run is already active, silent is left as it was.
void SyncManager::startSilent()
{
    if (d->active)
        return;
    d->silent = true;
    start();
}

void SyncManager::registerUser(const QString &login, const QString &password)
{
    // The connection is checked first, so offline an empty login still reports
    // SyncServiceUnavailable; empty fields are otherwise dropped without a signal.
    if (!d->requireConnection() || login.isEmpty() || password.isEmpty())
        return;
    d->accountCall(d->registrationActive, &SyncManager::registrationActiveChanged, QStringLiteral("sync.registerUser"),
                   QJsonArray{login, password}, [this, login, password] {
                       // Credentials are stored only after the server answers true, and are stored
                       // as given.
                       d->settings->setClientLogin(login);
                       d->settings->setClientPassword(password);
                       d->updateLoggedIn();
                       Q_EMIT userRegistered();
                   });
}

void SyncManager::checkLogin(const QString &login, const QString &password)
{
    if (!d->requireConnection() || login.isEmpty() || password.isEmpty())
        return;
    d->accountCall(d->checkLoginActive, &SyncManager::checkLoginActiveChanged, QStringLiteral("sync.checkLogin"),
                   QJsonArray{login, password}, [this, login, password] {
                       d->settings->setClientLogin(login);
                       d->settings->setClientPassword(password);
                       d->updateLoggedIn();
                       Q_EMIT checkLoginSuccessful();
                   });
}

void SyncManager::resetPassword(const QString &login)
{
    if (!d->requireConnection() || login.isEmpty())
        return;
    d->accountCall(d->resetPasswordActive, &SyncManager::resetPasswordActiveChanged,
                   QStringLiteral("sync.resetPassword"), QJsonArray{login},
                   [this] { Q_EMIT resetPasswordSuccessful(); });
}

void SyncManager::changePassword(const QString &oldPassword, const QString &newPassword)
{
    // Also requires a login; the login is taken from the stored settings.
    if (!d->requireConnection() || !d->loggedIn || oldPassword.isEmpty() || newPassword.isEmpty())
        return;
    const QString login = d->settings->clientLogin();
    d->accountCall(d->changePasswordActive, &SyncManager::changePasswordActiveChanged,
                   QStringLiteral("sync.changePassword"), QJsonArray{login, oldPassword, newPassword},
                   [this, newPassword] {
                       // The stored password becomes the lowercase hex MD5 of the new password's
                       // UTF-8 bytes.
                       const QByteArray digest =
                           QCryptographicHash::hash(newPassword.toUtf8(), QCryptographicHash::Md5).toHex();
                       d->settings->setClientPassword(QString::fromLatin1(digest));
                       Q_EMIT changePasswordSuccessful();
                   });
}

// Only a run this manager sees as active is stopped; a refused stop is not reported.
void SyncManager::stop()
{
    if (d->active && d->stopEngine()) {
        QLOG_INFO() << "The running sync was stopped.";
    }
}

void SyncManager::logout()
{
    // A user's logout keeps no copy of the database.
    d->logOut(false);
}
