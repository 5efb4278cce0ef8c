/*
 * A Qt settings object that presents user preferences, small bookkeeping flags and outside-service
 * configuration as properties. Each property has a getter, a setter declared as a public slot, and
 * a change signal, so QML bindings and C++ callers read and write the same value through one
 * object. All storage sits behind the d pointer, so the header exposes no file or credential-store
 * types. Besides the properties, it keeps manual list orders in three families (projects,
 * contexts, daily plan), each keyed by a list key, with static conversion to and from bytes, and
 * proxy credentials looked up by proxy name.
 */
#pragma once

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>

// Forward-declared only, so code that includes this header does not need the private storage's
// definition and gets no access to it; Settings reaches it solely through d.
class SettingsPrivate;

// The manual order of the user's lists: list key -> (object ID -> position).
using SortHash = QHash<QString, QHash<QString, int>>;

// The user's settings and small pieces of bookkeeping, kept in "settings.ini" in
// the application data folder. Secrets (the sync password digest and proxy
// passwords) live in the desktop's credential store, never in the file.
class Settings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString clientLogin READ clientLogin WRITE setClientLogin NOTIFY clientLoginChanged)
    Q_PROPERTY(QString clientPassword READ clientPassword WRITE setClientPassword NOTIFY clientPasswordChanged)
    Q_PROPERTY(bool showFutureTasks READ isShowFutureTasks WRITE setShowFutureTasks NOTIFY showFutureTasksChanged)
    Q_PROPERTY(
        bool showCompletedTasks READ isShowCompletedTasks WRITE setShowCompletedTasks NOTIFY showCompletedTasksChanged)
    Q_PROPERTY(bool showCompletedProjects READ isShowCompletedProjects WRITE setShowCompletedProjects NOTIFY
                   showCompletedProjectsChanged)
    Q_PROPERTY(bool showAppIconBadge READ showAppIconBadge WRITE setShowAppIconBadge NOTIFY showAppIconBadgeChanged)
    Q_PROPERTY(QString defaultStartTime READ defaultStartTime WRITE setDefaultStartTime NOTIFY defaultStartTimeChanged)
    Q_PROPERTY(QString defaultDueTime READ defaultDueTime WRITE setDefaultDueTime NOTIFY defaultDueTimeChanged)
    Q_PROPERTY(
        bool showWelcomeScreen READ isShowWelcomeScreen WRITE setShowWelcomeScreen NOTIFY showWelcomeScreenChanged)
    Q_PROPERTY(QVariantList recentProjects READ recentProjects WRITE setRecentProjects NOTIFY recentProjectsChanged)
    Q_PROPERTY(QString ignoreUpdateVersion READ ignoreUpdateVersion WRITE setIgnoreUpdateVersion NOTIFY
                   ignoreUpdateVersionChanged)
    Q_PROPERTY(
        bool showMessageOnClose READ showMessageOnClose WRITE setShowMessageOnClose NOTIFY showMessageOnCloseChanged)
    Q_PROPERTY(QString analyticsUserId READ analyticsUserId WRITE setAnalyticsUserId NOTIFY analyticsUserIdChanged)
    Q_PROPERTY(QDateTime firstLaunchDateTime READ firstLaunchDateTime WRITE setFirstLaunchDateTime NOTIFY
                   firstLaunchDateTimeChanged)
    Q_PROPERTY(QDateTime legacyFirstLaunchDateTime READ legacyFirstLaunchDateTime WRITE setLegacyFirstLaunchDateTime
                   NOTIFY legacyFirstLaunchDateTimeChanged)
    Q_PROPERTY(bool authRequestSent READ authRequestSent WRITE setAuthRequestSent NOTIFY authRequestSentChanged)
    Q_PROPERTY(bool legacyAuthRequestSent READ legacyAuthRequestSent WRITE setLegacyAuthRequestSent NOTIFY
                   legacyAuthRequestSentChanged)
    Q_PROPERTY(bool subscribeNews READ subscribeNews WRITE setSubscribeNews NOTIFY subscribeNewsChanged)
    Q_PROPERTY(bool subscribeNewsRequestSent READ subscribeNewsRequestSent WRITE setSubscribeNewsRequestSent NOTIFY
                   subscribeNewsRequestSentChanged)
    Q_PROPERTY(QColor applicationColor READ applicationColor WRITE setApplicationColor NOTIFY applicationColorChanged)
    Q_PROPERTY(bool showCalendarOnDailyPlanPage READ showCalendarOnDailyPlanPage WRITE setShowCalendarOnDailyPlanPage
                   NOTIFY showCalendarOnDailyPlanPageChanged)
    Q_PROPERTY(bool showProjectTreeView READ showProjectTreeView WRITE setShowProjectTreeView NOTIFY
                   showProjectTreeViewChanged)
    Q_PROPERTY(bool showContextTreeView READ showContextTreeView WRITE setShowContextTreeView NOTIFY
                   showContextTreeViewChanged)
    Q_PROPERTY(QString appVersion READ appVersion WRITE setAppVersion NOTIFY appVersionChanged)
    Q_PROPERTY(QString uiScaleFactor READ uiScaleFactor WRITE setUiScaleFactor NOTIFY uiScaleFactorChanged)
    Q_PROPERTY(bool startAppWhenWindowsStarts READ startAppWhenWindowsStarts WRITE setStartAppWhenWindowsStarts NOTIFY
                   startAppWhenWindowsStartsChanged)
    Q_PROPERTY(QString applicationLanguage READ applicationLanguage WRITE setApplicationLanguage NOTIFY
                   applicationLanguageChanged)
    Q_PROPERTY(AppTheme appTheme READ appTheme WRITE setAppTheme NOTIFY appThemeChanged)
    Q_PROPERTY(bool showProjectsTip READ showProjectsTip WRITE setShowProjectsTip NOTIFY showProjectsTipChanged)
    Q_PROPERTY(bool showContextsTip READ showContextsTip WRITE setShowContextsTip NOTIFY showContextsTipChanged)
    Q_PROPERTY(bool showAppearanceNewBadge READ showAppearanceNewBadge WRITE setShowAppearanceNewBadge NOTIFY
                   showAppearanceNewBadgeChanged)
    Q_PROPERTY(
        bool showMethodNewBadge READ showMethodNewBadge WRITE setShowMethodNewBadge NOTIFY showMethodNewBadgeChanged)

    // Outside services: addresses (scheme and host) and keys. The keys and the
    // mailing-list, statistics and update server addresses are empty until
    // configured; the senders that need them stay idle while they are.
    Q_PROPERTY(
        QString syncServerAddress READ syncServerAddress WRITE setSyncServerAddress NOTIFY syncServerAddressChanged)
    Q_PROPERTY(QString connectivityProbeHost READ connectivityProbeHost WRITE setConnectivityProbeHost NOTIFY
                   connectivityProbeHostChanged)
    Q_PROPERTY(QString googleAnalyticsAddress READ googleAnalyticsAddress WRITE setGoogleAnalyticsAddress NOTIFY
                   googleAnalyticsAddressChanged)
    Q_PROPERTY(QString googleAnalyticsTrackingId READ googleAnalyticsTrackingId WRITE setGoogleAnalyticsTrackingId
                   NOTIFY googleAnalyticsTrackingIdChanged)
    Q_PROPERTY(QString amplitudeAddress READ amplitudeAddress WRITE setAmplitudeAddress NOTIFY amplitudeAddressChanged)
    Q_PROPERTY(QString amplitudeApiKey READ amplitudeApiKey WRITE setAmplitudeApiKey NOTIFY amplitudeApiKeyChanged)
    Q_PROPERTY(
        QString mailingListAddress READ mailingListAddress WRITE setMailingListAddress NOTIFY mailingListAddressChanged)
    Q_PROPERTY(
        QString mailingListApiKey READ mailingListApiKey WRITE setMailingListApiKey NOTIFY mailingListApiKeyChanged)
    Q_PROPERTY(QString mailingListRussianId READ mailingListRussianId WRITE setMailingListRussianId NOTIFY
                   mailingListRussianIdChanged)
    Q_PROPERTY(QString mailingListDefaultId READ mailingListDefaultId WRITE setMailingListDefaultId NOTIFY
                   mailingListDefaultIdChanged)
    Q_PROPERTY(
        QString statisticsAddress READ statisticsAddress WRITE setStatisticsAddress NOTIFY statisticsAddressChanged)
    Q_PROPERTY(QString updateServerAddress READ updateServerAddress WRITE setUpdateServerAddress NOTIFY
                   updateServerAddressChanged)
    Q_PROPERTY(QString websiteAddress READ websiteAddress WRITE setWebsiteAddress NOTIFY websiteAddressChanged)
    // The web calendars: a service whose client identifier is empty is not offered.
    Q_PROPERTY(QString googleCalendarClientId READ googleCalendarClientId WRITE setGoogleCalendarClientId NOTIFY
                   googleCalendarClientIdChanged)
    Q_PROPERTY(QString googleCalendarClientSecret READ googleCalendarClientSecret WRITE setGoogleCalendarClientSecret
                   NOTIFY googleCalendarClientSecretChanged)
    Q_PROPERTY(QString googleAccountsAddress READ googleAccountsAddress WRITE setGoogleAccountsAddress NOTIFY
                   googleAccountsAddressChanged)
    Q_PROPERTY(QString googleApiAddress READ googleApiAddress WRITE setGoogleApiAddress NOTIFY googleApiAddressChanged)
    Q_PROPERTY(QString outlookCalendarClientId READ outlookCalendarClientId WRITE setOutlookCalendarClientId NOTIFY
                   outlookCalendarClientIdChanged)
    Q_PROPERTY(QString outlookCalendarClientSecret READ outlookCalendarClientSecret WRITE setOutlookCalendarClientSecret
                   NOTIFY outlookCalendarClientSecretChanged)
    Q_PROPERTY(QString microsoftLoginAddress READ microsoftLoginAddress WRITE setMicrosoftLoginAddress NOTIFY
                   microsoftLoginAddressChanged)
    Q_PROPERTY(QString microsoftGraphAddress READ microsoftGraphAddress WRITE setMicrosoftGraphAddress NOTIFY
                   microsoftGraphAddressChanged)
    // Seconds a web calendar's request may go unanswered before it counts as failed.
    Q_PROPERTY(int calendarRequestTimeout READ calendarRequestTimeout WRITE setCalendarRequestTimeout NOTIFY
                   calendarRequestTimeoutChanged)

public:
    // The numbers are written out, so each theme keeps its integer value even if the members are
    // reordered; UndefinedTheme is the zero value, distinct from both real themes.
    enum AppTheme { UndefinedTheme = 0, LightTheme = 1, DarkTheme = 2 };
    // Registers AppTheme with the meta-object system, which lets the appTheme property, its setter
    // slot and its change signal carry the enum through QVariant and into QML by name.
    Q_ENUM(AppTheme)

    static Settings *instance();

    // Settings over the given INI file, with secrets under credentialService
    // in the credential store. instance() uses "settings.ini" in the
    // application data folder and the application's name.
    Settings(const QString &fileName, const QString &credentialService, QObject *parent = nullptr);
    // Declared here and defined where SettingsPrivate is complete, because std::unique_ptr needs
    // the complete type to delete it; an implicit inline destructor would not compile against the
    // forward declaration.
    ~Settings() override;

    // How long a credential-store call may wait for the service's answer.
    void setCredentialTimeout(int milliseconds);

    // The login and the password digest are separate properties with separate set and unset slots,
    // so replacing or clearing one does not change the other through this interface.
    QString clientLogin() const;
    // The sync password digest, from the credential store (read once, then
    // kept in memory); empty when none is stored or the store is unreachable.
    QString clientPassword() const;
    // The C++ getter carries an "is" prefix while the property is named showFutureTasks; QML must
    // use the property name and C++ the getter, and the same split applies to the next two getters
    // and to isShowWelcomeScreen.
    bool isShowFutureTasks() const;
    bool isShowCompletedTasks() const;
    bool isShowCompletedProjects() const;
    // Read side of the showAppIconBadge property; its getter and property share one name, unlike
    // the "is" getters above.
    bool showAppIconBadge() const;
    QString defaultStartTime() const;
    QString defaultDueTime() const;
    bool isShowWelcomeScreen() const;
    // The element type is not fixed by the signature; a caller must produce elements in the same
    // form that setRecentProjects was given. unsetRecentProjects is a separate slot from setting
    // an empty list.
    QVariantList recentProjects() const;
    QString ignoreUpdateVersion() const;
    bool showMessageOnClose() const;
    QString analyticsUserId() const;
    // Paired with legacyFirstLaunchDateTime: the two are independent properties with their own
    // setters and signals, and nothing here merges one into the other.
    QDateTime firstLaunchDateTime() const;
    QDateTime legacyFirstLaunchDateTime() const;
    // Like legacyAuthRequestSent and subscribeNewsRequestSent, a bookkeeping flag rather than a
    // preference; each has its own setter and signal.
    bool authRequestSent() const;
    bool legacyAuthRequestSent() const;
    bool subscribeNews() const;
    bool subscribeNewsRequestSent() const;
    // A QColor property, so QML can bind it directly as a color value.
    QColor applicationColor() const;
    bool showCalendarOnDailyPlanPage() const;
    bool showProjectTreeView() const;
    bool showContextTreeView() const;
    // Writable like any other property, so the stored version can differ from the running build's
    // version until it is set.
    QString appVersion() const;
    // One of offeredScaleFactors(), or empty (automatic).
    QString uiScaleFactor() const;
    // The factors the settings page offers besides "Auto".
    static QStringList offeredScaleFactors();
    bool startAppWhenWindowsStarts() const;
    QString applicationLanguage() const;
    // Returns the enum from this class; a stored value outside the three named members has no name
    // in AppTheme.
    AppTheme appTheme() const;
    bool showProjectsTip() const;
    bool showContextsTip() const;
    bool showAppearanceNewBadge() const;
    bool showMethodNewBadge() const;

    // Start of the outside-service group; every member here is a plain property with a setter
    // slot, so each address or key can be replaced at run time and listeners learn of it through
    // its change signal.
    QString syncServerAddress() const;
    QString connectivityProbeHost() const;
    QString googleAnalyticsAddress() const;
    QString googleAnalyticsTrackingId() const;
    QString amplitudeAddress() const;
    QString amplitudeApiKey() const;
    QString mailingListAddress() const;
    QString mailingListApiKey() const;
    QString mailingListRussianId() const;
    QString mailingListDefaultId() const;
    QString statisticsAddress() const;
    QString updateServerAddress() const;
    QString websiteAddress() const;
    // A calendar's client identifier, secret and both addresses are four separate properties;
    // offering the service depends only on the identifier being non-empty.
    QString googleCalendarClientId() const;
    QString googleCalendarClientSecret() const;
    QString googleAccountsAddress() const;
    QString googleApiAddress() const;
    QString outlookCalendarClientId() const;
    QString outlookCalendarClientSecret() const;
    QString microsoftLoginAddress() const;
    QString microsoftGraphAddress() const;
    // Measured in seconds, while setCredentialTimeout takes milliseconds: a 30-second wait is 30
    // here but 30000 there.
    int calendarRequestTimeout() const;

    // Returns one list's order (object ID to position) from the project family; the context and
    // daily-plan families below are kept apart, so the same list key may hold different orders in
    // each.
    QHash<QString, int> getProjectListSortHash(const QString &listKey) const;
    QHash<QString, int> getContextListSortHash(const QString &listKey) const;
    QHash<QString, int> getDailyPlanListSortHash(const QString &listKey) const;
    // Takes the whole order of one list at once; positions of objects left out of the passed hash
    // are not carried over by this signature.
    void setProjectListSortHash(const QString &listKey, const QHash<QString, int> &order);
    void setContextListSortHash(const QString &listKey, const QHash<QString, int> &order);
    void setDailyPlanListSortHash(const QString &listKey, const QHash<QString, int> &order);
    // Takes no list key, so it acts on the project family as a whole rather than on one list; the
    // context and daily-plan versions do the same for their families.
    void unsetProjectListSortHash();
    void unsetContextListSortHash();
    void unsetDailyPlanListSortHash();

    // The stored form of a sort hash, and its reading (empty when it does not read).
    static QByteArray sortHashToBytes(const SortHash &hash);
    // Static and free of instance state, so it works on raw bytes. Because unreadable input yields
    // an empty SortHash, a caller cannot tell corrupt data from an absence of saved order.
    static SortHash sortHashFromBytes(const QByteArray &bytes);

    // Proxy credentials by proxy name ("host:port"). The user name goes to
    // "settings.ini", the password to the credential store; false when the
    // password could not be stored or removed.
    bool setProxyCredentials(const QString &proxyName, const QString &userName, const QString &password);
    // Not const, unlike the other getters, and returns a QJsonObject rather than a typed pair;
    // callers pick the user name and password out of the object by key.
    QJsonObject proxyCredentials(const QString &proxyName);
    // Uses the same proxy name as setProxyCredentials, so "host:port" must be spelled identically
    // in both calls to reach the same entry.
    bool removeProxyCredentials(const QString &proxyName);

public Q_SLOTS:
    // Public slots can be connected to signals or called from QML, as well as called directly from
    // C++.
    void setClientLogin(const QString &login);
    void unsetClientLogin();
    // False when the credential store did not take the change.
    bool setClientPassword(const QString &digest);
    // Returns bool like setClientPassword, so a caller can tell when the credential store kept the
    // digest it meant to remove.
    bool unsetClientPassword();
    void setShowFutureTasks(bool show);
    void setShowCompletedTasks(bool show);
    void setShowCompletedProjects(bool show);
    void setShowAppIconBadge(bool show);
    void setDefaultStartTime(const QString &time);
    void setDefaultDueTime(const QString &time);
    void setShowWelcomeScreen(bool show);
    // Replaces the whole list; there is no slot that adds or removes a single entry.
    void setRecentProjects(const QVariantList &projects);
    // Distinct from setRecentProjects with an empty list; which of the two to call depends on
    // whether the stored entry should remain.
    void unsetRecentProjects();
    void setIgnoreUpdateVersion(const QString &version);
    void setShowMessageOnClose(bool show);
    void setAnalyticsUserId(const QString &userId);
    void setFirstLaunchDateTime(const QDateTime &dateTime);
    void setLegacyFirstLaunchDateTime(const QDateTime &dateTime);
    void setAuthRequestSent(bool sent);
    void setLegacyAuthRequestSent(bool sent);
    void setSubscribeNews(bool subscribe);
    void setSubscribeNewsRequestSent(bool sent);
    void setApplicationColor(const QColor &color);
    void setShowCalendarOnDailyPlanPage(bool show);
    void setShowProjectTreeView(bool show);
    void setShowContextTreeView(bool show);
    void setAppVersion(const QString &version);
    // Empty means automatic; other accepted strings come from offeredScaleFactors().
    void setUiScaleFactor(const QString &factor);
    void setStartAppWhenWindowsStarts(bool start);
    void setApplicationLanguage(const QString &language);
    // The parameter is written as Settings::AppTheme because signal and slot signatures are
    // matched as strings by the meta-object system; the unqualified name would not match the
    // registered type in QML or queued connections.
    void setAppTheme(Settings::AppTheme theme);
    void setShowProjectsTip(bool show);
    void setShowContextsTip(bool show);
    void setShowAppearanceNewBadge(bool show);
    void setShowMethodNewBadge(bool show);

    // Outside-service setters are slots too, so configuration loaded at run time can be applied
    // through ordinary connections.
    void setSyncServerAddress(const QString &address);
    void setConnectivityProbeHost(const QString &host);
    void setGoogleAnalyticsAddress(const QString &address);
    void setGoogleAnalyticsTrackingId(const QString &trackingId);
    void setAmplitudeAddress(const QString &address);
    void setAmplitudeApiKey(const QString &key);
    void setMailingListAddress(const QString &address);
    void setMailingListApiKey(const QString &key);
    void setMailingListRussianId(const QString &listId);
    void setMailingListDefaultId(const QString &listId);
    void setStatisticsAddress(const QString &address);
    void setUpdateServerAddress(const QString &address);
    void setWebsiteAddress(const QString &address);
    void setGoogleCalendarClientId(const QString &clientId);
    void setGoogleCalendarClientSecret(const QString &secret);
    void setGoogleAccountsAddress(const QString &address);
    void setGoogleApiAddress(const QString &address);
    void setOutlookCalendarClientId(const QString &clientId);
    void setOutlookCalendarClientSecret(const QString &secret);
    void setMicrosoftLoginAddress(const QString &address);
    void setMicrosoftGraphAddress(const QString &address);
    // Seconds, matching calendarRequestTimeout().
    void setCalendarRequestTimeout(int seconds);

Q_SIGNALS:
    // Each change signal carries the new value, so a receiver need not call back into the getter.
    void clientLoginChanged(const QString &clientLogin);
    // The new password digest is passed as the argument, so every connected receiver gets the
    // digest itself.
    void clientPasswordChanged(const QString &clientPassword);
    void showFutureTasksChanged(bool showFutureTasks);
    void showCompletedTasksChanged(bool showCompletedTasks);
    void showCompletedProjectsChanged(bool showCompletedProjects);
    void showAppIconBadgeChanged(bool showAppIconBadge);
    void defaultStartTimeChanged(const QString &defaultStartTime);
    void defaultDueTimeChanged(const QString &defaultDueTime);
    void showWelcomeScreenChanged(bool showWelcomeScreen);
    void recentProjectsChanged(const QVariantList &recentProjects);
    void ignoreUpdateVersionChanged(const QString &ignoreUpdateVersion);
    void showMessageOnCloseChanged(bool showMessageOnClose);
    void analyticsUserIdChanged(const QString &analyticsUserId);
    void firstLaunchDateTimeChanged(const QDateTime &firstLaunchDateTime);
    void legacyFirstLaunchDateTimeChanged(const QDateTime &legacyFirstLaunchDateTime);
    void authRequestSentChanged(bool authRequestSent);
    void legacyAuthRequestSentChanged(bool legacyAuthRequestSent);
    void subscribeNewsChanged(bool subscribeNews);
    void subscribeNewsRequestSentChanged(bool subscribeNewsRequestSent);
    void applicationColorChanged(const QColor &applicationColor);
    void showCalendarOnDailyPlanPageChanged(bool showCalendarOnDailyPlanPage);
    void showProjectTreeViewChanged(bool showProjectTreeView);
    void showContextTreeViewChanged(bool showContextTreeView);
    void appVersionChanged(const QString &appVersion);
    void uiScaleFactorChanged(const QString &uiScaleFactor);
    void startAppWhenWindowsStartsChanged(bool startAppWhenWindowsStarts);
    void applicationLanguageChanged(const QString &applicationLanguage);
    // Qualified as Settings::AppTheme for the same string-matching reason as setAppTheme.
    void appThemeChanged(Settings::AppTheme appTheme);
    void showProjectsTipChanged(bool showProjectsTip);
    void showContextsTipChanged(bool showContextsTip);
    void showAppearanceNewBadgeChanged(bool showAppearanceNewBadge);
    void showMethodNewBadgeChanged(bool showMethodNewBadge);

    // Signals of the outside-service group; a sender that stays idle while its address or key is
    // empty can use these to learn when the value arrives.
    void syncServerAddressChanged(const QString &syncServerAddress);
    void connectivityProbeHostChanged(const QString &connectivityProbeHost);
    void googleAnalyticsAddressChanged(const QString &googleAnalyticsAddress);
    void googleAnalyticsTrackingIdChanged(const QString &googleAnalyticsTrackingId);
    void amplitudeAddressChanged(const QString &amplitudeAddress);
    void amplitudeApiKeyChanged(const QString &amplitudeApiKey);
    void mailingListAddressChanged(const QString &mailingListAddress);
    void mailingListApiKeyChanged(const QString &mailingListApiKey);
    void mailingListRussianIdChanged(const QString &mailingListRussianId);
    void mailingListDefaultIdChanged(const QString &mailingListDefaultId);
    void statisticsAddressChanged(const QString &statisticsAddress);
    void updateServerAddressChanged(const QString &updateServerAddress);
    void websiteAddressChanged(const QString &websiteAddress);
    void googleCalendarClientIdChanged(const QString &googleCalendarClientId);
    void googleCalendarClientSecretChanged(const QString &googleCalendarClientSecret);
    void googleAccountsAddressChanged(const QString &googleAccountsAddress);
    void googleApiAddressChanged(const QString &googleApiAddress);
    void outlookCalendarClientIdChanged(const QString &outlookCalendarClientId);
    void outlookCalendarClientSecretChanged(const QString &outlookCalendarClientSecret);
    void microsoftLoginAddressChanged(const QString &microsoftLoginAddress);
    void microsoftGraphAddressChanged(const QString &microsoftGraphAddress);
    // Carries the new timeout in seconds.
    void calendarRequestTimeoutChanged(int calendarRequestTimeout);

private:
    // Owns the private storage for the life of the Settings object; it is deleted along with it,
    // and QObject already forbids copying, so the pointer is never shared.
    std::unique_ptr<SettingsPrivate> d;
};
