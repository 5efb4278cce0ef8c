/*
 * Tests TaskRowController, the object behind one task row, against a clock the test moves by hand
 * and a fixed US English locale, both installed on RowDates by init. The row's dates are checked
 * as texts and due states that follow their values and the clock. Completion, re-dating and date
 * edits are checked as the change maps the controller returns. Delayed completion and picker
 * requests are checked as signals that can be restarted, hurried or cancelled. History keys and
 * owner pages are checked as the strings and maps a page reads back. Tests that need stored
 * records create them through StoreFixture.
 */
#include "objectrecord.h"
#include "predefineddatahelper.h"
#include "rowdates.h"
#include "storefixture.h"
#include "taskrowcontroller.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Wednesday 18 March 2026, 10:30 local time.
const QDateTime fixedNow(QDate(2026, 3, 18), QTime(10, 30));

// A stored START or DUE: the wall-clock time kept in UTC fields.
QDateTime stored(int month, int day, int hours, int minutes)
{
    // Built with Qt::UTC, the value keeps the given hours and minutes in any zone the test runs
    // under; stored(3, 18, 12, 0) reads back as 12:00 everywhere, which the row shows as "Today,
    // 12:00 PM".
    return QDateTime(QDate(2026, month, day), QTime(hours, minutes), Qt::UTC);
}

} // namespace

// The task row's controller: the dates the row shows, following their values
// and the clock, and the changes that completing and re-dating hand to the
// update queue, in each time zone the test runs under.
class TestTaskRowController : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void datesFollowTheirValuesAndTheClock();
    void completionChange_data();
    void completionChange();
    void redatedChange_data();
    void redatedChange();
    void aRepeatOccurrenceMovesItsSeries();
    void historyKey_data();
    void historyKey();
    void dateEdit_data();
    void dateEdit();
    void dateChange_data();
    void dateChange();
    void completionWaitsAMoment();
    void aDoubleClickCancelsThePicker();
    void aRowSetAsideCancelsWhatWaits();
    void ownerPage();

private:
    // The clock RowDates reads through the function init installs; a test assigns it to move time
    // forward without waiting.
    QDateTime m_now = fixedNow;
    std::unique_ptr<StoreFixture> m_fixture;
};

void TestTaskRowController::init()
{
    // init runs before each test function, so every test gets a renewed fixture; the tests that
    // create projects, contexts and tasks do so through StoreFixture.
    StoreFixture::renew(m_fixture);
    // Reset here because a test moves m_now, and the lambda below reads the member on every call
    // rather than a copy taken now.
    m_now = fixedNow;
    // The lambda captures this, so RowDates sees each later assignment to m_now.
    RowDates::instance()->setNowFunction([this] { return m_now; });
    // Fixed so texts such as "Today, 12:00 PM" and "March 10, 2026 9:00 AM" match on any machine.
    RowDates::instance()->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestTaskRowController::datesFollowTheirValuesAndTheClock()
{
    TaskRowController controller;
    QSignalSpy stateChanged(&controller, &TaskRowController::dueStateChanged);
    QSignalSpy textChanged(&controller, &TaskRowController::dueTextChanged);
    QSignalSpy startTextChanged(&controller, &TaskRowController::startTextChanged);
    // A controller with no due date shows "None".
    QCOMPARE(controller.dueText(), QStringLiteral("None"));

    // The value being edited in the row's popup.
    controller.setDue(stored(3, 18, 12, 0));
    // With now at 10:30 on 18 March, a due at 12:00 that day is DueToday; setting it raises the
    // state and text signals once each, while the start text stays silent.
    QCOMPARE(controller.dueState(), RowDates::DueToday);
    QCOMPARE(controller.dueText(), QStringLiteral("Today, 12:00 PM"));
    QCOMPARE(stateChanged.count(), 1);
    QCOMPARE(textChanged.count(), 1);
    QCOMPARE(startTextChanged.count(), 0);

    // One minute past the due time nothing changes until notifyTimeChanged; after it the state
    // turns Overdue, while the text still reads "Today, 12:00 PM".
    m_now = QDateTime(QDate(2026, 3, 18), QTime(12, 1));
    RowDates::instance()->notifyTimeChanged();
    QCOMPARE(controller.dueState(), RowDates::Overdue);
    QCOMPARE(stateChanged.count(), 2);
    // The text did not change, so it is not announced again.
    QCOMPARE(textChanged.count(), 1);

    controller.setStart(stored(3, 10, 9, 0));
    // A start on a day other than today is shown as a full date with its time.
    QCOMPARE(controller.startText(), QStringLiteral("March 10, 2026 9:00 AM"));
    // An empty QVariant clears the due date; with none, the state falls back to DueLater.
    controller.setDue(QVariant());
    QCOMPARE(controller.dueState(), RowDates::DueLater);
    QCOMPARE(controller.dueText(), QStringLiteral("None"));
}

void TestTaskRowController::completionChange_data()
{
    QTest::addColumn<QVariantMap>("task");
    QTest::addColumn<bool>("completing");
    QTest::addColumn<QVariantMap>("change");

    // A task with an empty period and no due date: completing it must give only the Id and the new
    // State, not the rest of the record.
    const QVariantMap plain{{RecordKey::Id, QStringLiteral("p")},
                            {RecordKey::Name, QStringLiteral("Plain")},
                            {RecordKey::Period, QString()},
                            {RecordKey::State, 0},
                            {RecordKey::Due, QVariant()}};
    // Completing sets State 2 and taking back sets State 0, each in a map of just two keys.
    QTest::newRow("a plain task changes its state only")
        << plain << true << QVariantMap{{RecordKey::Id, QStringLiteral("p")}, {RecordKey::State, 2}};
    QTest::newRow("taken back") << plain << false
                                << QVariantMap{{RecordKey::Id, QStringLiteral("p")}, {RecordKey::State, 0}};

    // With a period and a due date set, the whole record comes back with only State changed to 2,
    // so every other field travels with the change.
    QVariantMap repeating = plain;
    repeating.insert(RecordKey::Period, QStringLiteral("d1"));
    repeating.insert(RecordKey::Due, stored(3, 18, 9, 0));
    QVariantMap completed = repeating;
    completed.insert(RecordKey::State, 2);
    QTest::newRow("a repeating task keeps its whole record") << repeating << true << completed;
}

void TestTaskRowController::completionChange()
{
    QFETCH(QVariantMap, task);
    QFETCH(bool, completing);
    QFETCH(QVariantMap, change);
    // A fresh controller is enough, since completionChange works here from its arguments alone.
    QCOMPARE(TaskRowController().completionChange(task, completing), change);
}

void TestTaskRowController::redatedChange_data()
{
    QTest::addColumn<QVariantMap>("task");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QVariant>("due");
    QTest::addColumn<QVariant>("start");

    // Builds a record with the given start, due and period; an empty QVariant means that date is
    // not set.
    auto task = [](const QVariant &start, const QVariant &due, const QString &period) {
        return QVariantMap{{RecordKey::Id, QStringLiteral("t")},
                           {RecordKey::Start, start},
                           {RecordKey::Due, due},
                           {RecordKey::Period, period}};
    };
    const QVariant none;
    // The new due takes the dropped day and keeps the old time: 18 March 9:15 dropped on 2 April
    // gives 2 April 9:15, and with no start the change has no Start key.
    QTest::newRow("the due date keeps its time of day")
        << task(none, stored(3, 18, 9, 15), QString()) << QDate(2026, 4, 2) << QVariant(stored(4, 2, 9, 15)) << none;
    // With no due date the time comes from the hours and minutes passed to redatedChange, 17 and
    // 45, giving 2 April 17:45.
    QTest::newRow("without a due date the default time")
        << task(none, none, QString()) << QDate(2026, 4, 2) << QVariant(stored(4, 2, 17, 45)) << none;
    // A start on 1 March is still before the new due of 2 April 9:00, so it is left out of the
    // change.
    QTest::newRow("an earlier start stays") << task(stored(3, 1, 8, 0), stored(3, 18, 9, 0), QString())
                                            << QDate(2026, 4, 2) << QVariant(stored(4, 2, 9, 0)) << none;
    // A start at 17 March 8:00 would come after a due of 10 March 9:00, so it moves to 10 March
    // and keeps its 8:00.
    QTest::newRow("a start after the new due date follows to its day")
        << task(stored(3, 17, 8, 0), stored(3, 18, 9, 0), QString()) << QDate(2026, 3, 10)
        << QVariant(stored(3, 10, 9, 0)) << QVariant(stored(3, 10, 8, 0));
    // With period "d1" the start moves to the new due's day even though 1 March was already
    // earlier.
    QTest::newRow("a repeating task's start always follows")
        << task(stored(3, 1, 8, 0), stored(3, 18, 9, 0), QStringLiteral("d1")) << QDate(2026, 4, 2)
        << QVariant(stored(4, 2, 9, 0)) << QVariant(stored(4, 2, 8, 0));
    // With period "m1" and the due moved from 18 March to 18 April, the start keeps its day of
    // month, 10, in the new month, giving 10 April 8:00.
    QTest::newRow("a monthly task on the same day of another month keeps the start's day")
        << task(stored(3, 10, 8, 0), stored(3, 18, 9, 0), QStringLiteral("m1")) << QDate(2026, 4, 18)
        << QVariant(stored(4, 18, 9, 0)) << QVariant(stored(4, 10, 8, 0));
    // A start on day 31 with the due moved into February: February of the year stored() uses has
    // 28 days, so the start lands on the 28th and keeps 8:00.
    QTest::newRow("a start's day past the month's end becomes its last day")
        << task(stored(1, 31, 8, 0), stored(3, 18, 9, 0), QStringLiteral("m1")) << QDate(2026, 2, 18)
        << QVariant(stored(2, 18, 9, 0)) << QVariant(QDateTime(QDate(2026, 2, 28), QTime(8, 0), Qt::UTC));
}

void TestTaskRowController::redatedChange()
{
    QFETCH(QVariantMap, task);
    QFETCH(QDate, day);
    QFETCH(QVariant, due);
    QFETCH(QVariant, start);

    // A drop gives a local day: any time of it must do, midnight included.
    for (const QTime &time : {QTime(0, 0), QTime(23, 59)}) {
        // The drop comes as a local QDateTime while results hold UTC fields. Converting to UTC
        // would move 00:00 to the day before in a zone east of UTC, and 23:59 to the day after in
        // a zone west of it, so both times must give the same change.
        const QVariantMap change = TaskRowController().redatedChange(task, QDateTime(day, time), 17, 45);
        QCOMPARE(change.value(RecordKey::Id), QVariant(QStringLiteral("t")));
        QCOMPARE(change.value(RecordKey::Due), due);
        QCOMPARE(change.value(RecordKey::Start), start);
        // An unmoved start is left out of the map, not written as an empty value.
        QCOMPARE(change.contains(RecordKey::Start), start.isValid());
    }
}

// GIVEN a daily task stored with its dates, WHEN one of its occurrences (a
// row with other dates) is moved, THEN the stored series moves, from its own
// dates; a series no longer stored moves nothing.
void TestTaskRowController::aRepeatOccurrenceMovesItsSeries()
{
    const QString project = StoreFixture::createProject(QStringLiteral("Project"));
    // The stored series starts 16 March 8:00 and is due 16 March 9:30.
    const QString id = StoreFixture::createTask(QStringLiteral("Daily"), project,
                                                {{RecordKey::Period, QStringLiteral("d;1")},
                                                 {RecordKey::Start, stored(3, 16, 8, 0)},
                                                 {RecordKey::Due, stored(3, 16, 9, 30)}});
    QVERIFY(!id.isEmpty());
    // The occurrence shown for 20 March has other times, due 11:00, and is marked Repeated; the
    // controller must look up the stored series by its Id.
    const QVariantMap occurrence{{RecordKey::Id, id},
                                 {RecordKey::Period, QStringLiteral("d;1")},
                                 {RecordKey::Start, stored(3, 20, 8, 0)},
                                 {RecordKey::Due, stored(3, 20, 11, 0)},
                                 {RecordKey::Repeated, true}};
    // Dropped on 2 April at noon, the due takes the series' 9:30, not the occurrence's 11:00, and
    // the start the series' 8:00, both on 2 April.
    const QVariantMap change = TaskRowController().redatedChange(occurrence, QDateTime(QDate(2026, 4, 2), QTime(12, 0)),
                                                                 17, 45);
    QCOMPARE(change.value(RecordKey::Id).toString(), id);
    QCOMPARE(change.value(RecordKey::Due), QVariant(stored(4, 2, 9, 30)));
    QCOMPARE(change.value(RecordKey::Start), QVariant(stored(4, 2, 8, 0)));

    QVariantMap gone = occurrence;
    gone.insert(RecordKey::Id, QStringLiteral("no such task"));
    // With an Id the store does not know, the result is an empty map, leaving nothing to apply.
    QVERIFY(TaskRowController().redatedChange(gone, QDateTime(QDate(2026, 4, 2), QTime(12, 0)), 17, 45).isEmpty());
}

// The key a jump writes names the section it left, in the code a page's
// history reads back, and the task; no two sections share a key, and a
// section without task rows names no section at all.
void TestTaskRowController::historyKey_data()
{
    QTest::addColumn<Section::Index>("section");
    QTest::addColumn<bool>("marked");
    QTest::newRow("inbox") << Section::ZelvoBox << true;
    QTest::newRow("daily plan") << Section::DailyPlan << true;
    QTest::newRow("projects") << Section::Projects << true;
    QTest::newRow("contexts") << Section::Contexts << true;
    // Method and Settings hold no task rows, so fromPageCode must return false for the code in
    // their keys.
    QTest::newRow("method") << Section::Method << false;
    QTest::newRow("settings") << Section::Settings << false;
}

void TestTaskRowController::historyKey()
{
    QFETCH(Section::Index, section);
    QFETCH(bool, marked);
    const QString taskId = QStringLiteral("task_1");
    const QString key = TaskRowController::historyKey(section, taskId);
    // The key is split at its first underscore, and the task id "task_1" holds one itself; the
    // check passes only while the page code has no underscore and all that follows it is the task
    // id unchanged.
    const int end = key.indexOf(QLatin1Char('_'));
    QVERIFY(end >= 0);
    QCOMPARE(key.mid(end + 1), taskId);
    // Starts at Settings, which no marked key names, so a fromPageCode that returned true without
    // writing read would fail the comparison below.
    Section::Index read = Section::Settings;
    QCOMPARE(Section::fromPageCode(QStringView(key).left(end), &read), marked);
    if (marked)
        QCOMPARE(read, section);
    // Every section that has task rows is compared with the tested one, so any two sharing a code
    // fail.
    for (const Section::Index other : {Section::ZelvoBox, Section::DailyPlan, Section::Projects, Section::Contexts}) {
        if (other != section)
            QVERIFY2(TaskRowController::historyKey(other, taskId) != key, qPrintable(key));
    }
    QVERIFY(TaskRowController::historyKey(section, QStringLiteral("task_2")) != key);
}

void TestTaskRowController::dateEdit_data()
{
    QTest::addColumn<bool>("isStart");
    QTest::addColumn<QVariant>("storedStart");
    QTest::addColumn<QVariant>("storedDue");
    QTest::addColumn<QVariant>("picked");
    QTest::addColumn<bool>("accepted");

    const QVariant none;
    const QVariant start(stored(3, 10, 9, 0));
    const QVariant due(stored(3, 18, 17, 0));
    // The stored dates are start 10 March 9:00 and due 18 March 17:00; each row edits one of them
    // and checks the pick against the other.
    QTest::newRow("a due date after the start") << false << start << due << QVariant(stored(3, 20, 9, 0)) << true;
    QTest::newRow("a due date before the start") << false << start << due << QVariant(stored(3, 9, 9, 0)) << false;
    QTest::newRow("a start after the due date") << true << start << due << QVariant(stored(3, 19, 9, 0)) << false;
    // A start equal to the due time is accepted; only a start after the due is refused.
    QTest::newRow("a start on the due time itself") << true << start << due << QVariant(stored(3, 18, 17, 0)) << true;
    // With no due date there is nothing to hold a start against.
    QTest::newRow("a start without a due date") << true << none << none << QVariant(stored(4, 1, 9, 0)) << true;
    // Removing a date is accepted even with both dates set.
    QTest::newRow("the due date removed") << false << start << due << none << true;
    QTest::newRow("the start removed") << true << start << due << none << true;
}

// GIVEN a row's stored dates, WHEN one of them is edited in the popup, THEN
// the row shows the value being edited while the popup is open, and the edit
// goes to the row only when the start stays before the due date.
void TestTaskRowController::dateEdit()
{
    QFETCH(bool, isStart);
    QFETCH(QVariant, storedStart);
    QFETCH(QVariant, storedDue);
    QFETCH(QVariant, picked);
    QFETCH(bool, accepted);

    TaskRowController controller;
    QSignalSpy edited(&controller, &TaskRowController::edited);
    QSignalSpy editing(&controller, &TaskRowController::editingChanged);
    // beginEdit takes the stored value of the edited date, which editedValue reports until
    // setEditedValue replaces it; this is what the row shows while the popup is open.
    controller.beginEdit(isStart, isStart ? storedStart : storedDue);
    QCOMPARE(controller.editingStart(), isStart);
    QCOMPARE(controller.editingDue(), !isStart);
    QCOMPARE(controller.editedValue(), isStart ? storedStart : storedDue);
    controller.setEditedValue(picked);
    QCOMPARE(controller.editedValue(), picked);

    // finishEdit gets the stored dates, holds the picked value against the other one and returns
    // whether the edit was kept.
    QCOMPARE(controller.finishEdit(storedStart, storedDue), accepted);
    QVERIFY(!controller.editingStart() && !controller.editingDue());
    // editingChanged fires once on begin and once on finish, accepted or not, and the edited value
    // is cleared either way.
    QCOMPARE(editing.count(), 2);
    QCOMPARE(controller.editedValue(), QVariant());
    // Only an accepted edit emits edited, carrying which date it was and the picked value.
    QCOMPARE(edited.count(), accepted ? 1 : 0);
    if (accepted) {
        QCOMPARE(edited.first().at(0).toBool(), isStart);
        QCOMPARE(edited.first().at(1), picked);
    }
}

void TestTaskRowController::dateChange_data()
{
    QTest::addColumn<bool>("isStart");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariantMap>("change");

    const QVariant day(stored(4, 2, 9, 0));
    QTest::newRow("a new start") << true << day
                                 << QVariantMap{{RecordKey::Id, QStringLiteral("t")}, {RecordKey::Start, day}};
    // Setting a due date leaves Period out of the change.
    QTest::newRow("a new due date keeps the repeat")
        << false << day << QVariantMap{{RecordKey::Id, QStringLiteral("t")}, {RecordKey::Due, day}};
    QTest::newRow("the start removed") << true << QVariant()
                                       << QVariantMap{{RecordKey::Id, QStringLiteral("t")},
                                                      {RecordKey::Start, QVariant()}};
    // Clearing the due date also sets Period to an empty string; clearing the start leaves Period
    // out.
    QTest::newRow("without a due date the task stops repeating") << false << QVariant()
                                                                 << QVariantMap{{RecordKey::Id, QStringLiteral("t")},
                                                                                {RecordKey::Due, QVariant()},
                                                                                {RecordKey::Period, QString()}};
    // A QDateTime that is not valid is written as an empty QVariant, just like no value, and
    // clears Period too.
    QTest::newRow("an invalid date counts as removed") << false << QVariant(QDateTime())
                                                       << QVariantMap{{RecordKey::Id, QStringLiteral("t")},
                                                                      {RecordKey::Due, QVariant()},
                                                                      {RecordKey::Period, QString()}};
}

void TestTaskRowController::dateChange()
{
    QFETCH(bool, isStart);
    QFETCH(QVariant, value);
    QFETCH(QVariantMap, change);
    // dateChange is static and needs only the id, which date, and the value.
    QCOMPARE(TaskRowController::dateChange(QStringLiteral("t"), isStart, value), change);
}

// GIVEN a row's completion asked for, THEN it is pending at once and due
// once after the wait; asked again during the wait, the wait starts again;
// asked to come at once, it comes then and not again.
void TestTaskRowController::completionWaitsAMoment()
{
    TaskRowController controller;
    // Short waits, so QTRY_COMPARE, which polls the event loop until its timeout, sees the signals
    // soon.
    controller.setDelays(30, 30);
    QSignalSpy due(&controller, &TaskRowController::completionDue);
    QSignalSpy pending(&controller, &TaskRowController::completionPendingChanged);
    bool pendingWhenDue = false;
    // Records completionPending at the moment completionDue fires, to show the flag drops only
    // after the signal.
    connect(&controller, &TaskRowController::completionDue, this,
            [&] { pendingWhenDue = controller.completionPending(); });

    controller.completeSoon();
    QVERIFY(controller.completionPending());
    // A second request during the wait restarts it without announcing pending again.
    controller.completeSoon();
    QCOMPARE(pending.count(), 1);
    QTRY_COMPARE(due.count(), 1);
    QVERIFY2(pendingWhenDue, "the tick stays while the state changes");
    QVERIFY(!controller.completionPending());
    QCOMPARE(pending.count(), 2);
    // A round trip through the event loop: no second completion follows.
    QCoreApplication::processEvents();
    QCOMPARE(due.count(), 1);

    // The row going during the wait: the completion is due at once, once;
    // with none waiting, nothing comes.
    controller.completeNow();
    // With nothing waiting, completeNow emits nothing.
    QCOMPARE(due.count(), 1);
    controller.completeSoon();
    controller.completeNow();
    // completeNow while a completion waits emits it at once and ends the wait, so the timer does
    // not emit it again.
    QCOMPARE(due.count(), 2);
    QVERIFY(!controller.completionPending());
    QCoreApplication::processEvents();
    QCOMPARE(due.count(), 2);
}

// GIVEN a single click on a chain, THEN its picker is due after the wait,
// for the chain clicked last; a double click during the wait cancels it.
void TestTaskRowController::aDoubleClickCancelsThePicker()
{
    TaskRowController controller;
    controller.setDelays(30, 30);
    QSignalSpy due(&controller, &TaskRowController::pickerDue);
    QSignalSpy pending(&controller, &TaskRowController::pickerPendingChanged);

    controller.pickSoon(QStringLiteral("PROJECT"));
    QVERIFY(controller.pickerPending());
    // Asking and cancelling each change pending once, two changes in all.
    controller.cancelPick();
    QVERIFY(!controller.pickerPending());
    QCOMPARE(pending.count(), 2);

    controller.pickSoon(QStringLiteral("PROJECT"));
    // A second click during the wait swaps the chain and restarts the wait without announcing
    // pending again, so both clicks add one change.
    controller.pickSoon(QStringLiteral("CONTEXT"));
    QCOMPARE(pending.count(), 3);
    QTRY_COMPARE(due.count(), 1);
    // The picker comes for the chain clicked last, and pending drops after it.
    QCOMPARE(due.first().at(0).toString(), QStringLiteral("CONTEXT"));
    QVERIFY(!controller.pickerPending());
    QCOMPARE(pending.count(), 4);
    QCoreApplication::processEvents();
    QCOMPARE(due.count(), 1);
}

// GIVEN a completion and a picker waiting, WHEN the row is set aside for
// another task, THEN neither comes: it would act on the next task.
void TestTaskRowController::aRowSetAsideCancelsWhatWaits()
{
    TaskRowController controller;
    // The completion's wait is the shorter, the picker's the longer.
    controller.setDelays(30, 60);
    QSignalSpy completion(&controller, &TaskRowController::completionDue);
    QSignalSpy picker(&controller, &TaskRowController::pickerDue);

    controller.completeSoon();
    controller.pickSoon(QStringLiteral("PROJECT"));
    // cancelPending stops both waits; the second call, with nothing waiting, must do no harm.
    controller.cancelPending();
    QVERIFY(!controller.completionPending());
    QVERIFY(!controller.pickerPending());
    controller.cancelPending();

    // A picker asked for afterwards comes after the cancelled completion
    // would have come.
    controller.pickSoon(QStringLiteral("CONTEXT"));
    // By the time the picker arrives the cancelled completion's wait has passed, so a completion
    // count of 0 shows it never came.
    QTRY_COMPARE(picker.count(), 1);
    QCOMPARE(picker.first().at(0).toString(), QStringLiteral("CONTEXT"));
    QCOMPARE(completion.count(), 0);
}

// GIVEN tasks filed in the inbox, One Step Actions, a project and a context,
// THEN each opens its owner's page with the record that page shows.
void TestTaskRowController::ownerPage()
{
    const QString project = StoreFixture::createProject(QStringLiteral("Garden"));
    const QString context = StoreFixture::createContext(QStringLiteral("Shed"));
    QVERIFY(!project.isEmpty() && !context.isEmpty());
    const PredefinedDataHelper *predefined = PredefinedDataHelper::instance();
    auto task = [](const QString &parent, const QString &contextId) {
        return QVariantMap{{RecordKey::Id, QStringLiteral("t")},
                           {RecordKey::Parent, parent},
                           {RecordKey::Context, contextId}};
    };
    // ownerPage is called through a const controller.
    const TaskRowController controller;
    const QString pageKey = QStringLiteral("page");
    const QString recordKey = QStringLiteral("record");

    // A task whose parent is zelvoBoxId opens the "inbox" page.
    const QVariantMap inbox = controller.ownerPage(task(predefined->zelvoBoxId(), QString()),
                                                   QStringLiteral("PROJECT"));
    QCOMPARE(inbox.value(pageKey).toString(), QStringLiteral("inbox"));

    // A task under One Step Actions opens the "project" page with a record holding only that Id.
    const QVariantMap oneStep = controller.ownerPage(task(predefined->oneStepActionsId(), QString()),
                                                     QStringLiteral("PROJECT"));
    QCOMPARE(oneStep.value(pageKey).toString(), QStringLiteral("project"));
    QCOMPARE(oneStep.value(recordKey).toMap(), (QVariantMap{{RecordKey::Id, predefined->oneStepActionsId()}}));

    // With "PROJECT" the owner is found through the task's Parent, and the record is the stored
    // project, named Garden.
    const QVariantMap filed = controller.ownerPage(task(project, context), QStringLiteral("PROJECT"));
    QCOMPARE(filed.value(pageKey).toString(), QStringLiteral("project"));
    QCOMPARE(filed.value(recordKey).toMap().value(RecordKey::Name).toString(), QStringLiteral("Garden"));

    // A parent the store does not know gives an empty record map.
    const QVariantMap gone = controller.ownerPage(task(QStringLiteral("no such project"), QString()),
                                                  QStringLiteral("PROJECT"));
    QCOMPARE(gone.value(recordKey).toMap(), QVariantMap());

    // With "CONTEXT" the owner is found through Context instead, and the page is "context".
    const QVariantMap inContext = controller.ownerPage(task(project, context), QStringLiteral("CONTEXT"));
    QCOMPARE(inContext.value(pageKey).toString(), QStringLiteral("context"));
    QCOMPARE(inContext.value(recordKey).toMap().value(RecordKey::Name).toString(), QStringLiteral("Shed"));

    // A task with no context still opens the context page, but its record is the string
    // "nocontext", not a map.
    const QVariantMap noContext = controller.ownerPage(task(project, QString()), QStringLiteral("CONTEXT"));
    QCOMPARE(noContext.value(pageKey).toString(), QStringLiteral("context"));
    QCOMPARE(noContext.value(recordKey), QVariant(QStringLiteral("nocontext")));
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, which the timers and event-loop
// rounds above need.
QTEST_GUILESS_MAIN(TestTaskRowController)
#include "tst_taskrowcontroller.moc"
