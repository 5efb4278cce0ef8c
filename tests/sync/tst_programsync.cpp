// The program itself synchronising with the sync server stand-in: names that
// another device wrote with line breaks, tabs and trailing blanks are stored
// as sent, and go back unchanged after a local edit of another field.

#include "databasehandler.h"
#include "jsonrpcsocket.h"
#include "localsocketpath.h"
#include "objectrecord.h"
#include "programrun.h"
#include "syncmanager.h"
#include "syncserverstandin.h"

#include <QCryptographicHash>
#include <QDir>
#include <QJsonArray>
#include <QSettings>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

using namespace ProgramRun;

namespace {

const QString Login = QStringLiteral("ann@example.org");

QString digest()
{
    return QString::fromLatin1(QCryptographicHash::hash("secret", QCryptographicHash::Md5).toHex());
}

// The stored name of each task, by ID, read from the program's data file.
QHash<QString, QString> storedNames()
{
    QHash<QString, QString> names;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("program file"));
        db.setDatabaseName(programDataFolder() + QStringLiteral("/zelvo_data.db"));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
        if (db.open()) {
            QSqlQuery query(QStringLiteral("SELECT id, name FROM task"), db);
            while (query.next())
                names.insert(query.value(0).toString(), query.value(1).toString());
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("program file"));
    return names;
}

} // namespace

class TestProgramSync : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void namesFromAnotherDeviceStayExact();

private:
    // One run of the program's engine through its sync socket, as the
    // window's sync does; a run the program began of its own is waited out.
    void syncOnce();
    void startProgram();
    void quitProgram();

    SyncServerStandIn m_server;
    std::unique_ptr<QProcess> m_program;
};

void TestProgramSync::initTestCase()
{
    // The local edit below reads the program's own files (the built-in
    // projects' IDs among them).
    QCoreApplication::setOrganizationName(QStringLiteral("Brenik"));
    QCoreApplication::setApplicationName(QStringLiteral("Zelvora"));
    QVERIFY(m_server.listen());
    m_server.addSeededAccount(Login, digest());
    QVERIFY(QDir().mkpath(programDataFolder()));
    // Logged in as an earlier installation left it; the address is a setting.
    QSettings settings(programDataFolder() + QStringLiteral("/settings.ini"), QSettings::IniFormat);
    settings.setValue(QStringLiteral("client_login"), Login);
    settings.setValue(QStringLiteral("client_pass"), digest());
    settings.setValue(QStringLiteral("sync_server_address"), m_server.url().toString());
}

void TestProgramSync::startProgram()
{
    m_program = ProgramRun::startProgram();
    QVERIFY(m_program->waitForStarted(-1));
    TestSupport::waitUntil([this] {
        return LocalSocketPath::isAnswered(LocalSocketPath::syncServerPath(), 300)
            || m_program->state() == QProcess::NotRunning;
    });
    QCOMPARE(m_program->state(), QProcess::Running);
}

void TestProgramSync::quitProgram()
{
    // A quit signal quits as File > Quit does.
    m_program->terminate();
    waitForExit(*m_program);
    QCOMPARE(m_program->exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program->exitCode(), 0);
}

void TestProgramSync::syncOnce()
{
    JsonRpcSocket socket;
    QVERIFY(socket.connectToServer(LocalSocketPath::syncServerPath(), 5000));
    QSignalSpy notifications(&socket, &JsonRpcSocket::notificationReceived);
    const auto finished = [&] {
        for (const QList<QVariant> &notification : notifications) {
            if (notification.first().toString() == QLatin1String("syncFinished"))
                return true;
        }
        return false;
    };
    for (;;) {
        notifications.clear();
        const JsonRpcResult started = socket.callBlocking(QStringLiteral("sync.start"), {}, 60000);
        QVERIFY(started.isSuccess());
        TestSupport::waitUntil(finished);
        if (started.value().toBool())
            break;
    }
    for (const QList<QVariant> &notification : notifications)
        QVERIFY2(notification.first().toString() != QLatin1String("serverError")
                     && notification.first().toString() != QLatin1String("networkError"),
                 qPrintable(notification.first().toString()));
}

void TestProgramSync::namesFromAnotherDeviceStayExact()
{
    // GIVEN tasks another device wrote with line breaks, tabs and trailing blanks
    const QHash<QString, QString> written{{QStringLiteral("elsewhere-1"), QStringLiteral("S two\nlines")},
                                          {QStringLiteral("elsewhere-2"), QStringLiteral("a\ttab\tor two")},
                                          {QStringLiteral("elsewhere-3"), QStringLiteral(" first\n\tsecond  ")}};
    for (auto task = written.cbegin(); task != written.cend(); ++task) {
        m_server.putObject(Login, QStringLiteral("task"),
                           {{QStringLiteral("ID"), task.key()},
                            {QStringLiteral("NAME"), task.value()},
                            {QStringLiteral("PARENT"), SyncServerStandIn::seededId(QStringLiteral("inbox"), 1)},
                            {QStringLiteral("STATE"), QStringLiteral("0")},
                            {QStringLiteral("TIMESTAMP"), QStringLiteral("1773136800")}});
    }

    // WHEN the program synchronises
    startProgram();
    syncOnce();

    // THEN its data file holds every name as sent
    QHash<QString, QString> stored = storedNames();
    for (auto task = written.cbegin(); task != written.cend(); ++task)
        QCOMPARE(stored.value(task.key()), task.value());

    // WHEN one of them is completed here (another field) and synchronised again
    quitProgram();
    {
        // Made before the store connects, as in the program: the cache then
        // knows the built-in projects by the IDs the server gave them.
        SyncManager manager(nullptr);
        DatabaseHandler *store = DatabaseHandler::instance();
        QVERIFY(store->connectDatabase(programDataFolder() + QStringLiteral("/zelvo_data.db")));
        const QVariantMap *task = store->getTaskById(QStringLiteral("elsewhere-1"));
        QVERIFY(task);
        QVariantMap record = *task;
        record.insert(RecordKey::State, CompletedObjectState);
        QVERIFY(store->updateTask(record));
        store->disconnectDatabase();
    }
    startProgram();
    syncOnce();

    // THEN the server got the edit, and both sides still hold every name exactly
    const SyncServerStandIn::StoredObject sent = m_server.object(Login, QStringLiteral("elsewhere-1"));
    QCOMPARE(sent.fields.value(QStringLiteral("STATE")), QStringLiteral("2"));
    for (auto task = written.cbegin(); task != written.cend(); ++task)
        QCOMPARE(m_server.object(Login, task.key()).fields.value(QStringLiteral("NAME")), task.value());
    stored = storedNames();
    for (auto task = written.cbegin(); task != written.cend(); ++task)
        QCOMPARE(stored.value(task.key()), task.value());
    quitProgram();
}

QTEST_GUILESS_MAIN(TestProgramSync)
#include "tst_programsync.moc"
