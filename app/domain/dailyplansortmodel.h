#pragma once

#include "sortmodel.h"

#include <memory>

class DailyPlanSortModelPrivate;

// Orders a day's plan group by group (due or overdue, under way, completed),
// then by state and the day's manual order; can hide the under-way group.
// Its active count leaves the under-way tasks out, shown or hidden.
class DailyPlanSortModel : public SortModel
{
public:
    explicit DailyPlanSortModel(QObject *parent = nullptr);
    ~DailyPlanSortModel() override;

    void setExcludeFutureTasks(bool exclude);
    bool isExcludeFutureTasks() const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
    void checkHasActiveObjects() override;
    void readRowKey(const QModelIndex &sourceIndex, RowKey *key) const override;

private:
    std::unique_ptr<DailyPlanSortModelPrivate> d;
};
