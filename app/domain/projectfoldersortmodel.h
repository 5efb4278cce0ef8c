#pragma once

#include "sortmodel.h"

// The flat lists of root objects and of a folder's content: One Step Actions
// last among the rows of its state, unplaced folders above unplaced projects.
class ProjectFolderSortModel : public SortModel
{
public:
    explicit ProjectFolderSortModel(QObject *parent = nullptr);
    ~ProjectFolderSortModel() override;

protected:
    int predefinedObjectsSort(const QVariantMap &left, const QVariantMap &right) const override;
    int doAdditionalSort(const QVariantMap &left, const QVariantMap &right) const override;
};
