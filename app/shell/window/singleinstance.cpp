#include "singleinstance.h"

#include "jsonrpcsocket.h"
#include "localsocketpath.h"
#include "logger.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QSysInfo>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Between two looks at a lock whose holder does not answer yet.
const int retryPause = 100;

} // namespace

class SingleInstancePrivate
{
public:
    SingleInstancePrivate(const QString &lockPath, const QString &serverPath)
        : lock(lockPath), lockFilePath(lockPath), controlServerPath(serverPath)
    {
        // Only a dead holder makes a lock stale: a long-running instance
        // never refreshes the file's time.
        lock.setStaleLockTime(0);
    }

    // Asks a running instance to show its window; false when none listens.
    // An instance that takes the request but does not answer leaves the reason
    // in errorString.
    bool handOver()
    {
        JsonRpcSocket socket;
        if (!socket.connectToServer(controlServerPath, SingleInstance::probeTimeout))
            return false;
        QLOG_WARN() << "Another instance of Zelvora found. Closing current process..";
        const JsonRpcResult answer = socket.callBlocking(QStringLiteral("gui.showWindow"), {},
                                                         SingleInstance::handOverTimeout);
        if (!answer.isSuccess() && answer.errorCode() == JsonRpcResult::TimedOut) {
            errorString = QCoreApplication::translate(
                "SingleInstance", "Zelvora is already running but does not answer. Close it and start Zelvora again.");
            QLOG_ERROR() << "The running instance did not answer the request to show its window.";
        }
        return true;
    }

    SingleInstance::Outcome handOverOutcome() const
    {
        return errorString.isEmpty() ? SingleInstance::Outcome::HandedOver : SingleInstance::Outcome::Unanswered;
    }

    // A lock file without the holder's details (left empty by a full disk or
    // a crash while it was written, or unreadable) would stop every later
    // start for good. A live holder keeps a native lock on its file, which
    // removeStaleLockFile() respects, so only an abandoned file goes.
    bool removeUnreadableLock()
    {
        qint64 pid = 0;
        QString hostName;
        QString application;
        if (lock.getLockInfo(&pid, &hostName, &application))
            return false;
        QFile file(lockFilePath);
        const bool readable = file.open(QIODevice::ReadOnly);
        file.close();
        if (!lock.removeStaleLockFile() && (readable || !QFile::remove(lockFilePath)))
            return false;
        QLOG_WARN() << "Took over a lock file that names no holder:" << lockFilePath;
        return true;
    }

    // Whether the lock names a process of this machine that is no longer
    // running. A full disk keeps Qt from taking over such a lock itself (it
    // first writes a second lock file beside it).
    bool holderIsGone()
    {
        qint64 pid = 0;
        QString hostName;
        QString application;
        if (!lock.getLockInfo(&pid, &hostName, &application) || pid <= 0)
            return false;
        if (!hostName.isEmpty() && hostName != QSysInfo::machineHostName())
            return false;
        return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
    }

    // A live holder keeps a native lock on its file, which
    // removeStaleLockFile() respects: only an abandoned file goes.
    bool removeAbandonedLock()
    {
        if (!holderIsGone() || !lock.removeStaleLockFile())
            return false;
        QLOG_WARN() << "Took over the lock file of a process that is no longer running:" << lockFilePath;
        return true;
    }

    void restrictLockFile() const
    {
        if (!QFile::setPermissions(lockFilePath, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            QLOG_WARN() << "Unable to restrict the lock file:" << lockFilePath;
        }
    }

    QLockFile lock;
    QString lockFilePath;
    QString controlServerPath;
    int waitForRunning = SingleInstance::defaultWaitForRunning;
    QString errorString;
};

SingleInstance::SingleInstance(const QString &lockFilePath, const QString &controlServerPath)
    : d(std::make_unique<SingleInstancePrivate>(lockFilePath, controlServerPath))
{
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultLockFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/zelvora.lock");
}

bool SingleInstance::isRunningInstanceListening(const QString &controlServerPath)
{
    if (!LocalSocketPath::prepareFolder(controlServerPath))
        return false;
    const QByteArray path = QFile::encodeName(controlServerPath);
    sockaddr_un address{};
    if (path.size() >= static_cast<int>(sizeof address.sun_path))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (probe < 0)
        return false;
    // A local connection is accepted or refused at once; a full backlog
    // (EAGAIN) still means a server listens.
    const bool listening = ::connect(probe, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0
        || errno == EAGAIN;
    ::close(probe);
    return listening;
}

void SingleInstance::setWaitForRunning(int milliseconds)
{
    d->waitForRunning = milliseconds;
}

SingleInstance::Outcome SingleInstance::claim()
{
    if (const std::optional<Outcome> outcome = handOver())
        return *outcome;

    QDir().mkpath(QFileInfo(d->lockFilePath).absolutePath());
    const QDeadlineTimer deadline(d->waitForRunning);
    for (;;) {
        if (d->lock.tryLock(0)) {
            d->restrictLockFile();
            return Outcome::Claimed;
        }
        if (d->lock.error() != QLockFile::LockFailedError) {
            const QString folder = QDir::toNativeSeparators(QFileInfo(d->lockFilePath).absolutePath());
            // Qt makes the lock file and then writes into it: a write that
            // fails (its "unknown" error) is a disk without space.
            const QStorageInfo volume(QFileInfo(d->lockFilePath).absolutePath());
            const bool noSpace = volume.isValid() && volume.bytesAvailable() < 64 * 1024;
            if (d->lock.error() == QLockFile::UnknownError && noSpace) {
                d->errorString = QCoreApplication::translate("SingleInstance",
                                                             "There is no space left on the disk of the data folder "
                                                             "%1. Free some space, then start Zelvora again.")
                                     .arg(folder);
            } else {
                d->errorString = QCoreApplication::translate("SingleInstance",
                                                             "Unable to lock the data folder %1: Zelvora cannot "
                                                             "write into it. Make it a folder you can write to, "
                                                             "then start Zelvora again.")
                                     .arg(folder);
            }
            QLOG_ERROR() << "Unable to lock the data folder:" << d->lockFilePath << d->lock.error();
            return Outcome::Refused;
        }
        // The holder may still be starting and listen soon.
        if (d->handOver())
            return d->handOverOutcome();
        if (d->removeUnreadableLock() || d->removeAbandonedLock())
            continue;
        if (deadline.hasExpired())
            break;
        QThread::msleep(retryPause);
    }
    if (d->holderIsGone()) {
        // Never name a process that is not running: its file could not go.
        d->errorString = QCoreApplication::translate("SingleInstance",
                                                     "Unable to lock the data folder %1: Zelvora cannot "
                                                     "write into it. Make it a folder you can write to, "
                                                     "then start Zelvora again.")
                             .arg(QDir::toNativeSeparators(QFileInfo(d->lockFilePath).absolutePath()));
        QLOG_ERROR() << "Unable to take over the lock file of a process that is no longer running:" << d->lockFilePath;
        return Outcome::Refused;
    }
    qint64 pid = 0;
    QString hostName;
    QString application;
    d->lock.getLockInfo(&pid, &hostName, &application);
    d->errorString = QCoreApplication::translate("SingleInstance",
                                                 "Another instance of Zelvora (process %1) uses the data folder but "
                                                 "does not answer. Close it and start Zelvora again.")
                         .arg(pid);
    QLOG_ERROR() << "Another instance of Zelvora holds the data folder lock but does not answer; process:" << pid;
    return Outcome::Refused;
}

bool SingleInstance::holdAgain()
{
    if (!d->lock.isLocked())
        return false;
    const QFileInfo file(d->lockFilePath);
    if (file.exists() || file.isSymLink()) {
        qint64 pid = 0;
        QString hostName;
        QString application;
        if (d->lock.getLockInfo(&pid, &hostName, &application) && pid == QCoreApplication::applicationPid())
            return true;
        QLOG_ERROR() << "The lock file of the data folder was replaced while Zelvora was running:" << d->lockFilePath;
        return false;
    }
    // Without its folder there is nowhere to hold it yet.
    if (!file.absoluteDir().exists())
        return false;
    // Qt's unlock removes the file at the path and warns when there is none:
    // it gets an empty one to remove.
    {
        QFile placeholder(d->lockFilePath);
        if (!placeholder.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            QLOG_ERROR() << "Unable to lock the data folder again:" << d->lockFilePath << placeholder.errorString();
            return false;
        }
    }
    d->lock.unlock();
    if (!d->lock.tryLock(0)) {
        QLOG_ERROR() << "Unable to lock the data folder again:" << d->lockFilePath << d->lock.error();
        return false;
    }
    d->restrictLockFile();
    QLOG_WARN() << "The lock file of the data folder was gone; it is held again:" << d->lockFilePath;
    return true;
}

std::optional<SingleInstance::Outcome> SingleInstance::handOver()
{
    d->errorString.clear();
    QLOG_INFO() << "Looking for another instance of Zelvora...";
    if (d->handOver())
        return d->handOverOutcome();
    return std::nullopt;
}

bool SingleInstance::isClaimed() const
{
    return d->lock.isLocked();
}

QString SingleInstance::errorString() const
{
    return d->errorString;
}
