#pragma once

#include "dailyplanlistmodel.h"
#include "sortmodel.h"

#include <QDate>
#include <QList>
#include <QVariantMap>

#include <memory>
#include <vector>

class DailyPlanSortModelPrivate;

// Orders a day's plan group by group (due or overdue, under way, completed),
// then by state and the day's manual order; can hide the under-way group.
// Its active count leaves the under-way tasks out, shown or hidden.
class DailyPlanSortModel : public SortModel
{
    Q_OBJECT

public:
    explicit DailyPlanSortModel(QObject *parent = nullptr);
    ~DailyPlanSortModel() override;

    void setExcludeFutureTasks(bool exclude);
    bool isExcludeFutureTasks() const;

    // Takes the settings' choices of completed and under-way tasks as they
    // stand now, and the day's manual order.
    void readDayChoices(const QDate &date);
    // Shows the plan of a day (its source a DailyPlanListModel), read anew:
    // the rows leave and the day's come in its manual order, under the
    // settings' choices of completed and under-way tasks as they stand now.
    Q_INVOKABLE void setDay(const QDate &date);
    // The order a plan made for this model puts its first day's rows in (its
    // arrange), read after the day's choices: set as the source next, the
    // plan comes in already in order, as a day set later does.
    DailyPlanListModel::DayArrange firstDayArrangement();
    void setSourceModel(QAbstractItemModel *model) override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
    void checkHasActiveObjects() override;
    void arrangeSource() override;
    void readRowKey(const QModelIndex &sourceIndex, RowKey *key) const override;

private:
    // The records of a day in the plan's order, their rows' keys read and
    // ranked ahead, so that the proxy finds the rows in place as they come.
    // The rows the day shares with the one arranged before, unchanged and
    // in the same group and place, keep their keys and order: only the
    // others are read, sorted and merged in.
    QList<QVariantMap *> arrangeDay(const QDate &date, const QList<QVariantMap *> &fetched);
    // Sorts rows (indexes into keys, ascending) in the plan's order, equal
    // rows in the order given.
    void sortRows(std::vector<size_t> *rows, std::vector<RowKey> *keys);
    // The group of a key whose dates are read, on the plan of a day.
    static void readGroup(const QDate &date, RowKey *key);
    // The key's place in the day's manual order, from its ID.
    void readPlace(RowKey *key) const;
    // lessThan by the rows' keys. Kept out of lessThan, so that the proxy's
    // sort of a day that comes in arranged, which compares every row many
    // times by its place alone, does not pay for this part's frame.
    Q_NEVER_INLINE bool keysLessThan(const QModelIndex &left, const QModelIndex &right) const;

    std::unique_ptr<DailyPlanSortModelPrivate> d;
};
