/*
 * Tests how DatabaseHandler::connectDatabase deals with a database file it cannot use. For each
 * kind of damage, both with and without a StorePrefetch reading the file ahead, it checks the
 * reported ConnectionError and that the message names the file or its folder together with a
 * reason. It also checks that nothing is loaded and that the file's bytes and modes stay as they
 * were. initTestCase builds one seeded database of TaskCount tasks. Each data row copies it into
 * its own temporary folder, damages the copy with damageFile and connects. LockHolder holds an
 * exclusive lock from its own thread and connection, as another program would.
 */
#include "databasehandler.h"
#include "seedconnection.h"
#include "smalldisk.h"
#include "storeprefetch.h"
#include "testsupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSemaphore>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <thread>

namespace {

using Error = DatabaseHandler::ConnectionError;

// Each task carries a 200-character memo, so the task table spans many pages. Halving the file or
// writing over its middle then lands in task data.
constexpr int TaskCount = 3000;

// One value per way a file can be unusable. None and both lock cases leave the copied bytes
// untouched.
enum class Damage {
    None,
    Missing,
    ZeroLength,
    Truncated,
    RandomBytes,
    DamagedPage,
    MissingColumn,
    FolderInPlace,
    LockedBriefly,
    LockedTooLong,
    // Garbage over the root page of the task IDs' index, which loading never reads.
    DamagedIndexPage,
    ReadOnlyFile,
    ReadOnlyFolder,
    // A link in place of the file, whose target is gone (a disk not mounted).
    BrokenLink,
};

// SHA-256 of the whole file. It is empty when the file cannot be opened, so a missing file gives
// the same digest before and after.
QByteArray fileDigest(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Holds an exclusive lock on the file from another connection, as another
// program would, until released or until its time is up.
class LockHolder
{
public:
    // m_thread is declared last, so both semaphores and m_ok exist before the thread starts. The
    // constructor then waits until the thread has tried to lock, so isLocked is settled on return.
    LockHolder(const QString &path, int holdMs) : m_thread([this, path, holdMs] { hold(path, holdMs); })
    {
        m_locked.acquire();
    }
    // Releasing m_release ends the hold early, and join waits for the commit and the removal of
    // the connection.
    ~LockHolder()
    {
        m_release.release();
        m_thread.join();
    }
    bool isLocked() const { return m_ok; }

private:
    void hold(const QString &path, int holdMs)
    {
        const QString name = QStringLiteral("tst_lock_holder");
        {
            QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            database.setDatabaseName(path);
            // m_ok is written before m_locked is released, and the constructor reads it only after
            // acquiring.
            m_ok = database.open() && QSqlQuery(database).exec(QStringLiteral("BEGIN EXCLUSIVE"));
            m_locked.release();
            // The lock's lifetime is the fixture: another program holding it.
            m_release.tryAcquire(1, holdMs);
            // Ending the exclusive transaction releases the lock on the file.
            QSqlQuery(database).exec(QStringLiteral("COMMIT"));
            database.close();
        }
        // Called after the block has closed the database and dropped its handle, so the connection
        // is no longer in use when it is removed.
        QSqlDatabase::removeDatabase(name);
    }

    QSemaphore m_locked;
    QSemaphore m_release;
    bool m_ok = false;
    std::thread m_thread;
};

} // namespace

// Lets Damage serve as a QTest data column.
Q_DECLARE_METATYPE(Damage)

// GIVEN a database file that cannot be read whole, WHEN the store connects,
// THEN it reports why, names the file, loads nothing and leaves the file as it was.
class TestDamagedDatabase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        ObjectRecords::registerMetaTypes();
        QVERIFY(m_dir.isValid());
        // One seeded database that every row copies: tasks over many pages.
        m_seeded = TestSupport::copyTemplateDatabase(m_dir.path(), QStringLiteral("seeded.db"));
        QVERIFY(!m_seeded.isEmpty());
        QSqlDatabase seed = SeedConnection::open(m_seeded);
        QVERIFY(seed.isOpen());
        // One transaction around all the inserts, committed at the end.
        QVERIFY(seed.transaction());
        QSqlQuery insert(seed);
        // Only id, name and memo vary; the other columns get fixed values.
        QVERIFY(insert.prepare(QStringLiteral(
            "INSERT INTO task (id, name, parent, memo, state, timestamp, start, due, context, period, synced, "
            "local) VALUES (?, ?, '', ?, 0, 1, '', '', '', '', 1, 0)")));
        for (int i = 0; i < TaskCount; ++i) {
            insert.addBindValue(QStringLiteral("t%1").arg(i));
            insert.addBindValue(QStringLiteral("Task %1").arg(i));
            insert.addBindValue(QString(200, QLatin1Char('m')));
            QVERIFY2(insert.exec(), qPrintable(insert.lastError().text()));
        }
        QVERIFY(seed.commit());
        // The seed connection is closed before any row copies the file, so no second connection
        // stays open on it.
        SeedConnection::close(seed);
    }

    void connectReportsWhyTheFileCannotBeUsed_data()
    {
        QTest::addColumn<Damage>("damage");
        QTest::addColumn<Error>("expected");
        QTest::addColumn<QString>("reason");
        // Whether the file was read ahead, and its structure checked, before the connect.
        QTest::addColumn<bool>("readAhead");
        // Adds each case twice, without and with read-ahead, with ", read ahead" appended to the
        // row name.
        const auto row = [](const char *name, Damage damage, Error expected, const QString &reason) {
            for (bool readAhead : {false, true}) {
                QTest::addRow("%s%s", name, readAhead ? ", read ahead" : "")
                    << damage << expected << reason << readAhead;
            }
        };

        row("sound file", Damage::None, Error::None, QString());
        row("missing file", Damage::Missing, Error::MissingFile, QStringLiteral("does not exist"));
        row("zero-length file", Damage::ZeroLength, Error::EmptyFile, QStringLiteral("is empty"));
        row("truncated file", Damage::Truncated, Error::Damaged, QStringLiteral("is damaged"));
        row("random bytes", Damage::RandomBytes, Error::NotTaskDatabase, QStringLiteral("is not a task database"));
        row("damaged page in the middle", Damage::DamagedPage, Error::Damaged, QStringLiteral("is damaged"));
        row("missing column", Damage::MissingColumn, Error::Damaged, QStringLiteral("memo"));
        row("folder in place", Damage::FolderInPlace, Error::FolderInPlace, QStringLiteral("is a folder"));
        // The store is expected to wait out a one-second lock and connect. A lock that outlasts
        // its wait gives Locked.
        row("locked for 1 s", Damage::LockedBriefly, Error::None, QString());
        row("locked for longer than the wait", Damage::LockedTooLong, Error::Locked,
            QStringLiteral("locked by another program"));
        row("damaged index page", Damage::DamagedIndexPage, Error::Damaged, QStringLiteral("is damaged"));
        row("file made read-only by the user", Damage::ReadOnlyFile, Error::ReadOnly, QStringLiteral("is read-only"));
        row("folder made read-only by the user", Damage::ReadOnlyFolder, Error::FolderUnusable,
            QStringLiteral("it is read-only"));
        row("link to a file that is gone", Damage::BrokenLink, Error::BrokenLink,
            QStringLiteral("which does not exist"));
    }

    void connectReportsWhyTheFileCannotBeUsed()
    {
        QFETCH(Damage, damage);
        QFETCH(Error, expected);
        QFETCH(QString, reason);
        QFETCH(bool, readAhead);

        // A folder of its own for each row, so changed folder modes and links stay inside the row.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("zelvo_data.db"));
        // Missing rows copy nothing; the || skips the copy.
        QVERIFY(damage == Damage::Missing || QFile::copy(m_seeded, path));
        // Sets the copy to owner read-write, so the damage and the later mode checks start from
        // known bits.
        QVERIFY(damage == Damage::Missing
                || QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QVERIFY(damageFile(path, damage));
        // Taken after damaging and before locking and connecting, so it records what the store was
        // handed.
        const QByteArray before = fileDigest(path);

        std::unique_ptr<LockHolder> lock;
        if (damage == Damage::LockedBriefly || damage == Damage::LockedTooLong) {
            // 1000 ms for the brief lock and 60000 ms for the long one.
            lock = std::make_unique<LockHolder>(path, damage == Damage::LockedBriefly ? 1000 : 60000);
            QVERIFY(lock->isLocked());
        }

        // Built before the store and passed to connectDatabase. Without read-ahead the store gets
        // a null pointer.
        std::unique_ptr<StorePrefetch> prefetch;
        if (readAhead)
            prefetch = std::make_unique<StorePrefetch>(path);
        DatabaseHandler store(QStringLiteral("tst_damaged"));
        // connectedChanged is expected once on success and never on failure.
        QSignalSpy connected(&store, &DatabaseHandler::connectedChanged);
        const bool opened = store.connectDatabase(path, prefetch.get());
        // The lock is released right after the connect, so the long-lock row does not wait out the
        // full 60 s.
        lock.reset();

        QCOMPARE(store.connectionError(), expected);
        QCOMPARE(opened, expected == Error::None);
        QCOMPARE(store.isConnected(), opened);
        QCOMPARE(connected.count(), opened ? 1 : 0);
        if (opened) {
            QVERIFY(store.connectionErrorString().isEmpty());
            // On success all seeded tasks are loaded, and the failure checks below are skipped.
            QCOMPARE(store.getTasksHash().size(), TaskCount);
            return;
        }
        // Nothing half-loaded stays behind, and the user is told which file and why.
        QVERIFY(store.getTasksHash().isEmpty());
        QVERIFY(store.getAllObjects().isEmpty());
        const QString message = store.connectionErrorString();
        // A folder that cannot take the file is named itself.
        const QString named = damage == Damage::ReadOnlyFolder ? folder.path() : path;
        // The message is expected to give the path with the platform's native separators.
        QVERIFY2(message.contains(QDir::toNativeSeparators(named)), qPrintable(message));
        QVERIFY2(message.contains(reason), qPrintable(message));
        // The file is byte for byte as it was.
        QCOMPARE(fileDigest(path), before);
        // QFileInfo::exists follows the link, so a link whose target is gone counts as absent.
        QCOMPARE(QFileInfo::exists(path), damage != Damage::Missing && damage != Damage::BrokenLink);
        // The user's own modes stay as they were.
        if (damage == Damage::ReadOnlyFile)
            QCOMPARE(TestSupport::fileMode(path), 0400);
        // The folder's mode is checked, then write access is given back so QTemporaryDir can
        // remove it.
        if (damage == Damage::ReadOnlyFolder) {
            QCOMPARE(TestSupport::fileMode(folder.path()), 0500);
            QVERIFY(QFile::setPermissions(folder.path(),
                                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        }
    }

    // The template could not be copied for lack of space: the user is told
    // that, not that the file is missing.
    void missingFileOnAFullDiskIsNoSpace()
    {
        SmallDisk disk;
        // SmallDisk reports not mounted when it cannot mount, and the test is skipped then.
        if (!disk.isMounted())
            QSKIP("Mounting a small disk needs root.");
        QVERIFY(disk.fill());
        const QString path = disk.path() + QStringLiteral("/zelvo_data.db");

        DatabaseHandler store(QStringLiteral("tst_damaged"));
        // The file does not exist and the disk has no room left. The expected error is NoSpace,
        // not MissingFile, and no file may be left behind.
        QVERIFY(!store.connectDatabase(path));

        QCOMPARE(store.connectionError(), Error::NoSpace);
        const QString message = store.connectionErrorString();
        QVERIFY2(message.contains(QDir::toNativeSeparators(path)) && message.contains(QStringLiteral("no space")),
                 qPrintable(message));
        QVERIFY(!QFileInfo::exists(path));
    }

    // Five kinds of damage must give five different messages once the path is cut out of each.
    void everyReasonHasItsOwnMessage()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("zelvo_data.db"));
        QSet<QString> messages;
        for (Damage damage :
             {Damage::Missing, Damage::ZeroLength, Damage::RandomBytes, Damage::DamagedPage, Damage::FolderInPlace}) {
            // Clears whatever the previous round left at the path, a folder after FolderInPlace or
            // a file otherwise.
            QDir(path).removeRecursively();
            QFile::remove(path);
            QVERIFY(damage == Damage::Missing || QFile::copy(m_seeded, path));
            QVERIFY(damage == Damage::Missing
                    || QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
            QVERIFY(damageFile(path, damage));
            DatabaseHandler store(QStringLiteral("tst_damaged"));
            QVERIFY(!store.connectDatabase(path));
            // Removing the path leaves only the reason text to compare.
            messages.insert(store.connectionErrorString().remove(QDir::toNativeSeparators(path)));
        }
        QCOMPARE(messages.size(), 5);
    }

private:
    // Returns false when any step fails, so the caller's QVERIFY stops the row.
    static bool damageFile(const QString &path, Damage damage)
    {
        QFile file(path);
        switch (damage) {
        case Damage::None:
        case Damage::Missing:
        case Damage::LockedBriefly:
        case Damage::LockedTooLong:
            return true;
        case Damage::ZeroLength:
            // The file stays in place but holds zero bytes.
            return file.resize(0);
        case Damage::Truncated:
            // Keeps the first half, cutting the task table short.
            return file.resize(file.size() / 2);
        case Damage::RandomBytes: {
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                return false;
            // A fixed seed gives the same 64 KiB every run. They replace the whole contents.
            QRandomGenerator random(19);
            QByteArray bytes(64 * 1024, Qt::Uninitialized);
            for (char &byte : bytes)
                byte = static_cast<char>(random.bounded(256));
            return file.write(bytes) == bytes.size();
        }
        case Damage::DamagedPage: {
            // 8 KiB of garbage over the pages in the middle of the task table.
            if (!file.open(QIODevice::ReadWrite) || !file.seek(file.size() / 2 - 4096))
                return false;
            return file.write(QByteArray(8192, '\xA5')) == 8192;
        }
        case Damage::MissingColumn: {
            // Dropping the column through SQL leaves a readable database whose task table lacks
            // memo.
            QSqlDatabase seed = SeedConnection::open(path);
            const bool dropped = QSqlQuery(seed).exec(QStringLiteral("ALTER TABLE task DROP COLUMN memo"));
            SeedConnection::close(seed);
            return dropped;
        }
        case Damage::FolderInPlace:
            // An empty folder with the file's name takes its place.
            return QFile::remove(path) && QDir().mkdir(path);
        case Damage::DamagedIndexPage: {
            QSqlDatabase seed = SeedConnection::open(path);
            // The index's root page comes from sqlite_master, whose page numbers start at 1, so
            // page n starts at (n - 1) * pageSize. For example, root page 5 with 4096-byte pages
            // starts at offset 16384.
            const int rootPage =
                SeedConnection::scalar(seed,
                                       QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'index_uuid1'"))
                    .toInt();
            const int pageSize = SeedConnection::scalar(seed, QStringLiteral("PRAGMA page_size")).toInt();
            SeedConnection::close(seed);
            // A root page below 2 would mean page 1, which holds the file header, or 0 when the
            // index was not found (the invalid scalar reads as 0). Both refuse.
            if (rootPage < 2 || pageSize <= 0 || !file.open(QIODevice::ReadWrite)
                || !file.seek(qint64(rootPage - 1) * pageSize))
                return false;
            return file.write(QByteArray(pageSize, '\xA5')) == pageSize;
        }
        case Damage::ReadOnlyFile:
            // Owner read only; the test later expects mode 0400.
            return QFile::setPermissions(path, QFileDevice::ReadOwner);
        case Damage::ReadOnlyFolder:
            // Owner read and enter only; the test later expects mode 0500.
            return QFile::setPermissions(QFileInfo(path).absolutePath(),
                                         QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        case Damage::BrokenLink:
            // The real file is moved aside, and a symbolic link to a name that does not exist
            // takes its place.
            return QFile::rename(path, path + QStringLiteral(".elsewhere"))
                && QFile::link(path + QStringLiteral(".gone"), path);
        }
        // Reached only for a value no case handles.
        return false;
    }

    QTemporaryDir m_dir;
    QString m_seeded;
};

QTEST_GUILESS_MAIN(TestDamagedDatabase)
#include "tst_damageddatabase.moc"
