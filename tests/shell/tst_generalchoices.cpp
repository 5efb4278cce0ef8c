/*
 * Tests GeneralChoices against stub collaborators. Each test row stores a value in a Settings
 * opened from a SettingsFile, calls one GeneralChoices method, and then checks two things: the
 * stored result, and a merged log of what the collaborators were asked to do. The log starts with
 * the sendEvent calls recorded by FakeAnalyticsManager. After them come the strings that
 * BadgeHelper and RetranslationRecorder push into m_calls, a list both hold by reference. init
 * rebuilds every collaborator before each row, so calls from one row never reach the next.
 */
#include "databasehandler.h"
#include "fakeanalyticsmanager.h"
#include "generalchoices.h"
#include "settingsfile.h"

#include <QDateTime>
#include <QtTest>

// The reference time of the launcher's count.
const QDateTime Now(QDate(2026, 3, 18), QTime(10, 30));

// The day counts, for "now" only.
class FixedDayCounts : public TaskHandler
{
    Q_OBJECT

public:
    explicit FixedDayCounts(Settings *settings) : TaskHandler(nullptr, settings, DatabaseHandler::instance()) {}

    // Any time other than Now gets -100, so a count taken for the wrong moment spoils the expected
    // total instead of matching by chance. At Now the sum is 2 overdue plus 3 active, which gives
    // the "badge 5" expected below.
    int getOverdueDayTaskCount(const QDateTime &dateTime) override { return dateTime == Now ? 2 : -100; }
    int getActiveDayTaskCount(const QDateTime &dateTime) override { return dateTime == Now ? 3 : -100; }
};

// The launcher's number as written, into the calls of the test.
class BadgeHelper : public Helper
{
    Q_OBJECT

public:
    explicit BadgeHelper(QStringList &calls) : Helper(DatabaseHandler::instance()), m_calls(calls)
    {
        // Pins the helper's clock to the same Now that FixedDayCounts recognises; with a live
        // clock both counts would come back as -100.
        setNowFunction([] { return Now; });
    }

    // Records the number as "badge N" in the shared list instead of setting a real icon label.
    void setBadgeLabelTaskCount(int count) override { m_calls << QStringLiteral("badge %1").arg(count); }

private:
    // Points at the test object's list, which outlives this helper because both are members of
    // that test object.
    QStringList &m_calls;
};

// A retranslation asked for, and whether the page was told of it meanwhile.
class RetranslationRecorder : public GuiManager
{
    Q_OBJECT

public:
    RetranslationRecorder(Settings *settings, QStringList &calls)
        : GuiManager({nullptr, settings, nullptr, nullptr, nullptr}), m_calls(calls)
    {
    }

    // Assigned by init once GeneralChoices exists; while it is null, every reload is recorded in
    // the plain form.
    const GeneralChoices *choices = nullptr;

    void reloadTranslations() override
    {
        // Records whether GeneralChoices reports isRetranslating at the moment of the reload. The
        // language rows expect the "the tab kept" form, which requires the flag to be raised
        // before reloadTranslations runs.
        m_calls << (choices && choices->isRetranslating() ? QStringLiteral("reloadTranslations, the tab kept")
                                                          : QStringLiteral("reloadTranslations"));
    }

private:
    QStringList &m_calls;
};

// GIVEN the settings as stored, WHEN the general page's switches and time
// editors are used, THEN only real changes are written and reported.
class TestGeneralChoices : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void switches_data();
    void switches();
    void badge_data();
    void badge();
    void times_data();
    void times();
    void language_data();
    void language();

private:
    // What the services were asked, as "name arguments...".
    QStringList calls() const;

    SettingsFile m_file;
    std::unique_ptr<Settings> m_settings;
    QStringList m_calls;
    std::unique_ptr<FakeAnalyticsManager> m_analytics;
    std::unique_ptr<FixedDayCounts> m_tasks;
    std::unique_ptr<BadgeHelper> m_helper;
    std::unique_ptr<RetranslationRecorder> m_gui;
    std::unique_ptr<GeneralChoices> m_choices;
};

void TestGeneralChoices::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_file.isValid());
}

void TestGeneralChoices::init()
{
    // Objects holding the old Settings pointer are destroyed before m_settings is replaced.
    // Otherwise they would briefly point at a deleted Settings. GeneralChoices goes first because
    // it holds the others.
    m_choices.reset();
    m_gui.reset();
    m_tasks.reset();
    // Opens a fresh Settings over the same file, so each row's stored value is set explicitly
    // rather than assumed.
    m_settings = m_file.open();
    m_calls.clear();
    m_analytics = std::make_unique<FakeAnalyticsManager>();
    m_tasks = std::make_unique<FixedDayCounts>(m_settings.get());
    m_helper = std::make_unique<BadgeHelper>(m_calls);
    m_gui = std::make_unique<RetranslationRecorder>(m_settings.get(), m_calls);
    m_choices = std::make_unique<GeneralChoices>(nullptr, m_settings.get());
    // Lets the recorder query the live GeneralChoices for its retranslating flag during a reload.
    m_gui->choices = m_choices.get();
    m_choices->setAnalytics(m_analytics.get());
    m_choices->setTasks(m_tasks.get());
    m_choices->setHelper(m_helper.get());
    m_choices->setGui(m_gui.get());
}

QStringList TestGeneralChoices::calls() const
{
    QStringList all;
    // Each recorded call is a map whose "args" list holds the event name and its value. Only the
    // first two arguments are formatted, e.g. "sendEvent SET_SHOW_COMPLETED_TASKS SHOW".
    for (const QVariant &call : m_analytics->callsOf(QStringLiteral("sendEvent"))) {
        const QVariantList args = call.toMap().value(QStringLiteral("args")).toList();
        all << QStringLiteral("sendEvent %1 %2").arg(args.value(0).toString(), args.value(1).toString());
    }
    // Analytics events always come first, then the badge and reload strings, whatever order they
    // actually happened in.
    return all + m_calls;
}

void TestGeneralChoices::switches_data()
{
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QStringList>("calls");

    QTest::newRow("switched on") << false << true
                                 << QStringList{QStringLiteral("sendEvent SET_SHOW_COMPLETED_TASKS SHOW")};
    QTest::newRow("switched off") << true << false
                                  << QStringList{QStringLiteral("sendEvent SET_SHOW_COMPLETED_TASKS NOT_SHOW")};
    // Checking the switch into its stored state writes no event.
    QTest::newRow("the same state again is no change") << true << true << QStringList();
}

void TestGeneralChoices::switches()
{
    QFETCH(bool, stored);
    QFETCH(bool, checked);
    QFETCH(QStringList, calls);

    m_settings->setShowCompletedTasks(stored);
    // The event name is passed in, and the SHOW or NOT_SHOW value follows from checked.
    m_choices->applySwitch(GeneralChoices::ShowCompletedTasks, QStringLiteral("SET_SHOW_COMPLETED_TASKS"), checked);
    QCOMPARE(m_settings->isShowCompletedTasks(), checked);
    QCOMPARE(this->calls(), calls);
}

void TestGeneralChoices::badge_data()
{
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QStringList>("calls");

    // 5 is the 2 overdue plus 3 active tasks that FixedDayCounts reports for Now.
    QTest::newRow("on: today's and the overdue tasks")
        << true << QStringList{QStringLiteral("sendEvent SET_SHOW_BAGDE_ON_APP_ICON SHOW"), QStringLiteral("badge 5")};
    // Switched off, the label is set to 0 even though the day counts are nonzero.
    QTest::newRow("off: none") << false
                               << QStringList{QStringLiteral("sendEvent SET_SHOW_BAGDE_ON_APP_ICON NOT_SHOW"),
                                              QStringLiteral("badge 0")};
}

void TestGeneralChoices::badge()
{
    QFETCH(bool, checked);
    QFETCH(QStringList, calls);

    // Stores the opposite of checked, so every row is a real change.
    m_settings->setShowAppIconBadge(!checked);
    m_choices->applyBadgeSwitch(checked);
    QCOMPARE(m_settings->showAppIconBadge(), checked);
    QCOMPARE(this->calls(), calls);
}

void TestGeneralChoices::times_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("hours");
    QTest::addColumn<int>("mins");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QStringList>("calls");

    const QStringList told{QStringLiteral("sendEvent SET_DATE_SETUP CHANGE_START_DATE")};
    // The editor's text is stored verbatim, unpadded, so "8:5" replaces "8:00".
    QTest::newRow("changed") << "8:00" << 8 << 5 << "8:5"
                             << "8:5" << told;
    // 8 hours 0 minutes equals the stored "8:00", so nothing is written and no event is sent; the
    // comparison goes by time, not by text.
    QTest::newRow("unchanged: the stored text stays") << "8:00" << 8 << 0 << "8:0"
                                                      << "8:00" << QStringList();
    // Midnight (0, 0) still counts as a change from "9:30" and is stored as "0:0".
    QTest::newRow("to midnight") << "9:30" << 0 << 0 << "0:0"
                                 << "0:0" << told;
}

void TestGeneralChoices::times()
{
    QFETCH(QString, stored);
    QFETCH(int, hours);
    QFETCH(int, mins);
    QFETCH(QString, text);
    QFETCH(QString, after);
    QFETCH(QStringList, calls);

    m_settings->setDefaultStartTime(stored);
    m_settings->setDefaultDueTime(stored);
    m_choices->storeTime(GeneralChoices::DefaultStartTime, hours, mins, text, QStringLiteral("CHANGE_START_DATE"));
    QCOMPARE(m_settings->defaultStartTime(), after);
    QCOMPARE(m_settings->defaultDueTime(), stored);
    QCOMPARE(this->calls(), calls);
}

void TestGeneralChoices::language_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QStringList>("calls");

    QTest::newRow("another") << "en"
                             << "ru" << QStringList{QStringLiteral("reloadTranslations, the tab kept")};
    QTest::newRow("back again") << "ru"
                                << "en" << QStringList{QStringLiteral("reloadTranslations, the tab kept")};
    QTest::newRow("the one in use: nothing") << "ru"
                                             << "ru" << QStringList();
}

void TestGeneralChoices::language()
{
    QFETCH(QString, stored);
    QFETCH(QString, chosen);
    QFETCH(QStringList, calls);

    m_settings->setApplicationLanguage(stored);
    // For a real change, expects exactly two emissions, the flag going up and coming down again,
    // and none when the language is already in use.
    QSignalSpy told(m_choices.get(), &GeneralChoices::retranslatingChanged);
    m_choices->chooseLanguage(chosen);
    QCOMPARE(m_settings->applicationLanguage(), chosen);
    QCOMPARE(this->calls(), calls);
    QCOMPARE(told.count(), calls.isEmpty() ? 0 : 2);
    QVERIFY(!m_choices->isRetranslating());
}

QTEST_MAIN(TestGeneralChoices)
#include "tst_generalchoices.moc"
