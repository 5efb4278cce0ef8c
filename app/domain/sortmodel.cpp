#include "sortmodel.h"

#include "objectrecord.h"
#include "settings.h"

namespace {

const QString ProjectType = QStringLiteral("project");
const QString ContextType = QStringLiteral("context");
const QString DailyPlanType = QStringLiteral("dailyPlan");

QDateTime dateOf(const QVariantMap &record, const QString &key)
{
    return ObjectRecords::storedToDate(record.value(key));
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
};

SortModel::SortModel(QObject *parent) : QSortFilterProxyModel(parent), d(std::make_unique<SortModelPrivate>())
{
    setDynamicSortFilter(true);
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
    QSortFilterProxyModel::setSourceModel(model);
    checkHasActiveObjects();
    QSortFilterProxyModel::sort(0, Qt::AscendingOrder);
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
    const int rows = rowCount();
    for (int row = 0; row < rows; ++row) {
        const QVariantMap record = index(row, 0).data(RecordRole).toMap();
        if (record.contains(RecordKey::Period))
            tasks.append(record);
    }
    return tasks;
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
    if (!d->excludeCompletedObjects)
        return true;
    const QModelIndex sourceIndex = sourceModel()->index(sourceRow, 0, sourceParent);
    return recordAt(sourceIndex).value(RecordKey::State).toInt() != CompletedObjectState;
}

bool SortModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const QVariantMap leftRecord = recordAt(left);
    const QVariantMap rightRecord = recordAt(right);

    const int leftState = leftRecord.value(RecordKey::State).toInt();
    const int rightState = rightRecord.value(RecordKey::State).toInt();
    if (leftState != rightState)
        return leftState < rightState;

    switch (predefinedObjectsSort(leftRecord, rightRecord)) {
    case LeftFirst:
        return true;
    case RightFirst:
        return false;
    default:
        break;
    }

    const auto leftPosition = d->sortHash.constFind(leftRecord.value(RecordKey::Id).toString());
    const auto rightPosition = d->sortHash.constFind(rightRecord.value(RecordKey::Id).toString());
    const bool leftPlaced = leftPosition != d->sortHash.constEnd();
    const bool rightPlaced = rightPosition != d->sortHash.constEnd();
    if (leftPlaced && rightPlaced)
        return leftPosition.value() < rightPosition.value();
    // Objects the user has never placed stand above the placed ones.
    if (leftPlaced != rightPlaced)
        return rightPlaced;

    switch (doAdditionalSort(leftRecord, rightRecord)) {
    case LeftFirst:
        return true;
    case RightFirst:
        return false;
    default:
        break;
    }

    return datesThenNameOrder(leftRecord, rightRecord);
}

bool SortModel::datesThenNameOrder(const QVariantMap &left, const QVariantMap &right)
{
    const QDateTime leftStart = dateOf(left, RecordKey::Start);
    const QDateTime leftDue = dateOf(left, RecordKey::Due);
    const QDateTime rightStart = dateOf(right, RecordKey::Start);
    const QDateTime rightDue = dateOf(right, RecordKey::Due);
    const bool leftDated = leftStart.isValid() || leftDue.isValid();
    const bool rightDated = rightStart.isValid() || rightDue.isValid();
    if (leftDated != rightDated)
        return leftDated;
    if (leftDue.isValid() != rightDue.isValid())
        return leftDue.isValid();

    const QString leftName = left.value(RecordKey::Name).toString();
    const QString rightName = right.value(RecordKey::Name).toString();
    if (leftStart.isValid() != rightStart.isValid()) {
        if (leftDue != rightDue)
            return leftDue < rightDue;
        return QString::localeAwareCompare(leftName, rightName) < 0;
    }
    if (leftDue != rightDue)
        return leftDue < rightDue;
    if (leftStart != rightStart)
        return leftStart < rightStart;

    if (leftName == rightName)
        return left.value(RecordKey::Timestamp).toLongLong() < right.value(RecordKey::Timestamp).toLongLong();
    return QString::localeAwareCompare(leftName, rightName) < 0;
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
    for (int row = 0; row < rows; ++row) {
        if (recordAt(source->index(row, 0)).value(RecordKey::State).toInt() == DefaultObjectState)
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
    return sourceIndex.data(RecordRole).toMap();
}

void SortModel::setActiveObjectCount(int count)
{
    if (d->activeObjectCount == count)
        return;
    d->activeObjectCount = count;
    Q_EMIT activeObjectCountChanged(count);
}
