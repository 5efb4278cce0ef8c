/*
 * Answers a projects or contexts tree page's questions about its records, and carries out its
 * drop, open, copy, re-sort and remove commands. Records come from the store, or from the injected
 * lookup when one is set, and the contexts flag picks contexts or projects. Values from QML arrive
 * as QVariant or QJSValue and are normalised to maps by recordOf. The page, models, selection,
 * popups and analytics are optional QPointer parts, each called by method or property name, so a
 * missing part only skips its step.
 */
#include "treepagecontroller.h"

#include "logger.h"
#include "objectrecord.h"
#include "predefineddatahelper.h"
#include "records.h"
#include "rowrules.h"
#include "servicecall.h"

#include <QJSEngine>
#include <QJSValue>
#include <QSet>

namespace {

// The record a document handed over; empty for anything else ("nocontext",
// nothing).
QVariantMap recordOf(const QVariant &value)
{
    // A JavaScript object from QML arrives wrapped in QJSValue, so it is unwrapped before the map
    // check; a string such as "nocontext" or an invalid value gives an empty map.
    const QVariant plain = value.userType() == qMetaTypeId<QJSValue>() ? value.value<QJSValue>().toVariant() : value;
    return plain.userType() == QMetaType::QVariantMap ? plain.toMap() : QVariantMap();
}

} // namespace

TreePageController::TreePageController(QObject *parent, DatabaseHandler *store) : QObject(parent), m_store(store) {}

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

QVariantMap TreePageController::objectById(const QString &id) const
{
    // The lookup takes precedence over the store and ignores the contexts flag.
    if (m_lookup)
        return m_lookup(id);
    const QVariantMap *record = m_contexts ? m_store->getContextById(id) : m_store->getProjectById(id);
    // The store hands back a pointer, null when the ID is unknown; it is copied here so callers
    // get an empty map.
    return record ? *record : QVariantMap();
}

QString TreePageController::parentOf(const QString &id) const
{
    return objectById(id).value(RecordKey::Parent).toString();
}

// Example: A has parent B, B has parent C, and C has none, which gives [B, C]. If B's parent were
// A instead, the walk would append B, meet A in visited, log a warning and return [B].
QStringList TreePageController::ancestorIds(const QVariant &object) const
{
    QStringList ids;
    const QVariantMap record = recordOf(object);
    if (record.isEmpty())
        return ids;
    const QString objectId = record.value(RecordKey::Id).toString();
    QSet<QString> visited{objectId};
    QString parentId = record.value(RecordKey::Parent).toString();
    while (!parentId.isEmpty()) {
        if (visited.contains(parentId)) {
            QLOG_WARN() << "The parents of an object form a cycle:" << objectId;
            break;
        }
        visited.insert(parentId);
        const QVariantMap parent = objectById(parentId);
        const QString id = parent.value(RecordKey::Id).toString();
        // A parent ID the lookup does not know ends the walk without listing that ID.
        if (id.isEmpty())
            break;
        ids.append(id);
        parentId = parent.value(RecordKey::Parent).toString();
    }
    return ids;
}

bool TreePageController::refusesDrop(const QVariant &target, const QVariant &dragged) const
{
    const QVariantMap targetRecord = recordOf(target);
    if (targetRecord.isEmpty())
        return false;
    const QString targetId = targetRecord.value(RecordKey::Id).toString();
    // A target with an empty ID is the "No context" row; it and One Step Actions refuse every
    // drop, even an unreadable dragged row.
    if (targetId.isEmpty() || targetId == PredefinedDataHelper::instance()->oneStepActionsId())
        return true;
    const QVariantMap record = recordOf(dragged);
    const QString draggedId = record.value(RecordKey::Id).toString();
    // Tasks and rows without an ID pass unchecked. Only folders, projects and contexts are tested
    // for being dropped on themselves or their own descendants, walking parents through parentOf.
    if (draggedId.isEmpty() || ObjectRecords::kindOf(record) == ObjectRecords::Kind::Task)
        return false;
    return RowRules::isSelfOrDescendant(draggedId, targetId, [this](const QString &id) { return parentOf(id); });
}

QString TreePageController::dropMove(const QVariant &dragKey) const
{
    // A non-string drag key counts as empty, which leads to the empty result and so to the reorder
    // branch of drop.
    const QString key = dragKey.userType() == QMetaType::QString ? dragKey.toString() : QString();
    if (m_contexts) {
        if (key == QLatin1String("task"))
            return QStringLiteral("changeContext");
        return key == QLatin1String("context") ? QStringLiteral("changeParentContext") : QString();
    }
    if (key == QLatin1String("task") || key == QLatin1String("project"))
        return QStringLiteral("changeParent");
    return key == QLatin1String("folder") ? QStringLiteral("changeParentFolder") : QString();
}

QObject *TreePageController::treeModel() const
{
    return m_treeModel;
}

void TreePageController::setTreeModel(QObject *model)
{
    if (m_treeModel == model)
        return;
    m_treeModel = model;
    Q_EMIT modelsChanged();
}

QObject *TreePageController::listModel() const
{
    return m_listModel;
}

void TreePageController::setListModel(QObject *model)
{
    if (m_listModel == model)
        return;
    m_listModel = model;
    Q_EMIT modelsChanged();
}

void TreePageController::drop(const QVariant &target, int targetIndex, QObject *source)
{
    const QVariantMap targetRecord = recordOf(target);
    // The refusal is checked against the source's rowObject, the dragged record, and not against
    // the source item itself.
    if (targetRecord.isEmpty() || !source || refusesDrop(target, source->property("rowObject")))
        return;
    const QString move = dropMove(source->property("dragKey"));
    if (!move.isEmpty()) {
        // The operation name from dropMove is called on the source with the target's ID, for
        // example changeContext(id) when a task is dropped on a context.
        QMetaObject::invokeMethod(source, move.toLatin1().constData(),
                                  Q_ARG(QVariant, targetRecord.value(RecordKey::Id)));
    } else if (m_treeModel) {
        QMetaObject::invokeMethod(m_treeModel, "moveItem", Q_ARG(int, source->property("currentItemIndex").toInt()),
                                  Q_ARG(int, targetIndex));
    }
    // The list is sorted after either branch, and also when there was no tree model to reorder.
    if (m_listModel)
        QMetaObject::invokeMethod(m_listModel, "sort");
}

QString TreePageController::openAction(const QVariant &row) const
{
    const QVariantMap record = recordOf(row);
    if (record.isEmpty())
        return QString();
    const QString id = record.value(RecordKey::Id).toString();
    const ObjectRecords::Kind kind = ObjectRecords::kindOf(record);
    if (m_contexts) {
        if (kind != ObjectRecords::Kind::Context)
            return QString();
        // In the contexts tree a context record without an ID is the "No context" row, which still
        // opens.
        return id.isEmpty() ? QStringLiteral("OPEN_NO_CONTEXT") : QStringLiteral("OPEN_CONTEXT");
    }
    if (id.isEmpty())
        return QString();
    if (kind == ObjectRecords::Kind::Folder)
        return QStringLiteral("OPEN_FOLDER");
    // A completed project does not open, and neither does a task or any other kind.
    if (kind != ObjectRecords::Kind::Project || record.value(RecordKey::State).toInt() == CompletedObjectState)
        return QString();
    return id == PredefinedDataHelper::instance()->oneStepActionsId() ? QStringLiteral("OPEN_ONE_STEP_ACTIONS")
                                                                      : QStringLiteral("OPEN_PROJECT");
}

void TreePageController::copyToClipboard(const QVariant &object, const QString &category)
{
    const QVariantMap record = recordOf(object);
    // The clipboard takes the record even when it is empty; the event then carries the upper-cased
    // kind of an empty record.
    if (m_clipboard)
        m_clipboard->setProperty("object", record);
    ServiceCall::call(m_analytics, "sendEvent",
                      {category, QString(QStringLiteral("COPY_") + Records::kind(record).toUpper())});
}

void TreePageController::openListRow(const QVariant &object, QObject *listItem)
{
    const QString action = openAction(object);
    if (action.isEmpty())
        return;
    // Only a folder row is remembered as lastDoubleClickedItem, and only when a page is set.
    if (action == QLatin1String("OPEN_FOLDER") && m_page)
        m_page->setProperty("lastDoubleClickedItem", QVariant::fromValue(listItem));
    ServiceCall::call(m_analytics, "sendEvent", {QString(m_analyticsArea + QStringLiteral("_LIST")), action});
    const QVariantMap record = recordOf(object);
    // A row without an ID, which is "No context", is selected by the string "nocontext" rather
    // than by its record.
    const QVariant node = record.value(RecordKey::Id).toString().isEmpty() ? QVariant(QStringLiteral("nocontext"))
                                                                           : QVariant(record);
    ServiceCall::call(m_page, "selectTreeItem", {node, QVariant(), true});
}

void TreePageController::resortTreeModel()
{
    // The flag is raised for the sort and the reselect together and lowered after both, so the
    // page can tell that the selection changes come from the re-sort.
    if (m_page)
        m_page->setProperty("treeInProcessOfSorting", true);
    if (m_treeModel)
        QMetaObject::invokeMethod(m_treeModel, "sort");
    const QVariantMap shown = m_page ? recordOf(m_page->property("selectedObject")) : QVariantMap();
    // With nothing selected, or a selection without an ID, a null ID is passed.
    const QVariant id = shown.contains(RecordKey::Id) ? shown.value(RecordKey::Id) : QVariant();
    ServiceCall::call(m_treeSelection, "selectById", {id, false});
    if (m_page)
        m_page->setProperty("treeInProcessOfSorting", false);
}

void TreePageController::askToRemove(const QVariant &object, const QJSValue &accepted)
{
    const QVariantMap record = recordOf(object);
    if (record.isEmpty())
        return;
    const QVariantMap question = RowRules::deletionQuestion({record});
    const QString title = question.value(QStringLiteral("title")).toString();
    // An empty title from RowRules::deletionQuestion means no question is shown, so accepted is
    // never called.
    if (!title.isEmpty())
        ServiceCall::call(m_popups, "showQuestionDialog",
                          {title, question.value(QStringLiteral("question")), QVariant::fromValue(accepted), QString(),
                           QString(), false});
}

void TreePageController::removeSelectedFromHeader(QObject *updater)
{
    QJSEngine *engine = qjsEngine(this);
    // qjsEngine only returns an engine for an object exposed to a QML engine; without one, or
    // without a page, nothing is asked.
    if (!engine || !m_page)
        return;
    const QVariant object = m_page->property("selectedObject");
    // The user's yes removes the object the question was about.
    QJSValue self = engine->newQObject(this);
    const QJSValue remove = self.property(QStringLiteral("removeFromHeader"));
    // Function.prototype.bind pre-fills this, the object and the updater, so the dialog's yes
    // calls removeFromHeader(object, updater) with the object selected when the question was
    // asked, even if the selection changes later.
    askToRemove(object, remove.property(QStringLiteral("bind"))
                            .callWithInstance(remove, {self, engine->toScriptValue(object), engine->newQObject(updater)}));
}

void TreePageController::removeFromHeader(const QVariant &object, QObject *updater)
{
    const QVariantMap record = recordOf(object);
    if (record.isEmpty())
        return;
    const int index = m_treeSelection ? m_treeSelection->property("currentIndex").toInt() : -1;
    // The row above is read before the removal, because the tree reads itself anew when the object
    // goes. With index 3 the record at 2 is kept; with index 0 or -1 there is none, and a null ID
    // is selected.
    const QVariantMap above =
        index > 0 ? recordOf(ServiceCall::call(m_treeSelection, "record", {index - 1})) : QVariantMap();
    ServiceCall::call(updater, m_contexts ? "removeContext" : "removeProject", {record});
    const QVariant aboveId = above.contains(RecordKey::Id) ? above.value(RecordKey::Id) : QVariant();
    ServiceCall::call(m_treeSelection, "selectById", {aboveId, true});
    ServiceCall::call(m_analytics, "sendEvent",
                      {QString(m_analyticsArea + QStringLiteral("_LIST_HEADER")),
                       QString(QStringLiteral("REMOVE_") + Records::kind(record).toUpper())});
}
