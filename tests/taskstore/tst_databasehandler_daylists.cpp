/*
 * Seeds a copied template SQLite file with a fixed set of tasks around 10 March 2026 and checks
 * the store's day lists and active and overdue counts against hand-worked expectations.
 * initTestCase writes the rows through its own connection, closes and removes that connection,
 * then builds the store, sets its clock to 10:00 local time on 10 March and only then connects it
 * to the file. The data-driven slots feed dates or moments to the store. Two further slots swap in
 * a UTC instant with setClock, expect results that depend on the TZ variable, and restore the
 * standard clock with resetClock.
 */
#include "databasehandler.h"
#include "predefineddatahelper.h"
#include "storetestdata.h"
#include "testsupport.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using StoreTestData::sortedIdsOf;

// Parent of every seeded task, and the project whose overdue count is checked.
const QString Inbox = PredefinedDataHelper::DefaultZelvoBoxId;

// A stored date: the seconds of the wall-clock fields read as UTC.
QVariant at(int month, int day, int hour, int minute = 0)
{
    // The year is fixed at 2026, so at(3, 10, 9) gives the seconds of 2026-03-10 09:00 UTC.
    return QDateTime(QDate(2026, month, day), QTime(hour, minute), Qt::UTC).toSecsSinceEpoch();
}

// Each date column is a QVariant so a row can bind '', 0, a negative number or NULL (an empty
// QVariant). States used: 0 open, 2 done, 1 and 3 removed; rows in states 1 and 3 appear in no
// expected list.
struct Task
{
    QString id;
    int state;
    QVariant start;
    QVariant due;
    QVariant period;
};

} // namespace

// GIVEN tasks around Tuesday 10 March 2026, "now" being 10:00 local time that
// day, WHEN the day lists and counts are read, THEN every time zone gives the
// same answers, the dates being wall-clock fields held as UTC.
class TestDayLists : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QString path = TestSupport::copyTemplateDatabase(m_dir.path());
        QVERIFY(!path.isEmpty());
        {
            // The braces end `seed` before removeDatabase runs; Qt warns if a connection is
            // removed while a QSqlDatabase still refers to it.
            QSqlDatabase seed = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("seed"));
            seed.setDatabaseName(path);
            QVERIFY(seed.open());
            // Binds '' rather than NULL, and the two differ: overdue (period '') is in today's
            // list while overdue-period-null (period NULL) is not.
            const QString empty = QStringLiteral("");
            // overdue-repeating is left out of today's list but is listed on 9 March, its due day,
            // like any task due then.
            const QList<Task> tasks{
                {QStringLiteral("overdue"), 0, empty, at(3, 9, 12), empty},
                {QStringLiteral("overdue-repeating"), 0, empty, at(3, 9, 12), QStringLiteral("d;1")},
                {QStringLiteral("overdue-period-null"), 0, empty, at(3, 3, 9), QVariant()},
                {QStringLiteral("today-0900"), 0, empty, at(3, 10, 9), empty},
                {QStringLiteral("today-1100"), 0, empty, at(3, 10, 11), empty},
                {QStringLiteral("today-2330"), 0, empty, at(3, 10, 23, 30), empty},
                {QStringLiteral("tomorrow-0030"), 0, empty, at(3, 11, 0, 30), empty},
                {QStringLiteral("in-three-days"), 0, empty, at(3, 13, 12), empty},
                {QStringLiteral("in-three-days-starts-later"), 0, at(3, 12, 8), at(3, 13, 12), empty},
                {QStringLiteral("started-yesterday"), 0, at(3, 9, 8), empty, empty},
                {QStringLiteral("no-dates"), 0, empty, empty, empty},
                {QStringLiteral("zero-dates"), 0, 0, 0, empty},
                {QStringLiteral("zero-due-started"), 0, at(3, 9, 8), 0, empty},
                // A due date out of range reads as none: never overdue, listed as undated.
                {QStringLiteral("negative-due-started"), 0, at(3, 9, 8), -60, empty},
                {QStringLiteral("done-today"), 2, empty, at(3, 10, 8), empty},
                {QStringLiteral("done-yesterday"), 2, empty, at(3, 9, 12), empty},
                {QStringLiteral("done-removed-yesterday"), 3, empty, at(3, 9, 12), empty},
                {QStringLiteral("removed-today"), 1, empty, at(3, 10, 9), empty},
            };
            QSqlQuery query(seed);
            // Name, context and timestamp are constant, so only the bound columns vary between
            // rows.
            QVERIFY(query.prepare(QStringLiteral("INSERT INTO task (id, name, parent, state, start, due, period, "
                                                 "context, timestamp) VALUES (?, 'n', ?, ?, ?, ?, ?, '', '1')")));
            for (const Task &task : tasks) {
                query.addBindValue(task.id);
                query.addBindValue(Inbox);
                query.addBindValue(task.state);
                query.addBindValue(task.start);
                query.addBindValue(task.due);
                query.addBindValue(task.period);
                QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
            }
            seed.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("seed"));

        // The clock is set before connectDatabase, so the store has 10:00 on 10 March as "now"
        // before it opens the file.
        m_store = std::make_unique<DatabaseHandler>(QStringLiteral("tst_daylists"));
        resetClock();
        QVERIFY(m_store->connectDatabase(path));
    }

    // Releases the store before m_dir deletes the directory that holds its file.
    void cleanupTestCase() { m_store.reset(); }

    void dayList_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QStringList>("ids");

        QTest::newRow("yesterday: everything due that day but removed ones")
            << QDate(2026, 3, 9)
            << QStringList{QStringLiteral("done-yesterday"), QStringLiteral("overdue"),
                           QStringLiteral("overdue-repeating")};
        // tomorrow-0030 is here because its due falls after the day and it has no start.
        // in-three-days-starts-later is not, because its start on 12 March is past the day's end.
        // no-dates and zero-dates have neither date, so they are missing.
        QTest::newRow("today: overdue, due, started and due later, completed today")
            << QDate(2026, 3, 10)
            << QStringList{QStringLiteral("done-today"),           QStringLiteral("in-three-days"),
                           QStringLiteral("negative-due-started"), QStringLiteral("overdue"),
                           QStringLiteral("started-yesterday"),    QStringLiteral("today-0900"),
                           QStringLiteral("today-1100"),           QStringLiteral("today-2330"),
                           QStringLiteral("tomorrow-0030"),        QStringLiteral("zero-due-started")};
        // The overdue tasks drop out because only today's list takes tasks due on earlier days.
        QTest::newRow("tomorrow") << QDate(2026, 3, 11)
                                  << QStringList{QStringLiteral("in-three-days"),
                                                 QStringLiteral("negative-due-started"),
                                                 QStringLiteral("started-yesterday"), QStringLiteral("tomorrow-0030"),
                                                 QStringLiteral("zero-due-started")};
        QTest::newRow("the start day of a later task")
            << QDate(2026, 3, 12)
            << QStringList{QStringLiteral("in-three-days"), QStringLiteral("in-three-days-starts-later"),
                           QStringLiteral("negative-due-started"), QStringLiteral("started-yesterday"),
                           QStringLiteral("zero-due-started")};
        QTest::newRow("the due day") << QDate(2026, 3, 13)
                                     << QStringList{QStringLiteral("in-three-days"),
                                                    QStringLiteral("in-three-days-starts-later"),
                                                    QStringLiteral("negative-due-started"),
                                                    QStringLiteral("started-yesterday"),
                                                    QStringLiteral("zero-due-started")};
        // Only tasks with a start on 9 March and a due that reads as none stay listed on every
        // later day.
        QTest::newRow("after every due day")
            << QDate(2026, 3, 14)
            << QStringList{QStringLiteral("negative-due-started"), QStringLiteral("started-yesterday"),
                           QStringLiteral("zero-due-started")};
        // An invalid date gives an empty list rather than any day's tasks.
        QTest::newRow("invalid date") << QDate() << QStringList();
    }

    void dayList()
    {
        QFETCH(QDate, date);
        QFETCH(QStringList, ids);
        QCOMPARE(sortedIdsOf(m_store->getDayTasks(date)), ids);
    }

    void dayCounts_data()
    {
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<int>("active");
        QTest::addColumn<int>("overdue");

        // At 10:00 the active tasks are today-1100 and today-2330, and the overdue ones are
        // overdue and today-0900. tomorrow-0030 is due the next day, so it is neither.
        QTest::newRow("today 10:00: 9:00 and last day's task overdue, 11:00 and 23:30 ahead")
            << QDateTime(QDate(2026, 3, 10), QTime(10, 0)) << 2 << 2;
        // At 23:45 the overdue tasks are overdue, today-0900, today-1100 and today-2330, which
        // makes 4.
        QTest::newRow("today 23:45: everything of the day is overdue")
            << QDateTime(QDate(2026, 3, 10), QTime(23, 45)) << 0 << 4;
        QTest::newRow("yesterday 13:00: both of its tasks overdue, the completed one not counted")
            << QDateTime(QDate(2026, 3, 9), QTime(13, 0)) << 0 << 2;
        // in-three-days and in-three-days-starts-later are both due at 12:00 on 13 March, so at
        // 11:00 they count as active.
        QTest::newRow("the due day 11:00: two tasks still ahead")
            << QDateTime(QDate(2026, 3, 13), QTime(11, 0)) << 2 << 0;
        QTest::newRow("invalid") << QDateTime() << 0 << 0;
    }

    void dayCounts()
    {
        QFETCH(QDateTime, moment);
        QFETCH(int, active);
        QFETCH(int, overdue);
        QCOMPARE(m_store->getActiveDayTaskCount(moment), active);
        QCOMPARE(m_store->getOverdueDayTaskCount(moment), overdue);
    }

    // The store's "today" is the local date of its clock's instant. The 10 March list includes the
    // overdue task only when that local date is 10 March.
    void todayIsTheLocalDate()
    {
        // 02:00 UTC on 10 March is still the evening of 9 March in New York.
        const QDateTime instant(QDate(2026, 3, 10), QTime(2, 0), Qt::UTC);
        const QDate localToday = instant.toLocalTime().date();
        // Only a run in New York pins the local date; other zones check that the list agrees with
        // whatever date they have.
        if (qgetenv("TZ") == "America/New_York")
            QCOMPARE(localToday, QDate(2026, 3, 9));
        m_store->setClock(Clock([instant] { return instant; }));

        // The overdue clause belongs to today's list only.
        const bool overdueListed =
            sortedIdsOf(m_store->getDayTasks(QDate(2026, 3, 10))).contains(QStringLiteral("overdue"));
        QCOMPARE(overdueListed, localToday == QDate(2026, 3, 10));
        resetClock();
    }

    void projectOverdueCountReadsTheLocalWallClock()
    {
        // 06:30 UTC is 09:30 in Moscow: only there is the 9:00 task overdue.
        m_store->setClock(Clock([] { return QDateTime(QDate(2026, 3, 10), QTime(6, 30), Qt::UTC); }));
        // Three open tasks are due before 10 March. In Moscow it is already 09:30, so today-0900
        // is overdue as well, which makes 4.
        const int expected = qgetenv("TZ") == "Europe/Moscow" ? 4 : 3;
        QCOMPARE(m_store->getProjectOverdueTaskCount(Inbox), expected);
        resetClock();
    }

private:
    // Runs at the end of each slot that changes the clock, so later slots see 10:00 local on 10
    // March again. A failed check before that call leaves the other clock in place.
    void resetClock()
    {
        m_store->setClock(Clock([] { return QDateTime(QDate(2026, 3, 10), QTime(10, 0), Qt::LocalTime); }));
    }

    // Declared before m_store, so on destruction the store goes first and the directory after it.
    QTemporaryDir m_dir;
    std::unique_ptr<DatabaseHandler> m_store;
};

QTEST_GUILESS_MAIN(TestDayLists)
#include "tst_databasehandler_daylists.moc"
