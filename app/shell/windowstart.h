#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

// What the main window does as it starts: the session's usage events; a
// message for a store or a control server that failed, after which the
// window only says why; otherwise the silent synchronisation or calendar
// export and the first thing shown (the welcome, or what is new after an
// upgrade, or the update check); last, the passcode lock where a passcode is
// set. The services are handed in by the window's document and called by
// their names, so a test may hand in stand-ins.
class WindowStart : public QObject
{
    Q_OBJECT
    // sendEvent(category, action), sendAuthEvent(), sendLegacyAuthEvent(), sendSubscribeNewsRequest()
    Q_PROPERTY(QObject *analytics MEMBER m_analytics NOTIFY servicesChanged)
    // The settings read for the account's pending requests and the welcome.
    Q_PROPERTY(QObject *settings MEMBER m_settings NOTIFY servicesChanged)
    // connected, connectionErrorString
    Q_PROPERTY(QObject *store MEMBER m_store NOTIFY servicesChanged)
    // showWelcomeWizard(), showWhatsNewPopup(), showCheckPasscodePopup()
    Q_PROPERTY(QObject *popups MEMBER m_popups NOTIFY servicesChanged)
    // check()
    Q_PROPERTY(QObject *updater MEMBER m_updater NOTIFY servicesChanged)
    // isPasscodeSet
    Q_PROPERTY(QObject *passcodes MEMBER m_passcodes NOTIFY servicesChanged)
    // syncOrExportCalendar()
    Q_PROPERTY(QObject *triggers MEMBER m_triggers NOTIFY servicesChanged)
    // The window (read for "visible") and the manager that ends the program (quit()).
    Q_PROPERTY(QObject *window MEMBER m_window NOTIFY servicesChanged)
    Q_PROPERTY(QObject *gui MEMBER m_gui NOTIFY servicesChanged)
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

Q_SIGNALS:
    void servicesChanged();
    void ranChanged();
    // The window shows itself with the message; answering it ends the program.
    void fatalMessageRequested(const QString &title, const QString &text);

private:
    void sendSessionEvents();
    bool setting(const char *name) const;

    QPointer<QObject> m_analytics;
    QPointer<QObject> m_settings;
    QPointer<QObject> m_store;
    QPointer<QObject> m_popups;
    QPointer<QObject> m_updater;
    QPointer<QObject> m_passcodes;
    QPointer<QObject> m_triggers;
    QPointer<QObject> m_window;
    QPointer<QObject> m_gui;
    bool m_firstLaunch = false;
    bool m_showWhatsNew = false;
    bool m_serverActive = true;
    QString m_serverError;
    bool m_ran = false;
    bool m_fatalError = false;
};
