/*
 * Tests WakeUpWatcher, which emits wokeUp when logind reports PrepareForSleep(false). It emits
 * clockJumped with the skew when, between two checks, the wall clock moved apart from the
 * monotonic clock by at least jumpThresholdMs. A FakeLogindManager on a second session bus
 * connection sends logind's signals, and the watcher listens on the default session bus.
 * ManualClocks replaces both of the watcher's clocks, so each checkClock() sees chosen deltas.
 * Watchers built on noBus() show that the clock check works without any bus.
 */
#include "fakelogindmanager.h"
#include "wakeupwatcher.h"

#include <QDBusConnection>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Two hand-driven clocks, in milliseconds.
struct ManualClocks
{
    // Only differences matter, since each check compares with the previous one; the start values
    // are arbitrary.
    qint64 monotonic = 1000;
    qint64 wall = 1'800'000'000'000;

    void install(WakeUpWatcher &watcher)
    {
        // The watcher reads these fields live, so advance() changes what its next check sees.
        watcher.setClocks([this] { return monotonic; }, [this] { return wall; });
    }
    void advance(qint64 monotonicMs, qint64 wallMs)
    {
        monotonic += monotonicMs;
        wall += wallMs;
    }
};

QDBusConnection noBus()
{
    // A connection by a name never opened is not connected, so the watcher gets no bus signals.
    return QDBusConnection(QStringLiteral("no such connection"));
}

} // namespace

// Counts every PrepareForSleep on the bus. Subscribed after the watcher on the
// same connection, it sees each signal just after the watcher did.
class SleepSignalCounter : public QObject
{
    Q_OBJECT

public:
    explicit SleepSignalCounter(QDBusConnection bus)
    {
        bus.connect(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                    QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"), this,
                    SLOT(count()));
    }
    int seen = 0;

private Q_SLOTS:
    void count() { ++seen; }
};

// logind is played by a stand-in on the private session bus, reached through a
// second connection so that its signals travel through the bus.
class TestWakeUpWatcher : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wakesOnlyWhenSleepEnds()
    {
        FakeLogindManager logind(fakesBus());
        QVERIFY(logind.isRegistered());
        WakeUpWatcher watcher(QDBusConnection::sessionBus());
        SleepSignalCounter counter(QDBusConnection::sessionBus());
        QSignalSpy woke(&watcher, &WakeUpWatcher::wokeUp);

        logind.emitPrepareForSleep(true);
        // The counter subscribed after the watcher, so once it has seen the signal the watcher has
        // handled it too; woke then must still be 0 for sleep start.
        QTRY_COMPARE(counter.seen, 1);
        QCOMPARE(woke.count(), 0);

        logind.emitPrepareForSleep(false);
        QTRY_COMPARE(counter.seen, 2);
        QCOMPARE(woke.count(), 1);
    }

    void aWakeUpIsNotReportedAgainAsAClockJump()
    {
        FakeLogindManager logind(fakesBus());
        WakeUpWatcher watcher(QDBusConnection::sessionBus());
        ManualClocks clocks;
        clocks.install(watcher);
        QSignalSpy woke(&watcher, &WakeUpWatcher::wokeUp);
        QSignalSpy jumped(&watcher, &WakeUpWatcher::clockJumped);

        // An hour of suspend: the monotonic clock stood still.
        clocks.advance(0, 3'600'000);
        logind.emitPrepareForSleep(false);
        QTRY_COMPARE(woke.count(), 1);
        watcher.checkClock();
        QCOMPARE(jumped.count(), 0);
    }

    void clockCheck_data()
    {
        QTest::addColumn<qint64>("monotonicMs");
        QTest::addColumn<qint64>("wallMs");
        QTest::addColumn<qint64>("skewMs");

        // The skew is the wall delta minus the monotonic delta: 32000 - 30000 = 2000 is below the
        // threshold, 3630000 - 30000 = 3600000 is reported, and a skew exactly at the threshold
        // counts as a jump.
        QTest::newRow("clocks in step") << qint64(30'000) << qint64(30'000) << qint64(0);
        QTest::newRow("small drift is no jump") << qint64(30'000) << qint64(32'000) << qint64(0);
        QTest::newRow("suspend without logind") << qint64(30'000) << qint64(3'630'000) << qint64(3'600'000);
        QTest::newRow("clock set back a day") << qint64(30'000) << qint64(30'000 - 86'400'000) << qint64(-86'400'000);
        QTest::newRow("at the threshold")
            << qint64(30'000) << qint64(30'000 + WakeUpWatcher::jumpThresholdMs) << WakeUpWatcher::jumpThresholdMs;
    }

    void clockCheck()
    {
        QFETCH(qint64, monotonicMs);
        QFETCH(qint64, wallMs);
        QFETCH(qint64, skewMs);

        // No bus at all: the clock check works on its own.
        WakeUpWatcher watcher(noBus());
        ManualClocks clocks;
        clocks.install(watcher);
        QSignalSpy jumped(&watcher, &WakeUpWatcher::clockJumped);

        clocks.advance(monotonicMs, wallMs);
        watcher.checkClock();
        QCOMPARE(jumped.count(), skewMs == 0 ? 0 : 1);
        if (skewMs != 0)
            QCOMPARE(jumped.at(0).at(0).toLongLong(), skewMs);

        // Each check compares with the previous one: a jump is reported once.
        clocks.advance(30'000, 30'000);
        watcher.checkClock();
        QCOMPARE(jumped.count(), skewMs == 0 ? 0 : 1);
    }

    void theTimerRunsTheCheck()
    {
        WakeUpWatcher watcher(noBus());
        QCOMPARE(watcher.checkInterval(), WakeUpWatcher::defaultCheckIntervalMs);
        ManualClocks clocks;
        clocks.install(watcher);
        QSignalSpy jumped(&watcher, &WakeUpWatcher::clockJumped);

        // A 10 ms interval lets the timer fire the check quickly; jumped.wait() returns once it
        // does, with the 120000 ms wall move as the skew.
        watcher.setCheckInterval(10);
        clocks.advance(0, 120'000);
        QVERIFY(jumped.wait());
        QCOMPARE(jumped.at(0).at(0).toLongLong(), qint64(120'000));
    }

private:
    static QDBusConnection fakesBus()
    {
        // A separately named connection makes the fake's signals travel through the bus daemon to
        // the watcher's connection.
        return QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fakes"));
    }
};

QTEST_GUILESS_MAIN(TestWakeUpWatcher)
#include "tst_wakeupwatcher.moc"
