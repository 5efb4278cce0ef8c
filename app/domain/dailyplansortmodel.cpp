#include "dailyplansortmodel.h"

#include "dailyplanlistmodel.h"
#include "listmodel.h"
#include "objectrecord.h"

namespace {

int groupOf(const QModelIndex &sourceIndex)
{
    return sourceIndex.data(ListModel::dailyPlanRole).toInt();
}

} // namespace

class DailyPlanSortModelPrivate
{
public:
    bool excludeFutureTasks = false;
};

DailyPlanSortModel::DailyPlanSortModel(QObject *parent)
    : SortModel(parent), d(std::make_unique<DailyPlanSortModelPrivate>())
{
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

bool DailyPlanSortModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (d->excludeFutureTasks
        && groupOf(sourceModel()->index(sourceRow, 0, sourceParent)) == DailyPlanListModel::UnderWayGroup)
        return false;
    return SortModel::filterAcceptsRow(sourceRow, sourceParent);
}

bool DailyPlanSortModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const int leftGroup = groupOf(left);
    const int rightGroup = groupOf(right);
    if (leftGroup != rightGroup)
        return leftGroup < rightGroup;

    const QVariantMap leftRecord = recordAt(left);
    const QVariantMap rightRecord = recordAt(right);
    const int leftState = leftRecord.value(RecordKey::State).toInt();
    const int rightState = rightRecord.value(RecordKey::State).toInt();
    if (leftState != rightState)
        return leftState < rightState;

    const QHash<QString, int> &positions = sortHash();
    const auto leftPosition = positions.constFind(leftRecord.value(RecordKey::Id).toString());
    const auto rightPosition = positions.constFind(rightRecord.value(RecordKey::Id).toString());
    const bool leftPlaced = leftPosition != positions.constEnd();
    const bool rightPlaced = rightPosition != positions.constEnd();
    if (leftPlaced && rightPlaced)
        return leftPosition.value() < rightPosition.value();
    // A task the user has placed on the day's plan stays above newly arrived ones.
    if (leftPlaced != rightPlaced)
        return leftPlaced;

    const QDateTime leftStart = ObjectRecords::storedToDate(leftRecord.value(RecordKey::Start));
    const QDateTime leftDue = ObjectRecords::storedToDate(leftRecord.value(RecordKey::Due));
    const QDateTime rightStart = ObjectRecords::storedToDate(rightRecord.value(RecordKey::Start));
    const QDateTime rightDue = ObjectRecords::storedToDate(rightRecord.value(RecordKey::Due));

    if (leftGroup == DailyPlanListModel::UnderWayGroup && leftDue.isValid() != rightDue.isValid())
        return leftDue.isValid();

    if (leftDue == rightDue) {
        if (leftStart.isValid() != rightStart.isValid())
            return leftStart.isValid();
        if (leftStart == rightStart)
            return QString::localeAwareCompare(leftRecord.value(RecordKey::Name).toString(),
                                               rightRecord.value(RecordKey::Name).toString())
                   < 0;
        return leftStart < rightStart;
    }
    // Undated rows come first in the due and completed groups.
    if (leftDue.isValid() != rightDue.isValid())
        return !leftDue.isValid();
    return leftDue < rightDue;
}

void DailyPlanSortModel::checkHasActiveObjects()
{
    QAbstractItemModel *source = sourceModel();
    if (!source)
        return;
    int count = 0;
    const int rows = source->rowCount();
    for (int row = 0; row < rows; ++row) {
        const QModelIndex sourceIndex = source->index(row, 0);
        if (groupOf(sourceIndex) != DailyPlanListModel::UnderWayGroup
            && recordAt(sourceIndex).value(RecordKey::State).toInt() == DefaultObjectState)
            ++count;
    }
    setActiveObjectCount(count);
}
