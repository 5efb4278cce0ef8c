/*
 * Tests the QsLogging Logger singleton through a RecordingDestination, which keeps each formatted
 * line and its level, and through file destinations made by DestinationFactory. The logger is
 * shared by the whole process, so init replaces every destination with a fresh recorder, and
 * cleanup removes all destinations and sets the level back to InfoLevel. Tests that add a file
 * destination remove the destinations before reading the file where their checks need it. The
 * cases cover the line layout, local timestamps, when lines reach the disk, skipping work below
 * the level, mapping of Qt messages, aborting on a fatal Qt message, size rotation, UTF-8 output
 * and a destination that cannot be created.
 */
#include "destinationfactory.h"
#include "logger.h"
#include "qtmessagehandler.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace QsLogging;

namespace {

// A destination that keeps what it was given.
class RecordingDestination : public Destination
{
public:
    // Stores each line exactly as the logger formatted it, with the level in a parallel list at
    // the same index.
    void write(const QString &line, Level level) override
    {
        lines.append(line);
        levels.append(level);
    }
    QStringList lines;
    QList<Level> levels;
};

// Returns an empty string if the file can't be opened, so a contains check fails instead of the
// test erroring out.
QString readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// Counts how many times countedText ran, which shows whether a stream expression was evaluated at
// all.
int sideEffects = 0;
QString countedText()
{
    ++sideEffects;
    return QStringLiteral("built");
}

} // namespace

class TestLogger : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before any init or cleanup, so no test has changed the level yet.
    void initTestCase()
    {
        // Nobody set a level yet: the default.
        QCOMPARE(Logger::instance().loggingLevel(), InfoLevel);
    }

    void init()
    {
        m_destination = std::make_shared<RecordingDestination>();
        Logger::instance().removeAllDestinations();
        Logger::instance().addDestination(m_destination);
    }

    void cleanup()
    {
        Logger::instance().removeAllDestinations();
        Logger::instance().setLoggingLevel(InfoLevel);
    }

    void lineLayout_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("name");
        // Level names are padded to five characters, so "INFO" and "WARN" get a trailing space.
        QTest::newRow("info is padded") << int(InfoLevel) << "INFO ";
        QTest::newRow("warn is padded") << int(WarnLevel) << "WARN ";
        QTest::newRow("error") << int(ErrorLevel) << "ERROR";
        QTest::newRow("fatal") << int(FatalLevel) << "FATAL";
    }

    void lineLayout()
    {
        QFETCH(int, level);
        QFETCH(QString, name);
        // Each streamed item is separated by a space; the QString is quoted and the map is printed
        // in QMap form.
        QLOG_LEVEL_STREAM(Level(level)) << "Connecting to the database..." << QStringLiteral("path")
                                        << QVariantMap{{QStringLiteral("ID"), 1}};
        QCOMPARE(m_destination->lines.size(), 1);
        // The layout is a 5-character level, a space, a local timestamp with milliseconds, a
        // space, and the message.
        const QRegularExpression layout(
            QStringLiteral("^(.{5}) (\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}) (.*)$"));
        const auto match = layout.match(m_destination->lines.first());
        QVERIFY2(match.hasMatch(), qPrintable(m_destination->lines.first()));
        QCOMPARE(match.captured(1), name);
        QCOMPARE(match.captured(3),
                 QStringLiteral("Connecting to the database... \"path\" QMap((\"ID\", QVariant(int, 1)))"));
    }

    // The zone is looked up once a second: the time written is still the
    // local time of each line, on both sides of a second's boundary.
    void lineTimeIsTheLocalTime()
    {
        for (int boundary = 0; boundary < 3; ++boundary) {
            // Waits until the last 100 ms of a second.
            QVERIFY(QTest::qWaitFor([] { return QDateTime::currentMSecsSinceEpoch() % 1000 >= 900; }, 5000));
            // Logs until 10 ms past the next whole second. For example, at 12 950 ms since the
            // epoch, end is 13 010.
            const qint64 end = (QDateTime::currentMSecsSinceEpoch() / 1000 + 1) * 1000 + 10;
            while (QDateTime::currentMSecsSinceEpoch() < end) {
                const QDateTime before = QDateTime::currentDateTime();
                QLOG_INFO() << "tick";
                const QDateTime after = QDateTime::currentDateTime();
                // takeLast keeps the recorder from growing during the loop.
                const QString line = m_destination->lines.takeLast();
                // The timestamp starts after the 5-character level and a space, and is 23
                // characters long.
                const QDateTime written = QDateTime::fromString(line.mid(6, 23),
                                                                QStringLiteral("yyyy-MM-ddThh:mm:ss.zzz"));
                QVERIFY2(before <= written && written <= after, qPrintable(line));
            }
        }
    }

    // Lines are buffered until the event loop runs; an error is on disk at
    // once, before anything else can happen to the process.
    void fileLinesReachTheDisk()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("log.txt"));
        Logger::instance().addDestination(DestinationFactory::MakeFileDestination(path));
        QLOG_INFO() << "buffered line";
        // The first line shows up only after the event loop has run, hence the QTRY wait.
        QTRY_VERIFY(readFile(path).contains(QLatin1String("buffered line\n")));
        QLOG_INFO() << "another buffered line";
        QLOG_ERROR() << "error line";
        // Read with no wait: the error line must already be on disk, last, after the earlier
        // buffered line.
        const QString content = readFile(path);
        QVERIFY(content.contains(QLatin1String(" another buffered line\n")));
        QVERIFY(content.endsWith(QLatin1String(" error line\n")));
        Logger::instance().removeAllDestinations();
    }

    void messagesBelowTheLevelAreNotBuilt()
    {
        sideEffects = 0;
        // Both levels are below the default InfoLevel, so countedText must not run.
        QLOG_TRACE() << countedText();
        QLOG_DEBUG() << countedText();
        QCOMPARE(sideEffects, 0);
        QVERIFY(m_destination->lines.isEmpty());

        QLOG_INFO() << countedText();
        QCOMPARE(sideEffects, 1);
        QCOMPARE(m_destination->lines.size(), 1);

        // OffLevel suppresses even fatal messages.
        Logger::instance().setLoggingLevel(OffLevel);
        QLOG_FATAL() << countedText();
        QCOMPARE(sideEffects, 1);
        QCOMPARE(m_destination->lines.size(), 1);
    }

    void qtMessagesMapToLevels()
    {
        // TraceLevel lets the QtDebugMsg through as well.
        Logger::instance().setLoggingLevel(TraceLevel);
        const QMessageLogContext context;
        handleQtMessages(QtDebugMsg, context, QStringLiteral("d"));
        handleQtMessages(QtInfoMsg, context, QStringLiteral("i"));
        handleQtMessages(QtWarningMsg, context, QStringLiteral("w"));
        handleQtMessages(QtCriticalMsg, context, QStringLiteral("c"));
        QCOMPARE(m_destination->levels, (QList<Level>{DebugLevel, InfoLevel, WarnLevel, ErrorLevel}));
        // The message text follows the header after a single space.
        QVERIFY(m_destination->lines.at(2).endsWith(QLatin1String(" w")));
    }

    void fatalQtMessageAborts()
    {
        // Runs the fatal path in a child process: it must log, then abort.
        if (qEnvironmentVariableIsSet("ZELVORA_FATAL_CHILD")) {
            Logger::instance().addDestination(
                DestinationFactory::MakeFileDestination(qEnvironmentVariable("ZELVORA_FATAL_CHILD")));
            qInstallMessageHandler(handleQtMessages);
            qFatal("fatal message");
        }
        QTemporaryDir dir;
        const QString logPath = dir.filePath(QStringLiteral("fatal.txt"));
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZELVORA_FATAL_CHILD"), logPath);
        child.setProcessEnvironment(env);
        // Passing the test's name runs only this function in the child.
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("fatalQtMessageAborts")});
        QVERIFY(child.waitForFinished(30000));
        // An abort shows up as a crash exit, not a normal one.
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QVERIFY(readFile(logPath).contains(QLatin1String("FATAL ")));
        QVERIFY(readFile(logPath).contains(QLatin1String("fatal message")));
    }

    void fileRotationKeepsNoOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("zr_log.txt"));
        // Removes the recorder too, so only the rotating file gets lines.
        Logger::instance().removeAllDestinations();
        Logger::instance().addDestination(
            DestinationFactory::MakeFileDestination(path, EnableLogRotation, MaxSizeBytes(1024), MaxOldLogCount(0)));

        // Each line is about 44 bytes, for example "INFO " plus a 23-character timestamp, a space,
        // "Line number 39" and a newline. 40 lines come to about 1.7 KB, so the 1024-byte limit is
        // passed at least once.
        for (int i = 0; i < 40; ++i)
            QLOG_INFO() << "Line number" << i;
        Logger::instance().removeAllDestinations();

        const QString content = readFile(path);
        QVERIFY(!content.isEmpty());
        QVERIFY2(QFileInfo(path).size() <= 1024, qPrintable(QString::number(QFileInfo(path).size())));
        QVERIFY(content.contains(QLatin1String("Line number 39")));
        QVERIFY(!content.contains(QLatin1String("Line number 0\n")));
        // With MaxOldLogCount(0), no rotated copy may remain next to the log.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("zr_log.txt")});
        // Whole lines only: the file starts again at a line boundary.
        QVERIFY(content.startsWith(QLatin1String("INFO ")));
    }

    void fileDestinationWritesUtf8()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("log.txt"));
        Logger::instance().addDestination(DestinationFactory::MakeFileDestination(path));
        // A QString is quoted in the output, and the text must reach the file as UTF-8.
        QLOG_WARN() << QStringLiteral("Задача") << "done!";
        Logger::instance().removeAllDestinations();
        QVERIFY(readFile(path).contains(QStringLiteral("\"Задача\" done!\n")));
    }

    void unwritableFileGivesNoDestination()
    {
        // A regular file where the folder should be.
        QTemporaryDir dir;
        // A regular file named "logs" stands where the log folder would have to be.
        QFile blocker(dir.filePath(QStringLiteral("logs")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // The factory returns an empty pointer instead of a destination that cannot write.
        QVERIFY(!DestinationFactory::MakeFileDestination(dir.filePath(QStringLiteral("logs/zr_log.txt"))));
    }

private:
    std::shared_ptr<RecordingDestination> m_destination;
};

QTEST_GUILESS_MAIN(TestLogger)
#include "tst_logger.moc"
