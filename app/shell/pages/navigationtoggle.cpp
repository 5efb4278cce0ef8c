/*
 * Maps a setting name to a Settings getter and setter through a fixed table, then reads, writes or
 * flips that setting. click, only while active, flips it, emits a usage event that names the new
 * state, and emits toggled.
 */
#include "navigationtoggle.h"

#include "logger.h"
#include "settings.h"

namespace {

// A panel's setting: how it is read and written.
struct PanelSetting
{
    QLatin1String name;
    bool (Settings::*read)() const;
    void (Settings::*write)(bool);
};

const PanelSetting panelSettings[] = {
    {QLatin1String("showProjectTreeView"), &Settings::showProjectTreeView, &Settings::setShowProjectTreeView},
    {QLatin1String("showContextTreeView"), &Settings::showContextTreeView, &Settings::setShowContextTreeView},
    {QLatin1String("showCalendarOnDailyPlanPage"), &Settings::showCalendarOnDailyPlanPage,
     &Settings::setShowCalendarOnDailyPlanPage},
};

// The lookup goes in order by name. An empty name means no panel and returns null without a word;
// an unknown name returns null and logs a warning.
const PanelSetting *panelSetting(const QString &name)
{
    for (const PanelSetting &setting : panelSettings) {
        if (name == setting.name)
            return &setting;
    }
    if (!name.isEmpty()) {
        QLOG_WARN() << "No panel setting of that name:" << name;
    }
    return nullptr;
}

} // namespace

NavigationToggle::NavigationToggle(QObject *parent) : QObject(parent)
{
}

bool NavigationToggle::shown() const
{
    const PanelSetting *setting = panelSetting(m_setting);
    return m_settings && setting && (m_settings->*setting->read)();
}

void NavigationToggle::setShown(bool shown)
{
    if (const PanelSetting *setting = m_settings ? panelSetting(m_setting) : nullptr)
        (m_settings->*setting->write)(shown);
}

void NavigationToggle::toggle()
{
    setShown(!shown());
}

void NavigationToggle::click()
{
    if (!m_active)
        return;
    toggle();
    // shown() is read after the toggle, so a panel that is now shown sends openAction. Without a
    // setting that resolves, or without a category, only toggled is emitted.
    if (m_settings && panelSetting(m_setting) && !m_category.isEmpty())
        Q_EMIT usageEvent(m_category, shown() ? m_openAction : m_closeAction);
    Q_EMIT toggled();
}
