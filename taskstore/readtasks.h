#pragma once

#include "dayfields.h"
#include "taskstore_export.h"

#include <QHash>
#include <QString>
#include <QVariantMap>
#include <QVector>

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
    using Slot = std::pair<const QVariantMap *, int>;

    // Files the task after those added before, with its day entry and the
    // texts of its ID, PARENT and CONTEXT.
    void add(QVariantMap *task, DayEntries::DayFields day, const QString &id, const QString &parent,
             const QString &context);
    // Files the later tasks after these, emptying later.
    void append(ReadTasks &&later);
    // Finishes the lists the cache keeps by ID; false, leaving them
    // unfinished, when two tasks share an ID (the cache then files the tasks
    // one at a time, and the later one stands for both).
    bool finish();

    bool isFinished() const { return m_finished; }
    size_t size() const { return m_days.size(); }
    // Each task's day entry, with the task, in the order they were added.
    std::vector<DayEntries::DayFields> &days() { return m_days; }
    // The tasks by PARENT and by CONTEXT (an empty text too), each key's
    // tasks in the order they were added.
    Index &byParent() { return m_byParent; }
    Index &byContext() { return m_byContext; }
    // Once finished: the tasks by ID, and each task's place in days() in a
    // vector sorted by the task's address.
    QHash<QString, QVariantMap *> &byId() { return m_byId; }
    std::vector<Slot> &slots() { return m_slots; }

    // Deletes every task and empties the lists.
    void freeTasks();

private:
    std::vector<DayEntries::DayFields> m_days;
    std::vector<QString> m_ids;
    Index m_byParent;
    Index m_byContext;
    QHash<QString, QVariantMap *> m_byId;
    std::vector<Slot> m_slots;
    bool m_finished = false;
};
