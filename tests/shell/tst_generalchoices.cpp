#include "generalchoices.h"

#include "settingsfile.h"

#include <QDateTime>
#include <QtTest>

// Stands in for the analytics, the task handler, the general helper and the
// GUI manager: the calls made, as "name arguments...".
class RecordingServices : public QObject
{
    Q_OBJECT

public:
    QStringList calls;
    // The settings page's loader, whose flag a retranslation is told of.
    QObject *pageLoader = nullptr;

    Q_INVOKABLE void sendEvent(const QString &category, const QString &name)
    {
        calls << QStringLiteral("sendEvent %1 %2").arg(category, name);
    }
    Q_INVOKABLE QDateTime now() const { return QDateTime(QDate(2026, 3, 18), QTime(10, 30)); }
    Q_INVOKABLE int getOverdueDayTaskCount(const QDateTime &dateTime) { return dateTime == now() ? 2 : -100; }
    Q_INVOKABLE int getActiveDayTaskCount(const QDateTime &dateTime) { return dateTime == now() ? 3 : -100; }
    Q_INVOKABLE void setBadgeLabelTaskCount(int count) { calls << QStringLiteral("badge %1").arg(count); }
    Q_INVOKABLE void reloadTranslations()
    {
        const bool flagged = pageLoader && pageLoader->property("willChangeAppLanguage").toBool();
        calls << (flagged ? QStringLiteral("reloadTranslations, the tab kept") : QStringLiteral("reloadTranslations"));
    }
};

// Stands in for the time editor.
class FakeTimeEdit : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int hours MEMBER hours CONSTANT)
    Q_PROPERTY(int mins MEMBER mins CONSTANT)
    Q_PROPERTY(QString time24String MEMBER text CONSTANT)

public:
    int hours = 0;
    int mins = 0;
    QString text;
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
    SettingsFile m_file;
    std::unique_ptr<Settings> m_settings;
    RecordingServices m_services;
    std::unique_ptr<GeneralChoices> m_choices;
};

void TestGeneralChoices::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_file.isValid());
}

void TestGeneralChoices::init()
{
    m_choices.reset();
    m_settings = m_file.open();
    m_services.calls.clear();
    m_choices = std::make_unique<GeneralChoices>(nullptr, m_settings.get());
    m_services.pageLoader = nullptr;
    for (const char *service : {"analytics", "tasks", "helper", "gui"})
        m_choices->setProperty(service, QVariant::fromValue<QObject *>(&m_services));
}

void TestGeneralChoices::switches_data()
{
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QStringList>("calls");

    QTest::newRow("switched on") << false << true << QStringList{QStringLiteral("sendEvent SET_SHOW_COMPLETED_TASKS SHOW")};
    QTest::newRow("switched off") << true << false
                                  << QStringList{QStringLiteral("sendEvent SET_SHOW_COMPLETED_TASKS NOT_SHOW")};
    QTest::newRow("the same state again is no change") << true << true << QStringList();
}

void TestGeneralChoices::switches()
{
    QFETCH(bool, stored);
    QFETCH(bool, checked);
    QFETCH(QStringList, calls);

    m_settings->setShowCompletedTasks(stored);
    m_choices->applySwitch(QStringLiteral("showCompletedTasks"), QStringLiteral("SET_SHOW_COMPLETED_TASKS"), checked);
    QCOMPARE(m_settings->isShowCompletedTasks(), checked);
    QCOMPARE(m_services.calls, calls);
}

void TestGeneralChoices::badge_data()
{
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QStringList>("calls");

    QTest::newRow("on: today's and the overdue tasks")
        << true << QStringList{QStringLiteral("sendEvent SET_SHOW_BAGDE_ON_APP_ICON SHOW"), QStringLiteral("badge 5")};
    QTest::newRow("off: none") << false
                               << QStringList{QStringLiteral("sendEvent SET_SHOW_BAGDE_ON_APP_ICON NOT_SHOW"),
                                              QStringLiteral("badge 0")};
}

void TestGeneralChoices::badge()
{
    QFETCH(bool, checked);
    QFETCH(QStringList, calls);

    m_settings->setShowAppIconBadge(!checked);
    m_choices->applyBadgeSwitch(checked);
    QCOMPARE(m_settings->showAppIconBadge(), checked);
    QCOMPARE(m_services.calls, calls);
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
    QTest::newRow("changed") << "8:00" << 8 << 5 << "8:5" << "8:5" << told;
    QTest::newRow("unchanged: the stored text stays") << "8:00" << 8 << 0 << "8:0" << "8:00" << QStringList();
    QTest::newRow("to midnight") << "9:30" << 0 << 0 << "0:0" << "0:0" << told;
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
    FakeTimeEdit editor;
    editor.hours = hours;
    editor.mins = mins;
    editor.text = text;
    m_choices->storeTime(&editor, QStringLiteral("defaultStartTime"), QStringLiteral("CHANGE_START_DATE"));
    QCOMPARE(m_settings->defaultStartTime(), after);
    QCOMPARE(m_services.calls, calls);
}

void TestGeneralChoices::language_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("fromSettingsPage");
    QTest::addColumn<QStringList>("calls");

    QTest::newRow("another, on the settings page")
        << "en" << "ru" << true << QStringList{QStringLiteral("reloadTranslations, the tab kept")};
    QTest::newRow("another, without a loader's flag")
        << "ru" << "en" << false << QStringList{QStringLiteral("reloadTranslations")};
    QTest::newRow("the one in use: nothing") << "ru" << "ru" << true << QStringList();
}

void TestGeneralChoices::language()
{
    QFETCH(QString, stored);
    QFETCH(QString, chosen);
    QFETCH(bool, fromSettingsPage);
    QFETCH(QStringList, calls);

    m_settings->setApplicationLanguage(stored);
    QObject loader;
    if (fromSettingsPage)
        loader.setProperty("willChangeAppLanguage", false);
    m_services.pageLoader = &loader;
    m_choices->chooseLanguage(chosen, &loader);
    QCOMPARE(m_settings->applicationLanguage(), chosen);
    QCOMPARE(m_services.calls, calls);
    QCOMPARE(loader.property("willChangeAppLanguage").isValid(), fromSettingsPage);
    QVERIFY(!loader.property("willChangeAppLanguage").toBool());
}

QTEST_GUILESS_MAIN(TestGeneralChoices)
#include "tst_generalchoices.moc"
