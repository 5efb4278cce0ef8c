#pragma once

#include "clock.h"
#include "objectrecord.h"

#include <QDate>
#include <QDateTime>
#include <QFuture>
#include <QHash>
#include <QObject>

#include <memory>

class DatabaseCore;
class DatabaseHandlerPrivate;
class StorePrefetch;

// The application's data store: the one object through which the handlers,
// models and screens read and change tasks, projects, folders and contexts.
//
// Record pointers handed out stay valid until the cache is cleared: on
// reloadDatabase() the old records are freed only after databaseReloaded()
// has been handled; on disconnectDatabase() they are freed at once.
class TASKSTORE_EXPORT DatabaseHandler : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool connected READ isConnected NOTIFY connectedChanged)
    Q_PROPERTY(QString connectionErrorString READ connectionErrorString NOTIFY connectionErrorChanged)
    Q_PROPERTY(WriteError lastWriteError READ lastWriteError NOTIFY lastWriteErrorChanged)
    Q_PROPERTY(QString lastWriteErrorString READ lastWriteErrorString NOTIFY lastWriteErrorChanged)
    Q_PROPERTY(bool dataFileLost READ isDataFileLost NOTIFY dataFileLostChanged)
    Q_PROPERTY(QString filePath READ filePath NOTIFY dataFileLostChanged)

public:
    static const QString ConnectionName;

    explicit DatabaseHandler(const QString &connectionName, QObject *parent = nullptr);
    ~DatabaseHandler() override;

    // Created on first use on the connection "zelvora_app"; lives until the process ends.
    static DatabaseHandler *instance();

    // Where "now" and "today" come from (the system clock by default).
    void setClock(const Clock &clock);
    const Clock &clock() const;

    // Why the last connectDatabase() failed.
    enum class ConnectionError {
        None,
        MissingFile,
        FolderInPlace,
        EmptyFile,
        Unreadable,
        // A file of another kind, or an SQLite database without the object tables.
        NotTaskDatabase,
        // A page, table or column the load needs cannot be read.
        Damaged,
        // Another program held a lock longer than ConnectLockWaitMs.
        Locked,
        // The user took away the owner's right to write the file.
        ReadOnly,
        // The folder of the file is missing, not a folder, or cannot be written to.
        FolderUnusable,
        // The file is missing and there is no room to make it.
        NoSpace,
        // A link in place of the file whose target does not exist.
        BrokenLink,
    };
    Q_ENUM(ConnectionError)
    // How long connecting waits for another program's lock; later statements
    // wait DatabaseCore::BusyTimeoutMs.
    static constexpr int ConnectLockWaitMs = 5000;

    // Why the last create or update that failed was not stored; None after
    // one that succeeded. The batch forms report through their caller.
    enum class WriteError {
        None,
        DiskFull,
        ReadOnly,
        // Another program (or the other store) held a lock longer than the wait.
        InUse,
        // SQLite cannot make its journal beside the file.
        FolderUnwritable,
        Damaged,
        // The file was removed or replaced while open (see isDataFileLost).
        FileGone,
        // Turned down before anything was written (no name, a task in a folder).
        Refused,
        Failed,
    };
    Q_ENUM(WriteError)
    WriteError lastWriteError() const;
    // For the user, in their language: what happened and what they can do;
    // empty after a write that succeeded.
    QString lastWriteErrorString() const;

    // Connection, loading and refresh. Connecting succeeds only when every
    // object could be read and SQLite's quick check finds the file whole;
    // otherwise the file stays closed and untouched. With a prefetch of the
    // same file, the rows it read are filed instead of being read again
    // (when it read them all and the file has not been written since).
    bool connectDatabase(const QString &path, StorePrefetch *prefetch = nullptr);
    ConnectionError connectionError() const;
    // For the user, in their language: the file, the reason and what they can
    // do; empty after a successful connection.
    QString connectionErrorString() const;
    void disconnectDatabase();
    void reloadDatabase();

    // The open file, or where it stood.
    QString filePath() const;
    // The open file was removed or replaced since it was opened (found at a
    // write and by a watch on its folder): the records live on in the open
    // connection and the cache only, and nothing more can be written.
    bool isDataFileLost() const;
    // Writes every record of the lost file into a new file and goes on with
    // that one; the path of the new file, or empty when it failed or the
    // file is not lost (it came back in its place). The new
    // file takes the old path when nothing stands there; a file put there
    // since is left as it is and the new one goes beside it.
    QString saveIntoNewFile();
    // The records went into a file beside the path they were opened from,
    // because another file stood there: the file at the path is not theirs.
    bool isSavedAside() const;
    // Keeps a copy of the open file as it is beside it, then rebuilds every
    // index from the rows (for indexes that no longer match them). The
    // copy's path, or empty when either step failed; nothing is rebuilt
    // without the copy.
    QString repairIndexes();
    void createCalendarInfoTable();
    void updateContextsCache(const QStringList &ids);
    void updateProjectsCache(const QStringList &ids);
    void updateTasksCache(const QStringList &ids);
    // After the built-in projects' IDs changed (given those they had before).
    void updateBuildInProjects(const QString &previousZelvoBoxId, const QString &previousOneStepActionsId);
    QList<QVariantMap *> getAllObjects() const;
    QHash<QString, QVariantMap *> getProjectsHash() const;
    QHash<QString, QVariantMap *> getContextsHash() const;
    QHash<QString, QVariantMap *> getTasksHash() const;
    bool isConnected() const;
    // The last connection or reload read every table whole: a task the cache
    // then lacks is removed or not in the file. A reload that failed part way
    // leaves the cache short until the next one succeeds.
    bool isLoadedWhole() const;

    // Writes. The top-level forms (no changed list, no written record) are one
    // transaction each and emit one signal after the commit; the batch forms
    // run inside their caller's transaction and emit nothing.
    bool createProject(const QVariantMap &record);
    bool updateProject(const QVariantMap &record, QList<QVariantMap> *changed = nullptr,
                       QVariantMap *written = nullptr);
    bool createTask(const QVariantMap &record);
    bool updateTask(const QVariantMap &record, QVariantMap *written = nullptr);
    bool createContext(const QVariantMap &record);
    bool updateContext(const QVariantMap &record, QList<QVariantMap> *changed = nullptr);
    // Moves every task filed under oldParentId to newParentId (no transaction of its own).
    bool updateTaskParents(const QString &oldParentId, const QString &newParentId);
    // The removed tasks of a project, read from the database; owned by the caller.
    QList<QVariantMap *> getDeletedProjectTasks(const QString &projectId) const;

    // Queries. Results are cache pointers, except that getTaskById of a removed
    // task gives a record the store keeps until its cache is cleared.
    QVariantMap *getTaskById(const QString &id) const;
    QVariantMap *getProjectById(const QString &id) const;
    QVariantMap *getContextById(const QString &id) const;
    QList<QVariantMap *> getProjectTasks(const QString &projectId) const;
    QList<QVariantMap *> getContextTasks(const QString &contextId) const;
    QList<QVariantMap *> getNestedObjects(const QString &folderId) const;
    QList<QVariantMap *> getContextChildren(const QString &contextId) const;
    QList<QVariantMap *> getContextProjects(const QString &contextId) const;
    QList<QVariantMap *> getProjectTree() const;
    QList<QVariantMap *> getContextTree() const;
    void regenerateProjectTree() const;
    void regenerateContextTree() const;
    // Active tasks with a PERIOD, ordered by PERIOD (ties in the order the
    // tasks entered the cache).
    QList<QVariantMap *> getActiveRepeatedTasks() const;
    // Changes whenever any cached task changes, appears or goes, and on every
    // load or reload: what is worked out from the tasks holds while it stays.
    quint64 taskRevision() const;
    QList<QVariantMap *> getDayTasks(const QDate &date) const;
    int getActiveDayTaskCount(const QDateTime &dateTime) const;
    Q_INVOKABLE int getOverdueDayTaskCount(const QDateTime &dateTime) const;
    Q_INVOKABLE int getContextTaskCount(const QString &contextId) const;
    Q_INVOKABLE int getProjectTaskCount(const QString &projectId) const;
    Q_INVOKABLE int getProjectOverdueTaskCount(const QString &projectId) const;

    // Calendar bookkeeping: which tasks have an event in the linked calendar
    // and which changed since it was written. One row per exported task.
    // The event reports take the task's values the event was written from:
    // the task stays marked as changed unless its row still holds each of
    // them, so an edit made while the request was under way goes out next time.
    QList<QVariantMap *> getCalendarTasksToCreate() const;
    void handleCalendarTaskCreated(const QString &taskId, const QVariantMap &sent = {});
    QList<QVariantMap *> getCalendarTasksToUpdate() const;
    void handleCalendarTaskUpdated(const QString &taskId, const QVariantMap &sent = {});
    QStringList getCalendarTasksToDelete() const;
    // An event report of an export run: a new or rewritten event (created),
    // or an update or deletion done; sent as for the reports above.
    struct CalendarReport
    {
        QString taskId;
        QVariantMap sent;
        bool created = false;
    };
    // Records the reports in one transaction on a connection of the store's
    // own, off the calling thread and after those given before: an export
    // run's bookkeeping costs the window no write to the disk. The future
    // tells whether they were written; when not, the next run writes those
    // events again, as those of changed tasks. The lists above, the clearing
    // and disconnecting wait for the reports given before.
    QFuture<bool> recordCalendarReports(const QList<CalendarReport> &reports);
    void clearCalendarInfoTable();
    // Forgets every exported event but those of removed tasks still owed a
    // deletion: after a new link the rest is exported again, and those events go.
    void clearCalendarInfoKeepingDeletions();

    // The SQL core, for the store's own helpers and tests.
    DatabaseCore *core() const;

Q_SIGNALS:
    void contextAdded(QVariantMap context);
    void contextUpdated(QVariantMap context);
    void taskAdded(QVariantMap task);
    void taskUpdated(QVariantMap task);
    void projectAdded(QVariantMap project);
    void projectUpdated(QVariantMap project);
    void connectedChanged(bool connected);
    void connectionErrorChanged();
    void lastWriteErrorChanged();
    void dataFileLostChanged();
    void databaseReloaded();

private:
    std::unique_ptr<DatabaseHandlerPrivate> d;
};
