/*
 * Writes the settings pages' choices into Settings through its properties by name, and reaches the
 * analytics, tasks, helper and GUI objects only by method name through ServiceCall. applySwitch,
 * storeTime and chooseLanguage first compare with the stored value and return early when nothing
 * would change.
 */
#include "generalchoices.h"

#include "servicecall.h"
#include "settings.h"
#include "wallclock.h"

GeneralChoices::GeneralChoices(QObject *parent, Settings *settings)
    : QObject(parent)
    , m_settings(settings ? settings : Settings::instance())
{
}

void GeneralChoices::applySwitch(const QString &name, const QString &category, bool checked)
{
    // The setting's name becomes Latin-1 bytes because QObject's property lookup takes a C string.
    const QByteArray property = name.toLatin1();
    if (m_settings->property(property.constData()).toBool() == checked)
        return;
    m_settings->setProperty(property.constData(), checked);
    ServiceCall::call(m_analytics, "sendEvent",
                      {category, checked ? QStringLiteral("SHOW") : QStringLiteral("NOT_SHOW")});
}

void GeneralChoices::applyBadgeSwitch(bool checked)
{
    applySwitch(QStringLiteral("showAppIconBadge"), QStringLiteral("SET_SHOW_BAGDE_ON_APP_ICON"), checked);
    // The number is sent on every call, even when applySwitch found the switch unchanged; turning
    // it off sends 0.
    int count = 0;
    if (checked) {
        const QVariant now = ServiceCall::call(m_helper, "now");
        count = ServiceCall::call(m_tasks, "getOverdueDayTaskCount", {now}).toInt()
                + ServiceCall::call(m_tasks, "getActiveDayTaskCount", {now}).toInt();
    }
    ServiceCall::call(m_helper, "setBadgeLabelTaskCount", {count});
}

void GeneralChoices::storeTime(QObject *editor, const QString &name, const QString &action)
{
    if (!editor)
        return;
    const QByteArray property = name.toLatin1();
    const QVariantMap stored = WallClock::timeOf(m_settings->property(property.constData()).toString());
    // Compared as numbers, so a stored "8:5" matches an editor at 8 and 5 whatever the zero
    // filling.
    if (editor->property("hours").toInt() == stored.value(QStringLiteral("hours")).toInt()
        && editor->property("mins").toInt() == stored.value(QStringLiteral("minutes")).toInt())
        return;
    m_settings->setProperty(property.constData(), editor->property("time24String"));
    ServiceCall::call(m_analytics, "sendEvent", {QStringLiteral("SET_DATE_SETUP"), action});
}

void GeneralChoices::chooseLanguage(const QString &language, QObject *pageLoader)
{
    if (m_settings->applicationLanguage() == language)
        return;
    m_settings->setApplicationLanguage(language);
    // The flag is touched only when the loader declares it: it is set before the retranslation and
    // cleared right after it.
    const bool keepsTab = pageLoader && pageLoader->property("willChangeAppLanguage").isValid();
    if (keepsTab)
        pageLoader->setProperty("willChangeAppLanguage", true);
    ServiceCall::call(m_gui, "reloadTranslations");
    if (keepsTab)
        pageLoader->setProperty("willChangeAppLanguage", false);
}
