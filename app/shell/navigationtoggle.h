#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

// The tool bar's tree button and the View menu's command for a page's
// navigation panel (a tree, a calendar, a list of tabs): the setting that
// keeps the panel shown across starts is switched, and the button's click
// also sends the usage event that says whether the panel opened or closed.
// A page whose panel is no setting hears the click as toggled().
class NavigationToggle : public QObject
{
    Q_OBJECT
    // The tool bar: its hideTreeButtonClicked, heard while active.
    Q_PROPERTY(QObject *bar READ bar WRITE setBar NOTIFY barChanged)
    Q_PROPERTY(bool active MEMBER m_active NOTIFY activeChanged)
    // The settings object and the name of the panel's setting ("" for none).
    Q_PROPERTY(QObject *settings MEMBER m_settings NOTIFY servicesChanged)
    Q_PROPERTY(QString setting MEMBER m_setting NOTIFY servicesChanged)
    // The usage events (sendEvent) and the button's category and actions.
    Q_PROPERTY(QObject *analytics MEMBER m_analytics NOTIFY servicesChanged)
    Q_PROPERTY(QString category MEMBER m_category NOTIFY servicesChanged)
    Q_PROPERTY(QString openAction MEMBER m_openAction NOTIFY servicesChanged)
    Q_PROPERTY(QString closeAction MEMBER m_closeAction NOTIFY servicesChanged)

public:
    explicit NavigationToggle(QObject *parent = nullptr);

    QObject *bar() const;
    void setBar(QObject *bar);

    // The View menu's command: the setting switches, without an event.
    Q_INVOKABLE void toggle();

Q_SIGNALS:
    void barChanged();
    void activeChanged();
    void servicesChanged();
    // The tree button was clicked while the page was active.
    void toggled();

private Q_SLOTS:
    void onButtonClicked();

private:
    QPointer<QObject> m_bar;
    bool m_active = false;
    QPointer<QObject> m_settings;
    QString m_setting;
    QPointer<QObject> m_analytics;
    QString m_category;
    QString m_openAction;
    QString m_closeAction;
};
