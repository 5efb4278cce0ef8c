/*
 * Tests TimeFields on its own. init(hours, mins) takes 24-hour values, which hours() and mins()
 * return unchanged, while text() shows them in the chosen form with the minutes padded to two
 * digits. The tests cover the 12-hour form built from an AM/PM flag and typed hour digits, steps
 * that stop at the ends of a range instead of wrapping, and digits typed with a flag that tells
 * whether they came within the pause after the digit before. typeHoursDigit and typeMinutesDigit
 * report through their results which digits were taken.
 */
#include "timefields.h"

#include <QtTest>

// The time editor's fields without the editor: what a time shows as, the
// hours of the day in the 12-hour form, the steps at the ends of each range
// and digits typed one after the other.
class TestTimeFields : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initialTime_data()
    {
        QTest::addColumn<bool>("twelve");
        QTest::addColumn<int>("hours");
        QTest::addColumn<int>("mins");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("time24");
        // time24String gives the minutes without padding, so 17:05 reads "17:5".
        QTest::newRow("24h midnight") << false << 0 << 0 << "0:00"
                                      << "0:0";
        QTest::newRow("24h afternoon") << false << 17 << 5 << "17:05"
                                       << "17:5";
        // After init(0, 0) the 12-hour form shows the hours as 0 with AM.
        QTest::newRow("12h midnight") << true << 0 << 0 << "0:00 AM"
                                      << "0:0";
        QTest::newRow("12h noon") << true << 12 << 0 << "12:00 PM"
                                  << "12:0";
        // The hours past noon lose twelve, so 13 shows as 1 with PM; the minutes are padded, so 7
        // shows as "07".
        QTest::newRow("12h afternoon") << true << 13 << 7 << "1:07 PM"
                                       << "13:7";
        QTest::newRow("12h last minute") << true << 23 << 59 << "11:59 PM"
                                         << "23:59";
    }

    void initialTime()
    {
        QFETCH(bool, twelve);
        QFETCH(int, hours);
        QFETCH(int, mins);
        QFETCH(QString, text);
        QFETCH(QString, time24);
        TimeFields fields;
        fields.setTwelveHourForm(twelve);
        fields.init(hours, mins);
        QCOMPARE(fields.text(), text);
        QCOMPARE(fields.hours(), hours);
        QCOMPARE(fields.mins(), mins);
        QCOMPARE(fields.time24String(), time24);
    }

    // Twelve o'clock is the first hour of its half of the day.
    void twelveHourClock_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("hours");
        QTest::newRow("12 AM is midnight") << "12 AM" << 0;
        QTest::newRow("12 PM is noon") << "12 PM" << 12;
        QTest::newRow("11 PM") << "11 PM" << 23;
        QTest::newRow("1 AM") << "1 AM" << 1;
    }

    // "11 PM" is built by init(0, 0), a PM flag, then 1 and a second 1 typed within the pause,
    // which must give hours() 23. "12 AM" gives 0, and "12 PM" gives 12.
    void twelveHourClock()
    {
        QFETCH(QString, shown);
        QFETCH(int, hours);
        TimeFields fields;
        fields.setTwelveHourForm(true);
        const QStringList parts = shown.split(QLatin1Char(' '));
        fields.init(0, 0);
        fields.setAfternoon(parts.at(1) == QLatin1String("PM"));
        // The first digit is typed outside the pause, so it always starts a new hour. Only
        // two-digit hours type a second digit, with the flag set.
        QVERIFY(fields.typeHoursDigit(parts.at(0).left(1).toInt(), false));
        if (parts.at(0).size() > 1)
            QVERIFY(fields.typeHoursDigit(parts.at(0).mid(1).toInt(), true));
        // The AM/PM text and the hours text are joined in the same order as the row's own text, so
        // one comparison checks both.
        QCOMPARE(fields.ampmText() + QLatin1Char(' ') + fields.hoursText(),
                 parts.at(1) + QLatin1Char(' ') + parts.at(0));
        QCOMPARE(fields.hours(), hours);
    }

    void steps_data()
    {
        QTest::addColumn<bool>("twelve");
        QTest::addColumn<int>("hours");
        QTest::addColumn<int>("mins");
        QTest::addColumn<int>("hourStep");
        QTest::addColumn<int>("minuteStep");
        QTest::addColumn<QString>("text");
        // In the 24-hour form the hours stop at 23 and 0, and in the 12-hour form at 12 and 1.
        // Going up from 12 PM leaves 12:00 PM. The minutes stop at 59 and 0, and stepping 9:09
        // gives 9:10.
        QTest::newRow("hours stop at 23") << false << 23 << 0 << 1 << 0 << "23:00";
        QTest::newRow("hours stop at 0") << false << 0 << 0 << -1 << 0 << "0:00";
        QTest::newRow("12h hours stop at 12") << true << 12 << 0 << 1 << 0 << "12:00 PM";
        QTest::newRow("12h hours stop at 1") << true << 1 << 0 << -1 << 0 << "1:00 AM";
        QTest::newRow("minutes stop at 59") << false << 9 << 59 << 0 << 1 << "9:59";
        QTest::newRow("minutes stop at 0, filled") << false << 9 << 0 << 0 << -1 << "9:00";
        QTest::newRow("minutes keep two digits") << false << 9 << 9 << 0 << 1 << "9:10";
    }

    void steps()
    {
        QFETCH(bool, twelve);
        QFETCH(int, hours);
        QFETCH(int, mins);
        QFETCH(int, hourStep);
        QFETCH(int, minuteStep);
        QFETCH(QString, text);
        TimeFields fields;
        fields.setTwelveHourForm(twelve);
        fields.init(hours, mins);
        // A step of zero is skipped, so each row moves one field only.
        if (hourStep)
            fields.stepHours(hourStep);
        if (minuteStep)
            fields.stepMinutes(minuteStep);
        QCOMPARE(fields.text(), text);
    }

    // Digits typed into the hours: each entry is a digit and whether it came
    // within the pause after the one before.
    void typedHours_data()
    {
        QTest::addColumn<bool>("twelve");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("ignored");
        // Entries are split on commas; a trailing "+" means the digit came within the pause. 2
        // then 5 would make 25, beyond the range, so 5 starts again. 5 then 5 would make 55, so
        // the second digit is refused and listed as ignored.
        QTest::newRow("24h: 1 then 7 is 17") << false << "1,7+"
                                             << "17"
                                             << "";
        QTest::newRow("24h: 2 then 5 starts again at 5") << false << "2,5+"
                                                         << "5"
                                                         << "";
        QTest::newRow("24h: 5 then 5 keeps 5") << false << "5,5+"
                                               << "5"
                                               << "5+";
        QTest::newRow("24h: after the pause a digit starts again") << false << "1,2"
                                                                   << "2"
                                                                   << "";
        // In the 12-hour form a leading 0 is refused, and a fresh TimeFields still shows "0". 1
        // then 3 would make 13, past 12, so 3 starts again. 3 then 0 would make 30, so the 0 is
        // refused.
        QTest::newRow("12h: 0 first is ignored") << true << "0"
                                                 << "0"
                                                 << "0";
        QTest::newRow("12h: 1 then 2 is 12") << true << "1,2+"
                                             << "12"
                                             << "";
        QTest::newRow("12h: 1 then 3 starts again at 3") << true << "1,3+"
                                                         << "3"
                                                         << "";
        QTest::newRow("12h: 3 then 0 keeps 3") << true << "3,0+"
                                               << "3"
                                               << "0+";
    }

    void typedHours()
    {
        QFETCH(bool, twelve);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, ignored);
        TimeFields fields;
        fields.setTwelveHourForm(twelve);
        // Collects every entry whose call returned false, joined with commas in the same form as
        // the ignored column.
        QStringList refused;
        for (const QString &entry : typed.split(QLatin1Char(','))) {
            if (!fields.typeHoursDigit(entry.left(1).toInt(), entry.endsWith(QLatin1Char('+'))))
                refused.append(entry);
        }
        QCOMPARE(fields.hoursText(), shown);
        QCOMPARE(refused.join(QLatin1Char(',')), ignored);
    }

    void typedMinutes()
    {
        TimeFields fields;
        // No 12-hour form is set, so the text below has no AM or PM.
        fields.init(9, 0);
        QVERIFY2(fields.typeMinutesDigit(4, false), "waits for a second digit");
        QCOMPARE(fields.minsText(), QStringLiteral("4"));
        // The second digit completes 45, and the call then returns false.
        QVERIFY(!fields.typeMinutesDigit(5, true));
        QCOMPARE(fields.minsText(), QStringLiteral("45"));
        // 7 cannot start two digits of minutes: the next digit starts again.
        QVERIFY(fields.typeMinutesDigit(7, false));
        QVERIFY(fields.typeMinutesDigit(3, true));
        QCOMPARE(fields.minsText(), QStringLiteral("3"));
        // padMinutes turns a single digit such as "3" into "03", which text() then shows as 9:03.
        fields.padMinutes();
        QCOMPARE(fields.minsText(), QStringLiteral("03"));
        QCOMPARE(fields.text(), QStringLiteral("9:03"));
    }
};

QTEST_GUILESS_MAIN(TestTimeFields)
#include "tst_timefields.moc"
