#include "listmodel.h"
#include "objectrecord.h"
#include "rowdates.h"

#include <QAbstractItemModelTester>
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

private:
    QDateTime m_now = fixedNow;
};

void TestRowDates::init()
{
    m_now = fixedNow;
    RowDates::instance()->setNowFunction([this] { return m_now; });
    RowDates::instance()->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
}

void TestRowDates::dates_data()
{
    QTest::addColumn<QVariant>("due");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("text");

    QTest::newRow("no due date") << QVariant() << int(RowDates::DueLater) << QStringLiteral("None");
    QTest::newRow("an empty text is no date") << QVariant(QString()) << int(RowDates::DueLater)
                                              << QStringLiteral("None");
    QTest::newRow("earlier today is overdue")
        << QVariant(stored(3, 18, 9, 0)) << int(RowDates::Overdue) << QStringLiteral("Today, 9:00 AM");
    QTest::newRow("this very minute is not yet overdue")
        << QVariant(stored(3, 18, 10, 30)) << int(RowDates::DueToday) << QStringLiteral("Today, 10:30 AM");
    QTest::newRow("later today") << QVariant(stored(3, 18, 23, 59)) << int(RowDates::DueToday)
                                 << QStringLiteral("Today, 11:59 PM");
    QTest::newRow("tomorrow at midnight") << QVariant(stored(3, 19, 0, 0)) << int(RowDates::DueLater)
                                          << QStringLiteral("Tomorrow, 12:00 AM");
    QTest::newRow("yesterday") << QVariant(stored(3, 17, 18, 0)) << int(RowDates::Overdue)
                               << QStringLiteral("Yesterday, 6:00 PM");
    QTest::newRow("next month") << QVariant(stored(4, 2, 8, 5)) << int(RowDates::DueLater)
                                << QStringLiteral("April 2, 2026 8:05 AM");
}

void TestRowDates::dates()
{
    QFETCH(QVariant, due);
    QFETCH(int, state);
    QFETCH(QString, text);

    QVariantMap record{{RecordKey::Id, QStringLiteral("t")}, {RecordKey::Due, due}, {RecordKey::Start, due}};
    ListModel model([&record] { return QList<QVariantMap *>{&record}; });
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
    RowDates::instance()->notifyTimeChanged();
    QCOMPARE(changed.count(), 1);
    const QVector<int> roles = changed.first().at(2).value<QVector<int>>();
    QVERIFY(roles.contains(ListModel::dueStateRole) && roles.contains(ListModel::dueTextRole)
            && roles.contains(ListModel::startTextRole));
    QCOMPARE(row.data(ListModel::dueStateRole).toInt(), int(RowDates::Overdue));

    // After midnight the same due date is yesterday's.
    m_now = QDateTime(QDate(2026, 3, 19), QTime(0, 0, 1));
    RowDates::instance()->notifyTimeChanged();
    QCOMPARE(row.data(ListModel::dueTextRole).toString(), QStringLiteral("Yesterday, 11:00 AM"));

    RowDates::instance()->setLocale(QLocale(QLocale::Russian, QLocale::Russia));
    QCOMPARE(changed.count(), 3);
    // No Russian translation is loaded here: the words stay, the formats change.
    QCOMPARE(row.data(ListModel::dueTextRole).toString(), QStringLiteral("Yesterday, 11:00"));
    RowDates::instance()->setLocale(QLocale(QLocale::Russian, QLocale::Russia));
    QCOMPARE(changed.count(), 3);
    m_now = QDateTime(QDate(2026, 3, 25), QTime(9, 0));
    RowDates::instance()->notifyTimeChanged();
    QCOMPARE(row.data(ListModel::dueTextRole).toString(), QStringLiteral("18 марта, 2026 11:00"));
}

QTEST_GUILESS_MAIN(TestRowDates)
#include "tst_rowdates.moc"
