#pragma once

#include "sortmodel.h"

// The root contexts: "No context" (the entry with an empty ID) last among
// the rows of its state, wherever the user dragged it.
class RootContextsListModel : public SortModel
{
public:
    explicit RootContextsListModel(QObject *parent = nullptr);
    ~RootContextsListModel() override;

protected:
    int predefinedObjectsSort(const QVariantMap &left, const QVariantMap &right) const override;
};
