#include "datastorage.h"

#include "databasecore.h"
#include "dayfields.h"
#include "parentchain.h"
#include "partedrange.h"
#include "predefineddatahelper.h"
#include "readtasks.h"
#include "recordfield.h"

#include <QHash>
#include <QMultiHash>
#include <QSet>
#include <QSqlRecord>
#include <QVector>
#include <QtMath>

#include <algorithm>
#include <atomic>
#include <functional>
#include <future>
#include <iterator>
#include <numeric>
#include <unordered_map>
#include <vector>

namespace {

using namespace DayEntries;

// Whether left comes before right in the order of their UTF-8 forms (the
// order of code points), read from the UTF-16 units: they order alike but
// for the surrogates, which stand for code points above every other unit.
bool beforeInUtf8(const QString &left, const QString &right)
{
    const auto weight = [](ushort unit) -> int {
        if (unit < 0xD800)
            return unit;
        return unit < 0xE000 ? unit + 0x2000 : unit - 0x800;
    };
    const int length = std::min(left.size(), right.size());
    for (int i = 0; i < length; ++i) {
        const ushort leftUnit = left.at(i).unicode();
        const ushort rightUnit = right.at(i).unicode();
        if (leftUnit != rightUnit)
            return weight(leftUnit) < weight(rightUnit);
    }
    return left.size() < right.size();
}

using RecordHash = QHash<QString, QVariantMap *>;
using RecordList = QList<QVariantMap *>;
// Tasks by project or context ID, each key's tasks in the order they were
// indexed: one list per key costs far less than one hash node per task.
using TaskIndex = QHash<QString, QVector<QVariantMap *>>;

void addToIndex(TaskIndex &index, const QString &key, QVariantMap *task)
{
    index[key].append(task);
}

void removeFromIndex(TaskIndex &index, const QString &key, QVariantMap *task)
{
    const auto tasks = index.find(key);
    if (tasks == index.end())
        return;
    tasks->removeAll(task);
    if (tasks->isEmpty())
        index.erase(tasks);
}

// The tasks of a key, the most recently indexed first.
RecordList indexedTasks(const TaskIndex &index, const QString &key)
{
    RecordList result;
    const auto tasks = index.constFind(key);
    if (tasks == index.cend())
        return result;
    result.reserve(tasks->size());
    std::copy(tasks->crbegin(), tasks->crend(), std::back_inserter(result));
    return result;
}

bool isDeletedContextState(int state)
{
    return state == DeletedObjectState;
}

bool isDeletedObjectState(int state)
{
    return (state & DeletedObjectState) != 0;
}

QString textOf(const QVariantMap *record, const QString &key)
{
    return record->value(key).toString();
}

RecordList childrenOf(const QVariantMap *record)
{
    return record->value(RecordKey::Children).value<RecordList>();
}

void setChildren(QVariantMap *record, const RecordList &children)
{
    record->insert(RecordKey::Children, QVariant::fromValue(children));
}

// Writes the caller's keys into the cached record. LEVEL and CHILDREN belong
// to the cache's trees: a caller's copy of them may be stale.
void applyRecord(QVariantMap *cached, const QVariantMap &record)
{
    for (auto it = record.cbegin(); it != record.cend(); ++it) {
        if (it.key() == RecordKey::Level || it.key() == RecordKey::Children)
            continue;
        cached->insert(it.key(), it.value());
    }
}

void applyRow(QVariantMap *cached, const QSqlRecord &row)
{
    for (int i = 0; i < row.count(); ++i)
        cached->insert(DatabaseCore::recordKey(row.fieldName(i)), row.value(i));
}

// A cached copy of a caller's record whose keys share the RecordKey texts
// (keys in another case stay as they are).
QVariantMap *cachedCopy(const QVariantMap &record)
{
    auto *copy = new QVariantMap;
    for (auto it = record.cbegin(); it != record.cend(); ++it) {
        const QString shared = DatabaseCore::recordKey(it.key());
        copy->insert(copy->cend(), shared == it.key() ? shared : it.key(), it.value());
    }
    return copy;
}

bool isBefore(StoredKind kind, qint64 seconds, qint64 bound)
{
    return kind == StoredKind::Seconds && seconds < bound;
}

bool isNotBefore(StoredKind kind, qint64 seconds, qint64 bound)
{
    return kind == StoredKind::Seconds ? seconds >= bound : kind != StoredKind::Null;
}

enum class DayKind { Past, Today, Future };

// The due moment of a task that is not completed, in milliseconds (UTC), read
// from its record without copying the values; false when it has none. The
// state is the day entry's, which follows every write of the record's.
bool openDueOf(const DayFields &fields, qint64 *milliseconds)
{
    if (fields.state == CompletedObjectState)
        return false;
    const QVariant *due = RecordField::find(*fields.task, RecordKey::Due);
    return due && RecordField::momentOf(*due, milliseconds);
}

bool listedOnDay(const DayFields &task, qint64 dayStart, qint64 dayEnd, DayKind kind)
{
    const bool dueWithin = isNotBefore(task.dueKind, task.due, dayStart) && isBefore(task.dueKind, task.due, dayEnd);
    if (kind == DayKind::Past)
        return task.state != DeletedObjectState && dueWithin;
    if (task.state == CompletedObjectState)
        return dueWithin;
    if (task.state != DefaultObjectState)
        return false;
    if (dueWithin)
        return true;
    if (kind == DayKind::Today && task.periodEmpty && isBefore(task.dueKind, task.due, dayStart))
        return true;
    const bool dueSet = task.dueKind == StoredKind::Seconds || task.dueKind == StoredKind::Text;
    if (dueSet && isNotBefore(task.dueKind, task.due, dayEnd)
        && (task.startKind == StoredKind::Unset || isBefore(task.startKind, task.start, dayEnd)))
        return true;
    return task.dueKind == StoredKind::Unset && isBefore(task.startKind, task.start, dayEnd);
}

// The day entries are walked in parts of at least this many, each on a
// thread of its own: a thread costs about as much as walking a few thousand.
constexpr size_t PartEntries = 8192;

// Tasks of one project or context share the ID text of their index key
// instead of each holding a copy of it.
void shareKeyText(QVariantMap::iterator value, const QString &indexKey)
{
    if (value->userType() != QMetaType::QString)
        return;
    const QString text = value->toString();
    if (!text.isEmpty() && !indexKey.isSharedWith(text))
        *value = indexKey;
}

void shareKeyText(QVariantMap *task, const QString &key, const TaskIndex &index)
{
    const auto value = task->find(key);
    if (value == task->end())
        return;
    const auto indexed = index.constFind(value->toString());
    if (indexed != index.cend())
        shareKeyText(value, indexed.key());
}

// Files the task under its text of the key (PARENT or CONTEXT); an empty
// text only when indexEmpty is set.
void fileTask(TaskIndex &index, QVariantMap *task, const QString &key, bool indexEmpty)
{
    const auto value = task->find(key);
    const QString text = value == task->end() ? QString() : value->toString();
    if (text.isEmpty() && !indexEmpty)
        return;
    auto tasks = index.find(text);
    if (tasks == index.end())
        tasks = index.insert(text, {});
    else if (value != task->end())
        shareKeyText(value, tasks.key());
    tasks->append(task);
}

// Everything below rootId in a parent-ID hierarchy, the deepest first. The
// visited set keeps a parent cycle from looping.
RecordList nestedRecords(const RecordHash &hash, const QString &rootId)
{
    if (rootId.isEmpty())
        return {};
    QMultiHash<QString, QVariantMap *> byParent;
    for (auto it = hash.cbegin(); it != hash.cend(); ++it)
        byParent.insert(textOf(it.value(), RecordKey::Parent), it.value());

    RecordList result;
    QSet<QString> visited{rootId};
    // Iterative post-order walk: a record is emitted after all its children.
    struct Frame
    {
        QVariantMap *record;
        RecordList children;
        int next;
    };
    QList<Frame> stack;
    stack.append({nullptr, byParent.values(rootId), 0});
    while (!stack.isEmpty()) {
        Frame &top = stack.last();
        if (top.next < top.children.size()) {
            QVariantMap *child = top.children.at(top.next++);
            const QString childId = textOf(child, RecordKey::Id);
            if (visited.contains(childId))
                continue;
            visited.insert(childId);
            stack.append({child, byParent.values(childId), 0});
            continue;
        }
        if (top.record)
            result.append(top.record);
        stack.removeLast();
    }
    return result;
}

// The records whose PARENT closes a parent cycle (from an old version, a
// damaged file or the server): one per cycle, its member with the lowest ID.
// The trees take that link as missing, so the cycle stands below the root
// instead of vanishing with everything under it.
QSet<QString> cycleCuts(const RecordHash &hash)
{
    enum Walk { OnPath = 1, Settled = 2 };
    QSet<QString> cuts;
    QHash<QString, int> walked;
    for (auto it = hash.cbegin(); it != hash.cend(); ++it) {
        QStringList path;
        QString current = it.key();
        while (!current.isEmpty()) {
            const int seen = walked.value(current);
            const QVariantMap *record = hash.value(current);
            if (seen == Settled || !record)
                break;
            if (seen == OnPath) {
                const QStringList cycle = path.mid(path.indexOf(current));
                cuts.insert(*std::min_element(cycle.cbegin(), cycle.cend()));
                break;
            }
            walked.insert(current, OnPath);
            path.append(current);
            current = textOf(record, RecordKey::Parent);
        }
        for (const QString &id : qAsConst(path))
            walked.insert(id, Settled);
    }
    return cuts;
}

} // namespace

class DataStoragePrivate
{
public:
    // One of the two hierarchies (contexts, or projects and folders).
    struct Tree
    {
        RecordHash &hash;
        RecordList &roots;
        RecordHash &memo;
        QSet<QString> &unplaceable;
        QSet<QString> &cuts;
    };

    Tree contexts() { return {contextsHash, contextTree, contextLevelMemo, contextUnplaceable, contextCuts}; }
    Tree projects() { return {projectsHash, projectTree, projectLevelMemo, projectUnplaceable, projectCuts}; }

    // PARENT as the tree reads it: empty for a record whose link closes a cycle.
    static QString treeParent(const Tree &tree, const QVariantMap *record)
    {
        if (!tree.cuts.isEmpty() && tree.cuts.contains(textOf(record, RecordKey::Id)))
            return {};
        return textOf(record, RecordKey::Parent);
    }
    static RecordList childObjects(const Tree &tree, const QString &id);

    QVariantMap *settleLevel(Tree tree, const QString &id);
    QVariantMap *parentLookup(Tree tree, const QString &id);
    void generate(Tree tree, QVariantMap *pseudoEntry);
    bool wouldCycle(const RecordHash &hash, const QString &recordId, const QString &parentId) const;
    void detach(Tree tree, QVariantMap *record);
    QVariant attach(Tree tree, QVariantMap *record, const QString &parentId);
    void attachCut(Tree tree, QVariantMap *record);
    void insertTreeRecord(Tree tree, QVariantMap *record);
    void dropTreeRecord(Tree tree, TaskIndex &taskIndex, QVariantMap *record);

    void indexTask(QVariantMap *task, bool indexEmptyParent);
    void unindexTask(QVariantMap *task);
    void shareTexts(QVariantMap *task);
    void insertTask(QVariantMap *task, bool indexEmptyParent, DayFields fields, bool loading = false);
    void dropTask(QVariantMap *task);
    int *daySlot(const QVariantMap *task);
    DayFields *dayFieldsOf(const QVariantMap *task);
    void settleDaySlots();
    void clearDayFields();
    void refileTasks(const QString &oldParentId, const QString &newParentId);
    void taskChanged();

    RecordHash contextsHash;
    RecordList contextTree;
    TaskIndex contextTasksHash;
    RecordHash projectsHash;
    RecordList projectTree;
    TaskIndex projectTasksHash;
    // The tasks by ID: tasksById() takes the hash a load had made on another
    // thread, once something first needs it.
    RecordHash &tasksById();
    RecordHash tasksHash;
    std::future<RecordHash> tasksHashMade;
    RecordHash projectLevelMemo;
    RecordHash contextLevelMemo;
    QVariantMap *oneStepActionsEntry = nullptr;
    QVariantMap *noContextEntry = nullptr;

    // The day lists' view of every cached task, in the order the tasks
    // entered the cache. A dropped task leaves a hole until the holes make up
    // half of the list.
    std::vector<DayFields> dayFields;
    int dayHoles = 0;
    // Each task's place in dayFields (-1 once dropped): the loaded tasks in a
    // vector sorted by address, far cheaper to build for many tasks than a
    // hash, and the tasks cached one by one since in a hash. A load appends
    // to the vector; the first lookup after it sorts the vector.
    using DaySlot = std::pair<const QVariantMap *, int>;
    std::vector<DaySlot> sortedDaySlots;
    bool daySlotsSorted = true;
    std::unordered_map<const QVariantMap *, int> addedDaySlots;

    // IDs whose parent chain is broken or circular, during one generation.
    QSet<QString> projectUnplaceable;
    QSet<QString> contextUnplaceable;
    // IDs whose PARENT link the tree leaves out because it closes a cycle;
    // those records stand among the roots.
    QSet<QString> projectCuts;
    QSet<QString> contextCuts;
    bool generating = false;

    // Records taken out of the cache, freed with the rest on clearCache.
    RecordList dropped;
    // Records of a retired cache, freed by freeRetiredRecords.
    RecordList retired;

    quint64 taskRevision = 0;

    // Day counts by Julian day, as of a task revision and a today.
    mutable QHash<qint64, DataStorage::DayCounts> dayCounts;
    mutable quint64 dayCountsRevision = 0;
    mutable QDate dayCountsToday;
    void countDays(const QDate &first, int days, const QDate &today) const;

    // The due moments (milliseconds, UTC) of the open tasks of one day's
    // list, ascending, as of a task revision and a today.
    mutable std::vector<qint64> dueMoments;
    mutable quint64 dueMomentsRevision = 0;
    mutable QDate dueMomentsToday;
    mutable QDate dueMomentsDate;
    void readDueMoments(const QDate &date, const QDate &today) const;
};

// Counts the days from first on in one pass over the tasks: each task's
// record is read once, however many of the days list it.
void DataStoragePrivate::countDays(const QDate &first, int days, const QDate &today) const
{
    constexpr qint64 DaySeconds = 24 * 60 * 60;
    std::vector<qint64> bounds(static_cast<size_t>(days) + 1);
    std::vector<DayKind> kinds(static_cast<size_t>(days));
    for (int i = 0; i <= days; ++i)
        bounds[static_cast<size_t>(i)] = QDateTime(first.addDays(i), QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
    for (int i = 0; i < days; ++i) {
        const QDate date = first.addDays(i);
        kinds[static_cast<size_t>(i)] = date == today ? DayKind::Today : date < today ? DayKind::Past : DayKind::Future;
    }
    const qint64 todayIndex = first.daysTo(today);
    std::vector<DataStorage::DayCounts> counts(static_cast<size_t>(days));
    for (const DayFields &fields : dayFields) {
        // Only a due date stored as a moment is counted (any other value
        // reads as no date), and only on its own day or as overdue today:
        // every other day that lists the task sees its due date later.
        if (!fields.task || fields.dueKind != StoredKind::Seconds)
            continue;
        const qint64 offset = fields.due - bounds[0];
        const qint64 dueIndex = offset >= 0 ? offset / DaySeconds : -1;
        bool read = false;
        bool open = false;
        qint64 due = 0;
        for (const qint64 index : {dueIndex, dueIndex == todayIndex ? -1 : todayIndex}) {
            if (index < 0 || index >= days)
                continue;
            const auto i = static_cast<size_t>(index);
            if (!listedOnDay(fields, bounds[i], bounds[i + 1], kinds[i]))
                continue;
            if (!read) {
                read = true;
                open = openDueOf(fields, &due);
            }
            if (!open)
                break;
            const qint64 dayStart = bounds[i] * 1000;
            if (due < dayStart)
                ++counts[i].overdue;
            else if (due < bounds[i + 1] * 1000)
                ++counts[i].active;
        }
    }
    for (int i = 0; i < days; ++i)
        dayCounts.insert(first.addDays(i).toJulianDay(), counts[static_cast<size_t>(i)]);
}

void DataStoragePrivate::readDueMoments(const QDate &date, const QDate &today) const
{
    dueMoments.clear();
    dueMomentsRevision = taskRevision;
    dueMomentsToday = today;
    dueMomentsDate = date;
    const qint64 dayStart = QDateTime(date, QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
    const qint64 dayEnd = QDateTime(date.addDays(1), QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
    const DayKind kind = date == today ? DayKind::Today : date < today ? DayKind::Past : DayKind::Future;
    // In parts on threads when many: the entries and records are only read.
    const PartedRange range(dayFields.size(), PartEntries);
    std::vector<std::vector<qint64>> found(range.parts());
    range.run([this, &range, &found, dayStart, dayEnd, kind](size_t from, size_t to) {
        std::vector<qint64> &part = found[range.partAt(from)];
        for (size_t i = from; i < to; ++i) {
            const DayFields &fields = dayFields[i];
            // As in countDays: only a due date stored as a moment reads as a
            // date. One due a whole second after the day, however the record
            // rounds it, counts at no moment of the day: its record is not read.
            if (!fields.task || fields.dueKind != StoredKind::Seconds || fields.due > dayEnd
                || !listedOnDay(fields, dayStart, dayEnd, kind))
                continue;
            qint64 due = 0;
            if (openDueOf(fields, &due))
                part.push_back(due);
        }
    });
    for (const std::vector<qint64> &moments : found)
        dueMoments.insert(dueMoments.end(), moments.cbegin(), moments.cend());
    std::sort(dueMoments.begin(), dueMoments.end());
}

void DataStoragePrivate::taskChanged()
{
    // Shared by every instance, so that a new cache never shows an old number.
    static std::atomic<quint64> lastRevision{0};
    taskRevision = ++lastRevision;
}

// Walks up from id until a record whose LEVEL is settled (memo) or a root,
// then settles the levels on the way back down. Iterative, so a long chain
// cannot exhaust the stack; a repeated ID (a cycle) or a missing ancestor
// makes the whole chain unplaceable.
QVariantMap *DataStoragePrivate::settleLevel(Tree tree, const QString &id)
{
    RecordList chain;
    QVariantMap *base = nullptr;
    for (ParentChain walk(id);;) {
        const QString current = walk.current();
        if (QVariantMap *known = tree.memo.value(current)) {
            base = known;
            break;
        }
        QVariantMap *record = tree.hash.value(current);
        if (!record || tree.unplaceable.contains(current)) {
            tree.unplaceable.unite(walk.passed());
            return nullptr;
        }
        const QString parentId = treeParent(tree, record);
        if (parentId.isEmpty()) {
            record->insert(RecordKey::Level, 0);
            tree.memo.insert(current, record);
            base = record;
            break;
        }
        chain.append(record);
        walk.next(parentId);
    }
    for (int i = chain.size() - 1; i >= 0; --i) {
        QVariantMap *record = chain.at(i);
        record->insert(RecordKey::Level, base->value(RecordKey::Level).toInt() + 1);
        tree.memo.insert(textOf(record, RecordKey::Id), record);
        base = record;
    }
    return tree.memo.value(id);
}

QVariantMap *DataStoragePrivate::parentLookup(Tree tree, const QString &id)
{
    QVariantMap *record = settleLevel(tree, id);
    if (!generating) {
        // The memo holds only while one generation runs.
        tree.memo.clear();
        tree.unplaceable.clear();
    }
    return record;
}

void DataStoragePrivate::generate(Tree tree, QVariantMap *pseudoEntry)
{
    generating = true;
    tree.memo.clear();
    tree.unplaceable.clear();
    for (QVariantMap *record : qAsConst(tree.hash)) {
        record->remove(RecordKey::Level);
        record->remove(RecordKey::Children);
    }
    tree.roots.clear();
    tree.cuts = cycleCuts(tree.hash);

    // Each parent's children are gathered first and set once: a list taken
    // out of the record, grown and put back for every child would cost a
    // copy of the list each time.
    QHash<QVariantMap *, RecordList> children;
    for (QVariantMap *record : qAsConst(tree.hash)) {
        const QString parentId = treeParent(tree, record);
        if (parentId.isEmpty()) {
            record->insert(RecordKey::Level, 0);
            tree.roots.append(record);
            continue;
        }
        QVariantMap *parent = settleLevel(tree, parentId);
        if (!parent)
            continue;
        if (!record->contains(RecordKey::Level))
            record->insert(RecordKey::Level, parent->value(RecordKey::Level).toInt() + 1);
        children[parent].append(record);
    }
    for (auto it = children.cbegin(); it != children.cend(); ++it)
        setChildren(it.key(), it.value());

    tree.roots.append(pseudoEntry);
    tree.memo.clear();
    tree.unplaceable.clear();
    generating = false;
}

// Whether making parentId the parent of recordId would close a cycle: the
// record itself, or one of its descendants, would become its ancestor.
bool DataStoragePrivate::wouldCycle(const RecordHash &hash, const QString &recordId, const QString &parentId) const
{
    ParentChain chain(parentId);
    while (!chain.atEnd()) {
        if (chain.current() == recordId)
            return true;
        const QVariantMap *record = hash.value(chain.current());
        if (!record)
            return false;
        chain.next(textOf(record, RecordKey::Parent));
    }
    return chain.cycled();
}

// Takes the record out of the root list and out of its cached parent's
// CHILDREN; the cached PARENT is where the tree placed it.
void DataStoragePrivate::detach(Tree tree, QVariantMap *record)
{
    tree.roots.removeOne(record);
    if (tree.cuts.remove(textOf(record, RecordKey::Id)))
        return;
    const QString parentId = textOf(record, RecordKey::Parent);
    if (parentId.isEmpty())
        return;
    QVariantMap *parent = tree.hash.value(parentId);
    if (!parent || parent == record)
        return;
    RecordList children = childrenOf(parent);
    if (children.removeOne(record))
        setChildren(parent, children);
}

// Attaches the record under parentId (or among the roots for an empty ID) and
// returns its new LEVEL; invalid when the parent is not cached or would close
// a cycle, and then nothing is attached.
QVariant DataStoragePrivate::attach(Tree tree, QVariantMap *record, const QString &parentId)
{
    if (parentId.isEmpty()) {
        tree.roots.append(record);
        return 0;
    }
    QVariantMap *parent = tree.hash.value(parentId);
    if (!parent || wouldCycle(tree.hash, textOf(record, RecordKey::Id), parentId))
        return {};
    RecordList children = childrenOf(parent);
    children.append(record);
    setChildren(parent, children);
    return parent->value(RecordKey::Level).toInt() + 1;
}

// A record whose cached parent would close a cycle: among the roots, its link cut.
void DataStoragePrivate::attachCut(Tree tree, QVariantMap *record)
{
    tree.cuts.insert(textOf(record, RecordKey::Id));
    tree.roots.append(record);
    record->insert(RecordKey::Level, 0);
}

RecordList DataStoragePrivate::childObjects(const Tree &tree, const QString &id)
{
    const QVariantMap *record = tree.hash.value(id);
    if (!record)
        return {};
    RecordList children = childrenOf(record);
    for (const QString &cutId : qAsConst(tree.cuts)) {
        QVariantMap *cut = tree.hash.value(cutId);
        if (cut && textOf(cut, RecordKey::Parent) == id)
            children.append(cut);
    }
    return children;
}

// A new context, project or folder: cached and attached, among the roots
// when its parent is not cached.
void DataStoragePrivate::insertTreeRecord(Tree tree, QVariantMap *record)
{
    const QString id = textOf(record, RecordKey::Id);
    if (QVariantMap *old = tree.hash.value(id)) {
        detach(tree, old);
        tree.hash.remove(id);
        dropped.append(old);
    }
    tree.hash.insert(id, record);
    const QString parentId = textOf(record, RecordKey::Parent);
    const QVariant level = attach(tree, record, parentId);
    if (level.isValid()) {
        record->insert(RecordKey::Level, level);
    } else if (tree.hash.contains(parentId)) {
        attachCut(tree, record);
    } else {
        tree.roots.append(record);
        record->insert(RecordKey::Level, 0);
    }
}

void DataStoragePrivate::dropTreeRecord(Tree tree, TaskIndex &taskIndex, QVariantMap *record)
{
    const QString id = textOf(record, RecordKey::Id);
    detach(tree, record);
    tree.hash.remove(id);
    taskIndex.remove(id);
    dropped.append(record);
}

void DataStoragePrivate::indexTask(QVariantMap *task, bool indexEmptyParent)
{
    fileTask(contextTasksHash, task, RecordKey::Context, true);
    fileTask(projectTasksHash, task, RecordKey::Parent, indexEmptyParent);
}

void DataStoragePrivate::unindexTask(QVariantMap *task)
{
    removeFromIndex(contextTasksHash, textOf(task, RecordKey::Context), task);
    removeFromIndex(projectTasksHash, textOf(task, RecordKey::Parent), task);
}

void DataStoragePrivate::shareTexts(QVariantMap *task)
{
    shareKeyText(task, RecordKey::Context, contextTasksHash);
    shareKeyText(task, RecordKey::Parent, projectTasksHash);
}

RecordHash &DataStoragePrivate::tasksById()
{
    if (tasksHashMade.valid())
        tasksHash = tasksHashMade.get();
    return tasksHash;
}

// fields: the task's day fields, taken before its dates were converted.
void DataStoragePrivate::insertTask(QVariantMap *task, bool indexEmptyParent, DayFields fields, bool loading)
{
    taskChanged();
    const QString id = textOf(task, RecordKey::Id);
    QVariantMap *&slot = tasksById()[id];
    if (!slot) {
        slot = task;
    } else {
        dropTask(slot);
        tasksById().insert(id, task);
    }
    indexTask(task, indexEmptyParent);
    fields.task = task;
    const int place = static_cast<int>(dayFields.size());
    dayFields.push_back(fields);
    if (loading) {
        sortedDaySlots.emplace_back(task, place);
        daySlotsSorted = false;
    } else {
        addedDaySlots.emplace(task, place);
    }
}

void DataStoragePrivate::dropTask(QVariantMap *task)
{
    taskChanged();
    unindexTask(task);
    tasksById().remove(textOf(task, RecordKey::Id));
    dropped.append(task);

    int *slot = daySlot(task);
    if (!slot)
        return;
    dayFields[static_cast<size_t>(*slot)].task = nullptr;
    *slot = -1;
    ++dayHoles;
    if (dayHoles < 1024 || static_cast<size_t>(dayHoles) * 2 < dayFields.size())
        return;
    // Close the holes, keeping the order.
    dayFields.erase(std::remove_if(dayFields.begin(), dayFields.end(),
                                   [](const DayFields &fields) { return !fields.task; }),
                    dayFields.end());
    dayHoles = 0;
    settleDaySlots();
}

// Records are only freed with the whole cache, so an address names one task
// for as long as the slots do.
int *DataStoragePrivate::daySlot(const QVariantMap *task)
{
    const std::less<const QVariantMap *> before;
    if (!daySlotsSorted) {
        std::sort(sortedDaySlots.begin(), sortedDaySlots.end(),
                  [before](const DaySlot &a, const DaySlot &b) { return before(a.first, b.first); });
        daySlotsSorted = true;
    }
    const auto sorted = std::lower_bound(sortedDaySlots.begin(), sortedDaySlots.end(), task,
                                         [before](const DaySlot &slot, const QVariantMap *key) {
                                             return before(slot.first, key);
                                         });
    int *slot = nullptr;
    if (sorted != sortedDaySlots.end() && sorted->first == task) {
        slot = &sorted->second;
    } else {
        const auto added = addedDaySlots.find(task);
        if (added != addedDaySlots.end())
            slot = &added->second;
    }
    return slot && *slot >= 0 ? slot : nullptr;
}

DayFields *DataStoragePrivate::dayFieldsOf(const QVariantMap *task)
{
    const int *slot = daySlot(task);
    return slot ? &dayFields[static_cast<size_t>(*slot)] : nullptr;
}

// Puts every task's place into the sorted vector.
void DataStoragePrivate::settleDaySlots()
{
    sortedDaySlots.clear();
    sortedDaySlots.reserve(dayFields.size());
    for (size_t i = 0; i < dayFields.size(); ++i) {
        if (dayFields[i].task)
            sortedDaySlots.emplace_back(dayFields[i].task, static_cast<int>(i));
    }
    daySlotsSorted = false;
    addedDaySlots.clear();
}

void DataStoragePrivate::clearDayFields()
{
    dayFields.clear();
    dayFields.shrink_to_fit();
    sortedDaySlots.clear();
    sortedDaySlots.shrink_to_fit();
    daySlotsSorted = true;
    addedDaySlots.clear();
    dayHoles = 0;
}

void DataStoragePrivate::refileTasks(const QString &oldParentId, const QString &newParentId)
{
    taskChanged();
    const QVector<QVariantMap *> tasks = projectTasksHash.take(oldParentId);
    for (QVariantMap *task : tasks) {
        task->insert(RecordKey::Parent, newParentId);
        addToIndex(projectTasksHash, newParentId, task);
    }
}

DataStorage::DataStorage() : d(std::make_unique<DataStoragePrivate>())
{
    ObjectRecords::registerMetaTypes();
}

DataStorage::~DataStorage()
{
    clearCache();
}

QVariantMap *DataStorage::createObjectFromRecord(const QSqlRecord &row)
{
    auto *record = new QVariantMap;
    applyRow(record, row);
    return record;
}

void DataStorage::saveContexts(const QList<QSqlRecord> &rows)
{
    for (const QSqlRecord &row : rows)
        saveContextRecord(createObjectFromRecord(row));
}

void DataStorage::saveProjects(const QList<QSqlRecord> &rows)
{
    for (const QSqlRecord &row : rows)
        saveProjectRecord(createObjectFromRecord(row));
}

void DataStorage::saveTasks(const QList<QSqlRecord> &rows)
{
    for (const QSqlRecord &row : rows)
        saveTaskRecord(createObjectFromRecord(row));
}

void DataStorage::saveContextRecord(QVariantMap *record)
{
    ObjectRecords::normalize(*record);
    saveReadContext(record);
}

void DataStorage::saveReadContext(QVariantMap *record)
{
    const QString id = textOf(record, RecordKey::Id);
    if (QVariantMap *old = d->contextsHash.value(id))
        d->dropTreeRecord(d->contexts(), d->contextTasksHash, old);
    d->contextsHash.insert(id, record);
}

void DataStorage::saveProjectRecord(QVariantMap *record)
{
    ObjectRecords::normalize(*record);
    saveReadProject(record);
}

void DataStorage::saveReadProject(QVariantMap *record)
{
    const QString id = textOf(record, RecordKey::Id);
    if (QVariantMap *old = d->projectsHash.value(id))
        d->dropTreeRecord(d->projects(), d->projectTasksHash, old);
    d->projectsHash.insert(id, record);
}

void DataStorage::saveTaskRecord(QVariantMap *record)
{
    const DayFields fields = dayFieldsOf(*record, ValueSource::Read);
    ObjectRecords::normalize(*record);
    d->insertTask(record, true, fields, true);
}

void DataStorage::reserveTasks(int count)
{
    const size_t total = d->dayFields.size() + static_cast<size_t>(qMax(count, 0));
    d->tasksById().reserve(d->tasksById().size() + qMax(count, 0));
    d->dayFields.reserve(total);
    d->sortedDaySlots.reserve(total);
}

void DataStorage::saveReadTasks(ReadTasks &tasks)
{
    const bool empty = d->tasksById().isEmpty() && d->projectTasksHash.isEmpty() && d->contextTasksHash.isEmpty()
        && d->dayFields.empty() && d->addedDaySlots.empty();
    if (!empty || !tasks.isFinished()) {
        reserveTasks(static_cast<int>(tasks.size()));
        for (const DayFields &fields : tasks.days())
            d->insertTask(fields.task, true, fields, true);
        tasks = ReadTasks();
        return;
    }
    d->taskChanged();
    d->tasksHashMade = tasks.takeById();
    d->projectTasksHash = std::move(tasks.byParent());
    d->contextTasksHash = std::move(tasks.byContext());
    d->dayFields = std::move(tasks.days());
    d->sortedDaySlots = std::move(tasks.places());
    d->daySlotsSorted = true;
    d->dayHoles = 0;
    tasks = ReadTasks();
}

void DataStorage::addTasks(const QList<QSqlRecord> &rows)
{
    for (const QSqlRecord &row : rows) {
        const QString id = row.value(QStringLiteral("id")).toString();
        if (id.isEmpty() || d->tasksById().contains(id))
            continue;
        QVariantMap *record = createObjectFromRecord(row);
        const DayFields fields = dayFieldsOf(*record, ValueSource::Read);
        ObjectRecords::normalize(*record);
        d->insertTask(record, true, fields);
    }
}

QVariantMap *DataStorage::getTaskFromRecord(const QSqlRecord &row) const
{
    const QString id = row.value(QStringLiteral("id")).toString();
    if (id.isEmpty())
        return nullptr;
    if (QVariantMap *cached = d->tasksById().value(id))
        return cached;
    QVariantMap *record = createObjectFromRecord(row);
    ObjectRecords::normalize(*record);
    return record;
}

QHash<QString, QVariantMap *> DataStorage::getContextsHash() const
{
    return d->contextsHash;
}

QList<QVariantMap *> DataStorage::getContextTree() const
{
    return d->contextTree;
}

QList<QVariantMap *> DataStorage::getContextTasks(const QString &contextId) const
{
    return indexedTasks(d->contextTasksHash, contextId);
}

QVariantMap *DataStorage::getContextById(const QString &id) const
{
    return d->contextsHash.value(id);
}

QHash<QString, QVariantMap *> DataStorage::getTasksHash() const
{
    return d->tasksById();
}

QVariantMap *DataStorage::getTaskById(const QString &id) const
{
    return d->tasksById().value(id);
}

QList<QVariantMap *> DataStorage::getProjectTasks(const QString &projectId) const
{
    return indexedTasks(d->projectTasksHash, projectId);
}

QHash<QString, QVariantMap *> DataStorage::getProjectsHash() const
{
    return d->projectsHash;
}

QList<QVariantMap *> DataStorage::getProjectTree() const
{
    return d->projectTree;
}

QVariantMap *DataStorage::getProjectById(const QString &id) const
{
    return d->projectsHash.value(id);
}

QList<QVariantMap *> DataStorage::getTasks(const QStringList &ids) const
{
    QList<QVariantMap *> tasks;
    for (const QString &id : ids) {
        if (QVariantMap *task = d->tasksById().value(id))
            tasks.append(task);
    }
    return tasks;
}

QList<QVariantMap *> DataStorage::getDayTasks(const QDate &date, const QDate &today) const
{
    QList<QVariantMap *> tasks;
    if (!date.isValid())
        return tasks;
    const qint64 dayStart = QDateTime(date, QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
    const qint64 dayEnd = QDateTime(date.addDays(1), QTime(0, 0), Qt::UTC).toSecsSinceEpoch();
    const DayKind kind = date == today ? DayKind::Today : date < today ? DayKind::Past : DayKind::Future;
    // In parts on threads when many, each part's tasks in the entries' order.
    const std::vector<DayFields> &entries = d->dayFields;
    const PartedRange range(entries.size(), PartEntries);
    std::vector<std::vector<QVariantMap *>> listed(range.parts());
    range.run([&entries, &range, &listed, dayStart, dayEnd, kind](size_t from, size_t to) {
        std::vector<QVariantMap *> &part = listed[range.partAt(from)];
        for (size_t i = from; i < to; ++i) {
            const DayFields &fields = entries[i];
            if (fields.task && listedOnDay(fields, dayStart, dayEnd, kind))
                part.push_back(fields.task);
        }
    });
    size_t count = 0;
    for (const std::vector<QVariantMap *> &part : listed)
        count += part.size();
    tasks.reserve(static_cast<int>(count));
    for (const std::vector<QVariantMap *> &part : listed) {
        for (QVariantMap *task : part)
            tasks.append(task);
    }
    return tasks;
}

DataStorage::DayCounts DataStorage::getDayCounts(const QDate &date, const QDate &today) const
{
    if (!date.isValid())
        return {};
    if (d->dayCountsRevision != d->taskRevision || d->dayCountsToday != today) {
        d->dayCounts.clear();
        d->dayCountsRevision = d->taskRevision;
        d->dayCountsToday = today;
    }
    auto counts = d->dayCounts.constFind(date.toJulianDay());
    if (counts == d->dayCounts.cend()) {
        // Enough days either side for the month grid of a calendar, whichever
        // of its days is asked first.
        constexpr int Reach = 41;
        d->countDays(date.addDays(-Reach), 2 * Reach + 1, today);
        counts = d->dayCounts.constFind(date.toJulianDay());
    }
    return counts.value();
}

DataStorage::DayCounts DataStorage::getDayCountsAt(const QDateTime &moment, const QDate &today) const
{
    const QDateTime at = moment.toUTC();
    const QDate date = at.date();
    if (!date.isValid())
        return {};
    if (d->dueMomentsRevision != d->taskRevision || d->dueMomentsToday != today || d->dueMomentsDate != date)
        d->readDueMoments(date, today);
    const qint64 dayEnd = QDateTime(date.addDays(1), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();
    const std::vector<qint64> &moments = d->dueMoments;
    const auto from = std::lower_bound(moments.cbegin(), moments.cend(), at.toMSecsSinceEpoch());
    const auto to = std::lower_bound(from, moments.cend(), dayEnd);
    DayCounts counts;
    counts.overdue = static_cast<int>(from - moments.cbegin());
    counts.active = static_cast<int>(to - from);
    return counts;
}

QList<QVariantMap *> DataStorage::getActiveRepeatedTasks() const
{
    // Grouped by PERIOD, each group in the order its tasks entered the cache,
    // the groups in the order of their texts: many tasks share a few texts.
    QHash<QString, size_t> groupOf;
    std::vector<QString> texts;
    std::vector<std::vector<QVariantMap *>> groups;
    int count = 0;
    for (const DayFields &fields : d->dayFields) {
        // A NULL PERIOD is not periodEmpty, but it is no rule either.
        if (!fields.task || fields.state != DefaultObjectState || fields.periodEmpty)
            continue;
        const QVariant *period = RecordField::find(*fields.task, RecordKey::Period);
        if (!period || period->isNull())
            continue;
        const QString text = period->toString();
        if (text.isEmpty())
            continue;
        auto group = groupOf.constFind(text);
        if (group == groupOf.cend()) {
            group = groupOf.insert(text, groups.size());
            texts.push_back(text);
            groups.emplace_back();
        }
        groups[group.value()].push_back(fields.task);
        ++count;
    }
    std::vector<size_t> order(groups.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::sort(order.begin(), order.end(),
              [&texts](size_t left, size_t right) { return beforeInUtf8(texts[left], texts[right]); });
    QList<QVariantMap *> tasks;
    tasks.reserve(count);
    for (const size_t group : order) {
        for (QVariantMap *task : groups[group])
            tasks.append(task);
    }
    return tasks;
}

quint64 DataStorage::taskRevision() const
{
    return d->taskRevision;
}

void DataStorage::updateProjectsTimestamp(const QStringList &ids, unsigned int timestamp)
{
    for (const QString &id : ids) {
        if (QVariantMap *record = d->projectsHash.value(id))
            record->insert(RecordKey::Timestamp, timestamp);
    }
}

void DataStorage::updateContextsTimestamp(const QStringList &ids, unsigned int timestamp)
{
    for (const QString &id : ids) {
        if (QVariantMap *record = d->contextsHash.value(id))
            record->insert(RecordKey::Timestamp, timestamp);
    }
}

void DataStorage::generateContextTree()
{
    if (!d->noContextEntry) {
        d->noContextEntry = new QVariantMap{{RecordKey::Id, QString()},
                                            {RecordKey::Name, QStringLiteral("No context")},
                                            {RecordKey::Level, 0},
                                            {RecordKey::Enabled, false}};
    }
    d->generate(d->contexts(), d->noContextEntry);
}

void DataStorage::generateProjectTree()
{
    if (!d->oneStepActionsEntry)
        d->oneStepActionsEntry = new QVariantMap;
    d->oneStepActionsEntry->insert(RecordKey::Id, PredefinedDataHelper::instance()->oneStepActionsId());
    d->oneStepActionsEntry->insert(RecordKey::Name, QStringLiteral("One Step Actions"));
    d->oneStepActionsEntry->insert(RecordKey::Level, 0);
    d->oneStepActionsEntry->insert(RecordKey::Folder, false);
    d->generate(d->projects(), d->oneStepActionsEntry);
}

QVariantMap *DataStorage::getParentContext(const QString &id)
{
    return d->parentLookup(d->contexts(), id);
}

QVariantMap *DataStorage::getParentProject(const QString &id)
{
    return d->parentLookup(d->projects(), id);
}

QList<QVariantMap *> DataStorage::getNestedObjects(const QString &folderId) const
{
    const QVariantMap *record = d->projectsHash.value(folderId);
    return record ? childrenOf(record) : QList<QVariantMap *>();
}

QList<QVariantMap *> DataStorage::getNestedContexts(const QString &contextId) const
{
    const QVariantMap *record = d->contextsHash.value(contextId);
    return record ? childrenOf(record) : QList<QVariantMap *>();
}

QList<QVariantMap *> DataStorage::getChildObjects(const QString &folderId) const
{
    return DataStoragePrivate::childObjects(d->projects(), folderId);
}

QList<QVariantMap *> DataStorage::getChildContexts(const QString &contextId) const
{
    return DataStoragePrivate::childObjects(d->contexts(), contextId);
}

QList<QVariantMap *> DataStorage::getAllNestedProjects(const QString &folderId) const
{
    return nestedRecords(d->projectsHash, folderId);
}

QList<QVariantMap *> DataStorage::getAllNestedContexts(const QString &contextId) const
{
    return nestedRecords(d->contextsHash, contextId);
}

void DataStorage::updateBuildInProjects(const QString &previousZelvoBoxId, const QString &previousOneStepActionsId)
{
    const PredefinedDataHelper *ids = PredefinedDataHelper::instance();
    // The first synchronisation moves the tasks off the defaults; a later ID
    // change off the server's earlier ID.
    for (const QString &oldId : {PredefinedDataHelper::DefaultZelvoBoxId, previousZelvoBoxId}) {
        if (!oldId.isEmpty() && oldId != ids->zelvoBoxId())
            d->refileTasks(oldId, ids->zelvoBoxId());
    }
    for (const QString &oldId : {PredefinedDataHelper::DefaultOneStepActionsId, previousOneStepActionsId}) {
        if (!oldId.isEmpty() && oldId != ids->oneStepActionsId())
            d->refileTasks(oldId, ids->oneStepActionsId());
    }
    if (d->oneStepActionsEntry)
        d->oneStepActionsEntry->insert(RecordKey::Id, ids->oneStepActionsId());
}

void DataStorage::updateTaskParents(const QString &oldParentId, const QString &newParentId)
{
    d->refileTasks(oldParentId, newParentId);
}

void DataStorage::createContext(QVariantMap &record)
{
    if (textOf(&record, RecordKey::Id).isEmpty())
        return;
    QVariantMap *cached = cachedCopy(record);
    cached->remove(RecordKey::Children);
    ObjectRecords::normalize(*cached);
    d->insertTreeRecord(d->contexts(), cached);
    record.insert(RecordKey::Level, cached->value(RecordKey::Level));
}

void DataStorage::createProject(QVariantMap &record)
{
    if (textOf(&record, RecordKey::Id).isEmpty())
        return;
    QVariantMap *cached = cachedCopy(record);
    cached->remove(RecordKey::Children);
    ObjectRecords::normalize(*cached);
    d->insertTreeRecord(d->projects(), cached);
    record.insert(RecordKey::Level, cached->value(RecordKey::Level));
}

void DataStorage::createTask(QVariantMap &record)
{
    if (textOf(&record, RecordKey::Id).isEmpty())
        return;
    QVariantMap *cached = cachedCopy(record);
    ObjectRecords::normalize(*cached);
    d->insertTask(cached, false, dayFieldsOf(record, ValueSource::Written));
}

// A key the update does not carry keeps its cached value, so an absent
// STATE, PARENT or CONTEXT never counts as a change.

void DataStorage::updateContext(QVariantMap &record)
{
    QVariantMap *cached = d->contextsHash.value(textOf(&record, RecordKey::Id));
    if (!cached)
        return;
    const int state = record.value(RecordKey::State, cached->value(RecordKey::State)).toInt();
    if (isDeletedContextState(state)) {
        applyRecord(cached, record);
        ObjectRecords::normalize(*cached);
        d->dropTreeRecord(d->contexts(), d->contextTasksHash, cached);
        return;
    }
    const bool parentChanged = record.contains(RecordKey::Parent)
        && textOf(&record, RecordKey::Parent) != textOf(cached, RecordKey::Parent);
    applyRecord(cached, record);
    ObjectRecords::normalize(*cached);
    if (parentChanged)
        generateContextTree();
}

void DataStorage::updateProject(QVariantMap &record)
{
    QVariantMap *cached = d->projectsHash.value(textOf(&record, RecordKey::Id));
    if (!cached)
        return;
    const bool folder = record.value(RecordKey::Folder, cached->value(RecordKey::Folder)).toBool();
    const int state = record.value(RecordKey::State, cached->value(RecordKey::State)).toInt();
    const QString newParentId = textOf(&record, RecordKey::Parent);
    const bool parentChanged = record.contains(RecordKey::Parent) && newParentId != textOf(cached, RecordKey::Parent);

    if (isDeletedObjectState(state)) {
        applyRecord(cached, record);
        ObjectRecords::normalize(*cached);
        d->dropTreeRecord(d->projects(), d->projectTasksHash, cached);
        return;
    }

    if (!folder && parentChanged) {
        d->detach(d->projects(), cached);
        const QVariant level = d->attach(d->projects(), cached, newParentId);
        if (level.isValid()) {
            record.insert(RecordKey::Level, level);
            cached->insert(RecordKey::Level, level);
        } else if (d->projectsHash.contains(newParentId)) {
            // The new parent lies below it: shown among the roots, never hidden.
            d->attachCut(d->projects(), cached);
            record.insert(RecordKey::Level, 0);
        } else {
            // Out of the tree until the parent arrives.
            cached->remove(RecordKey::Level);
        }
        applyRecord(cached, record);
        ObjectRecords::normalize(*cached);
        return;
    }

    applyRecord(cached, record);
    ObjectRecords::normalize(*cached);
    if (folder && parentChanged)
        generateProjectTree();
}

void DataStorage::updateTask(QVariantMap &record)
{
    QVariantMap *cached = d->tasksById().value(textOf(&record, RecordKey::Id));
    if (!cached)
        return;
    d->taskChanged();
    const int state = record.value(RecordKey::State, cached->value(RecordKey::State)).toInt();
    if (isDeletedObjectState(state)) {
        applyRecord(cached, record);
        ObjectRecords::normalize(*cached);
        d->dropTask(cached);
        return;
    }

    const QString oldParentId = textOf(cached, RecordKey::Parent);
    const QString oldContextId = textOf(cached, RecordKey::Context);
    if (record.contains(RecordKey::Parent)) {
        const QString parentId = textOf(&record, RecordKey::Parent);
        if (parentId != oldParentId) {
            removeFromIndex(d->projectTasksHash, oldParentId, cached);
            if (!parentId.isEmpty())
                addToIndex(d->projectTasksHash, parentId, cached);
        }
    }
    if (record.contains(RecordKey::Context)) {
        const QString contextId = textOf(&record, RecordKey::Context);
        if (contextId != oldContextId) {
            removeFromIndex(d->contextTasksHash, oldContextId, cached);
            addToIndex(d->contextTasksHash, contextId, cached);
        }
    }
    applyRecord(cached, record);
    ObjectRecords::normalize(*cached);
    d->shareTexts(cached);
    if (DayFields *fields = d->dayFieldsOf(cached))
        noteDayFields(*fields, record, ValueSource::Written);
}

void DataStorage::updateContexts(const QList<QSqlRecord> &rows)
{
    for (const QSqlRecord &row : rows) {
        const QString id = row.value(QStringLiteral("id")).toString();
        if (id.isEmpty())
            continue;
        const bool deleted = isDeletedContextState(row.value(QStringLiteral("state")).toInt());
        QVariantMap *cached = d->contextsHash.value(id);
        if (cached && deleted)
            d->dropTreeRecord(d->contexts(), d->contextTasksHash, cached);
        else if (cached)
            applyRow(cached, row);
        else if (!deleted)
            d->contextsHash.insert(id, createObjectFromRecord(row));
        if (!deleted)
            ObjectRecords::normalize(*d->contextsHash.value(id));
    }
    generateContextTree();
}

void DataStorage::updateProjects(const QList<QSqlRecord> &rows)
{
    for (const QSqlRecord &row : rows) {
        const QString id = row.value(QStringLiteral("id")).toString();
        if (id.isEmpty())
            continue;
        const bool deleted = isDeletedObjectState(row.value(QStringLiteral("state")).toInt());
        QVariantMap *cached = d->projectsHash.value(id);
        if (cached && deleted) {
            d->dropTreeRecord(d->projects(), d->projectTasksHash, cached);
        } else if (cached) {
            applyRow(cached, row);
            ObjectRecords::normalize(*cached);
        } else if (!deleted) {
            QVariantMap *record = createObjectFromRecord(row);
            ObjectRecords::normalize(*record);
            d->projectsHash.insert(id, record);
        }
    }
    generateProjectTree();
}

void DataStorage::updateTasks(const QList<QSqlRecord> &rows)
{
    d->taskChanged();
    for (const QSqlRecord &row : rows) {
        const QString id = row.value(QStringLiteral("id")).toString();
        if (id.isEmpty())
            continue;
        const bool deleted = isDeletedObjectState(row.value(QStringLiteral("state")).toInt());
        QVariantMap *cached = d->tasksById().value(id);
        if (cached && deleted) {
            d->dropTask(cached);
        } else if (cached) {
            const bool moved = row.value(QStringLiteral("parent")).toString() != textOf(cached, RecordKey::Parent)
                || row.value(QStringLiteral("context")).toString() != textOf(cached, RecordKey::Context);
            if (moved)
                d->unindexTask(cached);
            const std::unique_ptr<QVariantMap> values(createObjectFromRecord(row));
            applyRecord(cached, *values);
            ObjectRecords::normalize(*cached);
            if (moved)
                d->indexTask(cached, false);
            if (DayFields *fields = d->dayFieldsOf(cached))
                noteDayFields(*fields, *values, ValueSource::Read);
        } else if (!deleted) {
            QVariantMap *record = createObjectFromRecord(row);
            const DayFields fields = dayFieldsOf(*record, ValueSource::Read);
            ObjectRecords::normalize(*record);
            d->insertTask(record, false, fields);
        }
    }
}

void DataStorage::clearCache()
{
    retireCache();
    freeRetiredRecords();
}

void DataStorage::retireCache()
{
    d->retired.append(d->contextsHash.values());
    d->contextsHash.clear();
    d->contextTree.clear();
    d->contextTasksHash.clear();
    d->contextLevelMemo.clear();
    d->contextCuts.clear();
    d->retired.append(d->projectsHash.values());
    d->projectsHash.clear();
    d->projectTree.clear();
    d->projectTasksHash.clear();
    d->projectLevelMemo.clear();
    d->projectCuts.clear();
    d->retired.append(d->tasksById().values());
    d->tasksById().clear();
    d->clearDayFields();
    d->taskChanged();
    d->retired.append(d->dropped);
    d->dropped.clear();
    if (d->oneStepActionsEntry)
        d->retired.append(d->oneStepActionsEntry);
    if (d->noContextEntry)
        d->retired.append(d->noContextEntry);
    d->oneStepActionsEntry = nullptr;
    d->noContextEntry = nullptr;
}

void DataStorage::freeRetiredRecords()
{
    qDeleteAll(d->retired);
    d->retired.clear();
}
