/*
 * Tests CalendarMonthModel, the grid of day cells around a shown month that a calendar view reads
 * by role. Each test builds the model over the fixture's store and repeat helper with its own
 * RowDates clock, whose time is m_now, while the store's clock stays at midday on Today. Tasks are
 * written straight into a fresh database copy, before or after the model is built. The checks
 * cover where each grid starts and what each cell reports, which rows and roles each dataChanged
 * names, the marks read from the store's tasks and repeating occurrences, and how today moves when
 * the model's clock passes midnight.
 */
#include "calendarmonthmodel.h"
#include "databasehandler.h"
#include "handlerfixture.h"
#include "objectrecord.h"
#include "predefineddatahelper.h"
#include "repeatedtaskhelper.h"
#include "rowdates.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Wednesday 18 March 2026; March begins on a Sunday.
const QDate Today(2026, 3, 18);

// A due time as a fixed UTC instant at the given hour, so wallClock(20 March 2026, 9) is 09:00 UTC
// that day whatever zone the tests run in.
QDateTime wallClock(const QDate &day, int hour)
{
    return QDateTime(day, QTime(hour, 0), Qt::UTC);
}

// The rows a dataChanged spy saw with the role among its roles (an empty
// role list names every role).
QSet<int> rowsChanged(const QSignalSpy &spy, int role)
{
    QSet<int> rows;
    for (const QList<QVariant> &signal : spy) {
        // Each spied signal holds dataChanged's arguments in order: top-left index, bottom-right
        // index, then the roles vector at position 2.
        const QVector<int> roles = signal.at(2).value<QVector<int>>();
        if (!roles.isEmpty() && !roles.contains(role))
            continue;
        // Rows from top to bottom inclusive go into a set, so a row named by several signals
        // counts once; signals for rows 23 to 23 and 30 to 30 give {23, 30}.
        for (int row = signal.at(0).toModelIndex().row(); row <= signal.at(1).toModelIndex().row(); ++row)
            rows.insert(row);
    }
    return rows;
}

} // namespace

// Each test gets a fresh database through m_fixture, opened in init and closed in cleanup, and
// builds its models through makeModel so every model reads m_clock.
class TestCalendarMonthModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void grid_data();
    void grid();
    void changesNameOnlyWhatChanged_data();
    void changesNameOnlyWhatChanged();
    void marks_data();
    void marks();
    void marksFollowTheStoreWhenRead();
    void newDayMovesToday();

private:
    QString createTask(const QString &name, const QDateTime &due, const QString &period = QString(),
                       int state = DefaultObjectState);
    std::unique_ptr<CalendarMonthModel> makeModel(int year, int month, int firstDayOfWeek = 1);

    HandlerFixture m_fixture;
    // The model's clock: its now function returns m_now, and a test that moves m_now calls
    // notifyTimeChanged so the model reads the new time.
    RowDates m_clock;
    // Reset to 10:30 on Today before each test; only newDayMovesToday moves it.
    QDateTime m_now;
};

void TestCalendarMonthModel::initTestCase()
{
    // The store and repeat helper see midday on Today for the whole run, while the model's clock
    // is kept apart so a test can move it past midnight without the store's clock following.
    HandlerFixture::prepare(Today);
    m_clock.setNowFunction([this] { return m_now; });
}

void TestCalendarMonthModel::init()
{
    // Set before the fixture opens and before any model is built, so each test starts on Today
    // whatever an earlier test did to m_now.
    m_now = QDateTime(Today, QTime(10, 30));
    m_fixture.open();
}

void TestCalendarMonthModel::cleanup()
{
    m_fixture.close();
}

QString TestCalendarMonthModel::createTask(const QString &name, const QDateTime &due, const QString &period, int state)
{
    // The ID is made here and written with the record, so it is known without listening for the
    // store's signal; an empty result means the store refused the record, and every caller turns
    // that into a failed QVERIFY.
    const QString id = ObjectRecords::createId();
    const QVariantMap record{{RecordKey::Id, id},
                             {RecordKey::Name, name},
                             {RecordKey::Parent, PredefinedDataHelper::instance()->zelvoBoxId()},
                             {RecordKey::Period, period},
                             {RecordKey::Due, due},
                             {RecordKey::State, state}};
    return DatabaseHandler::instance()->createTask(record) ? id : QString();
}

std::unique_ptr<CalendarMonthModel> TestCalendarMonthModel::makeModel(int year, int month, int firstDayOfWeek)
{
    auto model = std::make_unique<CalendarMonthModel>(nullptr, DatabaseHandler::instance(),
                                                      RepeatedTaskHelper::instance(), &m_clock);
    // The tester is parented to the model, so it checks the model's signals for its whole life and
    // is deleted with it.
    new QAbstractItemModelTester(model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest, model.get());
    model->setFirstDayOfWeek(firstDayOfWeek);
    // Month is zero-based: makeModel(2026, 2) shows March 2026, which is why grid() finds the
    // month's first day as QDate(year, month + 1, 1).
    model->setYear(year);
    model->setMonth(month);
    return model;
}

void TestCalendarMonthModel::grid_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    // Counts from Sunday as 0, as grid() checks by taking QDate::dayOfWeek, Monday 1 to Sunday 7,
    // modulo 7.
    QTest::addColumn<int>("firstDayOfWeek");
    QTest::addColumn<QDate>("first");

    // A month is shown after at least one day of the month before.
    QTest::newRow("March 2026 from Sunday: a whole week of February") << 2026 << 2 << 0 << QDate(2026, 2, 22);
    // 1 March 2026 is a Sunday, so a grid from Monday starts six days back on 23 February, and one
    // from Saturday a single day back on 28 February.
    QTest::newRow("March 2026 from Monday") << 2026 << 2 << 1 << QDate(2026, 2, 23);
    QTest::newRow("March 2026 from Saturday") << 2026 << 2 << 6 << QDate(2026, 2, 28);
    // 1 January 2027 is a Friday; the Monday before it is 28 December 2026, so the grid crosses
    // into the year before.
    QTest::newRow("January 2027 from Monday: the year before") << 2027 << 0 << 1 << QDate(2026, 12, 28);
    // 1 February 2021 is a Monday, so as with March from Sunday a whole week of January comes
    // first, and February's 28 days then fill exactly four weeks.
    QTest::newRow("February 2021 from Monday: four whole weeks") << 2021 << 1 << 1 << QDate(2021, 1, 25);
}

void TestCalendarMonthModel::grid()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, firstDayOfWeek);
    QFETCH(QDate, first);

    const auto model = makeModel(year, month, firstDayOfWeek);
    QCOMPARE(model->rowCount(), CalendarMonthModel::DayCount);
    const QDate monthStart(year, month + 1, 1);
    for (int row = 0; row < CalendarMonthModel::DayCount; ++row) {
        const QDate day = first.addDays(row);
        const QModelIndex index = model->index(row);
        // Each cell's date is the day at midday local time, not at midnight.
        QCOMPARE(index.data(CalendarMonthModel::DateRole).toDateTime(), QDateTime(day, QTime(12, 0)));
        QCOMPARE(index.data(CalendarMonthModel::DayNumberRole).toInt(), day.day());
        QCOMPARE(index.data(CalendarMonthModel::InShownMonthRole).toBool(), day.month() == monthStart.month());
        // indexOf is the inverse of the cell order: the day first + row is found at row.
        QCOMPARE(model->indexOf(day), row);
    }
    QCOMPARE(model->dayAt(0).dayOfWeek() % 7, firstDayOfWeek);
    // A day just before the first cell or just after the last has no cell, and dateAt one past the
    // end gives an invalid date.
    QCOMPARE(model->indexOf(first.addDays(-1)), -1);
    QCOMPARE(model->indexOf(first.addDays(CalendarMonthModel::DayCount)), -1);
    QVERIFY(!model->dateAt(CalendarMonthModel::DayCount).isValid());
}

// A view redraws what a change names: a new selection names its two cells,
// a month with the same first day its month flags, another month every value.
void TestCalendarMonthModel::changesNameOnlyWhatChanged_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QList<int>>("selectedRows");
    QTest::addColumn<QList<int>>("inMonthRows");
    QTest::addColumn<QList<int>>("markRows");

    // Every cell's row, for a change that names the whole grid in each role.
    QList<int> all;
    for (int row = 0; row < CalendarMonthModel::DayCount; ++row)
        all << row;
    // March 2026 from Monday: 23 February is cell 0, 18 March cell 23.
    QTest::newRow("another day selected")
        << QStringLiteral("select 25 March") << QList<int>{23, 30} << QList<int>{} << QList<int>{};
    // 1 May has no cell in this grid, so only the cell losing the selection, 18 March at 23, is
    // named.
    QTest::newRow("a day of another month selected")
        << QStringLiteral("select 1 May") << QList<int>{23} << QList<int>{} << QList<int>{};
    QTest::newRow("the same day again") << QStringLiteral("select 18 March") << QList<int>{} << QList<int>{}
                                        << QList<int>{};
    // April starts its grid on another day, so every cell holds a new day and each role is named
    // for all rows.
    QTest::newRow("another month") << QStringLiteral("April") << all << all << all;
    // Setting the shown month again must emit no dataChanged at all.
    QTest::newRow("the same month again") << QStringLiteral("March") << QList<int>{} << QList<int>{} << QList<int>{};
}

void TestCalendarMonthModel::changesNameOnlyWhatChanged()
{
    QFETCH(QString, change);
    QFETCH(QList<int>, selectedRows);
    QFETCH(QList<int>, inMonthRows);
    QFETCH(QList<int>, markRows);

    const auto model = makeModel(2026, 2);
    model->setSelectedDate(Today);
    // Today is selected before the spy exists, so only the change under test is recorded.
    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    // The row's label picks the change; any other label sets March again.
    if (change == QLatin1String("select 25 March"))
        model->setSelectedDate(QDate(2026, 3, 25));
    else if (change == QLatin1String("select 1 May"))
        model->setSelectedDate(QDate(2026, 5, 1));
    else if (change == QLatin1String("select 18 March"))
        model->setSelectedDate(Today);
    else if (change == QLatin1String("April"))
        model->setMonth(3);
    else
        model->setMonth(2);

    // QSet has no order, so rows are sorted before comparing with the expected lists.
    auto sorted = [](const QSet<int> &rows) {
        QList<int> list = rows.values();
        std::sort(list.begin(), list.end());
        return list;
    };
    QCOMPARE(sorted(rowsChanged(changed, CalendarMonthModel::SelectedRole)), selectedRows);
    QCOMPARE(sorted(rowsChanged(changed, CalendarMonthModel::InShownMonthRole)), inMonthRows);
    QCOMPARE(sorted(rowsChanged(changed, CalendarMonthModel::MarkedRole)), markRows);
    // Besides the signals, each cell's SelectedRole must agree with selectedDate afterwards; after
    // selecting 1 May no cell is selected.
    for (int row = 0; row < CalendarMonthModel::DayCount; ++row) {
        QCOMPARE(model->index(row).data(CalendarMonthModel::SelectedRole).toBool(),
                 model->dayAt(row) == model->selectedDate());
    }
}

// Against the store's counts and the repeating tasks' occurrences: today,
// 18 March 2026, as the store's clock and the model's say.
void TestCalendarMonthModel::marks_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<bool>("onlyRepeating");
    QTest::addColumn<bool>("isToday");
    QTest::addColumn<bool>("past");

    // 12 March has no task and lies before Today, so it is past and unmarked.
    QTest::newRow("no task") << QDate(2026, 3, 12) << false << false << false << true;
    // The open task on 10 March marks its day; the completed one on 11 March leaves its day
    // unmarked.
    QTest::newRow("a past day's task") << QDate(2026, 3, 10) << true << false << false << true;
    QTest::newRow("a completed task alone") << QDate(2026, 3, 11) << false << false << false << true;
    QTest::newRow("today: an overdue task and one due tonight") << Today << true << false << true << false;
    QTest::newRow("a later task") << QDate(2026, 3, 25) << true << false << false << false;
    // The Weekly task marks its own due day as an ordinary task, so OnlyRepeatingRole is false
    // there; a week later, 27 March, only its occurrence marks the day.
    QTest::newRow("the weekly task's own due day") << QDate(2026, 3, 20) << true << false << false << false;
    QTest::newRow("only the weekly task's occurrence") << QDate(2026, 3, 27) << true << true << false << false;
    // 3 April holds both the April task and Weekly's occurrence two weeks on, so the day is marked
    // but not only by repeating.
    QTest::newRow("an occurrence beside a task due") << QDate(2026, 4, 3) << true << false << false << false;
    // 1 April is a cell of March's grid outside the shown month, and its task still marks it.
    QTest::newRow("next month's day in the grid") << QDate(2026, 4, 1) << true << false << false << false;
}

void TestCalendarMonthModel::marks()
{
    QFETCH(QDate, day);
    QFETCH(bool, marked);
    QFETCH(bool, onlyRepeating);
    QFETCH(bool, isToday);
    QFETCH(bool, past);

    // Every data row writes the same eight tasks, all before the model is built, so its first
    // reading of marks already holds them.
    QVERIFY(!createTask(QStringLiteral("Past"), wallClock(QDate(2026, 3, 10), 12)).isEmpty());
    QVERIFY(!createTask(QStringLiteral("Done"), wallClock(QDate(2026, 3, 11), 12), QString(), CompletedObjectState)
                 .isEmpty());
    QVERIFY(!createTask(QStringLiteral("Overdue"), wallClock(QDate(2026, 3, 16), 9)).isEmpty());
    QVERIFY(!createTask(QStringLiteral("Tonight"), wallClock(Today, 20)).isEmpty());
    QVERIFY(!createTask(QStringLiteral("Later"), wallClock(QDate(2026, 3, 25), 9)).isEmpty());
    QVERIFY(!createTask(QStringLiteral("Weekly"), wallClock(QDate(2026, 3, 20), 9), QStringLiteral("w;1")).isEmpty());
    QVERIFY(!createTask(QStringLiteral("April"), wallClock(QDate(2026, 4, 3), 9)).isEmpty());
    QVERIFY(!createTask(QStringLiteral("First of April"), wallClock(QDate(2026, 4, 1), 9)).isEmpty());

    const auto model = makeModel(2026, 2);
    QCOMPARE(model->today(), Today);
    // indexOf returns -1 for a day outside the grid, as grid() checks; the QVERIFY expects the day
    // to have a cell.
    const QModelIndex index = model->index(model->indexOf(day));
    QVERIFY(index.isValid());
    QCOMPARE(index.data(CalendarMonthModel::MarkedRole).toBool(), marked);
    QCOMPARE(index.data(CalendarMonthModel::OnlyRepeatingRole).toBool(), onlyRepeating);
    QCOMPARE(index.data(CalendarMonthModel::TodayRole).toBool(), isToday);
    QCOMPARE(index.data(CalendarMonthModel::PastRole).toBool(), past);
}

// A task written after the marks were read shows once they are read again,
// and that change names only the days it marks.
void TestCalendarMonthModel::marksFollowTheStoreWhenRead()
{
    const auto model = makeModel(2026, 2);
    const QDate day(2026, 3, 13);
    const int row = model->indexOf(day);
    QVERIFY(!model->index(row).data(CalendarMonthModel::MarkedRole).toBool());

    QVERIFY(!createTask(QStringLiteral("Friday"), wallClock(day, 9)).isEmpty());
    // The spy starts after the write, so it records only what readMarks changes.
    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    model->readMarks();
    // Still open, the task is overdue today as well.
    const int today = model->indexOf(Today);
    // The set must be exactly these two rows: any other row named for MarkedRole, even with an
    // unchanged value, fails the comparison.
    QCOMPARE(rowsChanged(changed, CalendarMonthModel::MarkedRole), (QSet<int>{row, today}));
    QVERIFY(model->index(row).data(CalendarMonthModel::MarkedRole).toBool());
    QVERIFY(model->index(today).data(CalendarMonthModel::MarkedRole).toBool());
}

// Today moves on at midnight by the model's clock, not at the next reading
// of the marks.
void TestCalendarMonthModel::newDayMovesToday()
{
    const auto model = makeModel(2026, 2);
    const int today = model->indexOf(Today);
    // Cells are checked relative to today's row, 23 in this March grid, so today + 1 is 19 March.
    QVERIFY(model->index(today).data(CalendarMonthModel::TodayRole).toBool());
    QVERIFY(!model->index(today + 1).data(CalendarMonthModel::TodayRole).toBool());
    QVERIFY(!model->index(today).data(CalendarMonthModel::MarkedRole).toBool());
    QSignalSpy todayChanged(model.get(), &CalendarMonthModel::todayChanged);
    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);

    // A minute before midnight the date is unchanged, so notifyTimeChanged must not emit
    // todayChanged.
    m_now = QDateTime(Today, QTime(23, 59));
    m_clock.notifyTimeChanged();
    QCOMPARE(todayChanged.count(), 0);

    // Two minutes later the date is 19 March, and one notification emits todayChanged once.
    m_now = QDateTime(Today.addDays(1), QTime(0, 1));
    m_clock.notifyTimeChanged();
    QCOMPARE(todayChanged.count(), 1);
    // TodayRole is named for all DayCount rows, each row counted once however many signals named
    // it.
    QCOMPARE(rowsChanged(changed, CalendarMonthModel::TodayRole).size(), CalendarMonthModel::DayCount);
    QCOMPARE(model->today(), Today.addDays(1));
    QVERIFY(!model->index(today).data(CalendarMonthModel::TodayRole).toBool());
    // The old today becomes a past day by the model's clock, though the store's clock still reads
    // midday on 18 March.
    QVERIFY(model->index(today).data(CalendarMonthModel::PastRole).toBool());
    QVERIFY(model->index(today + 1).data(CalendarMonthModel::TodayRole).toBool());
}

// Runs the tests under a QCoreApplication, with no GUI application.
QTEST_GUILESS_MAIN(TestCalendarMonthModel)
#include "tst_calendarmonthmodel.moc"
