/*
 * Records the device and inode that stat reports for a path when follow() is called, and later
 * compares them with a fresh stat of the same path to tell whether that file still stands there. A
 * QFileSystemWatcher, made on first follow(), watches both the folder and the file and relays
 * either change as folderChanged. follow() first calls stop(), so only one path is watched at a
 * time.
 */
#include "datafilewatch.h"

#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>

#include <sys/stat.h>

namespace {

// Writes device and inode only on success; on failure they keep their values and false is
// returned.
bool identify(const QString &path, dev_t *device, ino_t *inode)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    *device = info.st_dev;
    *inode = info.st_ino;
    return true;
}

} // namespace

class DataFileWatchPrivate
{
public:
    QString path;
    bool known = false;
    dev_t device = 0;
    ino_t inode = 0;
    std::unique_ptr<QFileSystemWatcher> watcher;
};

DataFileWatch::DataFileWatch(QObject *parent) : QObject(parent), d(std::make_unique<DataFileWatchPrivate>())
{
}

DataFileWatch::~DataFileWatch() = default;

void DataFileWatch::follow(const QString &path)
{
    stop();
    d->path = path;
    // A file absent at this moment leaves known false, so isInPlace stays false even once a file
    // appears there.
    d->known = identify(path, &d->device, &d->inode);
    // Made on first use: most stores of the tests never need one.
    if (!d->watcher) {
        d->watcher = std::make_unique<QFileSystemWatcher>();
        connect(d->watcher.get(), &QFileSystemWatcher::directoryChanged, this, &DataFileWatch::folderChanged);
        connect(d->watcher.get(), &QFileSystemWatcher::fileChanged, this, &DataFileWatch::folderChanged);
    }
    // The file too: a link count that drops shows there, not in the folder.
    d->watcher->addPaths({QFileInfo(path).absolutePath(), path});
}

void DataFileWatch::stop()
{
    d->path.clear();
    d->known = false;
    if (d->watcher) {
        // Every watched path is removed, but the watcher and its connections stay for the next
        // follow().
        const QStringList watched = d->watcher->directories() + d->watcher->files();
        if (!watched.isEmpty())
            d->watcher->removePaths(watched);
    }
}

QString DataFileWatch::path() const
{
    return d->path;
}

bool DataFileWatch::isInPlace() const
{
    dev_t device = 0;
    ino_t inode = 0;
    // known guards the case where nothing was recorded, so the zero defaults are never compared.
    return d->known && identify(d->path, &device, &inode) && device == d->device && inode == d->inode;
}
