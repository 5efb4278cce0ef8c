#include "guiservice.h"
#include "jsonrpcsocket.h"
#include "localsocketpath.h"
#include "programrun.h"
#include "singleinstance.h"
#include "smalldisk.h"
#include "testsupport.h"
#include "zelvoraserver.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace ProgramRun;

class TestSingleInstance : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void secondStartHandsOverToTheRunningOne();
    void twoStartsAtOnceOpenTheDatabaseOnce();
    void firstStartThenALaterStart();
    void lockOfAKilledRunIsTakenOver();
    void unusableDatabaseIsReportedAndLeftAsItWas_data();
    void unusableDatabaseIsReportedAndLeftAsItWas();
    void dataFilesAreTheUsersAlone_data();
    void dataFilesAreTheUsersAlone();
    void lockHolderThatDoesNotAnswerRefusesTheStart();
    void lockFileThatNamesNoHolderIsTakenOver_data();
    void lockFileThatNamesNoHolderIsTakenOver();
    void lockThatCannotBeMadeRefusesTheStart();
    void fullDiskRefusesTheStartWithItsReason();
    void lockThatWentWithItsFolderIsHeldAgain_data();
    void lockThatWentWithItsFolderIsHeldAgain();
    void lockOfAGoneProcessIsNeverNamed_data();
    void lockOfAGoneProcessIsNeverNamed();
    void socketFolderOfAnotherUserStopsTheStart();
    void runningInstanceThatDoesNotAnswerEndsTheStart();
    void listeningInstanceIsFoundBeforeTheApplication_data();
    void listeningInstanceIsFoundBeforeTheApplication();
};

void TestSingleInstance::initTestCase()
{
    qRegisterMetaType<QProcess::ExitStatus>();
}

void TestSingleInstance::init()
{
    QDir(programDataFolder()).removeRecursively();
    QDir(LocalSocketPath::folder()).removeRecursively();
}

void TestSingleInstance::secondStartHandsOverToTheRunningOne()
{
    // GIVEN a running instance (its control server, here in the test)
    ZelvoraServer running;
    int shown = 0;
    running.guiService()->setShowWindowAction([&shown] { ++shown; });
    QVERIFY(running.start());

    // WHEN the program starts
    const auto second = startProgram();
    QVERIFY(second->waitForStarted(-1));
    waitForExit(*second);

    // THEN it asks the running one to show its window and ends with 0, without
    // touching the database.
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);
    QCOMPARE(shown, 1);
    QVERIFY(!QFile::exists(programDataFolder() + QStringLiteral("/zelvo_data.db")));
    const QStringList log = programLog().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QString programFolder = QFileInfo(QStringLiteral(ZELVORA_PROGRAM)).absolutePath();
    QStringList expected{QStringLiteral("INFO  Application started from \"%1\"").arg(programFolder)};
    if (::geteuid() == 0)
        expected.append(QStringLiteral("WARN  Running as root: the web engine runs without its sandbox"));
    expected.append({QStringLiteral("INFO  Looking for another instance of Zelvora..."),
                     QStringLiteral("WARN  Another instance of Zelvora found. Closing current process..")});
    QStringList written;
    for (const QString &line : log) {
        // "LEVEL yyyy-MM-ddThh:mm:ss.zzz message": the time stamp left out.
        if (!line.contains(QStringLiteral("Parsing arguments")))
            written.append(line.left(6) + line.mid(30));
    }
    QCOMPARE(written, expected);
}

void TestSingleInstance::twoStartsAtOnceOpenTheDatabaseOnce()
{
    const auto first = startProgram();
    const auto second = startProgram();
    QVERIFY(first->waitForStarted(-1));
    QVERIFY(second->waitForStarted(-1));

    // One of them hands over to the other and ends; the other keeps running.
    QSignalSpy firstEnded(first.get(), qOverload<int, QProcess::ExitStatus>(&QProcess::finished));
    QSignalSpy secondEnded(second.get(), qOverload<int, QProcess::ExitStatus>(&QProcess::finished));
    TestSupport::waitUntil([&] { return firstEnded.count() + secondEnded.count() > 0; });
    QProcess *ended = firstEnded.count() > 0 ? first.get() : second.get();
    QProcess *running = ended == first.get() ? second.get() : first.get();
    QCOMPARE(ended->exitStatus(), QProcess::NormalExit);
    QCOMPARE(ended->exitCode(), 0);
    QCOMPARE(running->state(), QProcess::Running);

    // The running one's lines reach the file once it runs its event loop.
    TestSupport::waitUntil([&] {
        return programLog().contains(QStringLiteral("Connecting to the database..."))
            || running->state() == QProcess::NotRunning;
    });
    const QString log = programLog();
    QCOMPARE(log.count(QStringLiteral("Connecting to the database...")), 1);
    QCOMPARE(log.count(QStringLiteral("Another instance of Zelvora found.")), 1);

    running->kill();
    waitForExit(*running);
}

void TestSingleInstance::firstStartThenALaterStart()
{
    // GIVEN no data yet WHEN the program runs
    const QString settingsPath = programDataFolder() + QStringLiteral("/settings.ini");
    {
        const auto first = startProgram();
        QVERIFY(first->waitForStarted(-1));
        QVERIFY(waitForLogMessage(*first, QStringLiteral("Initialization QML enging...")));
        first->kill();
        waitForExit(*first);
    }
    // THEN it unpacked the template and recorded its first launch.
    QStringList messages = logMessages();
    QVERIFY(inOrder(messages,
                    {QStringLiteral("Application started from"),
                     QStringLiteral("Looking for another instance of Zelvora..."),
                     QStringLiteral("Checking if database is already exist..."),
                     QStringLiteral("Database not found. Unpacking..."),
                     QStringLiteral("Database unpacked successfully."), QStringLiteral("Connecting to the database..."),
                     QStringLiteral("Connected to the database successfully."),
                     QStringLiteral("This is the first time launch. Creating default objects in database..."),
                     QStringLiteral("Launching a local server..."), QStringLiteral("Initialization QML enging...")}));
    QVERIFY(QFile::exists(programDataFolder() + QStringLiteral("/zelvo_data.db")));
    QDateTime firstLaunch;
    {
        QSettings settings(settingsPath, QSettings::IniFormat);
        QCOMPARE(settings.value(QStringLiteral("app_version")).toString(), QStringLiteral("1.4.2"));
        firstLaunch = settings.value(QStringLiteral("first_launch_date_time")).toDateTime();
        QVERIFY(firstLaunch.isValid());
        // The version a later start compares with; the what's-new window writes it.
        settings.setValue(QStringLiteral("app_version"), QStringLiteral("1.2"));
    }

    QVERIFY(messages.filter(QStringLiteral("sofware rasterizer")).isEmpty());

    // WHEN it runs again, drawn without the graphics card
    const int before = messages.size();
    {
        const auto later = startProgram({QStringLiteral("--minimized"), QStringLiteral("--software")});
        QVERIFY(later->waitForStarted(-1));
        QVERIFY(waitForLogMessage(*later, QStringLiteral("Initialization QML enging..."), before));
        later->kill();
        waitForExit(*later);
    }
    // THEN the database stays and the first launch's records too.
    messages = logMessages().mid(before);
    QVERIFY(inOrder(messages,
                    {QStringLiteral("Checking if database is already exist..."),
                     QStringLiteral("Connecting to the database..."),
                     QStringLiteral("Connected to the database successfully."),
                     QStringLiteral("Launching a local server..."),
                     QStringLiteral("Trying to render using sofware rasterizer..."),
                     QStringLiteral("Initialization QML enging...")}));
    QVERIFY(messages.filter(QStringLiteral("Database not found")).isEmpty());
    QVERIFY(messages.filter(QStringLiteral("first time launch")).isEmpty());
    QSettings settings(settingsPath, QSettings::IniFormat);
    QCOMPARE(settings.value(QStringLiteral("app_version")).toString(), QStringLiteral("1.2"));
    QCOMPARE(settings.value(QStringLiteral("first_launch_date_time")).toDateTime(), firstLaunch);
    QVERIFY(settings.value(QStringLiteral("legacy_first_launch_date_time")).toDateTime().isValid());
}

void TestSingleInstance::dataFilesAreTheUsersAlone_data()
{
    QTest::addColumn<int>("umask");
    QTest::addColumn<bool>("earlierFiles");

    QTest::newRow("first start under umask 022") << 022 << false;
    QTest::newRow("first start under umask 000") << 0 << false;
    QTest::newRow("folders and files of an earlier version tightened") << 022 << true;
}

void TestSingleInstance::dataFilesAreTheUsersAlone()
{
    QFETCH(int, umask);
    QFETCH(bool, earlierFiles);

    const QString folder = programDataFolder();
    const QString settingsPath = folder + QStringLiteral("/settings.ini");
    const QString logPath = folder + QStringLiteral("/logs/zr_log.txt");
    if (earlierFiles) {
        // GIVEN folders and files an earlier version left open to everyone
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/logs")));
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0755) == 0);
        QVERIFY(::chmod(QFile::encodeName(folder + QStringLiteral("/logs")).constData(), 0755) == 0);
        for (const QString &path : {settingsPath, logPath}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("\n");
            file.close();
            QVERIFY(::chmod(QFile::encodeName(path).constData(), 0644) == 0);
        }
    }

    // WHEN the program starts under the umask (the child inherits it)
    const mode_t previous = ::umask(static_cast<mode_t>(umask));
    const auto program = startProgram();
    ::umask(previous);
    QVERIFY(program->waitForStarted(-1));
    QVERIFY(waitForLogMessage(*program, QStringLiteral("Initialization QML enging...")));
    program->kill();
    waitForExit(*program);

    // THEN its folders are 0700 and every file it wrote is 0600
    QCOMPARE(TestSupport::fileMode(folder), 0700);
    QCOMPARE(TestSupport::fileMode(folder + QStringLiteral("/logs")), 0700);
    for (const QString &name : {QStringLiteral("zelvo_data.db"), QStringLiteral("settings.ini"),
                                QStringLiteral("zelvora.lock"), QStringLiteral("logs/zr_log.txt")}) {
        QVERIFY2(TestSupport::fileMode(folder + QLatin1Char('/') + name) == 0600, qPrintable(name));
    }
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    for (const QString &name : files)
        QVERIFY2(TestSupport::fileMode(folder + QLatin1Char('/') + name) == 0600, qPrintable(name));
}

void TestSingleInstance::unusableDatabaseIsReportedAndLeftAsItWas_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("reason");

    QTest::newRow("zero-length") << QByteArray("") << QStringLiteral("is empty.");
    QTest::newRow("not a database") << QByteArray("SQLite? No, a shopping list.\n").repeated(400)
                                    << QStringLiteral("is not a task database.");
}

void TestSingleInstance::unusableDatabaseIsReportedAndLeftAsItWas()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, reason);

    // GIVEN a database file the program cannot use
    const QString path = programDataFolder() + QStringLiteral("/zelvo_data.db");
    QVERIFY(QDir().mkpath(programDataFolder()));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(contents), contents.size());
    }

    // WHEN the program starts
    const auto program = startProgram();
    QVERIFY(program->waitForStarted(-1));
    QVERIFY(waitForLogMessage(*program, QStringLiteral("Initialization QML enging...")));
    program->kill();
    waitForExit(*program);

    // THEN the log names the file and the reason, and the file is as it was
    const QStringList messages = logMessages();
    QVERIFY(inOrder(messages,
                    {QStringLiteral("Connecting to the database..."), QStringLiteral("Unable to use the database:"),
                     QStringLiteral("Unable to connect to the database!")}));
    const QStringList reported = messages.filter(QStringLiteral("Unable to use the database:"));
    QCOMPARE(reported.size(), 1);
    QVERIFY2(reported.first().contains(path) && reported.first().contains(reason), qPrintable(reported.first()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), contents);
}

void TestSingleInstance::lockOfAKilledRunIsTakenOver()
{
    // GIVEN a run killed while it held the lock and its socket
    const auto killed = startProgram();
    QVERIFY(killed->waitForStarted(-1));
    TestSupport::waitUntil([&] {
        return LocalSocketPath::isAnswered(LocalSocketPath::controlServerPath(), 300)
            || killed->state() == QProcess::NotRunning;
    });
    QCOMPARE(killed->state(), QProcess::Running);
    killed->kill();
    waitForExit(*killed);
    const QString lockPath = programDataFolder() + QStringLiteral("/zelvora.lock");
    QVERIFY(QFile::exists(lockPath));
    QCOMPARE(LocalSocketPath::kind(LocalSocketPath::controlServerPath()), LocalSocketPath::Kind::Socket);

    // WHEN the next start looks THEN no one answers and the lock is its own.
    SingleInstance next(lockPath, LocalSocketPath::controlServerPath());
    next.setWaitForRunning(0);
    QCOMPARE(next.claim(), SingleInstance::Outcome::Claimed);
    QVERIFY(next.isClaimed());
    // And its control server replaces the dead socket.
    ZelvoraServer server;
    QVERIFY(server.start());
}

void TestSingleInstance::lockHolderThatDoesNotAnswerRefusesTheStart()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString lockPath = folder.filePath(QStringLiteral("data/zelvora.lock"));
    QVERIFY(QDir().mkpath(folder.filePath(QStringLiteral("data"))));
    QLockFile holder(lockPath);
    QVERIFY(holder.tryLock(0));

    SingleInstance instance(lockPath, folder.filePath(QStringLiteral("zr")));
    instance.setWaitForRunning(200);
    QCOMPARE(instance.claim(), SingleInstance::Outcome::Refused);
    QVERIFY(!instance.isClaimed());
    QVERIFY(instance.errorString().contains(QString::number(QCoreApplication::applicationPid())));

    // Once the holder is gone the start goes on.
    holder.unlock();
    QCOMPARE(instance.claim(), SingleInstance::Outcome::Claimed);
    QVERIFY(instance.errorString().isEmpty());
}

void TestSingleInstance::lockFileThatNamesNoHolderIsTakenOver_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<bool>("readable");

    QTest::newRow("empty") << QByteArray() << true;
    QTest::newRow("not a lock record") << QByteArray("\x01\x02garbage\n") << true;
    // Root reads it all the same: for root its garbage makes it unreadable.
    QTest::newRow("unreadable") << QByteArray("\x7f") << false;
}

void TestSingleInstance::lockFileThatNamesNoHolderIsTakenOver()
{
    QFETCH(QByteArray, contents);
    QFETCH(bool, readable);

    // GIVEN a lock file left behind without its holder's details
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString lockPath = folder.filePath(QStringLiteral("zelvora.lock"));
    {
        QFile file(lockPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(contents), contents.size());
    }
    if (!readable)
        QVERIFY(QFile::setPermissions(lockPath, QFileDevice::Permissions()));

    // WHEN a start looks for a running instance
    SingleInstance instance(lockPath, folder.filePath(QStringLiteral("zr")));
    instance.setWaitForRunning(0);

    // THEN the lock is taken over, and it is the user's alone
    QCOMPARE(instance.claim(), SingleInstance::Outcome::Claimed);
    QVERIFY(instance.isClaimed());
    QCOMPARE(TestSupport::fileMode(lockPath), 0600);
}

void TestSingleInstance::lockThatCannotBeMadeRefusesTheStart()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The data folder's place is taken by a file.
    const QString blocked = folder.filePath(QStringLiteral("data"));
    {
        QFile file(blocked);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    SingleInstance instance(blocked + QStringLiteral("/zelvora.lock"), folder.filePath(QStringLiteral("zr")));
    instance.setWaitForRunning(0);
    QCOMPARE(instance.claim(), SingleInstance::Outcome::Refused);
    QVERIFY(!instance.errorString().isEmpty());
}

void TestSingleInstance::fullDiskRefusesTheStartWithItsReason()
{
    // GIVEN a data folder on a disk with no space left
    SmallDisk disk;
    if (!disk.isMounted())
        QSKIP("Mounting a small disk needs root.");
    const QString dataFolder = disk.path() + QStringLiteral("/data");
    QVERIFY(QDir().mkpath(dataFolder));
    QVERIFY(disk.fill());
    QTemporaryDir sockets;
    QVERIFY(sockets.isValid());

    // WHEN a start claims the data folder THEN it is refused for lack of space,
    // with the folder named
    SingleInstance instance(dataFolder + QStringLiteral("/zelvora.lock"), sockets.filePath(QStringLiteral("zr")));
    instance.setWaitForRunning(0);
    QCOMPARE(instance.claim(), SingleInstance::Outcome::Refused);
    QVERIFY2(instance.errorString().contains(QStringLiteral("no space left"))
                 && instance.errorString().contains(QDir::toNativeSeparators(dataFolder)),
             qPrintable(instance.errorString()));
}

void TestSingleInstance::lockThatWentWithItsFolderIsHeldAgain_data()
{
    QTest::addColumn<bool>("folderRemoved");
    QTest::newRow("data folder removed, then made again by a rescue") << true;
    QTest::newRow("lock file alone removed") << false;
}

void TestSingleInstance::lockThatWentWithItsFolderIsHeldAgain()
{
    QFETCH(bool, folderRemoved);

    // GIVEN a running instance holding its data folder
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString dataFolder = folder.filePath(QStringLiteral("data"));
    const QString lockPath = dataFolder + QStringLiteral("/zelvora.lock");
    SingleInstance running(lockPath, folder.filePath(QStringLiteral("zr")));
    running.setWaitForRunning(0);
    QCOMPARE(running.claim(), SingleInstance::Outcome::Claimed);

    // WHEN its lock file goes while it runs
    if (folderRemoved) {
        QVERIFY(QDir(dataFolder).removeRecursively());
        // (nothing is held, and no folder made, while the folder is gone)
        QVERIFY(!running.holdAgain());
        QVERIFY(!QFileInfo::exists(dataFolder));
        QVERIFY(QDir().mkpath(dataFolder));
    } else {
        QVERIFY(QFile::remove(lockPath));
    }
    QVERIFY(running.holdAgain());

    // THEN the file at the path is its own again, the user's alone
    QVERIFY(running.isClaimed());
    QCOMPARE(TestSupport::fileMode(lockPath), 0600);
    qint64 pid = 0;
    QString hostName;
    QString application;
    QVERIFY(QLockFile(lockPath).getLockInfo(&pid, &hostName, &application));
    QCOMPARE(pid, QCoreApplication::applicationPid());
    // and a later start does not become a second writer
    SingleInstance later(lockPath, folder.filePath(QStringLiteral("zr")));
    later.setWaitForRunning(0);
    QCOMPARE(later.claim(), SingleInstance::Outcome::Refused);
    QVERIFY(!later.isClaimed());
    QVERIFY(running.holdAgain());
    QVERIFY(QFileInfo::exists(lockPath));
}

void TestSingleInstance::lockOfAGoneProcessIsNeverNamed_data()
{
    QTest::addColumn<bool>("diskFull");
    QTest::newRow("disk with room") << false;
    // Qt's own take-over first writes a second lock file, which a full disk refuses.
    QTest::newRow("disk full") << true;
}

void TestSingleInstance::lockOfAGoneProcessIsNeverNamed()
{
    QFETCH(bool, diskFull);

    // GIVEN a lock file of this machine naming a process that has ended
    SmallDisk disk;
    if (!disk.isMounted())
        QSKIP("Mounting a small disk needs root.");
    const QString dataFolder = disk.path() + QStringLiteral("/data");
    QVERIFY(QDir().mkpath(dataFolder));
    const QString lockPath = dataFolder + QStringLiteral("/zelvora.lock");
    QProcess ended;
    ended.start(QStringLiteral("true"), QStringList());
    QVERIFY(ended.waitForStarted(-1));
    const qint64 gonePid = ended.processId();
    QVERIFY(ended.waitForFinished(-1));
    QByteArray record;
    {
        QLockFile made(lockPath);
        QVERIFY(made.tryLock(0));
        QFile file(lockPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        record = file.readAll();
        made.unlock();
    }
    record.replace(0, record.indexOf('\n'), QByteArray::number(gonePid));
    {
        QFile file(lockPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(record), record.size());
    }
    if (diskFull)
        QVERIFY(disk.fill());
    QTemporaryDir sockets;
    QVERIFY(sockets.isValid());

    // WHEN a start claims the data folder with the usual wait
    SingleInstance instance(lockPath, sockets.filePath(QStringLiteral("zr")));
    QElapsedTimer took;
    took.start();
    const SingleInstance::Outcome outcome = instance.claim();

    // THEN the lock is taken over at once, the gone process named nowhere
    QVERIFY2(!instance.errorString().contains(QString::number(gonePid)), qPrintable(instance.errorString()));
    QCOMPARE(outcome, SingleInstance::Outcome::Claimed);
    QVERIFY(instance.isClaimed());
    QVERIFY2(took.elapsed() < SingleInstance::defaultWaitForRunning / 2, qPrintable(QString::number(took.elapsed())));
}

void TestSingleInstance::socketFolderOfAnotherUserStopsTheStart()
{
    if (::geteuid() != 0)
        QSKIP("Making a folder of another user needs root.");
    // GIVEN a socket folder another user made first
    const QString folder = LocalSocketPath::folder();
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(::chown(QFile::encodeName(folder).constData(), 65534, 65534) == 0);

    // WHEN the program starts
    QProcess program;
    program.setProgram(QStringLiteral(ZELVORA_PROGRAM));
    program.start();
    QVERIFY(program.waitForStarted(-1));
    waitForExit(program);

    // THEN it ends with a clear message, having listened on and connected to nothing
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    const QString error = QString::fromLocal8Bit(program.readAllStandardError());
    QVERIFY2(error.contains(QStringLiteral("belongs to another user")), qPrintable(error));
    QVERIFY(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).isEmpty());
    QVERIFY(!logMessages().contains(QStringLiteral("Looking for another instance of Zelvora...")));
    QVERIFY(!QFile::exists(programDataFolder() + QStringLiteral("/zelvo_data.db")));
}

void TestSingleInstance::runningInstanceThatDoesNotAnswerEndsTheStart()
{
    // GIVEN a running instance that takes the request but never answers
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString controlPath = folder.filePath(QStringLiteral("zr"));
    QLocalServer hung;
    QVERIFY(hung.listen(controlPath));
    QList<QLocalSocket *> accepted;
    connect(&hung, &QLocalServer::newConnection, this, [&] { accepted.append(hung.nextPendingConnection()); });

    // WHEN a start hands over THEN it gives up after the time-out and says so
    SingleInstance instance(folder.filePath(QStringLiteral("zelvora.lock")), controlPath);
    QCOMPARE(instance.claim(), SingleInstance::Outcome::Unanswered);
    QVERIFY(!instance.isClaimed());
    QVERIFY(instance.errorString().contains(QStringLiteral("does not answer")));
    QCOMPARE(accepted.size(), 1);
}

void TestSingleInstance::listeningInstanceIsFoundBeforeTheApplication_data()
{
    QTest::addColumn<bool>("socketFile");
    QTest::addColumn<bool>("listening");
    QTest::newRow("nothing at the path") << false << false;
    QTest::newRow("a running instance listens") << true << true;
    QTest::newRow("the socket file of a run that ended") << true << false;
}

void TestSingleInstance::listeningInstanceIsFoundBeforeTheApplication()
{
    QFETCH(bool, socketFile);
    QFETCH(bool, listening);
    // GIVEN the control server's path as a run left it
    const QString controlPath = LocalSocketPath::controlServerPath();
    QVERIFY(LocalSocketPath::prepareFolder(controlPath));
    QLocalServer server;
    server.setSocketOptions(QLocalServer::UserAccessOption);
    if (socketFile)
        QVERIFY(server.listen(controlPath));
    if (socketFile && !listening) {
        // A closed server leaves no file: the file of a killed run is made by hand.
        server.close();
        QLocalServer gone;
        QVERIFY(gone.listen(controlPath));
        const QByteArray path = QFile::encodeName(controlPath);
        const QByteArray kept = path + QByteArrayLiteral(".kept");
        QVERIFY(::link(path.constData(), kept.constData()) == 0);
        gone.close();
        QVERIFY(::rename(kept.constData(), path.constData()) == 0);
        QCOMPARE(LocalSocketPath::kind(controlPath), LocalSocketPath::Kind::Socket);
    }

    // WHEN a start looks for a running instance THEN it finds one only where
    // a server listens, and sends it nothing
    QCOMPARE(SingleInstance::isRunningInstanceListening(controlPath), listening);
    if (listening) {
        QVERIFY(server.waitForNewConnection(5000));
        QLocalSocket *probe = server.nextPendingConnection();
        QVERIFY(probe);
        QTRY_COMPARE(probe->state(), QLocalSocket::UnconnectedState);
        QCOMPARE(probe->readAll(), QByteArray());
    }
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
