/*
 * Tests ReminderScheduler, which keeps reminders by identifier in a JSON file and emits
 * reminderDue once for each reminder whose time has come. It waits at most MaximumWaitMsecs
 * between checks. The scheduler reads the time through a lambda returning m_now. Tests move m_now
 * by hand and call recheck(), so firing happens without real waiting. A restart is a scheduler
 * destroyed and a new one built on the same path. Nothing is timed before start(). At start() any
 * reminder already past its time fires and is dropped, and that drop is saved.
 */
#include "reminderscheduler.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using Reminder = ReminderScheduler::Reminder;

class TestReminderScheduler : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each test gets a fresh temporary folder and clock, so no reminders file from an earlier test
    // is loaded. cleanup deletes the folder after each test.
    void init();
    void cleanup();

    void countsAndRemovesByExactTaskId();
    void replacesAReminderWithTheSameIdentifier();
    void firesOnceWhenDue();
    void timerWaitsAtMostAMinute_data();
    void timerWaitsAtMostAMinute();
    void clockSetBackDelaysTheReminder();
    void keepsRemindersAcrossARestart();
    void showsOnceWhatFellDueWhileClosed();
    void unreadableFileStartsEmpty_data();
    void unreadableFileStartsEmpty();
    void unwritableFileStillFiresThisRun();

private:
    // Builds a reminder titled "Title of " plus the task ID, firing secondsFromNow after m_now as
    // it stands at the call, not as it was at init.
    Reminder reminder(const QString &identifier, const QString &taskId, qint64 secondsFromNow) const;
    // An empty path means m_path. The clock lambda reads m_now live, so every later change to
    // m_now is seen by the scheduler.
    std::unique_ptr<ReminderScheduler> makeScheduler(const QString &path = QString()) const;
    // Lists the identifier carried in the first argument of each recorded signal, in emission
    // order.
    static QStringList identifiers(const QSignalSpy &spy);

    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_path;
    QDateTime m_now;
};

void TestReminderScheduler::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    // The data subfolder does not exist yet, so saving has to create it, as
    // keepsRemindersAcrossARestart relies on.
    m_path = m_folder->filePath(QStringLiteral("data/reminders.json"));
    // A fixed UTC time keeps every offset exact whatever the machine's zone.
    m_now = QDateTime(QDate(2026, 12, 14), QTime(15, 0), Qt::UTC);
}

void TestReminderScheduler::cleanup()
{
    m_folder.reset();
}

Reminder TestReminderScheduler::reminder(const QString &identifier, const QString &taskId, qint64 secondsFromNow) const
{
    return {identifier, taskId, QStringLiteral("Title of ") + taskId, QStringLiteral("15 minutes before deadline"),
            m_now.addSecs(secondsFromNow)};
}

std::unique_ptr<ReminderScheduler> TestReminderScheduler::makeScheduler(const QString &path) const
{
    return std::make_unique<ReminderScheduler>(path.isEmpty() ? m_path : path, [this] { return m_now; });
}

QStringList TestReminderScheduler::identifiers(const QSignalSpy &spy)
{
    QStringList result;
    for (const QList<QVariant> &arguments : spy)
        result << arguments.at(0).value<Reminder>().identifier;
    return result;
}

void TestReminderScheduler::countsAndRemovesByExactTaskId()
{
    auto scheduler = makeScheduler();
    scheduler->start();
    QVERIFY(scheduler->schedule(reminder(QStringLiteral("abc_DUEDATE_1"), QStringLiteral("abc"), 600)));
    QVERIFY(scheduler->schedule(reminder(QStringLiteral("abc_STARTDATE_2"), QStringLiteral("abc"), 300)));
    // "abcd" starts with "abc", so removeTask("abc") can prove it matches whole task IDs and
    // leaves abcd alone.
    QVERIFY(scheduler->schedule(reminder(QStringLiteral("abcd_DUEDATE_3"), QStringLiteral("abcd"), 900)));
    QCOMPARE(scheduler->count(), 3);

    // Removing one by its identifier
    QVERIFY(scheduler->remove(QStringLiteral("abc_STARTDATE_2")));
    // A second remove of the same identifier finds nothing and returns false.
    QVERIFY(!scheduler->remove(QStringLiteral("abc_STARTDATE_2")));
    QVERIFY(!scheduler->contains(QStringLiteral("abc_STARTDATE_2")));
    QCOMPARE(scheduler->count(), 2);

    // A task's reminders are found by its whole ID, never by a part of another's
    QVERIFY(!scheduler->hasTask(QStringLiteral("ab")));
    QCOMPARE(scheduler->removeTask(QStringLiteral("ab")), 0);
    // An empty task ID matches no reminder.
    QCOMPARE(scheduler->removeTask(QStringLiteral("")), 0);
    QCOMPARE(scheduler->removeTask(QStringLiteral("abc")), 1);
    QVERIFY(!scheduler->hasTask(QStringLiteral("abc")));
    QVERIFY(scheduler->hasTask(QStringLiteral("abcd")));
    QVERIFY(scheduler->contains(QStringLiteral("abcd_DUEDATE_3")));

    // removeAll returns how many it dropped. With none left, msecsToNextCheck is -1: no check is
    // pending.
    QCOMPARE(scheduler->removeAll(), 1);
    QCOMPARE(scheduler->count(), 0);
    QCOMPARE(scheduler->msecsToNextCheck(), -1);
}

void TestReminderScheduler::replacesAReminderWithTheSameIdentifier()
{
    auto scheduler = makeScheduler();
    scheduler->start();
    QSignalSpy due(scheduler.get(), &ReminderScheduler::reminderDue);

    scheduler->schedule(reminder(QStringLiteral("t_DUEDATE_1"), QStringLiteral("t"), 60));
    // Same identifier, a later time (120 s) and new text: it replaces the first rather than
    // adding, so the count stays 1.
    Reminder again = reminder(QStringLiteral("t_DUEDATE_1"), QStringLiteral("t"), 120);
    again.text = QStringLiteral("Don't forget about this task");
    scheduler->schedule(again);
    QCOMPARE(scheduler->count(), 1);

    // The reminder is shown once, with what it was scheduled with last
    m_now = m_now.addSecs(600);
    scheduler->recheck();
    QCOMPARE(due.count(), 1);
    QCOMPARE(due.at(0).at(0).value<Reminder>().text, QStringLiteral("Don't forget about this task"));
}

void TestReminderScheduler::firesOnceWhenDue()
{
    auto scheduler = makeScheduler();
    scheduler->start();
    QSignalSpy due(scheduler.get(), &ReminderScheduler::reminderDue);
    // The reminders are scheduled out of time order, so firing must follow fireAt rather than
    // insertion.
    scheduler->schedule(reminder(QStringLiteral("later"), QStringLiteral("b"), 120));
    scheduler->schedule(reminder(QStringLiteral("second"), QStringLiteral("a"), 90));
    scheduler->schedule(reminder(QStringLiteral("first"), QStringLiteral("a"), 60));

    // Not yet due
    m_now = m_now.addSecs(59);
    scheduler->recheck();
    QCOMPARE(due.count(), 0);

    // Two fall due together: shown in firing order, each once
    m_now = m_now.addSecs(40);
    scheduler->recheck();
    scheduler->recheck();
    QCOMPARE(identifiers(due), QStringList({QStringLiteral("first"), QStringLiteral("second")}));
    QCOMPARE(scheduler->count(), 1);
    QCOMPARE(scheduler->msecsToNextCheck(), 21000);

    const Reminder shown = due.at(0).at(0).value<Reminder>();
    QCOMPARE(shown.taskId, QStringLiteral("a"));
    QCOMPARE(shown.title, QStringLiteral("Title of a"));
    QCOMPARE(shown.text, QStringLiteral("15 minutes before deadline"));
}

void TestReminderScheduler::timerWaitsAtMostAMinute_data()
{
    QTest::addColumn<qint64>("secondsAhead");
    QTest::addColumn<int>("expectedWait");

    QTest::newRow("ten seconds ahead") << qint64(10) << 10000;
    // A reminder a day away is capped to MaximumWaitMsecs. For "already due" the expected wait is
    // unused: the test branch checks that start() fires and drops it instead.
    QTest::newRow("a day ahead") << qint64(86400) << ReminderScheduler::MaximumWaitMsecs;
    QTest::newRow("already due") << qint64(-30) << 0;
}

void TestReminderScheduler::timerWaitsAtMostAMinute()
{
    QFETCH(qint64, secondsAhead);
    QFETCH(int, expectedWait);

    auto scheduler = makeScheduler();
    QVERIFY(scheduler->schedule(reminder(QStringLiteral("r"), QStringLiteral("t"), secondsAhead)));
    // Scheduling before start() stores the reminder but arms no timer.
    QCOMPARE(scheduler->msecsToNextCheck(), -1); // nothing runs before start()
    scheduler->start();
    // A reminder 30 s in the past fires during start() and is removed, leaving nothing to wait
    // for.
    if (secondsAhead < 0) {
        QCOMPARE(scheduler->count(), 0);
        QCOMPARE(scheduler->msecsToNextCheck(), -1);
    } else {
        QCOMPARE(scheduler->msecsToNextCheck(), expectedWait);
    }
}

void TestReminderScheduler::clockSetBackDelaysTheReminder()
{
    auto scheduler = makeScheduler();
    scheduler->start();
    QSignalSpy due(scheduler.get(), &ReminderScheduler::reminderDue);
    scheduler->schedule(reminder(QStringLiteral("r"), QStringLiteral("t"), 30));

    // The clock is set back an hour: the reminder waits for its own time
    m_now = m_now.addSecs(-3600);
    scheduler->recheck();
    QCOMPARE(due.count(), 0);
    QCOMPARE(scheduler->msecsToNextCheck(), ReminderScheduler::MaximumWaitMsecs);

    // ... and fires when the clock reaches it
    m_now = m_now.addSecs(3630);
    scheduler->recheck();
    QCOMPARE(due.count(), 1);
}

void TestReminderScheduler::keepsRemindersAcrossARestart()
{
    Reminder start = reminder(QStringLiteral("t_STARTDATE_1"), QStringLiteral("t"), 300);
    // Non-Latin letters and double quotes in the title must survive saving and loading unchanged.
    start.title = QStringLiteral("Купить хлеб \"Бородинский\"");
    {
        auto scheduler = makeScheduler();
        scheduler->start();
        scheduler->schedule(reminder(QStringLiteral("t_DUEDATE_2"), QStringLiteral("t"), 600));
        scheduler->schedule(start);
        scheduler->schedule(reminder(QStringLiteral("u_DUEDATE_3"), QStringLiteral("u"), 900));
        // A removed reminder must not come back after a restart, so removals are saved too.
        scheduler->remove(QStringLiteral("u_DUEDATE_3"));
    }

    auto restarted = makeScheduler();
    // No start() is needed to read stored reminders. They come back sorted by time: the 300 s one
    // first, though it was scheduled second.
    const QVector<Reminder> reminders = restarted->reminders();
    QCOMPARE(reminders.size(), 2);
    QCOMPARE(reminders.at(0).identifier, start.identifier);
    QCOMPARE(reminders.at(0).taskId, start.taskId);
    QCOMPARE(reminders.at(0).title, start.title);
    QCOMPARE(reminders.at(0).text, start.text);
    QCOMPARE(reminders.at(0).fireAt, start.fireAt);
    QCOMPARE(reminders.at(1).identifier, QStringLiteral("t_DUEDATE_2"));
}

void TestReminderScheduler::showsOnceWhatFellDueWhileClosed()
{
    {
        auto scheduler = makeScheduler();
        scheduler->start();
        // "missed" is due at 1 h and "coming" at 3 h; the two hours closed make only the first
        // overdue.
        scheduler->schedule(reminder(QStringLiteral("missed"), QStringLiteral("t"), 3600));
        scheduler->schedule(reminder(QStringLiteral("coming"), QStringLiteral("t"), 3 * 3600));
    }

    // The program was closed for two hours
    m_now = m_now.addSecs(2 * 3600);
    {
        auto scheduler = makeScheduler();
        QSignalSpy due(scheduler.get(), &ReminderScheduler::reminderDue);
        // The spy is attached before start() because missed reminders fire inside start().
        scheduler->start();
        QCOMPARE(identifiers(due), QStringList{QStringLiteral("missed")});
        QCOMPARE(scheduler->count(), 1);
    }

    // The next start shows it no more
    auto scheduler = makeScheduler();
    QSignalSpy due(scheduler.get(), &ReminderScheduler::reminderDue);
    scheduler->start();
    QCOMPARE(due.count(), 0);
    QVERIFY(scheduler->contains(QStringLiteral("coming")));
}

void TestReminderScheduler::unreadableFileStartsEmpty_data()
{
    QTest::addColumn<QByteArray>("contents");

    QTest::newRow("cut in the middle") << QByteArray("{\"reminders\": [ {\"identifier\": ");
    QTest::newRow("not an object") << QByteArray("[1, 2, 3]");
    // The explicit length keeps the leading NUL bytes, which would otherwise end the string; 11
    // includes the literal's closing NUL.
    QTest::newRow("not JSON") << QByteArray("\x00\x01\x02 binary", 11);
}

void TestReminderScheduler::unreadableFileStartsEmpty()
{
    QFETCH(QByteArray, contents);

    // GIVEN a reminders file that cannot be read
    QVERIFY(QDir().mkpath(QFileInfo(m_path).absolutePath()));
    QFile file(m_path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
    file.close();

    auto scheduler = makeScheduler();
    scheduler->start();
    QCOMPARE(scheduler->count(), 0);

    // WHEN the next change is saved
    QVERIFY(scheduler->schedule(reminder(QStringLiteral("r"), QStringLiteral("t"), 60)));
    // A second save must not set the original aside again; only one copy is expected.
    QVERIFY(scheduler->schedule(reminder(QStringLiteral("s"), QStringLiteral("t"), 90)));

    // THEN a readable file is written, and the unreadable one was kept aside once, as it was
    QCOMPARE(makeScheduler()->count(), 2);
    const QStringList aside =
        QDir(QFileInfo(m_path).absolutePath()).entryList({QStringLiteral("reminders.json.unreadable-*")}, QDir::Files);
    QCOMPARE(aside.size(), 1);
    QFile kept(QFileInfo(m_path).absoluteDir().filePath(aside.first()));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), contents);
}

void TestReminderScheduler::unwritableFileStillFiresThisRun()
{
    // A file where the folder should be
    QFile blocker(m_folder->filePath(QStringLiteral("blocker")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString path = m_folder->filePath(QStringLiteral("blocker/reminders.json"));

    auto scheduler = makeScheduler(path);
    scheduler->start();
    QSignalSpy due(scheduler.get(), &ReminderScheduler::reminderDue);
    // schedule() returns false when saving fails but keeps the reminder in memory, and it still
    // fires in this run.
    QVERIFY(!scheduler->schedule(reminder(QStringLiteral("r"), QStringLiteral("t"), 60)));
    QCOMPARE(scheduler->count(), 1);

    m_now = m_now.addSecs(60);
    scheduler->recheck();
    QCOMPARE(due.count(), 1);
}

QTEST_GUILESS_MAIN(TestReminderScheduler)
#include "tst_reminderscheduler.moc"
