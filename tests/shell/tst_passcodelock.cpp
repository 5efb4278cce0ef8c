/*
 * Tests how PasscodeLock counts wrong passcodes and erases user data, using fake services.
 * FakeServices bundles fake sync, notification and calendar managers with store-helper and
 * passcode-manager subclasses. All of them append each call's name to one shared calls list and
 * fail when that name is in the failing list. wire() hands these to the lock through dynamic
 * properties and logs shakeRequested as "shakeWindow" in the same list, so calls and shakes
 * compare in order. The erasing runs only once events are processed, so tests wait with
 * QTRY_COMPARE or flush posted events before checking sections.
 */
#include "passcodelock.h"

#include "fakecalendarmanager.h"
#include "fakenotificationmanager.h"
#include "fakesyncmanager.h"
#include "section.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
// A user-defined literal that makes a QString from UTF-8 text, using the length the compiler
// passes for the literal.
QString operator"" _q(const char *text, size_t size)
{
    return QString::fromUtf8(text, int(size));
}
} // namespace

// The store's helper and the passcode, recording in the services' log and
// failing on request.
class LoggedHelper : public Helper
{
    Q_OBJECT

public:
    // The log and failure list are held by reference, so both must outlive the helper;
    // FakeServices declares them before this member.
    LoggedHelper(QStringList &log, const QStringList &failing)
        : Helper(DatabaseHandler::instance()), m_log(log), m_failing(failing)
    {
    }
    // Logs the call and reports success unless "recreateDatabase" is listed as failing; the base
    // implementation is never reached.
    bool recreateDatabase() override
    {
        m_log << "recreateDatabase"_q;
        return !m_failing.contains("recreateDatabase"_q);
    }

private:
    QStringList &m_log;
    const QStringList &m_failing;
};

class LoggedPasscodes : public PasscodeManager
{
    Q_OBJECT

public:
    // The passcode file is fixed in the system temporary directory. Only removePasscode is
    // overridden, so other calls reach PasscodeManager itself.
    LoggedPasscodes(QStringList &log, const QStringList &failing)
        : PasscodeManager(QDir::temp().filePath("zelvora-passcodelock-test.dat"_q)), m_log(log), m_failing(failing)
    {
    }
    // Logs the call and succeeds unless "removePasscode" is listed as failing; no file is touched
    // here.
    bool removePasscode() override
    {
        m_log << "removePasscode"_q;
        return !m_failing.contains("removePasscode"_q);
    }

private:
    QStringList &m_log;
    const QStringList &m_failing;
};

// The synchronisation, the store, the passcode, the reminders and the
// calendar as far as the lock calls them; each call is logged in its order
// and each step fails on request.
struct FakeServices
{
    // Read through references at call time, so a test may add or clear failures after
    // construction.
    QStringList failing;
    // The single ordered log shared by the fakes, both subclasses and the shake handler in wire().
    QStringList calls;
    FakeSyncManager sync;
    FakeNotificationManager notifications;
    FakeCalendarManager calendar;
    // Initialised after failing and calls, because members are constructed in declaration order.
    LoggedHelper store{calls, failing};
    LoggedPasscodes passcodes{calls, failing};

    FakeServices()
    {
        // Appends the "name" field of the last entry in a fake's recorded calls.
        const auto logLast = [this](const QVariantList &recorded) {
            calls << recorded.constLast().toMap().value(QStringLiteral("name")).toString();
        };
        // The logout outcome is refreshed after every sync call, so failures cleared later take
        // effect for the next logout. The retry at the end of erasing relies on this.
        QObject::connect(&sync, &FakeSyncManager::callsChanged, &sync, [this, logLast] {
            logLast(sync.calls());
            // The account's logout succeeds unless it is to fail.
            sync.setLogoutSucceeds(!failing.contains("logout"_q));
        });
        QObject::connect(&notifications, &FakeNotificationManager::callsChanged, &notifications,
                         [this, logLast] { logLast(notifications.calls()); });
        QObject::connect(&calendar, &FakeCalendarManager::callsChanged, &calendar,
                         [this, logLast] { logLast(calendar.calls()); });
    }
};

// The lock screen's counting of wrong passcodes, its questions and the
// erasing of the user's data with each of its steps failing.
class TestPasscodeLock : public QObject
{
    Q_OBJECT

private:
    // The services are set by property name, so the lock must expose each of these properties.
    // eraseDelay 0 keeps the QTRY waits below short.
    static void wire(PasscodeLock &lock, FakeServices &services)
    {
        lock.setProperty("sync", QVariant::fromValue<SyncManager *>(&services.sync));
        lock.setProperty("store", QVariant::fromValue<Helper *>(&services.store));
        lock.setProperty("passcodes", QVariant::fromValue<PasscodeManager *>(&services.passcodes));
        lock.setProperty("notifications", QVariant::fromValue<NotificationManager *>(&services.notifications));
        lock.setProperty("calendar", QVariant::fromValue<CalendarManager *>(&services.calendar));
        lock.setProperty("eraseDelay", 0);
        QObject::connect(&lock, &PasscodeLock::shakeRequested, &lock,
                         [&services] { services.calls << "shakeWindow"_q; });
    }

private Q_SLOTS:
    // Test mode keeps QStandardPaths locations apart from the user's real ones.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Entries 1 to 7 give the plain error and 8 and 9 the warning. The tenth starts the erasing
    // with the "Remove Your Data" message and emits no new error text.
    void wrongEntries_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("errorText");
        QTest::addColumn<QString>("message");

        const QString again = "The passcode is incorrect. Please try again."_q;
        const QString warning = "The passcode is incorrect. Please note that we will erase the app data if you "
                                "enter incorrect passcodes for 10 times in a row"_q;
        QTest::newRow("first") << 1 << again << QString();
        QTest::newRow("seventh") << 7 << again << QString();
        QTest::newRow("eighth: the warning") << 8 << warning << QString();
        QTest::newRow("ninth: the warning") << 9 << warning << QString();
        QTest::newRow("tenth: the data goes, the error line stays") << 10 << warning << "Remove Your Data"_q;
    }

    void wrongEntries()
    {
        QFETCH(int, count);
        QFETCH(QString, errorText);
        QFETCH(QString, message);

        FakeServices services;
        PasscodeLock lock;
        wire(lock, services);
        QStringList texts;
        connect(&lock, &PasscodeLock::errorTextRequested, this, [&texts](const QString &text) { texts << text; });
        QSignalSpy messages(&lock, &PasscodeLock::messageRequested);
        QSignalSpy sections(&lock, &PasscodeLock::sectionRequested);

        for (int i = 0; i < count; ++i)
            lock.wrongPasscode();
        QCOMPARE(lock.errorCount(), count);
        // Every wrong entry shakes the window once, the tenth included.
        QCOMPARE(services.calls.count("shakeWindow"_q), count);
        // Checks the last text received. On the tenth entry none is added, so texts holds count -
        // 1 entries and ends with the ninth's warning.
        QCOMPARE(texts.value(texts.size() - 1), errorText);
        QCOMPARE(messages.count(), message.isEmpty() ? 0 : 1);
        if (message.isEmpty()) {
            // Flushing posted events shows that no section change is queued below the erasing
            // count.
            QCoreApplication::sendPostedEvents();
            QCOMPARE(sections.count(), 0);
            return;
        }
        QCOMPARE(messages.at(0).at(0).toString(), message);
        QCOMPARE(texts.size(), count - 1);
        // The erasing starts once the events before it have been handled.
        QCOMPARE(sections.count(), 0);
        // Settings is requested first, as checked next, and a second section follows once the
        // erasing finishes.
        QTRY_COMPARE(sections.count(), 2);
        QCOMPARE(sections.at(0).at(0).toInt(), int(Section::Settings));
    }

    // GIVEN the erasing WHEN a step fails THEN the later steps do not run,
    // the lock stays with a message and the next wrong entry tries again.
    void erasing_data()
    {
        // calls is the expected log: recreateDatabase without an account or logout with one, then
        // afterTheData. A failing first step ends the log at that step. A failing removePasscode
        // comes last anyway but still counts as not erased.
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<QString>("failing");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<bool>("erased");

        const QStringList afterTheData{"removeAllNotifications"_q, "logout"_q, "removePasscode"_q};
        QTest::newRow("no account: a new database")
            << false << QString() << QStringList({"recreateDatabase"_q}) + afterTheData << true;
        QTest::newRow("an account: its logout")
            << true << QString() << QStringList({"logout"_q}) + afterTheData << true;
        QTest::newRow("the database stays")
            << false << "recreateDatabase" << QStringList({"recreateDatabase"_q}) << false;
        QTest::newRow("the account stays") << true << "logout" << QStringList({"logout"_q}) << false;
        QTest::newRow("the passcode stays")
            << false << "removePasscode" << QStringList({"recreateDatabase"_q}) + afterTheData << false;
    }

    void erasing()
    {
        QFETCH(bool, loggedIn);
        QFETCH(QString, failing);
        QFETCH(QStringList, calls);
        QFETCH(bool, erased);

        FakeServices services;
        services.sync.setLoggedIn(loggedIn);
        services.failing << failing;
        // Set before the first logout, because the handler in FakeServices refreshes it only after
        // a sync call.
        services.sync.setLogoutSucceeds(!services.failing.contains("logout"_q));
        PasscodeLock lock;
        wire(lock, services);
        QSignalSpy done(&lock, &PasscodeLock::dataErased);
        QSignalSpy failed(&lock, &PasscodeLock::erasingFailed);
        QSignalSpy messages(&lock, &PasscodeLock::messageRequested);
        QList<int> sections;
        connect(&lock, &PasscodeLock::sectionRequested, this, [&sections](int section) { sections << section; });

        // resetUserData requests Settings at once and calls no service until events are processed.
        lock.resetUserData();
        QCOMPARE(sections, QList<int>({Section::Settings}));
        QVERIFY(services.calls.isEmpty());
        // Each run ends with exactly one of dataErased or erasingFailed.
        QTRY_COMPARE(done.count() + failed.count(), 1);
        QCOMPARE(services.calls, calls);
        QCOMPARE(done.count(), erased ? 1 : 0);
        if (erased) {
            QCOMPARE(sections, QList<int>({Section::Settings, Section::DailyPlan}));
            QCOMPARE(messages.count(), 0);
            return;
        }
        QCOMPARE(sections, QList<int>({Section::Settings}));
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.at(0).at(0).toString(), "Unable to erase data"_q);
        // A failed erase leaves the count one below erasingCount, so one more wrong entry starts
        // the erasing again.
        QCOMPARE(lock.errorCount(), PasscodeLock::erasingCount - 1);
        messages.clear();
        // Without failures the retry must reach dataErased.
        services.failing.clear();
        lock.wrongPasscode();
        QCOMPARE(messages.at(0).at(0).toString(), "Remove Your Data"_q);
        QTRY_COMPARE(done.count(), 1);
    }

    // "Remove Passcode" asks twice before anything is erased.
    void removalAsksTwice()
    {
        FakeServices services;
        PasscodeLock lock;
        wire(lock, services);
        QSignalSpy first(&lock, &PasscodeLock::removalQuestionRequested);
        QSignalSpy last(&lock, &PasscodeLock::lastQuestionRequested);
        QSignalSpy sections(&lock, &PasscodeLock::sectionRequested);

        lock.askToRemove();
        QCOMPARE(first.count(), 1);
        QCOMPARE(first.at(0).at(0).toString(), "Remove Passcode"_q);
        QCOMPARE(last.count(), 0);
        // Confirming the first question only raises the last one. The checks below show nothing is
        // erased and no section is requested.
        lock.confirmRemoval();
        QCOMPARE(last.count(), 1);
        QVERIFY(last.at(0).at(1).toString().startsWith("We need one more click"_q));
        QCoreApplication::sendPostedEvents();
        QCOMPARE(sections.count(), 0);
        QVERIFY(services.calls.isEmpty());
    }
};

// Creates the GUI application object that these lock tests run under.
QTEST_MAIN(TestPasscodeLock)
#include "tst_passcodelock.moc"
