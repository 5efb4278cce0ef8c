/*
 * Checks LauncherBadge against a dock-like listener and against the installed desktop entry.
 * BadgeListener subscribes, on its own named connection, to every Update signal of the
 * launcher-entry interface, from any sender and path. It passes each message on as received so
 * that QSignalSpy can hold it. The tests then inspect the signal's signature, path, application
 * name, and the count and count-visible properties. A disconnected connection must make setCount
 * report false.
 */
#include "launcherbadge.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>

// Listens for the launcher-entry signal on its own connection, as a dock would.
class BadgeListener : public QObject
{
    Q_OBJECT

public:
    explicit BadgeListener(const QDBusConnection &bus) : m_bus(bus)
    {
        // An empty service and path match any sender and object. The result is kept so that the
        // test can check the match was set up.
        connected = m_bus.connect(QString(), QString(), QStringLiteral("com.canonical.Unity.LauncherEntry"),
                                  QStringLiteral("Update"), this, SLOT(onUpdate(QDBusMessage)));
    }
    ~BadgeListener() override
    {
        // The arguments match the connect exactly, so the subscription made on the named
        // connection ends along with the listener.
        m_bus.disconnect(QString(), QString(), QStringLiteral("com.canonical.Unity.LauncherEntry"),
                         QStringLiteral("Update"), this, SLOT(onUpdate(QDBusMessage)));
    }

    bool connected = false;

Q_SIGNALS:
    void received(const QDBusMessage &message);

private Q_SLOTS:
    void onUpdate(const QDBusMessage &message) { Q_EMIT received(message); }

private:
    QDBusConnection m_bus;
};

class TestLauncherBadge : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QSignalSpy can only store the QDBusMessage argument of received once its type is registered.
    void initTestCase() { qRegisterMetaType<QDBusMessage>(); }

    void updateSignal_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<qint64>("shown");
        QTest::addColumn<bool>("visible");

        // A positive count is shown as it is. Zero and a negative count (-3) are both sent as 0
        // with count-visible false.
        QTest::newRow("tasks to do") << 7 << qint64(7) << true;
        QTest::newRow("nothing to do removes the badge") << 0 << qint64(0) << false;
        QTest::newRow("a negative count removes the badge") << -3 << qint64(0) << false;
    }

    void updateSignal()
    {
        QFETCH(int, count);
        QFETCH(qint64, shown);
        QFETCH(bool, visible);

        BadgeListener listener(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("dock")));
        QVERIFY(listener.connected);
        QSignalSpy received(&listener, &BadgeListener::received);

        LauncherBadge badge;
        // setCount returns whether the signal could be sent. It then reaches the listener
        // asynchronously through the bus, hence the wait.
        QVERIFY(badge.setCount(count));
        QVERIFY(received.wait());

        const auto message = received.at(0).at(0).value<QDBusMessage>();
        // sa{sv} means one string followed by a dictionary of variants.
        QCOMPARE(message.signature(), QStringLiteral("sa{sv}"));
        QCOMPARE(message.path(), LauncherBadge::objectPath);
        QCOMPARE(message.arguments().at(0).toString(), QStringLiteral("application://zelvora.desktop"));
        // The dictionary arrives as a QDBusArgument and must be demarshalled before its entries
        // can be read.
        const QVariantMap properties = qdbus_cast<QVariantMap>(message.arguments().at(1));
        // The types are checked as well as the values: count must be a 64-bit integer and
        // count-visible a boolean, so a 32-bit count would fail here.
        QCOMPARE(properties.value(QStringLiteral("count")).userType(), int(QMetaType::LongLong));
        QCOMPARE(properties.value(QStringLiteral("count")).toLongLong(), shown);
        QCOMPARE(properties.value(QStringLiteral("count-visible")).userType(), int(QMetaType::Bool));
        QCOMPARE(properties.value(QStringLiteral("count-visible")).toBool(), visible);
    }

    void withoutBusReportsFailure()
    {
        // No connection by this name was opened, so the bus is not connected.
        LauncherBadge badge(QDBusConnection(QStringLiteral("no such connection")));
        QVERIFY(!badge.setCount(3));
    }

    // The badge names the program by its desktop entry; the entry must exist
    // under that name and start the program.
    void desktopEntryMatchesTheBadge()
    {
        QFile entry(QStringLiteral(ZELVORA_DESKTOP_FILE));
        // The entry's file name must equal the name the badge sends.
        QCOMPARE(QFileInfo(entry).fileName(), LauncherBadge::desktopFileName);
        QVERIFY(entry.open(QIODevice::ReadOnly | QIODevice::Text));
        // Lines are compared whole, so keys need exactly "Key=Value" with no spaces around the
        // equals sign.
        const QStringList lines = QString::fromUtf8(entry.readAll()).split(QLatin1Char('\n'));
        QCOMPARE(lines.value(0), QStringLiteral("[Desktop Entry]"));
        QVERIFY(lines.contains(QStringLiteral("Type=Application")));
        QVERIFY(lines.contains(QStringLiteral("Exec=Zelvora")));
        QVERIFY(lines.contains(QStringLiteral("Name=Zelvora")));
        // Icon and Categories must each be present with a value. For example, a bare "Icon=" has
        // the same length as the key and fails.
        for (const QString &key : {QStringLiteral("Icon="), QStringLiteral("Categories=")}) {
            const auto found = std::find_if(lines.cbegin(), lines.cend(),
                                            [&key](const QString &line) { return line.startsWith(key); });
            QVERIFY2(found != lines.cend() && found->size() > key.size(), qPrintable(key));
        }
    }
};

QTEST_GUILESS_MAIN(TestLauncherBadge)
#include "tst_launcherbadge.moc"
