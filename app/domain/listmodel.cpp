#include "listmodel.h"

#include "databasehandler.h"
#include "listmodelprivate.h"
#include "objectrecord.h"
#include "records.h"

#include <algorithm>
#include <vector>

ListModel::ListModel(const FetchFunction &fetch, QObject *parent, DatabaseHandler *store, RowDates *dates)
    : ListModel(*new ListModelPrivate(fetch), parent, store, dates)
{
}

ListModel::ListModel(ListModelPrivate &dd, QObject *parent, DatabaseHandler *store, RowDates *dates)
    : QAbstractListModel(parent), d(&dd), m_store(store), m_dates(dates)
{
    d->datesNow = dates->now();
    d->datesLocale = dates->locale();
    connectToStore();
    update();
}

ListModel::~ListModel() = default;

void ListModel::connectToStore()
{
    DatabaseHandler *store = m_store;
    // The store frees its old records once databaseReloaded has been handled:
    // the rows move to the new records before that.
    connect(store, &DatabaseHandler::databaseReloaded, this, &ListModel::update);
    // A disconnect frees the records at once; drop the rows without reading them.
    connect(store, &DatabaseHandler::connectedChanged, this, [this](bool connected) {
        if (!connected)
            clear();
    });
    connect(m_dates, &RowDates::changed, this, &ListModel::announceDates);
}

void ListModel::announceDates()
{
    const RowDates *dates = m_dates;
    const QDateTime before = d->datesNow;
    const QDateTime now = dates->now();
    const bool sameLocale = dates->locale() == d->datesLocale;
    d->datesNow = now;
    d->datesLocale = dates->locale();
    if (d->items.isEmpty())
        return;
    // A new day or language rewrites every text; so does a clock set back,
    // after rows were read at times the last "now" does not tell.
    if (!sameLocale || !before.isValid() || now < before || now.date() != before.date()) {
        Q_EMIT dataChanged(index(0), index(d->items.size() - 1), {dueStateRole, startTextRole, dueTextRole});
        return;
    }
    // Later the same day only a due time that has just passed changes a row.
    // Candidates are picked by the stored fields (cheap, with a margin for a
    // daylight-saving hour), then compared as the rows compare them.
    const auto fields = [](const QDateTime &local) {
        return QDateTime(local.date(), local.time(), Qt::UTC).toMSecsSinceEpoch();
    };
    constexpr qint64 margin = 3 * 60 * 60 * 1000;
    const qint64 from = fields(before) - margin;
    const qint64 to = fields(now) + margin;
    int runStart = -1;
    for (int row = 0; row <= d->items.size(); ++row) {
        bool changed = false;
        if (row < d->items.size()) {
            const QVariant due = d->items.at(row)->value(RecordKey::Due);
            if (due.userType() == QMetaType::QDateTime) {
                const QDateTime dueAt = due.toDateTime();
                const qint64 stored = dueAt.toMSecsSinceEpoch();
                changed = stored >= from && stored <= to
                    && RowDates::dueState(dueAt, before) != RowDates::dueState(dueAt, now);
            }
        }
        if (changed && runStart < 0) {
            runStart = row;
        } else if (!changed && runStart >= 0) {
            Q_EMIT dataChanged(index(runStart), index(row - 1), {dueStateRole});
            runStart = -1;
        }
    }
}

QModelIndex ListModel::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || column != 0 || row < 0 || row >= d->items.size())
        return QModelIndex();
    return createIndex(row, column);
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

const QList<QVariantMap *> &ListModel::records() const
{
    return d->items;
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
    case dueStateRole:
        return m_dates->dueStateOf(record->value(RecordKey::Due));
    case startTextRole:
        return m_dates->textOf(record->value(RecordKey::Start));
    case dueTextRole:
        return m_dates->textOf(record->value(RecordKey::Due));
    case kindRole:
        return Records::kind(*record);
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> ListModel::roleNames() const
{
    return {{listItemRole, QByteArrayLiteral("listItemRole")}, {stateRole, QByteArrayLiteral("stateRole")},
            {dueStateRole, QByteArrayLiteral("dueStateRole")}, {startTextRole, QByteArrayLiteral("startTextRole")},
            {dueTextRole, QByteArrayLiteral("dueTextRole")},   {planDayRole, QByteArrayLiteral("planDayRole")},
            {kindRole, QByteArrayLiteral("kindRole")}};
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
    const QList<QVariantMap *> fetched = d->getItems ? d->getItems() : QList<QVariantMap *>();
    const bool sameRecords = fetched == d->fetchedLast;
    d->fetchedLast = fetched;
    if (d->items.isEmpty() && fillEmpty(fetched))
        return;
    const int kept = sameRecords ? d->items.size() : takeFetched(fetched);

    // The store changes its records in place, and the rows also show what
    // they derive from other records (counts, names of chains): every kept
    // row is announced. A sort model on top re-filters and re-places those
    // whose records changed.
    if (kept > 0)
        Q_EMIT dataChanged(index(0), index(kept - 1), {});
    Q_EMIT updated();
}

int ListModel::takeFetched(const QList<QVariantMap *> &fetched)
{
    // Compared by pointer only: a dropped record may already be freed.
    QSet<QVariantMap *> wanted;
    wanted.reserve(fetched.size());
    for (QVariantMap *record : fetched) {
        if (record)
            wanted.insert(record);
    }

    // Dropped rows leave in runs of neighbours, the last run first, so each
    // announcement names rows as they stand at that moment.
    int row = d->items.size();
    while (row > 0) {
        if (wanted.contains(d->items.at(row - 1))) {
            --row;
            continue;
        }
        const int last = row - 1;
        int first = last;
        while (first > 0 && !wanted.contains(d->items.at(first - 1)))
            --first;
        beginRemoveRows(QModelIndex(), first, last);
        const QList<QVariantMap *> dropped = d->items.mid(first, last - first + 1);
        d->items.erase(d->items.begin() + first, d->items.begin() + last + 1);
        endRemoveRows();
        for (QVariantMap *record : dropped) {
            if (d->ownedRecords.remove(record))
                d->dropOwned(record);
        }
        row = first;
    }

    // What is left of the wanted records is new: appended in fetch order, each once.
    const int kept = d->items.size();
    for (QVariantMap *record : qAsConst(d->items))
        wanted.remove(record);
    QList<QVariantMap *> added;
    added.reserve(wanted.size());
    for (QVariantMap *record : fetched) {
        if (record && wanted.remove(record))
            added.append(record);
    }
    if (!added.isEmpty()) {
        beginInsertRows(QModelIndex(), kept, kept + added.size() - 1);
        d->items.append(added);
        for (QVariantMap *record : qAsConst(added)) {
            if (d->isOccurrence(record))
                d->ownedRecords.insert(record);
        }
        endInsertRows();
    }
    return kept;
}

bool ListModel::fillEmpty(const QList<QVariantMap *> &fetched)
{
    // Nothing to compare with: the rows come in fetch order, each record once,
    // which a sorted copy of the pointers checks far more cheaply than a set.
    std::vector<QVariantMap *> records;
    records.reserve(static_cast<size_t>(fetched.size()));
    for (QVariantMap *record : fetched) {
        if (record)
            records.push_back(record);
    }
    std::sort(records.begin(), records.end());
    if (std::adjacent_find(records.cbegin(), records.cend()) != records.cend())
        return false;
    if (!records.empty()) {
        beginInsertRows(QModelIndex(), 0, static_cast<int>(records.size()) - 1);
        d->items.reserve(static_cast<int>(records.size()));
        for (QVariantMap *record : fetched) {
            if (!record)
                continue;
            d->items.append(record);
            if (d->isOccurrence(record))
                d->ownedRecords.insert(record);
        }
        endInsertRows();
    }
    Q_EMIT updated();
    return true;
}

bool ListModel::arrangeRows(const std::vector<int> &order)
{
    const int rows = d->items.size();
    if (static_cast<int>(order.size()) != rows)
        return false;
    std::vector<bool> named(static_cast<size_t>(rows), false);
    for (const int row : order) {
        if (row < 0 || row >= rows || named[static_cast<size_t>(row)])
            return false;
        named[static_cast<size_t>(row)] = true;
    }
    Q_EMIT layoutAboutToBeChanged({}, VerticalSortHint);
    QList<QVariantMap *> arranged;
    arranged.reserve(rows);
    std::vector<int> placeOf(static_cast<size_t>(rows));
    for (int place = 0; place < rows; ++place) {
        const int row = order[static_cast<size_t>(place)];
        arranged.append(d->items.at(row));
        placeOf[static_cast<size_t>(row)] = place;
    }
    d->items = arranged;
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &kept : before)
        after.append(kept.isValid() ? index(placeOf[static_cast<size_t>(kept.row())]) : QModelIndex());
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, VerticalSortHint);
    return true;
}

void ListModel::requestDeletion()
{
    deleteLater();
}

void ListModel::clear()
{
    d->fetchedLast.clear();
    if (d->items.isEmpty())
        return;
    beginRemoveRows(QModelIndex(), 0, d->items.size() - 1);
    for (QVariantMap *record : qAsConst(d->items)) {
        if (d->ownedRecords.remove(record))
            d->dropOwned(record);
    }
    d->items.clear();
    endRemoveRows();
}
