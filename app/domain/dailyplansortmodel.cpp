#include "dailyplansortmodel.h"

#include "dailyplanlistmodel.h"
#include "listmodel.h"
#include "namecollation.h"
#include "namekeys.h"
#include "objectrecord.h"
#include "partedrange.h"
#include "settings.h"

#include <algorithm>
#include <functional>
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

// Sorts a range stably in parts, one thread each, then merges the parts two
// by two, the merges of a round each on a thread of its own: each merge keeps
// the earlier part's items first among equals, as one stable sort would.
template<typename Iterator, typename Less>
void stableSortInParts(Iterator first, Iterator last, size_t leastPart, const Less &less)
{
    const auto count = static_cast<size_t>(last - first);
    const auto at = [first](size_t offset) { return first + static_cast<std::ptrdiff_t>(offset); };
    const PartedRange inParts(count, leastPart);
    inParts.run([&at, &less](size_t from, size_t to) { std::stable_sort(at(from), at(to), less); });
    for (size_t width = inParts.partLength(); width < count; width *= 2) {
        // The merges of runs from 0, 2 * width, ... that have a second run.
        const PartedRange merges((count - width + 2 * width - 1) / (2 * width), 1);
        merges.run([&at, &less, width, count](size_t fromMerge, size_t toMerge) {
            for (size_t merge = fromMerge; merge < toMerge; ++merge) {
                const size_t from = merge * 2 * width;
                std::inplace_merge(at(from), at(from + width), at(std::min(from + 2 * width, count)), less);
            }
        });
    }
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
    // A day arranged: its rows' keys in order, ranked; its records by
    // address, each with its place in the order (only compared with another
    // day's records, never read); each place's row in the order the day was
    // fetched; the names' order it was arranged in (after a change of
    // language its order no longer holds).
    struct ArrangedDay
    {
        QDate date;
        std::vector<SortModel::RowKey> keys;
        std::vector<std::pair<const QVariantMap *, size_t>> places;
        std::vector<size_t> fetched;
        quint64 collation = 0;
        int active = 0;
    };
    // Two days arranged, kept for the days after: the one that shares more
    // records with a new day lends it the keys and order of those rows.
    ArrangedDay days[2];
    size_t current = 0;

    size_t shorterDay() const { return days[1].keys.size() < days[0].keys.size() ? 1 : 0; }
    // Lets go of the kept keys' share of the occurrences the list shows:
    // they are dated anew for another day, in place, and a record still
    // shared would be copied first.
    void releaseOccurrences(const DailyPlanListModel &plan);
    // While a new day's rows come in: its records in order, with the keys
    // of days[current] handed to the rows as they are asked.
    std::vector<const QVariantMap *> arrangedRecords;
    bool arranging = false;
};

void DailyPlanSortModelPrivate::releaseOccurrences(const DailyPlanListModel &plan)
{
    ArrangedDay &day = days[current];
    for (const QVariantMap *occurrence : plan.occurrences()) {
        const auto kept = std::lower_bound(day.places.cbegin(), day.places.cend(),
                                           std::make_pair(occurrence, size_t(0)));
        if (kept != day.places.cend() && kept->first == occurrence)
            day.keys[kept->second].record = QVariantMap();
    }
}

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
    // Counted from the keys read with the order, when the day was arranged.
    if (d->arranging) {
        DailyPlanSortModelPrivate::ArrangedDay &day = d->days[d->current];
        d->mostRows = std::max(d->mostRows, static_cast<int>(day.keys.size()));
        setActiveObjectCount(day.active);
        d->releaseOccurrences(*plan);
    } else {
        checkHasActiveObjects();
    }
    setReadsRowKeysAhead(true);
    // The keys the rows took are kept by the base class from here on; those
    // arranged wait for the next day.
    d->arranging = false;
    Q_EMIT updated();
}

DailyPlanListModel::DayArrange DailyPlanSortModel::firstDayArrangement()
{
    return [this](const QDate &day, const QList<QVariantMap *> &fetched) { return arrangeDay(day, fetched); };
}

void DailyPlanSortModel::setSourceModel(QAbstractItemModel *model)
{
    const auto *plan = qobject_cast<const DailyPlanListModel *>(model);
    const std::vector<const QVariantMap *> &arranged = d->arrangedRecords;
    const bool inOrder = d->arranging && plan && static_cast<size_t>(plan->rowCount()) == arranged.size()
        && d->days[d->current].date == plan->date()
        && std::equal(arranged.cbegin(), arranged.cend(), plan->records().cbegin());
    d->arranging = inOrder;
    SortModel::setSourceModel(model);
    if (!inOrder)
        return;
    // The base class's sort has mapped the rows comparing them by their
    // places; asked here as well, in case a sort left them to the views.
    rowCount();
    d->mostRows = std::max(d->mostRows, static_cast<int>(arranged.size()));
    d->releaseOccurrences(*plan);
    d->arranging = false;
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
    // proxy compares only them: their places tell. The list holds no other
    // rows meanwhile (it fills from empty, each record once, as arranged).
    if (d->arranging && left.model() == right.model())
        return left.row() < right.row();
    return keysLessThan(left, right);
}

bool DailyPlanSortModel::keysLessThan(const QModelIndex &left, const QModelIndex &right) const
{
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
    if (plan && d->arranging && row < d->arrangedRecords.size()
        && plan->recordAt(sourceIndex) == d->arrangedRecords[row]) {
        *key = d->days[d->current].keys[row];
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

void DailyPlanSortModel::readPlace(RowKey *key) const
{
    const QHash<QString, int> &places = sortHash();
    const auto position = places.isEmpty() ? places.constEnd() : places.constFind(key->id);
    key->placed = position != places.constEnd();
    key->position = key->placed ? position.value() : 0;
}

QList<QVariantMap *> DailyPlanSortModel::arrangeDay(const QDate &date, const QList<QVariantMap *> &fetched)
{
    d->arranging = false;
    std::vector<QVariantMap *> records;
    records.reserve(static_cast<size_t>(fetched.size()));
    for (QVariantMap *record : fetched) {
        if (record)
            records.push_back(record);
    }
    const size_t count = records.size();
    // By address, to find each record among those of the day before; a
    // record given twice comes in once, where the list first meets it: such
    // a day is left to the proxy's own sort.
    std::vector<std::pair<const QVariantMap *, size_t>> places(count);
    for (size_t i = 0; i < count; ++i)
        places[i] = {records[i], i};
    constexpr size_t PartPlaces = 4096;
    stableSortInParts(places.begin(), places.end(), PartPlaces, std::less<>());
    const auto sameRecord = [](const std::pair<const QVariantMap *, size_t> &left,
                               const std::pair<const QVariantMap *, size_t> &right) {
        return left.first == right.first;
    };
    if (count < 2 || std::adjacent_find(places.cbegin(), places.cend(), sameRecord) != places.cend())
        return fetched;

    // A row the day before showed takes its key from there while its record
    // is still the one read (the store writes a changed record anew, so the
    // kept copy no longer shares it); its group and manual place are the
    // day's. Where they are as before, it stands where it stood among the
    // rows that stay so, as long as those come in the order they came
    // before (which decides among equal rows).
    // The kept day that shares more records lends them.
    const auto shared = [&places](const DailyPlanSortModelPrivate::ArrangedDay &day, std::vector<size_t> *keptAt) {
        size_t found = 0;
        auto kept = day.places.cbegin();
        for (const auto &place : places) {
            while (kept != day.places.cend() && kept->first < place.first)
                ++kept;
            if (kept != day.places.cend() && kept->first == place.first) {
                ++found;
                if (keptAt)
                    (*keptAt)[place.second] = kept->second;
            }
        }
        return found;
    };
    const size_t lender = shared(d->days[1], nullptr) > shared(d->days[0], nullptr) ? 1 : 0;
    DailyPlanSortModelPrivate::ArrangedDay &keptDay = d->days[lender];
    const size_t keptCount = keptDay.keys.size();
    std::vector<size_t> keptAt(count, keptCount);
    const size_t lent = shared(keptDay, &keptAt);
    // The new day takes the place of the one that lent it most of its rows,
    // else of the shorter one (a day before today shares few rows with one
    // after, and one side's days are often shown in turn): the keys it
    // lends stay where it stays.
    const bool replacesLender = 2 * lent >= count;
    std::vector<RowKey> keys(count);
    std::vector<size_t> read;
    std::vector<size_t> others;
    std::vector<size_t> stayingAt(keptCount, count);
    const bool orderHolds = keptDay.collation == NameCollation::revision();
    for (size_t row = 0; row < count; ++row) {
        const size_t rank = keptAt[row];
        if (rank == keptCount || !keptDay.keys[rank].record.isSharedWith(*records[row])) {
            read.push_back(row);
            continue;
        }
        RowKey &key = keys[row];
        if (replacesLender)
            key = std::move(keptDay.keys[rank]);
        else
            key = keptDay.keys[rank];
        // The names' keys may have been let go since.
        key.nameKey = nullptr;
        key.rank = -1;
        const int group = key.group;
        const bool placed = key.placed;
        const int position = key.position;
        readGroup(date, &key);
        readPlace(&key);
        if (orderHolds && key.group == group && key.placed == placed && key.position == position)
            stayingAt[rank] = row;
        else
            others.push_back(row);
    }
    std::vector<size_t> staying;
    staying.reserve(keptCount);
    std::vector<size_t> fetchedBefore(keptCount, count);
    for (size_t rank = 0; rank < keptCount; ++rank) {
        if (stayingAt[rank] < count) {
            staying.push_back(stayingAt[rank]);
            fetchedBefore[keptDay.fetched[rank]] = stayingAt[rank];
        }
    }
    size_t last = 0;
    bool fetchedAlike = true;
    for (const size_t row : fetchedBefore) {
        if (row == count)
            continue;
        fetchedAlike = fetchedAlike && (last == 0 || row >= last);
        last = row + 1;
    }
    if (!fetchedAlike) {
        others.insert(others.end(), staying.cbegin(), staying.cend());
        staying.clear();
    }

    // The rows not kept are read as the rows' keys would be once they are
    // in, in parts on threads when many (the records and the manual order
    // are only read).
    const PartedRange readParts(read.size(), 1024);
    readParts.run([this, &records, &keys, &read, &date](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) {
            RowKey &key = keys[read[i]];
            readRecordKey(*records[read[i]], &key);
            readGroup(date, &key);
            key.read = true;
        }
    });
    std::vector<size_t> sorted(others.size() + read.size());
    std::sort(others.begin(), others.end());
    std::merge(others.cbegin(), others.cend(), read.cbegin(), read.cend(), sorted.begin());
    sortRows(&sorted, &keys);

    // Each sorted row goes in among the staying ones where it belongs, found
    // by steps doubling from where the one before went: equal rows keep the
    // order they were fetched in, as one stable sort of the day would.
    NameKeys *names = &d->names;
    const auto before = [&keys, names](size_t left, size_t right) {
        if (planOrder(keys[left], keys[right], names))
            return true;
        return !planOrder(keys[right], keys[left], names) && left < right;
    };
    std::vector<size_t> order;
    order.reserve(count);
    auto from = staying.cbegin();
    for (const size_t row : sorted) {
        auto low = from;
        size_t step = 1;
        while (static_cast<size_t>(staying.cend() - low) >= step
               && before(*(low + static_cast<std::ptrdiff_t>(step) - 1), row)) {
            low += static_cast<std::ptrdiff_t>(step);
            step *= 2;
        }
        const auto high = static_cast<size_t>(staying.cend() - low) >= step
            ? low + static_cast<std::ptrdiff_t>(step) - 1
            : staying.cend();
        const auto at = std::partition_point(low, high, [&before, row](size_t staid) { return before(staid, row); });
        order.insert(order.end(), from, at);
        order.push_back(row);
        from = at;
    }
    order.insert(order.end(), from, staying.cend());

    DailyPlanSortModelPrivate::ArrangedDay day;
    day.date = date;
    day.keys.reserve(count);
    day.fetched.resize(count);
    QList<QVariantMap *> arranged;
    arranged.reserve(static_cast<int>(count));
    d->arrangedRecords.clear();
    d->arrangedRecords.reserve(count);
    std::vector<size_t> rankOf(count);
    for (const size_t row : order) {
        rankOf[row] = day.keys.size();
        day.fetched[day.keys.size()] = row;
        arranged.append(records[row]);
        d->arrangedRecords.push_back(records[row]);
        day.keys.push_back(std::move(keys[row]));
        RowKey &key = day.keys.back();
        key.rank = static_cast<int>(day.keys.size()) - 1;
        if (key.group != DailyPlanListModel::UnderWayGroup && key.state == DefaultObjectState)
            ++day.active;
    }
    for (auto &place : places)
        place.second = rankOf[place.second];
    day.places = std::move(places);
    day.collation = NameCollation::revision();
    d->current = replacesLender ? lender : d->shorterDay();
    d->days[d->current] = std::move(day);
    d->arranging = true;
    return arranged;
}

void DailyPlanSortModel::sortRows(std::vector<size_t> *rows, std::vector<RowKey> *keys)
{
    // Long runs are sorted in parts, one thread each: a part of a thousand
    // rows already costs more than its thread.
    constexpr size_t PartRows = 1024;
    const size_t count = rows->size();
    if (count < 2)
        return;
    const PartedRange inParts(count, PartRows);

    // Sorted here, a comparison costs the order alone. The parts are sorted
    // and merged on threads once every name's key is found (the sort then
    // only reads the kept keys).
    std::vector<const QString *> names;
    names.reserve(count);
    for (const size_t row : *rows)
        names.push_back(&(*keys)[row].name);
    const std::vector<const QCollatorSortKey *> found = d->names.prepare(names);
    for (size_t i = 0; i < count; ++i) {
        RowKey &key = (*keys)[(*rows)[i]];
        key.nameKey = found[i];
        if (!key.nameKey && inParts.parts() >= 2)
            key.nameKey = d->names.keyOf(key.name);
    }
    NameKeys *kept = &d->names;
    stableSortInParts(rows->begin(), rows->end(), PartRows, [keys, kept](size_t left, size_t right) {
        return planOrder((*keys)[left], (*keys)[right], kept);
    });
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
    // A day that comes in arranged was counted with its order.
    if (d->arranging) {
        setActiveObjectCount(d->days[d->current].active);
        return;
    }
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
    // A plan that came in arranged stands in order, its keys ranked.
    if (d->arranging)
        return;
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

    // The first day's rows, ranked, lend their keys to the days shown next,
    // as an arranged day's do.
    const auto *plan = qobject_cast<const DailyPlanListModel *>(sourceModel());
    const std::vector<RowKey> *ranked = allRowKeys();
    if (!plan || !ranked || ranked->size() != order.size())
        return;
    DailyPlanSortModelPrivate::ArrangedDay day;
    day.date = plan->date();
    day.keys = *ranked;
    day.fetched.assign(order.cbegin(), order.cend());
    day.places.reserve(order.size());
    for (size_t rank = 0; rank < order.size(); ++rank)
        day.places.emplace_back(plan->recordAt(plan->index(static_cast<int>(rank))), rank);
    std::sort(day.places.begin(), day.places.end());
    day.collation = NameCollation::revision();
    d->current = d->shorterDay();
    d->days[d->current] = std::move(day);
    d->releaseOccurrences(*plan);
}
