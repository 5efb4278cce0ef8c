#pragma once

#include "dayfields.h"
#include "taskstore_export.h"
#include "textnumbers.h"

#include <QHash>
#include <QString>
#include <QVariantMap>
#include <QVector>

#include <future>
#include <utility>
#include <vector>

// The tasks a load read, filed ahead on the threads that read them into the
// lists the cache keeps, so that the cache only takes the lists over. The
// tasks must come in the record form; their records belong to whoever holds
// them.
class TASKSTORE_EXPORT ReadTasks
{
public:
    using Index = QHash<QString, QVector<QVariantMap *>>;
    using IdHash = QHash<QString, QVariantMap *>;
    using Slot = std::pair<const QVariantMap *, int>;

    // Files the task after those added before, with its day entry and the
    // texts of its ID, PARENT and CONTEXT.
    void add(QVariantMap *task, DayEntries::DayFields day, const QString &id, const QString &parent,
             const QString &context);
    // Sorts the places of the tasks added since by address: done on the
    // thread that added them, it spares the thread that appends them.
    void sortPlaces();
    // Makes room for this many tasks in all, so that the tasks added or the
    // parts appended after fill the lists in place instead of moving them to
    // larger ones; the room's pages are filled in at once.
    void reserve(size_t tasks);
    // Files the later tasks (their places sorted, not finished) after these,
    // emptying later.
    void append(ReadTasks &&later);
    // Finishes the lists; false when two tasks share an ID (the cache then
    // files the tasks one at a time, and the later one stands for both).
    // When no list was finished before, the hash by ID is made on a thread of
    // its own from here on (byId() waits for it), and only whether two tasks
    // share an ID is waited for: nothing at the start looks a task up by its
    // ID, and a hash of many tasks takes long to fill.
    bool finish();

    bool isFinished() const { return m_finished; }
    size_t size() const { return m_days.size(); }
    // Each task's day entry, with the task, in the order they were added.
    std::vector<DayEntries::DayFields> &days() { return m_days; }
    // Once finished: the tasks by PARENT and by CONTEXT (an empty text too),
    // each key's tasks in the order they were added, with exactly the room
    // they need; the tasks by ID; and each task's place in days() in a
    // vector sorted by the task's address.
    Index &byParent() { return m_byParent; }
    Index &byContext() { return m_byContext; }
    IdHash &byId();
    std::vector<Slot> &places() { return m_places; }
    // Once finished: the tasks by ID, made or still being made, taken away.
    std::future<IdHash> takeById();

    // Deletes every task and empties the lists.
    void freeTasks();

private:
    // The texts of one key the tasks were added with, until the lists are
    // finished, and each task's text by its number: vectors that a reading
    // thread frees whole, where the lists' hash would leave holes among its
    // records.
    struct Links
    {
        TextNumbers texts;
        std::vector<int> taskTexts;

        void append(Links &&later);
        Index index(const std::vector<DayEntries::DayFields> &days) const;
    };

    void hashIds(std::vector<QString> &ids, const std::vector<DayEntries::DayFields> &days);
    void waitForIds();
    void mergePlaces();
    void fileLinks(Links &links, Index &index);

    std::vector<DayEntries::DayFields> m_days;
    // The IDs of the tasks not in m_byId yet, the last ones added, and a
    // 64-bit print of each: tasks of two different prints never share an ID.
    std::vector<QString> m_ids;
    std::vector<quint64> m_prints;
    Links m_parents;
    Links m_contexts;
    Index m_byParent;
    Index m_byContext;
    IdHash m_byId;
    // m_byId while a thread of its own makes it.
    std::future<IdHash> m_byIdMade;
    // Runs of places, each sorted, up to each of m_placeRuns: the parts'
    // runs are merged once the lists are finished, beside the making of the
    // hash by ID.
    std::vector<Slot> m_places;
    std::vector<size_t> m_placeRuns;
    bool m_sharedIds = false;
    bool m_finished = false;
};
