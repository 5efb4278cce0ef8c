#pragma once

#include "sortmodel.h"

#include <QDate>
#include <QList>
#include <QVariantMap>

#include <memory>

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

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
    void checkHasActiveObjects() override;
    void arrangeSource() override;
    void readRowKey(const QModelIndex &sourceIndex, RowKey *key) const override;

private:
    // The records of a day in the plan's order, their rows' keys read and
    // ranked ahead, so that the proxy finds the rows in place as they come.
    QList<QVariantMap *> arrangeDay(const QDate &date, const QList<QVariantMap *> &fetched);
    // The group of a key whose dates are read, on the plan of a day.
    static void readGroup(const QDate &date, RowKey *key);

    std::unique_ptr<DailyPlanSortModelPrivate> d;
};
