/*
 * Reads and writes the application's preferences in an INI file through QSettings, and keeps the
 * sync and proxy passwords in a credential store rather than in the file. The private object owns
 * the QSettings handle and caches what the getters return without touching the file: the three
 * sort-order tables, the recent projects, and the sync password digest, which is fetched on its
 * first read. Every write goes through apply, which syncs at once and retries once on a fresh
 * handle; the plain setters emit their change signal only when that write succeeded. Many getters
 * check what they read and fall back to a default, so a damaged or hand-edited value still yields
 * something usable. Before the file is opened, one that is not UTF-8 text or that QSettings cannot
 * parse is renamed aside, and the settings start empty.
 */
#include "settings.h"

#include "credentialstore.h"
#include "logger.h"
#include "wallclock.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSettings>
#include <QStandardPaths>
#include <QTextCodec>

#include <algorithm>
#include <functional>

namespace {

// Keys of the INI file. Changing any of these strings leaves the value already stored under the
// old name unread.
const QString ClientLoginKey = QStringLiteral("client_login");
// Read only so that a sync password digest found in the file can be moved into the credential
// store; the key is then removed.
const QString LegacyClientPasswordKey = QStringLiteral("client_pass");
const QString ShowFutureTasksKey = QStringLiteral("show_future_tasks");
const QString ShowCompletedTasksKey = QStringLiteral("show_completed_tasks");
const QString ShowCompletedProjectsKey = QStringLiteral("show_completed_projects");
const QString ShowAppIconBadgeKey = QStringLiteral("show_app_icon_badge");
const QString DefaultStartTimeKey = QStringLiteral("default_start_time");
const QString DefaultDueTimeKey = QStringLiteral("default_due_time");
const QString ShowWelcomeScreenKey = QStringLiteral("show_welcome_screen");
const QString RecentProjectsKey = QStringLiteral("recent_projects");
const QString IgnoreUpdateVersionKey = QStringLiteral("ignore_update_version");
const QString ShowMessageOnCloseKey = QStringLiteral("show_message_on_close");
const QString AnalyticsUserIdKey = QStringLiteral("analytics_user_id");
const QString FirstLaunchDateTimeKey = QStringLiteral("first_launch_date_time");
const QString LegacyFirstLaunchDateTimeKey = QStringLiteral("legacy_first_launch_date_time");
const QString AuthRequestSentKey = QStringLiteral("auth_request_sent");
const QString LegacyAuthRequestSentKey = QStringLiteral("legacy_auth_request_sent");
const QString SubscribeNewsKey = QStringLiteral("subscribe_news");
const QString SubscribeNewsRequestSentKey = QStringLiteral("subscribe_news_request_sent");
const QString ApplicationColorKey = QStringLiteral("application_color");
const QString LastLightThemeColorKey = QStringLiteral("last_light_theme_color");
const QString ShowCalendarOnDailyPlanPageKey = QStringLiteral("show_calendar_on_daily_plan_page");
const QString ShowProjectTreeViewKey = QStringLiteral("show_project_tree_view");
const QString ShowContextTreeViewKey = QStringLiteral("show_context_tree_view");
const QString AppVersionKey = QStringLiteral("app_version");
const QString UiScaleFactorKey = QStringLiteral("ui_scale_factor");
const QString AppLanguageKey = QStringLiteral("app_language");
const QString AppThemeKey = QStringLiteral("app_theme");
const QString ShowProjectsTipKey = QStringLiteral("show_projects_tip");
const QString ShowContextsTipKey = QStringLiteral("show_contexts_tip");
const QString ShowAppearanceBadgeKey = QStringLiteral("show_appearance_badge");
const QString ShowMethodBadgeKey = QStringLiteral("show_method_badge");
const QString ProjectsSortHashKey = QStringLiteral("projects_sort_hash");
const QString ContextsSortHashKey = QStringLiteral("contexts_sort_hash");
const QString DailyPlanSortHashKey = QStringLiteral("daily_plan_sort_hash");
// Each proxy is stored as "Proxy/<name>" holding a list: one element (the user name) or two (the
// user name and an encoded password).
const QString ProxyGroup = QStringLiteral("Proxy");

// Addresses and identifiers of outside services. Some getters supply a built-in default; the
// others read as an empty string until a value is set.
const QString SyncServerAddressKey = QStringLiteral("sync_server_address");
const QString ConnectivityProbeHostKey = QStringLiteral("connectivity_probe_host");
const QString GoogleAnalyticsAddressKey = QStringLiteral("google_analytics_address");
const QString GoogleAnalyticsTrackingIdKey = QStringLiteral("google_analytics_tracking_id");
const QString AmplitudeAddressKey = QStringLiteral("amplitude_address");
const QString AmplitudeApiKeyKey = QStringLiteral("amplitude_api_key");
const QString MailingListAddressKey = QStringLiteral("mailing_list_address");
const QString MailingListApiKeyKey = QStringLiteral("mailing_list_api_key");
const QString MailingListRussianIdKey = QStringLiteral("mailing_list_russian_id");
const QString MailingListDefaultIdKey = QStringLiteral("mailing_list_default_id");
const QString StatisticsAddressKey = QStringLiteral("statistics_address");
const QString UpdateServerAddressKey = QStringLiteral("update_server_address");
const QString WebsiteAddressKey = QStringLiteral("website_address");
const QString GoogleCalendarClientIdKey = QStringLiteral("google_calendar_client_id");
const QString GoogleCalendarClientSecretKey = QStringLiteral("google_calendar_client_secret");
const QString GoogleAccountsAddressKey = QStringLiteral("google_accounts_address");
const QString GoogleApiAddressKey = QStringLiteral("google_api_address");
const QString OutlookCalendarClientIdKey = QStringLiteral("outlook_calendar_client_id");
const QString OutlookCalendarClientSecretKey = QStringLiteral("outlook_calendar_client_secret");
const QString MicrosoftLoginAddressKey = QStringLiteral("microsoft_login_address");
const QString MicrosoftGraphAddressKey = QStringLiteral("microsoft_graph_address");
const QString CalendarRequestTimeoutKey = QStringLiteral("calendar_request_timeout");

// Entries of the credential store.
const QString SyncPasswordCredential = QStringLiteral("sync_password_digest");
// Each proxy has its own store entry, e.g. "proxy/office" for a proxy named office.
QString proxyCredential(const QString &proxyName)
{
    return QStringLiteral("proxy/") + proxyName;
}

// The accent used when none is stored, when the stored value is no colour, and when the dark theme
// is left with no valid colour kept aside.
const QColor DefaultApplicationColor(QStringLiteral("#3F51B5"));
// The accent that setAppTheme applies while the dark theme is chosen.
const QColor DarkThemeApplicationColor(QStringLiteral("#73ABFC"));
// Stored names longer than this are cut on load: a 60-character name becomes its first 50
// characters plus "...", 53 in all.
constexpr int RecentProjectNameLength = 50;
// The list never holds more (Helper::handleRecentProjectList); a larger stored
// size comes from a damaged or hand-edited file.
constexpr int RecentProjectLimit = 10;

// The stored text is read as hex, which gives base64, which gives the password bytes. Both
// decoders skip characters they cannot use, and everything from the first NUL byte on is dropped
// before the bytes are read as UTF-8.
QString decodeLegacyProxyPassword(const QString &stored)
{
    QByteArray bytes = QByteArray::fromBase64(QByteArray::fromHex(stored.toLatin1()));
    const int end = bytes.indexOf('\0');
    if (end >= 0)
        bytes.truncate(end);
    return QString::fromUtf8(bytes);
}

// A settings file that is no text or that QSettings cannot parse would be
// rewritten with whatever could be read of it: a copy of it stays beside the
// new one, named after the moment it was found.
void keepUnreadableFile(const QString &path)
{
    // A file that cannot be opened, including one that does not exist yet, is left where it is.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    file.close();
    QTextCodec::ConverterState state;
    // Only the decoder's count of invalid sequences is used; the decoded text itself is thrown
    // away.
    QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
    // A NUL byte marks the file as binary even when the rest is valid UTF-8.
    const bool text = !bytes.contains('\0') && state.invalidChars == 0;
    // Parsing is tried only on bytes that pass as text. Readable text that parses is kept as it
    // is.
    if (text && QSettings(path, QSettings::IniFormat).status() != QSettings::FormatError)
        return;
    const QFileInfo info(path);
    // For settings.ini the copy is named "settings (unreadable <date> hh-mm-ss).ini", with the
    // time written in hyphens, in the same folder.
    const QString stem = info.absolutePath() + QLatin1Char('/') + info.completeBaseName()
        + QStringLiteral(" (unreadable ")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh-mm-ss"));
    QString copy = stem + QStringLiteral(").") + info.suffix();
    // A second copy made within the same second gets " 2)" before the suffix, then " 3)", and so
    // on, so no earlier copy is overwritten.
    for (int n = 2; QFileInfo::exists(copy); ++n)
        copy = stem + QStringLiteral(" %1).").arg(n) + info.suffix();
    // When the rename fails, the damaged file stays in place and QSettings opens it as it is.
    if (!QFile::rename(path, copy)) {
        QLOG_ERROR() << "The settings file cannot be read and cannot be set aside:" << path;
        return;
    }
    QLOG_WARN() << "The settings file cannot be read; it is kept as" << copy << "and the settings start anew.";
}

} // namespace

// Holds the open QSettings handle, the path needed to reopen it, the credential store, and the
// caches that the public getters return.
class SettingsPrivate
{
public:
    SettingsPrivate(const QString &path, const QString &credentialService)
        : fileName(path), credentials(credentialService)
    {
        // Must run before the QSettings object is made, so that the handle never opens an
        // unreadable file that has already been set aside.
        keepUnreadableFile(path);
        settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
        // The sort tables and recent projects are read only once, here. From then on every change
        // updates the member and the file together.
        projectsSortHash = readSortHash(ProjectsSortHashKey);
        contextsSortHash = readSortHash(ContextsSortHashKey);
        dailyPlanSortHash = readSortHash(DailyPlanSortHashKey);
        loadRecentProjects();
    }

    // Makes a change and writes it out; false when the file reported an error.
    // A QSettings object keeps its first error for good, so after an error the
    // change is made once more on a fresh object: a write that follows a
    // passing problem then reports its own outcome.
    bool apply(const std::function<void(QSettings &)> &change)
    {
        // At most two tries: the first on the current handle, the second on a new handle opened on
        // the same path.
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (attempt > 0) {
                // The old handle is dropped before the new one is opened, so the new handle starts
                // from the file and not from the failed handle's error state.
                settings.reset();
                settings = std::make_unique<QSettings>(fileName, QSettings::IniFormat);
            }
            // The change is applied again on the new handle, because whatever the dropped handle
            // held in memory went with it.
            change(*settings);
            settings->sync();
            if (settings->status() == QSettings::NoError)
                return true;
        }
        // Logged with the last handle's status. The callers decide what to do with the false
        // result.
        QLOG_WARN() << "Unable to write the settings file:" << fileName << settings->status();
        return false;
    }

    bool write(const QString &key, const QVariant &value)
    {
        return apply([&key, &value](QSettings &file) { file.setValue(key, value); });
    }

    bool removeKey(const QString &key)
    {
        return apply([&key](QSettings &file) { file.remove(key); });
    }

    // A flag as written, or a text that reads as one ("true", "false", "1",
    // "0"); anything else is the default, not whatever Qt makes of it.
    bool readBool(const QString &key, bool fallback) const
    {
        const QVariant value = settings->value(key);
        if (value.userType() == QMetaType::Bool)
            return value.toBool();
        // Case and surrounding spaces are ignored: " TRUE " reads as true, while "yes" or "2"
        // gives the fallback.
        const QString text = value.toString().trimmed().toLower();
        if (text == QLatin1String("true") || text == QLatin1String("1"))
            return true;
        if (text == QLatin1String("false") || text == QLatin1String("0"))
            return false;
        return fallback;
    }

    // A time of day as hours and minutes ("8:00", or "8:5" as the settings
    // page writes it); anything else is the default.
    QString readTime(const QString &key, const QString &fallback) const
    {
        // The text is returned as it was read, not normalised: "8:5" stays "8:5" when
        // WallClock::parseTime accepts it.
        const QString text = settings->value(key, fallback).toString();
        return WallClock::parseTime(text).isValid() ? text : fallback;
    }

    SortHash readSortHash(const QString &key) const
    {
        // An absent key gives an empty byte array, and so an empty table.
        return Settings::sortHashFromBytes(settings->value(key).toByteArray());
    }

    void writeSortHash(const QString &key, SortHash *hash, const QString &listKey, const QHash<QString, int> &order)
    {
        // The whole table, with every list in it, is encoded and written again each time one list
        // changes.
        hash->insert(listKey, order);
        write(key, Settings::sortHashToBytes(*hash));
    }

    void unsetSortHash(const QString &key, SortHash *hash)
    {
        // Removes the file key and clears the cache for every list of that kind at once.
        removeKey(key);
        hash->clear();
    }

    void loadRecentProjects()
    {
        // A stored size above RecentProjectLimit is clipped: with a size of 25, only entries 0 to
        // 9 are read.
        const int size = qMin(settings->beginReadArray(RecentProjectsKey), RecentProjectLimit);
        for (int i = 0; i < size; ++i) {
            settings->setArrayIndex(i);
            QString name = settings->value(QStringLiteral("project_name")).toString();
            if (name.size() > RecentProjectNameLength)
                name = name.left(RecentProjectNameLength) + QStringLiteral("...");
            // Each entry is rebuilt as the ID/NAME/PARENT map that setRecentProjects writes, so a
            // name that was cut here is written back with its "..." if the list is saved again.
            recentProjects.append(
                QVariantMap{{QStringLiteral("ID"), settings->value(QStringLiteral("project_id")).toString()},
                            {QStringLiteral("NAME"), name},
                            {QStringLiteral("PARENT"), settings->value(QStringLiteral("project_parent")).toString()}});
        }
        settings->endArray();
    }

    // The sync password digest: the store's entry, else the value an earlier
    // installation kept in the file, which is then moved into the store.
    void loadClientPassword()
    {
        // Set while the store is being asked, so that a clientPassword call made in the meantime
        // returns the current value instead of starting a second load.
        loadingClientPassword = true;
        QString stored;
        const bool reachable = credentials.readPassword(SyncPasswordCredential, &stored);
        const QString legacy = settings->value(LegacyClientPasswordKey).toString();
        // The file's copy is removed only once the store holds a digest: either the one it already
        // had, which wins, or the file's value that was just written into it.
        if (reachable && !legacy.isEmpty()
            && (!stored.isEmpty() || credentials.writePassword(SyncPasswordCredential, legacy))) {
            removeKey(LegacyClientPasswordKey);
            QLOG_INFO() << "Moved the sync password into the credential store";
        }
        // With a digest in the store, that digest is used; otherwise the file's value is used for
        // now, possibly an empty one.
        clientPassword = stored.isEmpty() ? legacy : stored;
        // An unreachable store is asked again next time (it may have been locked).
        clientPasswordLoaded = reachable;
        loadingClientPassword = false;
    }

    // Kept so that apply can reopen the same file when it retries.
    QString fileName;
    std::unique_ptr<QSettings> settings;
    SortHash projectsSortHash;
    SortHash contextsSortHash;
    SortHash dailyPlanSortHash;
    QVariantList recentProjects;
    // Built from the service name passed to the constructor.
    CredentialStore credentials;
    QString clientPassword;
    // True once the store has answered. It is also left false after a failed removal, so that the
    // store is asked again.
    bool clientPasswordLoaded = false;
    bool loadingClientPassword = false;
};

namespace {

// The plain setters' rule: write, flush, and notify only when the file took it.
template<typename T, typename Signal>
void writeAndNotify(Settings *q, SettingsPrivate *d, const QString &key, const T &value, Signal signal)
{
    // The signal carries the value that was passed in, not one read back from the file.
    // setUiScaleFactor("1000") therefore emits "1000", while uiScaleFactor then returns an empty
    // string.
    if (d->write(key, QVariant::fromValue(value)))
        (q->*signal)(value);
}

} // namespace

Settings *Settings::instance()
{
    // Made on the first call and never deleted. The file is settings.ini in the writable
    // application data folder, and the credential service is the application name in effect at
    // that first call.
    static Settings *settings = new Settings(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                                                 + QStringLiteral("/settings.ini"),
                                             QCoreApplication::applicationName());
    return settings;
}

Settings::Settings(const QString &fileName, const QString &credentialService, QObject *parent)
    : QObject(parent), d(std::make_unique<SettingsPrivate>(fileName, credentialService))
{
    // Registers AppTheme with the meta-type system so that it can travel in QVariants and queued
    // signals.
    qRegisterMetaType<Settings::AppTheme>();
}

Settings::~Settings() = default;

void Settings::setCredentialTimeout(int milliseconds)
{
    d->credentials.setTimeout(milliseconds);
}

QString Settings::clientLogin() const
{
    return d->settings->value(ClientLoginKey).toString();
}

QString Settings::clientPassword() const
{
    // A read that re-enters while the store is being asked gets what is known so far.
    if (!d->clientPasswordLoaded && !d->loadingClientPassword)
        d->loadClientPassword();
    return d->clientPassword;
}

bool Settings::isShowFutureTasks() const
{
    return d->readBool(ShowFutureTasksKey, true);
}

bool Settings::isShowCompletedTasks() const
{
    return d->readBool(ShowCompletedTasksKey, true);
}

bool Settings::isShowCompletedProjects() const
{
    return d->readBool(ShowCompletedProjectsKey, true);
}

bool Settings::showAppIconBadge() const
{
    return d->readBool(ShowAppIconBadgeKey, true);
}

QString Settings::defaultStartTime() const
{
    return d->readTime(DefaultStartTimeKey, QStringLiteral("8:00"));
}

QString Settings::defaultDueTime() const
{
    return d->readTime(DefaultDueTimeKey, QStringLiteral("23:00"));
}

bool Settings::isShowWelcomeScreen() const
{
    return d->readBool(ShowWelcomeScreenKey, true);
}

QVariantList Settings::recentProjects() const
{
    return d->recentProjects;
}

QString Settings::ignoreUpdateVersion() const
{
    return d->settings->value(IgnoreUpdateVersionKey).toString();
}

bool Settings::showMessageOnClose() const
{
    return d->readBool(ShowMessageOnCloseKey, true);
}

QString Settings::analyticsUserId() const
{
    return d->settings->value(AnalyticsUserIdKey).toString();
}

QDateTime Settings::firstLaunchDateTime() const
{
    return d->settings->value(FirstLaunchDateTimeKey).toDateTime();
}

QDateTime Settings::legacyFirstLaunchDateTime() const
{
    return d->settings->value(LegacyFirstLaunchDateTimeKey).toDateTime();
}

bool Settings::authRequestSent() const
{
    return d->readBool(AuthRequestSentKey, false);
}

bool Settings::legacyAuthRequestSent() const
{
    return d->readBool(LegacyAuthRequestSentKey, false);
}

bool Settings::subscribeNews() const
{
    return d->readBool(SubscribeNewsKey, false);
}

bool Settings::subscribeNewsRequestSent() const
{
    return d->readBool(SubscribeNewsRequestSentKey, false);
}

QColor Settings::applicationColor() const
{
    // A value that is no colour would paint the accent black.
    const QColor color = d->settings->value(ApplicationColorKey, DefaultApplicationColor).value<QColor>();
    return color.isValid() ? color : DefaultApplicationColor;
}

bool Settings::showCalendarOnDailyPlanPage() const
{
    return d->readBool(ShowCalendarOnDailyPlanPageKey, true);
}

bool Settings::showProjectTreeView() const
{
    return d->readBool(ShowProjectTreeViewKey, true);
}

bool Settings::showContextTreeView() const
{
    return d->readBool(ShowContextTreeViewKey, true);
}

QString Settings::appVersion() const
{
    return d->settings->value(AppVersionKey, QStringLiteral("1.0")).toString();
}

QStringList Settings::offeredScaleFactors()
{
    return {QStringLiteral("1"),    QStringLiteral("1.25"), QStringLiteral("1.5"),
            QStringLiteral("1.75"), QStringLiteral("2"),    QStringLiteral("2.25"),
            QStringLiteral("2.5"),  QStringLiteral("2.75"), QStringLiteral("3")};
}

QString Settings::uiScaleFactor() const
{
    // Any other value would go into QT_SCALE_FACTOR as it is: 1000 makes a
    // window no screen can hold.
    const QString factor = d->settings->value(UiScaleFactorKey).toString();
    return offeredScaleFactors().contains(factor) ? factor : QString();
}

bool Settings::startAppWhenWindowsStarts() const
{
    // Always false here, matching setStartAppWhenWindowsStarts, which stores nothing.
    return false;
}

QString Settings::applicationLanguage() const
{
    // The interface speaks English and Russian: any other system language gets English.
    const QString systemLanguage = QLocale::system().language() == QLocale::Russian ? QStringLiteral("ru")
                                                                                    : QStringLiteral("en");
    // A stored language is returned as it is, with no check that it is "en" or "ru".
    return d->settings->value(AppLanguageKey, systemLanguage).toString();
}

Settings::AppTheme Settings::appTheme() const
{
    bool ok = false;
    // A non-number such as "dark" fails toInt and gives UndefinedTheme, as does any number outside
    // the range from UndefinedTheme to DarkTheme.
    const int value = d->settings->value(AppThemeKey, UndefinedTheme).toInt(&ok);
    if (!ok || value < UndefinedTheme || value > DarkTheme)
        return UndefinedTheme;
    return static_cast<AppTheme>(value);
}

bool Settings::showProjectsTip() const
{
    return d->readBool(ShowProjectsTipKey, true);
}

bool Settings::showContextsTip() const
{
    return d->readBool(ShowContextsTipKey, true);
}

bool Settings::showAppearanceNewBadge() const
{
    return d->readBool(ShowAppearanceBadgeKey, true);
}

bool Settings::showMethodNewBadge() const
{
    return d->readBool(ShowMethodBadgeKey, true);
}

QString Settings::syncServerAddress() const
{
    return d->settings->value(SyncServerAddressKey, QStringLiteral("https://sync.brenik.example")).toString();
}

QString Settings::connectivityProbeHost() const
{
    return d->settings->value(ConnectivityProbeHostKey, QStringLiteral("example.com")).toString();
}

QString Settings::googleAnalyticsAddress() const
{
    return d->settings->value(GoogleAnalyticsAddressKey, QStringLiteral("https://www.google-analytics.com")).toString();
}

QString Settings::googleAnalyticsTrackingId() const
{
    // Identifiers and keys like this one have no default and read as an empty string until they
    // are set.
    return d->settings->value(GoogleAnalyticsTrackingIdKey).toString();
}

QString Settings::amplitudeAddress() const
{
    return d->settings->value(AmplitudeAddressKey, QStringLiteral("https://api.amplitude.com")).toString();
}

QString Settings::amplitudeApiKey() const
{
    return d->settings->value(AmplitudeApiKeyKey).toString();
}

QString Settings::mailingListAddress() const
{
    return d->settings->value(MailingListAddressKey).toString();
}

QString Settings::mailingListApiKey() const
{
    return d->settings->value(MailingListApiKeyKey).toString();
}

QString Settings::mailingListRussianId() const
{
    return d->settings->value(MailingListRussianIdKey).toString();
}

QString Settings::mailingListDefaultId() const
{
    return d->settings->value(MailingListDefaultIdKey).toString();
}

QString Settings::statisticsAddress() const
{
    return d->settings->value(StatisticsAddressKey).toString();
}

QString Settings::updateServerAddress() const
{
    return d->settings->value(UpdateServerAddressKey).toString();
}

QString Settings::websiteAddress() const
{
    return d->settings->value(WebsiteAddressKey, QStringLiteral("https://brenik.example")).toString();
}

QString Settings::googleCalendarClientId() const
{
    return d->settings->value(GoogleCalendarClientIdKey).toString();
}

QString Settings::googleCalendarClientSecret() const
{
    return d->settings->value(GoogleCalendarClientSecretKey).toString();
}

QString Settings::googleAccountsAddress() const
{
    return d->settings->value(GoogleAccountsAddressKey, QStringLiteral("https://accounts.google.com")).toString();
}

QString Settings::googleApiAddress() const
{
    return d->settings->value(GoogleApiAddressKey, QStringLiteral("https://www.googleapis.com")).toString();
}

QString Settings::outlookCalendarClientId() const
{
    return d->settings->value(OutlookCalendarClientIdKey).toString();
}

QString Settings::outlookCalendarClientSecret() const
{
    return d->settings->value(OutlookCalendarClientSecretKey).toString();
}

QString Settings::microsoftLoginAddress() const
{
    return d->settings->value(MicrosoftLoginAddressKey, QStringLiteral("https://login.microsoftonline.com")).toString();
}

QString Settings::microsoftGraphAddress() const
{
    return d->settings->value(MicrosoftGraphAddressKey, QStringLiteral("https://graph.microsoft.com")).toString();
}

int Settings::calendarRequestTimeout() const
{
    // Seconds, with a default of 60; a stored value that is not a number reads as 0.
    return d->settings->value(CalendarRequestTimeoutKey, 60).toInt();
}

QHash<QString, int> Settings::getProjectListSortHash(const QString &listKey) const
{
    // A list key that was never saved gives an empty order map.
    return d->projectsSortHash.value(listKey);
}

QHash<QString, int> Settings::getContextListSortHash(const QString &listKey) const
{
    return d->contextsSortHash.value(listKey);
}

QHash<QString, int> Settings::getDailyPlanListSortHash(const QString &listKey) const
{
    return d->dailyPlanSortHash.value(listKey);
}

void Settings::setProjectListSortHash(const QString &listKey, const QHash<QString, int> &order)
{
    d->writeSortHash(ProjectsSortHashKey, &d->projectsSortHash, listKey, order);
}

void Settings::setContextListSortHash(const QString &listKey, const QHash<QString, int> &order)
{
    d->writeSortHash(ContextsSortHashKey, &d->contextsSortHash, listKey, order);
}

void Settings::setDailyPlanListSortHash(const QString &listKey, const QHash<QString, int> &order)
{
    d->writeSortHash(DailyPlanSortHashKey, &d->dailyPlanSortHash, listKey, order);
}

void Settings::unsetProjectListSortHash()
{
    // Drops the saved orders of every project list at once, not only one list.
    d->unsetSortHash(ProjectsSortHashKey, &d->projectsSortHash);
}

void Settings::unsetContextListSortHash()
{
    d->unsetSortHash(ContextsSortHashKey, &d->contextsSortHash);
}

void Settings::unsetDailyPlanListSortHash()
{
    d->unsetSortHash(DailyPlanSortHashKey, &d->dailyPlanSortHash);
}

QByteArray Settings::sortHashToBytes(const SortHash &hash)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The stream version is fixed so that the bytes keep one encoding; sortHashFromBytes reads
    // with the same version.
    out.setVersion(QDataStream::Qt_5_11);
    // Sorted, so that the same order always gives the same bytes.
    QStringList listKeys = hash.keys();
    std::sort(listKeys.begin(), listKeys.end());
    // For {"inbox": {"b": 2, "a": 1}} the stream holds 1, "inbox", 2, "a", 1, "b", 2: counts as
    // quint32 and positions as qint32, matching the reads.
    out << quint32(listKeys.size());
    for (const QString &listKey : qAsConst(listKeys)) {
        const QHash<QString, int> order = hash.value(listKey);
        QStringList ids = order.keys();
        std::sort(ids.begin(), ids.end());
        out << listKey << quint32(ids.size());
        for (const QString &id : qAsConst(ids))
            out << id << qint32(order.value(id));
    }
    return bytes;
}

SortHash Settings::sortHashFromBytes(const QByteArray &bytes)
{
    // An empty array is what a key that was never written gives.
    if (bytes.isEmpty())
        return {};
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_5_11);
    SortHash hash;
    quint32 listCount = 0;
    in >> listCount;
    // Both loops stop as soon as the stream fails, so a huge stored count on short data ends when
    // the bytes run out.
    for (quint32 i = 0; i < listCount && in.status() == QDataStream::Ok; ++i) {
        QString listKey;
        quint32 count = 0;
        in >> listKey >> count;
        QHash<QString, int> order;
        for (quint32 j = 0; j < count && in.status() == QDataStream::Ok; ++j) {
            QString id;
            qint32 position = 0;
            in >> id >> position;
            // A repeated id keeps the last position read.
            order.insert(id, position);
        }
        hash.insert(listKey, order);
    }
    // A read past the end, or any other stream error, discards everything decoded so far instead
    // of returning part of a table.
    if (in.status() != QDataStream::Ok)
        return {};
    return hash;
}

bool Settings::setProxyCredentials(const QString &proxyName, const QString &userName, const QString &password)
{
    // Without this check, an empty name would become the key "Proxy/" and the store entry
    // "proxy/".
    if (proxyName.isEmpty())
        return false;
    // The password first: without it the user name alone is of no use.
    if (!d->credentials.writePassword(proxyCredential(proxyName), password)) {
        QLOG_WARN() << "Unable to store the proxy password for" << proxyName;
        return false;
    }
    // The file keeps only a one-element list, which proxyCredentials reads as the user name. A
    // false result here leaves the password in the store with no file entry.
    return d->write(ProxyGroup + QLatin1Char('/') + proxyName, QStringList{userName});
}

QJsonObject Settings::proxyCredentials(const QString &proxyName)
{
    if (proxyName.isEmpty())
        return {};
    // A missing key gives an invalid QVariant and so no credentials.
    const QVariant value = d->settings->value(ProxyGroup + QLatin1Char('/') + proxyName);
    if (!value.isValid())
        return {};
    const QStringList entry = value.toStringList();
    if (entry.size() == 1) {
        // Starts empty and stays empty unless the store read fills it.
        QString password;
        d->credentials.readPassword(proxyCredential(proxyName), &password);
        return {{QStringLiteral("username"), entry.at(0)}, {QStringLiteral("password"), password}};
    }
    if (entry.size() == 2) {
        // An earlier installation kept the password in the file: move it into the store.
        const QString password = decodeLegacyProxyPassword(entry.at(1));
        // The file entry is cut to one element only after the store has taken the password. If
        // either step fails, the decoded password is still returned and the move is tried again on
        // the next call.
        if (d->credentials.writePassword(proxyCredential(proxyName), password)
            && d->write(ProxyGroup + QLatin1Char('/') + proxyName, QStringList{entry.at(0)})) {
            QLOG_INFO() << "Moved the proxy password into the credential store for" << proxyName;
        }
        return {{QStringLiteral("username"), entry.at(0)}, {QStringLiteral("password"), password}};
    }
    // A list of any other length reads as no credentials.
    return {};
}

bool Settings::removeProxyCredentials(const QString &proxyName)
{
    if (proxyName.isEmpty())
        return false;
    // Only the store removal decides the result; the outcome of removing the file entry is not
    // reported.
    d->removeKey(ProxyGroup + QLatin1Char('/') + proxyName);
    return d->credentials.removePassword(proxyCredential(proxyName));
}

void Settings::setClientLogin(const QString &login)
{
    writeAndNotify(this, d.get(), ClientLoginKey, login, &Settings::clientLoginChanged);
}

void Settings::unsetClientLogin()
{
    // Emits even when removing the key failed, unlike the setters that go through writeAndNotify.
    d->removeKey(ClientLoginKey);
    Q_EMIT clientLoginChanged(QString());
}

bool Settings::setClientPassword(const QString &digest)
{
    // The digest goes only to the store. When that fails, nothing changes, not even the cache.
    if (!d->credentials.writePassword(SyncPasswordCredential, digest)) {
        QLOG_WARN() << "Unable to store the sync password in the credential store";
        return false;
    }
    d->clientPassword = digest;
    d->clientPasswordLoaded = true;
    // A copy left in the file is removed, so loadClientPassword can never pick it up again.
    if (d->settings->contains(LegacyClientPasswordKey))
        d->removeKey(LegacyClientPasswordKey);
    Q_EMIT clientPasswordChanged(digest);
    return true;
}

bool Settings::unsetClientPassword()
{
    const bool removed = d->credentials.removePassword(SyncPasswordCredential);
    if (!removed) {
        QLOG_WARN() << "Unable to remove the sync password from the credential store";
    }
    // The file's copy is removed and the cache cleared whether or not the store removal worked.
    d->removeKey(LegacyClientPasswordKey);
    d->clientPassword.clear();
    // When the entry could not be removed, the store is asked again next time.
    d->clientPasswordLoaded = removed;
    Q_EMIT clientPasswordChanged(QString());
    return removed;
}

void Settings::setShowFutureTasks(bool show)
{
    writeAndNotify(this, d.get(), ShowFutureTasksKey, show, &Settings::showFutureTasksChanged);
}

void Settings::setShowCompletedTasks(bool show)
{
    writeAndNotify(this, d.get(), ShowCompletedTasksKey, show, &Settings::showCompletedTasksChanged);
}

void Settings::setShowCompletedProjects(bool show)
{
    writeAndNotify(this, d.get(), ShowCompletedProjectsKey, show, &Settings::showCompletedProjectsChanged);
}

void Settings::setShowAppIconBadge(bool show)
{
    writeAndNotify(this, d.get(), ShowAppIconBadgeKey, show, &Settings::showAppIconBadgeChanged);
}

void Settings::setDefaultStartTime(const QString &time)
{
    writeAndNotify(this, d.get(), DefaultStartTimeKey, time, &Settings::defaultStartTimeChanged);
}

void Settings::setDefaultDueTime(const QString &time)
{
    writeAndNotify(this, d.get(), DefaultDueTimeKey, time, &Settings::defaultDueTimeChanged);
}

void Settings::setShowWelcomeScreen(bool show)
{
    writeAndNotify(this, d.get(), ShowWelcomeScreenKey, show, &Settings::showWelcomeScreenChanged);
}

void Settings::setRecentProjects(const QVariantList &projects)
{
    // An unchanged list neither emits nor writes anything.
    if (projects == d->recentProjects)
        return;
    d->recentProjects = projects;
    // The signal goes out before the write, and whatever the write's outcome.
    Q_EMIT recentProjectsChanged(projects);

    // Earlier, longer lists leave no stale elements behind. Written out at
    // once: the object lives to the end of the process and is never
    // destroyed, so nothing else would write the change.
    d->apply([&projects](QSettings &file) {
        file.remove(RecentProjectsKey);
        // Each entry is written from its ID, NAME and PARENT fields read as strings; a missing
        // field becomes an empty string.
        file.beginWriteArray(RecentProjectsKey, projects.size());
        for (int i = 0; i < projects.size(); ++i) {
            const QVariantMap project = projects.at(i).toMap();
            file.setArrayIndex(i);
            file.setValue(QStringLiteral("project_id"), project.value(QStringLiteral("ID")).toString());
            file.setValue(QStringLiteral("project_name"), project.value(QStringLiteral("NAME")).toString());
            file.setValue(QStringLiteral("project_parent"), project.value(QStringLiteral("PARENT")).toString());
        }
        file.endArray();
    });
}

void Settings::unsetRecentProjects()
{
    d->removeKey(RecentProjectsKey);
    d->recentProjects.clear();
    // Emits the now-empty list, whatever the outcome of removing the key.
    Q_EMIT recentProjectsChanged(d->recentProjects);
}

void Settings::setIgnoreUpdateVersion(const QString &version)
{
    writeAndNotify(this, d.get(), IgnoreUpdateVersionKey, version, &Settings::ignoreUpdateVersionChanged);
}

void Settings::setShowMessageOnClose(bool show)
{
    writeAndNotify(this, d.get(), ShowMessageOnCloseKey, show, &Settings::showMessageOnCloseChanged);
}

void Settings::setAnalyticsUserId(const QString &userId)
{
    writeAndNotify(this, d.get(), AnalyticsUserIdKey, userId, &Settings::analyticsUserIdChanged);
}

void Settings::setFirstLaunchDateTime(const QDateTime &dateTime)
{
    writeAndNotify(this, d.get(), FirstLaunchDateTimeKey, dateTime, &Settings::firstLaunchDateTimeChanged);
}

void Settings::setLegacyFirstLaunchDateTime(const QDateTime &dateTime)
{
    writeAndNotify(this, d.get(), LegacyFirstLaunchDateTimeKey, dateTime, &Settings::legacyFirstLaunchDateTimeChanged);
}

void Settings::setAuthRequestSent(bool sent)
{
    writeAndNotify(this, d.get(), AuthRequestSentKey, sent, &Settings::authRequestSentChanged);
}

void Settings::setLegacyAuthRequestSent(bool sent)
{
    writeAndNotify(this, d.get(), LegacyAuthRequestSentKey, sent, &Settings::legacyAuthRequestSentChanged);
}

void Settings::setSubscribeNews(bool subscribe)
{
    writeAndNotify(this, d.get(), SubscribeNewsKey, subscribe, &Settings::subscribeNewsChanged);
}

void Settings::setSubscribeNewsRequestSent(bool sent)
{
    writeAndNotify(this, d.get(), SubscribeNewsRequestSentKey, sent, &Settings::subscribeNewsRequestSentChanged);
}

void Settings::setApplicationColor(const QColor &color)
{
    writeAndNotify(this, d.get(), ApplicationColorKey, color, &Settings::applicationColorChanged);
}

void Settings::setShowCalendarOnDailyPlanPage(bool show)
{
    writeAndNotify(this, d.get(), ShowCalendarOnDailyPlanPageKey, show, &Settings::showCalendarOnDailyPlanPageChanged);
}

void Settings::setShowProjectTreeView(bool show)
{
    writeAndNotify(this, d.get(), ShowProjectTreeViewKey, show, &Settings::showProjectTreeViewChanged);
}

void Settings::setShowContextTreeView(bool show)
{
    writeAndNotify(this, d.get(), ShowContextTreeViewKey, show, &Settings::showContextTreeViewChanged);
}

void Settings::setAppVersion(const QString &version)
{
    writeAndNotify(this, d.get(), AppVersionKey, version, &Settings::appVersionChanged);
}

void Settings::setUiScaleFactor(const QString &factor)
{
    // Any text is stored; uiScaleFactor reads back only the offered factors.
    writeAndNotify(this, d.get(), UiScaleFactorKey, factor, &Settings::uiScaleFactorChanged);
}

void Settings::setStartAppWhenWindowsStarts(bool start)
{
    // Not offered on this platform: nothing is stored.
    Q_UNUSED(start)
}

void Settings::setApplicationLanguage(const QString &language)
{
    writeAndNotify(this, d.get(), AppLanguageKey, language, &Settings::applicationLanguageChanged);
}

void Settings::setAppTheme(Settings::AppTheme theme)
{
    // When the theme cannot be written, nothing else happens and no signal is sent.
    if (!d->write(AppThemeKey, int(theme)))
        return;
    // The user's own accent is kept aside while the dark theme's accent is in
    // use, and given back (once) when leaving it. Choosing the dark theme again
    // must not put the dark accent aside in its place.
    if (theme == DarkTheme) {
        // Only the first switch to dark puts the accent in use aside. Later switches keep that
        // same saved colour.
        if (!d->settings->contains(LastLightThemeColorKey))
            d->write(LastLightThemeColorKey, applicationColor());
        // applicationColorChanged goes out here, before appThemeChanged.
        setApplicationColor(DarkThemeApplicationColor);
    } else if (d->settings->contains(LastLightThemeColorKey)) {
        QColor color = d->settings->value(LastLightThemeColorKey).value<QColor>();
        // A kept value that is no colour gives back the default accent.
        if (!color.isValid())
            color = DefaultApplicationColor;
        // Removed before the accent is restored, so the next switch to dark puts the accent aside
        // afresh.
        d->removeKey(LastLightThemeColorKey);
        setApplicationColor(color);
    }
    // Emitted for any theme that was written, even the one already in effect.
    Q_EMIT appThemeChanged(theme);
}

void Settings::setShowProjectsTip(bool show)
{
    writeAndNotify(this, d.get(), ShowProjectsTipKey, show, &Settings::showProjectsTipChanged);
}

void Settings::setShowContextsTip(bool show)
{
    writeAndNotify(this, d.get(), ShowContextsTipKey, show, &Settings::showContextsTipChanged);
}

void Settings::setShowAppearanceNewBadge(bool show)
{
    writeAndNotify(this, d.get(), ShowAppearanceBadgeKey, show, &Settings::showAppearanceNewBadgeChanged);
}

void Settings::setShowMethodNewBadge(bool show)
{
    writeAndNotify(this, d.get(), ShowMethodBadgeKey, show, &Settings::showMethodNewBadgeChanged);
}

void Settings::setSyncServerAddress(const QString &address)
{
    writeAndNotify(this, d.get(), SyncServerAddressKey, address, &Settings::syncServerAddressChanged);
}

void Settings::setConnectivityProbeHost(const QString &host)
{
    writeAndNotify(this, d.get(), ConnectivityProbeHostKey, host, &Settings::connectivityProbeHostChanged);
}

void Settings::setGoogleAnalyticsAddress(const QString &address)
{
    writeAndNotify(this, d.get(), GoogleAnalyticsAddressKey, address, &Settings::googleAnalyticsAddressChanged);
}

void Settings::setGoogleAnalyticsTrackingId(const QString &trackingId)
{
    writeAndNotify(this, d.get(), GoogleAnalyticsTrackingIdKey, trackingId,
                   &Settings::googleAnalyticsTrackingIdChanged);
}

void Settings::setAmplitudeAddress(const QString &address)
{
    writeAndNotify(this, d.get(), AmplitudeAddressKey, address, &Settings::amplitudeAddressChanged);
}

void Settings::setAmplitudeApiKey(const QString &key)
{
    writeAndNotify(this, d.get(), AmplitudeApiKeyKey, key, &Settings::amplitudeApiKeyChanged);
}

void Settings::setMailingListAddress(const QString &address)
{
    writeAndNotify(this, d.get(), MailingListAddressKey, address, &Settings::mailingListAddressChanged);
}

void Settings::setMailingListApiKey(const QString &key)
{
    writeAndNotify(this, d.get(), MailingListApiKeyKey, key, &Settings::mailingListApiKeyChanged);
}

void Settings::setMailingListRussianId(const QString &listId)
{
    writeAndNotify(this, d.get(), MailingListRussianIdKey, listId, &Settings::mailingListRussianIdChanged);
}

void Settings::setMailingListDefaultId(const QString &listId)
{
    writeAndNotify(this, d.get(), MailingListDefaultIdKey, listId, &Settings::mailingListDefaultIdChanged);
}

void Settings::setStatisticsAddress(const QString &address)
{
    writeAndNotify(this, d.get(), StatisticsAddressKey, address, &Settings::statisticsAddressChanged);
}

void Settings::setUpdateServerAddress(const QString &address)
{
    writeAndNotify(this, d.get(), UpdateServerAddressKey, address, &Settings::updateServerAddressChanged);
}

void Settings::setWebsiteAddress(const QString &address)
{
    writeAndNotify(this, d.get(), WebsiteAddressKey, address, &Settings::websiteAddressChanged);
}

void Settings::setGoogleCalendarClientId(const QString &clientId)
{
    writeAndNotify(this, d.get(), GoogleCalendarClientIdKey, clientId, &Settings::googleCalendarClientIdChanged);
}

void Settings::setGoogleCalendarClientSecret(const QString &secret)
{
    writeAndNotify(this, d.get(), GoogleCalendarClientSecretKey, secret, &Settings::googleCalendarClientSecretChanged);
}

void Settings::setGoogleAccountsAddress(const QString &address)
{
    writeAndNotify(this, d.get(), GoogleAccountsAddressKey, address, &Settings::googleAccountsAddressChanged);
}

void Settings::setGoogleApiAddress(const QString &address)
{
    writeAndNotify(this, d.get(), GoogleApiAddressKey, address, &Settings::googleApiAddressChanged);
}

void Settings::setOutlookCalendarClientId(const QString &clientId)
{
    writeAndNotify(this, d.get(), OutlookCalendarClientIdKey, clientId, &Settings::outlookCalendarClientIdChanged);
}

void Settings::setOutlookCalendarClientSecret(const QString &secret)
{
    writeAndNotify(this, d.get(), OutlookCalendarClientSecretKey, secret,
                   &Settings::outlookCalendarClientSecretChanged);
}

void Settings::setMicrosoftLoginAddress(const QString &address)
{
    writeAndNotify(this, d.get(), MicrosoftLoginAddressKey, address, &Settings::microsoftLoginAddressChanged);
}

void Settings::setMicrosoftGraphAddress(const QString &address)
{
    writeAndNotify(this, d.get(), MicrosoftGraphAddressKey, address, &Settings::microsoftGraphAddressChanged);
}

void Settings::setCalendarRequestTimeout(int seconds)
{
    // Stored in seconds, the unit calendarRequestTimeout reads it in.
    writeAndNotify(this, d.get(), CalendarRequestTimeoutKey, seconds, &Settings::calendarRequestTimeoutChanged);
}
