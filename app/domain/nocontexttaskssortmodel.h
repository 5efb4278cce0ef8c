#pragma once

#include "predefineddatahelper.h"
#include "sortmodel.h"

// Groups the tasks without context by project: the inbox first, One Step
// Actions second, then the other projects by name (and ID, for equal names);
// within one project the ordinary order.
class NoContextTasksSortModel : public SortModel
{
public:
    // The inbox and One Step Actions are told by predefined, which must outlive the model.
    explicit NoContextTasksSortModel(QObject *parent = nullptr,
                                     PredefinedDataHelper *predefined = PredefinedDataHelper::instance());
    ~NoContextTasksSortModel() override;

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    PredefinedDataHelper *m_predefined;
};
