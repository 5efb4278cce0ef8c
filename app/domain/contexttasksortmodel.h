#pragma once

#include "sortmodel.h"

// A context's children: unplaced child contexts above unplaced tasks.
class ContextTaskSortModel : public SortModel
{
public:
    explicit ContextTaskSortModel(QObject *parent = nullptr);
    ~ContextTaskSortModel() override;

protected:
    int doAdditionalSort(const QVariantMap &left, const QVariantMap &right) const override;
};
