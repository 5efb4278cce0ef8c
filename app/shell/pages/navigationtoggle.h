#pragma once

#include "settings.h"

#include <QObject>
#include <QPointer>
#include <QString>

// The tool bar's tree button and the View menu's command for a page's
// navigation panel (a tree, a calendar, a list of tabs): the setting that
// keeps the panel shown across starts is switched, and the button's click
// also tells the usage event that says whether the panel opened or closed
// (the document sends it).
// A page whose panel is no setting hears the click as toggled(). The page's
// document hands the button's clicks to click().
class NavigationToggle : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool active MEMBER m_active NOTIFY activeChanged)
    // The settings and the name of the panel's setting ("" for none):
    // "showProjectTreeView", "showContextTreeView" or
    // "showCalendarOnDailyPlanPage".
    Q_PROPERTY(Settings *settings MEMBER m_settings NOTIFY servicesChanged)
    Q_PROPERTY(QString setting MEMBER m_setting NOTIFY servicesChanged)
    // The button's usage category and actions.
    Q_PROPERTY(QString category MEMBER m_category NOTIFY servicesChanged)
    Q_PROPERTY(QString openAction MEMBER m_openAction NOTIFY servicesChanged)
    Q_PROPERTY(QString closeAction MEMBER m_closeAction NOTIFY servicesChanged)

public:
    explicit NavigationToggle(QObject *parent = nullptr);

    // The View menu's command: the setting switches, without an event.
    Q_INVOKABLE void toggle();
    // The tree button, heard while the page is active.
    Q_INVOKABLE void click();

Q_SIGNALS:
    void activeChanged();
    void servicesChanged();
    // The tree button was clicked while the page was active.
    void toggled();
    void usageEvent(const QString &category, const QString &action);

private:
    // The panel's setting read from the settings, and written; false and
    // nothing for no setting.
    bool shown() const;
    void setShown(bool shown);

    bool m_active = false;
    QPointer<Settings> m_settings;
    QString m_setting;
    QString m_category;
    QString m_openAction;
    QString m_closeAction;
};
