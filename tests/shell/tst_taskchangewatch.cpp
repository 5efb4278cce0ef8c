#include "taskchangewatch.h"

#include "fakesyncmanager.h"
#include "taskhandler.h"

#include <QSignalSpy>
#include <QVariantMap>
#include <QtTest>

// GIVEN a view's watch over the tasks and the synchronisation, WHEN tasks
// change, THEN the view is told once per change outside a synchronisation
// and once at its end, and never while it is switched off.
class TestTaskChangeWatch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void tells_data();
    void tells();
};

void TestTaskChangeWatch::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestTaskChangeWatch::tells_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("events");
    QTest::addColumn<int>("told");

    // a: task added, u: task updated, s: a synchronisation starts, e: it ends.
    QTest::newRow("each change outside a synchronisation") << true << "aua" << 3;
    QTest::newRow("a synchronisation's changes once at its end") << true << "ausaue" << 3;
    QTest::newRow("switched off") << false << "ause" << 0;
}

void TestTaskChangeWatch::tells()
{
    QFETCH(bool, enabled);
    QFETCH(QString, events);
    QFETCH(int, told);

    TaskHandler tasks;
    FakeSyncManager sync;
    TaskChangeWatch watch;
    watch.setProperty("enabled", enabled);
    watch.setTasks(&tasks);
    watch.setSync(&sync);
    QSignalSpy changed(&watch, &TaskChangeWatch::changed);
    for (const QChar event : events) {
        if (event == QLatin1Char('a'))
            Q_EMIT tasks.taskAdded({});
        else if (event == QLatin1Char('u'))
            Q_EMIT tasks.taskUpdated({});
        else
            sync.setActive(event == QLatin1Char('s'));
    }
    QCOMPARE(changed.count(), told);

    // Once let go, the sources are no longer followed.
    watch.setTasks(nullptr);
    watch.setSync(nullptr);
    Q_EMIT tasks.taskAdded({});
    sync.setActive(true);
    sync.setActive(false);
    QCOMPARE(changed.count(), told);
}

QTEST_GUILESS_MAIN(TestTaskChangeWatch)
#include "tst_taskchangewatch.moc"
