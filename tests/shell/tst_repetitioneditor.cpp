/*
 * Drives RepetitionEditor through the form's calls: loading a stored rule, clicking units and
 * weekdays, setting the interval and changing the task's dates. Every case builds a fresh editor
 * with a fixed clock and fixed default times, so "today" and the filled-in hours are known.
 * actLikeTheForm feeds the editor's date-move requests back into its own setters, which is how the
 * start and due read afterwards reflect its requests. Signal spies count when the editor turns on,
 * refuses a month and moves the due date.
 */
#include "repetitioneditor.h"

#include <QSignalSpy>
#include <QtTest>

// The repetition of a task being edited: its rule, its units and weekdays,
// and how it keeps the task's dates in step.
class TestRepetitionEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loadsARule_data();
    void loadsARule();
    void anEditWritesTheStoredForm_data();
    void anEditWritesTheStoredForm();
    void unitChoices();
    void turningOnGivesMissingDates_data();
    void turningOnGivesMissingDates();
    void monthRefusedPastThe28th_data();
    void monthRefusedPastThe28th();
    void weekdayClicksMoveTheDates_data();
    void weekdayClicksMoveTheDates();
    void datesChangedKeepTheRuleInStep_data();
    void datesChangedKeepTheRuleInStep();
    void nextDates();
};

namespace {

// A task's date as the store holds it: the wall clock's fields, marked UTC.
QDateTime wallClock(int month, int day, int hours, int minutes = 0)
{
    // The fields are kept as given and marked UTC, so the expected values compare equal to what
    // the editor stores.
    return QDateTime(QDate(2026, month, day), QTime(hours, minutes), Qt::UTC);
}

// An editor on Wednesday 18 March 2026, 10:30 local time, with the default
// times 9:15 and 18:40.
std::unique_ptr<RepetitionEditor> editor()
{
    auto made = std::make_unique<RepetitionEditor>();
    // A fixed clock makes "now" 10:30 on a Wednesday, which the weekday and date rows below rely
    // on.
    made->setClock([] { return QDateTime(QDate(2026, 3, 18), QTime(10, 30)); });
    // These defaults are the 9:15 starts and 18:40 dues that the expected dates below contain.
    made->setProperty("defaultStartTime", QStringLiteral("9:15"));
    made->setProperty("defaultDueTime", QStringLiteral("18:40"));
    return made;
}

// Builds the QVariantList of ints that weekdays() returns, in the order given, so rows must list
// the days sorted.
QVariantList days(std::initializer_list<int> list)
{
    QVariantList result;
    for (int day : list)
        result.append(day);
    return result;
}

// The editor's requests to move the dates are carried out as the form does,
// so that they come back to the editor.
void actLikeTheForm(RepetitionEditor *editor)
{
    // The editor is the context object, so the connections end with it; without them the requests
    // go nowhere and the read-back dates stay unchanged.
    QObject::connect(editor, &RepetitionEditor::startDateTimeUpdated, editor,
                     [editor](const QVariant &value) { editor->setStartDateTime(value); });
    QObject::connect(editor, &RepetitionEditor::dueDateTimeUpdated, editor,
                     [editor](const QVariant &value) { editor->setDueDateTime(value); });
}

} // namespace

void TestRepetitionEditor::loadsARule_data()
{
    QTest::addColumn<QString>("period");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("interval");
    QTest::addColumn<QVariantList>("weekdays");
    QTest::addColumn<QString>("written");

    // Until the user changes the repetition, the rule is written back exactly
    // as it was loaded, read or not.
    QTest::newRow("every 2 days") << "d;2" << true << "d" << 2 << QVariantList() << "d;2";
    // Reading sorts and drops repeats, giving 1, 3, 5, while the stored text is kept untouched.
    QTest::newRow("weekly, weekdays out of order and twice")
        << "w;1;5,1,3,1" << true << "w" << 1 << days({1, 3, 5}) << "w;1;5,1,3,1";
    // "03" is read as 3.
    QTest::newRow("weekly, a weekday zero-padded") << "w;1;1,03" << true << "w" << 1 << days({1, 3}) << "w;1;1,03";
    QTest::newRow("every 3 months") << "m;3" << true << "m" << 3 << QVariantList() << "m;3";
    // An unknown letter fails the load, leaving no unit and the interval at 1, yet the text is
    // still written back.
    QTest::newRow("another letter does not repeat and stays") << "y;1" << false << "" << 1 << QVariantList() << "y;1";
    QTest::newRow("no rule") << "" << false << "" << 1 << QVariantList() << "";
    // A missing interval and an interval of 0 fail the same way as an unknown letter.
    QTest::newRow("no interval") << "d" << false << "" << 1 << QVariantList() << "d";
    QTest::newRow("an interval below 1") << "d;0" << false << "" << 1 << QVariantList() << "d;0";
}

void TestRepetitionEditor::loadsARule()
{
    QFETCH(QString, period);
    QFETCH(bool, loaded);
    QFETCH(QString, unit);
    QFETCH(int, interval);
    QFETCH(QVariantList, weekdays);
    QFETCH(QString, written);

    const auto repetition = editor();
    QSignalSpy turnedOn(repetition.get(), &RepetitionEditor::turnedOn);
    QCOMPARE(repetition->load(period), loaded);
    QCOMPARE(repetition->unit(), unit);
    QCOMPARE(repetition->interval(), interval);
    QCOMPARE(repetition->weekdays(), weekdays);
    QCOMPARE(repetition->periodString(), written);
    // Only a successful load turns the repetition on.
    QCOMPARE(turnedOn.count(), loaded ? 1 : 0);
    // Holds just for the day and week units, so a month rule or a failed load gives false.
    QCOMPARE(repetition->dailyOrWeekly(), unit == QLatin1String("d") || unit == QLatin1String("w"));
}

void TestRepetitionEditor::anEditWritesTheStoredForm_data()
{
    QTest::addColumn<QString>("period");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("written");

    QTest::newRow("weekdays out of order, a weekday added") << "w;1;5,1"
                                                            << "weekday 3"
                                                            << "w;1;1,3,5";
    QTest::newRow("weekdays twice, the interval raised") << "w;1;1,1,3"
                                                         << "interval 2"
                                                         << "w;2;1,3";
    QTest::newRow("an unreadable rule, days chosen") << "y;1"
                                                     << "unit d"
                                                     << "d;1";
}

void TestRepetitionEditor::anEditWritesTheStoredForm()
{
    QFETCH(QString, period);
    QFETCH(QString, edit);
    QFETCH(QString, written);

    const auto repetition = editor();
    actLikeTheForm(repetition.get());
    // Monday 16 March at the default times, set before the rule so the load has dates to go with.
    repetition->setStartDateTime(wallClock(3, 16, 9, 15));
    repetition->setDueDateTime(wallClock(3, 16, 18, 40));
    repetition->load(period);
    QCOMPARE(repetition->periodString(), period);

    // An edit is "kind value": a weekday is checked, an interval is set, anything else is clicked
    // as a unit.
    const QStringList words = edit.split(QLatin1Char(' '));
    if (words.first() == QLatin1String("weekday"))
        repetition->weekdayClicked(words.last().toInt(), true);
    else if (words.first() == QLatin1String("interval"))
        repetition->setInterval(words.last().toInt());
    else
        repetition->unitClicked(words.last());
    // After an edit the text is rebuilt from the parsed rule: "w;1;5,1" plus Wednesday gives
    // "w;1;1,3,5", and "w;1;1,1,3" with interval 2 gives "w;2;1,3".
    QCOMPARE(repetition->periodString(), written);

    // A rule loaded afterwards is again kept as it is.
    repetition->load(period);
    QCOMPARE(repetition->periodString(), period);
}

void TestRepetitionEditor::unitChoices()
{
    const auto repetition = editor();
    QSignalSpy turnedOn(repetition.get(), &RepetitionEditor::turnedOn);
    QVERIFY(repetition->load(QStringLiteral("w;3;2,4")));

    // Another unit starts N again and drops the weekdays; only leaving "none" turns it on.
    repetition->chooseUnit(QStringLiteral("d"));
    // The weeks' 3 does not carry over to days.
    QCOMPARE(repetition->periodString(), QStringLiteral("d;1"));
    repetition->setInterval(4);
    repetition->chooseUnit(QStringLiteral("w"));
    // The 4 set on days is dropped too: weeks start again at 1.
    QCOMPARE(repetition->periodString(), QStringLiteral("w;1"));
    // An empty unit is "none" and writes an empty rule.
    repetition->chooseUnit(QString());
    QCOMPARE(repetition->periodString(), QString());
    // Still 1: moving between units and to none emitted nothing after the load.
    QCOMPARE(turnedOn.count(), 1);
    repetition->chooseUnit(QStringLiteral("m"));
    // Leaving "none" for months emits the second time.
    QCOMPARE(turnedOn.count(), 2);
}

void TestRepetitionEditor::turningOnGivesMissingDates_data()
{
    QTest::addColumn<QTime>("now");
    QTest::addColumn<QVariant>("start");
    QTest::addColumn<QVariant>("due");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QVariant>("startAfter");
    QTest::addColumn<QVariant>("dueAfter");

    // On 18 March, the default due time 18:40.
    QTest::newRow("no dates, in the morning: start now, due today")
        << QTime(10, 30, 45) << QVariant() << QVariant() << false << QVariant(wallClock(3, 18, 10, 30))
        << QVariant(wallClock(3, 18, 18, 40));
    // At 19:05 today's 18:40 has passed, so the due goes to 19 March.
    QTest::newRow("no dates, in the evening: due tomorrow")
        << QTime(19, 5) << QVariant() << QVariant() << false << QVariant(wallClock(3, 18, 19, 5))
        << QVariant(wallClock(3, 19, 18, 40));
    // A kept start at 20:00 is past 18:40, so the due goes to the next day even in the morning.
    QTest::newRow("a late start kept: due tomorrow")
        << QTime(10, 30) << QVariant(wallClock(3, 18, 20)) << QVariant() << false << QVariant(wallClock(3, 18, 20))
        << QVariant(wallClock(3, 19, 18, 40));
    // The kept due is before now, yet the start is still set to now, 10:30.
    QTest::newRow("a due kept: start now") << QTime(10, 30) << QVariant() << QVariant(wallClock(3, 17, 8)) << false
                                           << QVariant(wallClock(3, 18, 10, 30)) << QVariant(wallClock(3, 17, 8));
    // A loaded rule fills no dates, so both stay empty.
    QTest::newRow("a loaded rule asks for nothing")
        << QTime(10, 30) << QVariant() << QVariant() << true << QVariant() << QVariant();
}

void TestRepetitionEditor::turningOnGivesMissingDates()
{
    QFETCH(QTime, now);
    QFETCH(QVariant, start);
    QFETCH(QVariant, due);
    QFETCH(bool, loaded);
    QFETCH(QVariant, startAfter);
    QFETCH(QVariant, dueAfter);

    const auto repetition = editor();
    // Replaces the default clock with the row's time on the same day.
    repetition->setClock([now] { return QDateTime(QDate(2026, 3, 18), now); });
    actLikeTheForm(repetition.get());
    repetition->setStartDateTime(start);
    repetition->setDueDateTime(due);
    // Only chooseUnit stands for the user turning the repetition on; load reads a stored rule.
    if (loaded)
        QVERIFY(repetition->load(QStringLiteral("m;1")));
    else
        repetition->chooseUnit(QStringLiteral("m"));

    QCOMPARE(repetition->startDateTime(), startAfter);
    QCOMPARE(repetition->dueDateTime(), dueAfter);
    // Either way the rule is "m;1".
    QCOMPARE(repetition->periodString(), QStringLiteral("m;1"));
}

void TestRepetitionEditor::monthRefusedPastThe28th_data()
{
    QTest::addColumn<QVariant>("start");
    QTest::addColumn<QVariant>("due");
    QTest::addColumn<bool>("refused");

    // The start's day decides: the 28th is allowed, the 29th refused.
    QTest::newRow("start on the 28th") << QVariant(wallClock(3, 28, 9)) << QVariant(wallClock(3, 30, 9)) << false;
    QTest::newRow("start on the 29th") << QVariant(wallClock(3, 29, 9)) << QVariant(wallClock(4, 2, 9)) << true;
    // With no start the due's day decides, here the 31st.
    QTest::newRow("no start, due on the 31st") << QVariant() << QVariant(wallClock(3, 31, 9)) << true;
    QTest::newRow("no dates") << QVariant() << QVariant() << false;
}

void TestRepetitionEditor::monthRefusedPastThe28th()
{
    QFETCH(QVariant, start);
    QFETCH(QVariant, due);
    QFETCH(bool, refused);

    // The dates a repetition turned on gives the task do not decide.
    const auto repetition = editor();
    actLikeTheForm(repetition.get());
    repetition->setStartDateTime(start);
    repetition->setDueDateTime(due);
    QSignalSpy said(repetition.get(), &RepetitionEditor::monthEndRefused);
    // unitClicked returns true when it refuses, and emits monthEndRefused just then.
    QCOMPARE(repetition->unitClicked(QStringLiteral("m")), refused);
    QCOMPARE(said.count(), refused ? 1 : 0);
    // The month shows as chosen until the form falls back.
    QCOMPARE(repetition->unit(), QStringLiteral("m"));
}

void TestRepetitionEditor::weekdayClicksMoveTheDates_data()
{
    QTest::addColumn<QVariantList>("clicks");
    QTest::addColumn<QVariantList>("weekdays");
    QTest::addColumn<QVariant>("start");
    QTest::addColumn<QVariant>("due");

    // Clicks as (weekday, checked) pairs, on Wednesday 18 March.
    QTest::newRow("Monday: next week's") << QVariantList{1, true} << days({1}) << QVariant(wallClock(3, 23, 9, 15))
                                         << QVariant(wallClock(3, 23, 18, 40));
    // Wednesday is today and comes before the 20th, so the later click puts both dates on the
    // 18th.
    QTest::newRow("Friday then Wednesday: today")
        << QVariantList{5, true, 3, true} << days({3, 5}) << QVariant(wallClock(3, 18, 9, 15))
        << QVariant(wallClock(3, 18, 18, 40));
    // Unchecking the only day leaves the start on Friday the 20th from the first click and puts
    // the due back on today.
    QTest::newRow("Friday and back: only the due, today")
        << QVariantList{5, true, 5, false} << QVariantList() << QVariant(wallClock(3, 20, 9, 15))
        << QVariant(wallClock(3, 18, 18, 40));
}

void TestRepetitionEditor::weekdayClicksMoveTheDates()
{
    QFETCH(QVariantList, clicks);
    QFETCH(QVariantList, weekdays);
    QFETCH(QVariant, start);
    QFETCH(QVariant, due);

    const auto repetition = editor();
    actLikeTheForm(repetition.get());
    // Turning weeks on fills the missing dates before any click, so the spy, made afterwards,
    // counts only the clicks' moves.
    repetition->chooseUnit(QStringLiteral("w"));
    QSignalSpy moved(repetition.get(), &RepetitionEditor::dueDateTimeUpdated);
    // Clicks come in pairs: weekday at i, checked at i + 1.
    for (int i = 0; i < clicks.size(); i += 2)
        repetition->weekdayClicked(clicks.at(i).toInt(), clicks.at(i + 1).toBool());

    QCOMPARE(repetition->weekdays(), weekdays);
    QCOMPARE(repetition->startDateTime(), start);
    QCOMPARE(repetition->dueDateTime(), due);
    // Each click moved the due once: the dates it moved did not move it again.
    QCOMPARE(moved.count(), clicks.size() / 2);
}

void TestRepetitionEditor::datesChangedKeepTheRuleInStep_data()
{
    QTest::addColumn<QString>("period");
    QTest::addColumn<QString>("changed");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QVariant>("start");
    QTest::addColumn<QVariant>("due");
    QTest::addColumn<bool>("refused");

    // The task starts Monday 16 March 9:00 and is due that day at 17:00.
    const QVariant start = wallClock(3, 16, 9);
    const QVariant due = wallClock(3, 16, 17);
    // A start moved past the 28th clears the monthly rule and is refused once; the start stays and
    // the due is untouched.
    QTest::newRow("monthly, start moved to the 30th")
        << "m;1"
        << "start" << QVariant(wallClock(3, 30, 9)) << "" << QVariant(wallClock(3, 30, 9)) << due << true;
    // The due moving to the 20th is not checked, since the start on the 16th is there to decide.
    QTest::newRow("monthly, due moved to the 20th")
        << "m;1"
        << "due" << QVariant(wallClock(3, 20, 9)) << "m;1" << start << QVariant(wallClock(3, 20, 9)) << false;
    // With both dates gone the rule is cleared.
    QTest::newRow("both dates gone: no repetition") << "d;2"
                                                    << "both" << QVariant() << "" << QVariant() << QVariant() << false;
    // With only the due gone, the rule and the start stay.
    QTest::newRow("one date gone: the rule stays") << "d;2"
                                                   << "due" << QVariant() << "d;2" << start << QVariant() << false;
    // Wednesday 18 is a chosen day, so the due joins the start on that day at the default 18:40.
    QTest::newRow("weekly, start to another chosen day: the due follows")
        << "w;1;1,3"
        << "start" << QVariant(wallClock(3, 18, 8)) << "w;1;1,3" << QVariant(wallClock(3, 18, 8))
        << QVariant(wallClock(3, 18, 18, 40)) << false;
    // Wednesday 25 is chosen, so the start joins the due on that day at the default 9:15.
    QTest::newRow("weekly, due to another chosen day: the start follows")
        << "w;1;1,3"
        << "due" << QVariant(wallClock(3, 25, 20)) << "w;1;1,3" << QVariant(wallClock(3, 25, 9, 15))
        << QVariant(wallClock(3, 25, 20)) << false;
    // Thursday 19 is not chosen, so the rule keeps its interval, drops its weekdays, and the due
    // stays.
    QTest::newRow("weekly, start to a day not chosen: the weekdays go")
        << "w;1;1,3"
        << "start" << QVariant(wallClock(3, 19, 9)) << "w;1" << QVariant(wallClock(3, 19, 9)) << due << false;
}

void TestRepetitionEditor::datesChangedKeepTheRuleInStep()
{
    QFETCH(QString, period);
    QFETCH(QString, changed);
    QFETCH(QVariant, value);
    QFETCH(QString, written);
    QFETCH(QVariant, start);
    QFETCH(QVariant, due);
    QFETCH(bool, refused);

    // GIVEN a task with its dates and a rule
    const auto repetition = editor();
    actLikeTheForm(repetition.get());
    repetition->setStartDateTime(wallClock(3, 16, 9));
    repetition->setDueDateTime(wallClock(3, 16, 17));
    QVERIFY(repetition->load(period));
    QSignalSpy said(repetition.get(), &RepetitionEditor::monthEndRefused);

    // WHEN the user changes a date
    if (changed != QLatin1String("due"))
        repetition->setStartDateTime(value);
    if (changed != QLatin1String("start"))
        repetition->setDueDateTime(value);

    // THEN the rule and the other date follow
    QCOMPARE(repetition->periodString(), written);
    QCOMPARE(repetition->startDateTime(), start);
    QCOMPARE(repetition->dueDateTime(), due);
    QCOMPARE(said.count(), refused ? 1 : 0);
}

void TestRepetitionEditor::nextDates()
{
    const auto repetition = editor();
    repetition->setStartDateTime(wallClock(3, 16, 9));
    // Without a rule there is no next date.
    QVERIFY(!repetition->nextStartDate().isValid());
    QSignalSpy changed(repetition.get(), &RepetitionEditor::nextDatesChanged);
    QVERIFY(repetition->load(QStringLiteral("d;2")));
    QVERIFY(changed.count() > 0);
    // "d;2" from Monday 16 March 9:00 gives 18 March 9:00.
    QCOMPARE(repetition->nextStartDate(), QVariant(wallClock(3, 18, 9)));
    // No due date, so no next due.
    QVERIFY(!repetition->nextDueDate().isValid());
    repetition->setInterval(5);
    // Every 5 days from the 16th gives the 21st.
    QCOMPARE(repetition->nextStartDate(), QVariant(wallClock(3, 21, 9)));
}

QTEST_GUILESS_MAIN(TestRepetitionEditor)
#include "tst_repetitioneditor.moc"
