#include "readtasks.h"

#include <algorithm>
#include <functional>

namespace {

bool byAddress(const ReadTasks::Slot &a, const ReadTasks::Slot &b)
{
    return std::less<const QVariantMap *>()(a.first, b.first);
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
    m_parents.taskTexts.push_back(m_parents.texts.numberOf(parent));
    m_contexts.taskTexts.push_back(m_contexts.texts.numberOf(context));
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
    // A smaller reserve() would shrink the hash that reserve(tasks) made.
    const int needed = m_byId.size() + static_cast<int>(ids.size());
    if (needed > m_byId.capacity())
        m_byId.reserve(needed);
    const size_t first = days.size() - ids.size();
    for (size_t i = 0; i < ids.size(); ++i) {
        QVariantMap *&task = m_byId[ids[i]];
        m_sharedIds = m_sharedIds || task;
        task = days[first + i].task;
    }
    ids = {};
}

void ReadTasks::reserve(size_t tasks)
{
    m_days.reserve(tasks);
    m_places.reserve(tasks);
    m_parents.taskTexts.reserve(tasks);
    m_contexts.taskTexts.reserve(tasks);
    m_byId.reserve(static_cast<int>(tasks));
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
    m_parents.append(std::move(later.m_parents));
    m_contexts.append(std::move(later.m_contexts));
    later = ReadTasks();
    m_finished = false;
}

bool ReadTasks::finish()
{
    hashIds(m_ids, m_days);
    sortPlaces();
    fileLinks(m_parents, m_byParent);
    fileLinks(m_contexts, m_byContext);
    m_finished = !m_sharedIds;
    return m_finished;
}

// The tasks added since the lists were last finished go after those filed.
void ReadTasks::fileLinks(Links &links, Index &index)
{
    if (links.taskTexts.empty())
        return;
    Index added = links.index(m_days);
    links = {};
    if (index.isEmpty()) {
        index = std::move(added);
        return;
    }
    for (auto it = added.begin(); it != added.end(); ++it) {
        QVector<QVariantMap *> &tasks = index[it.key()];
        tasks.reserve(tasks.size() + it->size());
        tasks.append(it.value());
    }
}

void ReadTasks::freeTasks()
{
    for (const DayEntries::DayFields &day : m_days)
        delete day.task;
    *this = ReadTasks();
}

void ReadTasks::Links::append(Links &&later)
{
    std::vector<int> numbers;
    numbers.reserve(later.texts.texts().size());
    for (const QString &text : later.texts.texts())
        numbers.push_back(texts.numberOf(text));
    taskTexts.reserve(taskTexts.size() + later.taskTexts.size());
    for (const int number : later.taskTexts)
        taskTexts.push_back(numbers[static_cast<size_t>(number)]);
    later = {};
}

// The lists of the tasks at the end of days, one per text.
ReadTasks::Index ReadTasks::Links::index(const std::vector<DayEntries::DayFields> &days) const
{
    const size_t first = days.size() - taskTexts.size();
    const std::vector<QString> &keys = texts.texts();
    std::vector<int> counts(keys.size(), 0);
    for (const int number : taskTexts)
        ++counts[static_cast<size_t>(number)];
    Index index;
    index.reserve(static_cast<int>(keys.size()));
    std::vector<QVector<QVariantMap *> *> lists(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        lists[i] = &index[keys[i]];
        lists[i]->reserve(counts[i]);
    }
    for (size_t i = 0; i < taskTexts.size(); ++i)
        lists[static_cast<size_t>(taskTexts[i])]->append(days[first + i].task);
    return index;
}
