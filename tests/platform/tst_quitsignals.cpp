#include "quitsignals.h"

#include <QSignalSpy>
#include <QtTest>

#include <csignal>

namespace {

sighandler_t currentAction(int number)
{
    struct sigaction action = {};
    ::sigaction(number, nullptr, &action);
    return action.sa_handler;
}

} // namespace

// GIVEN the program watches the session's quit signals, WHEN one arrives,
// THEN it is handed to the event loop as a request to quit, once, and the
// next one of its kind ends the program by the default action.
class TestQuitSignals : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void signalBecomesAQuitRequest_data()
    {
        QTest::addColumn<int>("number");

        QTest::newRow("SIGTERM (kill, the session manager)") << int(SIGTERM);
        QTest::newRow("SIGHUP (logout)") << int(SIGHUP);
        QTest::newRow("SIGINT (Ctrl+C in a terminal)") << int(SIGINT);
    }

    void signalBecomesAQuitRequest()
    {
        QFETCH(int, number);

        QuitSignals signals;
        QVERIFY(signals.isActive());
        QSignalSpy requested(&signals, &QuitSignals::quitRequested);
        QVERIFY(::raise(number) == 0);
        QTRY_COMPARE(requested.count(), 1);
        QCOMPARE(requested.first().first().toInt(), number);
        QVERIFY(currentAction(number) == SIG_DFL);
    }

    // A program started with a signal ignored (nohup) keeps it ignored.
    void ignoredSignalStaysIgnored()
    {
        std::signal(SIGHUP, SIG_IGN);
        {
            QuitSignals signals;
            QSignalSpy requested(&signals, &QuitSignals::quitRequested);
            QVERIFY(::raise(SIGHUP) == 0);
            QVERIFY(::raise(SIGTERM) == 0);
            QTRY_COMPARE(requested.count(), 1);
            QCOMPARE(requested.first().first().toInt(), int(SIGTERM));
            QVERIFY(currentAction(SIGHUP) == SIG_IGN);
        }
        QVERIFY(currentAction(SIGHUP) == SIG_IGN);
        std::signal(SIGHUP, SIG_DFL);
    }
};

QTEST_GUILESS_MAIN(TestQuitSignals)
#include "tst_quitsignals.moc"
