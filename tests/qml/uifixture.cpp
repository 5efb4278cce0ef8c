/*
 * Builds the shared test database: a fresh data folder with the template database unpacked into it
 * and opened by the store, plus four linked objects. These are a folder, a project inside it, a
 * context, and a task in that project and context. On the first day the objects go through the
 * store's create methods and their IDs come from its added signals. On the second day
 * writeStoredFixture puts them into the file with StoredRows before the store connects. Either way
 * the IDs end up in fixtureIds, which ids() returns, and which is empty until setUp() has filled
 * it.
 */
#include "uifixture.h"

#include "databasehandler.h"
#include "helper.h"
#include "objectrecord.h"
#include "storedrows.h"

#include <QDir>
#include <QStandardPaths>

namespace {

// Filled by setUp() on either day; empty before it runs.
QVariantMap fixtureIds;

// The new object's ID as the store's signal reports it; empty when refused.
template<class Signal, class Write>
QString created(Signal signal, Write write)
{
    QString id;
    // A receiver scoped to this call, so the connection ends before id goes out of scope.
    QObject context;
    QObject::connect(DatabaseHandler::instance(), signal, &context,
                     [&id](const QVariantMap &record) { id = record.value(RecordKey::Id).toString(); });
    return write() ? id : QString();
}

// The same objects written as an earlier run left them in the file.
void writeStoredFixture(const QString &path)
{
    // Writes into the file directly, before the store has opened it.
    StoredRows rows(path);
    // The order matters: each later row needs the ID of a row written before it.
    const QString folder = rows.addFolder({{RecordKey::Name, QStringLiteral("Home")}});
    const QString project = rows.addProject(
        {{RecordKey::Name, QStringLiteral("Garden plan")}, {RecordKey::Parent, folder}});
    const QString context = rows.addContext({{RecordKey::Name, QStringLiteral("Errands")}});
    const QString task = rows.addTask(
        {{RecordKey::Name, QStringLiteral("Buy seeds")}, {RecordKey::Parent, project}, {RecordKey::Context, context}});
    // Any empty ID ends the process, since a half-written fixture would mislead every test.
    if (folder.isEmpty() || project.isEmpty() || context.isEmpty() || task.isEmpty())
        qFatal("The stored test fixture could not be written");
    fixtureIds = {{QStringLiteral("folderId"), folder},
                  {QStringLiteral("projectId"), project},
                  {QStringLiteral("contextId"), context},
                  {QStringLiteral("taskId"), task}};
}

} // namespace

bool UiFixture::isSecondDay()
{
    // Only the exact value "1" counts; unset or any other value means the first day.
    return qEnvironmentVariable("ZELVORA_SECOND_DAY") == QLatin1String("1");
}

void UiFixture::setUp()
{
    // Must come before the removal below, so the folder deleted is the test-mode one and not the
    // user's real data folder.
    QStandardPaths::setTestModeEnabled(true);
    // Starts from nothing, so no file from an earlier run survives.
    QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
    Helper *helper = Helper::instance();
    DatabaseHandler *store = DatabaseHandler::instance();
    // The template must be in place before rows can be written into it or the store can open it.
    if (!helper->unpackDatabase())
        qFatal("The test database could not be set up");
    // Written before connectDatabase, so the store finds the rows already in the file when it
    // opens it, as at start-up.
    if (isSecondDay())
        writeStoredFixture(helper->databaseFilePath());
    if (!store->connectDatabase(helper->databaseFilePath()))
        qFatal("The test database could not be opened");
    // On the second day the objects are already in the file; making them again would duplicate
    // them.
    if (isSecondDay())
        return;

    // The folder's ID becomes the project's parent and the project's ID becomes the task's parent,
    // so these calls must keep this order.
    const QString folder = created(&DatabaseHandler::projectAdded, [&] {
        return store->createProject({{RecordKey::Name, QStringLiteral("Home")}, {RecordKey::Folder, true}});
    });
    const QString project = created(&DatabaseHandler::projectAdded, [&] {
        return store->createProject({{RecordKey::Name, QStringLiteral("Garden plan")},
                                     {RecordKey::Parent, folder},
                                     {RecordKey::Folder, false}});
    });
    const QString context = created(&DatabaseHandler::contextAdded, [&] {
        return store->createContext({{RecordKey::Name, QStringLiteral("Errands")}});
    });
    const QString task = created(&DatabaseHandler::taskAdded, [&] {
        return store->createTask({{RecordKey::Name, QStringLiteral("Buy seeds")},
                                  {RecordKey::Parent, project},
                                  {RecordKey::Context, context}});
    });
    if (folder.isEmpty() || project.isEmpty() || context.isEmpty() || task.isEmpty())
        qFatal("The test fixture could not be written");
    fixtureIds = {{QStringLiteral("folderId"), folder},
                  {QStringLiteral("projectId"), project},
                  {QStringLiteral("contextId"), context},
                  {QStringLiteral("taskId"), task}};
}

QVariantMap UiFixture::ids()
{
    return fixtureIds;
}
