#include "readtasks.h"

#include <algorithm>
#include <functional>

namespace {

void appendIndex(ReadTasks::Index &index, ReadTasks::Index &&later)
{
    if (index.isEmpty()) {
        index = std::move(later);
        return;
    }
    for (auto it = later.begin(); it != later.end(); ++it) {
        QVector<QVariantMap *> &tasks = index[it.key()];
        if (tasks.isEmpty())
            tasks = std::move(it.value());
        else
            tasks.append(it.value());
    }
    later.clear();
}

} // namespace

void ReadTasks::add(QVariantMap *task, DayEntries::DayFields day, const QString &id, const QString &parent,
                    const QString &context)
{
    day.task = task;
    m_days.push_back(day);
    m_ids.push_back(id);
    m_byParent[parent].append(task);
    m_byContext[context].append(task);
    m_finished = false;
}

void ReadTasks::append(ReadTasks &&later)
{
    m_days.reserve(m_days.size() + later.m_days.size());
    m_days.insert(m_days.end(), later.m_days.begin(), later.m_days.end());
    m_ids.reserve(m_ids.size() + later.m_ids.size());
    m_ids.insert(m_ids.end(), std::make_move_iterator(later.m_ids.begin()),
                 std::make_move_iterator(later.m_ids.end()));
    appendIndex(m_byParent, std::move(later.m_byParent));
    appendIndex(m_byContext, std::move(later.m_byContext));
    later = ReadTasks();
    m_finished = false;
}

bool ReadTasks::finish()
{
    m_byId.clear();
    m_byId.reserve(static_cast<int>(m_ids.size()));
    for (size_t i = 0; i < m_ids.size(); ++i) {
        QVariantMap *&task = m_byId[m_ids[i]];
        if (task) {
            m_byId.clear();
            return false;
        }
        task = m_days[i].task;
    }
    // The IDs live on in the records and the hash.
    m_ids = {};
    m_slots.clear();
    m_slots.reserve(m_days.size());
    for (size_t i = 0; i < m_days.size(); ++i)
        m_slots.emplace_back(m_days[i].task, static_cast<int>(i));
    const std::less<const QVariantMap *> before;
    std::sort(m_slots.begin(), m_slots.end(), [before](const Slot &a, const Slot &b) { return before(a.first, b.first); });
    m_finished = true;
    return true;
}

void ReadTasks::freeTasks()
{
    for (const DayEntries::DayFields &day : m_days)
        delete day.task;
    *this = ReadTasks();
}
