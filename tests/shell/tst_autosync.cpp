#include "autosync.h"

#include "fakesyncmanager.h"
#include "helper.h"

#include <QSignalSpy>
#include <QtTest>

class TestAutoSync : public QObject
{
    Q_OBJECT

private:
    // A Wednesday evening in March, local time; no zone of the suite changes
    // its offset around it.
    QDateTime m_now;

    void wire(AutoSync &autoSync, FakeSyncManager &sync)
    {
        autoSync.setClock([this] { return m_now; });
        autoSync.setSyncManager(&sync);
        autoSync.setHelper(Helper::instance());
        autoSync.componentComplete();
        sync.setLoggedIn(true);
    }

    static int silentStartsOf(const FakeSyncManager &sync)
    {
        return sync.callsOf(QStringLiteral("startSilent")).size();
    }

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init() { m_now = QDateTime(QDate(2026, 3, 18), QTime(22, 0), Qt::LocalTime); }

    // What a synchronisation that is due does, by the state it finds.
    void syncDecides_data()
    {
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<bool>("editPanelOpen");
        QTest::addColumn<bool>("active");
        QTest::addColumn<int>("silentStarts");
        QTest::addColumn<bool>("delayedAgain");

        QTest::newRow("idle: starts") << true << false << false << 1 << false;
        QTest::newRow("edit panel open: waits again") << true << true << false << 0 << true;
        QTest::newRow("a synchronisation runs: waits again") << true << false << true << 0 << true;
        QTest::newRow("signed out since the timer was armed: nothing") << false << false << false << 0 << false;
    }

    void syncDecides()
    {
        QFETCH(bool, loggedIn);
        QFETCH(bool, editPanelOpen);
        QFETCH(bool, active);
        QFETCH(int, silentStarts);
        QFETCH(bool, delayedAgain);

        AutoSync autoSync;
        FakeSyncManager sync;
        wire(autoSync, sync);
        sync.setLoggedIn(loggedIn);
        sync.setActive(active);
        autoSync.setProperty("editPanelOpen", editPanelOpen);

        autoSync.sync();
        QCOMPARE(silentStartsOf(sync), silentStarts);
        QCOMPARE(autoSync.autoSyncTimer()->isActive(), delayedAgain);
        QCOMPARE(autoSync.autoSyncTimer()->interval(), 10000);
    }

    // Signed in the synchronisation follows the delay; signed out nothing is planned.
    void startsAfterTheLastChange()
    {
        AutoSync autoSync;
        FakeSyncManager sync;
        wire(autoSync, sync);
        autoSync.setSyncDelay(200);

        sync.setLoggedIn(false);
        autoSync.startSyncDelayed();
        QVERIFY(!autoSync.autoSyncTimer()->isActive());

        sync.setLoggedIn(true);
        autoSync.startSyncDelayed();
        QVERIFY(autoSync.autoSyncTimer()->isActive());
        QCOMPARE(silentStartsOf(sync), 0);
        QTRY_COMPARE(silentStartsOf(sync), 1);
        QVERIFY(!autoSync.autoSyncTimer()->isActive());
    }

    // Back online the synchronisation starts at once; awake it waits the
    // delay. Either way the day is refreshed and the midnight timer armed
    // again from the clock.
    void onlineAndAwake_data()
    {
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<bool>("awake");
        QTest::addColumn<int>("silentStarts");
        QTest::addColumn<bool>("planned");

        QTest::newRow("online") << true << false << 1 << false;
        QTest::newRow("awake") << true << true << 0 << true;
        QTest::newRow("online, signed out") << false << false << 0 << false;
        QTest::newRow("awake, signed out") << false << true << 0 << false;
    }

    void onlineAndAwake()
    {
        QFETCH(bool, loggedIn);
        QFETCH(bool, awake);
        QFETCH(int, silentStarts);
        QFETCH(bool, planned);

        AutoSync autoSync;
        FakeSyncManager sync;
        wire(autoSync, sync);
        sync.setLoggedIn(loggedIn);
        QSignalSpy refreshed(&autoSync, &AutoSync::dateRefreshRequested);
        QSignalSpy wokeUp(&autoSync, &AutoSync::wokeUp);
        // The wake-up is told once the day is refreshed.
        connect(&autoSync, &AutoSync::wokeUp, this, [&] { QCOMPARE(refreshed.count(), 1); });

        m_now = m_now.addSecs(3600);
        if (awake)
            Q_EMIT Helper::instance()->computerWokeUp();
        else
            Q_EMIT Helper::instance()->internetConnectionOnline();

        QCOMPARE(silentStartsOf(sync), silentStarts);
        QCOMPARE(autoSync.autoSyncTimer()->isActive(), planned);
        QCOMPARE(refreshed.count(), 1);
        QCOMPARE(wokeUp.count(), awake ? 1 : 0);
        QVERIFY(autoSync.dayChangeTime()->isActive());
        QCOMPARE(autoSync.dayChangeTime()->interval(), 3600 * 1000);
    }

    // Armed when the window is complete; at midnight the day moves on, a
    // synchronisation starts and the timer waits for the next midnight.
    void midnight()
    {
        AutoSync autoSync;
        FakeSyncManager sync;
        m_now = QDateTime(QDate(2026, 3, 18), QTime(23, 59, 59, 900), Qt::LocalTime);
        wire(autoSync, sync);
        QVERIFY(autoSync.dayChangeTime()->isActive());
        // The milliseconds of now are kept: the timer fires just after midnight.
        QCOMPARE(autoSync.dayChangeTime()->interval(), 1000);

        QSignalSpy refreshed(&autoSync, &AutoSync::dateRefreshRequested);
        connect(&autoSync, &AutoSync::dateRefreshRequested, this,
                [this] { m_now = QDateTime(QDate(2026, 3, 19), QTime(0, 0, 0, 5), Qt::LocalTime); });
        QTRY_COMPARE(refreshed.count(), 1);
        QCOMPARE(silentStartsOf(sync), 1);
        QVERIFY(autoSync.dayChangeTime()->isActive());
        QCOMPARE(autoSync.dayChangeTime()->interval(), 24 * 3600 * 1000);
    }

    // A helper let go is no longer heard; handed in again, it is heard once.
    void helperReplaced()
    {
        AutoSync autoSync;
        FakeSyncManager sync;
        wire(autoSync, sync);
        autoSync.setHelper(nullptr);
        Q_EMIT Helper::instance()->internetConnectionOnline();
        QCOMPARE(silentStartsOf(sync), 0);
        autoSync.setHelper(Helper::instance());
        autoSync.setHelper(Helper::instance());
        Q_EMIT Helper::instance()->internetConnectionOnline();
        QCOMPARE(silentStartsOf(sync), 1);
    }
};

QTEST_MAIN(TestAutoSync)
#include "tst_autosync.moc"
