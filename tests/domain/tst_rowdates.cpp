/*
 * Checks the list model's date roles (due state, due text, start text) against a fixed clock and a
 * chosen locale that each test sets on the shared RowDates instance. The clock is a lambda that
 * reads m_now, so a test moves time by assigning m_now and then calling notifyTimeChanged. The
 * data-driven case checks one row's state and texts. The other two use QSignalSpy to check which
 * dataChanged signals a clock or locale change sends: how many, which rows and which roles.
 */
#include "listmodel.h"
#include "objectrecord.h"
#include "rowdates.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>

namespace {

// Wednesday 18 March 2026, 10:30 local time.
const QDateTime fixedNow(QDate(2026, 3, 18), QTime(10, 30));

// A stored START or DUE: the wall-clock time kept in UTC fields.
QDateTime stored(int month, int day, int hours, int minutes)
{
    // The fields are marked UTC while the expected texts read them as plain wall-clock values. So
    // stored(3, 18, 9, 0) must show as "Today, 9:00 AM" against the local 10:30 of fixedNow in any
    // zone.
    return QDateTime(QDate(2026, month, day), QTime(hours, minutes), Qt::UTC);
}

} // namespace

// The date state and texts of the list rows, as the list model's roles give
// them, against a fixed "now" and a chosen language, in each time zone the
// test runs under.
class TestRowDates : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void dates_data();
    void dates();
    void rolesFollowTheClockAndTheLanguage();
    void announcedRows_data();
    void announcedRows();

private:
    // The value the injected now-function returns; each test starts from fixedNow and may move it.
    QDateTime m_now = fixedNow;
};

void TestRowDates::init()
{
    // RowDates is one shared instance, so a clock moved or a locale changed by an earlier test
    // would leak into the next one without this reset.
    m_now = fixedNow;
    // The lambda reads m_now on every call rather than copying it, which is what lets the tests
    // move the clock later.
    RowDates::instance()->setNowFunction([this] { return m_now; });
    RowDates::instance()->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestRowDates::dates_data()
{
    QTest::addColumn<QVariant>("due");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("text");

    // With no due value the row still gets a state (DueLater) and the text "None".
    QTest::newRow("no due date") << QVariant() << int(RowDates::DueLater) << QStringLiteral("None");
    // An empty QString is handled exactly like a missing value.
    QTest::newRow("an empty text is no date")
        << QVariant(QString()) << int(RowDates::DueLater) << QStringLiteral("None");
    // 9:00 is before the 10:30 now, so the row is overdue while still labelled Today.
    QTest::newRow("earlier today is overdue")
        << QVariant(stored(3, 18, 9, 0)) << int(RowDates::Overdue) << QStringLiteral("Today, 9:00 AM");
    // A due time equal to now is not overdue; only a time strictly earlier is.
    QTest::newRow("this very minute is not yet overdue")
        << QVariant(stored(3, 18, 10, 30)) << int(RowDates::DueToday) << QStringLiteral("Today, 10:30 AM");
    QTest::newRow("later today") << QVariant(stored(3, 18, 23, 59)) << int(RowDates::DueToday)
                                 << QStringLiteral("Today, 11:59 PM");
    // 00:00 on the 19th is the first moment of tomorrow, so it falls outside DueToday.
    QTest::newRow("tomorrow at midnight")
        << QVariant(stored(3, 19, 0, 0)) << int(RowDates::DueLater) << QStringLiteral("Tomorrow, 12:00 AM");
    QTest::newRow("yesterday") << QVariant(stored(3, 17, 18, 0)) << int(RowDates::Overdue)
                               << QStringLiteral("Yesterday, 6:00 PM");
    // Dates outside yesterday, today and tomorrow use the locale's long date, here the en_US form.
    QTest::newRow("next month") << QVariant(stored(4, 2, 8, 5)) << int(RowDates::DueLater)
                                << QStringLiteral("April 2, 2026 8:05 AM");
}

void TestRowDates::dates()
{
    QFETCH(QVariant, due);
    QFETCH(int, state);
    QFETCH(QString, text);

    // Start is given the same value as Due so that one expected text checks both text roles.
    QVariantMap record{{RecordKey::Id, QStringLiteral("t")}, {RecordKey::Due, due}, {RecordKey::Start, due}};
    // The model reads rows through this function; record is captured by reference and must outlive
    // the model.
    ListModel model([&record] { return QList<QVariantMap *>{&record}; });
    // The tester checks the model's consistency for as long as it lives and reports breaches as
    // QtTest failures.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const QModelIndex row = model.index(0);
    QCOMPARE(row.data(ListModel::dueStateRole).toInt(), state);
    QCOMPARE(row.data(ListModel::dueTextRole).toString(), text);
    QCOMPARE(row.data(ListModel::startTextRole).toString(), text);
}

void TestRowDates::rolesFollowTheClockAndTheLanguage()
{
    QVariantMap record{{RecordKey::Id, QStringLiteral("t")}, {RecordKey::Due, stored(3, 18, 11, 0)}};
    ListModel model([&record] { return QList<QVariantMap *>{&record}; });
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    const QModelIndex row = model.index(0);
    QCOMPARE(row.data(ListModel::dueStateRole).toInt(), int(RowDates::DueToday));

    // GIVEN the due time passes, WHEN the clock says so, THEN the row is overdue.
    m_now = QDateTime(QDate(2026, 3, 18), QTime(11, 1));
    // Moving from 10:30 to 11:01 passes the 11:00 due time. The text "Today, 11:00 AM" stays the
    // same, so the single signal names only dueStateRole.
    RowDates::instance()->notifyTimeChanged();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(2).value<QVector<int>>(), QVector<int>{ListModel::dueStateRole});
    QCOMPARE(row.data(ListModel::dueStateRole).toInt(), int(RowDates::Overdue));

    // After midnight the same due date is yesterday's.
    m_now = QDateTime(QDate(2026, 3, 19), QTime(0, 0, 1));
    // Past midnight the date word changes, so the text role is refreshed, not just the state.
    RowDates::instance()->notifyTimeChanged();
    QCOMPARE(row.data(ListModel::dueTextRole).toString(), QStringLiteral("Yesterday, 11:00 AM"));

    // A locale change is announced as one more signal, so the count goes from two to three.
    RowDates::instance()->setLocale(QLocale(QLocale::Russian, QLocale::Russia));
    QCOMPARE(changed.count(), 3);
    // No Russian translation is loaded here: the words stay, the formats change.
    QCOMPARE(row.data(ListModel::dueTextRole).toString(), QStringLiteral("Yesterday, 11:00"));
    // Setting the locale it already has sends no signal; the count stays at three.
    RowDates::instance()->setLocale(QLocale(QLocale::Russian, QLocale::Russia));
    QCOMPARE(changed.count(), 3);
    // A week on, the 18th falls out of the relative words, so the text is the Russian locale's
    // long date and time.
    m_now = QDateTime(QDate(2026, 3, 25), QTime(9, 0));
    RowDates::instance()->notifyTimeChanged();
    QCOMPARE(row.data(ListModel::dueTextRole).toString(), QStringLiteral("18 марта 2026 11:00"));
}

using Runs = QVector<QPair<int, int>>;

// Each case moves the clock once from fixedNow and names the runs and roles that must be
// announced.
void TestRowDates::announcedRows_data()
{
    QTest::addColumn<QDateTime>("later");
    // The runs of rows announced, first and last row of each.
    QTest::addColumn<Runs>("runs");
    QTest::addColumn<QVector<int>>("roles");

    // A change that only moves a due time into the past touches only the state role.
    const QVector<int> dueState{ListModel::dueStateRole};
    // A change of day or a clock set back announces all three date roles.
    const QVector<int> all{ListModel::dueStateRole, ListModel::startTextRole, ListModel::dueTextRole};
    // The rows fall due at 10:45 and 11:00 today (rows 1 and 2), 11:30 today,
    // 9:00 yesterday, 11:00 tomorrow; row 0 has no date.
    QTest::newRow("a minute, nothing falls due") << QDateTime(fixedNow.date(), QTime(10, 31)) << Runs() << dueState;
    // 10:45 and 11:00 both pass; rows 1 and 2 are next to each other, so one run covers them.
    QTest::newRow("two due times pass") << QDateTime(fixedNow.date(), QTime(11, 0, 1)) << Runs{{1, 2}} << dueState;
    // At exactly 10:45, row 1 is not yet overdue (compare "this very minute" in dates_data).
    QTest::newRow("to the minute before one") << QDateTime(fixedNow.date(), QTime(10, 45)) << Runs() << dueState;
    // The whole range 0 to 5 is expected, including row 0, which has no date.
    QTest::newRow("the next day") << QDateTime(fixedNow.date().addDays(1), QTime(0, 0, 1)) << Runs{{0, 5}} << all;
    // Moving the clock back is also expected to announce every row with every date role.
    QTest::newRow("the clock set back") << QDateTime(fixedNow.date(), QTime(10, 0)) << Runs{{0, 5}} << all;
}

// Every minute only the rows whose date roles changed are announced; every
// row whose roles did change is among them.
void TestRowDates::announcedRows()
{
    QFETCH(QDateTime, later);
    QFETCH(Runs, runs);
    QFETCH(QVector<int>, roles);

    QList<QVariantMap> records;
    const QList<QVariant> dues{QVariant(),          stored(3, 18, 10, 45), stored(3, 18, 11, 0), stored(3, 18, 11, 30),
                               stored(3, 17, 9, 0), stored(3, 19, 11, 0)};
    // Row IDs are the row numbers 0 to 5, and Start mirrors Due as in dates().
    for (const QVariant &due : dues)
        records.append({{RecordKey::Id, records.size()}, {RecordKey::Due, due}, {RecordKey::Start, due}});
    // The model holds pointers into records, so records must not grow or be reallocated after this
    // point.
    ListModel model([&records] {
        QList<QVariantMap *> rows;
        for (QVariantMap &record : records)
            rows << &record;
        return rows;
    });
    const QVector<int> dateRoles{ListModel::dueStateRole, ListModel::startTextRole, ListModel::dueTextRole};
    // Flattens the roles row by row, three values per row, so the value for row r and role i sits
    // at r * 3 + i.
    const auto read = [&] {
        QVariantList values;
        for (int row = 0; row < model.rowCount(); ++row) {
            for (int role : dateRoles)
                values << model.index(row).data(role);
        }
        return values;
    };
    // Taken before the spy exists, so these reads cannot count as announcements.
    const QVariantList before = read();
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    m_now = later;
    RowDates::instance()->notifyTimeChanged();

    Runs announced;
    // Each dataChanged carries topLeft, bottomRight and the role list, in that order.
    for (const QList<QVariant> &signal : qAsConst(changed)) {
        announced.append({signal.at(0).toModelIndex().row(), signal.at(1).toModelIndex().row()});
        QCOMPARE(signal.at(2).value<QVector<int>>(), roles);
    }
    // The runs must match exactly in number and order, so announcing unchanged rows outside the
    // expected runs also fails.
    QCOMPARE(announced, runs);
    const QVariantList after = read();
    for (int row = 0; row < model.rowCount(); ++row) {
        for (int role = 0; role < dateRoles.size(); ++role) {
            // Same layout as read(): three date roles per row.
            const int at = row * dateRoles.size() + role;
            if (before.at(at) == after.at(at))
                continue;
            const bool told = std::any_of(announced.cbegin(), announced.cend(), [row](const QPair<int, int> &run) {
                return run.first <= row && row <= run.second;
            });
            // Each value that changed must lie inside an announced run, and its role must be among
            // the announced roles.
            QVERIFY2(told && roles.contains(dateRoles.at(role)), qPrintable(QStringLiteral("row %1").arg(row)));
        }
    }
}

// Runs the tests under a core application, with no GUI.
QTEST_GUILESS_MAIN(TestRowDates)
#include "tst_rowdates.moc"
