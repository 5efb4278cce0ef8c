#include "httpfixture.h"
#include "localsocketpath.h"
#include "programrun.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QtTest>

#include <csignal>
#include <sys/stat.h>

using namespace ProgramRun;

// The program with the user's files as it finds them (modes the user chose,
// a link into a disk not mounted) and its end by the session's signals.
class TestProgramFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void whatTheUserMadeReadOnlyStaysReadOnly_data();
    void whatTheUserMadeReadOnlyStaysReadOnly();
    void linkToADatabaseThatIsGoneIsNotReplaced();
    void quitSignalDuringASyncQuitsCleanly_data();
    void quitSignalDuringASyncQuitsCleanly();
};

void TestProgramFiles::initTestCase()
{
    qRegisterMetaType<QProcess::ExitStatus>();
}

void TestProgramFiles::init()
{
    QDir(programDataFolder()).removeRecursively();
    QDir(LocalSocketPath::folder()).removeRecursively();
}

void TestProgramFiles::whatTheUserMadeReadOnlyStaysReadOnly_data()
{
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<int>("databaseMode");
    QTest::addColumn<int>("settingsMode");

    QTest::newRow("database file read-only") << 0755 << 0444 << 0644;
    QTest::newRow("data folder read-only") << 0555 << 0644 << 0644;
}

// Start-up takes access away from others and never gives the user back what
// they took from themselves; a database it cannot write is refused by name.
void TestProgramFiles::whatTheUserMadeReadOnlyStaysReadOnly()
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
    QVERIFY(program->waitForStarted(-1));
    waitForLogMessage(*program, QStringLiteral("Initialization QML enging..."));
    program->kill();
    waitForExit(*program);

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

void TestProgramFiles::linkToADatabaseThatIsGoneIsNotReplaced()
{
    // GIVEN the database file is a link into a disk that is not mounted
    const QString folder = programDataFolder();
    const QString database = folder + QStringLiteral("/zelvo_data.db");
    const QString target = folder + QStringLiteral("/unmounted/zelvo_data.db");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::link(target, database));

    // WHEN the program starts
    const auto program = startProgram();
    QVERIFY(program->waitForStarted(-1));
    QVERIFY(waitForLogMessage(*program, QStringLiteral("Initialization QML enging...")));
    program->kill();
    waitForExit(*program);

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

void TestProgramFiles::quitSignalDuringASyncQuitsCleanly_data()
{
    QTest::addColumn<int>("number");

    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGHUP") << int(SIGHUP);
}

// The session ends the program (logout, "kill") while a synchronisation waits
// for the server: it quits as File > Quit does, so the next start finds no
// lock of a dead process and the log holds the run to its end.
void TestProgramFiles::quitSignalDuringASyncQuitsCleanly()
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
                       "sync_server_address="
                       + server.url(QString()).toString().toUtf8() + "\n");
    }

    // WHEN the program runs, its synchronisation waits for the server, and the signal comes
    const auto program = startProgram();
    QVERIFY(program->waitForStarted(-1));
    TestSupport::waitUntil([&] { return !server.requests().isEmpty() || program->state() == QProcess::NotRunning; });
    QCOMPARE(program->state(), QProcess::Running);
    const QString lockPath = programDataFolder() + QStringLiteral("/zelvora.lock");
    QVERIFY(QFile::exists(lockPath));
    QVERIFY(::kill(static_cast<pid_t>(program->processId()), number) == 0);
    waitForExit(*program);

    // THEN it ended of its own accord, the lock is gone and the log holds the run to its end
    QCOMPARE(program->exitStatus(), QProcess::NormalExit);
    QCOMPARE(program->exitCode(), 0);
    QVERIFY(!QFile::exists(lockPath));
    QVERIFY(inOrder(logMessages(),
                    {QStringLiteral("Connected to the database successfully."), QStringLiteral("Sync started"),
                     QStringLiteral("Quit requested by signal %1").arg(number),
                     QStringLiteral("The running sync was stopped.")}));
}

QTEST_GUILESS_MAIN(TestProgramFiles)
#include "tst_programfiles.moc"
