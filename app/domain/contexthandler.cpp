/*
 * Serves the store's contexts to the interface: it checks and forwards creates, updates and
 * removals, builds name lists and counts by walking the store's context tree, and hands out sort
 * models over new list or tree sources that read the store through lambdas. Each model handed out
 * is created without a QObject parent and given to the caller typed as SortModel. The shared "No
 * context" record is filled whenever a handler is constructed and is listed by the search model.
 */
#include "contexthandler.h"

#include "commonalgorithms.h"
#include "contexttasksortmodel.h"
#include "contexttreesortmodel.h"
#include "databasehandler.h"
#include "listmodel.h"
#include "logger.h"
#include "objectrecord.h"
#include "rootcontextslistmodel.h"
#include "searchsortfiltermodel.h"
#include "settings.h"
#include "treemodel.h"

#include <QSet>

namespace {

// "No context" for the search list, shared by every handler and model for
// the life of the program.
QVariantMap &noContextObject()
{
    // A function-local static, so its address stays valid for the search sources that hold it.
    static QVariantMap record;
    return record;
}

// A lookup by ID in the store, for the tree model and the ancestry check.
std::function<QVariantMap *(const QString &)> contextLookup(DatabaseHandler *store)
{
    // The lambda keeps only the store pointer, not the handler.
    return [store](const QString &id) { return store->getContextById(id); };
}

int nestedContextCount(const DatabaseHandler *store, const QString &contextId, QSet<QString> &visited)
{
    const QVariantMap *context = store->getContextById(contextId);
    // An ID the store does not know, such as the empty one, counts the whole tree from its root
    // level.
    const QList<QVariantMap *> records = context ? CommonAlgorithms::childrenOf(context) : store->getContextTree();
    int count = 0;
    for (const QVariantMap *record : records) {
        ++count;
        const QString id = record->value(RecordKey::Id).toString();
        // Only records with children are descended into, and visited keeps a parent cycle from
        // recursing without end.
        if (!CommonAlgorithms::childrenOf(record).isEmpty() && !visited.contains(id)) {
            visited.insert(id);
            count += nestedContextCount(store, id, visited);
        }
    }
    // The root level ends with the store's "No context" entry.
    return context ? count : count - 1;
}

int nestedTaskCount(const DatabaseHandler *store, const QString &contextId, QSet<QString> &visited)
{
    if (contextId.isEmpty())
        return store->getContextTaskCount(QString());
    const QVariantMap *context = store->getContextById(contextId);
    if (!context)
        return 0;
    int count = store->getContextTaskCount(contextId);
    const QList<QVariantMap *> children = CommonAlgorithms::childrenOf(context);
    for (const QVariantMap *child : children) {
        const QString id = child->value(RecordKey::Id).toString();
        const QVariant state = child->value(RecordKey::State);
        // Only children whose State is present and equal to DefaultObjectState add their tasks;
        // the others are skipped along with everything below them.
        if (state.isValid() && state.toInt() == DefaultObjectState && !visited.contains(id)) {
            visited.insert(id);
            count += nestedTaskCount(store, id, visited);
        }
    }
    return count;
}

template<class Model>
QVariant handOut(Model *model)
{
    // The caller gets every model as the one base type.
    return QVariant::fromValue(static_cast<SortModel *>(model));
}

} // namespace

ContextHandler::ContextHandler(QObject *parent, Settings *settings, DatabaseHandler *store)
    : QObject(parent), m_settings(settings), m_store(store)
{
    connect(store, &DatabaseHandler::contextAdded, this, &ContextHandler::contextAdded);
    connect(store, &DatabaseHandler::contextUpdated, this, &ContextHandler::contextUpdated);

    QVariantMap &noContext = noContextObject();
    // Every handler constructed writes the same three values again.
    noContext.insert(RecordKey::Id, QString());
    noContext.insert(RecordKey::Name, QStringLiteral("No context"));
    noContext.insert(RecordKey::Enabled, false);
}

ContextHandler::~ContextHandler() = default;

int ContextHandler::getNestedContextCount(const QString &contextId) const
{
    // Seeding visited with the start keeps a cycle that leads back to it from being walked again.
    QSet<QString> visited{contextId};
    return nestedContextCount(m_store, contextId, visited);
}

QVariantList ContextHandler::getContextList() const
{
    // The list opens with its own "No context" entry, which the sort from index 1 keeps first.
    QVariantList list{QVariantMap{{RecordKey::Id, QString()}, {RecordKey::Name, QStringLiteral("No context")}}};
    const QHash<QString, QVariantMap *> contexts = m_store->getContextsHash();
    for (const QVariantMap *context : contexts) {
        // A copy, so adding NAMES_CHAIN leaves the store's record untouched.
        QVariantMap copy = *context;
        const QVariantList chain = getContextNamesChain(copy.value(RecordKey::Id).toString());
        if (!chain.isEmpty())
            copy.insert(RecordKey::NamesChain, CommonAlgorithms::prepareComboBoxItemString(chain));
        list.append(copy);
    }
    CommonAlgorithms::sortObjectListByName(list, 1);
    return list;
}

QVariantList ContextHandler::getContextNamesChain(const QString &contextId) const
{
    if (contextId.isEmpty())
        return {};
    return CommonAlgorithms::getNamesChain(contextId, m_store->getContextsHash());
}

QVariant ContextHandler::getContextTreeModel(const QString &filteredObjectId)
{
    DatabaseHandler *store = m_store;
    // The lambdas capture the store pointer only, not the handler.
    auto *source = new TreeModel([store] { return store->getContextTree(); }, contextLookup(store), nullptr, store);
    auto *model = new ContextTreeSortModel(nullptr, store);
    model->setSettings(m_settings);
    model->setFilteredObjectId(filteredObjectId);
    model->setSourceModel(source);
    return handOut(model);
}

QVariant ContextHandler::getRootContextListModel()
{
    DatabaseHandler *store = m_store;
    auto *source = new ListModel([store] { return store->getContextTree(); }, nullptr, store);
    auto *model = new RootContextsListModel;
    model->setSettings(m_settings);
    model->setModelType(QStringLiteral("context"), QStringLiteral("root_contexts"));
    model->setSourceModel(source);
    return handOut(model);
}

QVariant ContextHandler::getAllContextsSearchModel()
{
    DatabaseHandler *store = m_store;
    auto *model = new SearchSortFilterModel(nullptr, true, store);
    model->setSettings(m_settings);
    // The source's list is all contexts followed by the shared "No context" record.
    auto *source = new ListModel([store] { return store->getContextsHash().values() << &noContextObject(); }, nullptr,
                                 store);
    model->setSourceModel(source);
    return handOut(model);
}

QVariant ContextHandler::getContextChildren(const QString &id)
{
    DatabaseHandler *store = m_store;
    auto *source = new ListModel([store, id] { return store->getContextChildren(id); }, nullptr, store);
    auto *model = new ContextTaskSortModel;
    model->setSettings(m_settings);
    // The setting is read once, when the model is built.
    model->setExcludeCompletedObjects(!m_settings->isShowCompletedTasks());
    model->setModelType(QStringLiteral("context"), id);
    model->setSourceModel(source);
    return handOut(model);
}

QVariant ContextHandler::getContextById(const QString &id) const
{
    const QVariantMap *record = m_store->getContextById(id);
    // A copy; an unknown ID gives an empty map.
    return record ? QVariantMap(*record) : QVariantMap();
}

bool ContextHandler::createContext(const QVariantMap &context)
{
    if (CommonAlgorithms::hasBlankName(context)) {
        QLOG_WARN() << "A context needs a name";
        return false;
    }
    return m_store->createContext(context);
}

bool ContextHandler::updateContext(const QVariantMap &context)
{
    if (CommonAlgorithms::hasBlankName(context)) {
        QLOG_WARN() << "A context needs a name";
        return false;
    }
    // Moving a context below itself or one of its own descendants would close a parent cycle, as
    // giving A the parent B where B lies below A.
    if (CommonAlgorithms::isSelfOrDescendant(context.value(RecordKey::Id).toString(),
                                             context.value(RecordKey::Parent).toString(), contextLookup(m_store))) {
        QLOG_WARN() << "A context cannot be moved into itself or one of its sub-contexts";
        return false;
    }
    return m_store->updateContext(context);
}

bool ContextHandler::removeContext(const QVariantMap &context)
{
    QLOG_INFO() << "Removing the context...\n" << context;
    // Removal stores a copy marked as deleted as an update, without the name and parent checks.
    QVariantMap copy = context;
    copy.insert(RecordKey::State, DeletedObjectState);
    return m_store->updateContext(copy);
}

int ContextHandler::getContextTaskCount(const QString &contextId) const
{
    return m_store->getContextTaskCount(contextId);
}

int ContextHandler::getNestedTaskCount(const QString &contextId) const
{
    // The start is marked visited so that a cycle back to it stops.
    QSet<QString> visited{contextId};
    return nestedTaskCount(m_store, contextId, visited);
}

void ContextHandler::regenerateContextTree()
{
    m_store->regenerateContextTree();
}
