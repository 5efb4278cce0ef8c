/*
 * Checks that `DayChange::untilNextMidnight` returns the milliseconds from a given instant to the
 * next local midnight. The rows cover plain days and daylight-saving days in several zones. Only
 * the rows whose zone equals the `TZ` environment variable are added, so each run covers one zone,
 * and a run under any other zone has no rows.
 */
#include "daychange.h"

#include <QtTest>

// The wait until the next local midnight, counted by the window's day-change
// timer, over ordinary days and daylight-saving days of several zones. The
// test runs once per zone; each run takes the rows of its own zone.
class TestDayChange : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void msecsToNextMidnight_data()
    {
        QTest::addColumn<QString>("now");
        QTest::addColumn<QString>("midnight");

        struct Row
        {
            const char *zone;
            const char *name;
            const char *now;
            const char *midnight;
        };
        // Each time string carries its own UTC offset, which fixes the instant. The "23-hour day"
        // row runs from 23:30 UTC on the 28th to 22:00 UTC on the 29th, a wait of 81,000,000 ms.
        // In "midnight skipped", 00:00 does not exist, so the day's first instant is 01:00-03, two
        // hours (7,200,000 ms) after 22:00-04.
        const Row rows[] = {
            {"UTC", "morning", "2026-03-18T10:30:00.000Z", "2026-03-19T00:00:00.000Z"},
            {"UTC", "milliseconds kept", "2026-03-18T10:30:00.250Z", "2026-03-19T00:00:00.250Z"},
            {"UTC", "at midnight", "2026-03-18T00:00:00.000Z", "2026-03-19T00:00:00.000Z"},
            {"UTC", "last second of a year", "2026-12-31T23:59:59.000Z", "2027-01-01T00:00:00.000Z"},
            {"UTC", "leap day", "2028-02-28T12:00:00.000Z", "2028-02-29T00:00:00.000Z"},
            {"Europe/Berlin", "evening before spring change", "2026-03-28T23:30:00.000+01:00",
             "2026-03-29T00:00:00.000+01:00"},
            {"Europe/Berlin", "23-hour day", "2026-03-29T00:30:00.000+01:00", "2026-03-30T00:00:00.000+02:00"},
            {"Europe/Berlin", "after the skipped hour", "2026-03-29T03:30:00.000+02:00",
             "2026-03-30T00:00:00.000+02:00"},
            {"Europe/Berlin", "25-hour day", "2026-10-25T00:30:00.000+02:00", "2026-10-26T00:00:00.000+01:00"},
            {"Europe/Berlin", "repeated hour, second pass", "2026-10-25T02:30:00.000+01:00",
             "2026-10-26T00:00:00.000+01:00"},
            {"America/New_York", "spring change day", "2026-03-08T01:00:00.000-05:00", "2026-03-09T00:00:00.000-04:00"},
            {"America/New_York", "autumn change day", "2026-11-01T01:30:00.000-04:00", "2026-11-02T00:00:00.000-05:00"},
            {"America/Santiago", "midnight skipped", "2026-09-05T22:00:00.000-04:00", "2026-09-06T01:00:00.000-03:00"},
            {"America/Santiago", "midnight after the repeated hour", "2026-04-04T22:00:00.000-03:00",
             "2026-04-05T00:00:00.000-04:00"},
            {"America/Santiago", "inside the repeated hour", "2026-04-04T23:30:00.000-04:00",
             "2026-04-05T00:00:00.000-04:00"},
        };
        const QByteArray zone = qgetenv("TZ");
        for (const Row &row : rows) {
            // This compares the environment value byte for byte with the zone name, so
            // "Europe/Berlin" matches only when `TZ` is spelled exactly that way.
            if (zone == row.zone)
                QTest::newRow(row.name) << QString::fromLatin1(row.now) << QString::fromLatin1(row.midnight);
        }
    }

    void msecsToNextMidnight()
    {
        QFETCH(QString, now);
        QFETCH(QString, midnight);
        const QDateTime nowTime = QDateTime::fromString(now, Qt::ISODateWithMs);
        const QDateTime midnightTime = QDateTime::fromString(midnight, Qt::ISODateWithMs);
        QVERIFY(nowTime.isValid() && midnightTime.isValid());
        // The expected value is the gap between the two parsed instants. "milliseconds kept" thus
        // wants 48,600,000 ms, ending 250 ms past midnight, and "at midnight" wants a full
        // 86,400,000 ms, not zero.
        QCOMPARE(DayChange::untilNextMidnight(nowTime), nowTime.msecsTo(midnightTime));
    }
};

QTEST_GUILESS_MAIN(TestDayChange)
#include "tst_daychange.moc"
