/*
 * Backs a picker dialog that chooses a context, folder or project: kind is "CONTEXT", "FOLDER" or,
 * for anything else, projects. It builds the tree and search models through the handlers, keeps
 * every model it made in m_createdModels, and hands each model back for deferred deletion. The
 * filtered object and all its descendants are never offered, and the commands object's up and down
 * requests move the search list's current row past them. The first choose call reports the result.
 */
#include "treepickercontroller.h"

#include "objectrecord.h"
#include "servicecall.h"
#include "signalrelay.h"

#include <QAbstractItemModel>
#include <QSet>
#include <QTimer>

namespace {
const QString Context = QStringLiteral("CONTEXT");
const QString Folder = QStringLiteral("FOLDER");
} // namespace

TreePickerController::TreePickerController(QObject *parent)
    : QObject(parent)
{
}

TreePickerController::~TreePickerController() = default;

QString TreePickerController::kind() const
{
    return m_kind;
}

void TreePickerController::setKind(const QString &kind)
{
    if (m_kind == kind)
        return;
    m_kind = kind;
    Q_EMIT kindChanged();
}

QString TreePickerController::filteredObjectId() const
{
    return m_filteredObjectId;
}

void TreePickerController::setFilteredObjectId(const QString &id)
{
    if (m_filteredObjectId == id)
        return;
    m_filteredObjectId = id;
    Q_EMIT filteredObjectIdChanged();
}

QObject *TreePickerController::treeModel() const
{
    return m_treeModel;
}

QObject *TreePickerController::searchModel() const
{
    return m_searchModel;
}

QVariantList TreePickerController::createdModels() const
{
    QVariantList models;
    // Models already destroyed leave null QPointers in the list and are skipped.
    for (const QPointer<QObject> &model : m_createdModels) {
        if (model)
            models.append(QVariant::fromValue(model.data()));
    }
    return models;
}

// The inbox, One Step Actions and "no value" have no parents.
QVariantMap TreePickerController::recordOf(const QString &objectId) const
{
    const QVariantMap bare {{RecordKey::Id, objectId}};
    // These IDs return at once without a handler lookup, and so have no parent. A record without
    // an ID is also replaced by the bare map, which ends any ancestor walk there.
    if (objectId.isEmpty() || objectId == m_zelvoBoxId || objectId == m_oneStepActionsId)
        return bare;
    const QVariantMap record = m_kind == Context
        ? ServiceCall::call(m_contextHandler, "getContextById", {objectId}).toMap()
        : ServiceCall::call(m_projectHandler, "getProjectById", {objectId}).toMap();
    return record.contains(RecordKey::Id) ? record : bare;
}

QStringList TreePickerController::ancestorIds(const QString &objectId) const
{
    QStringList ids;
    QSet<QString> seen {objectId};
    QVariantMap record = recordOf(objectId);
    QString parent = record.value(RecordKey::Parent).toString();
    // A parent seen before ends the walk silently; for example A→B→A gives [B]. A parent the
    // handler does not know is still listed, and then ends the walk, because its bare record has
    // no parent.
    while (!parent.isEmpty() && !seen.contains(parent)) {
        seen.insert(parent);
        ids.append(parent);
        record = recordOf(parent);
        parent = record.value(RecordKey::Parent).toString();
    }
    return ids;
}

bool TreePickerController::isOffered(const QVariant &record) const
{
    const QString id = record.toMap().value(RecordKey::Id).toString();
    // Without a filter, and for a row without an ID ("no value"), the row is offered.
    if (m_filteredObjectId.isEmpty() || id.isEmpty())
        return true;
    return id != m_filteredObjectId && !ancestorIds(id).contains(m_filteredObjectId);
}

QObject *TreePickerController::commands() const
{
    return m_commands;
}

void TreePickerController::setCommands(QObject *commands)
{
    // The commands object's requestUp and requestDown are routed to moveUp and moveDown;
    // servicesChanged is emitted only when replace reports a change.
    if (SignalRelay::replace(m_commands, commands, this, {{"requestUp", "moveUp()"}, {"requestDown", "moveDown()"}}))
        Q_EMIT servicesChanged();
}

void TreePickerController::moveUp()
{
    move(-1);
}

void TreePickerController::moveDown()
{
    move(1);
}

void TreePickerController::move(int step)
{
    if (!m_searchList)
        return;
    const int row = m_searchList->property("currentIndex").toInt();
    m_searchList->setProperty("currentIndex",
                              offeredRow(m_searchList->property("model").value<QObject *>(), row, step));
}

int TreePickerController::offeredRow(QObject *list, int row, int step) const
{
    const auto *model = qobject_cast<QAbstractItemModel *>(list);
    if (!model || step == 0)
        return row;
    // Example: from row 2 with step 1, row 3 holding the filtered object is skipped and row 4 is
    // returned. If no offered row lies before either end, the current row stays.
    for (int next = row + step; next >= 0 && next < model->rowCount(); next += step) {
        if (isOffered(ServiceCall::call(list, "getObjectByIndex", {next})))
            return next;
    }
    return row;
}

QString TreePickerController::rowText(const QVariant &record) const
{
    if (!record.isValid() || record.isNull())
        return {};
    const QVariantMap fields = record.toMap();
    const QString id = fields.value(RecordKey::Id).toString();
    if (id.isEmpty())
        return m_kind == Context ? tr("No context") : tr("No folder");
    if (id == m_zelvoBoxId)
        return tr("Zelvo Box");
    if (id == m_oneStepActionsId)
        return tr("One Step Actions");
    return fields.value(RecordKey::Name).toString();
}

QString TreePickerController::rowIcon(const QVariant &record, bool inTree) const
{
    const QVariantMap fields = record.toMap();
    if (m_kind == Context) {
        // The "No context" entry is the one record with ENABLED false.
        const bool noContext = fields.contains(RecordKey::Enabled) && !fields.value(RecordKey::Enabled).toBool();
        return noContext ? QStringLiteral("image://coloredicon/context/context_no_gray.svg")
                         : QStringLiteral("image://coloredicon/context/context_gray.svg");
    }
    // In the tree a project record with its folder flag set gets the folder icon; in the search
    // list only the FOLDER kind does.
    if (m_kind == Folder || (inTree && fields.value(RecordKey::Folder).toBool()))
        return QStringLiteral("image://coloredicon/folder/folder_gray.svg");
    // The empty check means an empty record never gets the inbox icon.
    if (!fields.isEmpty() && fields.value(RecordKey::Id).toString() == m_zelvoBoxId)
        return QStringLiteral("image://coloredicon/treeview/zelvo_box_gray.svg");
    return QStringLiteral("image://coloredicon/project/project_list_gray_filled.svg");
}

QObject *TreePickerController::keep(const QVariant &model)
{
    // A value that holds no QObject is neither kept nor signalled, and the null is returned.
    QObject *object = model.value<QObject *>();
    if (object) {
        m_createdModels.append(object);
        Q_EMIT modelsChanged();
    }
    return object;
}

// A model goes a little later, once no view reads it any more.
void TreePickerController::release(QObject *model)
{
    if (!model)
        return;
    // A model not kept here, or already released, is ignored, so releasing it twice is harmless.
    const int index = m_createdModels.indexOf(model);
    if (index < 0)
        return;
    m_createdModels.removeAt(index);
    Q_EMIT modelsChanged();
    QPointer<QObject> going(model);
    // The timer takes the model as its context, so it is cancelled if the model is destroyed
    // first; the QPointer still guards the call, and requestDeletion is invoked by name on the
    // model.
    QTimer::singleShot(200, model, [going] {
        if (going)
            QMetaObject::invokeMethod(going, "requestDeletion");
    });
}

QObject *TreePickerController::ensureTreeModel()
{
    // The key joins kind and filter, e.g. "CONTEXT/abc". A matching key reuses the existing model,
    // and any other key releases the old one first.
    const QString key = m_kind + QLatin1Char('/') + m_filteredObjectId;
    if (m_treeModel && m_treeModelKey == key)
        return m_treeModel;
    release(m_treeModel);
    m_treeModelKey = key;
    // The handlers take "do_not_filter" for no filter. The project tree is asked with no filter,
    // though its key still includes the filtered ID.
    const QString filter = m_filteredObjectId.isEmpty() ? QStringLiteral("do_not_filter") : m_filteredObjectId;
    if (m_kind == Context)
        m_treeModel = keep(ServiceCall::call(m_contextHandler, "getContextTreeModel", {filter}));
    else if (m_kind == Folder)
        m_treeModel = keep(ServiceCall::call(m_projectHandler, "getFolderTreeModel", {filter}));
    else
        m_treeModel = keep(ServiceCall::call(m_projectHandler, "getProjectTreeModelWithZelvoBox"));
    Q_EMIT modelsChanged();
    return m_treeModel;
}

QObject *TreePickerController::openSearchModel()
{
    // The tree model is released while searching; ensureTreeModel builds a new one afterwards,
    // because m_treeModel is null.
    release(m_treeModel);
    m_treeModel = nullptr;
    if (m_kind == Context)
        m_searchModel = keep(ServiceCall::call(m_contextHandler, "getAllContextsSearchModel"));
    else if (m_kind == Folder)
        m_searchModel = keep(ServiceCall::call(m_projectHandler, "getAllFoldersSearchModel"));
    else
        m_searchModel = keep(ServiceCall::call(m_projectHandler, "getAllProjectsSearchModel"));
    Q_EMIT modelsChanged();
    return m_searchModel;
}

void TreePickerController::closeSearchModel()
{
    release(m_searchModel);
    m_searchModel = nullptr;
    Q_EMIT modelsChanged();
}

void TreePickerController::releaseAll()
{
    m_treeModel = nullptr;
    m_searchModel = nullptr;
    // The loop runs over a copy, because release removes entries from m_createdModels.
    const QList<QPointer<QObject>> models = m_createdModels;
    for (const QPointer<QObject> &model : models)
        release(model);
}

void TreePickerController::choose(const QString &objectId)
{
    // After the first call sets m_chosen, later calls emit nothing.
    if (m_chosen)
        return;
    m_chosen = true;
    Q_EMIT chosen(objectId);
}
