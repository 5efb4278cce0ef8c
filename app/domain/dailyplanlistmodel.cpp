#include "dailyplanlistmodel.h"

#include "listmodelprivate.h"
#include "objectrecord.h"

namespace {

// The repeat occurrences this list still holds when it goes are freed by the
// base part; those whose rows leave go back to the kept ones, for the next
// day to date again.
class DailyPlanListModelPrivate : public ListModelPrivate
{
public:
    DailyPlanListModelPrivate(DailyPlanListModel::DayFetch fetch, const QDate &day,
                              DailyPlanListModel::DayArrange firstArrange)
        : ListModelPrivate(nullptr), dayFetch(std::move(fetch)), date(day), arrange(std::move(firstArrange))
    {
        if (dayFetch) {
            getItems = [this] {
                const QList<QVariantMap *> fetched = dayFetch(date, &occurrences);
                return arrange ? arrange(date, fetched) : fetched;
            };
        }
    }

    ~DailyPlanListModelPrivate() override
    {
        // The kept occurrences free those still shown.
        for (QVariantMap *record : qAsConst(ownedRecords))
            occurrences.release(record);
        ownedRecords.clear();
    }

    void dropOwned(QVariantMap *record) override { occurrences.release(record); }
    // The day's occurrences are all made by the kept ones.
    bool isOccurrence(QVariantMap *record) const override { return occurrences.holds(record); }

    DailyPlanListModel::DayFetch dayFetch;
    QDate date;
    // Set while a new day's rows are read (and the first day's).
    DailyPlanListModel::DayArrange arrange;
    KeptOccurrences occurrences;
};

} // namespace

DailyPlanListModel::DailyPlanListModel(const DayFetch &fetch, const QDate &date, QObject *parent,
                                       DatabaseHandler *store, const DayArrange &arrange)
    : ListModel(*new DailyPlanListModelPrivate(fetch, date, arrange), parent, store)
{
    // The first day is read by the base class as it is made.
    static_cast<DailyPlanListModelPrivate *>(listModelPrivate())->arrange = nullptr;
}

DailyPlanListModel::~DailyPlanListModel() = default;

QDate DailyPlanListModel::date() const
{
    return static_cast<const DailyPlanListModelPrivate *>(listModelPrivate())->date;
}

const QSet<QVariantMap *> &DailyPlanListModel::occurrences() const
{
    return listModelPrivate()->ownedRecords;
}

void DailyPlanListModel::setDate(const QDate &date, const DayArrange &arrange)
{
    auto *day = static_cast<DailyPlanListModelPrivate *>(listModelPrivate());
    // Compared with the new day's records, the rows would leave and come in
    // as many scattered runs, each one a change the sort model and the views
    // handle on its own; two changes are cheaper, and a view whose rows leave
    // together can give them to the rows that come.
    clear();
    day->date = date;
    day->arrange = arrange;
    update();
    day->arrange = nullptr;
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
