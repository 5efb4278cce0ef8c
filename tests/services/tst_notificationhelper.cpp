/*
 * Checks the reminder helper's functions. It covers how a request map's due or start date becomes
 * a local reference time, and how each reminder type moves that time back. It also covers the
 * identifier built from ID, date key and firing moment, the English and translated texts, and the
 * snooze label for each locale. Dates come in as UTC-field values or stored seconds, while
 * expectations are built in local time, so the checks hold in any zone the test runs in. Rows near
 * daylight-saving changes only test a shift where the zone has one that night. A translator with a
 * fixed Russian table is installed only around the calls it must affect.
 */
#include "notificationhelper.h"
#include "notificationmanager.h"

#include <QCoreApplication>
#include <QHash>
#include <QTest>
#include <QTranslator>

namespace {

using Type = NotificationManager::NotificationType;

// The Russian texts of the reminders, as the program's translation carries them.
class RussianTranslator : public QTranslator
{
public:
    // This translator loads no file, so it declares itself non-empty; its texts come from
    // translate() below.
    bool isEmpty() const override { return false; }

    // Plural count and disambiguation are ignored: each source text has exactly one Russian form.
    QString translate(const char *context, const char *sourceText, const char *disambiguation = nullptr,
                      int n = -1) const override
    {
        Q_UNUSED(disambiguation)
        Q_UNUSED(n)
        static const QHash<QString, QString> texts{
            {QStringLiteral("5 minutes"), QStringLiteral("5 минут")},
            {QStringLiteral("15 minutes"), QStringLiteral("15 минут")},
            {QStringLiteral("30 minutes"), QStringLiteral("30 минут")},
            {QStringLiteral("1 hour"), QStringLiteral("1 час")},
            {QStringLiteral("2 hours"), QStringLiteral("2 часа")},
            {QStringLiteral("3 hours"), QStringLiteral("3 часа")},
            {QStringLiteral("1 day"), QStringLiteral("1 день")},
            {QStringLiteral("2 days"), QStringLiteral("2 дня")},
            {QStringLiteral("Task is active"), QStringLiteral("Задача активна")},
            {QStringLiteral("Task is overdue"), QStringLiteral("Задача просрочена")},
            {QStringLiteral("%1 before start"), QStringLiteral("%1 до начала задачи")},
            {QStringLiteral("%1 before deadline"), QStringLiteral("%1 до окончания задачи")},
            {QStringLiteral("Don't forget about this task"), QStringLiteral("Напоминание о задаче")},
        };
        // The helper's texts must be requested under the QObject context for the Russian rows to
        // pass; any other context gets a null string, and Qt then falls back to the source text.
        if (QLatin1String(context) != QLatin1String("QObject"))
            return QString();
        // An unknown source text gets a null string from the hash as well, so it stays English.
        return texts.value(QString::fromUtf8(sourceText));
    }
};

// A wall-clock value as the user interface and the store carry it: the fields in UTC.
QDateTime wallClock(const QDate &date, const QTime &time)
{
    // Qt::UTC keeps the fields exactly as given, so 18:30 stays 18:30; the helper is expected to
    // read these fields as local time, not as a UTC moment.
    return QDateTime(date, time, Qt::UTC);
}

// Builds the request the helper reads: ID, NAME and DUEDATE. The due value may be a QDateTime,
// stored seconds or a string, so each row can test one form.
QVariantMap dueRequest(const QString &id, const QVariant &due)
{
    return {{QStringLiteral("ID"), id},
            {QStringLiteral("NAME"), QStringLiteral("Pay the rent")},
            {QStringLiteral("DUEDATE"), due}};
}

} // namespace

// Each *_data slot fills rows that QFETCH reads in the slot of the same name.
class TestNotificationHelper : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void referenceIsTheWallClockReadAsLocalTime();
    void referenceInSkippedHourMovesForward();
    void hourTypesKeepTheExactInterval_data();
    void hourTypesKeepTheExactInterval();
    void dayTypesKeepTheWallClock_data();
    void dayTypesKeepTheWallClock();
    void identifier_data();
    void identifier();
    void texts_data();
    void texts();
    void snoozeActionLabel_data();
    void snoozeActionLabel();
};

void TestNotificationHelper::referenceIsTheWallClockReadAsLocalTime()
{
    // GIVEN a due time of 18:30 on 20 December
    const QVariantMap request = dueRequest(QStringLiteral("t"), wallClock(QDate(2026, 12, 20), QTime(18, 30)));

    // THEN the reminder refers to 18:30 local time, whatever the zone
    const QDateTime reference = NotificationHelper::referenceDateTime(request);
    // The 18:30 fields are read as 18:30 in the local zone, so this holds under any TZ. Converting
    // the UTC moment instead would fail in every zone off UTC.
    QCOMPARE(reference, QDateTime(QDate(2026, 12, 20), QTime(18, 30), Qt::LocalTime));

    // AND the stored form (seconds) gives the same moment
    const qint64 seconds = wallClock(QDate(2026, 12, 20), QTime(18, 30)).toSecsSinceEpoch();
    // The seconds belong to the UTC-field value, so the helper must turn them back into the same
    // 18:30 fields before reading them as local time.
    QCOMPARE(NotificationHelper::referenceDateTime(dueRequest(QStringLiteral("t"), seconds)), reference);

    // AND a request without a date has none
    QVERIFY(!NotificationHelper::referenceDateTime({{QStringLiteral("ID"), QStringLiteral("t")}}).isValid());
    // An empty string in DUEDATE counts as no date, just as a missing key does.
    QVERIFY(!NotificationHelper::referenceDateTime(dueRequest(QStringLiteral("t"), QString())).isValid());
}

void TestNotificationHelper::referenceInSkippedHourMovesForward()
{
    // 02:30 on the night New York moves its clocks from 02:00 to 03:00
    const QDate date(2026, 3, 8);
    const QDateTime reference = NotificationHelper::referenceDateTime(
        dueRequest(QStringLiteral("t"), wallClock(date, QTime(2, 30))));

    // A due time inside a skipped hour must still give a usable reference, not an invalid date.
    QVERIFY(reference.isValid());
    const QDateTime plain(date, QTime(2, 30), Qt::LocalTime);
    // In a zone with no gap that night, 02:30 exists and must be kept. Where the clocks skip from
    // 02:00 to 03:00, the reference moves forward by that hour to 03:30.
    if (plain.isValid())
        QCOMPARE(reference, plain);
    else
        QCOMPARE(reference, QDateTime(date, QTime(3, 30), Qt::LocalTime));
}

void TestNotificationHelper::hourTypesKeepTheExactInterval_data()
{
    QTest::addColumn<QDateTime>("reference");
    QTest::addColumn<int>("type");
    QTest::addColumn<qint64>("secondsBefore");

    // A plain evening for rows that test only the size of each interval.
    const QDateTime winter(QDate(2026, 12, 20), QTime(18, 30), Qt::LocalTime);
    // The mornings after the changes to summer time in America and in Europe.
    const QDateTime americanChange(QDate(2026, 3, 8), QTime(4, 0), Qt::LocalTime);
    // Both change mornings use 04:00, late enough that three hours back crosses the skipped hour
    // in a zone that changes that night.
    const QDateTime europeanChange(QDate(2026, 3, 29), QTime(4, 0), Qt::LocalTime);

    // AtTimeOfEvent fires at the reference itself, zero seconds before.
    QTest::newRow("at the time of the event") << winter << int(NotificationManager::AtTimeOfEvent) << qint64(0);
    QTest::newRow("5 minutes") << winter << int(NotificationManager::FiveMinutes) << qint64(300);
    QTest::newRow("15 minutes") << winter << int(NotificationManager::FifteenMinutes) << qint64(900);
    QTest::newRow("30 minutes") << winter << int(NotificationManager::ThirtyMinutes) << qint64(1800);
    QTest::newRow("1 hour") << winter << int(NotificationManager::Hour) << qint64(3600);
    QTest::newRow("2 hours") << winter << int(NotificationManager::TwoHours) << qint64(7200);
    QTest::newRow("3 hours") << winter << int(NotificationManager::ThreeHours) << qint64(10800);
    // Three hours stays 10800 elapsed seconds across the change. In a zone that skips an hour that
    // night, 04:00 minus 10800 s reads 00:00 on the clock, not 01:00.
    QTest::newRow("3 hours across the American change")
        << americanChange << int(NotificationManager::ThreeHours) << qint64(10800);
    QTest::newRow("3 hours across the European change")
        << europeanChange << int(NotificationManager::ThreeHours) << qint64(10800);
}

void TestNotificationHelper::hourTypesKeepTheExactInterval()
{
    QFETCH(QDateTime, reference);
    QFETCH(int, type);
    QFETCH(qint64, secondsBefore);

    const QDateTime firing = NotificationHelper::getModifiedDateTimeByNotificationType(reference, Type(type));

    // Milliseconds since the epoch are compared, so the interval is checked as elapsed time, not
    // as a difference of clock readings.
    QCOMPARE(firing.toMSecsSinceEpoch(), reference.toMSecsSinceEpoch() - secondsBefore * 1000);
}

void TestNotificationHelper::dayTypesKeepTheWallClock_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("type");
    QTest::addColumn<QDate>("expectedDate");

    QTest::newRow("1 day in winter") << QDate(2026, 12, 20) << int(NotificationManager::Day) << QDate(2026, 12, 19);
    // Across a change a day lasts 23 or 25 hours, so these rows catch a helper that subtracts
    // 86400 s instead of moving the date.
    QTest::newRow("1 day across the American change to summer time")
        << QDate(2026, 3, 8) << int(NotificationManager::Day) << QDate(2026, 3, 7);
    QTest::newRow("2 days across the American change to summer time")
        << QDate(2026, 3, 9) << int(NotificationManager::TwoDays) << QDate(2026, 3, 7);
    QTest::newRow("1 day across the European change to summer time")
        << QDate(2026, 3, 29) << int(NotificationManager::Day) << QDate(2026, 3, 28);
    QTest::newRow("1 day across the American change to winter time")
        << QDate(2026, 11, 1) << int(NotificationManager::Day) << QDate(2026, 10, 31);
    // Moving back two days must roll over both the month and the year boundary.
    QTest::newRow("2 days across the year end")
        << QDate(2027, 1, 1) << int(NotificationManager::TwoDays) << QDate(2026, 12, 30);
}

void TestNotificationHelper::dayTypesKeepTheWallClock()
{
    QFETCH(QDate, date);
    QFETCH(int, type);
    QFETCH(QDate, expectedDate);

    // GIVEN a due time of 09:00 local time
    const QDateTime reference(date, QTime(9, 0), Qt::LocalTime);

    // THEN the reminder fires at 09:00 local time on the day before (or two days before)
    const QDateTime firing = NotificationHelper::getModifiedDateTimeByNotificationType(reference, Type(type));
    // toLocalTime brings the result into local time whatever time spec the helper returns, so only
    // the local date and the 09:00 reading are compared.
    QCOMPARE(firing.toLocalTime(), QDateTime(expectedDate, QTime(9, 0), Qt::LocalTime));
}

void TestNotificationHelper::identifier_data()
{
    QTest::addColumn<QVariantMap>("request");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("expected");

    // due and start carry UTC fields, as requests do; dueLocal and startLocal hold the same
    // readings in local time, the form the expected firing moments are computed from.
    const QDateTime due = wallClock(QDate(2026, 12, 20), QTime(18, 30));
    const QDateTime start = wallClock(QDate(2026, 12, 18), QTime(8, 0));
    const QDateTime dueLocal(QDate(2026, 12, 20), QTime(18, 30), Qt::LocalTime);
    const QDateTime startLocal(QDate(2026, 12, 18), QTime(8, 0), Qt::LocalTime);
    // Identifiers end in the firing moment as epoch milliseconds, which depend on the zone the
    // test runs in, so the expected values are computed the same way.
    const auto millis = [](const QDateTime &time) { return QString::number(time.toMSecsSinceEpoch()); };

    // The format is ID, underscore, date key, underscore, milliseconds. For Hour the moment is
    // 17:30 local, one hour before the 18:30 due time.
    QTest::newRow("due reminder") << dueRequest(QStringLiteral("task-1"), due) << int(NotificationManager::Hour)
                                  << QStringLiteral("task-1_DUEDATE_") + millis(dueLocal.addSecs(-3600));
    QTest::newRow("start reminder") << QVariantMap{{QStringLiteral("ID"), QStringLiteral("task-1")},
                                                   {QStringLiteral("NAME"), QStringLiteral("n")},
                                                   {QStringLiteral("STARTDATE"), start}}
                                    << int(NotificationManager::AtTimeOfEvent)
                                    << QStringLiteral("task-1_STARTDATE_") + millis(startLocal);
    // With both dates present, the due date wins, and Day moves it to 18:30 local on the previous
    // day.
    QTest::newRow("both dates: a due reminder")
        << QVariantMap{{QStringLiteral("ID"), QStringLiteral("task-1")},
                       {QStringLiteral("STARTDATE"), start},
                       {QStringLiteral("DUEDATE"), due}}
        << int(NotificationManager::Day) << QStringLiteral("task-1_DUEDATE_") + millis(dueLocal.addDays(-1));
    // Stored seconds must give the same identifier as the QDateTime form of the same due time.
    QTest::newRow("due as stored seconds")
        << dueRequest(QStringLiteral("task-1"), due.toSecsSinceEpoch()) << int(NotificationManager::Hour)
        << QStringLiteral("task-1_DUEDATE_") + millis(dueLocal.addSecs(-3600));
    // Without a date, without an ID, or with a type outside the enum, the identifier is an empty
    // string rather than a partial one.
    QTest::newRow("no date") << QVariantMap{{QStringLiteral("ID"), QStringLiteral("task-1")}}
                             << int(NotificationManager::Hour) << QString();
    QTest::newRow("no ID") << dueRequest(QString(), due) << int(NotificationManager::Hour) << QString();
    QTest::newRow("unknown type") << dueRequest(QStringLiteral("task-1"), due) << 9 << QString();
}

void TestNotificationHelper::identifier()
{
    QFETCH(QVariantMap, request);
    QFETCH(int, type);
    QFETCH(QString, expected);

    QCOMPARE(NotificationHelper::generateNotificationId(request, Type(type)), expected);
}

void TestNotificationHelper::texts_data()
{
    QTest::addColumn<bool>("isStart");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("russian");

    // Indexed by the type's enum value, with an empty first entry where AtTimeOfEvent sits, so
    // this list must follow the enum's order from FiveMinutes to TwoDays.
    const QStringList durations{QStringLiteral(""),           QStringLiteral("5 minutes"), QStringLiteral("15 minutes"),
                                QStringLiteral("30 minutes"), QStringLiteral("1 hour"),    QStringLiteral("2 hours"),
                                QStringLiteral("3 hours"),    QStringLiteral("1 day"),     QStringLiteral("2 days")};
    const QStringList russianDurations{QStringLiteral(""),         QStringLiteral("5 минут"),
                                       QStringLiteral("15 минут"), QStringLiteral("30 минут"),
                                       QStringLiteral("1 час"),    QStringLiteral("2 часа"),
                                       QStringLiteral("3 часа"),   QStringLiteral("1 день"),
                                       QStringLiteral("2 дня")};

    QTest::newRow("start at the time of the event")
        << true << int(NotificationManager::AtTimeOfEvent) << "Task is active"
        << "Задача активна";
    QTest::newRow("due at the time of the event")
        << false << int(NotificationManager::AtTimeOfEvent) << "Task is overdue"
        << "Задача просрочена";
    // AtTimeOfEvent has its own rows above, because its text states the task's condition instead
    // of a duration before a date.
    for (int type = NotificationManager::FiveMinutes; type <= NotificationManager::TwoDays; ++type) {
        QTest::addRow("start, %s", qPrintable(durations.at(type)))
            << true << type << durations.at(type) + QStringLiteral(" before start")
            << russianDurations.at(type) + QStringLiteral(" до начала задачи");
        QTest::addRow("due, %s", qPrintable(durations.at(type)))
            << false << type << durations.at(type) + QStringLiteral(" before deadline")
            << russianDurations.at(type) + QStringLiteral(" до окончания задачи");
    }
}

void TestNotificationHelper::texts()
{
    QFETCH(bool, isStart);
    QFETCH(int, type);
    QFETCH(QString, english);
    QFETCH(QString, russian);

    QCOMPARE(NotificationHelper::getTextByNotificationType(isStart, Type(type)), english);
    // The snoozed text does not depend on the row's type; it is checked on every row in both
    // languages.
    QCOMPARE(NotificationHelper::snoozedText(), QStringLiteral("Don't forget about this task"));

    RussianTranslator translator;
    // Installed only after the English checks, so those see untranslated text; QVERIFY ends the
    // row if the installation is refused.
    QVERIFY(QCoreApplication::installTranslator(&translator));
    const QString translated = NotificationHelper::getTextByNotificationType(isStart, Type(type));
    const QString snoozed = NotificationHelper::snoozedText();
    // Removed before any comparison: a failing QCOMPARE returns from the slot, and this local
    // translator would otherwise stay installed after it is destroyed.
    QCoreApplication::removeTranslator(&translator);

    QCOMPARE(translated, russian);
    QCOMPARE(snoozed, QStringLiteral("Напоминание о задаче"));
}

void TestNotificationHelper::snoozeActionLabel_data()
{
    QTest::addColumn<QString>("localeName");
    QTest::addColumn<QString>("label");

    // Only ru_RU gets the Russian label. Russian under another country and the C locale get
    // English, so the choice depends on the whole locale name, not on the language alone.
    QTest::newRow("Russian") << "ru_RU"
                             << "Отложить";
    QTest::newRow("English") << "en_US"
                             << "Snooze";
    QTest::newRow("Russian spoken elsewhere") << "ru_UA"
                                              << "Snooze";
    QTest::newRow("C locale") << "C"
                              << "Snooze";
}

void TestNotificationHelper::snoozeActionLabel()
{
    QFETCH(QString, localeName);
    QFETCH(QString, label);

    QCOMPARE(NotificationHelper::snoozeActionLabel(localeName), label);
}

// Creates a QCoreApplication without a GUI, which the translator installation in texts() needs.
QTEST_GUILESS_MAIN(TestNotificationHelper)
#include "tst_notificationhelper.moc"
