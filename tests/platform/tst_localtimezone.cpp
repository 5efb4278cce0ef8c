#include "localtimezone.h"
#include "wakeupwatcher.h"

#include <QDBusConnection>
#include <QDateTime>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QtTest>

#include <cstdio>
#include <time.h>

namespace {

const QString ZoneData = QStringLiteral("/usr/share/zoneinfo/");

// The offset the C library gives local noon of 15 January 2026, in seconds.
int januaryOffset()
{
    return QDateTime(QDate(2026, 1, 15), QTime(12, 0), Qt::LocalTime).offsetFromUtc();
}

} // namespace

// GIVEN a system zone described by a local time file (a link into the zone
// data or a copy of it) and a name file, WHEN the zone is looked up and
// later looked at again, THEN local times follow the system's zone, held by
// name while it has one.
class TestLocalTimeZone : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_folder.isValid());
        QFile::remove(localTime());
        QFile::remove(zoneName());
        qunsetenv("TZ");
        tzset();
    }

    void cleanupTestCase()
    {
        qunsetenv("TZ");
        tzset();
    }

    void pin_data()
    {
        QTest::addColumn<QString>("link");     // the local time file links to this zone
        QTest::addColumn<QString>("copy");     // or holds a copy of this zone's data
        QTest::addColumn<QString>("name");     // the name file's text
        QTest::addColumn<QString>("userZone"); // TZ before the look-up
        QTest::addColumn<QByteArray>("pinned");
        QTest::addColumn<int>("offset"); // local time's offset afterwards, January

        QTest::newRow("a link names the zone") << "Europe/Moscow"
                                               << ""
                                               << ""
                                               << "" << QByteArray("Europe/Moscow") << 3 * 3600;
        QTest::newRow("the link wins over the name file") << "America/New_York"
                                                          << ""
                                                          << "Europe/Moscow"
                                                          << "" << QByteArray("America/New_York") << -5 * 3600;
        QTest::newRow("a copy named by the name file") << ""
                                                       << "Europe/Moscow"
                                                       << "Europe/Moscow\n"
                                                       << "" << QByteArray("Europe/Moscow") << 3 * 3600;
        QTest::newRow("a copy the name file misnames: not held") << ""
                                                                 << "Europe/Moscow"
                                                                 << "Europe/Berlin"
                                                                 << "" << QByteArray() << 0;
        QTest::newRow("a copy without a name: not held") << ""
                                                         << "Europe/Moscow"
                                                         << ""
                                                         << "" << QByteArray() << 0;
        QTest::newRow("the user's TZ stands") << "Europe/Moscow"
                                              << ""
                                              << ""
                                              << "Asia/Tokyo" << QByteArray() << 9 * 3600;
    }

    void pin()
    {
        QFETCH(QString, link);
        QFETCH(QString, copy);
        QFETCH(QString, name);
        QFETCH(QString, userZone);
        QFETCH(QByteArray, pinned);
        QFETCH(int, offset);

        writeZone(link, copy, name);
        if (!userZone.isEmpty()) {
            qputenv("TZ", userZone.toUtf8());
            tzset();
        }
        LocalTimeZone zone(localTime(), zoneName());

        QCOMPARE(zone.pin(), !pinned.isEmpty());

        QCOMPARE(zone.pinnedZone(), pinned);
        QCOMPARE(qgetenv("TZ"), pinned.isEmpty() ? userZone.toUtf8() : pinned);
        // Local times are those of the zone held (this machine's own zone is
        // read when nothing is held).
        if (!pinned.isEmpty() || !userZone.isEmpty()) {
            QCOMPARE(januaryOffset(), offset);
            QCOMPARE(QTimeZone::systemTimeZoneId(), pinned.isEmpty() ? userZone.toUtf8() : pinned);
        }
    }

    void followsAChangeOfZone()
    {
        // GIVEN the zone held by name
        writeZone(QStringLiteral("Europe/Moscow"), {}, {});
        LocalTimeZone zone(localTime(), zoneName());
        QVERIFY(zone.pin());
        QSignalSpy changed(&zone, &LocalTimeZone::changed);

        // WHEN nothing changed, THEN a look finds nothing
        QVERIFY(!zone.check());
        QCOMPARE(changed.count(), 0);

        // WHEN the system moves to another zone, THEN local times follow it
        writeZone(QStringLiteral("America/New_York"), {}, {});
        QVERIFY(zone.check());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(zone.pinnedZone(), QByteArray("America/New_York"));
        QCOMPARE(januaryOffset(), -5 * 3600);
        QVERIFY(!zone.check());

        // WHEN the file is rewritten with the same zone, THEN nothing changes
        writeZone(QStringLiteral("America/New_York"), {}, {});
        QVERIFY(!zone.check());
        QCOMPARE(changed.count(), 1);

        // WHEN the new zone has no name, THEN the C library reads the files itself
        writeZone({}, QStringLiteral("Asia/Tokyo"), {});
        QVERIFY(zone.check());
        QCOMPARE(changed.count(), 2);
        QVERIFY(zone.pinnedZone().isEmpty());
        QVERIFY(!qEnvironmentVariableIsSet("TZ"));

        // WHEN it gets a name again, THEN it is held again
        writeZone(QStringLiteral("Asia/Tokyo"), {}, {});
        QVERIFY(zone.check());
        QCOMPARE(zone.pinnedZone(), QByteArray("Asia/Tokyo"));
        QCOMPARE(januaryOffset(), 9 * 3600);
    }

    void theUsersZoneIsNeverFollowed()
    {
        writeZone(QStringLiteral("Europe/Moscow"), {}, {});
        qputenv("TZ", "Asia/Tokyo");
        tzset();
        LocalTimeZone zone(localTime(), zoneName());
        QVERIFY(!zone.pin());
        writeZone(QStringLiteral("America/New_York"), {}, {});
        QVERIFY(!zone.check());
        QCOMPARE(qgetenv("TZ"), QByteArray("Asia/Tokyo"));
    }

    void theClockCheckFollowsTheZone()
    {
        writeZone(QStringLiteral("Europe/Moscow"), {}, {});
        LocalTimeZone zone(localTime(), zoneName());
        QVERIFY(zone.pin());
        WakeUpWatcher watcher(QDBusConnection(QStringLiteral("no such connection")));
        watcher.setTimeZone(&zone);
        QSignalSpy changed(&watcher, &WakeUpWatcher::timeZoneChanged);
        QSignalSpy jumped(&watcher, &WakeUpWatcher::clockJumped);

        watcher.checkClock();
        QCOMPARE(changed.count(), 0);

        writeZone(QStringLiteral("America/New_York"), {}, {});
        watcher.checkClock();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(jumped.count(), 0);
        QCOMPARE(januaryOffset(), -5 * 3600);
    }

private:
    QString localTime() const { return m_folder.filePath(QStringLiteral("localtime")); }
    QString zoneName() const { return m_folder.filePath(QStringLiteral("timezone")); }

    // The local time file as a link to one zone's data or a copy of another's,
    // and the name file (none when the text is empty). Written by renaming
    // into place, as a system's tools replace them.
    void writeZone(const QString &link, const QString &copy, const QString &name)
    {
        const QString next = localTime() + QStringLiteral(".new");
        QFile::remove(next);
        if (!link.isEmpty())
            QVERIFY(QFile::link(ZoneData + link, next));
        else
            QVERIFY(QFile::copy(ZoneData + copy, next));
        QVERIFY(::rename(QFile::encodeName(next).constData(), QFile::encodeName(localTime()).constData()) == 0);
        QFile::remove(zoneName());
        if (!name.isEmpty()) {
            QFile file(zoneName());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(name.toUtf8());
        }
    }

    QTemporaryDir m_folder;
};

QTEST_GUILESS_MAIN(TestLocalTimeZone)
#include "tst_localtimezone.moc"
