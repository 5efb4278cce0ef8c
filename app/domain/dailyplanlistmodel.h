#pragma once

#include "keptoccurrences.h"
#include "listmodel.h"

#include <QDate>
#include <QDateTime>
#include <QSet>

// The tasks of one day's plan, with the day's repeat occurrences. Each row
// tells its group through dailyPlanRole: 0 due or overdue, 1 under way
// (started, or due later), 2 completed; planDayRole gives the day. The list
// can move to another day, keeping the model (and the views' rows).
class DailyPlanListModel : public ListModel
{
    Q_OBJECT

public:
    enum Group { DueGroup = 0, UnderWayGroup = 1, CompletedGroup = 2 };

    // The tasks of a day, as the store and the repeating tasks give them;
    // the repeat occurrences in the list's kept ones, which own them.
    using DayFetch = std::function<QList<QVariantMap *>(const QDate &, KeptOccurrences *)>;

    // Puts the records of a day in the order their rows are to come in (each
    // record given once, none left out).
    using DayArrange = std::function<QList<QVariantMap *>(const QDate &, const QList<QVariantMap *> &)>;

    // The rows of the first day come in fetch order, or in the order arrange
    // gives, as setDate's do.
    DailyPlanListModel(const DayFetch &fetch, const QDate &date, QObject *parent = nullptr,
                       DatabaseHandler *store = DatabaseHandler::instance(), const DayArrange &arrange = DayArrange());
    ~DailyPlanListModel() override;

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QDate date() const;
    // The repeat occurrences the rows show, dated for the day (written anew,
    // in place, for the next day asked for).
    const QSet<QVariantMap *> &occurrences() const;
    // Reads the tasks of a day anew: the rows shown leave, all at once, then
    // those of the day come in fetch order, or in the order arrange gives.
    void setDate(const QDate &date, const DayArrange &arrange = DayArrange());

    // The group of a task on the plan of a day, dates compared by calendar day.
    static int dailyPlanGroup(const QVariantMap &task, const QDate &date);
    // The same from the task's state and the days of its START and DUE
    // (invalid when not set).
    static int dailyPlanGroup(int state, const QDate &start, const QDate &due, const QDate &date);
};
