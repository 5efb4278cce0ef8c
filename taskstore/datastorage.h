#pragma once

#include "objectrecord.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class QSqlRecord;
class ReadTasks;
namespace DayEntries {
struct DayFields;
}
class DataStoragePrivate;

// The in-memory cache of one store: every cached context, project, folder and
// task, the task indexes by project and by context, and the two trees.
//
// Ownership and lifetime: the cache owns every record it hands out. A pointer
// stays valid until the records are freed (clearCache or freeRetiredRecords).
// An update changes a cached record in place. A record that becomes deleted
// leaves every index and tree at once but is only freed with the rest of the
// cache, so pointers taken earlier stay usable.
//
// Reloading: call retireCache(), load again, emit the reload signal and only
// then freeRetiredRecords(), so that anyone still holding an old pointer while
// handling the signal never reads freed memory.
//
// Every walk along PARENT chains keeps a visited set: a parent cycle in the
// data ends the walk and leaves the records of the cycle out of the tree.
class TASKSTORE_EXPORT DataStorage
{
public:
    DataStorage();
    ~DataStorage();
    DataStorage(const DataStorage &) = delete;
    DataStorage &operator=(const DataStorage &) = delete;

    // A new record (owned by the caller) with one upper-cased key per field.
    static QVariantMap *createObjectFromRecord(const QSqlRecord &row);

    // Loading, on an empty cache.
    void saveContexts(const QList<QSqlRecord> &rows);
    void saveProjects(const QList<QSqlRecord> &rows);
    void saveTasks(const QList<QSqlRecord> &rows);
    // The same one record at a time, as DatabaseCore::readRecords makes them
    // (dates as the database holds them); the cache takes the record over.
    void saveContextRecord(QVariantMap *record);
    void saveProjectRecord(QVariantMap *record);
    void saveTaskRecord(QVariantMap *record);
    // The same for records already in the record form.
    void saveReadContext(QVariantMap *record);
    void saveReadProject(QVariantMap *record);
    // Room for that many more tasks, before a load files them.
    void reserveTasks(int count);
    // Files the tasks a load read, in their order, emptying tasks: a cache
    // without tasks takes the finished lists over whole, any other files
    // them one at a time.
    void saveReadTasks(ReadTasks &tasks);
    // Adds the tasks of the rows that are not cached yet.
    void addTasks(const QList<QSqlRecord> &rows);
    // The cached task of the row's id, else a new uncached record owned by the
    // caller (dates converted), else null for an empty id.
    QVariantMap *getTaskFromRecord(const QSqlRecord &row) const;

    // Lookups: pointers into the cache.
    QHash<QString, QVariantMap *> getContextsHash() const;
    QList<QVariantMap *> getContextTree() const;
    // "" gives the tasks without a context.
    QList<QVariantMap *> getContextTasks(const QString &contextId) const;
    QVariantMap *getContextById(const QString &id) const;
    QHash<QString, QVariantMap *> getTasksHash() const;
    QVariantMap *getTaskById(const QString &id) const;
    QList<QVariantMap *> getProjectTasks(const QString &projectId) const;
    QHash<QString, QVariantMap *> getProjectsHash() const;
    QList<QVariantMap *> getProjectTree() const;
    QVariantMap *getProjectById(const QString &id) const;
    // In the order of the IDs; IDs not cached are skipped, duplicates repeat.
    QList<QVariantMap *> getTasks(const QStringList &ids) const;

    // The cached tasks of a date's day list, in the order they entered the
    // cache (the file's order at loading, then creation). The day runs from
    // its 00:00 to the next day's 00:00, both read as UTC, and START and DUE
    // compare as the database holds them: unset ('' or 0) and text count as
    // later than any time, NULL as neither earlier nor later.
    // - today: active tasks that do not repeat and were due before the day,
    //   or are due within it, or are due later with no start or one before
    //   the day ends, or have no due time and a start before the day ends;
    //   completed tasks due within the day;
    // - a later day: the same without the tasks due before the day;
    // - an earlier day: every task due within the day.
    // An invalid date gives an empty list.
    QList<QVariantMap *> getDayTasks(const QDate &date, const QDate &today) const;
    // What the calendar marks on a day: of the tasks of the day's list (as
    // getDayTasks gives it), those not completed whose DUE, as the record
    // holds it, lies within the day (active) or before it (overdue), counted
    // at the day's 00:00. Worked out for the days around the date in one
    // pass and kept until the tasks or today change.
    struct DayCounts
    {
        int active = 0;
        int overdue = 0;
    };
    DayCounts getDayCounts(const QDate &date, const QDate &today) const;
    // The same counted at a moment, in UTC like the stored dates, on its
    // day: active those due from the moment to the day's end, overdue those
    // due before the moment.
    // The due dates of the day's list are kept in order until the tasks or
    // today change or another day is asked, so that the counts at any moment
    // of the day cost a lookup.
    DayCounts getDayCountsAt(const QDateTime &moment, const QDate &today) const;
    // The cached tasks in state 0 with a PERIOD that is not empty, ordered by
    // PERIOD (as SQLite orders texts: by their UTF-8 bytes), tasks with the
    // same PERIOD in the order they entered the cache.
    QList<QVariantMap *> getActiveRepeatedTasks() const;
    // Changes whenever a cached task is added, changed, refreshed, refiled or
    // dropped, and when the cache is cleared; never repeats a value, even
    // across instances. What is worked out from the tasks can be kept while
    // it stays the same.
    quint64 taskRevision() const;

    // Sets TIMESTAMP of each listed record that is cached.
    void updateProjectsTimestamp(const QStringList &ids, unsigned int timestamp);
    void updateContextsTimestamp(const QStringList &ids, unsigned int timestamp);

    // Trees: LEVEL, CHILDREN and the root lists. The context tree ends with
    // "No context", the project tree with the One Step Actions entry.
    void generateContextTree();
    void generateProjectTree();
    // The cached record of the ID with its LEVEL settled, or null when the ID
    // is not cached or its parent chain is broken or circular.
    QVariantMap *getParentContext(const QString &id);
    QVariantMap *getParentProject(const QString &id);
    // The direct children (CHILDREN) of a cached project or folder; else empty.
    QList<QVariantMap *> getNestedObjects(const QString &folderId) const;
    // The direct children (CHILDREN) of a cached context; else empty.
    QList<QVariantMap *> getNestedContexts(const QString &contextId) const;
    // The cached records whose PARENT is the ID: its CHILDREN and those whose
    // link to it the tree leaves out because it closes a parent cycle. The
    // cascades of the store go through these.
    QList<QVariantMap *> getChildObjects(const QString &folderId) const;
    QList<QVariantMap *> getChildContexts(const QString &contextId) const;
    // Every cached project and folder below a folder (or every context below a
    // context), found through the cache by ID, the deepest first: the order in
    // which a cascade updates them before the object itself.
    QList<QVariantMap *> getAllNestedProjects(const QString &folderId) const;
    QList<QVariantMap *> getAllNestedContexts(const QString &contextId) const;
    // Re-files the tasks of the default built-in project IDs, and of the IDs
    // they had before the current ones, under the current ones, and gives the
    // One Step Actions entry the current ID.
    void updateBuildInProjects(const QString &previousZelvoBoxId, const QString &previousOneStepActionsId);
    // Re-files the cached tasks indexed under oldParentId under newParentId.
    void updateTaskParents(const QString &oldParentId, const QString &newParentId);

    // A created object (dates as seconds). createContext and createProject
    // write LEVEL back into the caller's record.
    void createContext(QVariantMap &record);
    void createProject(QVariantMap &record);
    void createTask(QVariantMap &record);

    // An updated object (dates as seconds, no LEVEL, CHILDREN or LOCAL).
    // A deleted state drops the record from every index and tree. An update
    // of an object that is not cached does nothing. updateProject writes
    // LEVEL back into the caller's record when it moves a project.
    void updateContext(QVariantMap &record);
    void updateProject(QVariantMap &record);
    void updateTask(QVariantMap &record);

    // Rows re-read after a synchronisation: refresh, add or drop each record;
    // the context and project forms regenerate their tree.
    void updateContexts(const QList<QSqlRecord> &rows);
    void updateProjects(const QList<QSqlRecord> &rows);
    void updateTasks(const QList<QSqlRecord> &rows);

    // Empties every hash, index and tree and frees all records.
    void clearCache();
    // Empties every hash, index and tree like clearCache, but keeps the
    // records (and the pseudo entries) alive until freeRetiredRecords().
    void retireCache();
    void freeRetiredRecords();

private:
    std::unique_ptr<DataStoragePrivate> d;
};
