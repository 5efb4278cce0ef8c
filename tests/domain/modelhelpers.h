#pragma once

#include "objectrecord.h"
#include "sortmodel.h"

#include <QAbstractItemModel>
#include <QStringList>
#include <QVariant>

// The NAME of each row a model shows, top to bottom.
inline QStringList shownNames(const QAbstractItemModel &model)
{
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names << model.index(row, 0).data(SortModel::RecordRole).toMap().value(RecordKey::Name).toString();
    return names;
}

inline QStringList shownNames(const QAbstractItemModel *model)
{
    return shownNames(*model);
}

// The sort model of a factory, deleted with its source at the end of the scope.
struct Handed
{
    explicit Handed(const QVariant &value) : model(value.value<SortModel *>()) {}
    ~Handed()
    {
        if (model) {
            delete model->sourceModel();
            delete model;
        }
    }
    Handed(const Handed &) = delete;
    Handed &operator=(const Handed &) = delete;
    SortModel *model;
};
