#include "searchsortfiltermodel.h"

#include "objectrecord.h"

namespace {

enum class Kind { Folder, Project, Context, Task };

// Projects read from the database carry every column of their table, CONTEXT
// included; one created in this session carries the keys it was created with,
// but always FOLDER and STATE. The built-in projects' pseudo entries have no
// STATE and rank, like contexts, after the projects.
Kind kindOf(const QVariantMap &record)
{
    if (record.value(RecordKey::Folder).toBool())
        return Kind::Folder;
    if (record.contains(RecordKey::Period))
        return Kind::Task;
    if (record.contains(RecordKey::Context)
        || (record.contains(RecordKey::Folder) && record.contains(RecordKey::State)))
        return Kind::Project;
    return Kind::Context;
}

// The pseudo entries are found by the words the screen shows.
QString displayedName(const QString &name)
{
    if (name == QLatin1String("No context"))
        return QObject::tr("No context");
    if (name == QLatin1String("No folder"))
        return QObject::tr("No folder");
    if (name == QLatin1String("Zelvo Box"))
        return QObject::tr("Zelvo Box");
    if (name == QLatin1String("One Step Actions"))
        return QObject::tr("One Step Actions");
    return name;
}

} // namespace

SearchSortFilterModel::SearchSortFilterModel(QObject *parent, bool namesOnly)
    : SortModel(parent), m_namesOnly(namesOnly)
{
}

SearchSortFilterModel::~SearchSortFilterModel() = default;

QString SearchSortFilterModel::searchString() const
{
    return m_searchString;
}

void SearchSortFilterModel::setExcludeCompletedTasks(bool exclude)
{
    m_excludeCompletedTasks = exclude;
}

void SearchSortFilterModel::setExcludeCompletedProjects(bool exclude)
{
    m_excludeCompletedProjects = exclude;
}

void SearchSortFilterModel::setSearchString(const QString &str)
{
    if (m_searchString == str)
        return;
    m_searchString = str;
    Q_EMIT searchStringChanged(str);
    // One pass filters and sorts every row anew; setting Qt's own filter text
    // or announcing a change of all rows would run the same work twice more.
    invalidate();
}

bool SearchSortFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const QVariantMap record = recordAt(sourceModel()->index(sourceRow, 0, sourceParent));
    if (record.value(RecordKey::State).toInt() == CompletedObjectState) {
        const Kind kind = kindOf(record);
        if (m_excludeCompletedTasks && kind == Kind::Task)
            return false;
        if (m_excludeCompletedProjects && (kind == Kind::Project || kind == Kind::Folder))
            return false;
    }

    const QString name = displayedName(record.value(RecordKey::Name).toString());
    if (name.contains(m_searchString, Qt::CaseInsensitive))
        return true;
    return !m_namesOnly && record.value(RecordKey::Memo).toString().contains(m_searchString, Qt::CaseInsensitive);
}

bool SearchSortFilterModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const QVariantMap leftRecord = recordAt(left);
    const QVariantMap rightRecord = recordAt(right);
    const Kind leftKind = kindOf(leftRecord);
    const Kind rightKind = kindOf(rightRecord);
    if (leftKind != rightKind)
        return leftKind < rightKind;
    if (leftKind == Kind::Project || leftKind == Kind::Task)
        return sortByStateAndName(leftRecord, rightRecord);
    return sortByName(leftRecord, rightRecord);
}

bool SearchSortFilterModel::sortByName(const QVariantMap &left, const QVariantMap &right) const
{
    const QString leftName = left.value(RecordKey::Name).toString();
    const QString rightName = right.value(RecordKey::Name).toString();
    if (!m_searchString.isEmpty()) {
        const bool leftBegins = leftName.startsWith(m_searchString, Qt::CaseInsensitive);
        const bool rightBegins = rightName.startsWith(m_searchString, Qt::CaseInsensitive);
        if (leftBegins != rightBegins)
            return leftBegins;
    }
    return leftName < rightName;
}

bool SearchSortFilterModel::sortByStateAndName(const QVariantMap &left, const QVariantMap &right) const
{
    const int leftState = left.value(RecordKey::State).toInt();
    const int rightState = right.value(RecordKey::State).toInt();
    if (leftState != rightState)
        return leftState < rightState;
    return sortByName(left, right);
}
