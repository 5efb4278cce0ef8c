#include "localtimezone.h"

#include "logger.h"

#include <QFile>
#include <QFileInfo>
#include <QTimeZone>

#include <sys/stat.h>
#include <time.h>

namespace {

// What tells that a file changed without reading it.
struct FileState
{
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    qint64 modified = 0;
    qint64 size = 0;
    QByteArray linkTarget;

    bool operator==(const FileState &other) const
    {
        return exists == other.exists && device == other.device && inode == other.inode && modified == other.modified
            && size == other.size && linkTarget == other.linkTarget;
    }
    bool operator!=(const FileState &other) const { return !(*this == other); }
};

FileState stateOf(const QString &path)
{
    FileState state;
    const QByteArray encoded = QFile::encodeName(path);
    struct stat info;
    if (::lstat(encoded.constData(), &info) == 0 && S_ISLNK(info.st_mode))
        state.linkTarget = QFile::encodeName(QFileInfo(path).symLinkTarget());
    if (::stat(encoded.constData(), &info) != 0)
        return state;
    state.exists = true;
    state.device = info.st_dev;
    state.inode = info.st_ino;
    state.modified = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    state.size = info.st_size;
    return state;
}

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Where the C library finds a zone's data by name.
QString zoneDataFolder()
{
    const QString folder = qEnvironmentVariable("TZDIR");
    return folder.isEmpty() ? QStringLiteral("/usr/share/zoneinfo") : folder;
}

} // namespace

class LocalTimeZonePrivate
{
public:
    // The system zone's name: the local time file's link below a zone data
    // folder, or else the name file's first line. Empty unless the data of
    // that name is what the local time file holds, so that the name gives
    // the same times as the file.
    QByteArray systemZone() const
    {
        QByteArray name;
        const QString target = QFileInfo(localTimeFile).symLinkTarget();
        const int folder = target.lastIndexOf(QLatin1String("/zoneinfo/"));
        if (folder >= 0) {
            name = QFile::encodeName(target.mid(folder + int(qstrlen("/zoneinfo/"))));
        } else {
            QFile names(zoneNameFile);
            if (names.open(QIODevice::ReadOnly))
                name = names.readLine().trimmed();
        }
        if (name.startsWith("posix/"))
            name = name.mid(int(qstrlen("posix/")));
        if (name.isEmpty() || name.startsWith('/') || name.contains(".."))
            return {};
        const QByteArray data = contentsOf(localTimeFile);
        if (data.isEmpty() || contentsOf(zoneDataFolder() + QLatin1Char('/') + QFile::decodeName(name)) != data
            || !QTimeZone(name).isValid())
            return {};
        return name;
    }

    void noteFiles()
    {
        localTimeState = stateOf(localTimeFile);
        zoneNameState = stateOf(zoneNameFile);
    }

    // An empty name leaves the zone to the C library's own reading of the files.
    void hold(const QByteArray &name)
    {
        if (name.isEmpty())
            qunsetenv("TZ");
        else
            qputenv("TZ", name);
        tzset();
        pinned = name;
    }

    QString localTimeFile;
    QString zoneNameFile;
    // Set unless the user chose the zone in TZ.
    bool following = false;
    QByteArray pinned;
    FileState localTimeState;
    FileState zoneNameState;
};

LocalTimeZone *LocalTimeZone::instance()
{
    static LocalTimeZone *zone = new LocalTimeZone;
    return zone;
}

LocalTimeZone::LocalTimeZone(const QString &localTimeFile, const QString &zoneNameFile, QObject *parent)
    : QObject(parent), d(std::make_unique<LocalTimeZonePrivate>())
{
    d->localTimeFile = localTimeFile;
    d->zoneNameFile = zoneNameFile;
}

LocalTimeZone::~LocalTimeZone() = default;

bool LocalTimeZone::pin()
{
    if (!d->pinned.isEmpty())
        return true;
    if (qEnvironmentVariableIsSet("TZ") && !d->following)
        return false;
    d->following = true;
    d->noteFiles();
    const QByteArray zone = d->systemZone();
    if (!zone.isEmpty())
        d->hold(zone);
    return !zone.isEmpty();
}

QByteArray LocalTimeZone::pinnedZone() const
{
    return d->pinned;
}

bool LocalTimeZone::check()
{
    if (!d->following)
        return false;
    const FileState localTime = stateOf(d->localTimeFile);
    const FileState zoneName = stateOf(d->zoneNameFile);
    if (localTime == d->localTimeState && zoneName == d->zoneNameState)
        return false;
    d->localTimeState = localTime;
    d->zoneNameState = zoneName;
    const QByteArray zone = d->systemZone();
    // Unchanged files with another modification time, or the same name rewritten.
    if (!zone.isEmpty() && zone == d->pinned)
        return false;
    d->hold(zone);
    QLOG_INFO() << "The time zone changed to" << (zone.isEmpty() ? QByteArray("one without a name") : zone);
    Q_EMIT changed();
    return true;
}
