#include "guiservice.h"
#include "jsonrpcsocket.h"
#include "localsocketpath.h"
#include "singleinstance.h"
#include "zelvoraserver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Long enough for a start under a loaded machine; the waits end as soon as
// the awaited thing happens.
const int processTimeout = 60000;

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

std::unique_ptr<QProcess> startProgram()
{
    auto process = std::make_unique<QProcess>();
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->setProgram(QStringLiteral(ZELVORA_PROGRAM));
    process->start();
    return process;
}

bool waitForExit(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return true;
    QSignalSpy finished(&process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished));
    return finished.wait(processTimeout);
}

} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void secondStartHandsOverToTheRunningOne();
    void twoStartsAtOnceOpenTheDatabaseOnce();
    void lockOfAKilledRunIsTakenOver();
    void lockHolderThatDoesNotAnswerRefusesTheStart();
    void lockThatCannotBeMadeRefusesTheStart();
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
    QVERIFY(second->waitForStarted(processTimeout));
    QVERIFY(waitForExit(*second));

    // THEN it asks the running one to show its window and ends with 0, without
    // touching the database.
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);
    QCOMPARE(shown, 1);
    QVERIFY(!QFile::exists(programDataFolder() + QStringLiteral("/zelvo_data.db")));
    const QStringList log = programLog().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QString programFolder = QFileInfo(QStringLiteral(ZELVORA_PROGRAM)).absolutePath();
    const QStringList expected{
        QStringLiteral("INFO  Application started from \"%1\"").arg(programFolder),
        QStringLiteral("INFO  Looking for another instance of Zelvora..."),
        QStringLiteral("WARN  Another instance of Zelvora found. Closing current process.."),
    };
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
    QVERIFY(first->waitForStarted(processTimeout));
    QVERIFY(second->waitForStarted(processTimeout));

    // One of them hands over to the other and ends; the other keeps running.
    QSignalSpy firstEnded(first.get(), qOverload<int, QProcess::ExitStatus>(&QProcess::finished));
    QSignalSpy secondEnded(second.get(), qOverload<int, QProcess::ExitStatus>(&QProcess::finished));
    QTRY_VERIFY_WITH_TIMEOUT(firstEnded.count() + secondEnded.count() > 0, processTimeout);
    QProcess *ended = firstEnded.count() > 0 ? first.get() : second.get();
    QProcess *running = ended == first.get() ? second.get() : first.get();
    QCOMPARE(ended->exitStatus(), QProcess::NormalExit);
    QCOMPARE(ended->exitCode(), 0);
    QCOMPARE(running->state(), QProcess::Running);

    const QString log = programLog();
    QCOMPARE(log.count(QStringLiteral("Connecting to the database...")), 1);
    QCOMPARE(log.count(QStringLiteral("Another instance of Zelvora found.")), 1);

    running->kill();
    QVERIFY(waitForExit(*running));
}

void TestSingleInstance::lockOfAKilledRunIsTakenOver()
{
    // GIVEN a run killed while it held the lock and its socket
    const auto killed = startProgram();
    QVERIFY(killed->waitForStarted(processTimeout));
    QTRY_VERIFY_WITH_TIMEOUT(LocalSocketPath::isAnswered(LocalSocketPath::controlServerPath(), 300), processTimeout);
    killed->kill();
    QVERIFY(waitForExit(*killed));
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

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
