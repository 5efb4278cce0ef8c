/*
 * Qt Test cases fixing the contract of DateLogic's static helpers for calendar days, wall-clock
 * values and repetition rules. wallClock builds UTC date-times whose fields stand for a local
 * wall-clock reading, localDay builds real local-time moments, and days turns integers into the
 * QVariantList of ISO weekdays that the rule helpers take. Rules travel as strings made of a unit
 * letter, an interval and optional comma-separated weekdays, joined by semicolons. The tests check
 * how these strings are built, parsed, validated and stepped forward. Several rows cross
 * daylight-saving changes, so results are compared on local dates rather than on elapsed seconds.
 */
#include "datelogic.h"

#include <QTest>

namespace {

// Qt::UTC value with a default time of 9:00, the tests' form of a stored wall-clock value;
// stepping it by days, weeks or months is expected to keep its hour and minute.
QVariant wallClock(int year, int month, int day, int hours = 9, int minutes = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hours, minutes), Qt::UTC);
}

// Real local-time moment with a default time of midnight, used where the result depends on the
// machine's time zone.
QVariant localDay(int year, int month, int day, int hours = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hours, 0), Qt::LocalTime);
}

// Keeps the given order and any repeats, so rows can pass unsorted or duplicated weekdays.
QVariantList days(std::initializer_list<int> list)
{
    QVariantList result;
    for (int day : list)
        result.append(day);
    return result;
}

} // namespace

// Slots come in _data and test pairs, and QtTest runs each test once per row of its _data
// function.
class TestDateLogic : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void onlyAValidDateTimeIsADate_data();
    void onlyAValidDateTimeIsADate();
    void calendarDaysCountOnTheCalendar_data();
    void calendarDaysCountOnTheCalendar();
    void wallClockValuesKeepTheirFields_data();
    void wallClockValuesKeepTheirFields();
    void dropAllowed_data();
    void dropAllowed();
    void periodString_data();
    void periodString();
    void weekdayOffset_data();
    void weekdayOffset();
    void nextPlainDate_data();
    void nextPlainDate();
    void nextWeekdayDate_data();
    void nextWeekdayDate();
    void repeatRule_data();
    void repeatRule();
    void nearestWeekday_data();
    void nearestWeekday();
    void wallClockOfKeepsTheLocalFieldsToTheMinute();
};

void TestDateLogic::onlyAValidDateTimeIsADate_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("date");

    QTest::newRow("a date-time") << wallClock(2026, 12, 20) << true;
    QTest::newRow("an invalid date-time") << QVariant(QDateTime()) << false;
    QTest::newRow("nothing") << QVariant() << false;
    // Only a valid QDateTime counts as a date: a string QVariant could convert and a plain number
    // of seconds are both rejected, so convertibility alone is not enough.
    QTest::newRow("a text that reads as a date") << QVariant(QStringLiteral("2026-12-20T09:00:00")) << false;
    QTest::newRow("seconds") << QVariant(qint64(1797500000)) << false;
}

void TestDateLogic::onlyAValidDateTimeIsADate()
{
    QFETCH(QVariant, value);
    QFETCH(bool, date);

    QCOMPARE(DateLogic::isDate(value), date);
}

void TestDateLogic::calendarDaysCountOnTheCalendar_data()
{
    QTest::addColumn<QVariant>("moment");
    QTest::addColumn<int>("days");
    QTest::addColumn<QDate>("expected");

    // addDays returns the start of the day rather than the input time moved by whole days, so
    // 23:00 with 0 days gives midnight of the same date.
    QTest::newRow("the day itself, late in the evening") << localDay(2026, 12, 20, 23) << 0 << QDate(2026, 12, 20);
    QTest::newRow("tomorrow") << localDay(2026, 12, 20, 12) << 1 << QDate(2026, 12, 21);
    QTest::newRow("over the year end") << localDay(2026, 12, 31) << 1 << QDate(2027, 1, 1);
    // A day of 23 or 25 hours is still one day.
    QTest::newRow("over the European change to summer time") << localDay(2026, 3, 28) << 2 << QDate(2026, 3, 30);
    QTest::newRow("over the American change to winter time") << localDay(2026, 10, 31) << 2 << QDate(2026, 11, 2);
    // Negative counts go back across the month start: the 5th of March minus 7 gives 26 February
    // in this non-leap year.
    QTest::newRow("back a week") << localDay(2026, 3, 5) << -7 << QDate(2026, 2, 26);
}

void TestDateLogic::calendarDaysCountOnTheCalendar()
{
    QFETCH(QVariant, moment);
    QFETCH(int, days);
    QFETCH(QDate, expected);

    const QDateTime day = DateLogic::addDays(moment, days);

    // The result must be local midnight of the expected date.
    QCOMPARE(day.toLocalTime().date(), expected);
    QCOMPARE(day.toLocalTime().time(), QTime(0, 0));
    // sameDay must match any time on that local date, here 18:00, but not the following midnight,
    // so the day's end is exclusive.
    QVERIFY(DateLogic::sameDay(day, QDateTime(expected, QTime(18, 0), Qt::LocalTime)));
    QVERIFY(!DateLogic::sameDay(day, QDateTime(expected.addDays(1), QTime(0, 0), Qt::LocalTime)));
    // isoWeekday is read on the local date and numbered as QDate::dayOfWeek numbers it.
    QCOMPARE(DateLogic::isoWeekday(day), expected.dayOfWeek());
    // With no days added, dayOf must give the same midnight as addDays.
    if (days == 0)
        QCOMPARE(DateLogic::dayOf(moment), day);
}

void TestDateLogic::wallClockValuesKeepTheirFields_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("hours");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QDateTime>("expected");

    // Expected values are UTC with exactly the fields that were asked for, whatever the local
    // offset.
    QTest::newRow("an evening") << QDate(2026, 12, 20) << 18 << 30
                                << QDateTime(QDate(2026, 12, 20), QTime(18, 30), Qt::UTC);
    // At 2:30 on this date the local clock skips forward in European zones, yet the stored value
    // must still read 2:30.
    QTest::newRow("the hour the European change skips")
        << QDate(2026, 3, 29) << 2 << 30 << QDateTime(QDate(2026, 3, 29), QTime(2, 30), Qt::UTC);
    // Minutes beyond 59 are added instead of rejected: 23:00 plus 75 minutes is 00:15 on the next
    // day.
    QTest::newRow("minutes past the hour carry over")
        << QDate(2026, 12, 20) << 23 << 75 << QDateTime(QDate(2026, 12, 21), QTime(0, 15), Qt::UTC);
}

void TestDateLogic::wallClockValuesKeepTheirFields()
{
    QFETCH(QDate, date);
    QFETCH(int, hours);
    QFETCH(int, minutes);
    QFETCH(QDateTime, expected);

    // GIVEN the calendar day as a calendar hands it over: local midnight
    const QVariant day = DateLogic::dayOf(QDateTime(date, QTime(12, 0), Qt::LocalTime));

    // WHEN a time is set on it, THEN the value carries exactly that date and time in its UTC fields
    const QDateTime value = DateLogic::wallClockValue(day, hours, minutes);
    QCOMPARE(value, expected);

    // AND it reads back as the same calendar day, weekday and local wall-clock time
    QCOMPARE(DateLogic::dayOfWallClock(value).toLocalTime().date(), expected.date());
    // The weekday comes from the stored date, so in the carry-over row the weekday is that of the
    // following day.
    QCOMPARE(DateLogic::wallClockIsoWeekday(value), expected.date().dayOfWeek());
    // localMoment turns the stored fields back into a real local instant on the same date.
    const QDateTime moment = DateLogic::localMoment(value);
    QCOMPARE(moment.toLocalTime().date(), expected.date());
    const QDateTime plain(expected.date(), expected.time(), Qt::LocalTime);
    if (plain.isValid())
        QCOMPARE(moment.toLocalTime().time(), expected.time());
    else // in the skipped hour: the same time read with the offset before the change
        QCOMPARE(moment.toLocalTime().time(), expected.time().addSecs(3600));
}

void TestDateLogic::dropAllowed_data()
{
    QTest::addColumn<QVariant>("period");
    QTest::addColumn<QVariant>("day");
    QTest::addColumn<bool>("allowed");

    // 16 December 2026 is a Wednesday.
    QTest::newRow("no rule") << QVariant(QString()) << localDay(2026, 12, 31) << true;
    // An empty string and an invalid QVariant both mean no rule, and any day is allowed.
    QTest::newRow("no rule given at all") << QVariant() << localDay(2026, 12, 31) << true;
    // A daily rule places no limit on the day.
    QTest::newRow("daily") << QVariant(QStringLiteral("d;2")) << localDay(2026, 12, 31) << true;
    QTest::newRow("weekly without weekdays") << QVariant(QStringLiteral("w;1")) << localDay(2026, 12, 16) << true;
    // With weekdays listed, the drop day's ISO weekday must be one of them: Wednesday is 3, so 1,3
    // allows it and 1,5 does not.
    QTest::newRow("weekly on the weekday") << QVariant(QStringLiteral("w;1;1,3")) << localDay(2026, 12, 16) << true;
    QTest::newRow("weekly on another weekday")
        << QVariant(QStringLiteral("w;1;1,5")) << localDay(2026, 12, 16) << false;
    QTest::newRow("weekly on Sunday") << QVariant(QStringLiteral("w;2;7")) << localDay(2026, 12, 20) << true;
    // The order in which weekdays are listed does not matter.
    QTest::newRow("weekly, weekdays out of order")
        << QVariant(QStringLiteral("w;1;5,3")) << localDay(2026, 12, 16) << true;
    QTest::newRow("weekly, weekdays out of order, another day")
        << QVariant(QStringLiteral("w;1;5,1")) << localDay(2026, 12, 16) << false;
    // A monthly rule allows the 28th but not the 29th, a day that some months lack.
    QTest::newRow("monthly on the 28th") << QVariant(QStringLiteral("m;1")) << localDay(2026, 12, 28) << true;
    QTest::newRow("monthly on the 29th") << QVariant(QStringLiteral("m;1")) << localDay(2026, 12, 29) << false;
}

void TestDateLogic::dropAllowed()
{
    QFETCH(QVariant, period);
    QFETCH(QVariant, day);
    QFETCH(bool, allowed);

    QCOMPARE(DateLogic::dropAllowed(period, day), allowed);
}

void TestDateLogic::periodString_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("interval");
    QTest::addColumn<QVariantList>("weekdays");
    QTest::addColumn<QString>("expected");

    // Without a unit the result is empty, even though an interval and weekdays are given.
    QTest::newRow("none") << QString() << 3 << days({1}) << QString();
    QTest::newRow("days") << QStringLiteral("d") << 3 << QVariantList() << QStringLiteral("d;3");
    QTest::newRow("weeks") << QStringLiteral("w") << 1 << QVariantList() << QStringLiteral("w;1");
    // Weekdays are appended as a third, comma-joined field only when given: unit w, interval 2 and
    // days 1, 3, 7 give w;2;1,3,7.
    QTest::newRow("weeks on weekdays") << QStringLiteral("w") << 2 << days({1, 3, 7}) << QStringLiteral("w;2;1,3,7");
    QTest::newRow("months") << QStringLiteral("m") << 12 << QVariantList() << QStringLiteral("m;12");
}

void TestDateLogic::periodString()
{
    QFETCH(QString, unit);
    QFETCH(int, interval);
    QFETCH(QVariantList, weekdays);
    QFETCH(QString, expected);

    QCOMPARE(DateLogic::periodString(unit, interval, weekdays), expected);
}

void TestDateLogic::weekdayOffset_data()
{
    QTest::addColumn<int>("today");
    QTest::addColumn<QVariantList>("weekdays");
    QTest::addColumn<int>("offset");

    // The offset counts days forward from today's ISO weekday to the nearest chosen weekday, today
    // included.
    QTest::newRow("today is chosen") << 3 << days({1, 3}) << 0;
    QTest::newRow("later this week") << 3 << days({1, 5}) << 2;
    // List order does not matter: from 3, the days 6 and 4 give 1, the nearer one.
    QTest::newRow("chosen out of order") << 3 << days({6, 4}) << 1;
    // The count wraps into next week: from Friday, 5, with days 2 and 3, Tuesday is 2 - 5 + 7 = 4
    // days away.
    QTest::newRow("next week") << 5 << days({2, 3}) << 4;
    // Sunday, 7, to Monday, 1, is 1 day, while Monday to Sunday is 6.
    QTest::newRow("from Sunday") << 7 << days({1}) << 1;
    QTest::newRow("to Sunday") << 1 << days({7}) << 6;
}

void TestDateLogic::weekdayOffset()
{
    QFETCH(int, today);
    QFETCH(QVariantList, weekdays);
    QFETCH(int, offset);

    QCOMPARE(DateLogic::weekdayOffset(today, weekdays), offset);
}

void TestDateLogic::nextPlainDate_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("interval");
    QTest::addColumn<QVariant>("expected");

    // Day steps keep the time of day and cross the year end: three days after 30 December at 18:30
    // is 2 January at 18:30.
    QTest::newRow("days") << wallClock(2026, 12, 30, 18, 30) << QStringLiteral("d") << 3
                          << wallClock(2027, 1, 2, 18, 30);
    QTest::newRow("weeks") << wallClock(2026, 3, 25) << QStringLiteral("w") << 2 << wallClock(2026, 4, 8);
    // Month steps keep the day of the month when the target month has it.
    QTest::newRow("months") << wallClock(2026, 11, 28) << QStringLiteral("m") << 3 << wallClock(2027, 2, 28);
    // When the target month lacks that day, the excess runs into the next month: 31 January plus
    // one month is 3 March in this non-leap year, not clamped to the month's last day.
    QTest::newRow("a day past the month's end runs over")
        << wallClock(2026, 1, 31) << QStringLiteral("m") << 1 << wallClock(2026, 3, 3);
    // A missing unit or a missing value gives an invalid QVariant instead of a date.
    QTest::newRow("no unit") << wallClock(2026, 12, 20) << QString() << 1 << QVariant();
    QTest::newRow("no value") << QVariant() << QStringLiteral("d") << 1 << QVariant();
}

void TestDateLogic::nextPlainDate()
{
    QFETCH(QVariant, value);
    QFETCH(QString, unit);
    QFETCH(int, interval);
    QFETCH(QVariant, expected);

    const QVariant next = DateLogic::nextPlainDate(value, unit, interval);

    // An invalid expected value means the result must be invalid too; dates are compared only when
    // one is expected.
    QCOMPARE(next.isValid(), expected.isValid());
    if (expected.isValid())
        QCOMPARE(next.toDateTime(), expected.toDateTime());
}

void TestDateLogic::nextWeekdayDate_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("interval");
    QTest::addColumn<QVariantList>("weekdays");
    QTest::addColumn<QVariant>("expected");

    // 16 December 2026 is a Wednesday.
    QTest::newRow("the next chosen day this week")
        << wallClock(2026, 12, 16, 23) << 1 << days({1, 3, 5}) << wallClock(2026, 12, 18, 23);
    // The next date is the following chosen day in the same week, else the first chosen day of the
    // week interval weeks on, with the time kept. From Friday with days 5, 1, 3 that is the Monday
    // three days later.
    QTest::newRow("after the last chosen day, the first of next week")
        << wallClock(2026, 12, 18) << 1 << days({5, 1, 3}) << wallClock(2026, 12, 21);
    // With interval 2, a Wednesday that is the last chosen day skips a week: Monday two weeks on,
    // 14 days after this week's Monday, is the 28th.
    QTest::newRow("after the last chosen day, every second week")
        << wallClock(2026, 12, 16) << 2 << days({1, 3}) << wallClock(2026, 12, 28);
    // A single chosen Sunday with interval 3 moves exactly 21 days.
    QTest::newRow("the only chosen day") << wallClock(2026, 12, 20) << 3 << days({7}) << wallClock(2027, 1, 10);
    // A value on a day that is not chosen gives no next date at all, not the nearest chosen day.
    QTest::newRow("a day that is not chosen") << wallClock(2026, 12, 17) << 1 << days({1, 3}) << QVariant();
    QTest::newRow("no value") << QVariant() << 1 << days({1}) << QVariant();
}

void TestDateLogic::nextWeekdayDate()
{
    QFETCH(QVariant, value);
    QFETCH(int, interval);
    QFETCH(QVariantList, weekdays);
    QFETCH(QVariant, expected);

    const QVariant next = DateLogic::nextWeekdayDate(value, interval, weekdays);

    QCOMPARE(next.isValid(), expected.isValid());
    if (expected.isValid())
        QCOMPARE(next.toDateTime(), expected.toDateTime());
}

void TestDateLogic::repeatRule_data()
{
    QTest::addColumn<QVariant>("period");
    QTest::addColumn<QVariant>("expected");

    // The parse result is a map with the unit letter, the interval as a number and the weekdays as
    // a list.
    const auto rule = [](const QString &unit, int interval, const QVariantList &weekdays) {
        return QVariant(QVariantMap{{QStringLiteral("unit"), unit},
                                    {QStringLiteral("interval"), interval},
                                    {QStringLiteral("weekdays"), weekdays}});
    };
    QTest::newRow("daily") << QVariant(QStringLiteral("d;2")) << rule(QStringLiteral("d"), 2, {});
    // Weekdays come back sorted and without duplicates, so 7,1,7 becomes 1 and 7.
    QTest::newRow("weekly on weekdays out of order, one twice")
        << QVariant(QStringLiteral("w;1;7,1,7")) << rule(QStringLiteral("w"), 1, days({1, 7}));
    QTest::newRow("monthly") << QVariant(QStringLiteral("m;12")) << rule(QStringLiteral("m"), 12, {});
    // Zero-padded weekdays are read as numbers and then sorted, so 05,01 gives 1 and 5.
    QTest::newRow("weekly on zero-padded weekdays")
        << QVariant(QStringLiteral("w;1;05,01")) << rule(QStringLiteral("w"), 1, days({1, 5}));
    // What the store cannot follow, the screens show as no repetition.
    QTest::newRow("another letter") << QVariant(QStringLiteral("y;1")) << QVariant();
    // The interval must be a positive whole number: trailing letters, zero, negative values and
    // plain text all reject the whole rule.
    QTest::newRow("an interval with trailing letters") << QVariant(QStringLiteral("d;3x")) << QVariant();
    // A weekday of 8 makes the whole rule unreadable, not just that day.
    QTest::newRow("a weekday past Sunday") << QVariant(QStringLiteral("w;1;1,8")) << QVariant();
    QTest::newRow("no rule") << QVariant(QString()) << QVariant();
    QTest::newRow("nothing at all") << QVariant() << QVariant();
    // A string without a semicolon is not a rule, even when it names a unit in words.
    QTest::newRow("no semicolon") << QVariant(QStringLiteral("weekly")) << QVariant();
    QTest::newRow("interval 0") << QVariant(QStringLiteral("d;0")) << QVariant();
    QTest::newRow("negative interval") << QVariant(QStringLiteral("w;-2;1")) << QVariant();
    QTest::newRow("unreadable interval") << QVariant(QStringLiteral("m;x")) << QVariant();
}

void TestDateLogic::repeatRule()
{
    QFETCH(QVariant, period);
    QFETCH(QVariant, expected);

    // Rejected rows compare against an invalid QVariant, so repeatRule must return nothing for
    // them rather than a partial map.
    QCOMPARE(DateLogic::repeatRule(period), expected);
    // The rows show the same: a rule that cannot be read as no repetition.
    QCOMPARE(DateLogic::repeats(period), expected.isValid());
}

void TestDateLogic::nearestWeekday_data()
{
    QTest::addColumn<QVariant>("now");
    QTest::addColumn<QVariantList>("weekdays");
    QTest::addColumn<QDate>("expected");

    // 19 March 2026 is a Thursday.
    QTest::newRow("later this week") << localDay(2026, 3, 19, 9) << days({6}) << QDate(2026, 3, 21);
    // The time of now does not matter: at 23:00 on a Thursday, 4, with days 2 and 1, the nearest
    // is Monday, four days on, at local midnight.
    QTest::newRow("next week") << localDay(2026, 3, 19, 23) << days({2, 1}) << QDate(2026, 3, 23);
    // Today counts when it is chosen, even at midnight itself.
    QTest::newRow("today") << localDay(2026, 3, 19, 0) << days({4}) << QDate(2026, 3, 19);
    // With no weekdays chosen, the result is midnight of today.
    QTest::newRow("none chosen: today") << localDay(2026, 3, 19, 12) << QVariantList() << QDate(2026, 3, 19);
    // Stepping across a local day shortened by the clock change must still land on local midnight
    // of the Sunday.
    QTest::newRow("across the American change to summer time")
        << localDay(2026, 3, 7, 22) << days({7}) << QDate(2026, 3, 8);
}

void TestDateLogic::nearestWeekday()
{
    QFETCH(QVariant, now);
    QFETCH(QVariantList, weekdays);
    QFETCH(QDate, expected);

    const QDateTime day = DateLogic::nearestWeekday(now, weekdays);

    QCOMPARE(day.toLocalTime().date(), expected);
    QCOMPARE(day.toLocalTime().time(), QTime(0, 0));
}

void TestDateLogic::wallClockOfKeepsTheLocalFieldsToTheMinute()
{
    const QDateTime now(QDate(2026, 3, 29), QTime(23, 45, 30, 500), Qt::LocalTime);

    // wallClockOf copies the local date, hour and minute into a UTC value and drops seconds and
    // milliseconds, so 23:45:30.500 becomes 23:45.
    QCOMPARE(DateLogic::wallClockOf(now), QDateTime(QDate(2026, 3, 29), QTime(23, 45), Qt::UTC));
    // An empty QVariant must give an invalid QDateTime.
    QVERIFY(!DateLogic::wallClockOf(QVariant()).isValid());
}

QTEST_GUILESS_MAIN(TestDateLogic)
#include "tst_datelogic.moc"
