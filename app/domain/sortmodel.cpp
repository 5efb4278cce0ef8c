#include "sortmodel.h"

#include "listmodel.h"
#include "namecollation.h"
#include "objectrecord.h"
#include "partedrange.h"
#include "recordfield.h"
#include "rowmoves.h"
#include "settings.h"

#include <QMetaMethod>
#include <QPointer>
#include <QSignalBlocker>
#include <QVector>

#include <algorithm>
#include <vector>

namespace {

const QString ProjectType = QStringLiteral("project");
const QString ContextType = QStringLiteral("context");
const QString DailyPlanType = QStringLiteral("dailyPlan");

// Fills the key from the record in one walk over its fields (a lookup per
// field costs several text comparisons each); gives the ID when asked.
void readRecordFields(const QVariantMap &record, SortModel::RowKey *key, QString *id = nullptr)
{
    const QVariant *state = nullptr;
    const QVariant *start = nullptr;
    const QVariant *due = nullptr;
    const QVariant *name = nullptr;
    const QVariant *timestamp = nullptr;
    const QVariant *idValue = nullptr;
    // Each name asked differs from the others of its length in a letter
    // (START and STATE in the fourth): the length and that letter pick the
    // one name a field can be before the texts are compared.
    for (auto it = record.cbegin(); it != record.cend(); ++it) {
        const QString &field = it.key();
        const QVariant *value = &it.value();
        switch (field.size()) {
        case 2:
            if (RecordField::isNamed(field, RecordKey::Id))
                idValue = value;
            break;
        case 3:
            if (RecordField::isNamed(field, RecordKey::Due))
                due = value;
            break;
        case 4:
            if (field.at(0) == QLatin1Char('N') && RecordField::isNamed(field, RecordKey::Name))
                name = value;
            break;
        case 5:
            if (field.at(3) == QLatin1Char('T') && RecordField::isNamed(field, RecordKey::State))
                state = value;
            else if (field.at(3) == QLatin1Char('R') && RecordField::isNamed(field, RecordKey::Start))
                start = value;
            break;
        case 9:
            if (RecordField::isNamed(field, RecordKey::Timestamp))
                timestamp = value;
            break;
        default:
            break;
        }
    }
    key->state = state ? state->toInt() : 0;
    key->hasStart = start && RecordField::momentOf(*start, &key->start);
    key->hasDue = due && RecordField::momentOf(*due, &key->due);
    key->name = name ? name->toString() : QString();
    key->timestamp = timestamp ? timestamp->toLongLong() : 0;
    if (id)
        *id = idValue ? idValue->toString() : QString();
}

} // namespace

class SortModelPrivate
{
public:
    QHash<QString, int> sortHash;
    int activeObjectCount = 0;
    bool excludeCompletedObjects = false;
    QString modelType;
    QString modelId;
    Settings *settings = Settings::instance();

    // The keys of the source's rows by row number, read as the rows are
    // first compared; emptied on every change the source announces (a list's
    // rows coming or going move the others' keys with them, an edit forgets
    // only the keys of the records it changed), before the proxy handles it.
    mutable std::vector<SortModel::RowKey> rowKeys;
    // The collation's revision when the keys were forgotten last: the names
    // of the keys kept since compare as they did then.
    quint64 keysRevision = 0;
    // The source row of each shown row, while shownKnown: set by the
    // changes of order this class announces, dropped at any other.
    std::vector<int> shownRows;
    bool shownKnown = false;
    bool orderFromRecordsAlone = true;
    // While an edit has the proxy filter the rows again: whether each source
    // row passes, known ahead (the rows the edit left alone pass as before).
    const std::vector<bool> *verdicts = nullptr;
    // The source when it is a list, whose rows have no parent to ask about.
    QPointer<const QAbstractItemModel> listSource;
    // The source when it is a ListModel, whose records are read in place.
    QPointer<const ListModel> records;
    QList<QMetaObject::Connection> sourceConnections;
    bool readsKeysAhead = false;

    QString sectionRole;
    // The role's number in the source; -1 while unknown.
    int sectionRoleId = -1;
    QStringList foldedSections;
    // The row each folded section keeps, once the filter has met one.
    mutable QHash<QString, QPersistentModelIndex> foldKept;
    // Set while getTaskList() lists the folded rows too.
    mutable bool ignoreFolds = false;
    // The new order being announced row by row (announceOrder).
    std::unique_ptr<RowMoves> moves;

    ~SortModelPrivate() { stopFollowing(); }

    void forgetRowKeys()
    {
        rowKeys.clear();
        keysRevision = NameCollation::revision();
    }
    // The keys of the rows below those that came or went move with them.
    void rowsCame(const QModelIndex &parent, int first, int last);
    void rowsWent(const QModelIndex &parent, int first, int last);
    void followSource(QAbstractItemModel *source, SortModel *proxy);
    void stopFollowing();
};

void SortModelPrivate::followSource(QAbstractItemModel *source, SortModel *proxy)
{
    stopFollowing();
    forgetRowKeys();
    auto forget = [this] {
        forgetRowKeys();
        shownKnown = false;
    };
    // Made before the proxy's own connections to the source, so they run
    // first; a source may outlive its proxy. A change of data forgets the
    // keys in SortModel::sourceDataChanged.
    sourceConnections
        << QObject::connect(source, &QAbstractItemModel::rowsInserted, proxy,
                            [this](const QModelIndex &parent, int first, int last) { rowsCame(parent, first, last); })
        << QObject::connect(source, &QAbstractItemModel::rowsRemoved, proxy,
                            [this](const QModelIndex &parent, int first, int last) { rowsWent(parent, first, last); })
        << QObject::connect(source, &QAbstractItemModel::rowsAboutToBeMoved, proxy, forget)
        << QObject::connect(source, &QAbstractItemModel::rowsMoved, proxy, forget)
        << QObject::connect(source, &QAbstractItemModel::columnsInserted, proxy, forget)
        << QObject::connect(source, &QAbstractItemModel::columnsRemoved, proxy, forget)
        << QObject::connect(source, &QAbstractItemModel::columnsMoved, proxy, forget)
        << QObject::connect(source, &QAbstractItemModel::layoutAboutToBeChanged, proxy, forget)
        << QObject::connect(source, &QAbstractItemModel::layoutChanged, proxy, forget)
        << QObject::connect(source, &QAbstractItemModel::modelAboutToBeReset, proxy, forget)
        << QObject::connect(source, &QAbstractItemModel::modelReset, proxy, forget);
}

void SortModelPrivate::rowsCame(const QModelIndex &parent, int first, int last)
{
    shownKnown = false;
    const auto count = static_cast<size_t>(last - first + 1);
    const QAbstractItemModel *list = listSource.data();
    if (parent.isValid() || !list || static_cast<size_t>(first) > rowKeys.size()
        || rowKeys.size() + count != static_cast<size_t>(list->rowCount())) {
        forgetRowKeys();
        return;
    }
    rowKeys.insert(rowKeys.begin() + first, count, SortModel::RowKey());
}

void SortModelPrivate::rowsWent(const QModelIndex &parent, int first, int last)
{
    shownKnown = false;
    const auto count = static_cast<size_t>(last - first + 1);
    const QAbstractItemModel *list = listSource.data();
    if (parent.isValid() || !list || static_cast<size_t>(last) >= rowKeys.size()
        || rowKeys.size() - count != static_cast<size_t>(list->rowCount())) {
        forgetRowKeys();
        return;
    }
    rowKeys.erase(rowKeys.begin() + first, rowKeys.begin() + last + 1);
}

void SortModelPrivate::stopFollowing()
{
    for (const QMetaObject::Connection &connection : qAsConst(sourceConnections))
        QObject::disconnect(connection);
    sourceConnections.clear();
}

SortModel::SortModel(QObject *parent) : QSortFilterProxyModel(parent), d(std::make_unique<SortModelPrivate>())
{
    setDynamicSortFilter(true);
    // Any change of the shown rows but those this class announces itself.
    const auto unknown = [this] { d->shownKnown = false; };
    connect(this, &QAbstractItemModel::rowsInserted, this, unknown);
    connect(this, &QAbstractItemModel::rowsRemoved, this, unknown);
    connect(this, &QAbstractItemModel::rowsMoved, this, unknown);
    connect(this, &QAbstractItemModel::layoutChanged, this, unknown);
    connect(this, &QAbstractItemModel::modelReset, this, unknown);
}

SortModel::~SortModel() = default;

void SortModel::setExcludeCompletedObjects(bool exclude)
{
    if (d->excludeCompletedObjects == exclude)
        return;
    d->excludeCompletedObjects = exclude;
    invalidateFilter();
}

bool SortModel::isExcludeCompletedObjects() const
{
    return d->excludeCompletedObjects;
}

void SortModel::setSettings(Settings *settings)
{
    d->settings = settings;
}

Settings *SortModel::settings() const
{
    return d->settings;
}

void SortModel::setModelType(const QString &type, const QString &listKey)
{
    d->modelType = type;
    d->modelId = listKey;
    initSortHash();
}

QString SortModel::modelType() const
{
    return d->modelType;
}

QString SortModel::modelId() const
{
    return d->modelId;
}

void SortModel::initSortHash()
{
    d->forgetRowKeys();
    if (d->modelType == ProjectType)
        d->sortHash = d->settings->getProjectListSortHash(d->modelId);
    else if (d->modelType == ContextType)
        d->sortHash = d->settings->getContextListSortHash(d->modelId);
    else if (d->modelType == DailyPlanType)
        d->sortHash = d->settings->getDailyPlanListSortHash(d->modelId);
}

void SortModel::saveSortHash()
{
    if (d->modelType == ProjectType)
        d->settings->setProjectListSortHash(d->modelId, d->sortHash);
    else if (d->modelType == ContextType)
        d->settings->setContextListSortHash(d->modelId, d->sortHash);
    else if (d->modelType == DailyPlanType)
        d->settings->setDailyPlanListSortHash(d->modelId, d->sortHash);
}

void SortModel::setSourceModel(QAbstractItemModel *model)
{
    if (!model)
        return;
    d->followSource(model, this);
    // After the keys are forgotten and before the base class sorts the new rows.
    d->sourceConnections << connect(model, &QAbstractItemModel::rowsInserted, this,
                                    [this](const QModelIndex &parent, int first, int last) {
                                        if (d->readsKeysAhead && !parent.isValid() && first == 0
                                            && last + 1 == sourceModel()->rowCount())
                                            readAllRowKeys();
                                    });
    d->listSource = qobject_cast<QAbstractListModel *>(model);
    d->records = qobject_cast<ListModel *>(model);
    QSortFilterProxyModel::setSourceModel(model);
    // Every minute the lists announce their rows' date texts: passed on as
    // they are, they would sort the whole list again each time. The base
    // class's own handling of the source's changes is let go (an invalid
    // method stands for every one of this proxy's).
    const bool taken = disconnect(model, QMetaMethod::fromSignal(&QAbstractItemModel::dataChanged), this,
                                  QMetaMethod());
    if (taken)
        d->sourceConnections << connect(model, &QAbstractItemModel::dataChanged, this, &SortModel::sourceDataChanged);
    else
        d->sourceConnections << connect(model, &QAbstractItemModel::dataChanged, this, [this] { d->forgetRowKeys(); });
    // A folded section whose kept row went keeps another; after the base
    // class's own handling, which has let the row go.
    d->sourceConnections << connect(model, &QAbstractItemModel::rowsRemoved, this, [this] {
        const auto gone = [](const QPersistentModelIndex &kept) { return !kept.isValid(); };
        if (std::any_of(d->foldKept.cbegin(), d->foldKept.cend(), gone))
            refold();
    });
    // A new layout or reset has the filter meet every row again.
    const auto refilterAll = [this] { d->foldKept.clear(); };
    d->sourceConnections << connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this, refilterAll)
                         << connect(model, &QAbstractItemModel::modelAboutToBeReset, this, refilterAll);
    d->sectionRoleId = d->sectionRole.isEmpty() ? -1 : model->roleNames().key(d->sectionRole.toUtf8(), -1);
    d->foldKept.clear();
    checkHasActiveObjects();
    arrangeSource();
    QSortFilterProxyModel::sort(0, Qt::AscendingOrder);
}

QString SortModel::sectionRole() const
{
    return d->sectionRole;
}

void SortModel::setSectionRole(const QString &role)
{
    if (d->sectionRole == role)
        return;
    d->sectionRole = role;
    d->sectionRoleId = role.isEmpty() || !sourceModel() ? -1 : sourceModel()->roleNames().key(role.toUtf8(), -1);
    Q_EMIT foldsChanged();
    if (!d->foldedSections.isEmpty())
        refold();
}

QStringList SortModel::foldedSections() const
{
    return d->foldedSections;
}

void SortModel::setFoldedSections(const QStringList &sections)
{
    if (d->foldedSections == sections)
        return;
    d->foldedSections = sections;
    Q_EMIT foldsChanged();
    refold();
}

void SortModel::refold()
{
    d->foldKept.clear();
    invalidateFilter();
}

bool SortModel::keptByFold(int sourceRow, const QModelIndex &sourceParent) const
{
    if (d->foldedSections.isEmpty() || d->sectionRoleId < 0 || d->ignoreFolds)
        return true;
    const QModelIndex row = sourceModel()->index(sourceRow, 0, sourceParent);
    const QString section = row.data(d->sectionRoleId).toString();
    if (!d->foldedSections.contains(section))
        return true;
    QPersistentModelIndex &kept = d->foldKept[section];
    if (!kept.isValid())
        kept = row;
    return kept == row;
}

void SortModel::arrangeSource()
{
}

const std::vector<SortModel::RowKey> *SortModel::allRowKeys() const
{
    const auto *list = qobject_cast<const ListModel *>(sourceModel());
    const std::vector<RowKey> &keys = d->rowKeys;
    if (!list || static_cast<int>(keys.size()) != list->rowCount()
        || !std::all_of(keys.cbegin(), keys.cend(), [](const RowKey &key) { return key.read; }))
        return nullptr;
    return &keys;
}

void SortModel::setReadsRowKeysAhead(bool ahead)
{
    d->readsKeysAhead = ahead;
}

void SortModel::setOrderFromRecordsAlone(bool alone)
{
    d->orderFromRecordsAlone = alone;
}

void SortModel::readAllRowKeys() const
{
    const ListModel *list = d->records.data();
    if (!d->readsKeysAhead || !list || list != sourceModel())
        return;
    // A thread of its own costs more than it saves on fewer rows.
    constexpr size_t PartRows = 4096;
    const int rows = list->rowCount();
    const PartedRange inParts(static_cast<size_t>(rows), PartRows);
    std::vector<RowKey> &keys = d->rowKeys;
    if (inParts.parts() < 2 || (!keys.empty() && keys.size() != static_cast<size_t>(rows)))
        return;
    keys.resize(static_cast<size_t>(rows));
    // Each part fills its own keys; the records and the manual order are only read.
    inParts.run([this, list, &keys](size_t from, size_t to) {
        for (size_t row = from; row < to; ++row) {
            RowKey &key = keys[row];
            if (!key.read) {
                readRowKey(list->index(static_cast<int>(row), 0), &key);
                key.read = true;
            }
        }
    });
}

void SortModel::arrangeSourceRows(const std::vector<int> &order)
{
    auto *list = qobject_cast<ListModel *>(sourceModel());
    if (!list || !allRowKeys())
        return;
    // The list's new layout forgets the keys: they come back ranked, in
    // their rows' new places, once the list has taken the order.
    std::vector<RowKey> keys = std::move(d->rowKeys);
    if (!list->arrangeRows(order))
        return;
    std::vector<RowKey> ranked;
    ranked.reserve(order.size());
    for (const int row : order) {
        ranked.push_back(std::move(keys[static_cast<size_t>(row)]));
        ranked.back().rank = static_cast<int>(ranked.size()) - 1;
    }
    d->rowKeys = std::move(ranked);
}

QString SortModel::getObjectIdByIndex(int row) const
{
    return recordAt(mapToSource(index(row, 0))).value(RecordKey::Id).toString();
}

void SortModel::forceUpdateSourceModel()
{
    QAbstractItemModel *source = sourceModel();
    if (!source)
        return;
    const int rows = source->rowCount();
    if (rows == 0)
        return;
    Q_EMIT source->dataChanged(source->index(0, 0), source->index(rows - 1, 0), {});
}

bool SortModel::changesOrder(const QVector<int> &roles)
{
    if (roles.isEmpty())
        return true;
    return std::any_of(roles.cbegin(), roles.cend(), [](int role) {
        return role != ListModel::dueStateRole && role != ListModel::startTextRole && role != ListModel::dueTextRole;
    });
}

void SortModel::sourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QVector<int> &roles)
{
    // A change the order or the filter reads may hide or show rows and move
    // them. An edit of a few records of a list re-places their rows alone;
    // otherwise the filter is asked again, row by row, and when a changed row
    // no longer stands between its neighbours the rows are sorted again from
    // keys read anew. Either way the rows that change place are announced as
    // moves, which keep the rows the views made, with their records, where a
    // full invalidate() would have them made anew.
    if ((changesOrder(roles) || topLeft.parent().isValid()) && !placeChangedRows(topLeft, bottomRight)) {
        d->forgetRowKeys();
        // A changed row may have left the section it was kept for.
        d->foldKept.clear();
        invalidateFilter();
        for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
            if (!standsInOrder(mapFromSource(topLeft.sibling(row, 0)))) {
                sortAsMoves();
                break;
            }
        }
    }
    // Tell the views which of the shown rows changed, where they stand now:
    // all of them when every row of the source changed.
    QModelIndex first;
    QModelIndex last;
    const bool everyRow = !topLeft.parent().isValid() && topLeft.row() == 0
        && bottomRight.row() + 1 == sourceModel()->rowCount() && rowCount() > 0;
    if (everyRow) {
        first = index(0, topLeft.column());
        last = index(rowCount() - 1, topLeft.column());
    }
    for (int row = topLeft.row(); !everyRow && row <= bottomRight.row(); ++row) {
        const QModelIndex shown = mapFromSource(topLeft.sibling(row, topLeft.column()));
        if (!shown.isValid())
            continue;
        if (!first.isValid() || shown.row() < first.row())
            first = shown;
        if (!last.isValid() || shown.row() > last.row())
            last = shown;
    }
    if (first.isValid())
        Q_EMIT dataChanged(first, last.sibling(last.row(), bottomRight.column()), roles);
}

bool SortModel::placeChangedRows(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    const ListModel *list = d->records.data();
    const bool folds = !d->foldedSections.isEmpty() && d->sectionRoleId >= 0;
    if (!d->orderFromRecordsAlone || !list || list != sourceModel() || topLeft.parent().isValid() || folds
        || d->keysRevision != NameCollation::revision())
        return false;
    const int sourceRows = list->rowCount();
    std::vector<int> changed;
    if (!takeChangedRows(topLeft.row(), bottomRight.row(), &changed)
        || static_cast<int>(changed.size()) > RowMoves::MaxMoves)
        return false;
    if (changed.empty())
        return true;
    // With no row left alone there is nothing to keep in place.
    if (static_cast<int>(changed.size()) == sourceRows)
        return false;

    const std::vector<int> before = shownSourceRows();
    std::vector<bool> shownBefore(static_cast<size_t>(sourceRows), false);
    for (const int row : before)
        shownBefore[static_cast<size_t>(row)] = true;
    std::vector<bool> isChanged(static_cast<size_t>(sourceRows), false);
    for (const int row : changed)
        isChanged[static_cast<size_t>(row)] = true;

    // The others keep their order; each changed row goes where the sort
    // puts it among them. Rows the order holds equal stand in the source's
    // order, as the first sort of the source left them and every sort since
    // kept them.
    std::vector<int> order;
    order.reserve(before.size() + changed.size());
    for (const int row : before) {
        if (!isChanged[static_cast<size_t>(row)])
            order.push_back(row);
    }
    const auto placedBefore = [this, list](int left, int right) {
        const QModelIndex leftIndex = list->index(left);
        const QModelIndex rightIndex = list->index(right);
        if (lessThan(leftIndex, rightIndex))
            return true;
        return !lessThan(rightIndex, leftIndex) && left < right;
    };
    std::vector<bool> accepted(static_cast<size_t>(sourceRows), true);
    bool leaving = false;
    bool coming = false;
    for (const int row : changed) {
        const bool accepts = filterAcceptsRow(row, QModelIndex());
        const bool shown = shownBefore[static_cast<size_t>(row)];
        accepted[static_cast<size_t>(row)] = accepts;
        leaving = leaving || (shown && !accepts);
        coming = coming || (accepts && !shown);
        if (accepts)
            order.insert(std::lower_bound(order.begin(), order.end(), row, placedBefore), row);
    }
    // A row about to leave stays below the unchanged row it stood below
    // (or at the top) until the filter takes it out.
    std::vector<std::pair<int, int>> leavingBelow;
    if (leaving) {
        int above = -1;
        for (const int row : before) {
            if (!isChanged[static_cast<size_t>(row)])
                above = row;
            else if (!accepted[static_cast<size_t>(row)])
                leavingBelow.emplace_back(above, row);
        }
    }
    std::vector<int> ranked;
    ranked.reserve(order.size() + leavingBelow.size());
    size_t nextLeaving = 0;
    const auto leaveBelow = [&](int above) {
        for (; nextLeaving < leavingBelow.size() && leavingBelow[nextLeaving].first == above; ++nextLeaving)
            ranked.push_back(leavingBelow[nextLeaving].second);
    };
    leaveBelow(-1);
    for (const int row : order) {
        ranked.push_back(row);
        if (!isChanged[static_cast<size_t>(row)])
            leaveBelow(row);
    }

    // Ranked so, the proxy's sort and filter put the rows in this order
    // comparing their ranks alone.
    rankRows(ranked);
    std::vector<int> sorted;
    sorted.reserve(before.size());
    for (const int row : ranked) {
        if (shownBefore[static_cast<size_t>(row)])
            sorted.push_back(row);
    }
    if (sorted != before) {
        {
            // Announced as moves below.
            const QSignalBlocker quiet(this);
            std::vector<bool> moving(static_cast<size_t>(sourceRows), false);
            for (const int row : changed) {
                const auto at = static_cast<size_t>(row);
                moving[at] = shownBefore[at] && accepted[at];
            }
            if (!setAsideRows(before, moving, shownBefore)) {
                // The proxy compares every pair of rows it sorts.
                setDynamicSortFilter(true);
            }
        }
        // The changed rows stand where their ranks put them, unless a
        // subclass's order does not follow the ranks: then the rows are
        // announced as the proxy has them.
        if (!standAsShown(changed, sorted)) {
            d->shownKnown = false;
            sorted = shownSourceRows();
        }
        announceOrder(before, sorted);
    }
    if (leaving || coming) {
        // Rows that no longer pass leave, those that now pass come in
        // their ranks' places.
        std::vector<bool> passes = std::move(shownBefore);
        for (const int row : changed)
            passes[static_cast<size_t>(row)] = accepted[static_cast<size_t>(row)];
        d->verdicts = &passes;
        invalidateFilter();
        d->verdicts = nullptr;
        if (standAsShown(changed, order)) {
            d->shownRows = std::move(order);
            d->shownKnown = true;
        }
    }
    return true;
}

bool SortModel::takeChangedRows(int first, int last, std::vector<int> *changed)
{
    const ListModel *list = d->records.data();
    std::vector<RowKey> &keys = d->rowKeys;
    if (!list || static_cast<int>(keys.size()) != list->rowCount())
        return false;
    // The store changes a record in place, and the record's data is shared
    // with the copy in its key until then: a row whose key still shares it
    // keeps its key, its place and its filter.
    const QList<QVariantMap *> &records = list->records();
    for (int row = first; row <= last && static_cast<int>(changed->size()) <= RowMoves::MaxMoves; ++row) {
        RowKey &key = keys[static_cast<size_t>(row)];
        if (key.read && key.record.isSharedWith(*records.at(row)))
            continue;
        changed->push_back(row);
        key = RowKey();
    }
    return true;
}

void SortModel::rankRows(const std::vector<int> &ranked)
{
    std::vector<RowKey> &keys = d->rowKeys;
    for (RowKey &key : keys)
        key.rank = -1;
    for (size_t place = 0; place < ranked.size(); ++place)
        keys[static_cast<size_t>(ranked[place])].rank = static_cast<int>(place);
}

bool SortModel::knownVerdict(int sourceRow, const QModelIndex &sourceParent, bool *passes) const
{
    if (!d->verdicts || sourceParent.isValid())
        return false;
    *passes = (*d->verdicts)[static_cast<size_t>(sourceRow)];
    return true;
}

bool SortModel::standAsShown(const std::vector<int> &rows, const std::vector<int> &shown) const
{
    if (static_cast<int>(shown.size()) != rowCount())
        return false;
    std::vector<bool> asked(static_cast<size_t>(sourceModel()->rowCount()), false);
    for (const int row : rows)
        asked[static_cast<size_t>(row)] = true;
    for (size_t place = 0; place < shown.size(); ++place) {
        if (asked[static_cast<size_t>(shown[place])]
            && QSortFilterProxyModel::mapToSource(index(static_cast<int>(place), 0)).row() != shown[place])
            return false;
    }
    return true;
}

bool SortModel::setAsideRows(const std::vector<int> &before, const std::vector<bool> &moving,
                             const std::vector<bool> &shownBefore)
{
    // The rows a filter takes out lose their persistent indexes.
    const QModelIndexList kept = persistentIndexList();
    const bool keepsMoving = std::any_of(kept.cbegin(), kept.cend(), [&before, &moving](const QModelIndex &index) {
        return index.isValid() && !index.parent().isValid()
            && moving[static_cast<size_t>(before[static_cast<size_t>(index.row())])];
    });
    if (keepsMoving)
        return false;
    std::vector<bool> passes(shownBefore.size());
    for (size_t row = 0; row < passes.size(); ++row)
        passes[row] = shownBefore[row] && !moving[row];
    d->verdicts = &passes;
    invalidateFilter();
    d->verdicts = &shownBefore;
    invalidateFilter();
    d->verdicts = nullptr;
    return true;
}

const std::vector<int> &SortModel::shownSourceRows()
{
    std::vector<int> &shown = d->shownRows;
    const int rows = rowCount();
    if (!d->shownKnown || static_cast<int>(shown.size()) != rows) {
        shown.resize(static_cast<size_t>(rows));
        for (int row = 0; row < rows; ++row)
            shown[static_cast<size_t>(row)] = QSortFilterProxyModel::mapToSource(index(row, 0)).row();
        d->shownKnown = true;
    }
    return shown;
}

void SortModel::sortAsMoves()
{
    const int rows = rowCount();
    if (!d->listSource || sourceModel() != d->listSource.data() || rows < 2) {
        // Turning the dynamic sort on sorts at once.
        setDynamicSortFilter(true);
        return;
    }
    const std::vector<int> before = shownSourceRows();
    {
        // Announced below, once the new places are known.
        const QSignalBlocker quiet(this);
        setDynamicSortFilter(true);
    }
    d->shownKnown = false;
    const std::vector<int> after = shownSourceRows();
    announceOrder(before, after);
}

void SortModel::announceOrder(const std::vector<int> &before, const std::vector<int> &after)
{
    const int rows = static_cast<int>(after.size());
    std::vector<int> placeOf(static_cast<size_t>(sourceModel()->rowCount()), -1);
    for (int row = 0; row < rows; ++row)
        placeOf[static_cast<size_t>(after[static_cast<size_t>(row)])] = row;
    // Each row's new place, and the row that stood at each place before.
    std::vector<int> places(static_cast<size_t>(rows));
    std::vector<int> rowsBefore(static_cast<size_t>(rows));
    for (size_t row = 0; row < places.size(); ++row) {
        places[row] = placeOf[static_cast<size_t>(before[row])];
        rowsBefore[static_cast<size_t>(places[row])] = static_cast<int>(row);
    }
    auto moves = std::make_unique<RowMoves>(places);
    if (moves->count() == 0)
        return;

    // Until the views are told, the rows read as they stood.
    d->moves = std::move(moves);
    movePersistentRows(rowsBefore);
    if (d->moves->count() > RowMoves::MaxMoves) {
        // Without a sort's hint: the views make their rows anew, where with
        // it they would keep them in place, showing other records.
        Q_EMIT layoutAboutToBeChanged();
        d->moves.reset();
        movePersistentRows(places);
        Q_EMIT layoutChanged();
    } else {
        int from = 0;
        int to = 0;
        while (d->moves->next(&from, &to)) {
            beginMoveRows(QModelIndex(), from, from, QModelIndex(), to);
            d->moves->step();
            endMoveRows();
        }
        d->moves.reset();
    }
    d->shownRows = after;
    d->shownKnown = true;
}

void SortModel::movePersistentRows(const std::vector<int> &rowFor)
{
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex &kept : from) {
        const bool shownRow = kept.isValid() && !kept.parent().isValid();
        to.append(shownRow ? index(rowFor[static_cast<size_t>(kept.row())], kept.column()) : kept);
    }
    changePersistentIndexList(from, to);
}

QModelIndex SortModel::mapToSource(const QModelIndex &proxyIndex) const
{
    if (!d->moves || !proxyIndex.isValid() || proxyIndex.parent().isValid())
        return QSortFilterProxyModel::mapToSource(proxyIndex);
    return QSortFilterProxyModel::mapToSource(index(d->moves->placeAt(proxyIndex.row()), proxyIndex.column()));
}

QModelIndex SortModel::mapFromSource(const QModelIndex &sourceIndex) const
{
    const QModelIndex shown = QSortFilterProxyModel::mapFromSource(sourceIndex);
    if (!d->moves || !shown.isValid())
        return shown;
    return index(d->moves->rowOf(shown.row()), shown.column());
}

bool SortModel::standsInOrder(const QModelIndex &shown) const
{
    if (!shown.isValid())
        return true;
    const QModelIndex source = mapToSource(shown);
    const int row = shown.row();
    if (row > 0 && lessThan(source, mapToSource(shown.sibling(row - 1, 0))))
        return false;
    return row + 1 >= rowCount(shown.parent()) || !lessThan(mapToSource(shown.sibling(row + 1, 0)), source);
}

int SortModel::activeObjectCount() const
{
    return d->activeObjectCount;
}

void SortModel::update()
{
    QAbstractItemModel *source = sourceModel();
    if (!source)
        return;
    QMetaObject::invokeMethod(source, "update", Qt::DirectConnection);
    checkHasActiveObjects();
    Q_EMIT updated();
}

void SortModel::moveItem(int oldIndex, int newIndex)
{
    if (oldIndex == newIndex)
        return;
    // The whole visible list is written again: rows hidden now lose their place.
    d->sortHash.clear();
    d->forgetRowKeys();
    const int rows = rowCount();
    for (int row = 0; row < rows; ++row) {
        int position = row;
        if (row == oldIndex)
            position = newIndex;
        else if (oldIndex < newIndex && row > oldIndex && row <= newIndex)
            position = row - 1;
        else if (oldIndex > newIndex && row >= newIndex && row < oldIndex)
            position = row + 1;
        d->sortHash.insert(getObjectIdByIndex(row), position);
    }
    saveSortHash();
    forceUpdateSourceModel();
}

void SortModel::sort()
{
    initSortHash();
    forceUpdateSourceModel();
}

void SortModel::clear()
{
    if (QAbstractItemModel *source = sourceModel())
        QMetaObject::invokeMethod(source, "clear", Qt::DirectConnection);
}

void SortModel::requestDeletion()
{
    if (QAbstractItemModel *source = sourceModel())
        source->deleteLater();
    deleteLater();
}

QVariantList SortModel::getTaskList() const
{
    QVariantList tasks;
    const auto add = [&tasks](const QVariantMap &record) {
        if (record.contains(RecordKey::Period))
            tasks.append(record);
    };
    if (d->foldedSections.isEmpty() || d->sectionRoleId < 0 || !sourceModel()) {
        const int rows = rowCount();
        for (int row = 0; row < rows; ++row)
            add(index(row, 0).data(RecordRole).toMap());
        return tasks;
    }
    // A print or export lists the folded sections' tasks too: the source's
    // rows the other filters keep, in the list's order.
    std::vector<QModelIndex> rows;
    d->ignoreFolds = true;
    for (int row = 0, count = sourceModel()->rowCount(); row < count; ++row) {
        if (filterAcceptsRow(row, QModelIndex()))
            rows.push_back(sourceModel()->index(row, 0));
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [this](const QModelIndex &left, const QModelIndex &right) { return lessThan(left, right); });
    d->ignoreFolds = false;
    for (const QModelIndex &row : rows)
        add(recordAt(row));
    return tasks;
}

bool SortModel::hasTasks() const
{
    const int rows = rowCount();
    for (int row = 0; row < rows; ++row) {
        if (index(row, 0).data(RecordRole).toMap().contains(RecordKey::Period))
            return true;
    }
    return false;
}

int SortModel::getIndexByObjectId(const QString &objectId) const
{
    const int rows = rowCount();
    for (int row = 0; row < rows; ++row) {
        if (index(row, 0).data(RecordRole).toMap().value(RecordKey::Id).toString() == objectId)
            return row;
    }
    return -1;
}

QVariant SortModel::getObjectByIndex(int row) const
{
    if (row < 0 || row >= rowCount())
        return QVariant();
    return index(row, 0).data(RecordRole);
}

bool SortModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (d->verdicts && !sourceParent.isValid())
        return (*d->verdicts)[static_cast<size_t>(sourceRow)];
    if (d->excludeCompletedObjects) {
        RowKey scratch;
        if (rowKey(sourceModel()->index(sourceRow, 0, sourceParent), &scratch).state == CompletedObjectState)
            return false;
    }
    return keptByFold(sourceRow, sourceParent);
}

bool SortModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const RowKey *leftKept = nullptr;
    const RowKey *rightKept = nullptr;
    if (keptRowKeys(left, right, &leftKept, &rightKept) && leftKept->rank >= 0 && rightKept->rank >= 0)
        return leftKept->rank < rightKept->rank;
    RowKey leftScratch;
    RowKey rightScratch;
    const RowKey &leftKey = leftKept ? *leftKept : rowKey(left, &leftScratch);
    const RowKey &rightKey = rightKept ? *rightKept : rowKey(right, &rightScratch);

    if (leftKey.state != rightKey.state)
        return leftKey.state < rightKey.state;

    switch (predefinedObjectsSort(leftKey.record, rightKey.record)) {
    case LeftFirst:
        return true;
    case RightFirst:
        return false;
    default:
        break;
    }

    if (leftKey.placed && rightKey.placed)
        return leftKey.position < rightKey.position;
    // Objects the user has never placed stand above the placed ones.
    if (leftKey.placed != rightKey.placed)
        return rightKey.placed;

    switch (doAdditionalSort(leftKey.record, rightKey.record)) {
    case LeftFirst:
        return true;
    case RightFirst:
        return false;
    default:
        break;
    }

    return datesThenNameOrder(leftKey, rightKey);
}

bool SortModel::datesThenNameOrder(const QVariantMap &left, const QVariantMap &right)
{
    RowKey leftKey;
    RowKey rightKey;
    readRecordFields(left, &leftKey);
    readRecordFields(right, &rightKey);
    return datesThenNameOrder(leftKey, rightKey);
}

bool SortModel::datesThenNameOrder(const RowKey &left, const RowKey &right)
{
    const bool leftDated = left.hasStart || left.hasDue;
    const bool rightDated = right.hasStart || right.hasDue;
    if (leftDated != rightDated)
        return leftDated;
    if (left.hasDue != right.hasDue)
        return left.hasDue;

    if (left.hasStart != right.hasStart) {
        if (!left.sameDue(right))
            return left.due < right.due;
        return NameCollation::less(left.name, right.name);
    }
    if (!left.sameDue(right))
        return left.due < right.due;
    if (!left.sameStart(right))
        return left.start < right.start;

    if (left.name == right.name)
        return left.timestamp < right.timestamp;
    return NameCollation::less(left.name, right.name);
}

const SortModel::RowKey &SortModel::rowKey(const QModelIndex &sourceIndex, RowKey *scratch) const
{
    if (const RowKey *kept = keptRowKey(sourceIndex))
        return *kept;
    *scratch = RowKey();
    readRowKey(sourceIndex, scratch);
    return *scratch;
}

const SortModel::RowKey *SortModel::keptRowKey(const QModelIndex &sourceIndex) const
{
    // Only the rows of a flat source are kept by row number. The vector is
    // sized once per change of the source, so the references handed out
    // stay valid while a comparison holds two of them.
    const QAbstractItemModel *source = sourceIndex.model();
    if (!source || (source != d->listSource.data() && sourceIndex.parent().isValid()))
        return nullptr;
    std::vector<RowKey> &keys = d->rowKeys;
    if (keys.empty())
        keys.resize(static_cast<size_t>(source->rowCount()));
    const auto row = static_cast<size_t>(sourceIndex.row());
    if (row >= keys.size())
        return nullptr;
    RowKey &key = keys[row];
    if (!key.read) {
        readRowKey(sourceIndex, &key);
        key.read = true;
    }
    return &key;
}

bool SortModel::keptRowKeys(const QModelIndex &left, const QModelIndex &right, const RowKey **leftKey,
                            const RowKey **rightKey) const
{
    // Two rows of the list whose keys were read already, as nearly every
    // comparison of a sort finds them, without the checks of each on its own.
    const std::vector<RowKey> &keys = d->rowKeys;
    const auto leftRow = static_cast<size_t>(left.row());
    const auto rightRow = static_cast<size_t>(right.row());
    if (left.model() == right.model() && leftRow < keys.size() && rightRow < keys.size() && keys[leftRow].read
        && keys[rightRow].read && left.model() == d->listSource.data()) {
        *leftKey = &keys[leftRow];
        *rightKey = &keys[rightRow];
        return true;
    }
    *leftKey = keptRowKey(left);
    *rightKey = keptRowKey(right);
    return *leftKey && *rightKey;
}

void SortModel::readRowKey(const QModelIndex &sourceIndex, RowKey *key) const
{
    readRecordKey(recordAt(sourceIndex), key);
}

void SortModel::readRecordKey(const QVariantMap &record, RowKey *key) const
{
    key->record = record;
    readRecordFields(key->record, key, &key->id);
    const auto position = d->sortHash.constFind(key->id);
    key->placed = position != d->sortHash.constEnd();
    key->position = key->placed ? position.value() : 0;
}

int SortModel::predefinedObjectsSort(const QVariantMap &left, const QVariantMap &right) const
{
    Q_UNUSED(left)
    Q_UNUSED(right)
    return NoDecision;
}

int SortModel::doAdditionalSort(const QVariantMap &left, const QVariantMap &right) const
{
    Q_UNUSED(left)
    Q_UNUSED(right)
    return NoDecision;
}

void SortModel::checkHasActiveObjects()
{
    QAbstractItemModel *source = sourceModel();
    if (!source)
        return;
    int count = 0;
    const int rows = source->rowCount();
    // From the keys the sort has read; a model that orders by its own rules
    // (the search list) gets none made just for the count.
    const std::vector<RowKey> &keys = d->rowKeys;
    for (int row = 0; row < rows; ++row) {
        const bool known = static_cast<size_t>(row) < keys.size() && keys[static_cast<size_t>(row)].read;
        const int state = known ? keys[static_cast<size_t>(row)].state
                                : recordAt(source->index(row, 0)).value(RecordKey::State).toInt();
        if (state == DefaultObjectState)
            ++count;
    }
    setActiveObjectCount(count);
}

const QHash<QString, int> &SortModel::sortHash() const
{
    return d->sortHash;
}

QVariantMap SortModel::recordAt(const QModelIndex &sourceIndex) const
{
    const ListModel *records = d->records.data();
    if (records && sourceIndex.model() == records) {
        const QVariantMap *record = records->recordAt(sourceIndex);
        return record ? *record : QVariantMap();
    }
    return sourceIndex.data(RecordRole).toMap();
}

void SortModel::setActiveObjectCount(int count)
{
    if (d->activeObjectCount == count)
        return;
    d->activeObjectCount = count;
    Q_EMIT activeObjectCountChanged(count);
}
