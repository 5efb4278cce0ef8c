/*
 * Puts the store's database file into failing states and takes them away again. begin() and end()
 * pair by the same cause string: the disk flag, a renamed or removed file, or a second connection
 * holding a write lock. connectUnusable() and connectIndexMismatch() build a file in a temporary
 * folder and connect the store to it; connectFixture() goes back to the test's file. The lock
 * connection and the temporary folder are the state kept between calls, and the destructor undoes
 * the lock and the disk flag.
 */
#include "storetrouble.h"

#include "databasehandler.h"
#include "fulldisk.h"
#include "helper.h"
#include "indexmismatch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

namespace {

// The side path beside the database file, used by both the moved and the copied causes so that
// end() finds what begin() left.
QString movedPath()
{
    return Helper::instance()->databaseFilePath() + QStringLiteral(".moved");
}

// Garbage over the root page of the task IDs' index, which loading never reads.
bool damageIndex(const QString &path)
{
    // A connection name of its own, so opening the file here leaves the store's connection alone.
    const QString name = QStringLiteral("store_trouble_damage");
    int rootPage = 0;
    int pageSize = 0;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(path);
        if (database.open()) {
            QSqlQuery query(database);
            // sqlite_master holds each index's root page number; page_size gives the bytes per
            // page.
            if (query.exec(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'index_uuid1'"))
                && query.next())
                rootPage = query.value(0).toInt();
            if (query.exec(QStringLiteral("PRAGMA page_size")) && query.next())
                pageSize = query.value(0).toInt();
        }
        database.close();
    }
    QSqlDatabase::removeDatabase(name);
    QFile file(path);
    // SQLite numbers pages from 1, so page N starts at (N - 1) * page size: root page 5 with
    // 4096-byte pages starts at byte 16384. Pages below 2 are refused, since page 1 carries the
    // file header.
    if (rootPage < 2 || pageSize <= 0 || !file.open(QIODevice::ReadWrite)
        || !file.seek(qint64(rootPage - 1) * pageSize))
        return false;
    // Counts as success only when a whole page of filler bytes was written.
    return file.write(QByteArray(pageSize, '\xA5')) == pageSize;
}

} // namespace

StoreTrouble::StoreTrouble(QObject *parent) : QObject(parent)
{
}

StoreTrouble::~StoreTrouble()
{
    // Ends any held lock and clears the disk flag, so a failed test leaves no trouble for the
    // next.
    releaseLock();
    FullDisk::setFull(false);
}

bool StoreTrouble::begin(const QString &cause)
{
    const QString path = Helper::instance()->databaseFilePath();
    if (cause == QLatin1String("disk full")) {
        FullDisk::setFull(true);
        // Answers whether the flag actually took, not merely that it was asked for.
        return FullDisk::isFull();
    }
    if (cause == QLatin1String("file moved away"))
        return QFile::rename(path, movedPath());
    if (cause == QLatin1String("file removed"))
        return QFile::remove(path);
    // Copies the file aside, removes it, then copies it back: the path holds the same bytes but is
    // a new file.
    if (cause == QLatin1String("copy put back"))
        return QFile::copy(path, movedPath()) && QFile::remove(path) && QFile::copy(movedPath(), path);
    if (cause == QLatin1String("lock held")) {
        releaseLock();
        m_lockConnection = QStringLiteral("store_trouble_lock");
        // A separate connection to the same file that stays open after this call returns.
        QSqlDatabase holder = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_lockConnection);
        holder.setDatabaseName(path);
        // BEGIN IMMEDIATE takes SQLite's write lock and keeps it until releaseLock() rolls back;
        // other connections can still read.
        return holder.open() && QSqlQuery(holder).exec(QStringLiteral("BEGIN IMMEDIATE"));
    }
    // Unknown causes answer false.
    return false;
}

bool StoreTrouble::end(const QString &cause)
{
    if (cause == QLatin1String("disk full")) {
        FullDisk::setFull(false);
        return true;
    }
    if (cause == QLatin1String("file moved away"))
        return QFile::rename(movedPath(), Helper::instance()->databaseFilePath());
    if (cause == QLatin1String("file removed") || cause == QLatin1String("copy put back")) {
        DatabaseHandler *store = DatabaseHandler::instance();
        // If the store noticed its file was lost, its records are saved into a new file first; an
        // empty answer from saveIntoNewFile counts as failure.
        if (store->isDataFileLost() && store->saveIntoNewFile().isEmpty())
            return false;
        const QString path = Helper::instance()->databaseFilePath();
        const QDir folder = QFileInfo(path).absoluteDir();
        // Removes files named with "-recovered-" from the folder, so later tests do not find them.
        for (const QString &name : folder.entryList({QStringLiteral("*-recovered-*")}, QDir::Files))
            QFile::remove(folder.filePath(name));
        QFile::remove(movedPath());
        return store->connectDatabase(path);
    }
    if (cause == QLatin1String("lock held")) {
        releaseLock();
        return true;
    }
    return false;
}

QString StoreTrouble::connectIndexMismatch()
{
    releaseLock();
    // Replacing m_folder deletes any earlier temporary folder and its files.
    m_folder = std::make_unique<QTemporaryDir>();
    if (!m_folder->isValid())
        return {};
    const QString path = m_folder->filePath(QStringLiteral("zelvo_data.db"));
    // Owner read and write are set explicitly, so the copy is writable whatever the source's mode.
    if (!QFile::copy(Helper::instance()->databaseFilePath(), path)
        || !QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner) || !IndexMismatch::make(path))
        return {};
    return DatabaseHandler::instance()->connectDatabase(path) ? path : QString();
}

void StoreTrouble::releaseLock()
{
    if (m_lockConnection.isEmpty())
        return;
    {
        QSqlDatabase holder = QSqlDatabase::database(m_lockConnection, false);
        // The rollback ends the transaction the lock connection opened and frees the file's lock.
        if (holder.isOpen())
            QSqlQuery(holder).exec(QStringLiteral("ROLLBACK"));
        holder.close();
    }
    QSqlDatabase::removeDatabase(m_lockConnection);
    // Clearing the name makes later calls return early, so releasing twice is harmless.
    m_lockConnection.clear();
}

QString StoreTrouble::connectUnusable(const QString &kind)
{
    releaseLock();
    m_folder = std::make_unique<QTemporaryDir>();
    if (!m_folder->isValid())
        return {};
    const QString path = m_folder->filePath(QStringLiteral("zelvo_data.db"));
    // Three ways to make the file: "empty" creates a zero-byte file, "broken link" points a
    // symbolic link into a subfolder that is never created, and every other kind starts from a
    // copy of the test's database.
    if (kind == QLatin1String("empty")) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return {};
    } else if (kind == QLatin1String("broken link")) {
        if (!QFile::link(m_folder->filePath(QStringLiteral("unmounted/zelvo_data.db")), path))
            return {};
    } else {
        if (!QFile::copy(Helper::instance()->databaseFilePath(), path)
            || !QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            return {};
    }
    // The path the refusal should report; only the read-only folder kind changes it, to the
    // folder.
    QString named = path;
    bool made = true;
    if (kind == QLatin1String("damaged")) {
        made = damageIndex(path);
    } else if (kind == QLatin1String("read-only")) {
        made = QFile::setPermissions(path, QFileDevice::ReadOwner);
    } else if (kind == QLatin1String("folder read-only")) {
        named = m_folder->path();
        // Read and execute without write: the folder can be entered and the file read, but nothing
        // can be created in the folder.
        made = QFile::setPermissions(named, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    } else if (kind == QLatin1String("locked")) {
        m_lockConnection = QStringLiteral("store_trouble_lock");
        QSqlDatabase holder = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_lockConnection);
        holder.setDatabaseName(path);
        // In SQLite's default journal mode, an exclusive transaction keeps other connections from
        // reading as well as writing.
        made = holder.open() && QSqlQuery(holder).exec(QStringLiteral("BEGIN EXCLUSIVE"));
    }
    // A refusal counts only if the file was made and connectDatabase returned false; if the store
    // took the file, the answer is empty.
    const bool refused = made && !DatabaseHandler::instance()->connectDatabase(path);
    releaseLock();
    // Write permission goes back on the folder, so the temporary folder can be removed later.
    if (kind == QLatin1String("folder read-only"))
        QFile::setPermissions(named, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return refused ? named : QString();
}

bool StoreTrouble::connectFixture()
{
    // The temporary folder is deleted before reconnecting, along with the last unusable or
    // mismatched copy.
    m_folder.reset();
    return DatabaseHandler::instance()->connectDatabase(Helper::instance()->databaseFilePath());
}
