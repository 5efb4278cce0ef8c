/*
 * Decides which rows a project, context or folder picker offers and how each reads, and manages
 * the lifetime of the sort models the handlers make for it. Records come from the lookup when one
 * is set, else from the store by kind. ancestorIds() walks their PARENT fields, and isOffered()
 * uses it to hide the filtered object and everything below it; offeredRow() and singleOfferedRow()
 * skip those rows. Each model enters m_createdModels through keep() and leaves through release(),
 * which asks it for deletion after a short delay. ensureTreeModel() reuses the tree's model while
 * kind and filter stay the same.
 */
#include "treepickercontroller.h"

#include "contexthandler.h"
#include "objectrecord.h"
#include "parentchain.h"
#include "projecthandler.h"
#include "sortmodel.h"

#include <QTimer>

namespace {
// Compared with m_kind; any other kind, "PROJECT" by default, takes the project branches.
const QString Context = QStringLiteral("CONTEXT");
const QString Folder = QStringLiteral("FOLDER");
} // namespace

// m_store is read only while no lookup is set.
TreePickerController::TreePickerController(QObject *parent, DatabaseHandler *store) : QObject(parent), m_store(store)
{
}

TreePickerController::~TreePickerController() = default;

QString TreePickerController::kind() const
{
    return m_kind;
}

// Changing the kind does not remake the tree's model; the next ensureTreeModel() notices it
// through its key.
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

void TreePickerController::setLookup(const Lookup &lookup)
{
    m_lookup = lookup;
}

SortModel *TreePickerController::treeModel() const
{
    return m_treeModel;
}

SortModel *TreePickerController::searchModel() const
{
    return m_searchModel;
}

QVariantList TreePickerController::createdModels() const
{
    QVariantList models;
    // A QPointer turns null once its model is deleted, and such entries are left out.
    for (const QPointer<SortModel> &model : m_createdModels) {
        if (model)
            models.append(QVariant::fromValue(model.data()));
    }
    return models;
}

// The inbox, One Step Actions and "no value" have no parents.
QVariantMap TreePickerController::recordOf(const QString &objectId) const
{
    // A record holding only the ID has no PARENT, so an ancestor walk ends at it.
    const QVariantMap bare{{RecordKey::Id, objectId}};
    if (objectId.isEmpty() || objectId == m_zelvoBoxId || objectId == m_oneStepActionsId)
        return bare;
    QVariantMap record;
    if (m_lookup) {
        // The lookup's answer is final even when empty; the store is not asked then.
        record = m_lookup(objectId);
    } else {
        // Contexts are read for CONTEXT; projects are read for PROJECT and FOLDER.
        const QVariantMap *stored = m_kind == Context ? m_store->getContextById(objectId)
                                                      : m_store->getProjectById(objectId);
        if (stored)
            record = *stored;
    }
    // A record without an ID (not found) falls back to the bare one, so an unknown ID ends the
    // chain.
    return record.contains(RecordKey::Id) ? record : bare;
}

QStringList TreePickerController::ancestorIds(const QString &objectId) const
{
    // Each step reads the parent through recordOf(), so the built-in entries and unknown IDs give
    // an empty parent.
    return ParentChain::ancestors(objectId, [this](const QString &id) {
        return recordOf(id).value(RecordKey::Parent).toString();
    });
}

bool TreePickerController::isOffered(const QVariant &record) const
{
    const QString id = record.toMap().value(RecordKey::Id).toString();
    // With no filter, or for the "No context"/"No folder" row with its empty ID, the row is
    // offered.
    if (m_filteredObjectId.isEmpty() || id.isEmpty())
        return true;
    // Example: while folder B of the chain A > B > C is edited, B fails the first test, C has B
    // among its ancestors, and only A is offered.
    return id != m_filteredObjectId && !ancestorIds(id).contains(m_filteredObjectId);
}

int TreePickerController::offeredRow(SortModel *model, int row, int step) const
{
    if (!model || step == 0)
        return row;
    // The loop moves by step and stops at either end. Example: from row 2 with step -1, if rows 1
    // and 0 are hidden, next reaches -1 and row 2 is returned.
    for (int next = row + step; next >= 0 && next < model->rowCount(); next += step) {
        if (isOffered(model->getObjectByIndex(next)))
            return next;
    }
    return row;
}

int TreePickerController::singleOfferedRow(SortModel *model) const
{
    // offeredRow() answers the row it started from when none is offered on.
    const int first = offeredRow(model, -1, 1);
    // Starting at -1 lets row 0 be tested. A second search from first returns first only when no
    // later row is offered. Example: with rows 0 to 3 and only row 2 offered, both calls give 2,
    // so the answer is 2.
    return first >= 0 && offeredRow(model, first, 1) == first ? first : -1;
}

QString TreePickerController::rowText(const QVariant &record) const
{
    // No row reads as empty text.
    if (!record.isValid() || record.isNull())
        return {};
    const QVariantMap fields = record.toMap();
    const QString id = fields.value(RecordKey::Id).toString();
    // The entry with an empty ID is the "no value" choice.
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
    // The folder picker shows every row as a folder; the project picker does so only for folder
    // rows in the tree.
    if (m_kind == Folder || (inTree && fields.value(RecordKey::Folder).toBool()))
        return QStringLiteral("image://coloredicon/folder/folder_gray.svg");
    if (!fields.isEmpty() && fields.value(RecordKey::Id).toString() == m_zelvoBoxId)
        return QStringLiteral("image://coloredicon/treeview/zelvo_box_gray.svg");
    return QStringLiteral("image://coloredicon/project/project_list_gray_filled.svg");
}

SortModel *TreePickerController::keep(const QVariant &model)
{
    // When the variant holds no SortModel, nothing is kept and null is returned, the same as when
    // a handler is missing.
    auto *object = qvariant_cast<SortModel *>(model);
    if (object) {
        m_createdModels.append(object);
        Q_EMIT modelsChanged();
    }
    return object;
}

// A model goes a little later, once no view reads it any more.
void TreePickerController::release(SortModel *model)
{
    if (!model)
        return;
    const int index = m_createdModels.indexOf(model);
    if (index < 0)
        return;
    // The model is taken out of the list first, so a second release() of it finds no index and
    // does nothing.
    m_createdModels.removeAt(index);
    Q_EMIT modelsChanged();
    // The timer is bound to the model: if the model is deleted before the 200 ms pass, the call is
    // dropped.
    QTimer::singleShot(200, model, [model] { model->requestDeletion(); });
}

SortModel *TreePickerController::ensureTreeModel()
{
    // Example keys: "CONTEXT/" without a filter, "FOLDER/abc" while abc is edited.
    const QString key = m_kind + QLatin1Char('/') + m_filteredObjectId;
    // A model deleted elsewhere leaves the QPointer null, so it is made again.
    if (m_treeModel && m_treeModelKey == key)
        return m_treeModel;
    release(m_treeModel);
    m_treeModelKey = key;
    // An empty filter is passed as the literal "do_not_filter"; the project tree takes no filter
    // and relies on isOffered().
    const QString filter = m_filteredObjectId.isEmpty() ? QStringLiteral("do_not_filter") : m_filteredObjectId;
    if (m_kind == Context)
        m_treeModel = m_contextHandler ? keep(m_contextHandler->getContextTreeModel(filter)) : nullptr;
    else if (m_kind == Folder)
        m_treeModel = m_projectHandler ? keep(m_projectHandler->getFolderTreeModel(filter)) : nullptr;
    else
        m_treeModel = m_projectHandler ? keep(m_projectHandler->getProjectTreeModelWithZelvoBox()) : nullptr;
    Q_EMIT modelsChanged();
    return m_treeModel;
}

SortModel *TreePickerController::openSearchModel()
{
    // m_treeModelKey stays, but since m_treeModel is now null, the next ensureTreeModel() makes a
    // new model anyway.
    release(m_treeModel);
    m_treeModel = nullptr;
    if (m_kind == Context)
        m_searchModel = m_contextHandler ? keep(m_contextHandler->getAllContextsSearchModel()) : nullptr;
    else if (m_kind == Folder)
        m_searchModel = m_projectHandler ? keep(m_projectHandler->getAllFoldersSearchModel()) : nullptr;
    else
        m_searchModel = m_projectHandler ? keep(m_projectHandler->getAllProjectsSearchModel()) : nullptr;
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
    // The pointers are cleared first. The loop runs over a copy because release() removes entries
    // from m_createdModels; entries already null are ignored by release().
    m_treeModel = nullptr;
    m_searchModel = nullptr;
    const QList<QPointer<SortModel>> models = m_createdModels;
    for (const QPointer<SortModel> &model : models)
        release(model);
}

void TreePickerController::choose(const QString &objectId)
{
    // m_chosen is set nowhere else, so a controller emits chosen() at most once.
    if (m_chosen)
        return;
    m_chosen = true;
    Q_EMIT chosen(objectId);
}
