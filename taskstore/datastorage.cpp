#include "datastorage.h"

#include "databasecore.h"
#include "predefineddatahelper.h"

#include <QMultiHash>
#include <QSet>
#include <QSqlRecord>

namespace {

using RecordHash = QHash<QString, QVariantMap *>;
using RecordList = QList<QVariantMap *>;
using TaskIndex = QMultiHash<QString, QVariantMap *>;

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
        cached->insert(row.fieldName(i).toUpper(), row.value(i));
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
    struct Frame {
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

} // namespace

class DataStoragePrivate
{
public:
    // One of the two hierarchies (contexts, or projects and folders).
    struct Tree {
        RecordHash &hash;
        RecordList &roots;
        RecordHash &memo;
        QSet<QString> &unplaceable;
    };

    Tree contexts() { return {contextsHash, contextTree, contextLevelMemo, contextUnplaceable}; }
    Tree projects() { return {projectsHash, projectTree, projectLevelMemo, projectUnplaceable}; }

    QVariantMap *settleLevel(Tree tree, const QString &id);
    QVariantMap *parentLookup(Tree tree, const QString &id);
    void generate(Tree tree, QVariantMap *pseudoEntry);
    bool wouldCycle(const RecordHash &hash, const QString &recordId, const QString &parentId) const;
    void detach(Tree tree, QVariantMap *record);
    QVariant attach(Tree tree, QVariantMap *record, const QString &parentId);
    void insertTreeRecord(Tree tree, QVariantMap *record);
    void dropTreeRecord(Tree tree, TaskIndex &taskIndex, QVariantMap *record);

    void indexTask(QVariantMap *task, bool indexEmptyParent);
    void unindexTask(QVariantMap *task);
    void insertTask(QVariantMap *task, bool indexEmptyParent);
    void dropTask(QVariantMap *task);
    void refileTasks(const QString &oldParentId, const QString &newParentId);

    RecordHash contextsHash;
    RecordList contextTree;
    TaskIndex contextTasksHash;
    RecordHash projectsHash;
    RecordList projectTree;
    TaskIndex projectTasksHash;
    RecordHash tasksHash;
    RecordHash projectLevelMemo;
    RecordHash contextLevelMemo;
    QVariantMap *oneStepActionsEntry = nullptr;
    QVariantMap *noContextEntry = nullptr;

    // IDs whose parent chain is broken or circular, during one generation.
    QSet<QString> projectUnplaceable;
    QSet<QString> contextUnplaceable;
    bool generating = false;

    // Records taken out of the cache, freed with the rest on clearCache.
    RecordList dropped;
    // Records of a retired cache, freed by freeRetiredRecords.
    RecordList retired;
};

// Walks up from id until a record whose LEVEL is settled (memo) or a root,
// then settles the levels on the way back down. Iterative, so a long chain
// cannot exhaust the stack; a repeated ID (a cycle) or a missing ancestor
// makes the whole chain unplaceable.
QVariantMap *DataStoragePrivate::settleLevel(Tree tree, const QString &id)
{
    RecordList chain;
    QSet<QString> seen;
    QVariantMap *base = nullptr;
    QString current = id;
    for (;;) {
        if (QVariantMap *known = tree.memo.value(current)) {
            base = known;
            break;
        }
        QVariantMap *record = tree.hash.value(current);
        if (!record || seen.contains(current) || tree.unplaceable.contains(current)) {
            tree.unplaceable.unite(seen);
            return nullptr;
        }
        seen.insert(current);
        const QString parentId = textOf(record, RecordKey::Parent);
        if (parentId.isEmpty()) {
            record->insert(RecordKey::Level, 0);
            tree.memo.insert(current, record);
            base = record;
            break;
        }
        chain.append(record);
        current = parentId;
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

    for (QVariantMap *record : qAsConst(tree.hash)) {
        const QString parentId = textOf(record, RecordKey::Parent);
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
        RecordList children = childrenOf(parent);
        children.append(record);
        setChildren(parent, children);
    }

    tree.roots.append(pseudoEntry);
    tree.memo.clear();
    tree.unplaceable.clear();
    generating = false;
}

// Whether making parentId the parent of recordId would close a cycle: the
// record itself, or one of its descendants, would become its ancestor.
bool DataStoragePrivate::wouldCycle(const RecordHash &hash, const QString &recordId,
                                    const QString &parentId) const
{
    QSet<QString> visited;
    QString current = parentId;
    while (!current.isEmpty() && !visited.contains(current)) {
        if (current == recordId)
            return true;
        visited.insert(current);
        const QVariantMap *record = hash.value(current);
        if (!record)
            return false;
        current = textOf(record, RecordKey::Parent);
    }
    return !current.isEmpty();
}

// Takes the record out of the root list and out of its cached parent's
// CHILDREN; the cached PARENT is where the tree placed it.
void DataStoragePrivate::detach(Tree tree, QVariantMap *record)
{
    tree.roots.removeOne(record);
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
    QVariant level = attach(tree, record, textOf(record, RecordKey::Parent));
    if (!level.isValid()) {
        tree.roots.append(record);
        level = 0;
    }
    record->insert(RecordKey::Level, level);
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
    contextTasksHash.insert(textOf(task, RecordKey::Context), task);
    const QString parentId = textOf(task, RecordKey::Parent);
    if (indexEmptyParent || !parentId.isEmpty())
        projectTasksHash.insert(parentId, task);
}

void DataStoragePrivate::unindexTask(QVariantMap *task)
{
    contextTasksHash.remove(textOf(task, RecordKey::Context), task);
    projectTasksHash.remove(textOf(task, RecordKey::Parent), task);
}

void DataStoragePrivate::insertTask(QVariantMap *task, bool indexEmptyParent)
{
    const QString id = textOf(task, RecordKey::Id);
    if (QVariantMap *old = tasksHash.value(id))
        dropTask(old);
    tasksHash.insert(id, task);
    indexTask(task, indexEmptyParent);
}

void DataStoragePrivate::dropTask(QVariantMap *task)
{
    unindexTask(task);
    tasksHash.remove(textOf(task, RecordKey::Id));
    dropped.append(task);
}

void DataStoragePrivate::refileTasks(const QString &oldParentId, const QString &newParentId)
{
    const RecordList tasks = projectTasksHash.values(oldParentId);
    projectTasksHash.remove(oldParentId);
    for (QVariantMap *task : tasks) {
        task->insert(RecordKey::Parent, newParentId);
        projectTasksHash.insert(newParentId, task);
    }
}

DataStorage::DataStorage()
    : d(std::make_unique<DataStoragePrivate>())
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

void DataStorage::convertDatesTimestampToDateTime(QVariantMap *record)
{
    for (const QString &key : {RecordKey::Start, RecordKey::Due}) {
        if (!record->contains(key))
            continue;
        // Already converted dates stay as they are; seconds become dates.
        const QDateTime date = DatabaseCore::storedToDate(record->value(key));
        record->insert(key, date.isValid() ? QVariant(date) : QVariant());
    }
}

void DataStorage::saveContexts(const QList<QSqlRecord> &rows)
{
    for (const QSqlRecord &row : rows) {
        QVariantMap *record = createObjectFromRecord(row);
        const QString id = textOf(record, RecordKey::Id);
        if (QVariantMap *old = d->contextsHash.value(id))
            d->dropTreeRecord(d->contexts(), d->contextTasksHash, old);
        d->contextsHash.insert(id, record);
    }
}

void DataStorage::saveProjects(const QList<QSqlRecord> &rows)
{
    for (const QSqlRecord &row : rows) {
        QVariantMap *record = createObjectFromRecord(row);
        convertDatesTimestampToDateTime(record);
        const QString id = textOf(record, RecordKey::Id);
        if (QVariantMap *old = d->projectsHash.value(id))
            d->dropTreeRecord(d->projects(), d->projectTasksHash, old);
        d->projectsHash.insert(id, record);
    }
}

void DataStorage::saveTasks(const QList<QSqlRecord> &rows)
{
    for (const QSqlRecord &row : rows) {
        QVariantMap *record = createObjectFromRecord(row);
        convertDatesTimestampToDateTime(record);
        d->insertTask(record, true);
    }
}

void DataStorage::addTasks(const QList<QSqlRecord> &rows)
{
    for (const QSqlRecord &row : rows) {
        const QString id = row.value(QStringLiteral("id")).toString();
        if (id.isEmpty() || d->tasksHash.contains(id))
            continue;
        d->insertTask(getTaskFromRecord(row), true);
    }
}

QVariantMap *DataStorage::getTaskFromRecord(const QSqlRecord &row) const
{
    const QString id = row.value(QStringLiteral("id")).toString();
    if (id.isEmpty())
        return nullptr;
    if (QVariantMap *cached = d->tasksHash.value(id))
        return cached;
    QVariantMap *record = createObjectFromRecord(row);
    convertDatesTimestampToDateTime(record);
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
    return d->contextTasksHash.values(contextId);
}

QVariantMap *DataStorage::getContextById(const QString &id) const
{
    return d->contextsHash.value(id);
}

QHash<QString, QVariantMap *> DataStorage::getTasksHash() const
{
    return d->tasksHash;
}

QVariantMap *DataStorage::getTaskById(const QString &id) const
{
    return d->tasksHash.value(id);
}

QList<QVariantMap *> DataStorage::getProjectTasks(const QString &projectId) const
{
    return d->projectTasksHash.values(projectId);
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
        if (QVariantMap *task = d->tasksHash.value(id))
            tasks.append(task);
    }
    return tasks;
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

QList<QVariantMap *> DataStorage::getAllNestedProjects(const QString &folderId) const
{
    return nestedRecords(d->projectsHash, folderId);
}

QList<QVariantMap *> DataStorage::getAllNestedContexts(const QString &contextId) const
{
    return nestedRecords(d->contextsHash, contextId);
}

void DataStorage::updateBuildInProjects()
{
    const PredefinedDataHelper *ids = PredefinedDataHelper::instance();
    d->refileTasks(PredefinedDataHelper::DefaultZelvoBoxId, ids->zelvoBoxId());
    d->refileTasks(PredefinedDataHelper::DefaultOneStepActionsId, ids->oneStepActionsId());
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
    auto *cached = new QVariantMap(record);
    cached->remove(RecordKey::Children);
    d->insertTreeRecord(d->contexts(), cached);
    record.insert(RecordKey::Level, cached->value(RecordKey::Level));
}

void DataStorage::createProject(QVariantMap &record)
{
    if (textOf(&record, RecordKey::Id).isEmpty())
        return;
    auto *cached = new QVariantMap(record);
    cached->remove(RecordKey::Children);
    convertDatesTimestampToDateTime(cached);
    d->insertTreeRecord(d->projects(), cached);
    record.insert(RecordKey::Level, cached->value(RecordKey::Level));
}

void DataStorage::createTask(QVariantMap &record)
{
    if (textOf(&record, RecordKey::Id).isEmpty())
        return;
    auto *cached = new QVariantMap(record);
    convertDatesTimestampToDateTime(cached);
    d->insertTask(cached, false);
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
        cached->insert(RecordKey::State, state);
        d->dropTreeRecord(d->contexts(), d->contextTasksHash, cached);
        return;
    }
    const bool parentChanged = record.contains(RecordKey::Parent)
        && textOf(&record, RecordKey::Parent) != textOf(cached, RecordKey::Parent);
    applyRecord(cached, record);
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
    const bool parentChanged = record.contains(RecordKey::Parent)
        && newParentId != textOf(cached, RecordKey::Parent);

    if (isDeletedObjectState(state)) {
        cached->insert(RecordKey::State, state);
        d->dropTreeRecord(d->projects(), d->projectTasksHash, cached);
        return;
    }

    if (!folder && parentChanged) {
        d->detach(d->projects(), cached);
        const QVariant level = d->attach(d->projects(), cached, newParentId);
        if (level.isValid()) {
            record.insert(RecordKey::Level, level);
            cached->insert(RecordKey::Level, level);
        } else {
            // Out of the tree until the parent arrives.
            cached->remove(RecordKey::Level);
        }
        applyRecord(cached, record);
        convertDatesTimestampToDateTime(cached);
        return;
    }

    applyRecord(cached, record);
    convertDatesTimestampToDateTime(cached);
    if (folder && parentChanged)
        generateProjectTree();
}

void DataStorage::updateTask(QVariantMap &record)
{
    QVariantMap *cached = d->tasksHash.value(textOf(&record, RecordKey::Id));
    if (!cached)
        return;
    const int state = record.value(RecordKey::State, cached->value(RecordKey::State)).toInt();
    if (isDeletedObjectState(state)) {
        cached->insert(RecordKey::State, state);
        d->dropTask(cached);
        return;
    }

    const QString oldParentId = textOf(cached, RecordKey::Parent);
    const QString oldContextId = textOf(cached, RecordKey::Context);
    if (record.contains(RecordKey::Parent)) {
        const QString parentId = textOf(&record, RecordKey::Parent);
        if (parentId != oldParentId) {
            d->projectTasksHash.remove(oldParentId, cached);
            if (!parentId.isEmpty())
                d->projectTasksHash.insert(parentId, cached);
        }
    }
    if (record.contains(RecordKey::Context)) {
        const QString contextId = textOf(&record, RecordKey::Context);
        if (contextId != oldContextId) {
            d->contextTasksHash.remove(oldContextId, cached);
            d->contextTasksHash.insert(contextId, cached);
        }
    }
    applyRecord(cached, record);
    convertDatesTimestampToDateTime(cached);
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
            convertDatesTimestampToDateTime(cached);
        } else if (!deleted) {
            QVariantMap *record = createObjectFromRecord(row);
            convertDatesTimestampToDateTime(record);
            d->projectsHash.insert(id, record);
        }
    }
    generateProjectTree();
}

void DataStorage::updateTasks(const QList<QSqlRecord> &rows)
{
    for (const QSqlRecord &row : rows) {
        const QString id = row.value(QStringLiteral("id")).toString();
        if (id.isEmpty())
            continue;
        const bool deleted = isDeletedObjectState(row.value(QStringLiteral("state")).toInt());
        QVariantMap *cached = d->tasksHash.value(id);
        if (cached && deleted) {
            d->dropTask(cached);
        } else if (cached) {
            const bool moved = row.value(QStringLiteral("parent")).toString() != textOf(cached, RecordKey::Parent)
                || row.value(QStringLiteral("context")).toString() != textOf(cached, RecordKey::Context);
            if (moved)
                d->unindexTask(cached);
            applyRow(cached, row);
            convertDatesTimestampToDateTime(cached);
            if (moved)
                d->indexTask(cached, false);
        } else if (!deleted) {
            QVariantMap *record = createObjectFromRecord(row);
            convertDatesTimestampToDateTime(record);
            d->insertTask(record, false);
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
    d->retired.append(d->projectsHash.values());
    d->projectsHash.clear();
    d->projectTree.clear();
    d->projectTasksHash.clear();
    d->projectLevelMemo.clear();
    d->retired.append(d->tasksHash.values());
    d->tasksHash.clear();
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
