#pragma once

#include "sortmodel.h"

// Groups the tasks without context by project: the inbox first, One Step
// Actions second, then the other projects by name (and ID, for equal names);
// within one project the ordinary order.
class NoContextTasksSortModel : public SortModel
{
public:
    explicit NoContextTasksSortModel(QObject *parent = nullptr);
    ~NoContextTasksSortModel() override;

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
};
