#include "dailyplanlistmodel.h"

#include "listmodelprivate.h"
#include "objectrecord.h"

namespace {

// The repeat occurrences this list still holds are freed by the base part.
class DailyPlanListModelPrivate : public ListModelPrivate
{
public:
    DailyPlanListModelPrivate(FetchFunction fetch, const QDate &day) : ListModelPrivate(std::move(fetch)), date(day)
    {
    }

    QDate date;
};

} // namespace

DailyPlanListModel::DailyPlanListModel(const FetchFunction &fetch, const QDate &date, QObject *parent,
                                       DatabaseHandler *store)
    : ListModel(*new DailyPlanListModelPrivate(fetch, date), parent, store)
{
}

DailyPlanListModel::~DailyPlanListModel() = default;

QDate DailyPlanListModel::date() const
{
    return static_cast<const DailyPlanListModelPrivate *>(listModelPrivate())->date;
}

QVariant DailyPlanListModel::data(const QModelIndex &index, int role) const
{
    if (role != dailyPlanRole && role != planDayRole)
        return ListModel::data(index, role);
    const QVariantMap *record = recordAt(index);
    if (!record)
        return QVariant();
    if (role == planDayRole)
        return QDateTime(date(), QTime(0, 0));
    return dailyPlanGroup(*record, date());
}

QHash<int, QByteArray> DailyPlanListModel::roleNames() const
{
    QHash<int, QByteArray> names = ListModel::roleNames();
    names.insert(dailyPlanRole, QByteArrayLiteral("dailyPlanRole"));
    return names;
}

int DailyPlanListModel::dailyPlanGroup(const QVariantMap &task, const QDate &date)
{
    const int state = task.value(RecordKey::State).toInt();
    if (state == CompletedObjectState)
        return CompletedGroup;
    return dailyPlanGroup(state, ObjectRecords::storedToDate(task.value(RecordKey::Start)).date(),
                          ObjectRecords::storedToDate(task.value(RecordKey::Due)).date(), date);
}

int DailyPlanListModel::dailyPlanGroup(int state, const QDate &start, const QDate &due, const QDate &date)
{
    if (state == CompletedObjectState)
        return CompletedGroup;
    const bool startedByThen = start.isValid() && start <= date;
    if (due.isValid() && due > date)
        return !start.isValid() || startedByThen ? UnderWayGroup : DueGroup;
    if (!due.isValid())
        return startedByThen ? UnderWayGroup : DueGroup;
    return DueGroup;
}
