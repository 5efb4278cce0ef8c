/*
 * Tests SignalRelay::replace, which moves a listener's connections from the service held in a
 * QPointer member to another. It connects each signal named in a route table to the slot signature
 * the table gives, and returns whether the member changed. Each row picks a first and a second
 * service, replaces one with the other, then has both real services emit every signal and compares
 * what the listener recorded.
 */
#include "signalrelay.h"

#include <QtTest>
#include <memory>

// A service with two signals of the same name (the first declared is heard)
// and one the routes never name.
class Service : public QObject
{
    Q_OBJECT

Q_SIGNALS:
    void failed(const QString &text);
    // The two-argument overload is emitted too; the expected lists hold one "failed:" entry per
    // service, so only one overload reaches the slot.
    void failed(const QString &text, int code);
    void finished();
    // Emitted in every row but named by no route, so it is never recorded.
    void unheard();
};

// A service that has none of the routes' signals.
class SilentService : public QObject
{
    Q_OBJECT

Q_SIGNALS:
    void somethingElse();
};

class Listener : public QObject
{
    Q_OBJECT

public:
    // Each slot call appends a line here, in order of arrival.
    QStringList heard;

public Q_SLOTS:
    void onFailed(const QString &text) { heard.append(QStringLiteral("failed:") + text); }
    void onFinished() { heard.append(QStringLiteral("finished")); }
};

// Signal names without arguments, each mapped to a slot signature with arguments.
static const SignalRelay::Routes routes{{"failed", "onFailed(QString)"}, {"finished", "onFinished()"}};

// What a listener hears after its member is handed one service and then another.
class TestSignalRelay : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void heardAfterReplacing_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QStringList>("heard");

        // What service b's emissions give when b is connected once.
        const QStringList fromB{QStringLiteral("failed:b"), QStringLiteral("finished")};
        QTest::newRow("a new service is heard, the old one no longer")
            << "a" << "b" << true << fromB;
        // Replacing with the same service returns false and must not connect twice.
        QTest::newRow("the same service again is heard once")
            << "b" << "b" << false << fromB;
        QTest::newRow("no service hears nothing") << "a" << "none" << true << QStringList();
        QTest::newRow("a service without the signals hears nothing") << "a" << "silent" << true << QStringList();
        QTest::newRow("a service after none is heard") << "none" << "b" << true << fromB;
        // The first service is deleted before the second replace, so the member's pointer has
        // already gone null.
        QTest::newRow("a service that went is replaced") << "gone" << "b" << true << fromB;
    }

    void heardAfterReplacing()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, changed);
        QFETCH(QStringList, heard);

        Service a, b;
        SilentService silent;
        auto gone = std::make_unique<Service>();
        a.setObjectName(QStringLiteral("a"));
        b.setObjectName(QStringLiteral("b"));
        const auto pick = [&](const QString &name) -> QObject * {
            if (name == QLatin1String("a"))
                return &a;
            if (name == QLatin1String("b"))
                return &b;
            if (name == QLatin1String("silent"))
                return &silent;
            if (name == QLatin1String("gone"))
                return gone.get();
            return nullptr;
        };

        Listener listener;
        QPointer<QObject> member;
        SignalRelay::replace(member, pick(first), &listener, routes);
        // Deleting it here clears the QPointer the first replace set.
        gone.reset();
        QCOMPARE(SignalRelay::replace(member, pick(second), &listener, routes), changed);
        // After the replace the member holds the second service, or null for "none".
        QCOMPARE(member.data(), pick(second));

        // Both real services emit every signal, so a connection left on the old one would show up
        // in heard.
        for (Service *service : {&a, &b}) {
            Q_EMIT service->failed(service->objectName());
            Q_EMIT service->failed(service->objectName(), 3);
            Q_EMIT service->finished();
            Q_EMIT service->unheard();
        }
        QCOMPARE(listener.heard, heard);
    }
};

QTEST_GUILESS_MAIN(TestSignalRelay)
#include "tst_signalrelay.moc"
