#pragma once

#include "calendarmanager.h"
#include "helper.h"
#include "notificationmanager.h"
#include "passcodemanager.h"
#include "syncmanager.h"

#include <QObject>
#include <QPointer>
#include <QString>

// What the lock screen does with the passcodes typed: counts the wrong ones,
// gives the error line's warning, and after the tenth (or on the user's own
// twice-confirmed request) erases the user's data: the account's logout, or
// a new database without an account, then the reminders, the calendar link
// and the passcode. An erasing that fails keeps the lock, says so, and the
// next wrong entry tries it again. The services are handed in by the lock's
// document.
class PasscodeLock : public QObject
{
    Q_OBJECT
    // Wrong entries since the lock was shown.
    Q_PROPERTY(int errorCount READ errorCount NOTIFY errorCountChanged)
    // Signed in, the account's logout erases the data.
    Q_PROPERTY(SyncManager *sync MEMBER m_sync NOTIFY servicesChanged)
    // Signed out, a new database erases it.
    Q_PROPERTY(Helper *store MEMBER m_store NOTIFY servicesChanged)
    Q_PROPERTY(PasscodeManager *passcodes MEMBER m_passcodes NOTIFY servicesChanged)
    Q_PROPERTY(NotificationManager *notifications MEMBER m_notifications NOTIFY servicesChanged)
    Q_PROPERTY(CalendarManager *calendar MEMBER m_calendar NOTIFY servicesChanged)
    // The pause between showing the settings and erasing, in milliseconds.
    Q_PROPERTY(int eraseDelay MEMBER m_eraseDelay NOTIFY servicesChanged)

public:
    // After this many wrong entries the data is erased; two before it the
    // user is warned.
    static constexpr int erasingCount = 10;

    explicit PasscodeLock(QObject *parent = nullptr);

    int errorCount() const;

    // A wrong passcode: the window shakes and the entry is counted.
    Q_INVOKABLE void wrongPasscode();
    // The lock's "Remove Passcode": asks, and asks once more.
    Q_INVOKABLE void askToRemove();
    Q_INVOKABLE void confirmRemoval();
    // Shows the settings section and erases the user's data a moment later.
    Q_INVOKABLE void resetUserData();

Q_SIGNALS:
    void errorCountChanged();
    // A wrong passcode: the window shakes.
    void shakeRequested();
    void servicesChanged();
    void errorTextRequested(const QString &text);
    void messageRequested(const QString &title, const QString &text);
    // Yes leads to confirmRemoval(); the safe answer is the preselected one.
    void removalQuestionRequested(const QString &title, const QString &text);
    // Yes leads to resetUserData().
    void lastQuestionRequested(const QString &title, const QString &text);
    void sectionRequested(int section);
    // The data is gone: the lock may go.
    void dataErased();
    void erasingFailed();

private:
    void erase();
    bool signedOut() const;
    void setErrorCount(int count);

    int m_errorCount = 0;
    int m_eraseDelay = 100;
    QPointer<SyncManager> m_sync;
    QPointer<Helper> m_store;
    QPointer<PasscodeManager> m_passcodes;
    QPointer<NotificationManager> m_notifications;
    QPointer<CalendarManager> m_calendar;
};
