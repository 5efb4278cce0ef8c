#include "treepagecontroller.h"

#include "logger.h"
#include "objectrecord.h"
#include "predefineddatahelper.h"
#include "rowrules.h"

#include <QJSValue>
#include <QSet>

namespace {

// The record a document handed over; empty for anything else ("nocontext",
// nothing).
QVariantMap recordOf(const QVariant &value)
{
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
    if (m_lookup)
        return m_lookup(id);
    const QVariantMap *record = m_contexts ? m_store->getContextById(id) : m_store->getProjectById(id);
    return record ? *record : QVariantMap();
}

QString TreePageController::parentOf(const QString &id) const
{
    return objectById(id).value(RecordKey::Parent).toString();
}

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
    if (targetId.isEmpty() || targetId == PredefinedDataHelper::instance()->oneStepActionsId())
        return true;
    const QVariantMap record = recordOf(dragged);
    const QString draggedId = record.value(RecordKey::Id).toString();
    if (draggedId.isEmpty() || ObjectRecords::kindOf(record) == ObjectRecords::Kind::Task)
        return false;
    return RowRules::isSelfOrDescendant(draggedId, targetId, [this](const QString &id) { return parentOf(id); });
}

QString TreePageController::dropMove(const QVariant &dragKey) const
{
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
    if (targetRecord.isEmpty() || !source || refusesDrop(target, source->property("rowObject")))
        return;
    const QString move = dropMove(source->property("dragKey"));
    if (!move.isEmpty()) {
        QMetaObject::invokeMethod(source, move.toLatin1().constData(),
                                  Q_ARG(QVariant, targetRecord.value(RecordKey::Id)));
    } else if (m_treeModel) {
        QMetaObject::invokeMethod(m_treeModel, "moveItem", Q_ARG(int, source->property("currentItemIndex").toInt()),
                                  Q_ARG(int, targetIndex));
    }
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
        return id.isEmpty() ? QStringLiteral("OPEN_NO_CONTEXT") : QStringLiteral("OPEN_CONTEXT");
    }
    if (id.isEmpty())
        return QString();
    if (kind == ObjectRecords::Kind::Folder)
        return QStringLiteral("OPEN_FOLDER");
    if (kind != ObjectRecords::Kind::Project || record.value(RecordKey::State).toInt() == CompletedObjectState)
        return QString();
    return id == PredefinedDataHelper::instance()->oneStepActionsId() ? QStringLiteral("OPEN_ONE_STEP_ACTIONS")
                                                                      : QStringLiteral("OPEN_PROJECT");
}
