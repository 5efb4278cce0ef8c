#include "uifixture.h"

#include "databasehandler.h"
#include "helper.h"
#include "objectrecord.h"

#include <QDir>
#include <QStandardPaths>

namespace {

QVariantMap fixtureIds;

// The new object's ID as the store's signal reports it; empty when refused.
template<class Signal, class Write>
QString created(Signal signal, Write write)
{
    QString id;
    QObject context;
    QObject::connect(DatabaseHandler::instance(), signal, &context,
                     [&id](const QVariantMap &record) { id = record.value(RecordKey::Id).toString(); });
    return write() ? id : QString();
}

} // namespace

void UiFixture::setUp()
{
    QStandardPaths::setTestModeEnabled(true);
    QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
    Helper *helper = Helper::instance();
    DatabaseHandler *store = DatabaseHandler::instance();
    if (!helper->unpackDatabase() || !store->connectDatabase(helper->databaseFilePath()))
        qFatal("The test database could not be set up");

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
