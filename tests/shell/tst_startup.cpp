/*
 * Exercises the start-up routines through `Startup`, `Settings`, `Helper`, `DatabaseHandler` and
 * `GuiManager`: reading stored versions and choosing what's-new indexes, environment switches for
 * Qt message routing, scale factor, web engine sandbox, rendering and update idle time, early
 * command-line flags, unpacking and connecting the database, recording launches in settings,
 * window showing on activation, and the self-test. Environment variables belong to the whole
 * process, so each test sets only what its row needs and puts the old state back. Log output is
 * read through a `LogCapture` destination that is installed just before the call under test and
 * removed right after it. `m_folder` holds the settings files and the QML document for the whole
 * run. `main` switches standard paths to test mode before the `ZRApplication` exists, so the data
 * folder and the database lie in test locations.
 */
#include "databasehandler.h"
#include "guimanager.h"
#include "helper.h"
#include "logcapture.h"
#include "settings.h"
#include "startup.h"
#include "zrapplication.h"

#include <QApplicationStateChangeEvent>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// Registering these types lets `addColumn` and `QFETCH` carry them as test data.
Q_DECLARE_METATYPE(QVariantList)
Q_DECLARE_METATYPE(Startup::Rendering)

class TestStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void whatsNewFollowsTheStoredVersion_data();
    void whatsNewFollowsTheStoredVersion();
    void whatsNewWindowBelongsToLaterLines();
    void nothingStoredReadsAsVersionOneZero();
    void storedVersionReading_data();
    void storedVersionReading();

    void qtMessagesRouting_data();
    void qtMessagesRouting();
    void scaleFactor_data();
    void scaleFactor();
    void commandLineFlags_data();
    void commandLineFlags();
    void webEngineSandboxOffOnlyForRoot_data();
    void webEngineSandboxOffOnlyForRoot();
    void renderingChoice_data();
    void renderingChoice();
    void softwareFramesWaitOnlyWhenTold_data();
    void softwareFramesWaitOnlyWhenTold();

    void firstLaunchThenLaterLaunches();
    void activatingTheActiveProgramShowsTheWindow();
    void selfTestFailsOnQmlErrors();

private:
    QTemporaryDir m_folder;
};

void TestStartup::initTestCase()
{
    // The settings files and the QML document of later tests live in this folder, so the run stops
    // here if it could not be made.
    QVERIFY(m_folder.isValid());
    // Every version row below is written against 1.4.2; if the running version changes, this check
    // fails first instead of many rows failing for unclear reasons.
    QCOMPARE(Startup::runningVersion(), QStringLiteral("1.4.2"));
}

void TestStartup::whatsNewFollowsTheStoredVersion_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("upgrade");
    QTest::addColumn<QVariantList>("indexes");

    // Rows that are no upgrade carry this empty list, but it is never compared, because the
    // indexes are checked only for upgrades.
    const QVariantList none;
    QTest::newRow("1.4.2, the running version") << "1.4.2" << false << none;
    QTest::newRow("1.4, same first two numbers") << "1.4" << false << none;
    QTest::newRow("1.4.9, a later patch") << "1.4.9" << false << none;
    // Two digits after a single dot are split into two numbers, so "1.42" reads as 1.4.2, equal to
    // the running version and so no upgrade.
    QTest::newRow("1.42, the old form of 1.4.2") << "1.42" << false << none;
    // The indexes the rows require depend on the stored version: from 1.0 all of 1 to 5, from
    // 1.1.x only 4 and 5, from 1.2 only 5, and from 1.3 or later none.
    QTest::newRow("1.0") << "1.0" << true << QVariantList{1, 2, 3, 4, 5};
    QTest::newRow("1.0.0, a missing number counts as 0") << "1.0.0" << true << QVariantList{1, 2, 3, 4, 5};
    QTest::newRow("1, a missing number counts as 0") << "1" << true << QVariantList{1, 2, 3, 4, 5};
    QTest::newRow("1.1.9") << "1.1.9" << true << QVariantList{4, 5};
    QTest::newRow("1.2") << "1.2" << true << QVariantList{5};
    // "1.31" reads as 1.3.1, which is below 1.4.2 and so an upgrade, but it is past the 1.2 line,
    // so the list is empty.
    QTest::newRow("1.31, read as 1.3.1") << "1.31" << true << none;
    QTest::newRow("1.3") << "1.3" << true << none;
    QTest::newRow("0.9") << "0.9" << true << none;
    // A stored version above the running one is no upgrade; going back to an older program shows
    // nothing.
    QTest::newRow("2.0, a later version") << "2.0" << false << none;
    // "1.10" splits into 1.1.0, not 1.10, so it gets the same indexes as 1.1.9.
    QTest::newRow("1.10, read as 1.1.0, an earlier one") << "1.10" << true << QVariantList{4, 5};
}

void TestStartup::whatsNewFollowsTheStoredVersion()
{
    QFETCH(QString, stored);
    QFETCH(bool, upgrade);
    QFETCH(QVariantList, indexes);

    const QVersionNumber current = QVersionNumber::fromString(Startup::runningVersion());
    // The stored text goes through `previousVersion` so that old forms like "1.42" are normalised
    // before they are compared.
    const QVersionNumber previous = Startup::previousVersion(stored);
    QCOMPARE(Startup::isUpgrade(current, previous), upgrade);
    // The running 1.4 line shows no what's-new window of its own.
    QCOMPARE(Startup::showsWhatsNew(upgrade, current), false);
    // Indexes are asked for only on an upgrade, which is the case in which the program would show
    // them.
    if (upgrade)
        QCOMPARE(Startup::whatsNewIndexes(previous), indexes);
}

void TestStartup::whatsNewWindowBelongsToLaterLines()
{
    // The window needs both an upgrade and a running line other than 1.4: 1.5 and 2.4 show it, and
    // 1.4.7 does not even on an upgrade.
    QVERIFY(Startup::showsWhatsNew(true, QVersionNumber(1, 5)));
    QVERIFY(Startup::showsWhatsNew(true, QVersionNumber(2, 4)));
    QVERIFY(!Startup::showsWhatsNew(false, QVersionNumber(1, 5)));
    QVERIFY(!Startup::showsWhatsNew(true, QVersionNumber(1, 4, 7)));
}

void TestStartup::nothingStoredReadsAsVersionOneZero()
{
    // This file does not exist yet, so `appVersion` falls back to "1.0"; a fresh install therefore
    // counts as an upgrade from 1.0 and gets every index.
    Settings settings(m_folder.filePath(QStringLiteral("empty-settings.ini")), QStringLiteral("tst_startup"));
    QCOMPARE(settings.appVersion(), QStringLiteral("1.0"));
    const QVersionNumber previous = Startup::previousVersion(settings.appVersion());
    QVERIFY(Startup::isUpgrade(QVersionNumber::fromString(Startup::runningVersion()), previous));
    QCOMPARE(Startup::whatsNewIndexes(previous), (QVariantList{1, 2, 3, 4, 5}));
}

void TestStartup::storedVersionReading_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QVersionNumber>("read");

    QTest::newRow("three numbers") << "1.4.2" << QVersionNumber(1, 4, 2);
    QTest::newRow("two digits after the dot") << "1.31" << QVersionNumber(1, 3, 1);
    QTest::newRow("one digit after the dot") << "1.3" << QVersionNumber(1, 3);
    // Three digits after the dot are not split: "1.310" stays 1.310.
    QTest::newRow("three digits after the dot") << "1.310" << QVersionNumber(1, 310);
    // With three parts given, each part is kept as written, so "1.31.0" is not split.
    QTest::newRow("two digits in a three-part version") << "1.31.0" << QVersionNumber(1, 31, 0);
    // Reading stops at an empty part, so only the leading 1 is kept.
    QTest::newRow("empty part") << "1..2" << QVersionNumber(1);
    // Text that is not a version gives a null `QVersionNumber`.
    QTest::newRow("not a version") << "garbage" << QVersionNumber();
}

void TestStartup::storedVersionReading()
{
    QFETCH(QString, stored);
    QFETCH(QVersionNumber, read);
    QCOMPARE(Startup::previousVersion(stored), read);
}

void TestStartup::qtMessagesRouting_data()
{
    QTest::addColumn<bool>("set");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("routed");

    // Messages are routed unless the variable is exactly "0"; an unset variable, "1", "00" and "0
    // " with a trailing blank all route.
    QTest::newRow("unset") << false << QByteArray() << true;
    QTest::newRow("empty") << true << QByteArray("") << true;
    QTest::newRow("1") << true << QByteArray("1") << true;
    QTest::newRow("0") << true << QByteArray("0") << false;
    QTest::newRow("00 is not 0") << true << QByteArray("00") << true;
    QTest::newRow("0 with a blank is not 0") << true << QByteArray("0 ") << true;
}

void TestStartup::qtMessagesRouting()
{
    QFETCH(bool, set);
    QFETCH(QByteArray, value);
    QFETCH(bool, routed);

    // The capture is installed before the routing so that a routed warning lands in its lines.
    const auto capture = LogCapture::install();
    if (set)
        qputenv("WRITE_QT_MESSAGES_TO_LOG", value);
    else
        qunsetenv("WRITE_QT_MESSAGES_TO_LOG");

    QCOMPARE(Startup::routesQtMessages(qgetenv("WRITE_QT_MESSAGES_TO_LOG")), routed);
    // Installing nullptr returns the current handler, and the next line puts that handler straight
    // back; this reads QtTest's handler so it can be restored after the routing replaces it.
    QtMessageHandler testHandler = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(testHandler);
    QCOMPARE(Startup::installQtMessageRouting(), routed);
    // Unrouted, the warning reaches QtTest's handler; `ignoreMessage` both hides it and makes the
    // test fail if it never arrives.
    if (!routed)
        QTest::ignoreMessage(QtWarningMsg, "a warning from Qt");
    qWarning("a warning from Qt");
    // QtTest's handler is restored before the capture is removed, so later warnings in the run do
    // not go into the program log.
    qInstallMessageHandler(testHandler);
    QsLogging::Logger::instance().removeDestination(capture);
    qunsetenv("WRITE_QT_MESSAGES_TO_LOG");

    // Exactly one matching line is required, so a warning logged twice also fails.
    const bool logged = capture->lines.filter(QStringLiteral("a warning from Qt")).size() == 1;
    QCOMPARE(logged, routed);
    if (routed)
        QVERIFY(capture->lines.first().startsWith(QStringLiteral("WARN ")));
}

void TestStartup::scaleFactor_data()
{
    QTest::addColumn<QString>("factor");
    QTest::addColumn<bool>("highDpiScaling");

    // An empty factor turns on the high-DPI attribute and leaves QT_SCALE_FACTOR unset; a given
    // factor goes into the variable and the attribute stays off.
    QTest::newRow("empty turns high-DPI scaling on") << QString() << true;
    QTest::newRow("1.5 is the scale") << QStringLiteral("1.5") << false;
}

void TestStartup::scaleFactor()
{
    QFETCH(QString, factor);
    QFETCH(bool, highDpiScaling);

    // The program sets the attribute before its application object exists;
    // here one exists already, and Qt says so.
    const QRegularExpression lateAttribute(QStringLiteral("AA_EnableHighDpiScaling must be set before"));
    // Clearing the attribute once the application object exists draws the same warning, so it is
    // declared as expected each time.
    auto clearAttribute = [&lateAttribute] {
        QTest::ignoreMessage(QtWarningMsg, lateAttribute);
        QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, false);
    };

    qunsetenv("QT_SCALE_FACTOR");
    clearAttribute();
    // Only the empty-factor path sets the attribute and so draws the warning.
    if (highDpiScaling)
        QTest::ignoreMessage(QtWarningMsg, lateAttribute);
    Startup::applyScaleFactor(factor);
    QCOMPARE(QCoreApplication::testAttribute(Qt::AA_EnableHighDpiScaling), highDpiScaling);
    // The variable is set exactly when a factor was given, and its text is passed on unchanged.
    QCOMPARE(qEnvironmentVariableIsSet("QT_SCALE_FACTOR"), !factor.isEmpty());
    QCOMPARE(qEnvironmentVariable("QT_SCALE_FACTOR"), factor);
    // Both changes are undone so that the next row starts from the same state.
    qunsetenv("QT_SCALE_FACTOR");
    clearAttribute();
}

void TestStartup::commandLineFlags_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("software");
    QTest::addColumn<bool>("selfTest");

    QTest::newRow("none") << QStringList{QStringLiteral("Zelvora")} << false << false;
    QTest::newRow("--software") << QStringList{QStringLiteral("Zelvora"), QStringLiteral("--software")} << true
                                << false;
    // Qt's own options before the flag do not hide it from the early check.
    QTest::newRow("with Qt's own options before it")
        << QStringList{QStringLiteral("Zelvora"), QStringLiteral("-platform"), QStringLiteral("offscreen"),
                       QStringLiteral("--software")}
        << true << false;
    QTest::newRow("with minimized") << QStringList{QStringLiteral("Zelvora"), QStringLiteral("--minimized"),
                                                   QStringLiteral("--software")}
                                    << true << false;
    // Anything after "--" is a positional argument, so "--software" there is no flag.
    QTest::newRow("after -- it is no option")
        << QStringList{QStringLiteral("Zelvora"), QStringLiteral("--"), QStringLiteral("--software")} << false << false;
    // A bare word without dashes is a file name, not the option.
    QTest::newRow("a file named software")
        << QStringList{QStringLiteral("Zelvora"), QStringLiteral("software")} << false << false;
    QTest::newRow("--self-test") << QStringList{QStringLiteral("Zelvora"), QStringLiteral("--self-test")} << false
                                 << true;
}

void TestStartup::commandLineFlags()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, software);
    QFETCH(bool, selfTest);
    // `isSet` reads the raw argument list, the kind of check that can run before any
    // `QCommandLineParser` exists.
    QCOMPARE(Startup::isSet(arguments, QStringLiteral("software")), software);
    QCOMPARE(Startup::isSet(arguments, QStringLiteral("self-test")), selfTest);

    // The early look agrees with the parser the program runs later.
    QCommandLineParser parser;
    Startup::addOptions(parser);
    // The result of `parse` is not checked; only the software flag is compared.
    parser.parse(arguments);
    QCOMPARE(parser.isSet(QStringLiteral("software")), software);
}

void TestStartup::webEngineSandboxOffOnlyForRoot_data()
{
    QTest::addColumn<uint>("effectiveUserId");
    QTest::addColumn<bool>("turnedOff");

    // Effective user id 0 is root, the only case in which the sandbox is turned off.
    QTest::newRow("root") << 0u << true;
    QTest::newRow("a user") << 1000u << false;
}

void TestStartup::webEngineSandboxOffOnlyForRoot()
{
    // The engine ends the whole process when it cannot start its sandbox as root.
    QFETCH(uint, effectiveUserId);
    QFETCH(bool, turnedOff);
    // The variable is cleared first so the comparison sees only what the call wrote.
    qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
    QCOMPARE(Startup::turnOffWebEngineSandboxForRoot(effectiveUserId), turnedOff);
    // Root gets "1"; for other users the variable stays unset, which `qEnvironmentVariable` reads
    // as an empty string.
    QCOMPARE(qEnvironmentVariable("QTWEBENGINE_DISABLE_SANDBOX"), turnedOff ? QStringLiteral("1") : QString());
    qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
}

void TestStartup::renderingChoice_data()
{
    using Rendering = Startup::Rendering;
    QTest::addColumn<QStringList>("devices");
    QTest::addColumn<bool>("softwareOption");
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("value");
    QTest::addColumn<Rendering>("rendering");

    // `chooseRendering` is given a folder that holds empty files with these names; a render node
    // or a card file counts as a graphics device.
    const QStringList renderNode{QStringLiteral("renderD128"), QStringLiteral("card0")};
    QTest::newRow("a graphics device: OpenGL") << renderNode << false << QString() << QString() << Rendering::OpenGL;
    QTest::newRow("a card without a render node: OpenGL")
        << QStringList{QStringLiteral("card0")} << false << QString() << QString() << Rendering::OpenGL;
    QTest::newRow("no graphics device: software")
        << QStringList() << false << QString() << QString() << Rendering::Software;
    QTest::newRow("other devices only: software")
        << QStringList{QStringLiteral("by-path")} << false << QString() << QString() << Rendering::Software;
    // The software option overrides a present device.
    QTest::newRow("the option wins over a device")
        << renderNode << true << QString() << QString() << Rendering::Software;
    // Either environment variable that asks for software drawing overrides a present device.
    QTest::newRow("OpenGL forced into software")
        << renderNode << false << QStringLiteral("LIBGL_ALWAYS_SOFTWARE") << QStringLiteral("1") << Rendering::Software;
    QTest::newRow("Qt Quick's software backend named") << renderNode << false << QStringLiteral("QT_QUICK_BACKEND")
                                                       << QStringLiteral("software") << Rendering::Software;
    // A named backend other than software gives OpenGL even with no device, leaving the choice to
    // Qt Quick.
    QTest::newRow("another backend named: left to Qt Quick")
        << QStringList() << false << QStringLiteral("QT_QUICK_BACKEND") << QStringLiteral("openvg")
        << Rendering::OpenGL;
}

void TestStartup::renderingChoice()
{
    QFETCH(QStringList, devices);
    QFETCH(bool, softwareOption);
    QFETCH(QString, variable);
    QFETCH(QString, value);
    QFETCH(Startup::Rendering, rendering);

    // A new folder for each row, so device files from earlier rows do not add up.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    for (const QString &device : qAsConst(devices)) {
        // The files only need to exist; opening for writing creates them empty.
        QFile file(folder.filePath(device));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // The tests run with Qt Quick's software backend named; here only what the row names.
    const QByteArray backend = qgetenv("QT_QUICK_BACKEND");
    // Cleared so that only the variable this row names can affect the choice.
    qunsetenv("QT_QUICK_BACKEND");
    if (!variable.isEmpty())
        qputenv(variable.toLatin1().constData(), value.toUtf8());

    const Startup::Rendering chosen = Startup::chooseRendering(softwareOption, folder.path());

    // The environment is restored before `QCOMPARE`, because a failing compare returns from the
    // function and would leave the changes in place for later rows.
    if (!variable.isEmpty())
        qunsetenv(variable.toLatin1().constData());
    if (!backend.isEmpty())
        qputenv("QT_QUICK_BACKEND", backend);
    QCOMPARE(chosen, rendering);
}

void TestStartup::softwareFramesWaitOnlyWhenTold_data()
{
    QTest::addColumn<QByteArray>("given");
    QTest::addColumn<QByteArray>("expected");

    // With no value given, `applyRendering` writes "0"; a value the user set is kept as it is.
    QTest::newRow("nothing named: no wait") << QByteArray() << QByteArrayLiteral("0");
    QTest::newRow("the user's wait kept") << QByteArrayLiteral("5") << QByteArrayLiteral("5");
}

// The window draws a frame when it is asked for, not 5 ms later, unless the
// environment says otherwise.
void TestStartup::softwareFramesWaitOnlyWhenTold()
{
    QFETCH(QByteArray, given);
    QFETCH(QByteArray, expected);

    // Both the value and whether the variable was set are kept, since a variable set to empty
    // differs from one that is unset.
    const QByteArray before = qgetenv("QT_QPA_UPDATE_IDLE_TIME");
    const bool wasSet = qEnvironmentVariableIsSet("QT_QPA_UPDATE_IDLE_TIME");
    // A null `QByteArray` in the row stands for an unset variable, not an empty one.
    if (given.isNull())
        qunsetenv("QT_QPA_UPDATE_IDLE_TIME");
    else
        qputenv("QT_QPA_UPDATE_IDLE_TIME", given);

    // The tests run with Qt Quick's software backend named: the backend is left as it is.
    Startup::applyRendering(Startup::Rendering::Software);
    const QByteArray after = qgetenv("QT_QPA_UPDATE_IDLE_TIME");

    // Restored before the compare for the same reason: a failing `QCOMPARE` would skip the
    // restoring.
    if (wasSet)
        qputenv("QT_QPA_UPDATE_IDLE_TIME", before);
    else
        qunsetenv("QT_QPA_UPDATE_IDLE_TIME");
    QCOMPARE(after, expected);
}

void TestStartup::firstLaunchThenLaterLaunches()
{
    Settings settings(m_folder.filePath(QStringLiteral("launch-settings.ini")), QStringLiteral("tst_startup"));
    // Test mode, switched on in `main`, makes this a test location, and the database file is
    // expected directly inside it.
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    Helper *helper = Helper::instance();
    QCOMPARE(helper->databaseFilePath(), dataFolder + QStringLiteral("/zelvo_data.db"));

    // GIVEN a data folder that cannot hold the database (a file in its place)
    QDir(dataFolder).removeRecursively();
    QVERIFY(QDir().mkpath(QFileInfo(dataFolder).absolutePath()));
    {
        QFile blocker(dataFolder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    // A fixed time is passed in so that the stored first-launch time can be compared exactly.
    const QDateTime firstStart(QDate(2026, 12, 1), QTime(9, 30));
    auto capture = LogCapture::install();
    // WHEN the program starts THEN it is still the first launch, and the
    // bookkeeping is done although the template could not be unpacked.
    QVERIFY(Startup::unpackDatabaseIfMissing());
    QVERIFY(!helper->databaseExists());
    QVERIFY(capture->all().contains(QStringLiteral("Unable to unpack the database!")));
    QVERIFY(!Startup::connectStore());
    QVERIFY(capture->all().contains(QStringLiteral("Unable to connect to the database!")));
    // For a first launch, `recordLaunch` is expected to store the running version and the given
    // time, turn off both new badges, and leave the legacy time unset.
    Startup::recordLaunch(&settings, true, firstStart);
    QsLogging::Logger::instance().removeDestination(capture);
    QCOMPARE(settings.appVersion(), QStringLiteral("1.4.2"));
    QCOMPARE(settings.firstLaunchDateTime(), firstStart);
    QVERIFY(!settings.showAppearanceNewBadge());
    QVERIFY(!settings.showMethodNewBadge());
    QVERIFY(!settings.legacyFirstLaunchDateTime().isValid());

    // GIVEN a usable data folder WHEN the program starts THEN the template is
    // unpacked, connected to and gets its calendar bookkeeping table.
    QVERIFY(QFile::remove(dataFolder));
    // A new capture, so the order check below sees only the lines of this start.
    capture = LogCapture::install();
    QVERIFY(Startup::unpackDatabaseIfMissing());
    QVERIFY(helper->databaseExists());
    QVERIFY(Startup::connectStore());
    QsLogging::Logger::instance().removeDestination(capture);
    QVERIFY(DatabaseHandler::instance()->isConnected());
    const QStringList expected{QStringLiteral("Checking if database is already exist..."),
                               QStringLiteral("Database not found. Unpacking..."),
                               QStringLiteral("Database unpacked successfully."),
                               QStringLiteral("Connecting to the database..."),
                               QStringLiteral("Connected to the database successfully.")};
    // Each message must come after the previous one; `indexOf` gives -1 for a missing line, and -1
    // is not above the start value of -1, so a missing first line also fails.
    int position = -1;
    for (const QString &text : expected) {
        const int found = capture->all().indexOf(text);
        QVERIFY2(found > position, qPrintable(text));
        position = found;
    }
    {
        // The check uses its own connection name, so it stays apart from any connection the
        // program opened.
        QSqlDatabase check = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tst_startup_check"));
        check.setDatabaseName(helper->databaseFilePath());
        QVERIFY(check.open());
        QSqlQuery query(check);
        QVERIFY(query.exec(
            QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'calendar_info'")));
        QVERIFY(query.next());
        check.close();
    }
    // The connection is removed only after the block has ended, because Qt warns when a named
    // connection is removed while a `QSqlDatabase` object still uses it.
    QSqlDatabase::removeDatabase(QStringLiteral("tst_startup_check"));

    // The database is written to from now on; a later start leaves it alone.
    QFile database(helper->databaseFilePath());
    // Appending bytes gives the file a size that a new copy of the template would not keep, so the
    // size check can tell whether it was replaced.
    QVERIFY(database.open(QIODevice::Append));
    database.write("kept");
    database.close();
    const qint64 size = QFileInfo(helper->databaseFilePath()).size();

    // WHEN the program starts again THEN it is no first launch: the template
    // is not copied again and the first launch's records stay.
    QVERIFY(!Startup::unpackDatabaseIfMissing());
    QCOMPARE(QFileInfo(helper->databaseFilePath()).size(), size);
    settings.setAppVersion(QStringLiteral("1.4.2"));
    const QDateTime secondStart = firstStart.addDays(3);
    // A later launch keeps the first-launch time it finds in settings.
    Startup::recordLaunch(&settings, false, secondStart);
    QCOMPARE(settings.appVersion(), QStringLiteral("1.4.2"));
    QCOMPARE(settings.firstLaunchDateTime(), firstStart);
    // Without any sign-in report sent, each start is the legacy first launch.
    QCOMPARE(settings.legacyFirstLaunchDateTime(), secondStart);
    const QDateTime thirdStart = secondStart.addDays(1);
    Startup::recordLaunch(&settings, false, thirdStart);
    // Each later start moves the legacy time forward while no report has been sent.
    QCOMPARE(settings.legacyFirstLaunchDateTime(), thirdStart);

    // Once a sign-in report was sent, it is kept.
    settings.setLegacyAuthRequestSent(true);
    // With the legacy report marked sent, the legacy time stays at the third start.
    Startup::recordLaunch(&settings, false, thirdStart.addDays(1));
    QCOMPARE(settings.legacyFirstLaunchDateTime(), thirdStart);
    settings.setLegacyAuthRequestSent(false);
    settings.setAuthRequestSent(true);
    // The newer report flag alone also keeps the legacy time, and neither flag touches the
    // first-launch time.
    Startup::recordLaunch(&settings, false, thirdStart.addDays(2));
    QCOMPARE(settings.legacyFirstLaunchDateTime(), thirdStart);
    QCOMPARE(settings.firstLaunchDateTime(), firstStart);

    // Disconnected so the database is not left held open when the test ends.
    DatabaseHandler::instance()->disconnectDatabase();
}

void TestStartup::activatingTheActiveProgramShowsTheWindow()
{
    // The activation handling under test belongs to `ZRApplication`, so `main` must have made the
    // application one.
    QVERIFY(qobject_cast<ZRApplication *>(qApp));
    QSignalSpy shown(GuiManager::instance(), &GuiManager::windowDidShow);
    // The state change is sent straight to the application object, the way the platform reports
    // it.
    auto change = [](Qt::ApplicationState state) {
        QApplicationStateChangeEvent event(state);
        QCoreApplication::sendEvent(qApp, &event);
    };

    // The first activation after start-up comes from the hidden state.
    change(Qt::ApplicationActive);
    // Only an activation that follows an activation shows the window: the counts go 0, 1, 1 after
    // going inactive in between, then 2.
    QCOMPARE(shown.count(), 0);
    // The launcher clicked while the program is active.
    change(Qt::ApplicationActive);
    QCOMPARE(shown.count(), 1);
    change(Qt::ApplicationInactive);
    change(Qt::ApplicationActive);
    QCOMPARE(shown.count(), 1);
    change(Qt::ApplicationActive);
    QCOMPARE(shown.count(), 2);

    // The same event for another object is not the program's state.
    QObject other;
    QApplicationStateChangeEvent event(Qt::ApplicationActive);
    // The same event sent to another object must not count as a state change of the program.
    QCoreApplication::sendEvent(&other, &event);
    QCOMPARE(shown.count(), 2);
}

void TestStartup::selfTestFailsOnQmlErrors()
{
    // A window comes up, but a binding in it fails.
    const QString document = m_folder.filePath(QStringLiteral("broken.qml"));
    {
        QFile file(document);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("import QtQuick 2.15\nimport QtQuick.Window 2.15\n"
                   "Window { signal hideOnClose(); title: nameNobodyPublished }\n");
    }
    GuiManager *gui = GuiManager::instance();
    gui->setMainDocumentUrl(QUrl::fromLocalFile(document));
    gui->initialize();
    const auto capture = LogCapture::install();
    // The warning still reaches QtTest's handler as well as the log, so it is declared as
    // expected.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("nameNobodyPublished is not defined")));
    // The self-test ends with 1 when QML reported an error, even though a main window exists.
    QCOMPARE(Startup::runSelfTest(gui), 1);
    QsLogging::Logger::instance().removeDestination(capture);
    QVERIFY(gui->mainWindow());
    QVERIFY(capture->all().contains(QStringLiteral("nameNobodyPublished is not defined")));
}

int main(int argc, char *argv[])
{
    // Test mode must be on before any path is asked for, so that settings and the database never
    // touch a real user's folders.
    QStandardPaths::setTestModeEnabled(true);
    // The organisation and application names decide the folder that `AppDataLocation` returns.
    QCoreApplication::setOrganizationName(QStringLiteral("Brenik"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_startup"));
    // A `ZRApplication` rather than a plain `QApplication`, since the activation and GUI tests
    // depend on it.
    ZRApplication app(argc, argv);
    TestStartup test;
    // `argc` and `argv` are passed on so that the usual QtTest arguments, such as choosing single
    // test functions, still work.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startup.moc"
