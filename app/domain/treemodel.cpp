/*
 * Flattens a tree of store records into list rows, held in TreeModelPrivate as three parallel
 * lists (record copies without CHILDREN, their IDs and their children's IDs) plus the set of
 * opened IDs. A row's place in the tree comes only from its LEVEL and position: its visible
 * descendants are the following rows with a higher LEVEL. openItem and closeItem insert or remove
 * the rows directly below one row. update runs at construction and on every store reload. It
 * removes roots and children that have left, refreshes every copy, then adds new roots at the end
 * and new children below opened rows. Rows reach the store only through the two functions given to
 * the constructor.
 */
#include "treemodel.h"

#include "databasehandler.h"
#include "objectrecord.h"

#include <QSet>
#include <QStringList>

#include <algorithm>

namespace {

QString idOf(const QVariantMap &record)
{
    return record.value(RecordKey::Id).toString();
}

} // namespace

class TreeModelPrivate
{
public:
    TreeModelPrivate(TreeModel::ItemsFunction fetchItems, TreeModel::ItemByIdFunction itemById, TreeModel *model)
        : getItems(std::move(fetchItems)), getItemById(std::move(itemById)), owner(model)
    {
    }

    // The first row showing the ID, or -1 when none does.
    int rowOf(const QString &id) const { return itemIds.indexOf(id); }
    int nestedItemCount(int row) const;
    QList<QVariantMap *> currentChildren(int row) const;
    // A row's copy of a record and the IDs of its children, read while the
    // record is current: the store's child pointers are never kept.
    void store(int row, const QVariantMap &record);
    void insertRows(int first, const QList<QVariantMap *> &records);
    void removeRow(int row);
    void removeItems(QList<int> &queue);

    TreeModel::ItemsFunction getItems;
    TreeModel::ItemByIdFunction getItemById;
    // One entry per visible row. itemIds and childIds have the same length and order, and every
    // insert or removal changes all three together.
    QList<QVariantMap> items;
    QStringList itemIds;
    QList<QStringList> childIds;
    // IDs of rows whose children are shown; removeRow drops a removed row's ID, so its opened
    // state is lost.
    QSet<QString> openedItems;
    TreeModel *owner;
};

int TreeModelPrivate::nestedItemCount(int row) const
{
    // Example: with levels 0, 1, 2, 1, 0, row 0 has three nested rows; the walk stops at the first
    // row that is not deeper than the starting row.
    const int level = items.at(row).value(RecordKey::Level).toInt();
    int count = 0;
    for (int next = row + 1; next < items.size(); ++next) {
        if (items.at(next).value(RecordKey::Level).toInt() <= level)
            break;
        ++count;
    }
    return count;
}

QList<QVariantMap *> TreeModelPrivate::currentChildren(int row) const
{
    QList<QVariantMap *> children;
    const QString parentId = itemIds.at(row);
    for (const QString &childId : childIds.at(row)) {
        // Looked up by ID on each call, so the result follows the store's current records rather
        // than those seen at the last update.
        QVariantMap *child = getItemById(childId);
        // A child that has moved since the last update is no longer this row's.
        if (child && child->value(RecordKey::Parent).toString() == parentId)
            children.append(child);
    }
    return children;
}

void TreeModelPrivate::store(int row, const QVariantMap &record)
{
    QStringList ids;
    // CHILDREN holds pointers into the store; only their IDs are kept, and null entries are
    // skipped.
    const QList<QVariantMap *> children = record.value(RecordKey::Children).value<QList<QVariantMap *>>();
    for (const QVariantMap *child : children) {
        if (child)
            ids.append(idOf(*child));
    }
    QVariantMap copy = record;
    copy.remove(RecordKey::Children);
    items[row] = copy;
    itemIds[row] = idOf(record);
    childIds[row] = ids;
}

void TreeModelPrivate::insertRows(int first, const QList<QVariantMap *> &records)
{
    if (records.isEmpty())
        return;
    // The whole block is announced as one insertion. Each row gets empty placeholders in all three
    // lists before store fills them, which keeps the lists aligned.
    owner->beginInsertRows(QModelIndex(), first, first + records.size() - 1);
    for (int i = 0; i < records.size(); ++i) {
        items.insert(first + i, QVariantMap());
        itemIds.insert(first + i, QString());
        childIds.insert(first + i, QStringList());
        store(first + i, *records.at(i));
    }
    owner->endInsertRows();
}

void TreeModelPrivate::removeRow(int row)
{
    openedItems.remove(itemIds.at(row));
    items.removeAt(row);
    itemIds.removeAt(row);
    childIds.removeAt(row);
}

void TreeModelPrivate::removeItems(QList<int> &queue)
{
    // From the bottom up, so that a removal never shifts a row still waiting.
    std::sort(queue.begin(), queue.end());
    for (auto it = queue.crbegin(); it != queue.crend(); ++it) {
        const int row = *it;
        // An opened row takes its visible descendants with it; a closed row has none below it.
        const int nested = openedItems.contains(itemIds.at(row)) ? nestedItemCount(row) : 0;
        owner->beginRemoveRows(QModelIndex(), row, row + nested);
        for (int r = row + nested; r >= row; --r)
            removeRow(r);
        owner->endRemoveRows();
    }
    // Emptied so the caller can reuse the list for its next pass.
    queue.clear();
}

TreeModel::TreeModel(const ItemsFunction &getItems, const ItemByIdFunction &getItemById, QObject *parent,
                     DatabaseHandler *store)
    : QAbstractListModel(parent), d(std::make_unique<TreeModelPrivate>(getItems, getItemById, this))
{
    // Rows hold copies and child IDs only, so the reloaded cache is simply read again.
    connect(store, &DatabaseHandler::databaseReloaded, this, &TreeModel::update);
    update();
}

TreeModel::~TreeModel() = default;

int TreeModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: only the invisible root has rows.
    return parent.isValid() ? 0 : d->items.size();
}

QVariant TreeModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.model() != this || index.column() != 0 || index.row() < 0
        || index.row() >= d->items.size())
        return QVariant();
    switch (role) {
    case treeItemRole:
        return QVariant(d->items.at(index.row()));
    case hasChildrenRole: {
        // True only when some child that the store still holds under this row is not completed; a
        // row whose children are all completed reads as childless.
        const QList<QVariantMap *> children = d->currentChildren(index.row());
        return std::any_of(children.cbegin(), children.cend(), [](const QVariantMap *child) {
            return child->value(RecordKey::State).toInt() != CompletedObjectState;
        });
    }
    case isItemOpenedRole:
        return d->openedItems.contains(d->itemIds.at(index.row()));
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> TreeModel::roleNames() const
{
    return {{treeItemRole, QByteArrayLiteral("treeItemRole")},
            {hasChildrenRole, QByteArrayLiteral("hasChildrenRole")},
            {isItemOpenedRole, QByteArrayLiteral("isItemOpenedRole")}};
}

QList<QVariantMap *> TreeModel::childRecords(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != this || index.row() < 0 || index.row() >= d->items.size())
        return {};
    return d->currentChildren(index.row());
}

void TreeModel::update()
{
    // Without a roots function the tree is treated as empty; null roots are dropped before any ID
    // is read.
    QList<QVariantMap *> roots = d->getItems ? d->getItems() : QList<QVariantMap *>();
    roots.removeAll(nullptr);

    // A first load inserts all roots in one block, with nothing opened yet.
    if (d->items.isEmpty()) {
        d->insertRows(0, roots);
        return;
    }

    QSet<QString> rootIds;
    for (const QVariantMap *root : qAsConst(roots))
        rootIds.insert(idOf(*root));

    // Roots that left the top level go with their visible descendants.
    QList<int> queue;
    for (int row = 0; row < d->items.size(); ++row) {
        // Only LEVEL 0 rows are checked against the roots; deeper rows are left to the opened-row
        // pass below.
        if (d->items.at(row).value(RecordKey::Level).toInt() == 0 && !rootIds.contains(d->itemIds.at(row)))
            queue.append(row);
    }
    d->removeItems(queue);

    // Opened rows that are gone, and children that are gone or have moved.
    const QSet<QString> opened = d->openedItems;
    for (const QString &id : opened) {
        const int row = d->rowOf(id);
        if (row < 0)
            continue;
        // An opened row whose record is gone is removed with its descendants. Otherwise each
        // listed child that is shown and is gone or now has another parent is removed.
        // queue.contains keeps a row from being queued twice.
        if (!d->getItemById(id)) {
            if (!queue.contains(row))
                queue.append(row);
            continue;
        }
        for (const QString &childId : qAsConst(d->childIds.at(row))) {
            const int childRow = d->rowOf(childId);
            if (childRow < 0 || queue.contains(childRow))
                continue;
            const QVariantMap *child = d->getItemById(childId);
            if (!child || child->value(RecordKey::Parent).toString() != id)
                queue.append(childRow);
        }
    }
    d->removeItems(queue);

    // The store changes records in place: every row may show new values.
    // Entries the store does not hold keep their copies.
    for (int row = 0; row < d->items.size(); ++row) {
        if (const QVariantMap *record = d->getItemById(d->itemIds.at(row)))
            d->store(row, *record);
    }
    // One signal covers all rows with no roles named, so views reread every role.
    if (!d->items.isEmpty())
        Q_EMIT dataChanged(index(0), index(d->items.size() - 1), {});

    QList<QVariantMap *> newRoots;
    for (QVariantMap *root : qAsConst(roots)) {
        // Roots already shown keep their rows. New ones go to the end, since the sort model on top
        // decides the order.
        if (d->rowOf(idOf(*root)) < 0)
            newRoots.append(root);
    }
    d->insertRows(d->items.size(), newRoots);

    const QSet<QString> stillOpened = d->openedItems;
    for (const QString &id : stillOpened) {
        const QVariantMap *record = d->getItemById(id);
        const int row = d->rowOf(id);
        if (!record || row < 0)
            continue;
        QList<QVariantMap *> newChildren;
        // Uses the record's current CHILDREN, so children added since the last update appear. They
        // go after the opened row's last visible descendant. Example: an opened row at 2 with
        // three nested rows gets its new children from row 6.
        const QList<QVariantMap *> children = record->value(RecordKey::Children).value<QList<QVariantMap *>>();
        for (QVariantMap *child : children) {
            if (child && d->rowOf(idOf(*child)) < 0)
                newChildren.append(child);
        }
        d->insertRows(row + d->nestedItemCount(row) + 1, newChildren);
    }
}

void TreeModel::requestDeletion()
{
    // The model is deleted once control returns to the event loop, so a caller still inside one of
    // its signals can finish.
    deleteLater();
}

void TreeModel::clear()
{
    if (d->items.isEmpty())
        return;
    // Opened state is cleared too, so the next update acts as a first load with every row closed.
    beginRemoveRows(QModelIndex(), 0, d->items.size() - 1);
    d->items.clear();
    d->itemIds.clear();
    d->childIds.clear();
    d->openedItems.clear();
    endRemoveRows();
}

void TreeModel::openItem(const QString &objectId)
{
    // Opening an unknown or an already opened row does nothing.
    const int row = d->rowOf(objectId);
    if (row < 0 || d->openedItems.contains(objectId))
        return;
    d->openedItems.insert(objectId);
    // The row's isItemOpenedRole changes before its children are inserted.
    Q_EMIT dataChanged(index(row), index(row), {});

    // Children already shown anywhere in the list are left out, so a child never gets two rows.
    QList<QVariantMap *> children = d->currentChildren(row);
    children.erase(std::remove_if(children.begin(), children.end(),
                                  [this](const QVariantMap *child) { return d->rowOf(idOf(*child)) >= 0; }),
                   children.end());
    d->insertRows(row + 1, children);
}

void TreeModel::closeItem(const QString &objectId)
{
    const int row = d->rowOf(objectId);
    if (row < 0 || !d->openedItems.contains(objectId))
        return;
    d->openedItems.remove(objectId);
    // All following deeper rows go, grandchildren included. removeRow also forgets their opened
    // state, so reopening shows only the direct children.
    const int nested = d->nestedItemCount(row);
    if (nested > 0) {
        beginRemoveRows(QModelIndex(), row + 1, row + nested);
        for (int r = row + nested; r > row; --r)
            d->removeRow(r);
        endRemoveRows();
    }
    // The row itself stays; only its opened flag changes.
    Q_EMIT dataChanged(index(row), index(row), {});
}
