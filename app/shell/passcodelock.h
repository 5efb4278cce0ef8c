#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

// What the lock screen does with the passcodes typed: counts the wrong ones,
// gives the error line's warning, and after the tenth (or on the user's own
// twice-confirmed request) erases the user's data: the account's logout, or
// a new database without an account, then the reminders, the calendar link
// and the passcode. An erasing that fails keeps the lock, says so, and the
// next wrong entry tries it again. The services are handed in by the lock's
// document and called by their methods' names, so a test may hand in
// stand-ins.
class PasscodeLock : public QObject
{
    Q_OBJECT
    // Wrong entries since the lock was shown.
    Q_PROPERTY(int errorCount READ errorCount NOTIFY errorCountChanged)
    // shakeWindow()
    Q_PROPERTY(QObject *window MEMBER m_window NOTIFY servicesChanged)
    // loggedIn, logout()
    Q_PROPERTY(QObject *sync MEMBER m_sync NOTIFY servicesChanged)
    // recreateDatabase(), answering whether it succeeded
    Q_PROPERTY(QObject *store MEMBER m_store NOTIFY servicesChanged)
    // removePasscode(), answering whether it succeeded
    Q_PROPERTY(QObject *passcodes MEMBER m_passcodes NOTIFY servicesChanged)
    // removeAllNotifications()
    Q_PROPERTY(QObject *notifications MEMBER m_notifications NOTIFY servicesChanged)
    // logout()
    Q_PROPERTY(QObject *calendar MEMBER m_calendar NOTIFY servicesChanged)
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

private Q_SLOTS:
    void erase();

private:
    bool signedOut() const;
    void setErrorCount(int count);

    int m_errorCount = 0;
    int m_eraseDelay = 100;
    QPointer<QObject> m_window;
    QPointer<QObject> m_sync;
    QPointer<QObject> m_store;
    QPointer<QObject> m_passcodes;
    QPointer<QObject> m_notifications;
    QPointer<QObject> m_calendar;
};
