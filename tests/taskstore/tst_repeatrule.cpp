/*
 * Tests the repeat rules stored in a task's period text, of the form unit;interval;weekdays.
 * RepeatRule must parse these texts, give them a normalised stored form, compute a next date, and
 * log an unreadable text once. DatabaseCore::setNextRepeatDates must move a record's start and due
 * dates by its rule. ObjectRecords::dateToStored must turn each form of date into the value that
 * is stored. Each _data slot supplies the rows, and the slot of the same name checks one row at a
 * time.
 */
#include "databasecore.h"
#include "logcapture.h"
#include "repeatrule.h"
#include "storetestdata.h"

#include <QtTest>

using StoreTestData::utc;

class TestRepeatRule : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("interval");
        QTest::addColumn<QList<int>>("weekdays");
        QTest::addColumn<QString>("storedForm");
        // Units travel through the data columns as ints, so the enum values are cast once here.
        const int none = int(RepeatRule::Unit::None);
        const int weeks = int(RepeatRule::Unit::Weeks);
        // An empty text is simply no rule: it has no unit, no interval and an empty stored form.
        QTest::newRow("empty does not repeat") << "" << none << 0 << QList<int>() << "";
        QTest::newRow("every three days") << "d;3" << int(RepeatRule::Unit::Days) << 3 << QList<int>() << "d;3";
        QTest::newRow("weekly on days") << "w;1;1,3,5" << weeks << 1 << QList<int>{1, 3, 5} << "w;1;1,3,5";
        QTest::newRow("every second week") << "w;2" << weeks << 2 << QList<int>() << "w;2";
        QTest::newRow("monthly") << "m;1" << int(RepeatRule::Unit::Months) << 1 << QList<int>() << "m;1";
        // What another client or an older file may hold: the set the weekdays name.
        QTest::newRow("weekdays out of order") << "w;1;5,1" << weeks << 1 << QList<int>{1, 5} << "w;1;1,5";
        QTest::newRow("weekday listed twice") << "w;1;1,1,3" << weeks << 1 << QList<int>{1, 3} << "w;1;1,3";
        // The zero-padded "03" is read as weekday 3, and the stored form drops the padding.
        QTest::newRow("weekday written 03") << "w;1;1,03" << weeks << 1 << QList<int>{1, 3} << "w;1;1,3";
        QTest::newRow("interval written 02") << "d;02" << int(RepeatRule::Unit::Days) << 2 << QList<int>() << "d;2";
        // What cannot be followed: read as no repetition.
        QTest::newRow("interval 0") << "d;0" << none << 0 << QList<int>() << "";
        QTest::newRow("negative interval") << "d;-2" << none << 0 << QList<int>() << "";
        // A zero interval voids the rule even though the weekdays can be read.
        QTest::newRow("weekdays with interval 0") << "w;0;1,3" << none << 0 << QList<int>() << "";
        QTest::newRow("interval not a number") << "m;x" << none << 0 << QList<int>() << "";
        // The interval must be digits only, so a leading blank makes the rule unreadable.
        QTest::newRow("interval with a blank") << "d; 1" << none << 0 << QList<int>() << "";
        QTest::newRow("no interval") << "d" << none << 0 << QList<int>() << "";
        QTest::newRow("unknown unit") << "y;1" << none << 0 << QList<int>() << "";
        // The unit letter is case-sensitive: "D" is not read as "d".
        QTest::newRow("upper-case unit") << "D;1" << none << 0 << QList<int>() << "";
        // 8 and 0 are both rejected as weekdays, and one bad entry voids the whole rule instead of
        // being dropped.
        QTest::newRow("no weekday") << "w;1;8" << none << 0 << QList<int>() << "";
        QTest::newRow("weekday 0 among others") << "w;1;1,0" << none << 0 << QList<int>() << "";
        // A leading sign on a weekday is rejected, although a plain integer parse would accept
        // "+1".
        QTest::newRow("signed weekday") << "w;1;+1" << none << 0 << QList<int>() << "";
        QTest::newRow("empty weekday list") << "w;1;" << none << 0 << QList<int>() << "";
        QTest::newRow("empty weekday among others") << "w;1;1,,3" << none << 0 << QList<int>() << "";
        // Only three parts are allowed for weeks, so a fourth voids the rule.
        QTest::newRow("weeks with four parts") << "w;1;1;1" << none << 0 << QList<int>() << "";
    }

    void parse()
    {
        QFETCH(QString, text);
        QFETCH(int, unit);
        QFETCH(int, interval);
        QFETCH(QList<int>, weekdays);
        QFETCH(QString, storedForm);
        const RepeatRule rule(text);
        // text() returns the input unchanged, while storedForm() normalises it: "w;1;5,1" keeps
        // that text but is stored as "w;1;1,5".
        QCOMPARE(rule.text(), text);
        // isEmpty follows the text, not the parse: "d;0" is not empty, yet repeats() is false.
        QCOMPARE(rule.isEmpty(), text.isEmpty());
        QCOMPARE(int(rule.unit()), unit);
        QCOMPARE(rule.repeats(), unit != int(RepeatRule::Unit::None));
        QCOMPARE(rule.interval(), interval);
        QCOMPARE(rule.weekdays(), weekdays);
        QCOMPARE(rule.storedForm(), storedForm);
        // Whatever the text, a next date is never on or before the due day.
        const QDate due(2015, 3, 4);
        const QDate next = rule.nextDate(due);
        // nextDate gives an invalid QDate exactly when the rule does not repeat.
        QCOMPARE(next.isValid(), rule.repeats());
        if (next.isValid())
            QVERIFY(next > due);
    }

    // A rule that cannot be read is said in the log once, whatever reads it how often.
    void anUnreadableRuleIsLoggedOnce()
    {
        // The capture is removed from the QsLogging logger before counting, so the counts cover
        // only the calls below.
        const auto log = LogCapture::install();
        const QString text = QStringLiteral("w;1;9,x");
        // Three separate RepeatRule objects are built from one text, so the once-only warning must
        // be remembered beyond the life of a single object.
        for (int i = 0; i < 3; ++i)
            QVERIFY(!RepeatRule(text).repeats());
        // A text that is readable but not in normal form is not warned about.
        QVERIFY(RepeatRule(QStringLiteral("w;1;5,1")).repeats());
        QsLogging::Logger::instance().removeDestination(log);
        QCOMPARE(log->lines.filter(text).size(), 1);
        QVERIFY(log->lines.filter(text).first().startsWith(QLatin1String("WARN ")));
        QCOMPARE(log->lines.filter(QStringLiteral("w;1;5,1")).size(), 0);
    }

    void nextRepeatDates_data()
    {
        QTest::addColumn<QString>("period");
        QTest::addColumn<QVariant>("start");
        QTest::addColumn<QVariant>("due");
        QTest::addColumn<QDateTime>("expectedStart");
        QTest::addColumn<QDateTime>("expectedDue");

        // Wednesday 4 March 2015.
        QTest::newRow("weekly Mon/Wed/Fri from Wednesday moves to Friday")
            << "w;1;1,3,5" << QVariant(utc(2015, 3, 4, 8)) << QVariant(utc(2015, 3, 4, 10)) << utc(2015, 3, 6, 8)
            << utc(2015, 3, 6, 10);
        // Friday is the last listed day, so the series wraps to Monday 9 March and keeps the times
        // 8:00 and 10:00.
        QTest::newRow("weekly Mon/Wed/Fri from Friday wraps to Monday")
            << "w;1;1,3,5" << QVariant(utc(2015, 3, 6, 8)) << QVariant(utc(2015, 3, 6, 10)) << utc(2015, 3, 9, 8)
            << utc(2015, 3, 9, 10);
        // Interval 2 from Monday 2 March skips a week and lands on Monday 16 March.
        QTest::newRow("every second week on Monday")
            << "w;2;1" << QVariant(utc(2015, 3, 2, 8)) << QVariant(utc(2015, 3, 2, 9)) << utc(2015, 3, 16, 8)
            << utc(2015, 3, 16, 9);
        // With no weekdays, the day itself moves by two weeks: Thursday 5 becomes Thursday 19
        // March.
        QTest::newRow("every second week, no weekdays")
            << "w;2" << QVariant(utc(2015, 3, 5, 8)) << QVariant(utc(2015, 3, 5, 9)) << utc(2015, 3, 19, 8)
            << utc(2015, 3, 19, 9);
        // Monday 2 March is not listed, so the next listed day, Tuesday 3 March, is taken.
        QTest::newRow("weekday not listed moves on to the next listed one")
            << "w;1;2,4" << QVariant(utc(2015, 3, 2, 8)) << QVariant(utc(2015, 3, 2, 9)) << utc(2015, 3, 3, 8)
            << utc(2015, 3, 3, 9);
        QTest::newRow("weekly Mon/Wed/Fri due on a Tuesday moves to Wednesday")
            << "w;1;1,3,5" << QVariant(utc(2015, 3, 3, 8)) << QVariant(utc(2015, 3, 3, 10)) << utc(2015, 3, 4, 8)
            << utc(2015, 3, 4, 10);
        // An absent start stays absent while the due date moves from Saturday 7 to Monday 9 March.
        QTest::newRow("weekly Mon/Wed/Fri due on a Saturday moves to Monday")
            << "w;1;1,3,5" << QVariant() << QVariant(utc(2015, 3, 7, 10)) << QDateTime() << utc(2015, 3, 9, 10);
        // Wrapping past the last listed day applies the two-week interval, so Saturday 7 goes to
        // Monday 16 March, not Monday 9.
        QTest::newRow("every second week Mon/Wed/Fri due on a Saturday")
            << "w;2;1,3,5" << QVariant() << QVariant(utc(2015, 3, 7, 10)) << QDateTime() << utc(2015, 3, 16, 10);
        // 31 January plus one month has no 31st, so the date clamps to the last day of February,
        // the 28th in 2015.
        QTest::newRow("monthly clamps 31 January to 28 February")
            << "m;1" << QVariant(utc(2015, 1, 31, 8)) << QVariant(utc(2015, 1, 31, 9)) << utc(2015, 2, 28, 8)
            << utc(2015, 2, 28, 9);
        // 2016 is a leap year, so 30 January moves to 29 February.
        QTest::newRow("monthly into a leap February")
            << "m;1" << QVariant() << QVariant(utc(2016, 1, 30, 9)) << QDateTime() << utc(2016, 2, 29, 9);
        QTest::newRow("every three days, start unset")
            << "d;3" << QVariant() << QVariant(utc(2015, 3, 4, 10)) << QDateTime() << utc(2015, 3, 7, 10);
        // With no interval, the dates stay as given, and because the due date is unchanged
        // setNextRepeatDates must return false.
        QTest::newRow("rule without separator leaves the dates")
            << "d" << QVariant(utc(2015, 3, 4, 8)) << QVariant(utc(2015, 3, 4, 10)) << utc(2015, 3, 4, 8)
            << utc(2015, 3, 4, 10);
        // Without a due date nothing moves: the start is not stepped on its own. The last row
        // checks the same for "d;3".
        QTest::newRow("weekly with weekdays and no due leaves the dates")
            << "w;1;1,3,5" << QVariant(utc(2015, 3, 4, 8)) << QVariant() << utc(2015, 3, 4, 8) << QDateTime();
        // Both dates are built with utc() and each moves by exactly one day at the same clock
        // time: 8 March 1:30 becomes 9 March 1:30, and 29 March 2:30 becomes 30 March 2:30.
        QTest::newRow("daily across the spring daylight-saving change keeps the wall clock")
            << "d;1" << QVariant(utc(2015, 3, 8, 1, 30)) << QVariant(utc(2015, 3, 29, 2, 30)) << utc(2015, 3, 9, 1, 30)
            << utc(2015, 3, 30, 2, 30);
        // The start is given as integer seconds and the due date as decimal text of seconds; both
        // are read through storedToDate and moved one day.
        QTest::newRow("dates given as stored seconds")
            << "d;1" << QVariant(utc(2015, 3, 4, 8).toSecsSinceEpoch())
            << QVariant(QString::number(utc(2015, 3, 4, 10).toSecsSinceEpoch())) << utc(2015, 3, 5, 8)
            << utc(2015, 3, 5, 10);
        // 0 and empty text both mean unset, so nothing moves and both dates stay invalid.
        QTest::newRow("a date stored as 0 is unset")
            << "d;1" << QVariant(0) << QVariant(QString()) << QDateTime() << QDateTime();
        // No next occurrence: the dates stay, and the store completes the task.
        QTest::newRow("interval 0 leaves the dates")
            << "d;0" << QVariant(utc(2015, 3, 4, 8)) << QVariant(utc(2015, 3, 4, 10)) << utc(2015, 3, 4, 8)
            << utc(2015, 3, 4, 10);
        QTest::newRow("negative interval leaves the dates")
            << "d;-2" << QVariant(utc(2015, 3, 4, 8)) << QVariant(utc(2015, 3, 4, 10)) << utc(2015, 3, 4, 8)
            << utc(2015, 3, 4, 10);
        QTest::newRow("weekdays with interval 0 leave the dates")
            << "w;0;1,3" << QVariant(utc(2015, 3, 4, 8)) << QVariant(utc(2015, 3, 4, 10)) << utc(2015, 3, 4, 8)
            << utc(2015, 3, 4, 10);
        QTest::newRow("interval that is no number leaves the dates")
            << "m;x" << QVariant(utc(2015, 3, 4, 8)) << QVariant(utc(2015, 3, 4, 10)) << utc(2015, 3, 4, 8)
            << utc(2015, 3, 4, 10);
        // Weekdays as another client may list them roll the series like the stored form.
        QTest::newRow("weekdays out of order, from Friday to Monday")
            << "w;1;5,1" << QVariant(utc(2015, 3, 6, 8)) << QVariant(utc(2015, 3, 6, 10)) << utc(2015, 3, 9, 8)
            << utc(2015, 3, 9, 10);
        // The duplicate Monday is a single entry, so Monday 2 March moves to Wednesday 4, not to
        // another Monday.
        QTest::newRow("weekday listed twice, from Monday to Wednesday")
            << "w;1;1,1,3" << QVariant(utc(2015, 3, 2, 8)) << QVariant(utc(2015, 3, 2, 10)) << utc(2015, 3, 4, 8)
            << utc(2015, 3, 4, 10);
        // "03" is read as Wednesday, so from Wednesday 4 March the next listed day is Monday 9
        // March.
        QTest::newRow("weekday zero-padded, from Wednesday to next Monday")
            << "w;1;1,03" << QVariant() << QVariant(utc(2015, 3, 4, 10)) << QDateTime() << utc(2015, 3, 9, 10);
        // One unreadable weekday voids the rule, so the dates stay and nothing counts as moved.
        QTest::newRow("unreadable weekdays leave the dates")
            << "w;1;5,x" << QVariant(utc(2015, 3, 6, 8)) << QVariant(utc(2015, 3, 6, 10)) << utc(2015, 3, 6, 8)
            << utc(2015, 3, 6, 10);
        QTest::newRow("no due date leaves the start")
            << "d;3" << QVariant(utc(2015, 3, 4, 8)) << QVariant() << utc(2015, 3, 4, 8) << QDateTime();
    }

    void nextRepeatDates()
    {
        QFETCH(QString, period);
        QFETCH(QVariant, start);
        QFETCH(QVariant, due);
        QFETCH(QDateTime, expectedStart);
        QFETCH(QDateTime, expectedDue);

        ObjectRecord record{{RecordKey::Name, QStringLiteral("task")}, {RecordKey::Period, period}};
        // Only valid variants are inserted, so the rows holding QVariant() test a missing key
        // rather than a stored null.
        if (start.isValid())
            record.insert(RecordKey::Start, start);
        if (due.isValid())
            record.insert(RecordKey::Due, due);

        const bool moved = DatabaseCore::setNextRepeatDates(record);

        // The result must be true only when a due date results and differs from the one given; in
        // the "d" row the expected due equals the given one, so false is required.
        QCOMPARE(moved, expectedDue.isValid() && expectedDue != ObjectRecords::storedToDate(due));
        // Comparing through storedToDate accepts a record that holds either a date-time or stored
        // seconds.
        QCOMPARE(ObjectRecords::storedToDate(record.value(RecordKey::Start)), expectedStart);
        QCOMPARE(ObjectRecords::storedToDate(record.value(RecordKey::Due)), expectedDue);
        // Whatever form the start came in, the value the record holds afterwards converts to a UTC
        // QDateTime.
        if (expectedStart.isValid())
            QCOMPARE(record.value(RecordKey::Start).toDateTime().timeSpec(), Qt::UTC);
    }

    void storedForm_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("stored");
        const qint64 seconds = utc(2015, 3, 1, 8).toSecsSinceEpoch();
        QTest::newRow("UTC date-time") << QVariant(utc(2015, 3, 1, 8)) << QVariant(seconds);
        QTest::newRow("seconds") << QVariant(seconds) << QVariant(seconds);
        // Decimal text is stored as integer seconds, the same value as the date-time and seconds
        // rows.
        QTest::newRow("seconds as text") << QVariant(QString::number(seconds)) << QVariant(seconds);
        // Every unset form, whether null, an invalid date-time, 0 or empty text, is stored as an
        // empty QString rather than as 0.
        QTest::newRow("invalid") << QVariant() << QVariant(QString());
        QTest::newRow("null date-time") << QVariant(QDateTime()) << QVariant(QString());
        QTest::newRow("zero") << QVariant(0) << QVariant(QString());
        QTest::newRow("empty text") << QVariant(QString()) << QVariant(QString());
    }

    void storedForm()
    {
        QFETCH(QVariant, value);
        QFETCH(QVariant, stored);
        QCOMPARE(ObjectRecords::dateToStored(value), stored);
    }
};

QTEST_GUILESS_MAIN(TestRepeatRule)
#include "tst_repeatrule.moc"
