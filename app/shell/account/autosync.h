#pragma once

#include "helper.h"
#include "syncmanager.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QTimer>
#include <functional>

// When the window synchronises silently of its own accord: some time after
// the last change (again and again while an edit panel is open or a
// synchronisation runs), at once when the network comes back, a while after
// the computer woke up, and at local midnight, when the screens also move to
// the new day. The sync manager and the general helper are handed in by the
// window.
class AutoSync : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(SyncManager *syncManager READ syncManager WRITE setSyncManager NOTIFY servicesChanged)
    // Heard for the network coming back and the computer waking up.
    Q_PROPERTY(Helper *helper READ helper WRITE setHelper NOTIFY servicesChanged)
    // How long after the last change the synchronisation starts, in milliseconds.
    Q_PROPERTY(int syncDelay READ syncDelay WRITE setSyncDelay NOTIFY syncDelayChanged)
    // The page the user works on has its edit panel open: no synchronisation
    // starts under an open editor.
    Q_PROPERTY(bool editPanelOpen MEMBER m_editPanelOpen NOTIFY editPanelOpenChanged)
    Q_PROPERTY(QTimer *autoSyncTimer READ autoSyncTimer CONSTANT)
    Q_PROPERTY(QTimer *dayChangeTime READ dayChangeTime CONSTANT)

public:
    explicit AutoSync(QObject *parent = nullptr);

    // The clock the midnight is counted from (the general helper's "now"
    // unless a test sets one).
    void setClock(std::function<QDateTime()> now);

    SyncManager *syncManager() const;
    void setSyncManager(SyncManager *sync);
    Helper *helper() const;
    void setHelper(Helper *helper);
    int syncDelay() const;
    void setSyncDelay(int msecs);
    QTimer *autoSyncTimer();
    QTimer *dayChangeTime();

    // Signed in: the synchronisation starts the delay after this call.
    Q_INVOKABLE void startSyncDelayed();
    // The silent synchronisation, unless an edit panel is open or one runs
    // already: then it waits the delay again.
    Q_INVOKABLE void sync();
    // Online again (at once) or awake (`delayed`): the synchronisation when
    // signed in, the screens' day, and the midnight timer armed anew.
    Q_INVOKABLE void handleOnlineState(bool delayed = false);
    Q_INVOKABLE void setupDayChangeTimer();

    void classBegin() override;
    void componentComplete() override;

Q_SIGNALS:
    void servicesChanged();
    void syncDelayChanged();
    void editPanelOpenChanged();
    // The daily plan should show the current day again.
    void dateRefreshRequested();
    // The computer woke up; told after the synchronisation was planned.
    void wokeUp();

private:
    void awake();

    bool loggedIn() const;

    std::function<QDateTime()> m_now;
    QPointer<SyncManager> m_sync;
    QPointer<Helper> m_helper;
    bool m_editPanelOpen = false;
    QTimer m_autoSyncTimer;
    QTimer m_dayChangeTime;
};
