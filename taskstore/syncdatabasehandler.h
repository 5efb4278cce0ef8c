#pragma once

#include "clock.h"
#include "objectrecord.h"

#include <QObject>

#include <memory>

class DatabaseCore;
class SyncDatabaseHandlerPrivate;

// The data store as the synchronisation engine sees it: a second handle on the
// database file, on Qt's default connection, with a cache of its own that is
// filled only on request. It never touches the application's store; the
// application refreshes its cache by ID afterwards.
//
// Calling order: connectDatabase; the server's changes between
// beginTransaction and commitChanges (or rollbackChanges); cacheContexts and
// cacheProjects; the change lists and the sends; clearCache; disconnectDatabase.
//
// Records written here are filtered to the columns of their table, and SYNCED
// and LOCAL are never taken from them: a record carrying SYNC is stored as
// synced with its own TIMESTAMP, any other as an unsent local change. Once the
// server accepted an object, markSynced (not an update) records that.
class TASKSTORE_EXPORT SyncDatabaseHandler : public QObject
{
    Q_OBJECT

public:
    explicit SyncDatabaseHandler(QObject *parent = nullptr);
    ~SyncDatabaseHandler() override;

    // Where "now" comes from for the change times this handler stamps.
    void setClock(const Clock &clock);

    // Opens an existing database file; nothing is loaded.
    bool connectDatabase(const QString &path);
    void disconnectDatabase();

    bool beginTransaction();
    // A refused commit is rolled back and reported as false.
    bool commitChanges();
    bool rollbackChanges();

    // Every context (or project and folder), whatever its state, with its tree.
    void cacheContexts();
    void cacheProjects();
    // Pointers handed out by the context, folder and project lists become invalid.
    void clearCache();

    // The local changes to send. Context, folder and project lists point into
    // this handler's cache; the task lists are new records owned by the caller,
    // with START and DUE as stored (seconds, or '' when unset).
    QList<QVariantMap *> getContextsToUpdate() const;
    QList<QVariantMap *> getContextsToDelete() const;
    QList<QVariantMap *> getFoldersToUpdate() const;
    QList<QVariantMap *> getFoldersToDelete() const;
    QList<QVariantMap *> getProjectsToUpdate() const;
    QList<QVariantMap *> getProjectsToDeleteOrComplete() const;
    QList<QVariantMap *> getTasksToUpdate() const;
    QList<QVariantMap *> getTasksToDeleteOrComplete() const;

    // Whether a removed object still holds something in use.
    bool projectHasTasks(const QVariantMap &project) const;
    bool projectHasActiveTasks(const QVariantMap &project) const;
    bool folderHasActiveObjects(const QVariantMap &folder) const;
    bool contextHasActiveObjects(const QVariantMap &context) const;

    // Re-files every task of a built-in project that got a new ID.
    bool updateTaskParents(const QString &oldId, const QString &newId);

    // Writes inside the engine's transaction: no signal, no cache change. An
    // active object written under removed ancestors revives them, as unsent
    // local changes (see takeRevivedProjectIds).
    bool createProject(const QVariantMap &record);
    bool updateProject(const QVariantMap &record);
    bool createContext(const QVariantMap &record);
    bool updateContext(const QVariantMap &record);
    bool createTask(const QVariantMap &record);
    bool updateTask(const QVariantMap &record);

    // Gives a predefined folder or demo context the server's ID and points
    // everything that used the old ID at the new one (marked unsent).
    bool updatePredefinedFolder(const QString &oldId, const QString &newId);
    bool updatePredefinedContext(const QString &oldId, const QString &newId);

    // After the server accepted an object, given the record as its list gave
    // it (its local TIMESTAMP): writes only SYNCED, LOCAL and the current time
    // as TIMESTAMP, and only while the row still holds every column of the
    // record as sent, so an edit made during the upload stays unsent (LOCAL
    // is cleared either way: the server holds the object now). False when a
    // statement failed; a row edited meanwhile counts as done.
    bool markSynced(const QVariantMap &sentRecord);

    // What the merge of a server object needs of its local copy.
    struct LocalVersion
    {
        bool exists = false;
        uint timestamp = 0;
        bool synced = false;
    };
    // The local copy's TIMESTAMP and SYNCED in the table ("task", "project" or
    // "context"), as the database holds them inside the current transaction.
    // The first lookup of a table reads all its rows in one query; this
    // handler's writes keep that in step, and it is read again after a
    // transaction ends or a write that moves IDs.
    LocalVersion localVersion(const QString &table, const QString &id) const;

    // Brings a removed or completed project, folder or context (a record of
    // this handler's cache) back to the active state as an unsent local
    // change, writing only its state and change time onto the row as it is
    // now; the record is then refreshed from the row. Removed ancestors come
    // back with it.
    bool restoreObjectState(QVariantMap *cachedRecord);

    // The projects and folders (contexts) brought back since the last call:
    // restored, or revived because an active object was written under them.
    QStringList takeRevivedProjectIds();
    QStringList takeRevivedContextIds();

    // Read from the database; a new record owned by the caller, or null.
    QVariantMap *getProjectById(const QString &id) const;
    QVariantMap *getContextById(const QString &id) const;
    QVariantMap *getTaskById(const QString &id) const;

    DatabaseCore *core() const;

private:
    bool restoreParentsStateIfNeeded(const QVariantMap &record);
    bool restoreContextsStateIfNeeded(const QVariantMap &record);

    std::unique_ptr<SyncDatabaseHandlerPrivate> d;
};
