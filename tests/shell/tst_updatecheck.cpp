#include "updatecheck.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
QString operator"" _q(const char *text, size_t size)
{
    return QString::fromUtf8(text, int(size));
}
} // namespace

// An updater whose answers the test raises; it records the checks asked for.
class FakeUpdater : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool configured MEMBER configured)

public:
    bool configured = true;
    QList<bool> checks;

public Q_SLOTS:
    void check(bool force = false) { checks.append(force); }

Q_SIGNALS:
    void newVersionAvailable();
    void noUpdatesAvailable();
    void networkError();
    void error(const QString &errorText);
};

// The check the user asks for: one forced check once started, and one end
// for every answer, told only after the events already queued.
class TestUpdateCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void answers_data()
    {
        QTest::addColumn<QString>("answer");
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

        FakeUpdater updater;
        UpdateCheck check;
        check.setUpdater(&updater);
        QSignalSpy finished(&check, &UpdateCheck::finished);
        QSignalSpy told(&check, &UpdateCheck::nothingNewer);
        QSignalSpy notConfigured(&check, &UpdateCheck::notConfigured);

        // GIVEN an answer before the check started: it is not this check's.
        QMetaObject::invokeMethod(&updater, answer.toLatin1().constData(), Qt::DirectConnection);
        QCoreApplication::processEvents();
        QCOMPARE(finished.count(), 0);

        // WHEN the check starts and the updater answers
        check.start();
        check.start();
        QCOMPARE(updater.checks, QList<bool>({true}));
        if (answer == QLatin1String("error"))
            Q_EMIT updater.error(QStringLiteral("Bad signature"));
        else
            QMetaObject::invokeMethod(&updater, answer.toLatin1().constData(), Qt::DirectConnection);

        // THEN the end comes after the queued events, once
        QCOMPARE(finished.count(), 0);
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

        FakeUpdater updater;
        updater.configured = false;
        UpdateCheck check;
        if (withUpdater)
            check.setUpdater(&updater);
        QSignalSpy events(&check, &UpdateCheck::notConfigured);
        QSignalSpy finished(&check, &UpdateCheck::finished);
        QStringList order;
        connect(&check, &UpdateCheck::notConfigured, this, [&order]() { order << QStringLiteral("notConfigured"); });
        connect(&check, &UpdateCheck::finished, this, [&order]() { order << QStringLiteral("finished"); });

        check.start();

        QCOMPARE(order, QStringList());
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(order, QStringList({"notConfigured"_q, "finished"_q}));
        QVERIFY(updater.checks.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestUpdateCheck)
#include "tst_updatecheck.moc"
