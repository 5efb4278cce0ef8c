#pragma once

#include "predefineddatahelper.h"
#include "sortmodel.h"

// The flat lists of root objects and of a folder's content: One Step Actions
// last among the rows of its state, unplaced folders above unplaced projects.
class ProjectFolderSortModel : public SortModel
{
public:
    // One Step Actions is told by predefined, which must outlive the model.
    explicit ProjectFolderSortModel(QObject *parent = nullptr,
                                    PredefinedDataHelper *predefined = PredefinedDataHelper::instance());
    ~ProjectFolderSortModel() override;

protected:
    int predefinedObjectsSort(const QVariantMap &left, const QVariantMap &right) const override;
    int doAdditionalSort(const QVariantMap &left, const QVariantMap &right) const override;

private:
    PredefinedDataHelper *m_predefined;
};
