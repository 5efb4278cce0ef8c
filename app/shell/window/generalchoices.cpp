/*
 * Writes the settings page's choices into Settings: the show switches, the launcher badge switch,
 * the default start and due times, and the interface language. Changes to a switch or a time are
 * reported to the analytics when an analytics object is set. The services are held in QPointers,
 * so a destroyed one reads as null and its step is skipped. Each service setter emits
 * servicesChanged only when the pointer actually changes.
 */
#include "generalchoices.h"

#include "settings.h"
#include "wallclock.h"

namespace {

// A getter and a setter for one boolean setting, as member-function pointers, so that
// applySwitch() serves every switch through one path.
struct SwitchAccess
{
    bool (Settings::*get)() const;
    void (Settings::*set)(bool);
};

// ShowAppIconBadge, and any value outside the enum, fall through to the badge setting's accessors.
SwitchAccess accessOf(GeneralChoices::Switch setting)
{
    switch (setting) {
    case GeneralChoices::ShowCompletedTasks:
        return {&Settings::isShowCompletedTasks, &Settings::setShowCompletedTasks};
    case GeneralChoices::ShowCompletedProjects:
        return {&Settings::isShowCompletedProjects, &Settings::setShowCompletedProjects};
    case GeneralChoices::ShowFutureTasks:
        return {&Settings::isShowFutureTasks, &Settings::setShowFutureTasks};
    case GeneralChoices::ShowAppIconBadge:
        break;
    }
    return {&Settings::showAppIconBadge, &Settings::setShowAppIconBadge};
}

} // namespace

GeneralChoices::GeneralChoices(QObject *parent, Settings *settings) : QObject(parent), m_settings(settings)
{
}

AnalyticsManager *GeneralChoices::analytics() const
{
    return m_analytics;
}

void GeneralChoices::setAnalytics(AnalyticsManager *analytics)
{
    if (m_analytics == analytics)
        return;
    m_analytics = analytics;
    Q_EMIT servicesChanged();
}

TaskHandler *GeneralChoices::tasks() const
{
    return m_tasks;
}

void GeneralChoices::setTasks(TaskHandler *tasks)
{
    if (m_tasks == tasks)
        return;
    m_tasks = tasks;
    Q_EMIT servicesChanged();
}

Helper *GeneralChoices::helper() const
{
    return m_helper;
}

void GeneralChoices::setHelper(Helper *helper)
{
    if (m_helper == helper)
        return;
    m_helper = helper;
    Q_EMIT servicesChanged();
}

GuiManager *GeneralChoices::gui() const
{
    return m_gui;
}

void GeneralChoices::setGui(GuiManager *gui)
{
    if (m_gui == gui)
        return;
    m_gui = gui;
    Q_EMIT servicesChanged();
}

bool GeneralChoices::isRetranslating() const
{
    return m_retranslating;
}

void GeneralChoices::applySwitch(Switch setting, const QString &category, bool checked)
{
    const SwitchAccess access = accessOf(setting);
    // An unchanged value means no write and no analytics event.
    if ((m_settings->*access.get)() == checked)
        return;
    (m_settings->*access.set)(checked);
    if (m_analytics)
        m_analytics->sendEvent(category, checked ? QStringLiteral("SHOW") : QStringLiteral("NOT_SHOW"));
}

void GeneralChoices::applyBadgeSwitch(bool checked)
{
    // applySwitch() returning early does not stop this method: the badge count is recomputed on
    // every call while a helper is set.
    applySwitch(ShowAppIconBadge, QStringLiteral("SET_SHOW_BAGDE_ON_APP_ICON"), checked);
    if (!m_helper)
        return;
    int count = 0;
    // The count stays 0 when the switch is off or no task handler is set, and 0 is what the helper
    // receives.
    if (checked && m_tasks) {
        const QDateTime now = m_helper->now();
        // Overdue and today's active tasks are both counted at the same "now" taken from the
        // helper.
        count = m_tasks->getOverdueDayTaskCount(now) + m_tasks->getActiveDayTaskCount(now);
    }
    m_helper->setBadgeLabelTaskCount(count);
}

void GeneralChoices::storeTime(DefaultTime setting, int hours, int mins, const QString &time24String,
                               const QString &action)
{
    const bool start = setting == DefaultStartTime;
    // The stored time text is split into hours and minutes; only those two fields are compared.
    const QVariantMap stored = WallClock::timeOf(start ? m_settings->defaultStartTime() : m_settings->defaultDueTime());
    if (hours == stored.value(QStringLiteral("hours")).toInt()
        && mins == stored.value(QStringLiteral("minutes")).toInt())
        return;
    if (start)
        m_settings->setDefaultStartTime(time24String);
    else
        m_settings->setDefaultDueTime(time24String);
    if (m_analytics)
        m_analytics->sendEvent(QStringLiteral("SET_DATE_SETUP"), action);
}

void GeneralChoices::chooseLanguage(const QString &language)
{
    if (m_settings->applicationLanguage() == language)
        return;
    m_settings->setApplicationLanguage(language);
    if (!m_gui)
        return;
    // The flag is true only while the synchronous reload runs, and both changes are emitted within
    // this call. Without a GUI manager, the language is stored but the interface is not translated
    // again here.
    m_retranslating = true;
    Q_EMIT retranslatingChanged();
    m_gui->reloadTranslations();
    m_retranslating = false;
    Q_EMIT retranslatingChanged();
}
