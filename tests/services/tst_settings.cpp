/*
 * Tests the Settings class against real INI files: each test starts from a fresh SettingsFile made
 * in init, opens Settings objects over its path with open(), and checks properties, their notify
 * signals and what lands on disk. Files are prepared either as raw bytes, to reproduce damaged or
 * foreign content, or through QSettings, and results are read back the same way or through a
 * second Settings object, so a value held only in memory fails the checks. StreamBuilder builds
 * the expected binary form of sort hashes byte by byte, pinning that format down apart from the
 * code under test.
 */
#include "settings.h"
#include "settingsfile.h"

#include <QColor>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaProperty>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

namespace {

// The stored form of a sort hash, built by hand: big-endian counts and
// positions, texts as a byte length and UTF-16 big-endian code units.
class StreamBuilder
{
public:
    // Appends the four bytes of value, most significant first: shift runs 24, 16, 8, 0, so 2
    // becomes 00 00 00 02 and quint32(-5) becomes FF FF FF FB.
    StreamBuilder &u32(quint32 value)
    {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.append(char((value >> shift) & 0xFF));
        return *this;
    }
    StreamBuilder &text(const QString &value)
    {
        // The length prefix counts bytes, not characters: two per UTF-16 code unit, so "p1" is
        // prefixed with 4.
        u32(quint32(value.size() * 2));
        // A character outside the Basic Multilingual Plane is two QChars in a QString and is
        // written as two code units.
        for (const QChar c : value) {
            bytes.append(char(c.unicode() >> 8));
            bytes.append(char(c.unicode() & 0xFF));
        }
        return *this;
    }
    // Grows with each call; calls are chained, so the order of calls is the order of the bytes.
    QByteArray bytes;
};

// An unknown name gives index -1, and property(-1) returns an invalid QMetaProperty, which callers
// check with isValid before they read or write.
QMetaProperty propertyOf(const QObject &object, const char *name)
{
    return object.metaObject()->property(object.metaObject()->indexOfProperty(name));
}

} // namespace

class TestSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void defaults_data();
    void defaults();
    void writeFlushesAndNotifies_data();
    void writeFlushesAndNotifies();
    void storeErrorSuppressesSignals();
    void startAppWhenWindowsStartsStoresNothing();
    void unreadableFileIsKeptBesideTheNewOne_data();
    void unreadableFileIsKeptBesideTheNewOne();
    void instanceUsesTheDataFolder();

    void sortHashStoredForm();
    void sortHashReadBack_data();
    void sortHashReadBack();
    void sortHashKeepsOtherLists();
    void sortHashUnset();

    void recentProjectsLoadCutsLongNames();
    void recentProjectsSetAndUnset();
    void damagedValuesReadAsDefaults_data();
    void damagedValuesReadAsDefaults();
    void unreadableValuesFallBackToDefaults_data();
    void unreadableValuesFallBackToDefaults();

    void colourAndThemeConversion();
    void darkThemeKeepsTheUsersAccent();

    void proxyEntriesWithoutCredentialStore_data();
    void proxyEntriesWithoutCredentialStore();

private:
    // Reassigned in init, which destroys the previous SettingsFile, so each test works on its own
    // file.
    std::unique_ptr<SettingsFile> m_file;
};

// Qt Test calls init before each test, so no test sees a file or Settings object left by another;
// the check stops a test at once if the fixture could not be set up.
void TestSettings::init()
{
    m_file = std::make_unique<SettingsFile>();
    QVERIFY(m_file->isValid());
}

void TestSettings::defaults_data()
{
    // Each row pairs a property name, as the meta-object knows it, with the value it must read
    // while nothing is stored.
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("clientLogin") << QByteArray("clientLogin") << QVariant(QString());
    QTest::newRow("showFutureTasks") << QByteArray("showFutureTasks") << QVariant(true);
    QTest::newRow("showCompletedTasks") << QByteArray("showCompletedTasks") << QVariant(true);
    QTest::newRow("showCompletedProjects") << QByteArray("showCompletedProjects") << QVariant(true);
    QTest::newRow("showAppIconBadge") << QByteArray("showAppIconBadge") << QVariant(true);
    QTest::newRow("defaultStartTime") << QByteArray("defaultStartTime") << QVariant(QStringLiteral("8:00"));
    QTest::newRow("defaultDueTime") << QByteArray("defaultDueTime") << QVariant(QStringLiteral("23:00"));
    QTest::newRow("showWelcomeScreen") << QByteArray("showWelcomeScreen") << QVariant(true);
    QTest::newRow("recentProjects") << QByteArray("recentProjects") << QVariant(QVariantList());
    QTest::newRow("ignoreUpdateVersion") << QByteArray("ignoreUpdateVersion") << QVariant(QString());
    QTest::newRow("showMessageOnClose") << QByteArray("showMessageOnClose") << QVariant(true);
    QTest::newRow("analyticsUserId") << QByteArray("analyticsUserId") << QVariant(QString());
    QTest::newRow("firstLaunchDateTime") << QByteArray("firstLaunchDateTime") << QVariant(QDateTime());
    QTest::newRow("legacyFirstLaunchDateTime") << QByteArray("legacyFirstLaunchDateTime") << QVariant(QDateTime());
    QTest::newRow("authRequestSent") << QByteArray("authRequestSent") << QVariant(false);
    QTest::newRow("legacyAuthRequestSent") << QByteArray("legacyAuthRequestSent") << QVariant(false);
    QTest::newRow("subscribeNews") << QByteArray("subscribeNews") << QVariant(false);
    QTest::newRow("subscribeNewsRequestSent") << QByteArray("subscribeNewsRequestSent") << QVariant(false);
    // The default accent is compared as a QColor, so it must be read as a colour, not as its text.
    QTest::newRow("applicationColor") << QByteArray("applicationColor") << QVariant(QColor(QStringLiteral("#3F51B5")));
    QTest::newRow("showCalendarOnDailyPlanPage") << QByteArray("showCalendarOnDailyPlanPage") << QVariant(true);
    QTest::newRow("showProjectTreeView") << QByteArray("showProjectTreeView") << QVariant(true);
    QTest::newRow("showContextTreeView") << QByteArray("showContextTreeView") << QVariant(true);
    QTest::newRow("appVersion") << QByteArray("appVersion") << QVariant(QStringLiteral("1.0"));
    QTest::newRow("uiScaleFactor") << QByteArray("uiScaleFactor") << QVariant(QString());
    QTest::newRow("startAppWhenWindowsStarts") << QByteArray("startAppWhenWindowsStarts") << QVariant(false);
    // This program runs under LC_ALL=ru_RU.UTF-8.
    QTest::newRow("applicationLanguage under ru_RU")
        << QByteArray("applicationLanguage") << QVariant(QStringLiteral("ru"));
    // fromValue gives the expected variant the AppTheme enum type, so the comparison matches the
    // type of the enum property as well as its number.
    QTest::newRow("appTheme") << QByteArray("appTheme") << QVariant::fromValue(Settings::UndefinedTheme);
    QTest::newRow("showProjectsTip") << QByteArray("showProjectsTip") << QVariant(true);
    QTest::newRow("showContextsTip") << QByteArray("showContextsTip") << QVariant(true);
    QTest::newRow("showAppearanceNewBadge") << QByteArray("showAppearanceNewBadge") << QVariant(true);
    QTest::newRow("showMethodNewBadge") << QByteArray("showMethodNewBadge") << QVariant(true);
    // Keys of outside services are empty until configured.
    QTest::newRow("googleAnalyticsTrackingId") << QByteArray("googleAnalyticsTrackingId") << QVariant(QString());
    QTest::newRow("amplitudeApiKey") << QByteArray("amplitudeApiKey") << QVariant(QString());
    QTest::newRow("mailingListApiKey") << QByteArray("mailingListApiKey") << QVariant(QString());
    QTest::newRow("mailingListRussianId") << QByteArray("mailingListRussianId") << QVariant(QString());
    QTest::newRow("mailingListDefaultId") << QByteArray("mailingListDefaultId") << QVariant(QString());
    QTest::newRow("mailingListAddress") << QByteArray("mailingListAddress") << QVariant(QString());
    QTest::newRow("statisticsAddress") << QByteArray("statisticsAddress") << QVariant(QString());
    QTest::newRow("updateServerAddress") << QByteArray("updateServerAddress") << QVariant(QString());
    QTest::newRow("googleCalendarClientId") << QByteArray("googleCalendarClientId") << QVariant(QString());
    QTest::newRow("googleCalendarClientSecret") << QByteArray("googleCalendarClientSecret") << QVariant(QString());
    QTest::newRow("outlookCalendarClientId") << QByteArray("outlookCalendarClientId") << QVariant(QString());
    QTest::newRow("outlookCalendarClientSecret") << QByteArray("outlookCalendarClientSecret") << QVariant(QString());
    QTest::newRow("syncServerAddress") << QByteArray("syncServerAddress")
                                       << QVariant(QStringLiteral("https://sync.brenik.example"));
    QTest::newRow("calendarRequestTimeout") << QByteArray("calendarRequestTimeout") << QVariant(60);
}

// What each property reads while nothing is stored, through a fresh Settings
// over each kind of file that stores nothing: none, an empty one, and random
// bytes. Reading stores nothing: a second fresh Settings reads the same, no
// file appears and an empty one stays empty, so a later default is never
// hidden by a copy of an old one; the random bytes are kept beside, as read.
void TestSettings::defaults()
{
    QFETCH(QByteArray, property);
    QFETCH(QVariant, expected);

    // 512 bytes from a fixed formula, so the file is the same on every run and a failure can be
    // reproduced.
    QByteArray noise;
    for (int i = 0; i < 512; ++i)
        noise.append(char((i * 7919 + 13) % 256));
    // A null QByteArray means no file is written and QByteArray("") means an empty one; isNull
    // below tells them apart. The random bytes come last, since the copy they leave in the folder
    // would otherwise be counted by the checks of the later entries.
    const QList<QPair<QString, QByteArray>> files{
        {QStringLiteral("no file"), QByteArray()},
        {QStringLiteral("an empty file"), QByteArray("")},
        {QStringLiteral("random bytes"), noise},
    };
    // Copies of an unreadable file are looked for in the folder that holds the settings file.
    const QDir folder = QFileInfo(m_file->path()).absoluteDir();
    for (const auto &file : files) {
        // GIVEN the settings file as the row names it
        QFile::remove(m_file->path());
        if (!file.second.isNull()) {
            QFile written(m_file->path());
            QVERIFY(written.open(QIODevice::WriteOnly));
            QCOMPARE(written.write(file.second), file.second.size());
        }

        // WHEN fresh Settings read the property, one after the other
        for (int round = 0; round < 2; ++round) {
            // Each round opens its own Settings, so the second one can only see what the first one
            // left in the file.
            auto settings = m_file->open();
            const QMetaProperty meta = propertyOf(*settings, property.constData());
            QVERIFY(meta.isValid());

            // THEN each reads the default
            QVERIFY2(meta.read(settings.get()) == expected, qPrintable(file.first));
        }

        // AND nothing was stored
        const QStringList copies = folder.entryList({QStringLiteral("settings (unreadable *).ini")}, QDir::Files);
        // For the random bytes one copy holding the same bytes is expected, and no file is left
        // under the settings name: the unreadable file is moved aside, not rewritten.
        if (file.second == noise) {
            QCOMPARE(copies.size(), 1);
            QFile copy(folder.filePath(copies.first()));
            QVERIFY(copy.open(QIODevice::ReadOnly));
            QCOMPARE(copy.readAll(), noise);
            QVERIFY(!QFile::exists(m_file->path()));
        } else {
            // For no file and an empty file nothing may be created or changed: the file exists
            // only if it was written, and bytes() still equals what was written.
            QVERIFY2(copies.isEmpty(), qPrintable(file.first));
            QVERIFY2(QFile::exists(m_file->path()) == !file.second.isNull(), qPrintable(file.first));
            QVERIFY2(m_file->bytes() == file.second, qPrintable(file.first));
        }
    }
}

void TestSettings::writeFlushesAndNotifies_data()
{
    // Each row names a property, the INI key it is stored under and a value other than its
    // default, so writing it is a real change.
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("value");

    // A fixed UTC time makes stored and read-back values compare exactly; the legacy row uses a
    // time 400 days earlier to keep the two fields apart.
    const QDateTime launch(QDate(2026, 3, 28), QTime(23, 30, 15), Qt::UTC);
    QTest::newRow("clientLogin") << QByteArray("clientLogin") << "client_login"
                                 << QVariant(QStringLiteral("me@example.org"));
    QTest::newRow("showFutureTasks") << QByteArray("showFutureTasks") << "show_future_tasks" << QVariant(false);
    QTest::newRow("showCompletedTasks") << QByteArray("showCompletedTasks") << "show_completed_tasks"
                                        << QVariant(false);
    QTest::newRow("showCompletedProjects")
        << QByteArray("showCompletedProjects") << "show_completed_projects" << QVariant(false);
    QTest::newRow("showAppIconBadge") << QByteArray("showAppIconBadge") << "show_app_icon_badge" << QVariant(false);
    QTest::newRow("defaultStartTime") << QByteArray("defaultStartTime") << "default_start_time"
                                      << QVariant(QStringLiteral("9:30"));
    QTest::newRow("defaultDueTime") << QByteArray("defaultDueTime") << "default_due_time"
                                    << QVariant(QStringLiteral("18:00"));
    QTest::newRow("showWelcomeScreen") << QByteArray("showWelcomeScreen") << "show_welcome_screen" << QVariant(false);
    QTest::newRow("ignoreUpdateVersion") << QByteArray("ignoreUpdateVersion") << "ignore_update_version"
                                         << QVariant(QStringLiteral("1.5.0"));
    QTest::newRow("showMessageOnClose") << QByteArray("showMessageOnClose") << "show_message_on_close"
                                        << QVariant(false);
    QTest::newRow("analyticsUserId") << QByteArray("analyticsUserId") << "analytics_user_id"
                                     << QVariant(QStringLiteral("{6f1c1bfa-73a8-4c1e-9d55-a1b2c3d4e5f6}"));
    QTest::newRow("firstLaunchDateTime") << QByteArray("firstLaunchDateTime") << "first_launch_date_time"
                                         << QVariant(launch);
    QTest::newRow("legacyFirstLaunchDateTime")
        << QByteArray("legacyFirstLaunchDateTime") << "legacy_first_launch_date_time" << QVariant(launch.addDays(-400));
    QTest::newRow("authRequestSent") << QByteArray("authRequestSent") << "auth_request_sent" << QVariant(true);
    QTest::newRow("legacyAuthRequestSent")
        << QByteArray("legacyAuthRequestSent") << "legacy_auth_request_sent" << QVariant(true);
    QTest::newRow("subscribeNews") << QByteArray("subscribeNews") << "subscribe_news" << QVariant(true);
    QTest::newRow("subscribeNewsRequestSent")
        << QByteArray("subscribeNewsRequestSent") << "subscribe_news_request_sent" << QVariant(true);
    QTest::newRow("applicationColor") << QByteArray("applicationColor") << "application_color"
                                      << QVariant(QColor(0x1E, 0x88, 0xE5));
    QTest::newRow("showCalendarOnDailyPlanPage")
        << QByteArray("showCalendarOnDailyPlanPage") << "show_calendar_on_daily_plan_page" << QVariant(false);
    QTest::newRow("showProjectTreeView") << QByteArray("showProjectTreeView") << "show_project_tree_view"
                                         << QVariant(false);
    QTest::newRow("showContextTreeView") << QByteArray("showContextTreeView") << "show_context_tree_view"
                                         << QVariant(false);
    QTest::newRow("appVersion") << QByteArray("appVersion") << "app_version" << QVariant(QStringLiteral("1.4.2"));
    QTest::newRow("uiScaleFactor") << QByteArray("uiScaleFactor") << "ui_scale_factor"
                                   << QVariant(QStringLiteral("1.25"));
    // Keys do not follow the property names mechanically: applicationLanguage is stored as
    // app_language, and the two badge flags lose the New of their names.
    QTest::newRow("applicationLanguage") << QByteArray("applicationLanguage") << "app_language"
                                         << QVariant(QStringLiteral("en"));
    QTest::newRow("showProjectsTip") << QByteArray("showProjectsTip") << "show_projects_tip" << QVariant(false);
    QTest::newRow("showContextsTip") << QByteArray("showContextsTip") << "show_contexts_tip" << QVariant(false);
    QTest::newRow("showAppearanceNewBadge")
        << QByteArray("showAppearanceNewBadge") << "show_appearance_badge" << QVariant(false);
    QTest::newRow("showMethodNewBadge") << QByteArray("showMethodNewBadge") << "show_method_badge" << QVariant(false);
    QTest::newRow("syncServerAddress") << QByteArray("syncServerAddress") << "sync_server_address"
                                       << QVariant(QStringLiteral("http://127.0.0.1:8080"));
    QTest::newRow("connectivityProbeHost")
        << QByteArray("connectivityProbeHost") << "connectivity_probe_host" << QVariant(QStringLiteral("127.0.0.1"));
    QTest::newRow("googleAnalyticsAddress") << QByteArray("googleAnalyticsAddress") << "google_analytics_address"
                                            << QVariant(QStringLiteral("http://127.0.0.1:8081"));
    QTest::newRow("googleAnalyticsTrackingId") << QByteArray("googleAnalyticsTrackingId")
                                               << "google_analytics_tracking_id" << QVariant(QStringLiteral("UA-1-1"));
    QTest::newRow("amplitudeAddress") << QByteArray("amplitudeAddress") << "amplitude_address"
                                      << QVariant(QStringLiteral("http://127.0.0.1:8082"));
    QTest::newRow("amplitudeApiKey") << QByteArray("amplitudeApiKey") << "amplitude_api_key"
                                     << QVariant(QStringLiteral("k"));
    QTest::newRow("mailingListAddress") << QByteArray("mailingListAddress") << "mailing_list_address"
                                        << QVariant(QStringLiteral("http://127.0.0.1:8083"));
    QTest::newRow("mailingListApiKey") << QByteArray("mailingListApiKey") << "mailing_list_api_key"
                                       << QVariant(QStringLiteral("abc-us1"));
    QTest::newRow("mailingListRussianId")
        << QByteArray("mailingListRussianId") << "mailing_list_russian_id" << QVariant(QStringLiteral("0123456789"));
    QTest::newRow("mailingListDefaultId")
        << QByteArray("mailingListDefaultId") << "mailing_list_default_id" << QVariant(QStringLiteral("9876543210"));
    QTest::newRow("statisticsAddress") << QByteArray("statisticsAddress") << "statistics_address"
                                       << QVariant(QStringLiteral("http://127.0.0.1:8084"));
    QTest::newRow("updateServerAddress") << QByteArray("updateServerAddress") << "update_server_address"
                                         << QVariant(QStringLiteral("http://127.0.0.1:8085"));
    QTest::newRow("websiteAddress") << QByteArray("websiteAddress") << "website_address"
                                    << QVariant(QStringLiteral("http://127.0.0.1:8086"));
    QTest::newRow("googleCalendarClientId") << QByteArray("googleCalendarClientId") << "google_calendar_client_id"
                                            << QVariant(QStringLiteral("123-abc.example"));
    QTest::newRow("googleCalendarClientSecret")
        << QByteArray("googleCalendarClientSecret") << "google_calendar_client_secret"
        << QVariant(QStringLiteral("s3cret"));
    QTest::newRow("googleAccountsAddress") << QByteArray("googleAccountsAddress") << "google_accounts_address"
                                           << QVariant(QStringLiteral("http://127.0.0.1:8087"));
    QTest::newRow("googleApiAddress") << QByteArray("googleApiAddress") << "google_api_address"
                                      << QVariant(QStringLiteral("http://127.0.0.1:8088"));
    QTest::newRow("outlookCalendarClientId") << QByteArray("outlookCalendarClientId") << "outlook_calendar_client_id"
                                             << QVariant(QStringLiteral("6f0c4e1a-9b2d-4c3e-8f71-0a5b6c7d8e9f"));
    QTest::newRow("outlookCalendarClientSecret")
        << QByteArray("outlookCalendarClientSecret") << "outlook_calendar_client_secret"
        << QVariant(QStringLiteral("s3cret"));
    QTest::newRow("microsoftLoginAddress") << QByteArray("microsoftLoginAddress") << "microsoft_login_address"
                                           << QVariant(QStringLiteral("http://127.0.0.1:8089"));
    QTest::newRow("microsoftGraphAddress") << QByteArray("microsoftGraphAddress") << "microsoft_graph_address"
                                           << QVariant(QStringLiteral("http://127.0.0.1:8090"));
    QTest::newRow("calendarRequestTimeout")
        << QByteArray("calendarRequestTimeout") << "calendar_request_timeout" << QVariant(5);
}

void TestSettings::writeFlushesAndNotifies()
{
    QFETCH(QByteArray, property);
    QFETCH(QString, key);
    QFETCH(QVariant, value);

    auto settings = m_file->open();
    const QMetaProperty meta = propertyOf(*settings, property.constData());
    QVERIFY(meta.isValid());
    QVERIFY(meta.hasNotifySignal());
    // The spy listens on the property's own notify signal, found through the meta-object, so one
    // test body serves every row.
    QSignalSpy changed(settings.get(), meta.notifySignal());

    // WHEN the property is written
    QVERIFY(meta.write(settings.get(), value));

    // THEN it notifies with the new value, reads it back and is already in the file
    QCOMPARE(changed.count(), 1);
    // The first signal argument must be the new value itself.
    QCOMPARE(changed.at(0).at(0), value);
    QCOMPARE(meta.read(settings.get()), value);
    // A separate QSettings reads the file from disk, so the checks pass only if the write has
    // already been flushed.
    const QSettings file(m_file->path(), QSettings::IniFormat);
    QVERIFY(file.contains(key));
    QVariant stored = file.value(key);
    // INI files give many values back as strings, a bool as "false" for instance, so the stored
    // value is converted to the row's type before comparing; a failed conversion fails the test.
    QVERIFY(stored.convert(value.userType()));
    QCOMPARE(stored, value);

    // AND writing the same value again still writes and notifies
    QVERIFY(meta.write(settings.get(), value));
    // Unlike setRecentProjects, which skips an equal list, these setters are expected to notify on
    // every write.
    QCOMPARE(changed.count(), 2);

    // AND a new object over the file reads it
    auto reopened = m_file->open();
    // The reopened object can only get the value from the file, not from the first object's
    // memory.
    QCOMPARE(meta.read(reopened.get()), value);
}

void TestSettings::storeErrorSuppressesSignals()
{
    // GIVEN a settings file that cannot be written: its folder is a plain file
    QFile blocker(m_file->filePath(QStringLiteral("blocked")));
    // A plain file named blocked sits where the folder should be, so blocked/settings.ini cannot
    // be created.
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Built directly rather than through SettingsFile so that its path can point into the blocked
    // folder.
    Settings settings(m_file->filePath(QStringLiteral("blocked/settings.ini")), QStringLiteral("ZelvoraTest"));
    QSignalSpy login(&settings, &Settings::clientLoginChanged);
    QSignalSpy theme(&settings, &Settings::appThemeChanged);
    QSignalSpy colour(&settings, &Settings::applicationColorChanged);

    // WHEN settings are written
    settings.setClientLogin(QStringLiteral("me@example.org"));
    // The theme write matters too because a dark theme also changes the accent; with the store
    // failing, neither change may be signalled.
    settings.setAppTheme(Settings::DarkTheme);

    // THEN nothing is announced and the theme changes no colour
    QCOMPARE(login.count(), 0);
    QCOMPARE(theme.count(), 0);
    QCOMPARE(colour.count(), 0);

    // WHEN the folder can be written again: the next write succeeds and is announced
    QVERIFY(blocker.remove());
    settings.setClientLogin(QStringLiteral("me@example.org"));
    QCOMPARE(login.count(), 1);
    const QSettings file(m_file->filePath(QStringLiteral("blocked/settings.ini")), QSettings::IniFormat);
    QCOMPARE(file.value(QStringLiteral("client_login")).toString(), QStringLiteral("me@example.org"));
}

void TestSettings::unreadableFileIsKeptBesideTheNewOne_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<bool>("kept");

    // 4096 bytes from the same fixed formula as in defaults, so every run sees the same file.
    QByteArray noise;
    for (int i = 0; i < 4096; ++i)
        noise.append(char((i * 7919 + 13) % 256));
    QTest::newRow("random bytes") << noise << true;
    // The explicit length makes the array hold the NUL byte; built from the literal alone, it
    // would end before it.
    QTest::newRow("text with a NUL") << QByteArray("[General]\nclient_login=a\0b\n", 25) << true;
    QTest::newRow("text that is no UTF-8") << QByteArray("[General]\nclient_login=\xff\xfe\n") << true;
    // Readable content must not be copied, and its values must survive the write below.
    QTest::newRow("a readable file stays as it is") << QByteArray("[General]\nclient_login=ann@example.org\n") << false;
}

void TestSettings::unreadableFileIsKeptBesideTheNewOne()
{
    QFETCH(QByteArray, contents);
    QFETCH(bool, kept);

    // GIVEN a settings file with these bytes
    {
        QFile file(m_file->path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(contents), contents.size());
    }

    // WHEN the settings are opened and one of them changed
    auto settings = m_file->open();
    // The write makes Settings store its file, so the checks below see what a real change leaves
    // on disk.
    settings->setAppVersion(QStringLiteral("1.4.2"));

    // THEN an unreadable file lies beside the new one exactly as it was
    const QStringList copies = QDir(QFileInfo(m_file->path()).absolutePath())
                                   .entryList({QStringLiteral("settings (unreadable *).ini")}, QDir::Files);
    // Exactly one copy for unreadable content and none for the readable row; the copy must hold
    // the original bytes unchanged.
    QCOMPARE(copies.size(), kept ? 1 : 0);
    if (kept) {
        QFile copy(m_file->filePath(copies.first()));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), contents);
    }
    const QSettings file(m_file->path(), QSettings::IniFormat);
    // The new file must itself read without error and hold app_version; values from an unreadable
    // file are not carried over, so client_login reads empty there, while the readable row keeps
    // its login.
    QCOMPARE(file.status(), QSettings::NoError);
    QCOMPARE(file.value(QStringLiteral("app_version")).toString(), QStringLiteral("1.4.2"));
    QCOMPARE(file.value(QStringLiteral("client_login")).toString(),
             kept ? QString() : QStringLiteral("ann@example.org"));
}

void TestSettings::startAppWhenWindowsStartsStoresNothing()
{
    auto settings = m_file->open();
    QSignalSpy changed(settings.get(), &Settings::startAppWhenWindowsStartsChanged);
    // Setting true is expected to have no effect at all: the getter still reads false, no signal
    // fires and no file is created.
    settings->setStartAppWhenWindowsStarts(true);
    QCOMPARE(settings->startAppWhenWindowsStarts(), false);
    QCOMPARE(changed.count(), 0);
    QVERIFY(!QFile::exists(m_file->path()));
}

void TestSettings::instanceUsesTheDataFolder()
{
    // Test mode points writableLocation at a test folder, and it is switched on before instance()
    // is used here, so the shared object writes there and not into the user's own data.
    QStandardPaths::setTestModeEnabled(true);
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    Settings::instance()->setAppVersion(QStringLiteral("1.4.2"));
    // Both calls return the same pointer, so instance() hands out one shared object.
    QCOMPARE(Settings::instance(), Settings::instance());
    // The file is looked for as settings.ini directly in the application data folder.
    const QSettings file(dataFolder + QStringLiteral("/settings.ini"), QSettings::IniFormat);
    QCOMPARE(file.value(QStringLiteral("app_version")).toString(), QStringLiteral("1.4.2"));
}

void TestSettings::sortHashStoredForm()
{
    // GIVEN two lists of the project order
    auto settings = m_file->open();
    // Entries go in as b and then a; the stored form below lists a first, so the writer sorts keys
    // instead of following insertion or hash order.
    settings->setProjectListSortHash(QStringLiteral("root_projects"),
                                     {{QStringLiteral("b"), 1}, {QStringLiteral("a"), 0}});
    settings->setProjectListSortHash(QStringLiteral("p1"), {{QStringLiteral("x"), -5}});

    // THEN the file holds exactly the stream: list count, then each list key
    // with its entries (keys in sorted order, so the bytes are stable)
    StreamBuilder expected;
    // Worked bytes: count 2, then p1, which sorts before root_projects, with one entry x at -5,
    // stored as FF FF FF FB, then root_projects with a at 0 and b at 1.
    expected.u32(2)
        .text(QStringLiteral("p1"))
        .u32(1)
        .text(QStringLiteral("x"))
        .u32(quint32(-5))
        .text(QStringLiteral("root_projects"))
        .u32(2)
        .text(QStringLiteral("a"))
        .u32(0)
        .text(QStringLiteral("b"))
        .u32(1);
    const QSettings file(m_file->path(), QSettings::IniFormat);
    // Hex strings are compared so that a mismatch prints readable bytes.
    QCOMPARE(file.value(QStringLiteral("projects_sort_hash")).toByteArray().toHex(), expected.bytes.toHex());

    // AND a new object reads the same order back
    auto reopened = m_file->open();
    QCOMPARE(reopened->getProjectListSortHash(QStringLiteral("root_projects")),
             (QHash<QString, int>{{QStringLiteral("a"), 0}, {QStringLiteral("b"), 1}}));
    QCOMPARE(reopened->getProjectListSortHash(QStringLiteral("p1")), (QHash<QString, int>{{QStringLiteral("x"), -5}}));
    // Project and context orders are kept apart: p1 has a project order but no context order.
    QVERIFY(reopened->getContextListSortHash(QStringLiteral("p1")).isEmpty());
}

void TestSettings::sortHashReadBack_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Each row gives raw stored bytes and the SortHash they must read as.
    QTest::addColumn<SortHash>("expected");

    // Two lists, one with two entries and one empty, so an empty inner list must survive reading
    // as well.
    const SortHash plan{{QStringLiteral("14.12.2026"), {{QStringLiteral("t1"), 2}, {QStringLiteral("t2"), 0}}},
                        {QStringLiteral("15.12.2026"), {}}};
    StreamBuilder unsorted;
    // Lists and entries are written in the reverse of sorted order, so reading must not depend on
    // the order the writer uses.
    unsorted.u32(2)
        .text(QStringLiteral("15.12.2026"))
        .u32(0)
        .text(QStringLiteral("14.12.2026"))
        .u32(2)
        .text(QStringLiteral("t2"))
        .u32(0)
        .text(QStringLiteral("t1"))
        .u32(2);
    QTest::newRow("entries in any order") << unsorted.bytes << plan;

    // What Qt's own stream operators wrote (an earlier installation did so).
    QByteArray written;
    {
        QDataStream out(&written, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_5_11);
        out << plan;
    }
    QTest::newRow("written by QDataStream") << written << plan;

    // Each damaged row expects an empty SortHash, not the part that was read before the damage.
    QTest::newRow("empty value") << QByteArray() << SortHash();
    // Dropping the last 3 bytes cuts the final entry's number in the middle.
    QTest::newRow("cut short") << unsorted.bytes.left(unsorted.bytes.size() - 3) << SortHash();
    // Five bytes of text: their first four would be taken as a list count with far too little data
    // after it.
    QTest::newRow("not a stream") << QByteArray("hello") << SortHash();
    StreamBuilder huge;
    // A count near 2^32 followed by one short text must still give an empty result, although the
    // count promises far more lists than follow.
    huge.u32(0xFFFFFFF0u).text(QStringLiteral("k"));
    QTest::newRow("count larger than the data") << huge.bytes << SortHash();
}

void TestSettings::sortHashReadBack()
{
    QFETCH(QByteArray, bytes);
    QFETCH(SortHash, expected);

    // The static parser is checked on its own before the same bytes go through a file.
    QCOMPARE(Settings::sortHashFromBytes(bytes), expected);

    // The same through the file, for the daily plan order.
    {
        QSettings file(m_file->path(), QSettings::IniFormat);
        // The bytes are stored under the daily plan key, and a Settings opened afterwards must
        // read the same list; for rows that expect nothing, value() gives an empty hash.
        file.setValue(QStringLiteral("daily_plan_sort_hash"), bytes);
    }
    auto settings = m_file->open();
    QCOMPARE(settings->getDailyPlanListSortHash(QStringLiteral("14.12.2026")),
             expected.value(QStringLiteral("14.12.2026")));
}

void TestSettings::sortHashKeepsOtherLists()
{
    auto settings = m_file->open();
    // Setting c1 twice replaces its whole list, t1 included, while root_contexts in the same
    // stored value stays as it was.
    settings->setContextListSortHash(QStringLiteral("root_contexts"), {{QStringLiteral("c1"), 0}});
    settings->setContextListSortHash(QStringLiteral("c1"), {{QStringLiteral("t1"), 0}});
    settings->setContextListSortHash(QStringLiteral("c1"), {{QStringLiteral("t2"), 3}});

    auto reopened = m_file->open();
    QCOMPARE(reopened->getContextListSortHash(QStringLiteral("root_contexts")),
             (QHash<QString, int>{{QStringLiteral("c1"), 0}}));
    QCOMPARE(reopened->getContextListSortHash(QStringLiteral("c1")), (QHash<QString, int>{{QStringLiteral("t2"), 3}}));
}

void TestSettings::sortHashUnset()
{
    auto settings = m_file->open();
    settings->setContextListSortHash(QStringLiteral("root_contexts"), {{QStringLiteral("c1"), 0}});
    settings->setProjectListSortHash(QStringLiteral("root_projects"), {{QStringLiteral("p1"), 0}});

    // Unset empties the order in memory and removes the contexts key from the file, leaving the
    // projects key untouched.
    settings->unsetContextListSortHash();
    QVERIFY(settings->getContextListSortHash(QStringLiteral("root_contexts")).isEmpty());
    {
        const QSettings file(m_file->path(), QSettings::IniFormat);
        QVERIFY(!file.contains(QStringLiteral("contexts_sort_hash")));
        QVERIFY(file.contains(QStringLiteral("projects_sort_hash")));
    }

    // A following set writes only the new list.
    settings->setContextListSortHash(QStringLiteral("c9"), {{QStringLiteral("t9"), 1}});
    const QSettings file(m_file->path(), QSettings::IniFormat);
    // Parsing the stored bytes directly shows that root_contexts did not come back from memory:
    // only c9 is there.
    const SortHash stored = Settings::sortHashFromBytes(file.value(QStringLiteral("contexts_sort_hash")).toByteArray());
    QCOMPARE(stored, (SortHash{{QStringLiteral("c9"), {{QStringLiteral("t9"), 1}}}}));
}

void TestSettings::recentProjectsLoadCutsLongNames()
{
    // Fifty characters are kept whole; one more makes the loader cut, giving 50 characters plus
    // "..." for 53 in all.
    const QString fifty(50, QLatin1Char('n'));
    const QString fiftyOne = fifty + QLatin1Char('X');
    {
        QSettings file(m_file->path(), QSettings::IniFormat);
        // QSettings writes array index 0 as entry 1 in the file, next to a size key, which is the
        // layout Settings reads back.
        file.beginWriteArray(QStringLiteral("recent_projects"));
        file.setArrayIndex(0);
        file.setValue(QStringLiteral("project_id"), QStringLiteral("p1"));
        file.setValue(QStringLiteral("project_name"), fifty);
        file.setValue(QStringLiteral("project_parent"), QStringLiteral("f1"));
        file.setArrayIndex(1);
        file.setValue(QStringLiteral("project_id"), QStringLiteral("p2"));
        file.setValue(QStringLiteral("project_name"), fiftyOne);
        file.setValue(QStringLiteral("project_parent"), QString());
        file.endArray();
    }

    auto settings = m_file->open();
    const QVariantList projects = settings->recentProjects();
    QCOMPARE(projects.size(), 2);
    // The stored keys project_id, project_name and project_parent come back as ID, NAME and
    // PARENT.
    QCOMPARE(projects.at(0).toMap(),
             (QVariantMap{{QStringLiteral("ID"), QStringLiteral("p1")},
                          {QStringLiteral("NAME"), fifty},
                          {QStringLiteral("PARENT"), QStringLiteral("f1")}}));
    const QString cut = projects.at(1).toMap().value(QStringLiteral("NAME")).toString();
    // The cut here ends in three dots, unlike the single ellipsis character of Records::shownName.
    QCOMPARE(cut, fifty + QStringLiteral("..."));
    QCOMPARE(cut.size(), 53);
}

void TestSettings::damagedValuesReadAsDefaults_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<int>("recentProjects");
    QTest::addColumn<QString>("scaleFactor");
    QTest::addColumn<Settings::AppTheme>("theme");

    // One entry is written as index 1 of recent_projects; each row then appends its own size line.
    const QByteArray oneProject = "[recent_projects]\n1\\project_id=p1\n1\\project_name=One\n";
    // A size of two billion is expected to give 10 entries, not the stored size.
    QTest::newRow("huge recent projects size") << oneProject + "size=2000000000\n"
                                               << 10 << QString() << Settings::UndefinedTheme;
    // A negative size, and a size stored as a QPointF variant in the next row, both give an empty
    // list.
    QTest::newRow("negative recent projects size") << oneProject + "size=-5\n"
                                                   << 0 << QString() << Settings::UndefinedTheme;
    QTest::newRow("recent projects size of the wrong type")
        << oneProject + "size=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\aQPointF\\0)\n"
        << 0 << QString() << Settings::UndefinedTheme;
    // Only offered scale factors are kept: too large, too small, negative or a list read as the
    // empty default, while 1.75 passes.
    QTest::newRow("scale factor far too large")
        << QByteArray("[General]\nui_scale_factor=1000\n") << 0 << QString() << Settings::UndefinedTheme;
    QTest::newRow("scale factor below the offered ones")
        << QByteArray("[General]\nui_scale_factor=0.01\n") << 0 << QString() << Settings::UndefinedTheme;
    QTest::newRow("negative scale factor")
        << QByteArray("[General]\nui_scale_factor=-2\n") << 0 << QString() << Settings::UndefinedTheme;
    // Unquoted commas make QSettings read an INI value as a string list, not as one number.
    QTest::newRow("scale factor as a list")
        << QByteArray("[General]\nui_scale_factor=1.5, 2\n") << 0 << QString() << Settings::UndefinedTheme;
    QTest::newRow("offered scale factor kept")
        << QByteArray("[General]\nui_scale_factor=1.75\n") << 0 << QStringLiteral("1.75") << Settings::UndefinedTheme;
    // A theme number out of range, or a word in the next row, reads as UndefinedTheme.
    QTest::newRow("theme out of range") << QByteArray("[General]\napp_theme=2000000000\n") << 0 << QString()
                                        << Settings::UndefinedTheme;
    QTest::newRow("theme of the wrong type")
        << QByteArray("[General]\napp_theme=dark\n") << 0 << QString() << Settings::UndefinedTheme;
}

void TestSettings::damagedValuesReadAsDefaults()
{
    QFETCH(QByteArray, contents);
    QFETCH(int, recentProjects);
    QFETCH(QString, scaleFactor);
    QFETCH(Settings::AppTheme, theme);

    // GIVEN a settings file with a damaged or hand-edited value
    {
        QFile file(m_file->path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(contents), contents.size());
    }

    // WHEN the settings are read as at start
    auto settings = m_file->open();

    // THEN each value is one the program can use
    QCOMPARE(settings->recentProjects().size(), recentProjects);
    QCOMPARE(settings->uiScaleFactor(), scaleFactor);
    QCOMPARE(settings->appTheme(), theme);
}

void TestSettings::unreadableValuesFallBackToDefaults_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("expected");

    // Times are hour:minute text; words, an hour of 25 with a minute of 61, and NaN:NaN all fall
    // back to the property's default.
    QTest::newRow("start time in words") << QByteArray("default_start_time=soon") << QByteArray("defaultStartTime")
                                         << QVariant(QStringLiteral("8:00"));
    QTest::newRow("start time out of range")
        << QByteArray("default_start_time=25:61") << QByteArray("defaultStartTime") << QVariant(QStringLiteral("8:00"));
    QTest::newRow("due time written from NaN")
        << QByteArray("default_due_time=NaN:NaN") << QByteArray("defaultDueTime") << QVariant(QStringLiteral("23:00"));
    QTest::newRow("due time kept") << QByteArray("default_due_time=7:30") << QByteArray("defaultDueTime")
                                   << QVariant(QStringLiteral("7:30"));
    // 8:5 is expected to be kept as written, not rewritten as 8:05, since the settings page stores
    // it in that form.
    QTest::newRow("start time as the settings page writes it kept")
        << QByteArray("default_start_time=8:5") << QByteArray("defaultStartTime") << QVariant(QStringLiteral("8:5"));
    QTest::newRow("accent that is no colour")
        << QByteArray("application_color=not a colour") << QByteArray("applicationColor")
        << QVariant(QColor(QStringLiteral("#3F51B5")));
    QTest::newRow("accent kept") << QByteArray("application_color=#1E88E5") << QByteArray("applicationColor")
                                 << QVariant(QColor(QStringLiteral("#1E88E5")));
    // A flag that reads as neither true nor false keeps its own default, on or off, so unreadable
    // text never changes a flag; a plain 0 still reads as off.
    QTest::newRow("flag in words keeps its default on")
        << QByteArray("show_completed_tasks=perhaps") << QByteArray("showCompletedTasks") << QVariant(true);
    QTest::newRow("flag in words keeps its default off")
        << QByteArray("auth_request_sent=yes please") << QByteArray("authRequestSent") << QVariant(false);
    QTest::newRow("flag written by hand as 0")
        << QByteArray("show_completed_tasks=0") << QByteArray("showCompletedTasks") << QVariant(false);
}

// A value the program cannot read (written by hand, by another tool, or
// damaged) gives the property's default, never a time of "NaN:NaN", a black
// accent or a flag set by accident.
void TestSettings::unreadableValuesFallBackToDefaults()
{
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, expected);

    {
        QFile file(m_file->path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Each row is one key=value line under [General], which QSettings reads as a top-level
        // key.
        file.write("[General]\n" + line + "\n");
    }
    auto settings = m_file->open();
    // QObject::property reads the Q_PROPERTY by name and gives a QVariant to compare with the row.
    QCOMPARE(settings->property(property.constData()), expected);
}

void TestSettings::recentProjectsSetAndUnset()
{
    auto settings = m_file->open();
    QSignalSpy changed(settings.get(), &Settings::recentProjectsChanged);
    // 70 characters, more than the 50 the loader keeps whole, to show that setting a list stores
    // each name in full.
    const QString longName(70, QLatin1Char('L'));
    const QVariantList three{QVariantMap{{QStringLiteral("ID"), QStringLiteral("p1")},
                                         {QStringLiteral("NAME"), longName},
                                         {QStringLiteral("PARENT"), QStringLiteral("f1")}},
                             QVariantMap{{QStringLiteral("ID"), QStringLiteral("p2")},
                                         {QStringLiteral("NAME"), QStringLiteral("B")},
                                         {QStringLiteral("PARENT"), QString()}},
                             QVariantMap{{QStringLiteral("ID"), QStringLiteral("p3")},
                                         {QStringLiteral("NAME"), QStringLiteral("C")},
                                         {QStringLiteral("PARENT"), QString()}}};

    // WHEN a list is set: it is announced, kept at full length and written
    settings->setRecentProjects(three);
    QCOMPARE(changed.count(), 1);
    // Right after setting, the list reads back unchanged, long name included.
    QCOMPARE(settings->recentProjects(), three);
    {
        const QSettings file(m_file->path(), QSettings::IniFormat);
        // The array in the file is 1-based: list element 0 is recent_projects/1, so p2 is found
        // under 2.
        QCOMPARE(file.value(QStringLiteral("recent_projects/size")).toInt(), 3);
        QCOMPARE(file.value(QStringLiteral("recent_projects/1/project_name")).toString(), longName);
        QCOMPARE(file.value(QStringLiteral("recent_projects/2/project_id")).toString(), QStringLiteral("p2"));
    }

    // WHEN the same list is set again: nothing is written or announced
    QFile ini(m_file->path());
    // The file's bytes are read before and after setting an equal list, so any change to the file
    // would show.
    QVERIFY(ini.open(QIODevice::ReadOnly));
    const QByteArray before = ini.readAll();
    ini.close();
    settings->setRecentProjects(three);
    QCOMPARE(changed.count(), 1);
    QVERIFY(ini.open(QIODevice::ReadOnly));
    QCOMPARE(ini.readAll(), before);
    ini.close();

    // WHEN a shorter list is set: no element of the longer one is left behind
    settings->setRecentProjects(three.mid(1, 1));
    // three.mid(1, 1) is the one-element list holding p2, and as a real change it is announced.
    QCOMPARE(changed.count(), 2);
    {
        const QSettings file(m_file->path(), QSettings::IniFormat);
        QCOMPARE(file.value(QStringLiteral("recent_projects/size")).toInt(), 1);
        // With three entries written before, recent_projects/3 must be gone, not left behind the
        // new size of 1.
        QVERIFY(!file.contains(QStringLiteral("recent_projects/3/project_id")));
    }
    // A new object over the file reads exactly the shorter list.
    QCOMPARE(m_file->open()->recentProjects(), three.mid(1, 1));

    // WHEN the list is unset: the group goes and the empty list is announced
    settings->unsetRecentProjects();
    QCOMPARE(changed.count(), 3);
    // The signal's argument is the empty list.
    QCOMPARE(changed.last().at(0).toList(), QVariantList());
    QVERIFY(settings->recentProjects().isEmpty());
    const QSettings file(m_file->path(), QSettings::IniFormat);
    // Unset leaves no group in the file.
    QVERIFY(file.childGroups().isEmpty());
}

void TestSettings::colourAndThemeConversion()
{
    auto settings = m_file->open();
    {
        QSettings file(m_file->path(), QSettings::IniFormat);
        // The accent is written as plain #RRGGBB text and read back as a QColor.
        file.setValue(QStringLiteral("application_color"), QStringLiteral("#1E88E5"));
        // A theme stored as a word, and later as the number 7, both read as UndefinedTheme.
        file.setValue(QStringLiteral("app_theme"), QStringLiteral("dark"));
    }
    auto reopened = m_file->open();
    QCOMPARE(reopened->applicationColor(), QColor(0x1E, 0x88, 0xE5));
    QCOMPARE(reopened->appTheme(), Settings::UndefinedTheme);
    {
        QSettings file(m_file->path(), QSettings::IniFormat);
        file.setValue(QStringLiteral("application_color"), QStringLiteral("no colour"));
        file.setValue(QStringLiteral("app_theme"), 7);
    }
    auto again = m_file->open();
    // A value that is no colour gives the default accent, never a black one.
    QCOMPARE(again->applicationColor(), QColor(QStringLiteral("#3F51B5")));
    QCOMPARE(again->appTheme(), Settings::UndefinedTheme);
}

void TestSettings::darkThemeKeepsTheUsersAccent()
{
    auto settings = m_file->open();
    const QColor custom(0x11, 0x22, 0x33);
    // The accent the dark theme puts in place of the user's own.
    const QColor dark(QStringLiteral("#73ABFC"));
    settings->setApplicationColor(custom);
    QSignalSpy theme(settings.get(), &Settings::appThemeChanged);
    QSignalSpy colour(settings.get(), &Settings::applicationColorChanged);

    // WHEN the dark theme is chosen: the user's accent is put aside
    settings->setAppTheme(Settings::DarkTheme);
    QCOMPARE(settings->appTheme(), Settings::DarkTheme);
    // Choosing dark sets the dark accent and signals the colour change once, beside the theme
    // change.
    QCOMPARE(settings->applicationColor(), dark);
    QCOMPARE(theme.count(), 1);
    QCOMPARE(colour.count(), 1);
    {
        const QSettings file(m_file->path(), QSettings::IniFormat);
        // The user's accent is kept in the file under last_light_theme_color, and the theme is
        // stored as the number 2.
        QCOMPARE(file.value(QStringLiteral("last_light_theme_color")).value<QColor>(), custom);
        QCOMPARE(file.value(QStringLiteral("app_theme")).toInt(), 2);
    }

    // WHEN it is chosen a second time: the dark accent does not replace the user's
    settings->setAppTheme(Settings::DarkTheme);
    // The theme is announced again although it did not change; the next step, where light brings
    // back custom, shows the saved accent was not overwritten by the dark one.
    QCOMPARE(theme.count(), 2);

    // WHEN the light theme follows: the user's accent comes back
    settings->setAppTheme(Settings::LightTheme);
    // Switching to light restores the accent saved before the first switch to dark.
    QCOMPARE(settings->applicationColor(), custom);
    QCOMPARE(theme.last().at(0).value<Settings::AppTheme>(), Settings::LightTheme);

    // WHEN the user then picks another accent and switches to the system theme: it stays
    const QColor later(0x44, 0x55, 0x66);
    settings->setApplicationColor(later);
    // Leaving light for the system theme keeps the accent the user set last.
    settings->setAppTheme(Settings::UndefinedTheme);
    QCOMPARE(settings->applicationColor(), later);
    QCOMPARE(settings->appTheme(), Settings::UndefinedTheme);
}

void TestSettings::proxyEntriesWithoutCredentialStore_data()
{
    QTest::addColumn<QVariant>("entry");
    // Each row is a stored proxy entry and the credentials object expected from it.
    QTest::addColumn<QJsonObject>("expected");

    // hex(base64("s3cret")) as an earlier installation wrote it, then with a NUL and junk.
    const QString legacy = QString::fromLatin1(QByteArray("s3cret").toBase64().toHex());
    // The same encoding applied to a 7-byte password with a NUL inside.
    const QString legacyNul = QString::fromLatin1(QByteArray("pw\0junk", 7).toBase64().toHex());
    QTest::newRow("no entry") << QVariant() << QJsonObject();
    // Only a two-element entry, user name and then the encoded password, is read; three elements
    // give an empty object.
    QTest::newRow("three elements") << QVariant(
        QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")})
                                    << QJsonObject();
    QTest::newRow("earlier installation") << QVariant(QStringList{QStringLiteral("alice"), legacy})
                                          << QJsonObject{{QStringLiteral("username"), QStringLiteral("alice")},
                                                         {QStringLiteral("password"), QStringLiteral("s3cret")}};
    // The password is cut at its first NUL, so only the two characters before it remain.
    QTest::newRow("earlier installation, up to the NUL")
        << QVariant(QStringList{QStringLiteral("bob"), legacyNul})
        << QJsonObject{{QStringLiteral("username"), QStringLiteral("bob")},
                       {QStringLiteral("password"), QStringLiteral("pw")}};
}

void TestSettings::proxyEntriesWithoutCredentialStore()
{
    QFETCH(QVariant, entry);
    QFETCH(QJsonObject, expected);

    const QString proxy = QStringLiteral("proxy.local:3128");
    if (entry.isValid()) {
        QSettings file(m_file->path(), QSettings::IniFormat);
        // Entries live in the Proxy group, keyed by host:port.
        file.setValue(QStringLiteral("Proxy/") + proxy, entry);
    }
    auto settings = m_file->open();
    settings->setCredentialTimeout(2000);
    QCOMPARE(settings->proxyCredentials(proxy), expected);
    // A host with no entry gives an empty object, even when another host has one.
    QCOMPARE(settings->proxyCredentials(QStringLiteral("other:8080")), QJsonObject());
}

// Runs the tests with a QCoreApplication and no GUI; the moc include is needed because a Q_OBJECT
// class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
