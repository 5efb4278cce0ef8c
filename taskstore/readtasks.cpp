#include "readtasks.h"

#include "heapprefill.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>

namespace {

bool byAddress(const ReadTasks::Slot &a, const ReadTasks::Slot &b)
{
    return std::less<const QVariantMap *>()(a.first, b.first);
}

// Sorts the places by address. The records of one reading lie in long runs
// of rising addresses (each block of the thread's heap handed out in order),
// where a quicksort goes on to a heap sort: the runs are found and merged
// in pairs instead.
void sortByAddress(std::vector<ReadTasks::Slot>::iterator first, std::vector<ReadTasks::Slot>::iterator last)
{
    std::vector<std::vector<ReadTasks::Slot>::iterator> bounds{first};
    for (auto run = first; run != last;) {
        run = std::is_sorted_until(run, last, byAddress);
        bounds.push_back(run);
    }
    while (bounds.size() > 2) {
        std::vector<std::vector<ReadTasks::Slot>::iterator> merged{bounds.front()};
        for (size_t i = 0; i + 2 < bounds.size(); i += 2) {
            std::inplace_merge(bounds[i], bounds[i + 1], bounds[i + 2], byAddress);
            merged.push_back(bounds[i + 2]);
        }
        // An odd run left over stays as it is for the next round.
        if (bounds.size() % 2 == 0)
            merged.push_back(bounds.back());
        bounds = std::move(merged);
    }
}

// Room for this many in all, its pages filled in at once: the list is about
// to be filled, and a page that faults in on its own costs about twice as much.
template<typename T>
void reserveFilled(std::vector<T> &list, size_t size)
{
    list.reserve(size);
    HeapPrefill::fillPages(list.data() + list.size(), (list.capacity() - list.size()) * sizeof(T));
}

// Gives back the room of a list that holds far fewer than it has room for.
template<typename T>
void giveBackRoom(std::vector<T> &list)
{
    constexpr size_t SpareAlways = 1024;
    if (list.capacity() - list.size() > list.size() / 8 + SpareAlways)
        list.shrink_to_fit();
}

// A 64-bit print of the ID, four UTF-16 units at a time: equal IDs have
// equal prints, and among a million different IDs two equal prints are all
// but unheard of.
quint64 printOf(const QString &id)
{
    constexpr quint64 Multiplier = 0x9E3779B97F4A7C15ULL;
    const auto *units = reinterpret_cast<const char *>(id.constData());
    const size_t bytes = static_cast<size_t>(id.size()) * sizeof(QChar);
    quint64 print = bytes;
    size_t at = 0;
    for (; at + sizeof(quint64) <= bytes; at += sizeof(quint64)) {
        quint64 word;
        std::memcpy(&word, units + at, sizeof word);
        print = (print ^ word) * Multiplier;
        print ^= print >> 29;
    }
    quint64 rest = 0;
    std::memcpy(&rest, units + at, bytes - at);
    print = (print ^ rest) * Multiplier;
    return print ^ (print >> 32);
}

// Whether two of the prints may belong to the same ID. The prints are spread
// evenly over their range: dealt out by their highest bits into buckets of
// about four, only the few in one bucket are compared, instead of all of
// them sorted (a sort of 100 000 prints took longer than anything else the
// rows wait for once read).
bool printsMeet(const std::vector<quint64> &prints)
{
    if (prints.size() < 2)
        return false;
    constexpr int MostBits = 20;
    int bits = 1;
    while ((size_t(1) << bits) < prints.size() / 4 && bits < MostBits)
        ++bits;
    const int shift = 64 - bits;
    // Each bucket's start in dealt, then where its next print goes.
    std::vector<quint32> starts((size_t(1) << bits) + 1, 0);
    for (const quint64 print : prints)
        ++starts[(print >> shift) + 1];
    for (size_t i = 1; i < starts.size(); ++i)
        starts[i] += starts[i - 1];
    std::vector<quint32> next(starts.cbegin(), starts.cend() - 1);
    std::vector<quint64> dealt;
    reserveFilled(dealt, prints.size());
    dealt.resize(prints.size());
    for (const quint64 print : prints)
        dealt[next[print >> shift]++] = print;
    for (size_t bucket = 0; bucket + 1 < starts.size(); ++bucket) {
        const auto first = dealt.begin() + starts[bucket];
        const auto last = dealt.begin() + starts[bucket + 1];
        if (last - first < 2)
            continue;
        std::sort(first, last);
        if (std::adjacent_find(first, last) != last)
            return true;
    }
    return false;
}

// The tasks by their IDs, the later of two tasks of one ID standing for both;
// shared tells first whether two tasks may share an ID, and if so whether
// they do. The lists are taken over, so that this thread frees them; the
// tasks are read from their day entries (one per ID, from days on) before
// shared is told, and not after.
ReadTasks::IdHash hashed(std::vector<QString> ids, const DayEntries::DayFields *days, std::vector<quint64> prints,
                         std::promise<bool> shared)
{
    std::vector<QVariantMap *> tasks;
    tasks.reserve(ids.size());
    for (size_t i = 0; i < ids.size(); ++i)
        tasks.push_back(days[i].task);
    const bool mayShare = printsMeet(prints);
    prints = {};
    if (!mayShare)
        shared.set_value(false);
    ReadTasks::IdHash byId;
    byId.reserve(static_cast<int>(ids.size()));
    for (size_t i = 0; i < ids.size(); ++i)
        byId.insert(ids[i], tasks[i]);
    if (mayShare)
        shared.set_value(static_cast<size_t>(byId.size()) != ids.size());
    return byId;
}

} // namespace

void ReadTasks::add(QVariantMap *task, DayEntries::DayFields day, const QString &id, const QString &parent,
                    const QString &context)
{
    day.task = task;
    m_places.emplace_back(task, static_cast<int>(m_days.size()));
    m_days.push_back(day);
    m_ids.push_back(id);
    m_prints.push_back(printOf(id));
    m_parents.taskTexts.push_back(m_parents.texts.numberOf(parent));
    m_contexts.taskTexts.push_back(m_contexts.texts.numberOf(context));
    m_finished = false;
}

void ReadTasks::sortPlaces()
{
    const size_t sorted = m_placeRuns.empty() ? 0 : m_placeRuns.back();
    if (m_places.size() > sorted) {
        sortByAddress(m_places.begin() + static_cast<std::ptrdiff_t>(sorted), m_places.end());
        m_placeRuns.push_back(m_places.size());
    }
}

void ReadTasks::mergePlaces()
{
    sortPlaces();
    size_t sorted = 0;
    for (const size_t end : m_placeRuns) {
        std::inplace_merge(m_places.begin(), m_places.begin() + static_cast<std::ptrdiff_t>(sorted),
                           m_places.begin() + static_cast<std::ptrdiff_t>(end), byAddress);
        sorted = end;
    }
    m_placeRuns.clear();
    if (!m_places.empty())
        m_placeRuns.push_back(m_places.size());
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
    m_prints = {};
}

void ReadTasks::waitForIds()
{
    if (m_byIdMade.valid())
        m_byId = m_byIdMade.get();
}

ReadTasks::IdHash &ReadTasks::byId()
{
    waitForIds();
    return m_byId;
}

std::future<ReadTasks::IdHash> ReadTasks::takeById()
{
    if (m_byIdMade.valid())
        return std::move(m_byIdMade);
    std::promise<IdHash> made;
    made.set_value(std::move(m_byId));
    m_byId = {};
    return made.get_future();
}

void ReadTasks::reserve(size_t tasks)
{
    reserveFilled(m_days, tasks);
    reserveFilled(m_ids, tasks);
    reserveFilled(m_prints, tasks);
    reserveFilled(m_places, tasks);
    reserveFilled(m_parents.taskTexts, tasks);
    reserveFilled(m_contexts.taskTexts, tasks);
}

void ReadTasks::append(ReadTasks &&later)
{
    m_sharedIds = m_sharedIds || later.m_sharedIds;
    sortPlaces();
    later.sortPlaces();
    m_prints.insert(m_prints.end(), later.m_prints.begin(), later.m_prints.end());
    m_ids.insert(m_ids.end(), std::make_move_iterator(later.m_ids.begin()), std::make_move_iterator(later.m_ids.end()));
    const auto offset = static_cast<int>(m_days.size());
    const size_t placesBefore = m_places.size();
    m_places.reserve(m_places.size() + later.m_places.size());
    for (const Slot &slot : later.m_places)
        m_places.emplace_back(slot.first, slot.second + offset);
    for (const size_t end : later.m_placeRuns)
        m_placeRuns.push_back(placesBefore + end);
    m_days.reserve(m_days.size() + later.m_days.size());
    m_days.insert(m_days.end(), later.m_days.begin(), later.m_days.end());
    m_parents.append(std::move(later.m_parents));
    m_contexts.append(std::move(later.m_contexts));
    later = ReadTasks();
    m_finished = false;
}

bool ReadTasks::finish()
{
    waitForIds();
    std::future<bool> shared;
    if (m_byId.isEmpty() && !m_ids.empty()) {
        const size_t first = m_days.size() - m_ids.size();
        std::promise<bool> sharing;
        shared = sharing.get_future();
        m_byIdMade = std::async(std::launch::async, hashed, std::move(m_ids), m_days.data() + first,
                                std::move(m_prints), std::move(sharing));
        m_ids = {};
        m_prints = {};
    } else {
        hashIds(m_ids, m_days);
    }
    // The places and the lists by parent and by context touch nothing of
    // each other: the first two are made on threads of their own while this
    // one makes the third.
    std::future<void> places = std::async(std::launch::async, [this] { mergePlaces(); });
    std::future<void> parents = std::async(std::launch::async, [this] { fileLinks(m_parents, m_byParent); });
    fileLinks(m_contexts, m_byContext);
    parents.get();
    places.get();
    m_sharedIds = m_sharedIds || (shared.valid() && shared.get());
    // The cache keeps these two lists: room made ahead for many more tasks
    // than came (a file of many removed rows) is given back.
    giveBackRoom(m_days);
    giveBackRoom(m_places);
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
