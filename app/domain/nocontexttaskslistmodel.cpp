/*
 * Adds two roles to the rows of tasks that have no context. The first is the parent project's ID,
 * read from the task's PARENT field. The second is that project's name, looked up in the store.
 * Every other role is passed on to ListModel.
 */
#include "nocontexttaskslistmodel.h"

#include "databasehandler.h"
#include "objectrecord.h"

NoContextTasksListModel::NoContextTasksListModel(const FetchFunction &fetch, QObject *parent, DatabaseHandler *store)
    : ListModel(fetch, parent, store)
{
}

NoContextTasksListModel::~NoContextTasksListModel() = default;

QVariant NoContextTasksListModel::data(const QModelIndex &index, int role) const
{
    if (role != parentProjectRole && role != parentProjectNameRole)
        return ListModel::data(index, role);
    const QVariantMap *record = recordAt(index);
    if (!record)
        return QVariant();
    const QString parentId = record->value(RecordKey::Parent).toString();
    if (role == parentProjectRole)
        return parentId;
    const QVariantMap *project = store()->getProjectById(parentId);
    // A parent the store does not find gives an invalid value rather than a name, and that reads
    // as an empty string to the sort model.
    if (!project)
        return QVariant();
    return project->value(RecordKey::Name).toString();
}

QHash<int, QByteArray> NoContextTasksListModel::roleNames() const
{
    QHash<int, QByteArray> names = ListModel::roleNames();
    names.insert(parentProjectRole, QByteArrayLiteral("parentProjectRole"));
    return names;
}
