/*
 * Tests RepeatedTaskHelper against a real DatabaseHandler over a fresh copy of a template SQLite
 * file for each test, with the helper's clock pinned to noon on Wednesday 10 January 2024. Tasks
 * are created through the store or written straight into the file. The helper is then asked for a
 * day's occurrences, to repair dates, to complete or reopen an occurrence, or to keep per-task
 * reminder lists in an INI file. The assertions read the store, its taskAdded and taskUpdated
 * signals, the INI file and a NotificationManager. init() and cleanup() run around every test
 * function and every data row, so no task, setting or reminder carries from one to the next.
 */
#include "databasecore.h"
#include "databasehandler.h"
#include "notificationhelper.h"
#include "notificationmanager.h"
#include "objectrecord.h"
#include "predefineddatahelper.h"
#include "repeatedtaskhelper.h"
#include "repeatrule.h"
#include "storedrows.h"
#include "testsupport.h"

#include <QDBusConnection>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Wall-clock date-times are carried in UTC fields.
QDateTime at(int year, int month, int day, int hour, int minute = 0)
{
    // Built in UTC, so the same fields mean the same instant on every machine; the minute defaults
    // to 0, so at(2024, 1, 1, 9) is 09:00 and at(2024, 1, 1, 23, 30) is half past eleven.
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::UTC);
}

// The date the helper's clock reports, a Wednesday since 1 January 2024 is a Monday; occurrences()
// uses it to choose between the real and the Fake date keys, and the reopen rows use it to decide
// which reminders still lie ahead.
const QDate Today(2024, 1, 10);

// What happens to the store between two reads of the occurrences.
enum class StoreChange {
    // Each value selects one branch of the switch in occurrencesFollowTheStore();
    // RefreshedAfterWrite and Reloaded make the same write to the file and differ only in how the
    // store is told of it.
    DueMoved,
    TaskCreated,
    TaskRemoved,
    RuleChanged,
    SeriesCompleted,
    RefreshedAfterWrite,
    Reloaded,
    Refiled
};

// How a repeating task leaves the store.
enum class StoreRemoval { Task, CompletedTask, Project, Folder, ProjectCompleted, Outside };

// How the program's pieces meet the file an earlier run left.
enum class SecondDayStart { StoreFirst, HelperFirst };

// Marks a task removed in the file through a connection of its own, as the
// sync engine does.
bool removeOutside(const QString &path, const QString &id)
{
    // The connection gets a name of its own so it never replaces a connection the store uses; the
    // inner block destroys the QSqlDatabase and QSqlQuery objects before removeDatabase, as Qt
    // expects.
    const QString name = QStringLiteral("outside");
    bool done = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        QSqlQuery query(db);
        // The && chain skips prepare when open fails, leaving done false.
        done = db.open() && query.prepare(QStringLiteral("UPDATE task SET state = 1 WHERE id = ?"));
        query.addBindValue(id);
        // Success means exactly one affected row, so an id that is not in the file returns false
        // and the caller's QVERIFY fails.
        done = done && query.exec() && query.numRowsAffected() == 1;
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return done;
}

QString settingsFile()
{
    // With the test mode set in initTestCase this resolves to a test-only location; repair() saves
    // default_start_time here and init() deletes the file, so a setting written by one row never
    // reaches the next.
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/settings.ini");
}

} // namespace

// Registering the three enums lets QTest::addColumn and QFETCH carry them in data tables.
Q_DECLARE_METATYPE(StoreChange)
Q_DECLARE_METATYPE(StoreRemoval)
Q_DECLARE_METATYPE(SecondDayStart)

class TestRepeatedTaskHelper : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // initTestCase runs once; init and cleanup run around every test function and around every
    // data row of a data-driven one.
    void initTestCase();
    void init();
    void cleanup();

    // Each slot ending in _data fills the table that the slot of the same name then runs once per
    // row.
    void occurrences_data();
    void occurrences();
    void repair_data();
    void repair();
    void repairIsWrittenOnce();
    void repairIsWrittenOnceWhenReadsNest();
    void taskWithoutDueStopsRepeating();
    void manySeriesFromAnEarlierRun();
    void hasRepeatedTasks();
    void occurrencesMatchTheSteps_data();
    void occurrencesMatchTheSteps();
    void occurrencesFollowTheStore_data();
    void occurrencesFollowTheStore();
    void completeOccurrence_data();
    void completeOccurrence();
    void completeOccurrenceOfRemovedTask_data();
    void completeOccurrenceOfRemovedTask();
    void seriesStaysWhenCopyIsNotStored();
    void completeIgnoresWhatIsNoSeries();
    void completeWithoutNextOccurrence_data();
    void completeWithoutNextOccurrence();
    void reopenCompletedOccurrence_data();
    void reopenCompletedOccurrence();
    void reopenLeavesAMovedSeries_data();
    void reopenLeavesAMovedSeries();
    void reminderLists();
    void reminderListsReadHandEditedValues();
    void listsOfRemovedTasksGo_data();
    void listsOfRemovedTasksGo();
    void removedCopyLeavesTheSeriesNote();
    void secondDayKeepsTheRemindersOfTasksStillThere_data();
    void secondDayKeepsTheRemindersOfTasksStillThere();
    void failedReloadDropsNothing();

private:
    // Returns the new task's id, or an empty string when the store refuses the task.
    QString createTask(const QString &period, const QDateTime &start, const QDateTime &due);
    // Hands the caller ownership of the matching occurrence map, or returns nullptr.
    QVariantMap *occurrenceOf(const QString &id, const QDate &day);

    // A fresh temporary directory per test holds the database copy and the INI and JSON files of
    // that test.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_databasePath;
    // Rebuilt in init() and, in the restart rows, in the middle of a test to stand for a new run.
    std::unique_ptr<RepeatedTaskHelper> m_helper;
    // Process-wide store from DatabaseHandler::instance(): connected and disconnected per test but
    // never deleted here.
    DatabaseHandler *m_store = nullptr;
};

void TestRepeatedTaskHelper::initTestCase()
{
    // Test mode redirects QStandardPaths to test locations, so settingsFile() does not touch a
    // user's settings.
    QStandardPaths::setTestModeEnabled(true);
    // The directory must exist before repair() can sync a QSettings file into it.
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    m_store = DatabaseHandler::instance();
}

void TestRepeatedTaskHelper::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Each test starts from its own copy of the template database; an empty path means the copy
    // failed.
    m_databasePath = TestSupport::copyTemplateDatabase(m_dir->path());
    QVERIFY(!m_databasePath.isEmpty());
    // Connecting happens per test, because the database file lives in that test's own directory.
    QVERIFY(m_store->connectDatabase(m_databasePath));
    // The reminder lists go to an INI file in the per-test directory, so lists never pass between
    // tests.
    m_helper = std::make_unique<RepeatedTaskHelper>(m_store,
                                                    m_dir->filePath(QStringLiteral("repeated_tasks_reminders.ini")));
    // Midday, local time: the same date in every zone the test runs in.
    m_helper->setClock(Clock([] { return QDateTime(Today, QTime(12, 0)); }));
    // Removes any default start time an earlier repair() row saved, so rows without one get the
    // built-in 08:00 that repair_data expects.
    QFile::remove(settingsFile());
}

void TestRepeatedTaskHelper::cleanup()
{
    // The helper goes first, while the store it was built on is still connected; the directory
    // holding its INI file and the database goes last, after disconnectDatabase.
    m_helper.reset();
    m_store->disconnectDatabase();
    m_dir.reset();
}

QString TestRepeatedTaskHelper::createTask(const QString &period, const QDateTime &start, const QDateTime &due)
{
    const QString id = ObjectRecords::createId();
    // The name embeds the rule, which completeOccurrence checks on the completed copy; every task
    // goes under the predefined box project.
    QVariantMap task{{RecordKey::Id, id},
                     {RecordKey::Name, QString(QStringLiteral("Task ") + period)},
                     {RecordKey::Parent, PredefinedDataHelper::instance()->zelvoBoxId()},
                     {RecordKey::Period, period}};
    // An invalid date is left out of the map instead of being stored as a null value; this is how
    // rows express a task without a start or without a due.
    if (start.isValid())
        task.insert(RecordKey::Start, start);
    if (due.isValid())
        task.insert(RecordKey::Due, due);
    return m_store->createTask(task) ? id : QString();
}

QVariantMap *TestRepeatedTaskHelper::occurrenceOf(const QString &id, const QDate &day)
{
    QVariantMap *found = nullptr;
    // getRepeatedDayTasks returns heap-allocated maps that the caller must delete.
    const QList<QVariantMap *> occurrences = m_helper->getRepeatedDayTasks(day);
    // Keeps only the first map with the id and deletes every other one, a second map with the same
    // id included, so nothing leaks whatever the list holds.
    for (QVariantMap *occurrence : occurrences) {
        if (!found && occurrence->value(RecordKey::Id).toString() == id)
            found = occurrence;
        else
            delete occurrence;
    }
    // nullptr when the task has no occurrence on that day.
    return found;
}

void TestRepeatedTaskHelper::occurrences_data()
{
    QTest::addColumn<QString>("period");
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("due");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QDateTime>("occurrenceStart");
    // An invalid occurrenceDue marks a row where no occurrence is expected at all; occurrenceStart
    // is then not read.
    QTest::addColumn<QDateTime>("occurrenceDue");

    // An invalid QDateTime: as an expected value it means no occurrence, or an occurrence without
    // a start.
    const QDateTime none;
    // 1 January 2024 is a Monday.
    const QDateTime monStart = at(2024, 1, 1, 9);
    const QDateTime monDue = at(2024, 1, 1, 17);
    // Every row built with row() uses the task Monday 1 January 09:00 to 17:00, so these rows
    // differ only in rule and day.
    auto row = [&](const char *name, const QString &period, const QDate &day, const QDateTime &start,
                   const QDateTime &due) {
        QTest::newRow(name) << period << monStart << monDue << day << start << due;
    };

    // d;2 from Monday the 1st gives the 3rd, 5th and 7th; the 4th is an odd number of days on.
    row("every 2 days: Wednesday", QStringLiteral("d;2"), QDate(2024, 1, 3), at(2024, 1, 3, 9), at(2024, 1, 3, 17));
    row("every 2 days: not Thursday", QStringLiteral("d;2"), QDate(2024, 1, 4), none, none);
    row("every 2 days: Sunday", QStringLiteral("d;2"), QDate(2024, 1, 7), at(2024, 1, 7, 9), at(2024, 1, 7, 17));
    // The due day itself is the task, not an occurrence; occurrences begin the day after it.
    row("every 2 days: never on the due day", QStringLiteral("d;2"), QDate(2024, 1, 1), none, none);
    row("every 2 days: never before the due day", QStringLiteral("d;2"), QDate(2023, 12, 30), none, none);
    row("daily: today", QStringLiteral("d;1"), Today, at(2024, 1, 10, 9), at(2024, 1, 10, 17));
    row("daily: a future day", QStringLiteral("d;1"), QDate(2024, 1, 15), at(2024, 1, 15, 9), at(2024, 1, 15, 17));
    // w;1 without a weekday list repeats on the due's own weekday, Monday.
    row("every week: next Monday", QStringLiteral("w;1"), QDate(2024, 1, 8), at(2024, 1, 8, 9), at(2024, 1, 8, 17));
    row("every week: not Tuesday", QStringLiteral("w;1"), QDate(2024, 1, 9), none, none);
    // w;2 skips the week of the 8th; the first later match is the 15th.
    row("every 2 weeks: not the next Monday", QStringLiteral("w;2"), QDate(2024, 1, 8), none, none);
    // Weekday numbers run from Monday 1 to Sunday 7; every other week from the due's week gives
    // the 3rd and 5th, skips the 8th, then gives the 15th and 17th.
    row("weekdays 1,3,5 every 2 weeks: Wednesday", QStringLiteral("w;2;1,3,5"), QDate(2024, 1, 3), at(2024, 1, 3, 9),
        at(2024, 1, 3, 17));
    row("weekdays 1,3,5 every 2 weeks: Friday", QStringLiteral("w;2;1,3,5"), QDate(2024, 1, 5), at(2024, 1, 5, 9),
        at(2024, 1, 5, 17));
    row("weekdays 1,3,5 every 2 weeks: not the next Monday", QStringLiteral("w;2;1,3,5"), QDate(2024, 1, 8), none,
        none);
    row("weekdays 1,3,5 every 2 weeks: Monday two weeks on", QStringLiteral("w;2;1,3,5"), QDate(2024, 1, 15),
        at(2024, 1, 15, 9), at(2024, 1, 15, 17));
    row("weekdays 1,3,5 every 2 weeks: Wednesday two weeks on", QStringLiteral("w;2;1,3,5"), QDate(2024, 1, 17),
        at(2024, 1, 17, 9), at(2024, 1, 17, 17));
    // Weekdays as another client may list them name the same days as the stored form.
    row("weekday listed twice: next Monday", QStringLiteral("w;1;1,1"), QDate(2024, 1, 8), at(2024, 1, 8, 9),
        at(2024, 1, 8, 17));
    // 03 reads as 3, so Wednesday the 10th matches.
    row("weekday zero-padded: Wednesday", QStringLiteral("w;1;1,03"), QDate(2024, 1, 10), at(2024, 1, 10, 9),
        at(2024, 1, 10, 17));
    // List order does not matter: 5,1 is Friday and Monday, so Wednesday the 3rd has nothing.
    row("weekdays out of order: Friday", QStringLiteral("w;1;5,1"), QDate(2024, 1, 5), at(2024, 1, 5, 9),
        at(2024, 1, 5, 17));
    row("weekdays out of order: not Wednesday", QStringLiteral("w;1;5,1"), QDate(2024, 1, 3), none, none);
    // One element that is no number voids the whole rule; Monday the 8th would match the 1
    // otherwise.
    row("weekday that is no number", QStringLiteral("w;1;1,x"), QDate(2024, 1, 8), none, none);
    row("empty weekday list", QStringLiteral("w;1;"), QDate(2024, 1, 8), none, none);
    // Intervals must be positive: zero, negative and unreadable ones give no occurrence on these
    // days for any unit.
    row("interval 0, days", QStringLiteral("d;0"), QDate(2024, 1, 5), none, none);
    row("interval 0, weeks", QStringLiteral("w;0"), QDate(2024, 1, 8), none, none);
    row("interval 0, weekdays", QStringLiteral("w;0;1,3"), QDate(2024, 1, 3), none, none);
    row("interval 0, months", QStringLiteral("m;0"), QDate(2024, 2, 1), none, none);
    row("negative interval, days", QStringLiteral("d;-2"), QDate(2024, 1, 3), none, none);
    row("negative interval, weeks", QStringLiteral("w;-1"), QDate(2024, 1, 8), none, none);
    row("negative interval, weekdays", QStringLiteral("w;-1;1"), QDate(2024, 1, 8), none, none);
    row("negative interval, months", QStringLiteral("m;-1"), QDate(2024, 2, 1), none, none);
    row("interval that is no number", QStringLiteral("d;x"), QDate(2024, 1, 2), none, none);
    // Only lower-case d, w and m are units, so y and D give nothing.
    row("unknown unit", QStringLiteral("y;1"), QDate(2025, 1, 1), none, none);
    row("upper-case unit", QStringLiteral("D;1"), QDate(2024, 1, 2), none, none);
    // w takes at most three parts, so a fourth voids the rule, as does a missing interval.
    row("weeks with four parts", QStringLiteral("w;1;1;1"), QDate(2024, 1, 8), none, none);
    row("rule without interval", QStringLiteral("d"), QDate(2024, 1, 2), none, none);

    // Monthly from the 31st falls back to the last day of a shorter month: 29 February in 2024.
    QTest::newRow("monthly from 31 January: 29 February in a leap year")
        << "m;1" << at(2024, 1, 31, 9) << at(2024, 1, 31, 17) << QDate(2024, 2, 29) << at(2024, 2, 29, 9)
        << at(2024, 2, 29, 17);
    // The next step goes from the date actually reached, so after 29 February comes 29 March, not
    // 31 March.
    QTest::newRow("monthly from 31 January: then 29 March")
        << "m;1" << at(2024, 1, 31, 9) << at(2024, 1, 31, 17) << QDate(2024, 3, 29) << at(2024, 3, 29, 9)
        << at(2024, 3, 29, 17);
    QTest::newRow("monthly from 31 January: not 31 March")
        << "m;1" << at(2024, 1, 31, 9) << at(2024, 1, 31, 17) << QDate(2024, 3, 31) << none << none;
    // Without a start the occurrence has none either; 2023 is a common year, so February ends on
    // the 28th, and the series then stays on the 28th, giving 28 April.
    QTest::newRow("monthly from 31 January, common year: 28 February")
        << "m;1" << none << at(2023, 1, 31, 17) << QDate(2023, 2, 28) << none << at(2023, 2, 28, 17);
    QTest::newRow("monthly from 31 January, common year: 28 April")
        << "m;1" << none << at(2023, 1, 31, 17) << QDate(2023, 4, 28) << none << at(2023, 4, 28, 17);
    QTest::newRow("monthly from 30 January: 29 February")
        << "m;1" << none << at(2024, 1, 30, 17) << QDate(2024, 2, 29) << none << at(2024, 2, 29, 17);
    QTest::newRow("monthly from 29 January: 29 March")
        << "m;1" << none << at(2024, 1, 29, 17) << QDate(2024, 3, 29) << none << at(2024, 3, 29, 17);
    // m;2 from 15 January gives March, not February.
    QTest::newRow("every 2 months: not the next month")
        << "m;2" << none << at(2024, 1, 15, 17) << QDate(2024, 2, 15) << none << none;
    QTest::newRow("every 2 months: two months on")
        << "m;2" << none << at(2024, 1, 15, 17) << QDate(2024, 3, 15) << none << at(2024, 3, 15, 17);
    // Start on 8 January and due on 10 January both move by a month, keeping the two-day gap: 8
    // and 10 February.
    QTest::newRow("monthly keeps the span from start to due")
        << "m;1" << at(2024, 1, 8, 9) << at(2024, 1, 10, 17) << QDate(2024, 2, 10) << at(2024, 2, 8, 9)
        << at(2024, 2, 10, 17);
    // Monthly leaves a start later than its due as it is: start 3 February, due 1 February.
    QTest::newRow("monthly, start after the due") << "m;1" << at(2024, 1, 3, 9) << at(2024, 1, 1, 17)
                                                  << QDate(2024, 2, 1) << at(2024, 2, 3, 9) << at(2024, 2, 1, 17);
    // Daily first moves a start that lies after the due onto the due's day, keeping 09:00, so the
    // occurrence on the 2nd starts at 09:00.
    QTest::newRow("daily, start after the due is moved onto the due day")
        << "d;1" << at(2024, 1, 3, 9) << at(2024, 1, 1, 17) << QDate(2024, 1, 2) << at(2024, 1, 2, 9)
        << at(2024, 1, 2, 17);
    // No start and a due at 23:30: the occurrence gets the 08:00 default start on its own day.
    QTest::newRow("daily, due late in the evening") << "d;1" << none << at(2024, 1, 1, 23, 30) << QDate(2024, 1, 12)
                                                    << at(2024, 1, 12, 8) << at(2024, 1, 12, 23, 30);
}

void TestRepeatedTaskHelper::occurrences()
{
    QFETCH(QString, period);
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, due);
    QFETCH(QDate, day);
    QFETCH(QDateTime, occurrenceStart);
    QFETCH(QDateTime, occurrenceDue);

    const QString id = createTask(period, start, due);
    QVERIFY(!id.isEmpty());
    // The unique_ptr takes ownership of the map that occurrenceOf hands over.
    std::unique_ptr<QVariantMap> occurrence(occurrenceOf(id, day));
    // Rows without an expected due must yield no occurrence at all.
    if (!occurrenceDue.isValid()) {
        QVERIFY(!occurrence);
        return;
    }
    QVERIFY(occurrence);
    // Every occurrence carries Repeated set to true and the rule exactly as stored.
    QCOMPARE(occurrence->value(RecordKey::Repeated).toBool(), true);
    QCOMPARE(occurrence->value(RecordKey::Period).toString(), period);

    // The stored task is the reference for the branch for Today or earlier below.
    const QVariantMap *stored = m_store->getTaskById(id);
    QVERIFY(stored);
    // After Today, Due and Start are the occurrence's own dates and no Fake keys exist; on Today
    // or before, Due and Start stay as stored and FakeDue/FakeStart hold the occurrence's dates.
    // Example: daily from the 1st, day 15 January gives Due 15 January 17:00, while day 10 January
    // gives FakeDue 10 January 17:00 and the stored Due.
    if (day > Today) {
        QCOMPARE(occurrence->value(RecordKey::Due).toDateTime(), occurrenceDue);
        QCOMPARE(occurrence->value(RecordKey::Start).toDateTime(), occurrenceStart);
        QVERIFY(!occurrence->contains(RecordKey::FakeDue));
        QVERIFY(!occurrence->contains(RecordKey::FakeStart));
    } else {
        // Today or earlier: the task's own dates stay, the occurrence's ride along.
        QCOMPARE(occurrence->value(RecordKey::FakeDue).toDateTime(), occurrenceDue);
        QCOMPARE(occurrence->value(RecordKey::FakeStart).toDateTime(), occurrenceStart);
        QCOMPARE(occurrence->value(RecordKey::Due).toDateTime(), stored->value(RecordKey::Due).toDateTime());
        QCOMPARE(occurrence->value(RecordKey::Start).toDateTime(), stored->value(RecordKey::Start).toDateTime());
    }
}

void TestRepeatedTaskHelper::repair_data()
{
    // Columns: the rule and dates as given, an optional default_start_time setting, and the dates
    // repairTaskDates must return.
    QTest::addColumn<QString>("period");
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("due");
    QTest::addColumn<QString>("defaultStart");
    QTest::addColumn<QDateTime>("expectedStart");
    QTest::addColumn<QDateTime>("expectedDue");

    const QDateTime none;
    // A null QString, so repair() writes no setting for the rows that pass it.
    const QString unset;
    // 6 January 2024 is a Saturday.
    QTest::newRow("weekdays 1,3,5: Saturday moves to Monday")
        << "w;1;1,3,5" << at(2024, 1, 6, 9) << at(2024, 1, 6, 17) << unset << at(2024, 1, 8, 9) << at(2024, 1, 8, 17);
    // Moves forward to the nearest listed weekday, Wednesday the 3rd, and never back to Monday the
    // 1st.
    QTest::newRow("weekdays 1,3,5: Tuesday moves to Wednesday")
        << "w;1;1,3,5" << at(2024, 1, 2, 9) << at(2024, 1, 2, 17) << unset << at(2024, 1, 3, 9) << at(2024, 1, 3, 17);
    // A due already on a listed weekday is left as it is.
    QTest::newRow("weekdays 1,3,5: Friday stays")
        << "w;1;1,3,5" << at(2024, 1, 5, 9) << at(2024, 1, 5, 17) << unset << at(2024, 1, 5, 9) << at(2024, 1, 5, 17);
    QTest::newRow("weekday written 03 keeps Wednesday")
        << "w;1;5,03" << at(2024, 1, 3, 9) << at(2024, 1, 3, 17) << unset << at(2024, 1, 3, 9) << at(2024, 1, 3, 17);
    // Neither 9 nor 0 is a weekday, so there is no day to move to and both dates stay.
    QTest::newRow("weekday list without a real weekday leaves the due")
        << "w;1;9,0" << at(2024, 1, 3, 9) << at(2024, 1, 3, 17) << unset << at(2024, 1, 3, 9) << at(2024, 1, 3, 17);
    // A rule that does not repeat is a task without repetition: nothing to repair.
    QTest::newRow("weekday list with an element that is no weekday is not repaired")
        << "w;1;9,2" << at(2024, 1, 3, 9) << at(2024, 1, 3, 17) << unset << at(2024, 1, 3, 9) << at(2024, 1, 3, 17);
    QTest::newRow("interval 0 is not repaired")
        << "d;0" << at(2023, 12, 30, 9) << at(2024, 1, 1, 17) << unset << at(2023, 12, 30, 9) << at(2024, 1, 1, 17);
    // Daily moves a start on another day onto the due's day, keeping its time: 30 December 09:00
    // becomes 1 January 09:00.
    QTest::newRow("daily: start on another day keeps its time")
        << "d;1" << at(2023, 12, 30, 9) << at(2024, 1, 1, 17) << unset << at(2024, 1, 1, 9) << at(2024, 1, 1, 17);
    // At 18:00 the start would fall after the 17:00 due on the same day, so the 08:00 default is
    // used instead.
    QTest::newRow("daily: start later in the day than the due takes the default")
        << "d;1" << at(2023, 12, 30, 18) << at(2024, 1, 1, 17) << unset << at(2024, 1, 1, 8) << at(2024, 1, 1, 17);
    QTest::newRow("daily: unset start takes the default")
        << "d;3" << none << at(2024, 1, 1, 17) << unset << at(2024, 1, 1, 8) << at(2024, 1, 1, 17);
    // The 07:00 due is earlier than the 08:00 default, so the start becomes midnight of the due's
    // day.
    QTest::newRow("daily: due before the default start gives midnight")
        << "d;1" << none << at(2024, 1, 1, 7) << unset << at(2024, 1, 1, 0) << at(2024, 1, 1, 7);
    // The saved setting 9:30 replaces the 08:00 default.
    QTest::newRow("daily: the user's default start time")
        << "d;1" << none << at(2024, 1, 1, 17) << "9:30" << at(2024, 1, 1, 9, 30) << at(2024, 1, 1, 17);
    // An unreadable setting gives midnight, not 08:00.
    QTest::newRow("daily: unreadable default start time gives midnight")
        << "d;1" << none << at(2024, 1, 1, 17) << "nine" << at(2024, 1, 1, 0) << at(2024, 1, 1, 17);
    // A start without a due is removed: both dates come back invalid.
    QTest::newRow("daily: start without due is dropped") << "d;1" << at(2024, 1, 1, 9) << none << unset << none << none;
    // Both move to the first listed weekday after the due, Monday the 8th; a start at 10:00 would
    // be after the 09:00 due, so it takes 08:00.
    QTest::newRow("weekly with weekdays: start and due moved together")
        << "w;1;1" << at(2024, 1, 2, 10) << at(2024, 1, 3, 9) << unset << at(2024, 1, 8, 8) << at(2024, 1, 8, 9);
    QTest::newRow("monthly is never repaired")
        << "m;1" << at(2023, 12, 30, 18) << at(2024, 1, 1, 17) << unset << at(2023, 12, 30, 18) << at(2024, 1, 1, 17);
    QTest::newRow("upper-case unit is not repaired")
        << "D;1" << at(2023, 12, 30, 18) << at(2024, 1, 1, 17) << unset << at(2023, 12, 30, 18) << at(2024, 1, 1, 17);
}

void TestRepeatedTaskHelper::repair()
{
    QFETCH(QString, period);
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, due);
    QFETCH(QString, defaultStart);
    QFETCH(QDateTime, expectedStart);
    QFETCH(QDateTime, expectedDue);

    // The setting is written and synced before the helper reads it; init() has already deleted any
    // earlier one.
    if (!defaultStart.isNull()) {
        QSettings settings(settingsFile(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("default_start_time"), defaultStart);
        settings.sync();
    }
    // Only id, rule and the valid dates go into the map, as in createTask.
    QVariantMap task{{RecordKey::Id, QStringLiteral("t")}, {RecordKey::Period, period}};
    if (start.isValid())
        task.insert(RecordKey::Start, start);
    if (due.isValid())
        task.insert(RecordKey::Due, due);

    const QVariantMap repaired = m_helper->repairTaskDates(task);
    QCOMPARE(repaired.value(RecordKey::Start).toDateTime(), expectedStart);
    QCOMPARE(repaired.value(RecordKey::Due).toDateTime(), expectedDue);
    // The rule itself comes back unchanged in every row, even where the dates are dropped.
    QCOMPARE(repaired.value(RecordKey::Period).toString(), period);
}

void TestRepeatedTaskHelper::repairIsWrittenOnce()
{
    // Saturday the 6th under Monday, Wednesday and Friday, stored before any repair.
    const QString id = createTask(QStringLiteral("w;1;1,3,5"), at(2024, 1, 6, 9), at(2024, 1, 6, 17));
    QSignalSpy updated(m_store, &DatabaseHandler::taskUpdated);

    // A read of any day repairs the stored task: exactly one taskUpdated, and the dates are now
    // Monday the 8th.
    qDeleteAll(m_helper->getRepeatedDayTasks(QDate(2024, 1, 12)));
    QCOMPARE(updated.count(), 1);
    const QVariantMap *stored = m_store->getTaskById(id);
    QCOMPARE(stored->value(RecordKey::Due).toDateTime(), at(2024, 1, 8, 17));
    QCOMPARE(stored->value(RecordKey::Start).toDateTime(), at(2024, 1, 8, 9));

    // Repaired dates stay as they are.
    qDeleteAll(m_helper->getRepeatedDayTasks(QDate(2024, 1, 12)));
    // The second read finds the dates in order and writes nothing, so the count stays at 1.
    QCOMPARE(updated.count(), 1);

    // The database holds the repair, not only the cache.
    m_store->reloadDatabase();
    // reloadDatabase reads the file again, so the moved due here shows the repair reached the
    // file.
    QCOMPARE(m_store->getTaskById(id)->value(RecordKey::Due).toDateTime(), at(2024, 1, 8, 17));
}

// A handler of the store's signals that reads the occurrences again (as the
// calendar's day cells do) must not make the outer read write a repair that
// the nested one has written already.
void TestRepeatedTaskHelper::repairIsWrittenOnceWhenReadsNest()
{
    // Saturday and Sunday: both are moved to Monday 8 January.
    const QString saturday = createTask(QStringLiteral("w;1;1,3,5"), at(2024, 1, 6, 9), at(2024, 1, 6, 17));
    const QString sunday = createTask(QStringLiteral("w;1;1,3,5"), at(2024, 1, 7, 9), at(2024, 1, 7, 17));
    QStringList written;
    QObject context;
    // Each write records the id and then reads again from inside the signal handler, nesting one
    // read within the outer one.
    connect(m_store, &DatabaseHandler::taskUpdated, &context, [&](const QVariantMap &task) {
        written << task.value(RecordKey::Id).toString();
        m_helper->hasRepeatedTasks(QDate(2024, 1, 12));
    });

    // Today is Wednesday the 10th, a listed weekday for both series, so both give an occurrence
    // whose FakeDue is on Today.
    const QList<QVariantMap *> occurrences = m_helper->getRepeatedDayTasks(QDate(2024, 1, 10));
    QCOMPARE(occurrences.size(), 2);
    for (const QVariantMap *occurrence : occurrences)
        QCOMPARE(occurrence->value(RecordKey::FakeDue).toDateTime(), at(2024, 1, 10, 17));
    qDeleteAll(occurrences);
    // Sorting both lists lets the comparison catch a task written twice, which would appear twice
    // in written.
    written.sort();
    QStringList expected{saturday, sunday};
    expected.sort();
    QCOMPARE(written, expected);
    QCOMPARE(m_store->getTaskById(saturday)->value(RecordKey::Due).toDateTime(), at(2024, 1, 8, 17));
    QCOMPARE(m_store->getTaskById(sunday)->value(RecordKey::Due).toDateTime(), at(2024, 1, 8, 17));
}

void TestRepeatedTaskHelper::taskWithoutDueStopsRepeating()
{
    // A daily task with a start but no due.
    const QString id = createTask(QStringLiteral("d;1"), at(2024, 1, 1, 9), QDateTime());
    QSignalSpy updated(m_store, &DatabaseHandler::taskUpdated);

    // The read ends the series: no occurrence, one write that clears the rule to an empty string,
    // and the task is no longer among the active repeated tasks.
    QVERIFY(!m_helper->hasRepeatedTasks(QDate(2024, 1, 5)));
    QCOMPARE(updated.count(), 1);
    QCOMPARE(m_store->getTaskById(id)->value(RecordKey::Period).toString(), QString());
    QVERIFY(m_store->getActiveRepeatedTasks().isEmpty());
}

// A file an earlier run left with more repeating tasks than one thread reads
// at once: each series is read as a read of it alone would read it, the
// tasks without a due date stop repeating and the misdated ones are
// repaired, each written once, and the series read after a write follow the
// store.
void TestRepeatedTaskHelper::manySeriesFromAnEarlierRun()
{
    // Friday 12 January lies after Today, so the occurrences carry real Due values.
    const QDate friday(2024, 1, 12);
    QStringList expected;
    QStringList stopped;
    QStringList repaired;
    {
        // A connection of its own writes the rows straight into the file, bypassing the store.
        const QString name = QStringLiteral("earlier run");
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(m_databasePath);
        QVERIFY(db.open());
        // One transaction holds all 1500 inserts.
        QVERIFY(db.transaction());
        QSqlQuery query(db);
        // Name, state, context and timestamp are fixed values; only the id, the dates and the rule
        // vary.
        QVERIFY(query.prepare(QStringLiteral("INSERT INTO task (id, name, parent, state, start, due, period, "
                                             "context, timestamp) VALUES (?, 'n', ?, 0, ?, ?, ?, '', '1')")));
        // Dates are written as epoch seconds, and an invalid date as 0.
        const auto stored = [](const QDateTime &date) { return date.isValid() ? date.toSecsSinceEpoch() : 0; };
        for (int i = 0; i < 1500; ++i) {
            // The ids t0000 to t1499 are zero-padded to four digits, so string sorting matches
            // creation order.
            const QString id = QStringLiteral("t%1").arg(i, 4, 10, QLatin1Char('0'));
            QString period;
            QDateTime start;
            QDateTime due;
            // Below 1000 the interval cycles 1, 2, 3 and the due day cycles 1 to 4; a task meets
            // Friday when (12 - day) is a multiple of the interval. Example: i = 2 gives d;3 from
            // the 3rd, 9 days before the 12th, so it is expected; i = 5 gives d;3 from the 2nd, 10
            // days, so it is not.
            if (i < 1000) {
                // Every one, two or three days from the 1st to the 4th: dated as they should be.
                const int interval = 1 + i % 3;
                const int day = 1 + i % 4;
                period = QStringLiteral("d;%1").arg(interval);
                start = at(2024, 1, day, 9);
                due = at(2024, 1, day, 17);
                if ((friday.day() - day) % interval == 0)
                    expected << id;
            } else if (i % 3 == 0) {
                // Due on a Saturday, on Mondays, Wednesdays and Fridays.
                period = QStringLiteral("w;1;1,3,5");
                // Repair moves these to Monday the 8th, and Friday is a listed weekday, so each is
                // both expected and repaired; 166 of the 500 rows from 1000 on fall here.
                start = at(2024, 1, 6, 9);
                due = at(2024, 1, 6, 17);
                expected << id;
                repaired << id;
            } else if (i % 3 == 1) {
                // A start without a due: the read stops these 167 series, row 1000 among them.
                period = QStringLiteral("d;4");
                start = at(2024, 1, 1, 9);
                stopped << id;
            } else {
                // Monthly from 12 December reaches Friday 12 January without any repair; the
                // remaining 167 rows.
                period = QStringLiteral("m;1");
                due = at(2023, 12, 12, 17);
                expected << id;
            }
            query.addBindValue(id);
            query.addBindValue(PredefinedDataHelper::DefaultZelvoBoxId);
            query.addBindValue(stored(start));
            query.addBindValue(stored(due));
            query.addBindValue(period);
            QVERIFY(query.exec());
        }
        QVERIFY(db.commit());
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("earlier run"));
    // The store reloads to see the rows it did not write.
    m_store->reloadDatabase();
    QSignalSpy updated(m_store, &DatabaseHandler::taskUpdated);

    // The first read, a count, does all the writes: one for each stopped or repaired series and
    // none for the rest.
    QCOMPARE(m_helper->repeatedDayTaskCount(friday), expected.size());
    QCOMPARE(updated.count(), stopped.size() + repaired.size());
    // The second read returns the expected ids and writes nothing more; since Friday is after
    // Today, every Due falls on the Friday itself.
    const QList<QVariantMap *> occurrences = m_helper->getRepeatedDayTasks(friday);
    QStringList ids;
    for (const QVariantMap *occurrence : occurrences) {
        ids << occurrence->value(RecordKey::Id).toString();
        QCOMPARE(occurrence->value(RecordKey::Due).toDateTime().date(), friday);
    }
    qDeleteAll(occurrences);
    ids.sort();
    QCOMPARE(ids, expected);
    QCOMPARE(updated.count(), stopped.size() + repaired.size());
    for (const QString &id : qAsConst(stopped))
        QCOMPARE(m_store->getTaskById(id)->value(RecordKey::Period).toString(), QString());
    for (const QString &id : qAsConst(repaired)) {
        QCOMPARE(m_store->getTaskById(id)->value(RecordKey::Due).toDateTime(), at(2024, 1, 8, 17));
        QCOMPARE(m_store->getTaskById(id)->value(RecordKey::Start).toDateTime(), at(2024, 1, 8, 9));
    }
}

void TestRepeatedTaskHelper::hasRepeatedTasks()
{
    // d;3 from the 1st meets the 4th, w;1 from Tuesday the 2nd meets Tuesday the 9th, and neither
    // meets Friday the 5th.
    createTask(QStringLiteral("d;3"), at(2024, 1, 1, 9), at(2024, 1, 1, 17));
    createTask(QStringLiteral("w;1"), QDateTime(), at(2024, 1, 2, 17));
    QVERIFY(m_helper->hasRepeatedTasks(QDate(2024, 1, 4)));
    QVERIFY(m_helper->hasRepeatedTasks(QDate(2024, 1, 9)));
    QVERIFY(!m_helper->hasRepeatedTasks(QDate(2024, 1, 5)));
    // An invalid date has no occurrences.
    QVERIFY(!m_helper->hasRepeatedTasks(QDate()));
}

// The occurrences of a task due long ago, day by day over a later stretch,
// are exactly the dates reached by stepping the rule from the due date, one
// completion after the other.
void TestRepeatedTaskHelper::occurrencesMatchTheSteps_data()
{
    QTest::addColumn<QString>("period");
    QTest::addColumn<QDate>("due");

    // The rows due in 2016 step through years of occurrences before the window; the later rows
    // fall inside it.
    QTest::newRow("every 3 days") << QStringLiteral("d;3") << QDate(2016, 2, 27);
    QTest::newRow("every 2 weeks") << QStringLiteral("w;2") << QDate(2016, 3, 1);
    QTest::newRow("Monday, Wednesday, Friday") << QStringLiteral("w;1;1,3,5") << QDate(2016, 2, 29);
    QTest::newRow("Tuesday and Sunday every 3 weeks") << QStringLiteral("w;3;2,7") << QDate(2016, 1, 3);
    QTest::newRow("Sunday every 2 weeks") << QStringLiteral("w;2;7") << QDate(2016, 5, 1);
    QTest::newRow("monthly on the 15th") << QStringLiteral("m;1") << QDate(2016, 1, 15);
    QTest::newRow("every 5 months on the 28th") << QStringLiteral("m;5") << QDate(2016, 2, 28);
    // From the 31st the steps fall back in short months, as occurrences_data shows.
    QTest::newRow("monthly on the 31st") << QStringLiteral("m;1") << QDate(2016, 1, 31);
    QTest::newRow("every 2 months on the 30th") << QStringLiteral("m;2") << QDate(2016, 8, 30);
    // Due within the days looked at: the occurrences start the day after.
    QTest::newRow("every 3 days from within") << QStringLiteral("d;3") << QDate(2026, 1, 10);
    QTest::newRow("every 2 weeks from within") << QStringLiteral("w;2") << QDate(2026, 2, 3);
    QTest::newRow("Monday, Wednesday, Friday from a Wednesday within")
        << QStringLiteral("w;1;1,3,5") << QDate(2026, 1, 14);
    QTest::newRow("Sunday every 2 weeks from within") << QStringLiteral("w;2;7") << QDate(2026, 1, 4);
    QTest::newRow("monthly on the 31st from within") << QStringLiteral("m;1") << QDate(2026, 1, 31);
}

void TestRepeatedTaskHelper::occurrencesMatchTheSteps()
{
    QFETCH(QString, period);
    QFETCH(QDate, due);
    // Start at 08:00 and due at 09:00 on the same day are already in order, so no repair should
    // happen.
    QVERIFY(!createTask(period, QDateTime(due, QTime(8, 0), Qt::UTC), QDateTime(due, QTime(9, 0), Qt::UTC)).isEmpty());
    QSignalSpy updated(m_store, &DatabaseHandler::taskUpdated);

    // RepeatRule is the reference: the expected days are every nextDate result from the due that
    // falls between 1 December 2025 and 31 March 2026.
    const RepeatRule rule(period);
    const QDate first(2025, 12, 1);
    const QDate last(2026, 3, 31);
    QSet<QDate> stepped;
    // The due itself is left out because the walk starts from nextDate(due); an invalid result
    // ends the walk.
    for (QDate date = rule.nextDate(due); date.isValid() && date <= last; date = rule.nextDate(date)) {
        if (date >= first)
            stepped.insert(date);
    }
    // An empty set would let every check below pass without testing anything.
    QVERIFY(!stepped.isEmpty());
    // Each day in the window, asked on its own, must match whether it is in the stepped set.
    for (QDate day = first; day <= last; day = day.addDays(1))
        QVERIFY2(m_helper->hasRepeatedTasks(day) == stepped.contains(day), qPrintable(day.toString(Qt::ISODate)));
    // Counted for the whole span at once (as a calendar's month), the same days.
    const QVector<int> counts = m_helper->repeatedDayTaskCounts(first, static_cast<int>(first.daysTo(last)) + 1);
    // The window has 121 days; index i of the counts is the day first.addDays(i), and with one
    // task each count is 1 on a stepped day and 0 otherwise.
    for (int i = 0; i < counts.size(); ++i)
        QVERIFY2(counts.at(i) == (stepped.contains(first.addDays(i)) ? 1 : 0),
                 qPrintable(first.addDays(i).toString(Qt::ISODate)));
    // Reading occurrences writes nothing for a task whose dates are in order.
    QCOMPARE(updated.count(), 0);
}

// The occurrences read after a change of the store follow it, whichever way
// the tasks changed: nothing of an earlier read is used once they have.
void TestRepeatedTaskHelper::occurrencesFollowTheStore_data()
{
    QTest::addColumn<StoreChange>("change");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QStringList>("names");

    const QDate wednesday(2024, 1, 3);
    const QDate thursday(2024, 1, 4);
    const QStringList a{QStringLiteral("A")};
    // Each row names the tasks expected on the day after the change; task A runs every other day
    // from Monday the 1st.
    QTest::newRow("due moved") << StoreChange::DueMoved << wednesday << QStringList();
    // Moved to Tuesday the 2nd, d;2 now meets Thursday the 4th and no longer Wednesday the 3rd.
    QTest::newRow("due moved, the new day") << StoreChange::DueMoved << thursday << a;
    // B is daily from the 2nd, so it meets Thursday, while A does not.
    QTest::newRow("task created") << StoreChange::TaskCreated << thursday << QStringList{QStringLiteral("B")};
    QTest::newRow("task created, both") << StoreChange::TaskCreated << wednesday
                                        << QStringList{QStringLiteral("A"), QStringLiteral("B")};
    QTest::newRow("task removed") << StoreChange::TaskRemoved << wednesday << QStringList();
    QTest::newRow("rule changed") << StoreChange::RuleChanged << thursday << a;
    // Completing moves the series itself onto Wednesday the 3rd, which is then the task and not an
    // occurrence; Friday the 5th is still an occurrence.
    QTest::newRow("series completed: its next due day") << StoreChange::SeriesCompleted << wednesday << QStringList();
    QTest::newRow("series completed: after it") << StoreChange::SeriesCompleted << QDate(2024, 1, 5) << a;
    QTest::newRow("refreshed after a write elsewhere")
        << StoreChange::RefreshedAfterWrite << wednesday << QStringList();
    QTest::newRow("refreshed after a write elsewhere, the new day")
        << StoreChange::RefreshedAfterWrite << thursday << a;
    QTest::newRow("reloaded") << StoreChange::Reloaded << wednesday << QStringList();
    QTest::newRow("reloaded, the new day") << StoreChange::Reloaded << thursday << a;
    // The task's parent changes but its dates do not, so Wednesday still has A, and the occurrence
    // must show the new parent.
    QTest::newRow("refiled under another project") << StoreChange::Refiled << wednesday << a;
}

void TestRepeatedTaskHelper::occurrencesFollowTheStore()
{
    QFETCH(StoreChange, change);
    QFETCH(QDate, day);
    QFETCH(QStringList, names);

    // Every other day from Monday 1 January: Wednesday, Friday, ...
    const QVariantMap task{{RecordKey::Id, ObjectRecords::createId()},
                           {RecordKey::Name, QStringLiteral("A")},
                           {RecordKey::Parent, PredefinedDataHelper::instance()->zelvoBoxId()},
                           {RecordKey::Period, QStringLiteral("d;2")},
                           {RecordKey::Start, at(2024, 1, 1, 9)},
                           {RecordKey::Due, at(2024, 1, 1, 17)}};
    // Created with the map's own id, so id below is known without reading the taskAdded signal.
    QVERIFY(m_store->createTask(task));
    const QString id = task.value(RecordKey::Id).toString();
    // Read before the change, for the days the rows look at.
    QCOMPARE(m_helper->repeatedDayTaskCount(QDate(2024, 1, 3)), 1);
    QCOMPARE(m_helper->repeatedDayTaskCount(QDate(2024, 1, 4)), 0);
    QCOMPARE(m_helper->repeatedDayTaskCount(QDate(2024, 1, 5)), 1);

    // Copies the stored task, lays the given fields over it and writes the whole record back
    // through updateTask.
    auto updated = [&](const QVariantMap &changes) {
        QVariantMap record = *m_store->getTaskById(id);
        for (auto it = changes.cbegin(); it != changes.cend(); ++it)
            record.insert(it.key(), it.value());
        return m_store->updateTask(record);
    };
    // Tuesday 2 January, as seconds, written to the file behind the store's back.
    const QVariantList moveInFile{at(2024, 1, 2, 9).toSecsSinceEpoch(), at(2024, 1, 2, 17).toSecsSinceEpoch(), id};
    const QString moveStatement = QStringLiteral("UPDATE task SET start = ?, due = ? WHERE id = ?");
    switch (change) {
    case StoreChange::DueMoved:
        QVERIFY(updated({{RecordKey::Start, at(2024, 1, 2, 9)}, {RecordKey::Due, at(2024, 1, 2, 17)}}));
        break;
    case StoreChange::TaskCreated:
        QVERIFY(m_store->createTask({{RecordKey::Name, QStringLiteral("B")},
                                     {RecordKey::Parent, PredefinedDataHelper::instance()->zelvoBoxId()},
                                     {RecordKey::Period, QStringLiteral("d;1")},
                                     {RecordKey::Start, at(2024, 1, 2, 9)},
                                     {RecordKey::Due, at(2024, 1, 2, 17)}}));
        break;
    case StoreChange::TaskRemoved:
        QVERIFY(updated({{RecordKey::State, DeletedObjectState}}));
        break;
    case StoreChange::RuleChanged:
        QVERIFY(updated({{RecordKey::Period, QStringLiteral("d;1")}}));
        break;
    case StoreChange::SeriesCompleted:
        // The store rolls the series on to Wednesday.
        QVERIFY(updated({{RecordKey::State, CompletedObjectState}}));
        break;
    case StoreChange::RefreshedAfterWrite:
        // The write goes through the store's core query; the store is told of it only by
        // updateTasksCache for that one id.
        QVERIFY(m_store->core()->executeQuery(moveStatement, moveInFile));
        m_store->updateTasksCache({id});
        break;
    case StoreChange::Reloaded:
        QVERIFY(m_store->core()->executeQuery(moveStatement, moveInFile));
        // The same write, picked up this time by a full reload instead.
        m_store->reloadDatabase();
        break;
    case StoreChange::Refiled:
        QVERIFY(m_store->updateTaskParents(PredefinedDataHelper::instance()->zelvoBoxId(), QStringLiteral("p-other")));
        break;
    }

    // The count, the yes/no answer and the full list must all agree with the row, so none of the
    // three may answer from before the change.
    QCOMPARE(m_helper->repeatedDayTaskCount(day), names.size());
    QCOMPARE(m_helper->hasRepeatedTasks(day), !names.isEmpty());
    const QList<QVariantMap *> occurrences = m_helper->getRepeatedDayTasks(day);
    QStringList found;
    for (const QVariantMap *occurrence : occurrences) {
        found << occurrence->value(RecordKey::Name).toString();
        // Made from the task as the store holds it now.
        const QVariantMap *stored = m_store->getTaskById(occurrence->value(RecordKey::Id).toString());
        QVERIFY(stored);
        // Parent and rule are compared with the stored task, which catches an occurrence built
        // from an older copy, such as the old parent in the refiled row.
        QCOMPARE(occurrence->value(RecordKey::Parent), stored->value(RecordKey::Parent));
        QCOMPARE(occurrence->value(RecordKey::Period), stored->value(RecordKey::Period));
    }
    qDeleteAll(occurrences);
    found.sort();
    QCOMPARE(found, names);
}

void TestRepeatedTaskHelper::completeOccurrence_data()
{
    QTest::addColumn<QString>("period");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QDateTime>("nextStart");
    QTest::addColumn<QDateTime>("nextDue");

    const QString threeDays = QStringLiteral("d;3");
    // d;3 from 1 January has occurrences on the 4th, 10th and 16th; completing one moves the
    // series three days past it, to the 7th, 13th or 19th.
    QTest::newRow("past occurrence") << threeDays << QDate(2024, 1, 4) << at(2024, 1, 7, 9) << at(2024, 1, 7, 17);
    QTest::newRow("today's occurrence") << threeDays << Today << at(2024, 1, 13, 9) << at(2024, 1, 13, 17);
    // Completing a future occurrence moves the series past it, skipping the earlier occurrences in
    // between.
    QTest::newRow("future occurrence") << threeDays << QDate(2024, 1, 16) << at(2024, 1, 19, 9) << at(2024, 1, 19, 17);
    // The rule stays as another client wrote it; the series rolls as for the stored form.
    QTest::newRow("weekdays out of order, Friday's occurrence")
        << QStringLiteral("w;1;5,1") << QDate(2024, 1, 5) << at(2024, 1, 8, 9) << at(2024, 1, 8, 17);
    // 3,01,1 reads as Monday and Wednesday, so completing Monday the 8th moves the series to
    // Wednesday the 10th.
    QTest::newRow("weekday listed twice and zero-padded, Monday's occurrence")
        << QStringLiteral("w;1;3,01,1") << QDate(2024, 1, 8) << at(2024, 1, 10, 9) << at(2024, 1, 10, 17);
}

void TestRepeatedTaskHelper::completeOccurrence()
{
    QFETCH(QString, period);
    QFETCH(QDate, day);
    QFETCH(QDateTime, nextStart);
    QFETCH(QDateTime, nextDue);

    const QString id = createTask(period, at(2024, 1, 1, 9), at(2024, 1, 1, 17));
    // Types are set on the series before completion, so that afterwards they can be checked to be
    // still with the series.
    m_helper->setDueDateReminder(id, NotificationManager::Hour);
    m_helper->setStartDateReminder(id, NotificationManager::AtTimeOfEvent);
    std::unique_ptr<QVariantMap> occurrence(occurrenceOf(id, day));
    QVERIFY(occurrence);

    QSignalSpy completed(m_helper.get(), &RepeatedTaskHelper::repeatedTaskCompleted);
    QSignalSpy added(m_store, &DatabaseHandler::taskAdded);
    // One completion must store one new task and emit repeatedTaskCompleted once.
    m_helper->completeRepeatedTask(*occurrence);

    QCOMPARE(completed.count(), 1);
    QCOMPARE(added.count(), 1);
    // The copy's id is read from the taskAdded argument, the map of the new task.
    const QString copyId = added.first().at(0).toMap().value(RecordKey::Id).toString();
    QVERIFY(!copyId.isEmpty());
    QVERIFY(copyId != id);
    const QVariantMap *copy = m_store->getTaskById(copyId);
    QVERIFY(copy);
    // The copy is a plain completed task on the occurrence's day: no rule, no Repeated or FakeDue
    // key, and the same name and parent.
    QCOMPARE(copy->value(RecordKey::State).toInt(), int(CompletedObjectState));
    QCOMPARE(copy->value(RecordKey::Period).toString(), QString());
    QCOMPARE(copy->value(RecordKey::Name).toString(), QString(QStringLiteral("Task ") + period));
    QCOMPARE(copy->value(RecordKey::Parent).toString(), PredefinedDataHelper::instance()->zelvoBoxId());
    QCOMPARE(copy->value(RecordKey::Start).toDateTime(), QDateTime(day, QTime(9, 0), Qt::UTC));
    QCOMPARE(copy->value(RecordKey::Due).toDateTime(), QDateTime(day, QTime(17, 0), Qt::UTC));
    QVERIFY(!copy->contains(RecordKey::Repeated));
    QVERIFY(!copy->contains(RecordKey::FakeDue));

    // The series moves on past the completed occurrence and stays active.
    const QVariantMap *series = m_store->getTaskById(id);
    // The series stays open with its rule and moves to the next occurrence after the one
    // completed.
    QCOMPARE(series->value(RecordKey::State).toInt(), int(DefaultObjectState));
    QCOMPARE(series->value(RecordKey::Period).toString(), period);
    QCOMPARE(series->value(RecordKey::Start).toDateTime(), nextStart);
    QCOMPARE(series->value(RecordKey::Due).toDateTime(), nextDue);

    // The reminder types stay with the series; the copy has none.
    QCOMPARE(m_helper->getDueDateReminders(id), QVariantList{int(NotificationManager::Hour)});
    QCOMPARE(m_helper->getStartDateReminders(id), QVariantList{int(NotificationManager::AtTimeOfEvent)});
    QVERIFY(m_helper->getDueDateReminders(copyId).isEmpty());
}

void TestRepeatedTaskHelper::completeOccurrenceOfRemovedTask_data()
{
    QTest::addColumn<int>("state");
    // Both removed states must block a completion.
    QTest::newRow("removed") << int(DeletedObjectState);
    QTest::newRow("completed and removed") << int(CompletedAndDeletedObjectState);
}

void TestRepeatedTaskHelper::completeOccurrenceOfRemovedTask()
{
    QFETCH(int, state);

    const QString id = createTask(QStringLiteral("d;1"), at(2024, 1, 1, 9), at(2024, 1, 1, 17));
    m_helper->setDueDateReminder(id, NotificationManager::Day);
    std::unique_ptr<QVariantMap> occurrence(occurrenceOf(id, QDate(2024, 1, 5)));
    QVERIFY(occurrence);

    // The user interface still shows the occurrence when the task is removed.
    QVariantMap removed = *m_store->getTaskById(id);
    removed.insert(RecordKey::State, state);
    QVERIFY(m_store->updateTask(removed));

    QSignalSpy completed(m_helper.get(), &RepeatedTaskHelper::repeatedTaskCompleted);
    QSignalSpy added(m_store, &DatabaseHandler::taskAdded);
    QSignalSpy updated(m_store, &DatabaseHandler::taskUpdated);
    // Completing an occurrence of a task whose stored state is removed does nothing: no signals
    // and, after a reload, the same state and due.
    m_helper->completeRepeatedTask(*occurrence);

    QCOMPARE(completed.count(), 0);
    QCOMPARE(added.count(), 0);
    QCOMPARE(updated.count(), 0);
    m_store->reloadDatabase();
    const QVariantMap *stored = m_store->getTaskById(id);
    QVERIFY(stored);
    QCOMPARE(stored->value(RecordKey::State).toInt(), state);
    QCOMPARE(stored->value(RecordKey::Due).toDateTime(), at(2024, 1, 1, 17));
    QVERIFY(m_store->getActiveRepeatedTasks().isEmpty());
    QVERIFY(!m_helper->hasRepeatedTasks(QDate(2024, 1, 5)));
}

void TestRepeatedTaskHelper::seriesStaysWhenCopyIsNotStored()
{
    const QString id = createTask(QStringLiteral("d;1"), at(2024, 1, 1, 9), at(2024, 1, 1, 17));
    std::unique_ptr<QVariantMap> occurrence(occurrenceOf(id, QDate(2024, 1, 5)));
    QVERIFY(occurrence);
    // The store refuses a task without a name.
    occurrence->remove(RecordKey::Name);

    QSignalSpy completed(m_helper.get(), &RepeatedTaskHelper::repeatedTaskCompleted);
    QSignalSpy updated(m_store, &DatabaseHandler::taskUpdated);
    // The store refuses the nameless copy, and the series must not move on without it: no
    // completion signal, no update, due still on the 1st, occurrence on the 5th still there.
    m_helper->completeRepeatedTask(*occurrence);

    QCOMPARE(completed.count(), 0);
    QCOMPARE(updated.count(), 0);
    QCOMPARE(m_store->getTaskById(id)->value(RecordKey::Due).toDateTime(), at(2024, 1, 1, 17));
    std::unique_ptr<QVariantMap> again(occurrenceOf(id, QDate(2024, 1, 5)));
    QVERIFY(again);
}

void TestRepeatedTaskHelper::completeIgnoresWhatIsNoSeries()
{
    const QString id = createTask(QStringLiteral("d;1"), at(2024, 1, 1, 9), at(2024, 1, 1, 17));
    QSignalSpy added(m_store, &DatabaseHandler::taskAdded);
    QSignalSpy updated(m_store, &DatabaseHandler::taskUpdated);

    // An empty rule: the call returns true and neither adds nor updates a task.
    QVariantMap withoutPeriod = *m_store->getTaskById(id);
    withoutPeriod.insert(RecordKey::Period, QString());
    QVERIFY(m_helper->completeRepeatedTask(withoutPeriod));

    QVariantMap unknown = *m_store->getTaskById(id);
    // A fresh id that the store does not hold: the call returns false.
    unknown.insert(RecordKey::Id, ObjectRecords::createId());
    QVERIFY(!m_helper->completeRepeatedTask(unknown));

    QCOMPARE(added.count(), 0);
    QCOMPARE(updated.count(), 0);
}

void TestRepeatedTaskHelper::completeWithoutNextOccurrence_data()
{
    QTest::addColumn<QString>("period");
    QTest::addColumn<QDateTime>("due");
    QTest::addColumn<QDateTime>("nextDue");

    const QDateTime none;
    // 2 January 2024 is a Tuesday. No next due: completed like a task without repetition.
    const QDateTime tuesday = at(2024, 1, 2, 17);
    // None of these rules gives a next due, so completing marks the task itself completed.
    QTest::newRow("interval 0") << "d;0" << tuesday << none;
    QTest::newRow("negative interval") << "d;-2" << tuesday << none;
    QTest::newRow("weekdays with interval 0") << "w;0;1,3" << tuesday << none;
    QTest::newRow("interval that is no number") << "m;x" << tuesday << none;
    QTest::newRow("unknown unit") << "y;1" << tuesday << none;
    // Daily but without a due date, so there is nothing to step from.
    QTest::newRow("no due date") << "d;1" << none << none;
    // Monday, Wednesday and Friday with the due on Tuesday the 2nd steps to Wednesday the 3rd, so
    // this row completes as a series.
    QTest::newRow("Mon/Wed/Fri due on a Tuesday moves to Wednesday") << "w;1;1,3,5" << tuesday << at(2024, 1, 3, 17);
}

void TestRepeatedTaskHelper::completeWithoutNextOccurrence()
{
    QFETCH(QString, period);
    QFETCH(QDateTime, due);
    QFETCH(QDateTime, nextDue);

    // Created without a start, so only the due matters here.
    const QString id = createTask(period, QDateTime(), due);
    QVERIFY(!id.isEmpty());
    QSignalSpy completed(m_helper.get(), &RepeatedTaskHelper::repeatedTaskCompleted);
    QSignalSpy added(m_store, &DatabaseHandler::taskAdded);

    // Completed from the stored task itself, not from an occurrence map.
    m_helper->completeRepeatedTask(*m_store->getTaskById(id));

    // The reload reads the file again before the checks.
    m_store->reloadDatabase();
    const QVariantMap *stored = m_store->getTaskById(id);
    QVERIFY(stored);
    if (nextDue.isValid()) {
        // The series moves on, and a completed copy stands for the done one.
        QCOMPARE(added.count(), 1);
        QCOMPARE(completed.count(), 1);
        QCOMPARE(stored->value(RecordKey::State).toInt(), int(DefaultObjectState));
        QCOMPARE(stored->value(RecordKey::Due).toDateTime(), nextDue);
        return;
    }
    // The task itself is completed, once: no copy, dates as they were.
    QCOMPARE(added.count(), 0);
    QCOMPARE(completed.count(), 0);
    // The state is completed, rule and due are untouched, and the task no longer counts as an
    // active repeated task.
    QCOMPARE(stored->value(RecordKey::State).toInt(), int(CompletedObjectState));
    QCOMPARE(stored->value(RecordKey::Due).toDateTime(), due);
    QCOMPARE(stored->value(RecordKey::Period).toString(), period);
    QVERIFY(m_store->getActiveRepeatedTasks().isEmpty());
}

void TestRepeatedTaskHelper::reopenCompletedOccurrence_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<bool>("restart");
    QTest::addColumn<QStringList>("reminders");

    // The helper's clock says noon on the 10th: reminders before that are not scheduled.
    QTest::newRow("past occurrence") << QDate(2024, 1, 4) << false << QStringList();
    // The types are AtTimeOfEvent (0) on the start and Hour (4) on the due; on Today the 09:00
    // start already lies before the clock's noon while the 17:00 due does not, so only the due's
    // type is scheduled.
    QTest::newRow("today's occurrence") << Today << false << QStringList{QStringLiteral("due 4")};
    // Both dates on the 16th lie after the clock's noon on the 10th, so both types are scheduled;
    // on the 4th neither is.
    QTest::newRow("future occurrence") << QDate(2024, 1, 16) << false
                                       << QStringList{QStringLiteral("due 4"), QStringLiteral("start 0")};
    // Same as today's row, but the helper and the store connection are rebuilt between completing
    // and un-ticking, so the link from copy to series must outlast both objects.
    QTest::newRow("completed before a restart") << Today << true << QStringList{QStringLiteral("due 4")};
}

// Un-ticking the copy a completion stored undoes that completion: one open
// task on the occurrence's day, the series itself with its reminders.
void TestRepeatedTaskHelper::reopenCompletedOccurrence()
{
    QFETCH(QDate, day);
    QFETCH(bool, restart);
    QFETCH(QStringList, reminders);

    // Reminders are saved to a JSON file in the test directory; the bus connection named no-bus
    // names no connection that was opened, and the lambda fixes the manager's clock at the
    // helper's noon.
    NotificationManager notifications(m_dir->filePath(QStringLiteral("reminders.json")),
                                      QDBusConnection(QStringLiteral("no-bus")),
                                      [] { return QDateTime(Today, QTime(12, 0)); });
    m_helper->setNotificationManager(&notifications);
    const QString id = createTask(QStringLiteral("d;3"), at(2024, 1, 1, 9), at(2024, 1, 1, 17));
    m_helper->setStartDateReminder(id, NotificationManager::AtTimeOfEvent);
    m_helper->setDueDateReminder(id, NotificationManager::Hour);
    std::unique_ptr<QVariantMap> occurrence(occurrenceOf(id, day));
    QVERIFY(occurrence);
    QSignalSpy added(m_store, &DatabaseHandler::taskAdded);
    m_helper->completeRepeatedTask(*occurrence);
    QCOMPARE(added.count(), 1);
    const QString copyId = added.first().at(0).toMap().value(RecordKey::Id).toString();

    // Stands for a new run: destroys the helper, reconnects the store to the same file, and builds
    // a helper on the same INI file, clock and manager.
    if (restart) {
        m_helper.reset();
        m_store->disconnectDatabase();
        QVERIFY(m_store->connectDatabase(m_databasePath));
        m_helper = std::make_unique<RepeatedTaskHelper>(m_store,
                                                        m_dir->filePath(
                                                            QStringLiteral("repeated_tasks_reminders.ini")));
        m_helper->setClock(Clock([] { return QDateTime(Today, QTime(12, 0)); }));
        m_helper->setNotificationManager(&notifications);
    }
    // Un-ticking is passed as the copy's record with its state set back to the default.
    QVariantMap unticked = *m_store->getTaskById(copyId);
    unticked.insert(RecordKey::State, int(DefaultObjectState));
    QVERIFY(m_helper->reopenCompletedOccurrence(unticked));

    m_store->reloadDatabase();
    const QVariantMap *copy = m_store->getTaskById(copyId);
    // The copy may be gone from the store or kept with its deleted bit set; either one counts.
    QVERIFY2(!copy || (copy->value(RecordKey::State).toInt() & DeletedObjectState), "the completed copy went");
    const QVariantMap *series = m_store->getTaskById(id);
    QCOMPARE(series->value(RecordKey::State).toInt(), int(DefaultObjectState));
    QCOMPARE(series->value(RecordKey::Period).toString(), QString(QStringLiteral("d;3")));
    // The series goes back to the occurrence's day, 09:00 to 17:00, as if that occurrence had
    // never been completed.
    QCOMPARE(series->value(RecordKey::Start).toDateTime(), QDateTime(day, QTime(9, 0), Qt::UTC));
    QCOMPARE(series->value(RecordKey::Due).toDateTime(), QDateTime(day, QTime(17, 0), Qt::UTC));
    std::unique_ptr<QVariantMap> reopened(occurrenceOf(id, day));
    QVERIFY2(!reopened, "the series stands on that day itself, with no occurrence beside it");

    QStringList scheduled;
    // Checks each type from AtTimeOfEvent to TwoDays against the series' own start and due,
    // recording for example "due 4" for Hour on the due.
    for (int type = NotificationManager::AtTimeOfEvent; type <= NotificationManager::TwoDays; ++type) {
        const auto reminderType = NotificationManager::NotificationType(type);
        if (notifications.hasScheduledNotification({{RecordKey::Id, id},
                                                    {QStringLiteral("STARTDATE"), series->value(RecordKey::Start)}},
                                                   reminderType))
            scheduled.append(QStringLiteral("start %1").arg(type));
        if (notifications.hasScheduledNotification({{RecordKey::Id, id},
                                                    {QStringLiteral("DUEDATE"), series->value(RecordKey::Due)}},
                                                   reminderType))
            scheduled.append(QStringLiteral("due %1").arg(type));
    }
    scheduled.sort();
    QCOMPARE(scheduled, reminders);
    // The total must equal the expected list, so no reminder for any other date or task is
    // waiting.
    QCOMPARE(notifications.notificationCount(), reminders.size());
    // The second call fails, because the first one already undid this completion.
    QVERIFY2(!m_helper->reopenCompletedOccurrence(unticked), "a completion is undone once");
}

void TestRepeatedTaskHelper::reopenLeavesAMovedSeries_data()
{
    QTest::addColumn<QString>("since");
    QTest::newRow("the next occurrence completed too") << QStringLiteral("completed");
    QTest::newRow("the series' dates edited") << QStringLiteral("edited");
    QTest::newRow("the series removed") << QStringLiteral("removed");
    QTest::newRow("a task completed by hand") << QStringLiteral("by hand");
}

// Where undoing would also undo what happened to the series since, the copy
// is left to be un-ticked as an ordinary task and the series stays.
void TestRepeatedTaskHelper::reopenLeavesAMovedSeries()
{
    QFETCH(QString, since);

    const QString id = createTask(QStringLiteral("d;3"), at(2024, 1, 1, 9), at(2024, 1, 1, 17));
    // Completing the 4th moves the series to the 7th and stores the copy.
    std::unique_ptr<QVariantMap> occurrence(occurrenceOf(id, QDate(2024, 1, 4)));
    QVERIFY(occurrence);
    QSignalSpy added(m_store, &DatabaseHandler::taskAdded);
    m_helper->completeRepeatedTask(*occurrence);
    QString copyId = added.first().at(0).toMap().value(RecordKey::Id).toString();

    QVariantMap series = *m_store->getTaskById(id);
    if (since == QLatin1String("completed")) {
        // An occurrence of the moved series on the 13th; completing it moves the series again, so
        // undoing the first completion would also rewind the second.
        std::unique_ptr<QVariantMap> next(occurrenceOf(id, QDate(2024, 1, 13)));
        QVERIFY(next);
        m_helper->completeRepeatedTask(*next);
    } else if (since == QLatin1String("edited")) {
        series.insert(RecordKey::Due, at(2024, 1, 8, 18));
        QVERIFY(m_store->updateTask(series));
    } else if (since == QLatin1String("removed")) {
        series.insert(RecordKey::State, int(DeletedObjectState));
        QVERIFY(m_store->updateTask(series));
    } else {
        // A task made by hand without a rule and then completed; no completion stored it, and
        // copyId switches to it.
        QVERIFY(m_store->createTask({{RecordKey::Name, QStringLiteral("Task d;3")},
                                     {RecordKey::Parent, PredefinedDataHelper::instance()->zelvoBoxId()},
                                     {RecordKey::Due, at(2024, 1, 4, 17)}}));
        copyId = added.last().at(0).toMap().value(RecordKey::Id).toString();
        QVariantMap completed = *m_store->getTaskById(copyId);
        completed.insert(RecordKey::State, int(CompletedObjectState));
        QVERIFY(m_store->updateTask(completed));
    }
    // A snapshot of the series, or an empty map if the store no longer has it, used to show the
    // refused reopen left it untouched.
    const QVariantMap seriesBefore = m_store->getTaskById(id) ? *m_store->getTaskById(id) : QVariantMap();
    QSignalSpy updated(m_store, &DatabaseHandler::taskUpdated);
    QVariantMap unticked = *m_store->getTaskById(copyId);
    unticked.insert(RecordKey::State, int(DefaultObjectState));

    // Refused in every row: it returns false, writes no update, and the copy stays completed.
    QVERIFY(!m_helper->reopenCompletedOccurrence(unticked));
    QCOMPARE(updated.count(), 0);
    QCOMPARE(m_store->getTaskById(copyId)->value(RecordKey::State).toInt(), int(CompletedObjectState));
    if (!seriesBefore.isEmpty())
        QCOMPARE(*m_store->getTaskById(id), seriesBefore);
}

void TestRepeatedTaskHelper::reminderLists()
{
    // The reminder type must be registered with the meta-type system under this name.
    QVERIFY(QMetaType::type("NotificationManager::NotificationType") != QMetaType::UnknownType);
    const QString file = m_dir->filePath(QStringLiteral("repeated_tasks_reminders.ini"));
    const QString t = createTask(QStringLiteral("d;1"), QDateTime(), at(2024, 1, 1, 17));
    const QString u = createTask(QStringLiteral("w;1"), QDateTime(), at(2024, 1, 1, 17));

    QVERIFY(m_helper->getDueDateReminders(t).isEmpty());
    // Types are appended in call order and duplicates are kept: Hour, Day, Day gives 4, 7, 7.
    m_helper->setDueDateReminder(t, NotificationManager::Hour);
    m_helper->setDueDateReminder(t, NotificationManager::Day);
    m_helper->setDueDateReminder(t, NotificationManager::Day);
    m_helper->setStartDateReminder(t, NotificationManager::TwoDays);
    m_helper->setStartDateReminder(u, NotificationManager::FiveMinutes);
    QCOMPARE(m_helper->getDueDateReminders(t), (QVariantList{4, 7, 7}));
    QCOMPARE(m_helper->getStartDateReminders(t), (QVariantList{8}));

    // Flushed at once, as one text per key.
    QFile raw(file);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    const QByteArray text = raw.readAll();
    // A list is saved as one comma-joined value under due_<id> or start_<id>, quoted when it holds
    // commas; a single type is saved bare.
    QVERIFY2(text.contains(QStringLiteral("due_%1=\"4,7,7\"").arg(t).toUtf8()), text.constData());
    QVERIFY2(text.contains(QStringLiteral("start_%1=8").arg(t).toUtf8()), text.constData());

    // A new helper over the same file reads the same lists.
    RepeatedTaskHelper reopened(m_store, file);
    // A second helper over the same INI file reads the same due list back.
    QCOMPARE(reopened.getDueDateReminders(t), (QVariantList{4, 7, 7}));

    // An empty id removes nothing and never gets a list of its own.
    m_helper->removeAllReminders(QString());
    QCOMPARE(m_helper->getStartDateReminders(t), (QVariantList{8}));
    m_helper->setDueDateReminder(QString(), NotificationManager::Hour);
    QVERIFY(m_helper->getDueDateReminders(QString()).isEmpty());

    // Removing all of t's reminders takes both its keys from the file, leaving only u's start
    // list.
    m_helper->removeAllReminders(t);
    QVERIFY(m_helper->getDueDateReminders(t).isEmpty());
    QVERIFY(m_helper->getStartDateReminders(t).isEmpty());
    QCOMPARE(m_helper->getStartDateReminders(u), (QVariantList{1}));
    QSettings settings(file, QSettings::IniFormat);
    QCOMPARE(settings.allKeys(), QStringList{QStringLiteral("start_") + u});
}

void TestRepeatedTaskHelper::reminderListsReadHandEditedValues()
{
    const QString a = createTask(QStringLiteral("d;1"), QDateTime(), at(2024, 1, 1, 17));
    const QString file = m_dir->filePath(QStringLiteral("edited.ini"));
    QFile raw(file);
    QVERIFY(raw.open(QIODevice::WriteOnly));
    // Written by hand: the due list unquoted, and the start list quoted with one element that is
    // no number.
    raw.write(QStringLiteral("[General]\ndue_%1=4,7\nstart_%1=\"2,x\"\n").arg(a).toUtf8());
    raw.close();

    RepeatedTaskHelper helper(m_store, file);
    // Both forms are read as lists, and the unreadable x becomes 0.
    QCOMPARE(helper.getDueDateReminders(a), (QVariantList{4, 7}));
    QCOMPARE(helper.getStartDateReminders(a), (QVariantList{2, 0}));
    // Setting a type appends it to the list read from the file: ThreeHours adds 6.
    helper.setDueDateReminder(a, NotificationManager::ThreeHours);
    QCOMPARE(helper.getDueDateReminders(a), (QVariantList{4, 7, 6}));
}

void TestRepeatedTaskHelper::listsOfRemovedTasksGo_data()
{
    QTest::addColumn<StoreRemoval>("removal");
    QTest::addColumn<bool>("restart");
    QTest::addColumn<bool>("listsGo");

    // The update queue takes the reminders of a task it removes; a project's
    // removal or completion, or a removal the program did not make, has no
    // such step for each task.
    QTest::newRow("task removed") << StoreRemoval::Task << false << true;
    QTest::newRow("task removed, completed") << StoreRemoval::CompletedTask << false << true;
    QTest::newRow("its project removed") << StoreRemoval::Project << false << true;
    QTest::newRow("its folder removed") << StoreRemoval::Folder << false << true;
    // A completed project is the only row where the removed task keeps its lists.
    QTest::newRow("its project completed") << StoreRemoval::ProjectCompleted << false << false;
    QTest::newRow("removed by another connection, store reloaded") << StoreRemoval::Outside << false << true;
    // The only restart row: the removal happens while the helper is gone and the store is
    // disconnected.
    QTest::newRow("removed while the program was closed") << StoreRemoval::Outside << true << true;
}

// GIVEN two repeating tasks with reminder types and reminders waiting, one
// of them completed once (its series notes the copy), WHEN one of them goes
// from the store in any way THEN its lists and its note go at once, or at the
// next start for a removal the program did not see, and so do its reminders
// where no update queue took them; a task completed with its project keeps its
// lists but not its reminders; the other task keeps everything.
void TestRepeatedTaskHelper::listsOfRemovedTasksGo()
{
    QFETCH(StoreRemoval, removal);
    QFETCH(bool, restart);
    QFETCH(bool, listsGo);

    NotificationManager notifications(m_dir->filePath(QStringLiteral("reminders.json")),
                                      QDBusConnection(QStringLiteral("no-bus")),
                                      [] { return QDateTime(Today, QTime(12, 0)); });
    m_helper->setNotificationManager(&notifications);
    const QString file = m_dir->filePath(QStringLiteral("repeated_tasks_reminders.ini"));
    // A folder holds a project that holds the task that goes, so removing either parent reaches
    // the task.
    const QString folder = ObjectRecords::createId();
    const QString project = ObjectRecords::createId();
    QVERIFY(m_store->createProject({{RecordKey::Id, folder},
                                    {RecordKey::Name, QStringLiteral("Home")},
                                    {RecordKey::Folder, true},
                                    {RecordKey::Parent, QString()}}));
    QVERIFY(m_store->createProject({{RecordKey::Id, project},
                                    {RecordKey::Name, QStringLiteral("Garden")},
                                    {RecordKey::Folder, false},
                                    {RecordKey::Parent, folder}}));
    const QString gone = ObjectRecords::createId();
    QVERIFY(m_store->createTask({{RecordKey::Id, gone},
                                 {RecordKey::Name, QStringLiteral("Water the lawn")},
                                 {RecordKey::Parent, project},
                                 {RecordKey::Period, QStringLiteral("d;3")},
                                 {RecordKey::Due, at(2024, 1, 1, 17)}}));
    // The task that stays sits in the box, outside the folder.
    const QString kept = createTask(QStringLiteral("w;1"), QDateTime(), at(2024, 1, 1, 17));
    // Each task gets a start list, a due list and one scheduled Day reminder for 20 January.
    for (const QString &id : {gone, kept}) {
        m_helper->setStartDateReminder(id, NotificationManager::Hour);
        m_helper->setDueDateReminder(id, NotificationManager::Day);
        notifications.scheduleNotification({{RecordKey::Id, id},
                                            {RecordKey::Name, QStringLiteral("Reminded")},
                                            {NotificationHelper::DueDateKey, at(2024, 1, 20, 17)}},
                                           NotificationManager::Day);
    }
    QStringList waiting = notifications.scheduledTaskIds();
    waiting.sort();
    QStringList both{gone, kept};
    both.sort();
    QCOMPARE(waiting, both);
    std::unique_ptr<QVariantMap> occurrence(occurrenceOf(gone, QDate(2024, 1, 4)));
    QVERIFY(occurrence);
    // Completing once adds the series' note about the copy to the INI file.
    QVERIFY(m_helper->completeRepeatedTask(*occurrence));
    QSettings before(file, QSettings::IniFormat);
    // Five keys: start and due for both tasks, and the completed_ note of the task that goes.
    QCOMPARE(before.allKeys().size(), 5);

    if (restart) {
        m_helper.reset();
        m_store->disconnectDatabase();
    }
    // The Task cases write the task's own state, the project cases write the parent's state, and
    // Outside writes the file through another connection.
    switch (removal) {
    case StoreRemoval::Task:
    case StoreRemoval::CompletedTask: {
        QVariantMap task = *m_store->getTaskById(gone);
        task.insert(RecordKey::State,
                    int(removal == StoreRemoval::Task ? DeletedObjectState : CompletedAndDeletedObjectState));
        QVERIFY(m_store->updateTask(task));
        break;
    }
    case StoreRemoval::Project:
    case StoreRemoval::ProjectCompleted:
    case StoreRemoval::Folder: {
        QVariantMap parent = *m_store->getProjectById(removal == StoreRemoval::Folder ? folder : project);
        parent.insert(RecordKey::State,
                      int(removal == StoreRemoval::ProjectCompleted ? CompletedObjectState : DeletedObjectState));
        QVERIFY(m_store->updateProject(parent));
        break;
    }
    case StoreRemoval::Outside: {
        // As another connection (the sync engine's) leaves the file.
        QVERIFY(removeOutside(m_databasePath, gone));
        // Without a restart the store reloads to see the other connection's write; with one, the
        // next connect reads it.
        if (!restart)
            m_store->reloadDatabase();
        break;
    }
    }
    if (restart) {
        QVERIFY(m_store->connectDatabase(m_databasePath));
        // The new helper is given the manager at construction instead of through
        // setNotificationManager.
        m_helper = std::make_unique<RepeatedTaskHelper>(m_store, file, &notifications);
    }

    QSettings after(file, QSettings::IniFormat);
    QStringList keys = after.allKeys();
    keys.sort();
    QStringList expected{QStringLiteral("due_") + kept, QStringLiteral("start_") + kept};
    // Only the completed-project row keeps the three keys of the task that went.
    if (!listsGo)
        expected = QStringList{QStringLiteral("completed_") + gone, QStringLiteral("due_") + gone,
                               QStringLiteral("start_") + gone}
            + expected;
    expected.sort();
    QCOMPARE(keys, expected);
    QCOMPARE(m_helper->getDueDateReminders(gone).isEmpty(), listsGo);
    QCOMPARE(m_helper->getDueDateReminders(kept), QVariantList{int(NotificationManager::Day)});
    // In the Task rows, reminders are left to the update queue and not checked here; in all other
    // rows only the kept task's reminder may wait.
    if (removal != StoreRemoval::Task && removal != StoreRemoval::CompletedTask)
        QCOMPARE(notifications.scheduledTaskIds(), QStringList{kept});
    // Detaches the local manager, which is destroyed at the end of this function, while the helper
    // lives on until cleanup().
    m_helper->setNotificationManager(nullptr);
}

// The completed copy of an occurrence removed: the series forgets it, and
// keeps its own lists.
void TestRepeatedTaskHelper::removedCopyLeavesTheSeriesNote()
{
    const QString file = m_dir->filePath(QStringLiteral("repeated_tasks_reminders.ini"));
    const QString id = createTask(QStringLiteral("d;3"), QDateTime(), at(2024, 1, 1, 17));
    m_helper->setDueDateReminder(id, NotificationManager::Hour);
    std::unique_ptr<QVariantMap> occurrence(occurrenceOf(id, QDate(2024, 1, 4)));
    QVERIFY(occurrence);
    QSignalSpy added(m_store, &DatabaseHandler::taskAdded);
    QVERIFY(m_helper->completeRepeatedTask(*occurrence));
    QCOMPARE(added.count(), 1);
    QVariantMap copy = added.first().at(0).toMap();
    // The copy is marked completed and removed through the store.
    copy.insert(RecordKey::State, int(CompletedAndDeletedObjectState));
    QVERIFY(m_store->updateTask(copy));

    QSettings after(file, QSettings::IniFormat);
    // Only the series' due list remains: the completed_ note went with the copy, and the series
    // never had a start list.
    QCOMPARE(after.allKeys(), QStringList{QStringLiteral("due_") + id});
}

void TestRepeatedTaskHelper::secondDayKeepsTheRemindersOfTasksStillThere_data()
{
    QTest::addColumn<SecondDayStart>("start");

    QTest::newRow("the store connects, then the helper opens its lists") << SecondDayStart::StoreFirst;
    QTest::newRow("the helper opens its lists, then the store connects") << SecondDayStart::HelperFirst;
}

// GIVEN the second day: the file holds, as an earlier run left them, a
// waiting repeating task, a removed one and one completed with its project,
// each with its reminder lists and a reminder waiting WHEN the program's
// pieces start on it THEN the waiting task keeps its lists and its reminder,
// and those of the other two go (the completed one keeps its lists).
void TestRepeatedTaskHelper::secondDayKeepsTheRemindersOfTasksStillThere()
{
    QFETCH(SecondDayStart, start);

    const QString file = m_dir->filePath(QStringLiteral("repeated_tasks_reminders.ini"));
    const QString remindersFile = m_dir->filePath(QStringLiteral("reminders.json"));
    const auto clock = [] { return QDateTime(Today, QTime(12, 0)); };
    // Starts with nothing connected, as a program is before its first read.
    m_helper.reset();
    m_store->disconnectDatabase();

    QStringList ids;
    {
        // StoredRows writes the rows straight into the file; the block closes it before the store
        // connects.
        StoredRows rows(m_databasePath);
        QVERIFY(rows.isOpen());
        const QString garden = rows.addProject({{RecordKey::Name, QStringLiteral("Garden")},
                                                {RecordKey::Parent, QString()},
                                                {RecordKey::State, int(CompletedObjectState)}});
        QVERIFY(!garden.isEmpty());
        // Three tasks: one open in the box, one removed in the box, and one completed under the
        // completed Garden project.
        const QList<QPair<QString, int>> tasks{{PredefinedDataHelper::DefaultZelvoBoxId, DefaultObjectState},
                                               {PredefinedDataHelper::DefaultZelvoBoxId, DeletedObjectState},
                                               {garden, CompletedObjectState}};
        for (const auto &task : tasks) {
            ids.append(rows.addTask({{RecordKey::Name, QStringLiteral("Water the roses")},
                                     {RecordKey::Parent, task.first},
                                     {RecordKey::State, task.second},
                                     {RecordKey::Period, QStringLiteral("d;2")},
                                     {RecordKey::Due, at(2024, 1, 20, 17)}}));
            QVERIFY(!ids.constLast().isEmpty());
        }
    }
    const QString &waiting = ids.at(0);
    const QString &removed = ids.at(1);
    const QString &completed = ids.at(2);
    // Lists written by hand: start_ holds a single type and due_ a quoted list.
    QFile lists(file);
    QVERIFY(lists.open(QIODevice::WriteOnly));
    lists.write("[General]\n");
    for (const QString &id : qAsConst(ids))
        lists.write(QStringLiteral("start_%1=4\ndue_%1=\"4,7\"\n").arg(id).toUtf8());
    lists.close();
    const auto request = [](const QString &id) {
        return QVariantMap{{RecordKey::Id, id},
                           {RecordKey::Name, QStringLiteral("Water the roses")},
                           {NotificationHelper::DueDateKey, at(2024, 1, 20, 17)}};
    };
    {
        // An earlier manager schedules a Day reminder for each task and goes out of scope, leaving
        // three reminders in the JSON file.
        NotificationManager earlier(remindersFile, QDBusConnection(QStringLiteral("no-bus")), clock);
        for (const QString &id : qAsConst(ids))
            earlier.scheduleNotification(request(id), NotificationManager::Day);
        QCOMPARE(earlier.notificationCount(), 3);
    }

    // The manager of this run reads the three reminders back from the file.
    NotificationManager notifications(remindersFile, QDBusConnection(QStringLiteral("no-bus")), clock);
    if (start == SecondDayStart::StoreFirst)
        QVERIFY(m_store->connectDatabase(m_databasePath));
    m_helper = std::make_unique<RepeatedTaskHelper>(m_store, file, &notifications);
    // With the helper first, nothing may be dropped before the store has loaded, so three
    // reminders still wait.
    if (start == SecondDayStart::HelperFirst) {
        QCOMPARE(notifications.notificationCount(), 3);
        QVERIFY(m_store->connectDatabase(m_databasePath));
    }

    // Once both have started, in either order, only the waiting task's reminder remains.
    QCOMPARE(notifications.scheduledTaskIds(), QStringList{waiting});
    QVERIFY(notifications.hasScheduledNotification(request(waiting), NotificationManager::Day));
    QCOMPARE(m_helper->getDueDateReminders(waiting), (QVariantList{4, 7}));
    QCOMPARE(m_helper->getStartDateReminders(waiting), QVariantList{4});
    QVERIFY(m_helper->getDueDateReminders(removed).isEmpty());
    // The completed task keeps its lists, though its reminder went.
    QCOMPARE(m_helper->getDueDateReminders(completed), (QVariantList{4, 7}));
    // What the next start finds.
    NotificationManager next(remindersFile, QDBusConnection(QStringLiteral("no-bus")), clock);
    // A third manager over the same JSON file sees only one reminder, so the drop was saved to the
    // file.
    QCOMPARE(next.scheduledTaskIds(), QStringList{waiting});
    m_helper->setNotificationManager(nullptr);
}

// GIVEN a repeating task with its lists and a reminder waiting, and another
// program holding the file locked WHEN the store reloads and cannot read the
// file THEN nothing of the task goes; once a reload reads it whole, a task
// removed meanwhile loses its lists and the waiting one keeps them.
void TestRepeatedTaskHelper::failedReloadDropsNothing()
{
    NotificationManager notifications(m_dir->filePath(QStringLiteral("reminders.json")),
                                      QDBusConnection(QStringLiteral("no-bus")),
                                      [] { return QDateTime(Today, QTime(12, 0)); });
    m_helper->setNotificationManager(&notifications);
    const QString waiting = createTask(QStringLiteral("d;1"), QDateTime(), at(2024, 1, 20, 17));
    const QString removed = createTask(QStringLiteral("w;1"), QDateTime(), at(2024, 1, 20, 17));
    for (const QString &id : {waiting, removed}) {
        m_helper->setDueDateReminder(id, NotificationManager::Day);
        notifications.scheduleNotification({{RecordKey::Id, id},
                                            {RecordKey::Name, QStringLiteral("Reminded")},
                                            {NotificationHelper::DueDateKey, at(2024, 1, 20, 17)}},
                                           NotificationManager::Day);
    }
    // The store reports a whole load before the file is locked.
    QVERIFY(m_store->isLoadedWhole());

    QVERIFY(removeOutside(m_databasePath, removed));
    const QString name = QStringLiteral("lock holder");
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        other.setDatabaseName(m_databasePath);
        QVERIFY(other.open());
        // An exclusive transaction on another connection keeps the store from reading the file
        // during this reload.
        QVERIFY(QSqlQuery(other).exec(QStringLiteral("BEGIN EXCLUSIVE")));
        m_store->reloadDatabase();
        // The reload did not complete, and isLoadedWhole reports it.
        QVERIFY(!m_store->isLoadedWhole());
        QVERIFY(QSqlQuery(other).exec(QStringLiteral("COMMIT")));
        other.close();
    }
    // removeDatabase comes after the block, once the QSqlDatabase object is destroyed.
    QSqlDatabase::removeDatabase(name);
    // After the failed reload both tasks keep their lists and both reminders wait, though one task
    // is already removed in the file.
    for (const QString &id : {waiting, removed})
        QCOMPARE(m_helper->getDueDateReminders(id), QVariantList{int(NotificationManager::Day)});
    QCOMPARE(notifications.notificationCount(), 2);

    // With the lock released this reload reads the file whole, so the removed task loses its lists
    // and its reminder.
    m_store->reloadDatabase();
    QVERIFY(m_store->isLoadedWhole());
    QCOMPARE(m_helper->getDueDateReminders(waiting), QVariantList{int(NotificationManager::Day)});
    QVERIFY(m_helper->getDueDateReminders(removed).isEmpty());
    QCOMPARE(notifications.scheduledTaskIds(), QStringList{waiting});
    m_helper->setNotificationManager(nullptr);
}

// Runs the tests with a QCoreApplication and no GUI; the included moc file holds the Q_OBJECT code
// for the class declared in this .cpp.
QTEST_GUILESS_MAIN(TestRepeatedTaskHelper)
#include "tst_repeatedtaskhelper.moc"
