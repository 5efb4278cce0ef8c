#include "localsocketpath.h"

#include "logger.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {
QString lastSystemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}
} // namespace

QString LocalSocketPath::folder()
{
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

bool LocalSocketPath::prepareFolder(const QString &socketPath)
{
    const QString folderPath = QFileInfo(socketPath).absolutePath();
    const QByteArray encoded = QFile::encodeName(folderPath);
    struct stat info;
    if (::stat(encoded.constData(), &info) == 0) {
        if (S_ISDIR(info.st_mode))
            return true;
        QLOG_ERROR() << "The socket folder is not a folder:" << folderPath;
        return false;
    }
    if (errno != ENOENT) {
        QLOG_ERROR() << "Unable to read the socket folder" << folderPath << ":" << lastSystemError();
        return false;
    }
    if (::mkdir(encoded.constData(), 0700) != 0 && errno != EEXIST) {
        QLOG_ERROR() << "Unable to create the socket folder" << folderPath << ":" << lastSystemError();
        return false;
    }
    // mkdir applies the umask, which only ever removes bits; make the mode exact.
    if (::chmod(encoded.constData(), 0700) != 0) {
        QLOG_ERROR() << "Unable to restrict the socket folder" << folderPath << ":" << lastSystemError();
        return false;
    }
    return true;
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
    probe.abort();
    return answered;
}
