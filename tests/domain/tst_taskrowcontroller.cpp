#include "objectrecord.h"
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

private:
    QDateTime m_now = fixedNow;
    std::unique_ptr<StoreFixture> m_fixture;
};

void TestTaskRowController::init()
{
    StoreFixture::renew(m_fixture);
    m_now = fixedNow;
    RowDates::instance()->setNowFunction([this] { return m_now; });
    RowDates::instance()->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestTaskRowController::datesFollowTheirValuesAndTheClock()
{
    TaskRowController controller;
    QSignalSpy stateChanged(&controller, &TaskRowController::dueStateChanged);
    QSignalSpy textChanged(&controller, &TaskRowController::dueTextChanged);
    QSignalSpy startTextChanged(&controller, &TaskRowController::startTextChanged);
    QCOMPARE(controller.dueText(), QStringLiteral("None"));

    // The value being edited in the row's popup.
    controller.setDue(stored(3, 18, 12, 0));
    QCOMPARE(controller.dueState(), RowDates::DueToday);
    QCOMPARE(controller.dueText(), QStringLiteral("Today, 12:00 PM"));
    QCOMPARE(stateChanged.count(), 1);
    QCOMPARE(textChanged.count(), 1);
    QCOMPARE(startTextChanged.count(), 0);

    m_now = QDateTime(QDate(2026, 3, 18), QTime(12, 1));
    RowDates::instance()->notifyTimeChanged();
    QCOMPARE(controller.dueState(), RowDates::Overdue);
    QCOMPARE(stateChanged.count(), 2);
    // The text did not change, so it is not announced again.
    QCOMPARE(textChanged.count(), 1);

    controller.setStart(stored(3, 10, 9, 0));
    QCOMPARE(controller.startText(), QStringLiteral("March 10, 2026 9:00 AM"));
    controller.setDue(QVariant());
    QCOMPARE(controller.dueState(), RowDates::DueLater);
    QCOMPARE(controller.dueText(), QStringLiteral("None"));
}

void TestTaskRowController::completionChange_data()
{
    QTest::addColumn<QVariantMap>("task");
    QTest::addColumn<bool>("completing");
    QTest::addColumn<QVariantMap>("change");

    const QVariantMap plain{{RecordKey::Id, QStringLiteral("p")},
                            {RecordKey::Name, QStringLiteral("Plain")},
                            {RecordKey::Period, QString()},
                            {RecordKey::State, 0},
                            {RecordKey::Due, QVariant()}};
    QTest::newRow("a plain task changes its state only")
        << plain << true << QVariantMap{{RecordKey::Id, QStringLiteral("p")}, {RecordKey::State, 2}};
    QTest::newRow("taken back") << plain << false
                                << QVariantMap{{RecordKey::Id, QStringLiteral("p")}, {RecordKey::State, 0}};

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
    QCOMPARE(TaskRowController().completionChange(task, completing), change);
}

void TestTaskRowController::redatedChange_data()
{
    QTest::addColumn<QVariantMap>("task");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QVariant>("due");
    QTest::addColumn<QVariant>("start");

    auto task = [](const QVariant &start, const QVariant &due, const QString &period) {
        return QVariantMap{{RecordKey::Id, QStringLiteral("t")},
                           {RecordKey::Start, start},
                           {RecordKey::Due, due},
                           {RecordKey::Period, period}};
    };
    const QVariant none;
    QTest::newRow("the due date keeps its time of day")
        << task(none, stored(3, 18, 9, 15), QString()) << QDate(2026, 4, 2) << QVariant(stored(4, 2, 9, 15))
        << none;
    QTest::newRow("without a due date the default time")
        << task(none, none, QString()) << QDate(2026, 4, 2) << QVariant(stored(4, 2, 17, 45)) << none;
    QTest::newRow("an earlier start stays")
        << task(stored(3, 1, 8, 0), stored(3, 18, 9, 0), QString()) << QDate(2026, 4, 2)
        << QVariant(stored(4, 2, 9, 0)) << none;
    QTest::newRow("a start after the new due date follows to its day")
        << task(stored(3, 17, 8, 0), stored(3, 18, 9, 0), QString()) << QDate(2026, 3, 10)
        << QVariant(stored(3, 10, 9, 0)) << QVariant(stored(3, 10, 8, 0));
    QTest::newRow("a repeating task's start always follows")
        << task(stored(3, 1, 8, 0), stored(3, 18, 9, 0), QStringLiteral("d1")) << QDate(2026, 4, 2)
        << QVariant(stored(4, 2, 9, 0)) << QVariant(stored(4, 2, 8, 0));
    QTest::newRow("a monthly task on the same day of another month keeps the start's day")
        << task(stored(3, 10, 8, 0), stored(3, 18, 9, 0), QStringLiteral("m1")) << QDate(2026, 4, 18)
        << QVariant(stored(4, 18, 9, 0)) << QVariant(stored(4, 10, 8, 0));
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
        const QVariantMap change = TaskRowController().redatedChange(task, QDateTime(day, time), 17, 45);
        QCOMPARE(change.value(RecordKey::Id), QVariant(QStringLiteral("t")));
        QCOMPARE(change.value(RecordKey::Due), due);
        QCOMPARE(change.value(RecordKey::Start), start);
        QCOMPARE(change.contains(RecordKey::Start), start.isValid());
    }
}


// GIVEN a daily task stored with its dates, WHEN one of its occurrences (a
// row with other dates) is moved, THEN the stored series moves, from its own
// dates; a series no longer stored moves nothing.
void TestTaskRowController::aRepeatOccurrenceMovesItsSeries()
{
    const QString project = StoreFixture::createProject(QStringLiteral("Project"));
    const QString id = StoreFixture::createTask(
        QStringLiteral("Daily"), project,
        {{RecordKey::Period, QStringLiteral("d;1")}, {RecordKey::Start, stored(3, 16, 8, 0)},
         {RecordKey::Due, stored(3, 16, 9, 30)}});
    QVERIFY(!id.isEmpty());
    const QVariantMap occurrence{{RecordKey::Id, id},
                                 {RecordKey::Period, QStringLiteral("d;1")},
                                 {RecordKey::Start, stored(3, 20, 8, 0)},
                                 {RecordKey::Due, stored(3, 20, 11, 0)},
                                 {RecordKey::Repeated, true}};
    const QVariantMap change = TaskRowController().redatedChange(occurrence, QDateTime(QDate(2026, 4, 2), QTime(12, 0)), 17, 45);
    QCOMPARE(change.value(RecordKey::Id).toString(), id);
    QCOMPARE(change.value(RecordKey::Due), QVariant(stored(4, 2, 9, 30)));
    QCOMPARE(change.value(RecordKey::Start), QVariant(stored(4, 2, 8, 0)));

    QVariantMap gone = occurrence;
    gone.insert(RecordKey::Id, QStringLiteral("no such task"));
    QVERIFY(TaskRowController().redatedChange(gone, QDateTime(QDate(2026, 4, 2), QTime(12, 0)), 17, 45).isEmpty());
}

void TestTaskRowController::historyKey_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("key");
    QTest::newRow("inbox") << 0 << QStringLiteral("zbpage_t1");
    QTest::newRow("daily plan") << 1 << QStringLiteral("dppage_t1");
    QTest::newRow("projects") << 2 << QStringLiteral("prjpage_t1");
    QTest::newRow("contexts") << 3 << QStringLiteral("ctxpage_t1");
    QTest::newRow("another page") << 4 << QStringLiteral("_t1");
    QTest::newRow("no page") << -1 << QStringLiteral("_t1");
}

void TestTaskRowController::historyKey()
{
    QFETCH(int, page);
    QFETCH(QString, key);
    QCOMPARE(TaskRowController::historyKey(page, QStringLiteral("t1")), key);
}

QTEST_GUILESS_MAIN(TestTaskRowController)
#include "tst_taskrowcontroller.moc"
