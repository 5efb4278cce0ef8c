/*
 * Works out where the program's local sockets live and checks a socket's folder, path and peer
 * before it is used. folder() picks the per-user runtime folder or the home folder, and the two
 * server paths are built on it. prepareFolder is meant to run on a socket path before anything
 * listens or connects there. kind and isAnswered report what sits at a path and whether a server
 * answers there, and isPeerThisUser checks an accepted connection. Failures are logged and turned
 * into translated messages for the user.
 */
#include "localsocketpath.h"

#include "logger.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Reads the current errno, so it is only meaningful right after the failing system call.
QString lastSystemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

QString translate(const char *text)
{
    return QCoreApplication::translate("LocalSocketPath", text);
}
} // namespace

QString LocalSocketPath::folder()
{
    // qEnvironmentVariable gives an empty string when the variable is unset, which falls through
    // to the home folder.
    const QString runtimeFolder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // A relative runtime folder is invalid and ignored, as for an unset one.
    if (!runtimeFolder.isEmpty() && QDir::isAbsolutePath(runtimeFolder))
        return QDir::cleanPath(runtimeFolder) + QStringLiteral("/zelvora");
    return QDir::homePath();
}

QString LocalSocketPath::controlServerPath()
{
    return folder() + QStringLiteral("/zr");
}

QString LocalSocketPath::syncServerPath()
{
    return folder() + QStringLiteral("/zrs");
}

bool LocalSocketPath::prepareFolder(const QString &socketPath, QString *error)
{
    const QString folderPath = QFileInfo(socketPath).absolutePath();
    const QString shown = QDir::toNativeSeparators(folderPath);
    const QByteArray encoded = QFile::encodeName(folderPath);
    // Logs the refusal, fills error when one was given and returns false, so each check below can
    // return it directly.
    const auto refuse = [&error, &folderPath](const QString &reason) {
        QLOG_ERROR() << "Refusing the socket folder" << folderPath << ":" << reason;
        if (error)
            *error = reason;
        return false;
    };
    struct stat info;
    // lstat rather than stat, so a symbolic link is seen as itself and refused below instead of
    // being followed.
    if (::lstat(encoded.constData(), &info) != 0) {
        if (errno != ENOENT)
            return refuse(translate("Unable to read the socket folder %1: %2").arg(shown, lastSystemError()));
        // EEXIST is tolerated because the folder can appear between the lstat and the mkdir; the
        // lstat that follows then reads whatever folder is there.
        if (::mkdir(encoded.constData(), 0700) != 0 && errno != EEXIST)
            return refuse(translate("Unable to create the socket folder %1: %2").arg(shown, lastSystemError()));
        if (::lstat(encoded.constData(), &info) != 0)
            return refuse(translate("Unable to read the socket folder %1: %2").arg(shown, lastSystemError()));
    }
    if (S_ISLNK(info.st_mode))
        return refuse(translate("The socket folder %1 is a symbolic link.").arg(shown));
    if (!S_ISDIR(info.st_mode))
        return refuse(translate("The socket folder %1 is not a folder.").arg(shown));
    if (info.st_uid != ::geteuid())
        return refuse(translate("The socket folder %1 belongs to another user.").arg(shown));
    // No group or other bits at all means the folder is already private, so it is accepted as is.
    if ((info.st_mode & 077) == 0)
        return true;
    // The home fallback keeps its mode: group and others may read or enter it but not write (022).
    if (QDir::cleanPath(folderPath) == QDir::cleanPath(QDir::homePath())) {
        if ((info.st_mode & 022) == 0)
            return true;
        return refuse(translate("Other users can write into the socket folder %1.").arg(shown));
    }
    // A sticky folder that others can reach is refused rather than narrowed. Otherwise a wider
    // mode is cut back, e.g. 0755: 0755 & 077 is 055, not home, not sticky, so it is chmodded to
    // 0700.
    if (info.st_mode & S_ISVTX)
        return refuse(translate("The socket folder %1 is shared with other users.").arg(shown));
    // mkdir applies the umask, and an earlier run may have left a wider mode.
    if (::chmod(encoded.constData(), 0700) != 0)
        return refuse(translate("Unable to restrict the socket folder %1: %2").arg(shown, lastSystemError()));
    return true;
}

bool LocalSocketPath::isPeerThisUser(qintptr socketDescriptor)
{
    struct ucred credentials;
    socklen_t size = sizeof credentials;
    // SO_PEERCRED gives the peer's credentials as of its connect. If they cannot be read, the peer
    // counts as another user.
    if (::getsockopt(static_cast<int>(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0) {
        QLOG_ERROR() << "Unable to read the local peer's credentials:" << lastSystemError();
        return false;
    }
    return credentials.uid == ::geteuid();
}

LocalSocketPath::Kind LocalSocketPath::kind(const QString &path)
{
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return errno == ENOENT ? Kind::Missing : Kind::Other;
    return S_ISSOCK(info.st_mode) ? Kind::Socket : Kind::Other;
}

bool LocalSocketPath::isAnswered(const QString &path, int timeoutMs)
{
    QLocalSocket probe;
    probe.connectToServer(path, QIODevice::ReadWrite);
    const bool answered = probe.waitForConnected(timeoutMs);
    // abort drops the probe connection at once; only whether it connected within timeoutMs is
    // kept.
    probe.abort();
    return answered;
}
