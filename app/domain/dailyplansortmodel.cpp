#include "dailyplansortmodel.h"

#include "dailyplanlistmodel.h"
#include "listmodel.h"
#include "namekeys.h"
#include "objectrecord.h"
#include "partedrange.h"
#include "settings.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

const QString DailyPlanType = QStringLiteral("dailyPlan");
const QString DayKeyFormat = QStringLiteral("dd.MM.yyyy");

// The key of a day's manual order among the settings' sort hashes.
QString listKey(const QDate &date)
{
    return date.toString(DayKeyFormat);
}

// Names are compared by their kept collation keys: a day lists many rows
// with equal dates.
bool planOrder(const SortModel::RowKey &leftKey, const SortModel::RowKey &rightKey, NameKeys *names)
{
    if (leftKey.group != rightKey.group)
        return leftKey.group < rightKey.group;
    if (leftKey.state != rightKey.state)
        return leftKey.state < rightKey.state;

    if (leftKey.placed && rightKey.placed)
        return leftKey.position < rightKey.position;
    // A task the user has placed on the day's plan stays above newly arrived ones.
    if (leftKey.placed != rightKey.placed)
        return leftKey.placed;

    if (leftKey.group == DailyPlanListModel::UnderWayGroup && leftKey.hasDue != rightKey.hasDue)
        return leftKey.hasDue;

    if (leftKey.sameDue(rightKey)) {
        if (leftKey.hasStart != rightKey.hasStart)
            return leftKey.hasStart;
        if (leftKey.sameStart(rightKey))
            return names->compare(leftKey.name, &leftKey.nameKey, rightKey.name, &rightKey.nameKey) < 0;
        return leftKey.start < rightKey.start;
    }
    // Undated rows come first in the due and completed groups.
    if (leftKey.hasDue != rightKey.hasDue)
        return !leftKey.hasDue;
    return leftKey.due < rightKey.due;
}

// The UTC day of a moment in milliseconds since 1970.
QDate utcDay(qint64 milliseconds)
{
    constexpr qint64 DayMilliseconds = 24 * 60 * 60 * 1000;
    constexpr qint64 EpochJulianDay = 2440588;
    const qint64 days = milliseconds / DayMilliseconds - (milliseconds % DayMilliseconds < 0 ? 1 : 0);
    return QDate::fromJulianDay(EpochJulianDay + days);
}

} // namespace

class DailyPlanSortModelPrivate
{
public:
    bool excludeFutureTasks = false;
    NameKeys names;
    // The most rows a day has listed (as counted): the names' keys kept are
    // bounded by twice as many.
    int mostRows = 0;
    // While a new day's rows come in: their records in order and their keys,
    // read and ranked by arrangeDay, handed to the rows as they are asked.
    std::vector<const QVariantMap *> arrangedRecords;
    std::vector<SortModel::RowKey> arrangedKeys;
};

DailyPlanSortModel::DailyPlanSortModel(QObject *parent)
    : SortModel(parent), d(std::make_unique<DailyPlanSortModelPrivate>())
{
    // A day's rows come all at once, and the sort compares them all.
    setReadsRowKeysAhead(true);
}

DailyPlanSortModel::~DailyPlanSortModel() = default;

void DailyPlanSortModel::setExcludeFutureTasks(bool exclude)
{
    if (d->excludeFutureTasks == exclude)
        return;
    d->excludeFutureTasks = exclude;
    invalidateFilter();
}

bool DailyPlanSortModel::isExcludeFutureTasks() const
{
    return d->excludeFutureTasks;
}

void DailyPlanSortModel::readDayChoices(const QDate &date)
{
    const Settings *choices = settings();
    setExcludeCompletedObjects(!choices->isShowCompletedTasks());
    setExcludeFutureTasks(!choices->isShowFutureTasks());
    setModelType(DailyPlanType, listKey(date));
}

void DailyPlanSortModel::setDay(const QDate &date)
{
    auto *plan = qobject_cast<DailyPlanListModel *>(sourceModel());
    if (!plan)
        return;
    // Emptied first, so that neither the day's order nor the settings sort
    // or filter the old day's rows once more on the way.
    plan->clear();
    readDayChoices(date);
    // No row key holds a name's key now: the names of tasks long gone leave.
    d->names.forgetIfMoreThan(2 * static_cast<size_t>(d->mostRows));
    // The rows take the keys read with their order as the proxy and the
    // count ask for them, with no threads of their own.
    setReadsRowKeysAhead(false);
    plan->setDate(date,
                  [this](const QDate &day, const QList<QVariantMap *> &fetched) { return arrangeDay(day, fetched); });
    checkHasActiveObjects();
    setReadsRowKeysAhead(true);
    // The keys the rows took are kept by the base class from here on.
    d->arrangedRecords.clear();
    d->arrangedKeys.clear();
    Q_EMIT updated();
}

bool DailyPlanSortModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (d->excludeFutureTasks) {
        RowKey scratch;
        if (rowKey(sourceModel()->index(sourceRow, 0, sourceParent), &scratch).group
            == DailyPlanListModel::UnderWayGroup)
            return false;
    }
    return SortModel::filterAcceptsRow(sourceRow, sourceParent);
}

bool DailyPlanSortModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    // A day's rows coming in stand in the plan's order (arrangeDay), and the
    // proxy compares only them: their places tell.
    if (!d->arrangedRecords.empty() && left.model() == right.model()
        && static_cast<size_t>(left.model()->rowCount()) == d->arrangedRecords.size())
        return left.row() < right.row();
    const RowKey *leftKept = nullptr;
    const RowKey *rightKept = nullptr;
    if (keptRowKeys(left, right, &leftKept, &rightKept)) {
        if (leftKept->rank >= 0 && rightKept->rank >= 0)
            return leftKept->rank < rightKept->rank;
        return planOrder(*leftKept, *rightKept, &d->names);
    }
    RowKey leftScratch;
    RowKey rightScratch;
    return planOrder(rowKey(left, &leftScratch), rowKey(right, &rightScratch), &d->names);
}

void DailyPlanSortModel::readRowKey(const QModelIndex &sourceIndex, RowKey *key) const
{
    const auto *plan = qobject_cast<const DailyPlanListModel *>(sourceIndex.model());
    const auto row = static_cast<size_t>(sourceIndex.row());
    if (plan && row < d->arrangedKeys.size() && plan->recordAt(sourceIndex) == d->arrangedRecords[row]) {
        *key = d->arrangedKeys[row];
        return;
    }
    SortModel::readRowKey(sourceIndex, key);
    if (!plan) {
        key->group = sourceIndex.data(ListModel::dailyPlanRole).toInt();
        return;
    }
    // The group from the dates just read, without reading the record again.
    readGroup(plan->date(), key);
}

void DailyPlanSortModel::readGroup(const QDate &date, RowKey *key)
{
    auto dayOf = [](bool set, qint64 milliseconds) { return set ? utcDay(milliseconds) : QDate(); };
    key->group = DailyPlanListModel::dailyPlanGroup(key->state, dayOf(key->hasStart, key->start),
                                                    dayOf(key->hasDue, key->due), date);
}

QList<QVariantMap *> DailyPlanSortModel::arrangeDay(const QDate &date, const QList<QVariantMap *> &fetched)
{
    d->arrangedRecords.clear();
    d->arrangedKeys.clear();
    std::vector<QVariantMap *> records;
    records.reserve(static_cast<size_t>(fetched.size()));
    for (QVariantMap *record : fetched) {
        if (record)
            records.push_back(record);
    }
    // A record given twice comes in once, where the list first meets it:
    // such a day is left to the proxy's own sort.
    std::vector<QVariantMap *> distinct = records;
    std::sort(distinct.begin(), distinct.end());
    if (records.size() < 2 || std::adjacent_find(distinct.cbegin(), distinct.cend()) != distinct.cend())
        return fetched;

    // Long days are read and sorted in parts, one thread each: a part of a
    // thousand rows already costs more than its thread.
    constexpr size_t PartRows = 1024;
    const size_t count = records.size();
    const PartedRange inParts(count, PartRows);

    // Read as the rows' keys would be once they are in: the records and the
    // manual order are only read.
    std::vector<RowKey> keys(count);
    inParts.run([this, &records, &keys, &date](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) {
            readRecordKey(*records[i], &keys[i]);
            readGroup(date, &keys[i]);
            keys[i].read = true;
        }
    });

    // Sorted here, a comparison costs the order alone; the proxy then finds
    // the rows in order. Each part is sorted on its own thread once every
    // name's key is found (the sort then only reads the kept keys), and the
    // parts are merged, each merge keeping the earlier part's rows first
    // among equals, as one stable sort would.
    std::vector<const QString *> names;
    names.reserve(count);
    for (const RowKey &key : keys)
        names.push_back(&key.name);
    d->names.prepare(names);
    if (inParts.parts() >= 2) {
        for (RowKey &key : keys)
            key.nameKey = d->names.keyOf(key.name);
    }
    std::vector<size_t> order(count);
    std::iota(order.begin(), order.end(), 0);
    NameKeys *kept = &d->names;
    const auto before = [&keys, kept](size_t left, size_t right) { return planOrder(keys[left], keys[right], kept); };
    inParts.run([&order, &before](size_t from, size_t to) {
        std::stable_sort(order.begin() + static_cast<std::ptrdiff_t>(from),
                         order.begin() + static_cast<std::ptrdiff_t>(to), before);
    });
    for (size_t width = inParts.partLength(); width < count; width *= 2) {
        for (size_t from = 0; from + width < count; from += 2 * width) {
            const auto first = order.begin() + static_cast<std::ptrdiff_t>(from);
            std::inplace_merge(first, first + static_cast<std::ptrdiff_t>(width),
                               order.begin() + static_cast<std::ptrdiff_t>(std::min(from + 2 * width, count)), before);
        }
    }

    QList<QVariantMap *> arranged;
    arranged.reserve(static_cast<int>(order.size()));
    d->arrangedRecords.reserve(order.size());
    d->arrangedKeys.reserve(order.size());
    for (const size_t row : order) {
        arranged.append(records[row]);
        d->arrangedRecords.push_back(records[row]);
        d->arrangedKeys.push_back(std::move(keys[row]));
        d->arrangedKeys.back().rank = static_cast<int>(d->arrangedKeys.size()) - 1;
    }
    return arranged;
}

void DailyPlanSortModel::checkHasActiveObjects()
{
    QAbstractItemModel *source = sourceModel();
    if (!source)
        return;
    int count = 0;
    const int rows = source->rowCount();
    d->mostRows = std::max(d->mostRows, rows);
    readAllRowKeys();
    RowKey scratch;
    for (int row = 0; row < rows; ++row) {
        const RowKey &key = rowKey(source->index(row, 0), &scratch);
        if (key.group != DailyPlanListModel::UnderWayGroup && key.state == DefaultObjectState)
            ++count;
    }
    setActiveObjectCount(count);
}

void DailyPlanSortModel::arrangeSource()
{
    const std::vector<RowKey> *keys = allRowKeys();
    if (!keys || keys->size() < 2)
        return;
    // Sorted here, a comparison costs the order alone; the proxy's sort asks
    // for each pair through the model, and finds sorted rows in far fewer.
    // The names' keys a first day lacks are made on several threads.
    std::vector<const QString *> names;
    names.reserve(keys->size());
    for (const RowKey &key : *keys)
        names.push_back(&key.name);
    d->names.prepare(names);
    std::vector<int> order(keys->size());
    std::iota(order.begin(), order.end(), 0);
    NameKeys *kept = &d->names;
    std::stable_sort(order.begin(), order.end(), [keys, kept](int left, int right) {
        return planOrder((*keys)[static_cast<size_t>(left)], (*keys)[static_cast<size_t>(right)], kept);
    });
    arrangeSourceRows(order);
}
