/*
 * Implements ProjectHandler over a private object holding the settings, the store and the built-in
 * IDs. Each model getter builds a fresh source that fetches from the store, sometimes with shared
 * pseudo-records for Zelvo Box, No folder or One Step Actions appended. It wraps that source in a
 * sort model and returns it as a SortModel pointer. Copies go through the store's createProject,
 * whose projectAdded emission, caught on a direct connection, tells the copy code the new ID.
 * Counts, picker lists and folder copies walk the store's tree with a visited set against parent
 * cycles.
 */
#include "projecthandler.h"

#include "commonalgorithms.h"
#include "databasehandler.h"
#include "foldertreemodel.h"
#include "foldertreesortmodel.h"
#include "listmodel.h"
#include "logger.h"
#include "objectrecord.h"
#include "predefineddatahelper.h"
#include "projectfoldersortmodel.h"
#include "projecttreesortmodel.h"
#include "searchsortfiltermodel.h"
#include "settings.h"
#include "treemodel.h"

#include <QSet>

namespace {

// The entries the store does not hold, shared by every handler and model for
// the life of the program.
QVariantMap &zelvoBoxObject()
{
    // A function-local static, created on the first call; because a reference is returned, lists
    // can keep its address for as long as they live.
    static QVariantMap record;
    return record;
}

QVariantMap &noFolderObject()
{
    static QVariantMap record;
    return record;
}

QVariantMap &oneStepActionsObject()
{
    static QVariantMap record;
    return record;
}

// The built-in projects get new IDs from a synchronisation or a logout.
QVariantMap *currentZelvoBoxObject(const PredefinedDataHelper *predefined)
{
    // Rewrites the ID in place on each call, so every list already holding this pointer reads the
    // current ID.
    zelvoBoxObject().insert(RecordKey::Id, predefined->zelvoBoxId());
    return &zelvoBoxObject();
}

QVariantMap *currentOneStepActionsObject(const PredefinedDataHelper *predefined)
{
    oneStepActionsObject().insert(RecordKey::Id, predefined->oneStepActionsId());
    return &oneStepActionsObject();
}

QString idOf(const QVariantMap &record)
{
    return record.value(RecordKey::Id).toString();
}

// A lookup by ID in the store, for the tree models and the ancestry check.
std::function<QVariantMap *(const QString &)> projectLookup(DatabaseHandler *store)
{
    // The lambda copies the store pointer, so the store must outlive every model given this
    // lookup.
    return [store](const QString &id) { return store->getProjectById(id); };
}

QList<QVariantMap *> projectsWhere(const DatabaseHandler *store, bool folders)
{
    QList<QVariantMap *> records;
    // The records come in QHash order, which is unspecified; pickerList and the search models sort
    // them afterwards.
    const QHash<QString, QVariantMap *> projects = store->getProjectsHash();
    for (QVariantMap *record : projects) {
        // A record without FOLDER reads as false, so it counts as a project.
        if (record->value(RecordKey::Folder).toBool() == folders)
            records.append(record);
    }
    return records;
}

template<class Model>
QVariant handOut(Model *model)
{
    // Each sort model is handed out as its SortModel base, so QML sees one type whatever the
    // concrete class. The QVariant only carries the pointer and does not own the model.
    return QVariant::fromValue(static_cast<SortModel *>(model));
}

} // namespace

// Shared state plus the count, picker and copy helpers. q points back to the handler so pickerList
// can reuse getProjectNamesChain.
class ProjectHandlerPrivate
{
public:
    ProjectHandlerPrivate(Settings *settingsStore, DatabaseHandler *taskStore, PredefinedDataHelper *builtIn)
        : settings(settingsStore), store(taskStore), predefined(builtIn)
    {
    }

    int nestedCount(const QString &folderId, bool folders, QSet<QString> &visited) const;
    QVariantList pickerList(bool folders) const;
    // What a folder copy reproduces: the content below the source folder as
    // it stood before anything was created, each object once.
    struct FolderContent
    {
        // Folder ID: copies of its folders and projects, in the store's order.
        QHash<QString, QList<QVariantMap>> children;
        // Project ID: copies of its tasks.
        QHash<QString, QList<QVariantMap>> tasks;
    };

    bool createCopy(QVariantMap copy, QString *newId);
    QList<QVariantMap> tasksOf(const QString &projectId) const;
    void readContent(const QString &folderId, FolderContent &content, QSet<QString> &visited) const;
    bool copyTasks(const QList<QVariantMap> &tasks, const QString &projectId);
    bool cloneProject(const QVariantMap &project);
    bool copyContent(const QString &sourceId, const QString &newId, const FolderContent &content);
    bool cloneFolder(const QVariantMap &folder);

    Settings *settings;
    DatabaseHandler *store;
    PredefinedDataHelper *predefined;
    ProjectHandler *q = nullptr;
    // Set by the projectAdded relay. createCopy compares it before and after createProject to
    // learn the new object's ID.
    QString lastCreatedProjectId;
};

int ProjectHandlerPrivate::nestedCount(const QString &folderId, bool folders, QSet<QString> &visited) const
{
    // An unknown or empty folderId finds no record, so the count starts from the whole tree
    // instead.
    const QVariantMap *folder = store->getProjectById(folderId);
    const QList<QVariantMap *> objects = folder ? CommonAlgorithms::childrenOf(folder) : store->getProjectTree();
    int count = 0;
    for (const QVariantMap *object : objects) {
        // Entries without STATE (One Step Actions) and completed objects with
        // their content do not count.
        if (!object->contains(RecordKey::State) || object->value(RecordKey::State).toInt() != DefaultObjectState)
            continue;
        const QString id = idOf(*object);
        const bool isFolder = object->value(RecordKey::Folder).toBool();
        if (isFolder == folders)
            ++count;
        // Recursion only goes into folders that have children. visited stops a parent cycle (A
        // inside B inside A) from recursing forever, and the public callers seed it with the
        // starting folder.
        if (isFolder && !CommonAlgorithms::childrenOf(object).isEmpty() && !visited.contains(id)) {
            visited.insert(id);
            // Counts at every depth add up. A folder holding two active folders, one of which
            // holds one more, gives 3 for folders.
            count += nestedCount(id, folders, visited);
        }
    }
    return count;
}

QVariantList ProjectHandlerPrivate::pickerList(bool folders) const
{
    QVariantList list;
    if (folders) {
        // The folder picker starts with an entry whose empty ID means no parent folder.
        list.append(QVariantMap{{RecordKey::Id, QString()}, {RecordKey::Name, QStringLiteral("No folder")}});
    } else {
        const PredefinedDataHelper *builtIn = predefined;
        list.append(
            QVariantMap{{RecordKey::Name, QStringLiteral("Zelvo Box")}, {RecordKey::Id, builtIn->zelvoBoxId()}});
        list.append(QVariantMap{{RecordKey::Name, QStringLiteral("One Step Actions")},
                                {RecordKey::Id, builtIn->oneStepActionsId()}});
    }
    const int pseudoEntries = list.size();
    const QList<QVariantMap *> records = projectsWhere(store, folders);
    for (const QVariantMap *record : records) {
        // Completed folders stay pickable; completed projects do not.
        if (!folders && record->value(RecordKey::State).toInt() == CompletedObjectState)
            continue;
        // A copy, so the NamesChain added below never reaches the store's record.
        QVariantMap copy = *record;
        const QVariantList chain = q->getProjectNamesChain(idOf(copy));
        // An empty chain, for example for an empty ID, leaves NamesChain unset, and the entry
        // shows its plain name.
        if (!chain.isEmpty())
            copy.insert(RecordKey::NamesChain, CommonAlgorithms::prepareComboBoxItemString(chain));
        list.append(copy);
    }
    CommonAlgorithms::sortObjectListByName(list, pseudoEntries);
    return list;
}

bool ProjectHandlerPrivate::createCopy(QVariantMap copy, QString *newId)
{
    copy.remove(RecordKey::Id);
    // Remembered so that an ID left over from an earlier creation is not taken for this copy's.
    const QString previousId = lastCreatedProjectId;
    if (!store->createProject(copy))
        return false;
    // The store announced the new object before createProject returned.
    if (lastCreatedProjectId.isEmpty() || lastCreatedProjectId == previousId) {
        QLOG_WARN() << "The copy was stored without announcing its ID";
        return false;
    }
    *newId = lastCreatedProjectId;
    return true;
}

QList<QVariantMap> ProjectHandlerPrivate::tasksOf(const QString &projectId) const
{
    // Copies: creating tasks changes the store's lists.
    QList<QVariantMap> tasks;
    const QList<QVariantMap *> cached = store->getProjectTasks(projectId);
    for (const QVariantMap *task : cached)
        tasks.append(*task);
    return tasks;
}

void ProjectHandlerPrivate::readContent(const QString &folderId, FolderContent &content, QSet<QString> &visited) const
{
    QList<QVariantMap> children;
    const QList<QVariantMap *> cached = store->getNestedObjects(folderId);
    for (const QVariantMap *child : cached) {
        const QString childId = idOf(*child);
        // A parent cycle in the data must not copy an object twice, nor loop.
        if (childId.isEmpty() || visited.contains(childId))
            continue;
        visited.insert(childId);
        // A value copy is kept rather than the store's pointer, so later creations cannot change
        // what gets reproduced.
        children.append(*child);
        // A folder recurses so its own children end up under its ID. A project has its tasks read
        // now, before anything is created.
        if (child->value(RecordKey::Folder).toBool())
            readContent(childId, content, visited);
        else
            content.tasks.insert(childId, tasksOf(childId));
    }
    // Inserted after the recursion, so every folder reached, even an empty one, gets an entry
    // holding its children in the store's order.
    content.children.insert(folderId, children);
}

bool ProjectHandlerPrivate::copyTasks(const QList<QVariantMap> &tasks, const QString &projectId)
{
    // Every task is tried even after one fails; the result is true only if all of them were
    // created.
    bool result = true;
    // Taken by value, so the changes below touch only this copy.
    for (QVariantMap task : tasks) {
        task.insert(RecordKey::Parent, projectId);
        task.remove(RecordKey::Id);
        task.remove(RecordKey::Synced);
        task.remove(RecordKey::Local);
        if (!store->createTask(task)) {
            QLOG_WARN() << "A task of the project could not be copied:" << task.value(RecordKey::Name);
            result = false;
        }
    }
    return result;
}

bool ProjectHandlerPrivate::cloneProject(const QVariantMap &project)
{
    const QString sourceId = idOf(project);
    // A record with no ID stops here, before anything is created.
    if (sourceId.isEmpty())
        return false;
    const QList<QVariantMap> tasks = tasksOf(sourceId);
    QString newId;
    // Only the ID is removed, so the copy keeps the source's PARENT and lands beside it.
    if (!createCopy(project, &newId))
        return false;
    // If the project copy is made but a task fails, the copy stays and false is returned.
    return copyTasks(tasks, newId);
}

bool ProjectHandlerPrivate::copyContent(const QString &sourceId, const QString &newId, const FolderContent &content)
{
    bool result = true;
    const QList<QVariantMap> children = content.children.value(sourceId);
    for (QVariantMap child : children) {
        const QString childId = idOf(child);
        // The child is reparented under the copy of its folder, while childId keeps the source ID
        // for looking up the child's own content.
        child.insert(RecordKey::Parent, newId);
        // The copy starts afresh: active, stamped now.
        child.remove(RecordKey::State);
        child.remove(RecordKey::Level);
        child.remove(RecordKey::Children);
        child.remove(RecordKey::Timestamp);
        QString childCopyId;
        bool copied = createCopy(child, &childCopyId);
        if (copied) {
            // A folder recurses with its source ID as the key into content; a project receives the
            // tasks read for it before any creation.
            copied = child.value(RecordKey::Folder).toBool() ? copyContent(childId, childCopyId, content)
                                                             : copyTasks(content.tasks.value(childId), childCopyId);
        } else {
            // A failed child is logged and skipped together with its content, and its siblings are
            // still copied.
            QLOG_WARN() << "An object of the folder could not be copied:" << child.value(RecordKey::Name);
        }
        // Evaluated after copied, so result turns false once and stays false; the sequence true,
        // false, true gives false.
        result = copied && result;
    }
    return result;
}

bool ProjectHandlerPrivate::cloneFolder(const QVariantMap &folder)
{
    const QString sourceId = idOf(folder);
    if (sourceId.isEmpty())
        return false;
    // Read before anything is created: a copy placed inside the folder itself,
    // or inside one of its subfolders, is not part of what it copies.
    FolderContent content;
    // The source is marked visited, so a cycle leading back to it reads nothing twice.
    QSet<QString> visited{sourceId};
    readContent(sourceId, content, visited);
    QString newId;
    // The folder copy keeps every field but its ID, PARENT included, so it sits beside the source;
    // only its descendants are reset in copyContent.
    if (!createCopy(folder, &newId))
        return false;
    return copyContent(sourceId, newId, content);
}

ProjectHandler::ProjectHandler(QObject *parent, Settings *settings, DatabaseHandler *store,
                               PredefinedDataHelper *predefined)
    : QObject(parent), d(std::make_unique<ProjectHandlerPrivate>(settings, store, predefined))
{
    d->q = this;
    // Runs inside the store's emission: the copy operations read the new ID
    // as soon as createProject returns.
    connect(
        store, &DatabaseHandler::projectAdded, this,
        [this](const QVariantMap &project) {
            // Stored before re-emitting, so a receiver of projectAdded can already read
            // lastCreatedProjectId.
            d->lastCreatedProjectId = idOf(project);
            Q_EMIT projectAdded(project);
        },
        Qt::DirectConnection);
    connect(store, &DatabaseHandler::projectUpdated, this, &ProjectHandler::projectUpdated);

    // Every handler refills the shared pseudo-records, so with several handlers the last one built
    // sets the IDs until the next refresh.
    QVariantMap &zelvoBox = zelvoBoxObject();
    zelvoBox.insert(RecordKey::Name, QStringLiteral("Zelvo Box"));
    zelvoBox.insert(RecordKey::Level, 0);
    zelvoBox.insert(RecordKey::Folder, false);
    currentZelvoBoxObject(predefined);
    QVariantMap &noFolder = noFolderObject();
    // The empty ID marks No folder, the same value the folder picker uses for no parent.
    noFolder.insert(RecordKey::Id, QString());
    noFolder.insert(RecordKey::Name, QStringLiteral("No folder"));
    noFolder.insert(RecordKey::Level, 0);
    noFolder.insert(RecordKey::Folder, true);
    oneStepActionsObject().insert(RecordKey::Name, QStringLiteral("One Step Actions"));
    currentOneStepActionsObject(predefined);
}

ProjectHandler::~ProjectHandler() = default;

int ProjectHandler::getNestedFolderCount(const QString &folderId) const
{
    // The starting folder is seeded as visited, so a child pointing back to it does not recurse
    // into it again.
    QSet<QString> visited{folderId};
    return d->nestedCount(folderId, true, visited);
}

int ProjectHandler::getNestedProjectCount(const QString &folderId) const
{
    QSet<QString> visited{folderId};
    return d->nestedCount(folderId, false, visited);
}

QVariantList ProjectHandler::getFolderList() const
{
    return d->pickerList(true);
}

QVariantList ProjectHandler::getProjectList() const
{
    return d->pickerList(false);
}

QVariant ProjectHandler::getRootObjects()
{
    DatabaseHandler *store = d->store;
    // Neither the source nor the sort model gets a parent here; the caller receives them through
    // the QVariant.
    auto *source = new ListModel([store] { return store->getProjectTree(); }, nullptr, store);
    auto *model = new ProjectFolderSortModel(nullptr, d->predefined);
    model->setSettings(d->settings);
    model->setExcludeCompletedObjects(!d->settings->isShowCompletedProjects());
    // The second argument separates the two kinds of flat list: root_projects here, and the
    // folder's ID in getNestedObjects.
    model->setModelType(QStringLiteral("project"), QStringLiteral("root_projects"));
    model->setSourceModel(source);
    return handOut(model);
}

QVariant ProjectHandler::getNestedObjects(const QString &folderId)
{
    DatabaseHandler *store = d->store;
    // folderId is captured by value, so this list always fetches the same folder.
    auto *source = new ListModel([store, folderId] { return store->getNestedObjects(folderId); }, nullptr, store);
    auto *model = new ProjectFolderSortModel(nullptr, d->predefined);
    model->setSettings(d->settings);
    model->setExcludeCompletedObjects(!d->settings->isShowCompletedProjects());
    model->setModelType(QStringLiteral("project"), folderId);
    model->setSourceModel(source);
    return handOut(model);
}

QVariantList ProjectHandler::getProjectNamesChain(const QString &projectId) const
{
    if (projectId.isEmpty())
        return {};
    const PredefinedDataHelper *builtIn = d->predefined;
    // Built-in IDs answer with a translated one-name chain before the store's hash is consulted.
    if (projectId == builtIn->zelvoBoxId())
        return {tr("Zelvo Box")};
    if (projectId == builtIn->oneStepActionsId())
        return {tr("One Step Actions")};
    return CommonAlgorithms::getNamesChain(projectId, d->store->getProjectsHash());
}

QVariant ProjectHandler::getProjectTreeModel()
{
    DatabaseHandler *store = d->store;
    auto *source = new TreeModel([store] { return store->getProjectTree(); }, projectLookup(store), nullptr, store);
    auto *model = new ProjectTreeSortModel(nullptr, store, d->predefined);
    model->setSettings(d->settings);
    model->setSourceModel(source);
    return handOut(model);
}

QVariant ProjectHandler::getProjectTreeModelWithZelvoBox()
{
    DatabaseHandler *store = d->store;
    const PredefinedDataHelper *predefined = d->predefined;
    // Zelvo Box is appended after the stored tree at each fetch, with its ID refreshed;
    // ProjectTreeSortModel then ranks it just before One Step Actions.
    auto *source = new TreeModel([store,
                                  predefined] { return store->getProjectTree() << currentZelvoBoxObject(predefined); },
                                 projectLookup(store), nullptr, store);
    // This sort model alone has the handler as parent, so Qt deletes it with the handler.
    auto *model = new ProjectTreeSortModel(this, store, d->predefined);
    model->setSettings(d->settings);
    model->setSourceModel(source);
    return handOut(model);
}

QVariant ProjectHandler::getFolderTreeModel(const QString &filteredObjectId)
{
    DatabaseHandler *store = d->store;
    // No folder, with its empty ID, is appended so the tree offers a choice of no parent;
    // filteredObjectId is handed to the sort model.
    auto *source = new FolderTreeModel([store] { return store->getProjectTree() << &noFolderObject(); },
                                       projectLookup(store), nullptr, store);
    auto *model = new FolderTreeSortModel(nullptr, store, d->predefined);
    model->setSettings(d->settings);
    model->setFilteredObjectId(filteredObjectId);
    model->setSourceModel(source);
    return handOut(model);
}

QVariant ProjectHandler::getAllProjectsSearchModel()
{
    DatabaseHandler *store = d->store;
    auto *model = new SearchSortFilterModel(nullptr, true, store);
    model->setSettings(d->settings);
    model->setExcludeCompletedProjects(true);
    auto *source = new ListModel(
        [store, predefined = d->predefined] {
            // Only ordinary projects come from the store; the two built-ins are appended each
            // fetch with their current IDs.
            return projectsWhere(store, false)
                << currentZelvoBoxObject(predefined) << currentOneStepActionsObject(predefined);
        },
        nullptr, store);
    model->setSourceModel(source);
    return handOut(model);
}

QVariant ProjectHandler::getAllFoldersSearchModel()
{
    DatabaseHandler *store = d->store;
    auto *model = new SearchSortFilterModel(nullptr, true, store);
    model->setSettings(d->settings);
    auto *source = new ListModel([store] { return projectsWhere(store, true) << &noFolderObject(); }, nullptr, store);
    model->setSourceModel(source);
    return handOut(model);
}

QVariant ProjectHandler::getProjectById(const QString &id) const
{
    const QVariantMap *record = d->store->getProjectById(id);
    // Returns a copy, so the caller's edits never reach the store's record; an unknown ID gives an
    // empty map.
    return record ? QVariantMap(*record) : QVariantMap();
}

bool ProjectHandler::createProject(const QVariantMap &project)
{
    if (CommonAlgorithms::hasBlankName(project)) {
        QLOG_WARN() << "A project or folder needs a name";
        return false;
    }
    return d->store->createProject(project);
}

bool ProjectHandler::updateProject(const QVariantMap &project)
{
    if (CommonAlgorithms::hasBlankName(project)) {
        QLOG_WARN() << "A project or folder needs a name";
        return false;
    }
    // Refused when the new PARENT is the object itself or lies below it, such as moving folder A
    // into its child B.
    if (CommonAlgorithms::isSelfOrDescendant(idOf(project), project.value(RecordKey::Parent).toString(),
                                             projectLookup(d->store))) {
        QLOG_WARN() << "A folder cannot be moved into itself or one of its subfolders";
        return false;
    }
    return d->store->updateProject(project);
}

bool ProjectHandler::cloneProject(const QVariantMap &project)
{
    return d->cloneProject(project);
}

bool ProjectHandler::cloneFolder(const QVariantMap &folder)
{
    return d->cloneFolder(folder);
}

bool ProjectHandler::createFolder(const QVariantMap &folder)
{
    // Folders go through the same name check and store call as projects.
    return createProject(folder);
}

bool ProjectHandler::removeProject(const QVariantMap &project)
{
    QLOG_INFO() << "Removing the project or folder...\n" << project;
    QVariantMap copy = project;
    // Removal ORs the deleted bit into the current STATE and stores an update, so the other bits
    // are kept and a completed object stays completed as well.
    copy.insert(RecordKey::State, project.value(RecordKey::State).toInt() | DeletedObjectState);
    return d->store->updateProject(copy);
}

void ProjectHandler::regenerateProjectTree()
{
    d->store->regenerateProjectTree();
}

QString ProjectHandler::lastCreatedProjectId() const
{
    // Empty until the first projectAdded since this handler was built.
    return d->lastCreatedProjectId;
}
