/*
 * Tests `DayPlanHelper` with an injected clock: the lambda passed to its constructor stands for
 * the current time. One group checks today, tomorrow and the yesterday and same-day questions
 * around midnights and a New York clock change. The other checks which local day `taskDay` gives a
 * task: its DUE, else its START, else today.
 */
#include "dayplanhelper.h"

#include <QtTest>

namespace {

QDateTime local(int year, int month, int day, int hour = 0, int minute = 0)
{
    // Built in the process's own zone, so `local(y, m, d)` is that day's local midnight, the value
    // the helper's day answers are compared with.
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::LocalTime);
}

// A task's date: the wall-clock time in the UTC fields.
QDateTime wallClock(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::UTC);
}

} // namespace

class TestDayPlanHelper : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void days_data();
    void days();
    void taskDay_data();
    void taskDay();
};

void TestDayPlanHelper::days_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QDateTime>("today");
    QTest::addColumn<QDateTime>("tomorrow");

    QTest::newRow("a minute after midnight") << local(2026, 3, 10, 0, 1) << local(2026, 3, 10) << local(2026, 3, 11);
    QTest::newRow("a minute before midnight") << local(2026, 3, 10, 23, 59) << local(2026, 3, 10) << local(2026, 3, 11);
    QTest::newRow("the year's last evening") << local(2026, 12, 31, 22, 0) << local(2026, 12, 31) << local(2027, 1, 1);
    // New York moves its clocks on 8 March 2026.
    QTest::newRow("the eve of a clock change") << local(2026, 3, 7, 12, 0) << local(2026, 3, 7) << local(2026, 3, 8);
    // This day is 23 hours long in New York, yet tomorrow is still expected at local 00:00 on 9
    // March.
    QTest::newRow("the day of a clock change") << local(2026, 3, 8, 12, 0) << local(2026, 3, 8) << local(2026, 3, 9);
}

void TestDayPlanHelper::days()
{
    QFETCH(QDateTime, now);
    QFETCH(QDateTime, today);
    QFETCH(QDateTime, tomorrow);

    // The lambda captures `now` by value, so every question below sees the same fixed instant.
    const DayPlanHelper days(nullptr, [now] { return now; });
    QCOMPARE(days.today(), today);
    QCOMPARE(days.tomorrow(), tomorrow);
    QVERIFY(days.isToday(today));
    QVERIFY(days.isToday(now));
    QVERIFY(!days.isToday(tomorrow));
    QVERIFY(days.isYesterday(today.addDays(-1)));
    // 23:59 on the day before today still counts as yesterday, so the whole day is covered, not
    // just its midnight.
    QVERIFY(days.isYesterday(local(today.date().addDays(-1).year(), today.date().addDays(-1).month(),
                                   today.date().addDays(-1).day(), 23, 59)));
    QVERIFY(!days.isYesterday(today));
    QVERIFY(!days.isYesterday(today.addDays(-2)));
    // Invalid date-times answer false here and in `isSameDay`, even when both sides are invalid.
    QVERIFY(!days.isYesterday(QDateTime()));
    QVERIFY(days.isSameDay(today, now));
    QVERIFY(!days.isSameDay(today, tomorrow));
    QVERIFY(!days.isSameDay(QDateTime(), QDateTime()));
}

void TestDayPlanHelper::taskDay_data()
{
    QTest::addColumn<QVariantMap>("task");
    QTest::addColumn<QDateTime>("day");

    // 23:30 in the UTC fields would fall on 3 March if converted to a zone east of UTC. Expecting
    // 2 March shows that `taskDay` reads the fields as a local wall-clock time.
    const QDateTime lateDue = wallClock(2026, 3, 2, 23, 30);
    const QDateTime earlyStart = wallClock(2026, 2, 27, 0, 15);
    QTest::newRow("due late in the evening: that day in every zone")
        << QVariantMap{{QStringLiteral("DUE"), lateDue}, {QStringLiteral("START"), earlyStart}} << local(2026, 3, 2);
    QTest::newRow("only a start early in the morning: its day")
        << QVariantMap{{QStringLiteral("START"), earlyStart}} << local(2026, 2, 27);
    // The fixed clock reads 09:00, but the expected day is 10 March at midnight.
    QTest::newRow("no dates: today") << QVariantMap{{QStringLiteral("NAME"), QStringLiteral("Call")}}
                                     << local(2026, 3, 10);
    // A DUE that is present but invalid is passed over for START.
    QTest::newRow("an unreadable due: the start")
        << QVariantMap{{QStringLiteral("DUE"), QDateTime()}, {QStringLiteral("START"), earlyStart}}
        << local(2026, 2, 27);
}

void TestDayPlanHelper::taskDay()
{
    QFETCH(QVariantMap, task);
    QFETCH(QDateTime, day);

    const DayPlanHelper days(nullptr, [] { return local(2026, 3, 10, 9, 0); });
    QCOMPARE(days.taskDay(task), day);
}

QTEST_GUILESS_MAIN(TestDayPlanHelper)
#include "tst_dayplanhelper.moc"
