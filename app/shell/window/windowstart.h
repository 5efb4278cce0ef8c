#pragma once

#include "analyticsmanager.h"
#include "appupdater.h"
#include "databasehandler.h"
#include "passcodemanager.h"
#include "settings.h"
#include "synctriggers.h"

#include <QObject>
#include <QPointer>
#include <QString>

// What the main window does as it starts: the session's usage events; a
// message for a store or a control server that failed, after which the
// window only says why; otherwise the silent synchronisation or calendar
// export and the first thing shown (the welcome, or what is new after an
// upgrade, or the update check); last, the passcode lock where a passcode is
// set. The services are handed in by the window's document; what the window
// itself shows is asked for by signals.
class WindowStart : public QObject
{
    Q_OBJECT
    Q_PROPERTY(AnalyticsManager *analytics MEMBER m_analytics NOTIFY servicesChanged)
    // The settings read for the account's pending requests and the welcome.
    Q_PROPERTY(Settings *settings MEMBER m_settings NOTIFY servicesChanged)
    // Connected, or the reason why not.
    Q_PROPERTY(DatabaseHandler *store MEMBER m_store NOTIFY servicesChanged)
    Q_PROPERTY(AppUpdater *updater MEMBER m_updater NOTIFY servicesChanged)
    Q_PROPERTY(PasscodeManager *passcodes MEMBER m_passcodes NOTIFY servicesChanged)
    Q_PROPERTY(SyncTriggers *triggers MEMBER m_triggers NOTIFY servicesChanged)
    // Whether the window is shown when a fatal message is answered.
    Q_PROPERTY(bool windowVisible MEMBER m_windowVisible NOTIFY windowVisibleChanged)
    // What the program's start found.
    Q_PROPERTY(bool firstLaunch MEMBER m_firstLaunch NOTIFY servicesChanged)
    Q_PROPERTY(bool showWhatsNew MEMBER m_showWhatsNew NOTIFY servicesChanged)
    Q_PROPERTY(bool serverActive MEMBER m_serverActive NOTIFY servicesChanged)
    Q_PROPERTY(QString serverError MEMBER m_serverError NOTIFY servicesChanged)
    // The store or the control server failed: the window only shows why.
    Q_PROPERTY(bool fatalError READ fatalError NOTIFY ranChanged)
    // Written objects start the delayed synchronisation once the start ran
    // without a fatal error; written tasks the calendar export once it ran.
    Q_PROPERTY(bool followingObjects READ followingObjects NOTIFY ranChanged)
    Q_PROPERTY(bool followingTasks READ followingTasks NOTIFY ranChanged)

public:
    explicit WindowStart(QObject *parent = nullptr);

    bool fatalError() const;
    bool followingObjects() const;
    bool followingTasks() const;

    Q_INVOKABLE void run();
    // What is new after an upgrade, else the update check; also once the
    // welcome has gone.
    Q_INVOKABLE void whatsNewOrUpdateCheck();
    // The answer to a fatal message ends the program. A message that goes
    // with the hidden window (the program is ending) asks nothing more.
    Q_INVOKABLE void fatalMessageAnswered();
    // The window showed the welcome that welcomeRequested asked for.
    Q_INVOKABLE void welcomeOpened();

Q_SIGNALS:
    void servicesChanged();
    void ranChanged();
    // The window shows itself with the message; answering it ends the program.
    void fatalMessageRequested(const QString &title, const QString &text);
    // What the window shows as it starts.
    void welcomeRequested();
    void whatsNewRequested();
    void passcodeCheckRequested();
    // The program is to end.
    void quitRequested();
    void windowVisibleChanged();

private:
    void sendSessionEvents();

    QPointer<AnalyticsManager> m_analytics;
    QPointer<Settings> m_settings;
    QPointer<DatabaseHandler> m_store;
    QPointer<AppUpdater> m_updater;
    QPointer<PasscodeManager> m_passcodes;
    QPointer<SyncTriggers> m_triggers;
    bool m_windowVisible = false;
    bool m_firstLaunch = false;
    bool m_showWhatsNew = false;
    bool m_serverActive = true;
    QString m_serverError;
    bool m_ran = false;
    bool m_fatalError = false;
};
