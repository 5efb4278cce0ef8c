#pragma once

#include "listmodel.h"

// The tasks without a context, with their parent project's ID and name as
// roles, so the sort model can group them by project.
class NoContextTasksListModel : public ListModel
{
    Q_OBJECT

public:
    // The parent project's name; read by number, not offered to views.
    static constexpr int parentProjectNameRole = dueTextRole + 1;

    explicit NoContextTasksListModel(const FetchFunction &fetch, QObject *parent = nullptr,
                                     DatabaseHandler *store = DatabaseHandler::instance());
    ~NoContextTasksListModel() override;

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};
