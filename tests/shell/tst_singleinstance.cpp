#include "guiservice.h"
#include "httpfixture.h"
#include "jsonrpcsocket.h"
#include "localsocketpath.h"
#include "singleinstance.h"
#include "testsupport.h"
#include "zelvoraserver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Where the program keeps its data in this test's home folder.
QString programDataFolder()
{
    return qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Brenik/Zelvora");
}

QString programLog()
{
    QFile log(programDataFolder() + QStringLiteral("/logs/zr_log.txt"));
    if (!log.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(log.readAll());
}

std::unique_ptr<QProcess> startProgram(const QStringList &arguments = QStringList())
{
    auto process = std::make_unique<QProcess>();
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->setProgram(QStringLiteral(ZELVORA_PROGRAM));
    process->setArguments(arguments);
    process->start();
    return process;
}

// The messages of the log, without level and time stamp.
QStringList logMessages()
{
    QStringList messages;
    const QStringList lines = programLog().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines)
        messages.append(line.mid(30));
    return messages;
}

// Whether the messages hold these ones in this order (others may come between).
bool inOrder(const QStringList &messages, const QStringList &expected)
{
    int next = 0;
    for (const QString &message : messages) {
        if (next < expected.size() && message.startsWith(expected.at(next)))
            ++next;
    }
    if (next < expected.size())
        qWarning() << "Missing or out of order:" << expected.at(next);
    return next == expected.size();
}

// However long the program takes on a loaded machine.
void waitForExit(QProcess &process)
{
    TestSupport::waitUntil([&process] { return process.state() == QProcess::NotRunning; });
}

// Until the program's log holds the message (its lines reach the file once it
// runs its event loop), or the program ended without writing it.
bool waitForLogMessage(const QProcess &program, const QString &message, int from = 0)
{
    TestSupport::waitUntil(
        [&] { return logMessages().mid(from).contains(message) || program.state() == QProcess::NotRunning; });
    return logMessages().mid(from).contains(message);
}

} // namespace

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
    void whatTheUserMadeReadOnlyStaysReadOnly_data();
    void whatTheUserMadeReadOnlyStaysReadOnly();
    void linkToADatabaseThatIsGoneIsNotReplaced();
    void quitSignalDuringASyncQuitsCleanly_data();
    void quitSignalDuringASyncQuitsCleanly();
    void lockHolderThatDoesNotAnswerRefusesTheStart();
    void lockFileThatNamesNoHolderIsTakenOver_data();
    void lockFileThatNamesNoHolderIsTakenOver();
    void lockThatCannotBeMadeRefusesTheStart();
    void socketFolderOfAnotherUserStopsTheStart();
    void runningInstanceThatDoesNotAnswerEndsTheStart();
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
        return programLog().contains(QStringLiteral("Connecting to the database...")) || running->state() == QProcess::NotRunning;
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
    QVERIFY(inOrder(messages, {QStringLiteral("Application started from"),
                               QStringLiteral("Looking for another instance of Zelvora..."),
                               QStringLiteral("Checking if database is already exist..."),
                               QStringLiteral("Database not found. Unpacking..."),
                               QStringLiteral("Database unpacked successfully."),
                               QStringLiteral("Connecting to the database..."),
                               QStringLiteral("Connected to the database successfully."),
                               QStringLiteral("This is the first time launch. Creating default objects in database..."),
                               QStringLiteral("Launching a local server..."),
                               QStringLiteral("Initialization QML enging...")}));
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
    QVERIFY(inOrder(messages, {QStringLiteral("Checking if database is already exist..."),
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

void TestSingleInstance::whatTheUserMadeReadOnlyStaysReadOnly_data()
{
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<int>("databaseMode");
    QTest::addColumn<int>("settingsMode");

    QTest::newRow("database file read-only") << 0755 << 0444 << 0644;
    QTest::newRow("data folder read-only") << 0555 << 0644 << 0644;
}

// Start-up takes access away from others and never gives the user back what
// they took from themselves; a database it cannot write is refused by name.
void TestSingleInstance::whatTheUserMadeReadOnlyStaysReadOnly()
{
    QFETCH(int, folderMode);
    QFETCH(int, databaseMode);
    QFETCH(int, settingsMode);

    // GIVEN an earlier run's files with the modes the user gave them
    const QString folder = programDataFolder();
    const QString database = folder + QStringLiteral("/zelvo_data.db");
    const QString settings = folder + QStringLiteral("/settings.ini");
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/logs")));
    QVERIFY(!TestSupport::copyTemplateDatabase(folder).isEmpty());
    {
        QFile file(settings);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[General]\nshow_welcome_screen=false\n");
    }
    QVERIFY(::chmod(QFile::encodeName(database).constData(), static_cast<mode_t>(databaseMode)) == 0);
    QVERIFY(::chmod(QFile::encodeName(settings).constData(), static_cast<mode_t>(settingsMode)) == 0);
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), static_cast<mode_t>(folderMode)) == 0);

    // WHEN the program starts (it may stop at once, or go as far as its window)
    const auto program = startProgram();
    QVERIFY(program->waitForStarted(processTimeout));
    QTRY_VERIFY_WITH_TIMEOUT(program->state() == QProcess::NotRunning
                                 || logMessages().contains(QStringLiteral("Initialization QML enging...")),
                             processTimeout);
    program->kill();
    QVERIFY(waitForExit(*program));

    // THEN others lost their access and the user kept exactly theirs
    QCOMPARE(TestSupport::fileMode(folder), folderMode & 0700);
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0700) == 0);
    QCOMPARE(TestSupport::fileMode(database), databaseMode & 0700);
    QCOMPARE(TestSupport::fileMode(settings), settingsMode & 0700);
    if ((databaseMode & 0200) == 0) {
        const QStringList reported = logMessages().filter(QStringLiteral("Unable to use the database:"));
        QCOMPARE(reported.size(), 1);
        QVERIFY2(reported.first().contains(QStringLiteral("is read-only")), qPrintable(reported.first()));
    }
}

void TestSingleInstance::linkToADatabaseThatIsGoneIsNotReplaced()
{
    // GIVEN the database file is a link into a disk that is not mounted
    const QString folder = programDataFolder();
    const QString database = folder + QStringLiteral("/zelvo_data.db");
    const QString target = folder + QStringLiteral("/unmounted/zelvo_data.db");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::link(target, database));

    // WHEN the program starts
    const auto program = startProgram();
    QVERIFY(program->waitForStarted(processTimeout));
    QTRY_VERIFY_WITH_TIMEOUT(logMessages().contains(QStringLiteral("Initialization QML enging...")), processTimeout);
    program->kill();
    QVERIFY(waitForExit(*program));

    // THEN no new database was put in its place, and the log names the link and its target
    QVERIFY(QFileInfo(database).isSymLink());
    QCOMPARE(QFileInfo(database).symLinkTarget(), target);
    QVERIFY(!QFileInfo::exists(target));
    QVERIFY(logMessages().filter(QStringLiteral("Database not found")).isEmpty());
    const QStringList reported = logMessages().filter(QStringLiteral("Unable to use the database:"));
    QCOMPARE(reported.size(), 1);
    QVERIFY2(reported.first().contains(target) && reported.first().contains(QStringLiteral("does not exist")),
             qPrintable(reported.first()));
}

void TestSingleInstance::quitSignalDuringASyncQuitsCleanly_data()
{
    QTest::addColumn<int>("number");

    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGHUP") << int(SIGHUP);
}

// The session ends the program (logout, "kill") while a synchronisation waits
// for the server: it quits as File > Quit does, so the next start finds no
// lock of a dead process and the log holds the run to its end.
void TestSingleInstance::quitSignalDuringASyncQuitsCleanly()
{
    QFETCH(int, number);

    // GIVEN an account whose server takes the requests and never answers
    HttpFixture server;
    QVERIFY(server.listen());
    server.setDefaultResponse(HttpFixture::Response::silent());
    QVERIFY(QDir().mkpath(programDataFolder()));
    {
        QFile settings(programDataFolder() + QStringLiteral("/settings.ini"));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write("[General]\nshow_welcome_screen=false\nclient_login=gardener@example.com\n"
                       "client_pass=0123456789abcdef0123456789abcdef\nconnectivity_probe_host=127.0.0.1\n"
                       "sync_server_address=" + server.url(QString()).toString().toUtf8() + "\n");
    }

    // WHEN the program runs, its synchronisation waits for the server, and the signal comes
    const auto program = startProgram();
    QVERIFY(program->waitForStarted(processTimeout));
    QVERIFY(server.waitForRequests(1, processTimeout));
    const QString lockPath = programDataFolder() + QStringLiteral("/zelvora.lock");
    QVERIFY(QFile::exists(lockPath));
    QVERIFY(::kill(static_cast<pid_t>(program->processId()), number) == 0);
    QVERIFY(waitForExit(*program));

    // THEN it ended of its own accord, the lock is gone and the log holds the run to its end
    QCOMPARE(program->exitStatus(), QProcess::NormalExit);
    QCOMPARE(program->exitCode(), 0);
    QVERIFY(!QFile::exists(lockPath));
    QVERIFY(inOrder(logMessages(), {QStringLiteral("Connected to the database successfully."),
                                    QStringLiteral("Sync started"),
                                    QStringLiteral("Quit requested by signal %1").arg(number),
                                    QStringLiteral("Quit requested")}));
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
    QVERIFY(inOrder(messages, {QStringLiteral("Connecting to the database..."),
                               QStringLiteral("Unable to use the database:"),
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
        return LocalSocketPath::isAnswered(LocalSocketPath::controlServerPath(), 300) || killed->state() == QProcess::NotRunning;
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

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
