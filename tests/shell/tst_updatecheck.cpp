/*
 * Tests UpdateCheck against FakeAppUpdater. Each kind of answer the updater can raise must end a
 * started check with exactly one finished signal, delivered only after events already queued.
 * nothingNewer comes only for noUpdatesAvailable. A missing or unconfigured updater gives
 * notConfigured and then finished, with no check request. checksOf reads the checks back from the
 * fake's recorded calls, and raise turns an answer name into the matching updater signal.
 */
#include "updatecheck.h"

#include "fakeappupdater.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
// Lets data rows stream QString values directly, so QFETCH(QString, ...) receives the type its
// column declares rather than a const char pointer.
QString operator"" _q(const char *text, size_t size)
{
    return QString::fromUtf8(text, int(size));
}
} // namespace

// The checks the updater was asked for, by their force.
QList<bool> checksOf(const FakeAppUpdater &updater)
{
    QList<bool> result;
    // Each recorded call is a map whose "args" list holds the call's arguments; the first argument
    // is read as the check's force, and an empty list yields an invalid QVariant, which reads as
    // false.
    for (const QVariant &call : updater.callsOf(QStringLiteral("check")))
        result.append(call.toMap().value(QStringLiteral("args")).toList().value(0).toBool());
    return result;
}

void raise(FakeAppUpdater &updater, const QString &answer)
{
    // Any name not matched below, such as "error" in answers_data, falls through to the error
    // signal with a fixed message.
    if (answer == QLatin1String("newVersionAvailable"))
        Q_EMIT updater.newVersionAvailable();
    else if (answer == QLatin1String("noUpdatesAvailable"))
        Q_EMIT updater.noUpdatesAvailable();
    else if (answer == QLatin1String("networkError"))
        Q_EMIT updater.networkError();
    else
        Q_EMIT updater.error(QStringLiteral("Bad signature"));
}

// The check the user asks for: one forced check once started, and one end
// for every answer, told only after the events already queued.
class TestUpdateCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void answers_data()
    {
        QTest::addColumn<QString>("answer");
        // Expected count of nothingNewer signals: 1 only in the noUpdatesAvailable row, 0 for
        // every other answer.
        QTest::addColumn<int>("nothingNewer");

        QTest::newRow("newer version") << "newVersionAvailable"_q << 0;
        QTest::newRow("nothing newer is told") << "noUpdatesAvailable"_q << 1;
        QTest::newRow("network error") << "networkError"_q << 0;
        QTest::newRow("updater error") << "error"_q << 0;
    }

    void answers()
    {
        QFETCH(QString, answer);
        QFETCH(int, nothingNewer);

        FakeAppUpdater updater;
        UpdateCheck check;
        check.setUpdater(&updater);
        QSignalSpy finished(&check, &UpdateCheck::finished);
        QSignalSpy told(&check, &UpdateCheck::nothingNewer);
        QSignalSpy notConfigured(&check, &UpdateCheck::notConfigured);

        // GIVEN an answer before the check started: it is not this check's.
        raise(updater, answer);
        // Flushes anything the stray answer queued, so a deferred finished caused by it would be
        // counted by the next compare.
        QCoreApplication::processEvents();
        QCOMPARE(finished.count(), 0);

        // WHEN the check starts and the updater answers
        check.start();
        // A second start while the first is running must not ask again: the compare expects one
        // forced check, [true], not two.
        check.start();
        QCOMPARE(checksOf(updater), QList<bool>({true}));
        raise(updater, answer);

        // THEN the end comes after the queued events, once
        QCOMPARE(finished.count(), 0);
        // The previous compare saw 0 right after the answer; QTRY_COMPARE spins the event loop
        // until its timeout, so reaching 1 here shows the end is delivered through the queue.
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(told.count(), nothingNewer);
        QCOMPARE(notConfigured.count(), 0);
    }

    void notConfigured_data()
    {
        QTest::addColumn<bool>("withUpdater");

        QTest::newRow("no update server") << true;
        QTest::newRow("no updater in the program") << false;
    }

    void notConfigured()
    {
        QFETCH(bool, withUpdater);

        FakeAppUpdater updater;
        // Matters only in the first row; the second row never hands the updater over, so the check
        // has no updater at all.
        updater.setConfigured(false);
        UpdateCheck check;
        if (withUpdater)
            check.setUpdater(&updater);
        QSignalSpy events(&check, &UpdateCheck::notConfigured);
        QSignalSpy finished(&check, &UpdateCheck::finished);
        QStringList order;
        connect(&check, &UpdateCheck::notConfigured, this, [&order]() { order << QStringLiteral("notConfigured"); });
        connect(&check, &UpdateCheck::finished, this, [&order]() { order << QStringLiteral("finished"); });

        check.start();

        // start emits nothing synchronously: both signals arrive later, in this order.
        QCOMPARE(order, QStringList());
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(order, QStringList({"notConfigured"_q, "finished"_q}));
        // The recorded calls show the updater was never asked to check.
        QVERIFY(checksOf(updater).isEmpty());
    }
};

QTEST_MAIN(TestUpdateCheck)
#include "tst_updatecheck.moc"
