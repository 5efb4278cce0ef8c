/*
 * DeferredCalls runs script functions later, and these tests check that against a QJSEngine whose
 * global array calls collects names pushed by small script functions. init gives each test an
 * empty array. Each test hands the helper functions built by recorder, or other script values, and
 * then waits with QTRY_COMPARE while the event loop runs them. It then compares the pushed names,
 * in order.
 */
#include "deferredcalls.h"

#include <QJSEngine>
#include <QtTest>

// Calls a document defers: their order against the events already queued,
// what is not a function, a function that throws, and calls dropped with
// their helper.
class TestDeferredCalls : public QObject
{
    Q_OBJECT

private:
    QJSEngine m_engine;

    QJSValue recorder(const QString &name)
    {
        // Builds a function that pushes name into the global array. The array must exist when the
        // function runs, because init creates it and the function only looks it up then.
        return m_engine.evaluate(QStringLiteral("(function() { calls.push('%1') })").arg(name));
    }

    // Reads the script array back through a variant, so the order of the pushes is kept.
    QStringList calls() { return m_engine.globalObject().property(QStringLiteral("calls")).toVariant().toStringList(); }

private Q_SLOTS:
    void init() { m_engine.globalObject().setProperty(QStringLiteral("calls"), m_engine.newArray()); }

    void orderOfCalls()
    {
        DeferredCalls deferred;
        deferred.delayFunctionCall(30, recorder(QStringLiteral("delayed")));
        QMetaObject::invokeMethod(
            this, [this] { m_engine.evaluate(QStringLiteral("calls.push('queued before')")); }, Qt::QueuedConnection);
        deferred.callAfterProcessEventQueue(recorder(QStringLiteral("after the queue")));
        // Nothing runs inside the calls themselves: all three wait for the event loop.
        QCOMPARE(calls(), QStringList());
        QTRY_COMPARE(calls().size(), 3);
        // The lambda was posted before the helper's call and runs first. The 30 ms timer comes
        // last, even though it was set up first.
        QCOMPARE(calls(),
                 QStringList(
                     {QStringLiteral("queued before"), QStringLiteral("after the queue"), QStringLiteral("delayed")}));
    }

    void notAFunction_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("undefined") << QStringLiteral("undefined");
        QTest::newRow("a number") << QStringLiteral("3");
        QTest::newRow("an object") << QStringLiteral("({ call: 1 })");
    }

    void notAFunction()
    {
        QFETCH(QString, value);
        DeferredCalls deferred;
        deferred.callAfterProcessEventQueue(m_engine.evaluate(value));
        // The second call still runs, so a value that is not a function is skipped without
        // stopping later calls.
        deferred.callAfterProcessEventQueue(recorder(QStringLiteral("next")));
        QTRY_COMPARE(calls(), QStringList({QStringLiteral("next")}));
    }

    // Said as a document's uncaught error, so the suites see it.
    void throwingFunctionWarns()
    {
        DeferredCalls deferred;
        // The warning must end with the thrown error's text. An ignored message that never arrives
        // also fails the test.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Error: broken$")));
        deferred.callAfterProcessEventQueue(
            m_engine.evaluate(QStringLiteral("(function() { throw new Error('broken') })")));
        deferred.callAfterProcessEventQueue(recorder(QStringLiteral("next")));
        QTRY_COMPARE(calls(), QStringList({QStringLiteral("next")}));
    }

    void droppedWithTheHelper()
    {
        auto *deferred = new DeferredCalls;
        deferred->callAfterProcessEventQueue(recorder(QStringLiteral("dropped")));
        // Deleting the helper before the loop turns must discard its pending call. The second
        // helper's call proves that the loop did run.
        delete deferred;
        DeferredCalls other;
        other.callAfterProcessEventQueue(recorder(QStringLiteral("kept")));
        QTRY_COMPARE(calls(), QStringList({QStringLiteral("kept")}));
    }
};

QTEST_GUILESS_MAIN(TestDeferredCalls)
#include "tst_deferredcalls.moc"
