/*
 * Makes a document test's own folders, projects, contexts and tasks in the way the run's day calls
 * for. On the second day each record goes through StoredRows straight into the database file, and
 * load() then has the store read that file again. Otherwise each record goes through
 * DatabaseHandler's create methods, and the new ID is read from the matching added signal. Each
 * add method copies the record and fills in defaults before choosing one of the two paths.
 */
#include "teststore.h"

#include "databasehandler.h"
#include "helper.h"
#include "objectrecord.h"
#include "storedrows.h"
#include "uifixture.h"

namespace {

// The new object's ID as the store's signal reports it; empty when refused.
template<class Signal, class Write>
QString created(Signal signal, Write write)
{
    // Stays empty if the signal does not fire during write(); a refused write gives an empty
    // result even if the signal did report an ID.
    QString id;
    // A receiver local to this call, so the connection ends on return and a later signal never
    // writes into the dead id reference.
    QObject context;
    QObject::connect(DatabaseHandler::instance(), signal, &context,
                     [&id](const QVariantMap &record) { id = record.value(RecordKey::Id).toString(); });
    // The ID is caught only if the signal fires inside write(), before id is read here.
    return write() ? id : QString();
}

template<class Add>
QString stored(Add add)
{
    // Opens the same file the store uses, so rows added here are what load() later reads.
    StoredRows rows(Helper::instance()->databaseFilePath());
    return add(rows);
}

} // namespace

bool TestStore::secondDay() const
{
    return UiFixture::isSecondDay();
}

QString TestStore::addFolder(const QVariantMap &record)
{
    QVariantMap folder = record;
    // A folder is a project record whose folder flag is forced to true, whatever the caller
    // passed.
    folder.insert(RecordKey::Folder, true);
    return addProject(folder);
}

QString TestStore::addProject(const QVariantMap &record)
{
    QVariantMap project = record;
    // Sets the flag explicitly, false when it is absent, so both paths always receive a boolean.
    project.insert(RecordKey::Folder, record.value(RecordKey::Folder).toBool());
    if (secondDay())
        return stored([&project](StoredRows &rows) { return rows.addProject(project); });
    return created(&DatabaseHandler::projectAdded,
                   [&project] { return DatabaseHandler::instance()->createProject(project); });
}

QString TestStore::addContext(const QVariantMap &record)
{
    if (secondDay())
        return stored([&record](StoredRows &rows) { return rows.addContext(record); });
    return created(&DatabaseHandler::contextAdded,
                   [&record] { return DatabaseHandler::instance()->createContext(record); });
}

QString TestStore::addTask(const QVariantMap &record)
{
    QVariantMap task = record;
    // A task without a period gets an empty one; a period the caller gave, even an empty one, is
    // kept.
    if (!task.contains(RecordKey::Period))
        task.insert(RecordKey::Period, QString(QLatin1String("")));
    if (secondDay())
        return stored([&task](StoredRows &rows) { return rows.addTask(task); });
    return created(&DatabaseHandler::taskAdded, [&task] { return DatabaseHandler::instance()->createTask(task); });
}

void TestStore::load()
{
    // On the first day the objects were made in this session, so there is nothing to re-read.
    if (secondDay())
        DatabaseHandler::instance()->reloadDatabase();
}
