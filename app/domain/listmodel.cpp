#include "listmodel.h"

#include "databasehandler.h"
#include "listmodelprivate.h"
#include "objectrecord.h"

ListModel::ListModel(const FetchFunction &fetch, QObject *parent)
    : ListModel(*new ListModelPrivate(fetch), parent)
{
}

ListModel::ListModel(ListModelPrivate &dd, QObject *parent) : QAbstractListModel(parent), d(&dd)
{
    connectToStore();
    update();
}

ListModel::~ListModel() = default;

void ListModel::connectToStore()
{
    DatabaseHandler *store = DatabaseHandler::instance();
    // The store frees its old records once databaseReloaded has been handled:
    // the rows move to the new records before that.
    connect(store, &DatabaseHandler::databaseReloaded, this, &ListModel::update);
    // A disconnect frees the records at once; drop the rows without reading them.
    connect(store, &DatabaseHandler::connectedChanged, this, [this](bool connected) {
        if (!connected)
            clear();
    });
}

int ListModel::rowCount(const QModelIndex &parent) const
{
    // Rows have no children: a proxy or view asks with a row as the parent.
    return parent.isValid() ? 0 : d->items.size();
}

QVariantMap *ListModel::recordAt(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != this || index.row() < 0 || index.column() < 0
        || index.row() >= d->items.size())
        return nullptr;
    return d->items.at(index.row());
}

QVariant ListModel::data(const QModelIndex &index, int role) const
{
    const QVariantMap *record = recordAt(index);
    if (!record)
        return QVariant();
    switch (role) {
    case listItemRole:
        return QVariant(*record);
    case stateRole:
        return record->value(RecordKey::State).toInt();
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> ListModel::roleNames() const
{
    return {{listItemRole, QByteArrayLiteral("listItemRole")}, {stateRole, QByteArrayLiteral("stateRole")}};
}

void ListModel::update()
{
    if (d->updating) {
        // Called back from inside the fetch (the store emits while it writes):
        // run once more after this run, from the event loop.
        if (!d->updatePending) {
            d->updatePending = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    d->updatePending = false;
                    update();
                },
                Qt::QueuedConnection);
        }
        return;
    }
    d->updating = true;
    runUpdate();
    d->updating = false;
}

void ListModel::runUpdate()
{
    const QList<QVariantMap *> fresh = d->getItems ? d->getItems() : QList<QVariantMap *>();

    // Compared by pointer only: a dropped record may already be freed.
    QList<int> dropped;
    for (int row = 0; row < d->items.size(); ++row) {
        if (!fresh.contains(d->items.at(row)))
            dropped.append(row);
    }
    for (auto it = dropped.crbegin(); it != dropped.crend(); ++it) {
        const int row = *it;
        beginRemoveRows(QModelIndex(), row, row);
        QVariantMap *record = d->items.takeAt(row);
        if (d->ownedRecords.remove(record))
            delete record;
        endRemoveRows();
    }

    for (QVariantMap *record : fresh) {
        if (!record || d->items.contains(record))
            continue;
        const int row = d->items.size();
        beginInsertRows(QModelIndex(), row, row);
        d->items.append(record);
        if (record->contains(RecordKey::Repeated))
            d->ownedRecords.insert(record);
        endInsertRows();
    }

    // The store changes its records in place: any row may show new values.
    if (!d->items.isEmpty())
        Q_EMIT dataChanged(index(0), index(d->items.size() - 1), {});
    Q_EMIT updated();
}

void ListModel::requestDeletion()
{
    deleteLater();
}

void ListModel::clear()
{
    if (d->items.isEmpty())
        return;
    beginRemoveRows(QModelIndex(), 0, d->items.size() - 1);
    for (QVariantMap *record : qAsConst(d->items)) {
        if (d->ownedRecords.remove(record))
            delete record;
    }
    d->items.clear();
    endRemoveRows();
}
