#pragma once

#include "sortmodel.h"

#include <QObject>
#include <QVariantList>

// The rows a list holds selected besides its current one: the list's
// delegate model's group "selected", changed by the rows' item indexes
// (DelegateModel.itemsIndex). Every call does nothing without a delegate
// model or without that group.
class ListSelection : public QObject
{
    Q_OBJECT

public:
    explicit ListSelection(QObject *parent = nullptr);

    // The row at itemsIndex in or out of the selection.
    Q_INVOKABLE static void setSelected(QObject *delegateModel, int itemsIndex, bool selected);
    // The row at itemsIndex selected alone.
    Q_INVOKABLE static void selectOnly(QObject *delegateModel, int itemsIndex);
    // The rows from one index to the other, both included and in either
    // order, selected alone; indexes past the list's ends stop there.
    Q_INVOKABLE static void selectRange(QObject *delegateModel, int from, int to);
    // The records of the selected rows in the list's order, as listModel's
    // getObjectByIndex gives them.
    Q_INVOKABLE static QVariantList records(QObject *delegateModel, SortModel *listModel);
};
