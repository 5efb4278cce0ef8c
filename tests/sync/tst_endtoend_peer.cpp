// One instance of the program's services for the end-to-end test, in a
// process of its own: the sync server with the engine, the sync manager and
// the application's store on the data folder that the environment names. The
// test drives it through the JSON-RPC service "peer" at
// "<runtime folder>/zelvora/peer" and reads its database back through it.
//
//     tst_endtoend_peer <sync server address>

#include "databasehandler.h"
#include "helper.h"
#include "jsonrpcserver.h"
#include "jsonrpcservice.h"
#include "localserver.h"
#include "localsocketpath.h"
#include "objectrecord.h"
#include "predefineddatahelper.h"
#include "settings.h"
#include "syncmanager.h"

#include <QApplication>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonObject>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>

namespace {

// Waits in the event loop until done() holds. Every state awaited here comes
// (a run always ends with its end signal), however slow the machine is; a
// peer that never gets there fails the test on CTest's time limit.
template<typename Done>
void waitUntil(Done done)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(10);
    if (!done())
        loop.exec();
}

} // namespace

class PeerService : public JsonRpcService
{
    Q_OBJECT
    Q_CLASSINFO("serviceName", "peer")

public:
    explicit PeerService(SyncManager *manager) : m_manager(manager) {}

public Q_SLOTS:
    bool login(const QString &login, const QString &digest)
    {
        waitUntil([this] { return m_manager->isConnected(); });
        m_manager->checkLogin(login, digest);
        waitUntil([this] { return !m_manager->isCheckLoginActive(); });
        return m_manager->isLoggedIn();
    }

    // One run through the sync manager; true when it ended without an error.
    bool sync()
    {
        waitUntil([this] { return m_manager->isConnected(); });
        bool clean = false;
        bool failed = false;
        QObject context;
        connect(m_manager, &SyncManager::lastSyncDateTimeChanged, &context,
                [&clean](const QDateTime &time) { clean = time.isValid(); });
        connect(m_manager, &SyncManager::serverError, &context, [&failed] { failed = true; });
        connect(m_manager, &SyncManager::networkError, &context, [&failed] { failed = true; });
        bool started = false;
        connect(m_manager, &SyncManager::activeChanged, &context, [&started](bool active) {
            if (active)
                started = true;
        });
        m_manager->start();
        // Either the run was refused, or it began and has ended.
        waitUntil([&] { return (failed && !m_manager->isActive()) || (started && !m_manager->isActive()); });
        return clean && !failed;
    }

    QString createTask(const QString &name, const QString &parent)
    {
        const QString id = ObjectRecords::createId();
        const QString parentId = parent.isEmpty() ? PredefinedDataHelper::instance()->zelvoBoxId() : parent;
        const bool created = store()->createTask({{RecordKey::Id, id},
                                                  {RecordKey::Name, name},
                                                  {RecordKey::Parent, parentId},
                                                  {RecordKey::Period, QString()}});
        return created ? id : QString();
    }

    QString createProject(const QString &name, const QString &parent, bool folder)
    {
        const QString id = ObjectRecords::createId();
        const bool created = store()->createProject(
            {{RecordKey::Id, id}, {RecordKey::Name, name}, {RecordKey::Parent, parent}, {RecordKey::Folder, folder}});
        return created ? id : QString();
    }

    // Changes one field of a task, project, folder or context as the screens do.
    bool setField(const QString &id, const QString &field, const QString &value)
    {
        DatabaseHandler *handler = store();
        if (const QVariantMap *task = handler->getTaskById(id)) {
            QVariantMap record = *task;
            record.insert(field, value);
            return handler->updateTask(record);
        }
        if (const QVariantMap *project = handler->getProjectById(id)) {
            QVariantMap record = *project;
            record.insert(field, value);
            record.remove(RecordKey::Children);
            return handler->updateProject(record);
        }
        if (const QVariantMap *context = handler->getContextById(id)) {
            QVariantMap record = *context;
            record.insert(field, value);
            record.remove(RecordKey::Children);
            return handler->updateContext(record);
        }
        return false;
    }

    void createPredefinedFolders() { PredefinedDataHelper::instance()->createPredefinedFolders(); }

    // What the screens see of an object: its name in the application's cache.
    QString cachedName(const QString &id)
    {
        DatabaseHandler *handler = store();
        const QVariantMap *record = handler->getTaskById(id);
        if (!record)
            record = handler->getProjectById(id);
        if (!record)
            record = handler->getContextById(id);
        return record ? record->value(RecordKey::Name).toString() : QString();
    }

    QJsonObject builtInIds()
    {
        PredefinedDataHelper *predefined = PredefinedDataHelper::instance();
        return {{QStringLiteral("zelvoBox"), predefined->zelvoBoxId()},
                {QStringLiteral("oneStepActions"), predefined->oneStepActionsId()}};
    }

    // Every object as the database file holds it.
    QJsonArray objects()
    {
        QJsonArray all;
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peer_read"));
        db.setDatabaseName(Helper::instance()->databaseFilePath());
        if (db.open()) {
            for (const QString &table :
                 {QStringLiteral("task"), QStringLiteral("project"), QStringLiteral("context")}) {
                QSqlQuery query(db);
                if (!query.exec(QStringLiteral("SELECT ID, NAME, STATE, PARENT, SYNCED FROM ") + table))
                    continue;
                while (query.next()) {
                    all.append(QJsonObject{{QStringLiteral("type"), table},
                                           {QStringLiteral("ID"), query.value(0).toString()},
                                           {QStringLiteral("NAME"), query.value(1).toString()},
                                           {QStringLiteral("STATE"), query.value(2).toString()},
                                           {QStringLiteral("PARENT"), query.value(3).toString()},
                                           {QStringLiteral("SYNCED"), query.value(4).toBool()}});
                }
            }
            db.close();
        }
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("peer_read"));
        return all;
    }

    void quit() { QTimer::singleShot(0, qApp, &QCoreApplication::quit); }

private:
    static DatabaseHandler *store() { return DatabaseHandler::instance(); }

    SyncManager *m_manager;
};

int main(int argc, char *argv[])
{
    QApplication::setOrganizationName(QStringLiteral("Brenik"));
    QApplication::setApplicationName(QStringLiteral("Zelvora"));
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: tst_endtoend_peer <sync server address>\n");
        return 2;
    }
    ObjectRecords::registerMetaTypes();
    Settings *settings = Settings::instance();
    settings->setCredentialTimeout(20000);
    settings->setConnectivityProbeHost(QString());
    settings->setSyncServerAddress(QString::fromLocal8Bit(argv[1]));

    // In the order of the program's start.
    LocalServer syncServer;
    // The 100 000-object run's answer can take minutes to start on a loaded
    // machine; these tests are about what arrives, not how soon.
    syncServer.setRequestIdleTimeout(3600000);
    if (!syncServer.start())
        return 1;
    if (!Helper::instance()->databaseExists() && !Helper::instance()->unpackDatabase())
        return 1;
    auto *manager = new SyncManager(&app);
    manager->setDatabaseRecreation([] { return Helper::instance()->recreateDatabase(); });
    if (!DatabaseHandler::instance()->connectDatabase(Helper::instance()->databaseFilePath()))
        return 1;

    JsonRpcServer control;
    control.addService(new PeerService(manager));
    if (!control.listen(LocalSocketPath::folder() + QStringLiteral("/peer")))
        return 1;
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}

#include "tst_endtoend_peer.moc"
