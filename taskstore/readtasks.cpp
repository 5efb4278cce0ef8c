#include "readtasks.h"

#include <algorithm>
#include <functional>

namespace {

bool byAddress(const ReadTasks::Slot &a, const ReadTasks::Slot &b)
{
    return std::less<const QVariantMap *>()(a.first, b.first);
}

void appendIndex(ReadTasks::Index &index, ReadTasks::Index &&later)
{
    if (index.isEmpty()) {
        index = std::move(later);
        return;
    }
    for (auto it = later.begin(); it != later.end(); ++it) {
        QVector<QVariantMap *> &tasks = index[it.key()];
        if (tasks.isEmpty()) {
            tasks = std::move(it.value());
        } else {
            // Exactly the room they need: a list grown by steps keeps up to
            // half of itself spare.
            tasks.reserve(tasks.size() + it->size());
            tasks.append(it.value());
        }
    }
    later.clear();
}

} // namespace

void ReadTasks::add(QVariantMap *task, DayEntries::DayFields day, const QString &id, const QString &parent,
                    const QString &context)
{
    day.task = task;
    m_places.emplace_back(task, static_cast<int>(m_days.size()));
    m_sortedPlaces = false;
    m_days.push_back(day);
    m_ids.push_back(id);
    m_byParent[parent].append(task);
    m_byContext[context].append(task);
    m_finished = false;
}

void ReadTasks::sortPlaces()
{
    if (!m_sortedPlaces)
        std::sort(m_places.begin(), m_places.end(), byAddress);
    m_sortedPlaces = true;
}

// The IDs of the tasks at the end of days, in their order.
void ReadTasks::hashIds(std::vector<QString> &ids, const std::vector<DayEntries::DayFields> &days)
{
    m_byId.reserve(m_byId.size() + static_cast<int>(ids.size()));
    const size_t first = days.size() - ids.size();
    for (size_t i = 0; i < ids.size(); ++i) {
        QVariantMap *&task = m_byId[ids[i]];
        m_sharedIds = m_sharedIds || task;
        task = days[first + i].task;
    }
    ids = {};
}

void ReadTasks::append(ReadTasks &&later)
{
    hashIds(m_ids, m_days);
    hashIds(later.m_ids, later.m_days);
    m_sharedIds = m_sharedIds || later.m_sharedIds;
    sortPlaces();
    later.sortPlaces();
    const auto offset = static_cast<int>(m_days.size());
    const auto middle = static_cast<std::ptrdiff_t>(m_places.size());
    m_places.reserve(m_places.size() + later.m_places.size());
    for (const Slot &slot : later.m_places)
        m_places.emplace_back(slot.first, slot.second + offset);
    std::inplace_merge(m_places.begin(), m_places.begin() + middle, m_places.end(), byAddress);
    m_days.reserve(m_days.size() + later.m_days.size());
    m_days.insert(m_days.end(), later.m_days.begin(), later.m_days.end());
    appendIndex(m_byParent, std::move(later.m_byParent));
    appendIndex(m_byContext, std::move(later.m_byContext));
    later = ReadTasks();
    m_finished = false;
}

bool ReadTasks::finish()
{
    hashIds(m_ids, m_days);
    sortPlaces();
    m_finished = !m_sharedIds;
    return m_finished;
}

void ReadTasks::freeTasks()
{
    for (const DayEntries::DayFields &day : m_days)
        delete day.task;
    *this = ReadTasks();
}
