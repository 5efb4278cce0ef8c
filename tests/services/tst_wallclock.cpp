/*
 * Data-driven Qt tests of the WallClock helpers. They cover four things: reading "H:MM" text into
 * a QTime or an hours/minutes map, joining a picked local day with a typed time, and computing
 * when a reminder fires and whether that moment is still ahead. Two kinds of value meet here.
 * Wall-clock values carry the fields the user saw with a UTC spec, and the day, "now" and firing
 * times are local moments. The two helpers in the anonymous namespace keep that split visible in
 * every row. QTest runs each `_data` slot first, then its twin once for every row.
 */
#include "notificationmanager.h"
#include "wallclock.h"

#include <QTest>

namespace {

// A wall-clock value as the screens and the store carry it: the fields in UTC.
QDateTime wallClock(const QDate &date, const QTime &time)
{
    // A UTC spec applies no zone offset, so the date and time fields come back exactly as given,
    // whatever zone the test machine is in.
    return QDateTime(date, time, Qt::UTC);
}

// A moment on the machine's own clock, used for picked days, for "now" and for firing times; its
// instant depends on the test machine's zone.
QDateTime local(const QDate &date, const QTime &time)
{
    return QDateTime(date, time, Qt::LocalTime);
}

} // namespace

class TestWallClock : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each slot reads the columns its `_data` twin declares, through QFETCH, by the same names and
    // types.
    void parseTime_data();
    void parseTime();
    void timeOfReadsNoTimeAsMidnight_data();
    void timeOfReadsNoTimeAsMidnight();
    void atTimeTakesTheLocalDay_data();
    void atTimeTakesTheLocalDay();
    void reminderTimeReadsTheWallClockAsLocalTime_data();
    void reminderTimeReadsTheWallClockAsLocalTime();
    void reminderAvailable_data();
    void reminderAvailable();
};

void TestWallClock::parseTime_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QTime>("expected");

    // Accepted forms: one or two hour digits, a leading zero, and minutes written with one digit
    // (8:5 is 8:05).
    QTest::newRow("hours and minutes") << QStringLiteral("8:00") << QTime(8, 0);
    QTest::newRow("two digits of hours") << QStringLiteral("23:59") << QTime(23, 59);
    QTest::newRow("midnight") << QStringLiteral("0:00") << QTime(0, 0);
    QTest::newRow("one digit of minutes, as the settings page writes it") << QStringLiteral("8:5") << QTime(8, 5);
    QTest::newRow("leading zero") << QStringLiteral("07:30") << QTime(7, 30);
    // Every row from here expects an invalid QTime. Fields out of range, non-numeric text, a
    // missing or extra part, blanks, three hour digits, a sign and null text all fail; none is
    // clamped or trimmed.
    QTest::newRow("hours past the day") << QStringLiteral("24:00") << QTime();
    QTest::newRow("minutes past the hour") << QStringLiteral("8:60") << QTime();
    QTest::newRow("out of range on both") << QStringLiteral("25:61") << QTime();
    QTest::newRow("written from NaN") << QStringLiteral("NaN:NaN") << QTime();
    QTest::newRow("words") << QStringLiteral("soon") << QTime();
    QTest::newRow("no minutes") << QStringLiteral("8") << QTime();
    QTest::newRow("empty minutes") << QStringLiteral("8:") << QTime();
    QTest::newRow("seconds") << QStringLiteral("8:00:00") << QTime();
    QTest::newRow("blanks") << QStringLiteral(" 8:00") << QTime();
    QTest::newRow("three digits") << QStringLiteral("008:00") << QTime();
    QTest::newRow("negative") << QStringLiteral("-1:00") << QTime();
    QTest::newRow("empty") << QString() << QTime();
}

void TestWallClock::parseTime()
{
    QFETCH(QString, text);
    QFETCH(QTime, expected);

    // Two invalid QTime values compare equal, so the failing rows pass only if parseTime returns
    // an invalid time, not some fallback such as midnight.
    QCOMPARE(WallClock::parseTime(text), expected);
}

void TestWallClock::timeOfReadsNoTimeAsMidnight_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("hours");
    QTest::addColumn<int>("minutes");

    // When the text does not parse, timeOf gives 0 and 0. That is the same map as for "0:00", so a
    // caller cannot tell "no time" from midnight by this map alone.
    QTest::newRow("a time") << QStringLiteral("18:45") << 18 << 45;
    QTest::newRow("no time") << QStringLiteral("8:xx") << 0 << 0;
    QTest::newRow("empty") << QString() << 0 << 0;
}

void TestWallClock::timeOfReadsNoTimeAsMidnight()
{
    QFETCH(QString, text);
    QFETCH(int, hours);
    QFETCH(int, minutes);

    const QVariantMap time = WallClock::timeOf(text);

    // QVariantMap::value gives an invalid QVariant for a missing key, and toInt reads that as 0.
    QCOMPARE(time.value(QStringLiteral("hours")).toInt(), hours);
    QCOMPARE(time.value(QStringLiteral("minutes")).toInt(), minutes);
}

void TestWallClock::atTimeTakesTheLocalDay_data()
{
    QTest::addColumn<QVariant>("day");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("expected");

    // The day is local midnight and the result keeps its local date with the typed time:
    // 2026-12-20 00:00 local plus "23:00" gives 2026-12-20 23:00 with UTC spec.
    QTest::newRow("local midnight of a calendar day")
        << QVariant(local(QDate(2026, 12, 20), QTime(0, 0))) << QStringLiteral("23:00")
        << wallClock(QDate(2026, 12, 20), QTime(23, 0));
    // Late in the evening the day is still the local one, whatever UTC says.
    QTest::newRow("late evening") << QVariant(local(QDate(2026, 12, 20), QTime(23, 30))) << QStringLiteral("8:00")
                                  << wallClock(QDate(2026, 12, 20), QTime(8, 0));
    // 2:30 does not exist on the local clock that night, but the result is a UTC-spec wall-clock
    // value, so it still reads 2:30.
    QTest::newRow("the European change to summer time keeps the hours")
        << QVariant(local(QDate(2026, 3, 29), QTime(0, 0))) << QStringLiteral("2:30")
        << wallClock(QDate(2026, 3, 29), QTime(2, 30));
    QTest::newRow("the American change to summer time keeps the hours")
        << QVariant(local(QDate(2026, 3, 8), QTime(0, 0))) << QStringLiteral("2:30")
        << wallClock(QDate(2026, 3, 8), QTime(2, 30));
    // "noon" does not parse, so the time falls back to midnight, and the picked day's own 12:00 is
    // dropped.
    QTest::newRow("no time is midnight") << QVariant(local(QDate(2026, 12, 20), QTime(12, 0))) << QStringLiteral("noon")
                                         << wallClock(QDate(2026, 12, 20), QTime(0, 0));
    // An empty QVariant and an invalid QDateTime both give an invalid result.
    QTest::newRow("no day") << QVariant() << QStringLiteral("8:00") << QDateTime();
    QTest::newRow("a day that is no date") << QVariant(QDateTime()) << QStringLiteral("8:00") << QDateTime();
}

void TestWallClock::atTimeTakesTheLocalDay()
{
    QFETCH(QVariant, day);
    QFETCH(QString, text);
    QFETCH(QDateTime, expected);

    const QDateTime value = WallClock::atTime(day, text);

    // QDateTime equality compares instants, so a local-spec value at the same instant would pass
    // this line; the spec is therefore checked on its own.
    QCOMPARE(value, expected);
    if (expected.isValid())
        QCOMPARE(value.timeSpec(), Qt::UTC);
}

void TestWallClock::reminderTimeReadsTheWallClockAsLocalTime_data()
{
    QTest::addColumn<QDateTime>("value");
    QTest::addColumn<int>("type");
    QTest::addColumn<QDateTime>("expected");

    // The due value holds the fields 18:30 on 20 December. reminderTime reads them as local time,
    // then steps back by the type's lead.
    const QDateTime due = wallClock(QDate(2026, 12, 20), QTime(18, 30));
    // Worked leads: at the time 18:30, an hour before 17:30 on the same day, two days before 18:30
    // on the 18th, all local.
    QTest::newRow("at the time") << due << int(NotificationManager::AtTimeOfEvent)
                                 << local(QDate(2026, 12, 20), QTime(18, 30));
    QTest::newRow("an hour before") << due << int(NotificationManager::Hour)
                                    << local(QDate(2026, 12, 20), QTime(17, 30));
    QTest::newRow("two days before") << due << int(NotificationManager::TwoDays)
                                     << local(QDate(2026, 12, 18), QTime(18, 30));
    // The day types keep the wall clock across a change to summer time.
    QTest::newRow("a day before, across the European change")
        << wallClock(QDate(2026, 3, 30), QTime(9, 0)) << int(NotificationManager::Day)
        << local(QDate(2026, 3, 29), QTime(9, 0));
    // The rows treat TwoDays + 1 and -1 as no type. These rows and an invalid value all expect an
    // invalid firing time.
    QTest::newRow("an unknown type") << due << int(NotificationManager::TwoDays) + 1 << QDateTime();
    QTest::newRow("a negative type") << due << -1 << QDateTime();
    QTest::newRow("no value") << QDateTime() << int(NotificationManager::AtTimeOfEvent) << QDateTime();
}

void TestWallClock::reminderTimeReadsTheWallClockAsLocalTime()
{
    QFETCH(QDateTime, value);
    QFETCH(int, type);
    QFETCH(QDateTime, expected);

    const QDateTime firing = WallClock::reminderTime(QVariant(value), type);

    // Validity is compared first, so the invalid rows never reach the instant check. Instants are
    // then compared in milliseconds, so the spec reminderTime returns does not matter.
    QCOMPARE(firing.isValid(), expected.isValid());
    if (expected.isValid())
        QCOMPARE(firing.toMSecsSinceEpoch(), expected.toMSecsSinceEpoch());
}

void TestWallClock::reminderAvailable_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("now");
    QTest::addColumn<bool>("available");

    const QVariant due(wallClock(QDate(2026, 12, 20), QTime(18, 30)));
    // Local moments on the due day, as "now".
    const auto at = [](int hours, int minutes) { return QVariant(local(QDate(2026, 12, 20), QTime(hours, minutes))); };

    // FifteenMinutes before 18:30 fires at 18:15 local. At 18:14 that is still ahead, so it is
    // available; at exactly 18:15 it is not, so firing must lie strictly after now.
    QTest::newRow("fires after now") << int(NotificationManager::FifteenMinutes) << due << at(18, 14) << true;
    QTest::newRow("fires exactly now") << int(NotificationManager::FifteenMinutes) << due << at(18, 15) << false;
    QTest::newRow("fired already") << int(NotificationManager::FifteenMinutes) << due << at(18, 16) << false;
    // Day fires on 19 December at 18:30 local. 18:29 that day is before it; 9:00 on the 20th is
    // after it.
    QTest::newRow("a day before, the day before")
        << int(NotificationManager::Day) << due << QVariant(local(QDate(2026, 12, 19), QTime(18, 29))) << true;
    QTest::newRow("a day before, on the day") << int(NotificationManager::Day) << due << at(9, 0) << false;
    // A missing value, a missing now or an unknown type each make the reminder unavailable.
    QTest::newRow("no value") << int(NotificationManager::AtTimeOfEvent) << QVariant() << at(9, 0) << false;
    QTest::newRow("no now") << int(NotificationManager::AtTimeOfEvent) << due << QVariant() << false;
    QTest::newRow("an unknown type") << int(NotificationManager::TwoDays) + 1 << due << at(9, 0) << false;
}

void TestWallClock::reminderAvailable()
{
    QFETCH(int, type);
    QFETCH(QVariant, value);
    QFETCH(QVariant, now);
    QFETCH(bool, available);

    QCOMPARE(WallClock::reminderAvailable(type, value, now), available);
}

// Builds a QCoreApplication main without GUI; the moc include is needed because the Q_OBJECT class
// lives in this .cpp.
QTEST_GUILESS_MAIN(TestWallClock)
#include "tst_wallclock.moc"
