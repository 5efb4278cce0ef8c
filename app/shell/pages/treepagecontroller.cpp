/*
 * Handles the actions of a tree page of projects and folders or, with contexts set, of contexts:
 * finding records and their ancestors, drag and drop, opening rows, copying, and removal. Records
 * come from the lookup when one is set, otherwise from the store, chosen by the contexts flag.
 * Changes go through an update queue, and the document acts on the usage events and requests sent
 * as signals. Removal from the header takes two steps: removeSelectedFromHeader keeps the asked ID
 * and queue, and removeAskedFromHeader uses them once.
 */
#include "treepagecontroller.h"

#include "clipboard.h"
#include "logger.h"
#include "objectrecord.h"
#include "parentchain.h"
#include "predefineddatahelper.h"
#include "records.h"
#include "rowrules.h"
#include "sortmodel.h"
#include "treepageselection.h"
#include "treeselection.h"
#include "treesortmodel.h"
#include "updatequeue.h"

namespace {

// The record a document handed over; empty for anything else ("nocontext",
// nothing).
QVariantMap recordOf(const QVariant &value)
{
    // A document's object arrives wrapped in a QJSValue and is unwrapped first. Anything but a
    // map, such as a string or null, gives an empty record.
    const QVariant plain = value.userType() == qMetaTypeId<QJSValue>() ? value.value<QJSValue>().toVariant() : value;
    return plain.userType() == QMetaType::QVariantMap ? plain.toMap() : QVariantMap();
}

// The ID of a record, or undefined for none (the tree's root).
QVariant idOf(const QVariantMap &record)
{
    // A record without an ID gives an invalid QVariant rather than an empty string, which
    // selectById receives as the root.
    return record.contains(RecordKey::Id) ? record.value(RecordKey::Id) : QVariant();
}

} // namespace

TreePageController::TreePageController(QObject *parent, DatabaseHandler *store, PredefinedDataHelper *predefined)
    : QObject(parent), m_store(store), m_predefined(predefined)
{
}

bool TreePageController::contexts() const
{
    return m_contexts;
}

void TreePageController::setContexts(bool contexts)
{
    if (m_contexts == contexts)
        return;
    m_contexts = contexts;
    Q_EMIT contextsChanged();
}

void TreePageController::setLookup(const Lookup &lookup)
{
    m_lookup = lookup;
}

TreeSortModel *TreePageController::treeModel() const
{
    return m_treeModel;
}

void TreePageController::setTreeModel(TreeSortModel *model)
{
    if (m_treeModel == model)
        return;
    m_treeModel = model;
    Q_EMIT modelsChanged();
}

SortModel *TreePageController::listModel() const
{
    return m_listModel;
}

void TreePageController::setListModel(SortModel *model)
{
    if (m_listModel == model)
        return;
    m_listModel = model;
    Q_EMIT modelsChanged();
}

TreePageSelection *TreePageController::selection() const
{
    return m_selection;
}

void TreePageController::setSelection(TreePageSelection *selection)
{
    if (m_selection == selection)
        return;
    m_selection = selection;
    Q_EMIT partsChanged();
}

TreeSelection *TreePageController::treeSelection() const
{
    return m_treeSelection;
}

void TreePageController::setTreeSelection(TreeSelection *selection)
{
    if (m_treeSelection == selection)
        return;
    m_treeSelection = selection;
    Q_EMIT partsChanged();
}

Clipboard *TreePageController::clipboard() const
{
    return m_clipboard;
}

void TreePageController::setClipboard(Clipboard *clipboard)
{
    if (m_clipboard == clipboard)
        return;
    m_clipboard = clipboard;
    Q_EMIT partsChanged();
}

UpdateQueue *TreePageController::updater() const
{
    return m_updater;
}

void TreePageController::setUpdater(UpdateQueue *updater)
{
    if (m_updater == updater)
        return;
    m_updater = updater;
    Q_EMIT partsChanged();
}

bool TreePageController::sorting() const
{
    return m_sorting;
}

void TreePageController::setSorting(bool sorting)
{
    if (m_sorting == sorting)
        return;
    m_sorting = sorting;
    Q_EMIT sortingChanged();
}

QVariantMap TreePageController::objectById(const QString &id) const
{
    // A set lookup takes the store's place. Without one, the store given at construction is read,
    // and an unknown ID gives an empty map.
    if (m_lookup)
        return m_lookup(id);
    const QVariantMap *record = m_contexts ? m_store->getContextById(id) : m_store->getProjectById(id);
    return record ? *record : QVariantMap();
}

QString TreePageController::parentOf(const QString &id) const
{
    // An unknown ID, or a record without a parent, gives an empty string.
    return objectById(id).value(RecordKey::Parent).toString();
}

QStringList TreePageController::ancestorIds(const QVariant &object) const
{
    QStringList ids;
    const QVariantMap record = recordOf(object);
    if (record.isEmpty())
        return ids;
    const QString objectId = record.value(RecordKey::Id).toString();
    // The copy may be older than a move (a place of the page's history): the
    // stored record tells where the object stands now.
    const QVariantMap stored = objectId.isEmpty() ? QVariantMap() : objectById(objectId);
    // Falls back to the handed copy when the object has no ID or is no longer stored.
    const QVariantMap &current = stored.isEmpty() ? record : stored;
    ParentChain chain(objectId);
    // Climbs one parent at a time from the object's parent, so the list runs from the nearest
    // ancestor outward.
    for (chain.next(current.value(RecordKey::Parent).toString()); !chain.atEnd();) {
        const QVariantMap parent = objectById(chain.current());
        const QString id = parent.value(RecordKey::Id).toString();
        // A parent that cannot be found ends the walk, and the IDs found so far are kept.
        if (id.isEmpty())
            break;
        ids.append(id);
        chain.next(parent.value(RecordKey::Parent).toString());
    }
    // A cycle is only logged; the IDs found before it are still returned.
    if (chain.cycled()) {
        QLOG_WARN() << "The parents of an object form a cycle:" << objectId;
    }
    return ids;
}

bool TreePageController::refusesDrop(const QVariant &target, const QVariant &dragged) const
{
    const QVariantMap targetRecord = recordOf(target);
    // A target that is no record is not refused here; drop ignores it on its own.
    if (targetRecord.isEmpty())
        return false;
    const QString targetId = targetRecord.value(RecordKey::Id).toString();
    // A target without an ID, or the one-step actions project, takes no drop.
    if (targetId.isEmpty() || targetId == m_predefined->oneStepActionsId())
        return true;
    const QVariantMap record = recordOf(dragged);
    const QString draggedId = record.value(RecordKey::Id).toString();
    // A task may go onto any other target, and a dragged object without an ID is not refused.
    if (draggedId.isEmpty() || ObjectRecords::kindOf(record) == ObjectRecords::Kind::Task)
        return false;
    // An object may not go into itself or any of its descendants; the descent is traced through
    // parentOf.
    return RowRules::isSelfOrDescendant(draggedId, targetId, [this](const QString &id) { return parentOf(id); });
}

QString TreePageController::dropField(const QVariant &dragKey) const
{
    // A key that is not a string counts as no key.
    const QString key = dragKey.userType() == QMetaType::QString ? dragKey.toString() : QString();
    // On the context page a task changes its context and a context changes its parent. On the
    // project page tasks, projects and folders change their parent. Any other key gives no field,
    // and drop reorders the tree instead.
    if (m_contexts) {
        if (key == QLatin1String("task"))
            return RecordKey::Context;
        return key == QLatin1String("context") ? RecordKey::Parent : QString();
    }
    const bool held = key == QLatin1String("task") || key == QLatin1String("project") || key == QLatin1String("folder");
    return held ? RecordKey::Parent : QString();
}

void TreePageController::drop(const QVariant &target, int targetIndex, const QVariant &dragged, const QVariant &dragKey,
                              const QVariant &draggedIndex)
{
    const QVariantMap targetRecord = recordOf(target);
    if (targetRecord.isEmpty() || refusesDrop(target, dragged))
        return;
    const QString field = dropField(dragKey);
    if (!field.isEmpty()) {
        const QString id = recordOf(dragged).value(RecordKey::Id).toString();
        // The change names the dragged object's ID and sets the chosen field to the target's ID.
        const QVariantMap change{{RecordKey::Id, id}, {field, targetRecord.value(RecordKey::Id)}};
        const bool task = dragKey.toString() == QLatin1String("task");
        // Without an ID or a queue the drop returns here, before the list is sorted.
        if (id.isEmpty() || !m_updater)
            return;
        // Task changes go to updateTask on either page; other changes go by the page's kind.
        if (task)
            m_updater->updateTask(change);
        else if (m_contexts)
            m_updater->updateContext(change);
        else
            m_updater->updateProject(change);
    } else if (m_treeModel) {
        // The dragged index must read as a number, otherwise nothing moves.
        bool isIndex = false;
        const int from = draggedIndex.toInt(&isIndex);
        if (isIndex)
            m_treeModel->moveItem(from, targetIndex);
    }
    // The list is sorted again after a field change and after a move alike.
    if (m_listModel)
        m_listModel->sort();
}

QString TreePageController::openAction(const QVariant &row) const
{
    const QVariantMap record = recordOf(row);
    if (record.isEmpty())
        return QString();
    const QString id = record.value(RecordKey::Id).toString();
    const ObjectRecords::Kind kind = ObjectRecords::kindOf(record);
    // On the context page only contexts open; the record without an ID is the "no context" row.
    if (m_contexts) {
        if (kind != ObjectRecords::Kind::Context)
            return QString();
        return id.isEmpty() ? QStringLiteral("OPEN_NO_CONTEXT") : QStringLiteral("OPEN_CONTEXT");
    }
    if (id.isEmpty())
        return QString();
    if (kind == ObjectRecords::Kind::Folder)
        return QStringLiteral("OPEN_FOLDER");
    // Completed projects, tasks and other kinds have no open action, so openListRow ignores them.
    if (kind != ObjectRecords::Kind::Project || record.value(RecordKey::State).toInt() == CompletedObjectState)
        return QString();
    return id == m_predefined->oneStepActionsId() ? QStringLiteral("OPEN_ONE_STEP_ACTIONS")
                                                  : QStringLiteral("OPEN_PROJECT");
}

void TreePageController::copyToClipboard(const QVariant &object, const QString &category)
{
    const QVariantMap record = recordOf(object);
    if (m_clipboard)
        m_clipboard->setObject(record);
    // The event goes out even without a clipboard. Its action is the record's kind in upper case,
    // e.g. "project" gives "COPY_PROJECT".
    Q_EMIT usageEvent(category, QStringLiteral("COPY_") + Records::kind(record).toUpper());
}

void TreePageController::openListRow(const QVariant &object, QObject *listItem)
{
    const QString action = openAction(object);
    if (action.isEmpty())
        return;
    // folderRowOpened comes before the usage event and the node request.
    if (action == QLatin1String("OPEN_FOLDER"))
        Q_EMIT folderRowOpened(listItem);
    Q_EMIT usageEvent(m_analyticsArea + QStringLiteral("_LIST"), action);
    const QVariantMap record = recordOf(object);
    // The row without an ID asks for the string "nocontext" as its node; any other row hands over
    // its record.
    Q_EMIT nodeRequested(record.value(RecordKey::Id).toString().isEmpty() ? QVariant(QStringLiteral("nocontext"))
                                                                          : QVariant(record));
}

void TreePageController::resortTreeModel()
{
    // sorting stays true for the whole re-sort. Afterwards the selected node is selected again by
    // its ID, since its row may have moved.
    setSorting(true);
    if (m_treeModel)
        m_treeModel->sort();
    if (m_treeSelection)
        m_treeSelection->selectById(idOf(m_selection ? recordOf(m_selection->node()) : QVariantMap()), false);
    setSorting(false);
}

QVariantMap TreePageController::removalQuestion(const QVariantMap &record) const
{
    if (record.isEmpty())
        return QVariantMap();
    const QVariantMap question = RowRules(m_store, m_predefined).deletionQuestion({record});
    // A question without a title means the record cannot be removed, and the result is then empty;
    // removable, removeById and both header steps rely on this.
    return question.value(QStringLiteral("title")).toString().isEmpty() ? QVariantMap() : question;
}

void TreePageController::askToRemove(const QVariant &object, const QJSValue &accepted)
{
    const QVariantMap question = removalQuestion(recordOf(object));
    if (!question.isEmpty())
        Q_EMIT removalAsked(question.value(QStringLiteral("title")).toString(),
                            question.value(QStringLiteral("question")).toString(), accepted);
}

bool TreePageController::removable(const QVariant &object) const
{
    return !removalQuestion(recordOf(object)).isEmpty();
}

bool TreePageController::removeById(const QString &id)
{
    const QVariantMap record = id.isEmpty() ? QVariantMap() : objectById(id);
    // Returns true only when a removal was queued. It refuses when there is no queue, when the
    // record is already removed, or when the record cannot be removed.
    if (!m_updater || ObjectRecords::isRemoved(record) || removalQuestion(record).isEmpty())
        return false;
    if (m_contexts)
        m_updater->removeContext(record);
    else
        m_updater->removeProject(record);
    return true;
}

void TreePageController::removeSelectedFromHeader(UpdateQueue *updater)
{
    const QVariantMap record = m_selection ? recordOf(m_selection->node()) : QVariantMap();
    const QVariantMap question = removalQuestion(record);
    if (question.isEmpty())
        return;
    // The ID and the queue are kept until removeAskedFromHeader; a second ask overwrites them.
    m_askedId = record.value(RecordKey::Id).toString();
    m_askedUpdater = updater;
    Q_EMIT headerRemovalAsked(question.value(QStringLiteral("title")).toString(),
                              question.value(QStringLiteral("question")).toString());
}

void TreePageController::removeAskedFromHeader()
{
    // The record is read again, since it may have changed or gone while the question was open. The
    // kept state is cleared first, so a second call does nothing.
    const QVariantMap record = m_askedId.isEmpty() ? QVariantMap() : objectById(m_askedId);
    UpdateQueue *updater = m_askedUpdater;
    m_askedId.clear();
    m_askedUpdater = nullptr;
    if (record.isEmpty() || ObjectRecords::isRemoved(record) || !updater)
        return;
    // The row above is taken before the removal changes the rows. Afterwards the selection moves
    // to it; at index 0 or with no row it goes to the root.
    const int index = m_treeSelection ? m_treeSelection->currentIndex() : -1;
    const QVariantMap above = index > 0 ? recordOf(m_treeSelection->record(index - 1)) : QVariantMap();
    if (m_contexts)
        updater->removeContext(record);
    else
        updater->removeProject(record);
    if (m_treeSelection)
        m_treeSelection->selectById(idOf(above), true);
    Q_EMIT usageEvent(m_analyticsArea + QStringLiteral("_LIST_HEADER"),
                      QStringLiteral("REMOVE_") + Records::kind(record).toUpper());
}

void TreePageController::releaseRemovedNode()
{
    if (!m_selection)
        return;
    const QString id = recordOf(m_selection->node()).value(RecordKey::Id).toString();
    // A node is released only when it has an ID, is not the one-step actions project, and is no
    // longer stored.
    if (id.isEmpty() || id == m_predefined->oneStepActionsId() || !objectById(id).isEmpty())
        return;
    if (m_treeSelection)
        m_treeSelection->clear();
    // The tree's selection is cleared first, then the page's node is set to nothing.
    m_selection->select(QVariant());
}
