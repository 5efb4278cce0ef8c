/*
 * Switches a page's navigation-panel setting by writing the opposite of the settings object's
 * boolean property named by setting. The tool bar's hideTreeButtonClicked is routed to
 * onButtonClicked in setBar. A click is heard only while active; it switches the setting, sends
 * the open or close event, then emits toggled().
 */
#include "navigationtoggle.h"

#include "servicecall.h"
#include "signalrelay.h"

#include <QVariant>

NavigationToggle::NavigationToggle(QObject *parent)
    : QObject(parent)
{
}

QObject *NavigationToggle::bar() const
{
    return m_bar;
}

void NavigationToggle::setBar(QObject *bar)
{
    static const SignalRelay::Routes routes{{"hideTreeButtonClicked", "onButtonClicked()"}};
    if (SignalRelay::replace(m_bar, bar, this, routes))
        Q_EMIT barChanged();
}

void NavigationToggle::toggle()
{
    if (!m_settings || m_setting.isEmpty())
        return;
    const QByteArray name = m_setting.toLatin1();
    m_settings->setProperty(name.constData(), !m_settings->property(name.constData()).toBool());
}

void NavigationToggle::onButtonClicked()
{
    if (!m_active)
        return;
    toggle();
    if (m_settings && !m_setting.isEmpty() && !m_category.isEmpty()) {
        // Read after the switch, so true means the click just opened the panel and openAction is
        // sent.
        const bool shown = m_settings->property(m_setting.toLatin1().constData()).toBool();
        ServiceCall::call(m_analytics, "sendEvent", {m_category, shown ? m_openAction : m_closeAction});
    }
    Q_EMIT toggled();
}
