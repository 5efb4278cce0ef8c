/*
 * Counts wrong passcodes on the lock screen, chooses the error line or the erasing message from
 * the count, and erases the user's data once erasingCount is reached or after the user confirms
 * removal twice. Erasing runs in two steps: resetUserData requests the settings section, then
 * erase runs after m_eraseDelay milliseconds. erase signs out or recreates the database, clears
 * reminders and the calendar link, then removes the passcode, and each step runs only if the one
 * before it succeeded. A failed erase sets the count one below erasingCount and emits
 * erasingFailed.
 */
#include "passcodelock.h"

#include "logger.h"
#include "section.h"

#include <QTimer>

PasscodeLock::PasscodeLock(QObject *parent) : QObject(parent)
{
}

int PasscodeLock::errorCount() const
{
    return m_errorCount;
}

void PasscodeLock::setErrorCount(int count)
{
    // Skips the signal when the count is unchanged, so errorCountChanged is emitted only for a
    // real change.
    if (m_errorCount == count)
        return;
    m_errorCount = count;
    Q_EMIT errorCountChanged();
}

void PasscodeLock::wrongPasscode()
{
    Q_EMIT shakeRequested();
    setErrorCount(m_errorCount + 1);
    // With erasingCount 10, entries 1 to 7 get the plain retry text, entries 8 and 9 (count >= 8)
    // get the erasing warning, and the 10th gets the erasing message and starts the reset.
    if (m_errorCount >= erasingCount) {
        Q_EMIT messageRequested(tr("Remove Your Data"),
                                tr("We had to erase your data and passcode settings because you entered a wrong "
                                   "passcode 10 times in a row. In order to restore your data please login to your "
                                   "account in the Sync settings menu"));
        // Queued, so the message is emitted and this call returns before the settings section is
        // requested and the erase timer starts.
        QMetaObject::invokeMethod(this, &PasscodeLock::resetUserData, Qt::QueuedConnection);
    } else if (m_errorCount >= erasingCount - 2) {
        Q_EMIT errorTextRequested(tr("The passcode is incorrect. Please note that we will erase the app data if you "
                                     "enter incorrect passcodes for 10 times in a row"));
    } else {
        Q_EMIT errorTextRequested(tr("The passcode is incorrect. Please try again."));
    }
}

void PasscodeLock::askToRemove()
{
    Q_EMIT removalQuestionRequested(
        tr("Remove Passcode"),
        tr("Are you sure you want to remove your passcode? Please note that it will erase all the Zelvora data "
           "locally stored on this PC. If you had sync set up and running, you will need to login to your Zelvora "
           "account again in order to restore it."));
}

void PasscodeLock::confirmRemoval()
{
    Q_EMIT lastQuestionRequested(tr("Remove Passcode"),
                                 tr("We need one more click to make sure you're ok with erasing all your local data. "
                                    "Still want to remove your passcode and Zelvora data from this computer?"));
}

void PasscodeLock::resetUserData()
{
    Q_EMIT sectionRequested(Section::Settings);
    // The timer's context is this object, so the erase is dropped if the lock is destroyed first,
    // and the settings section is always requested before anything is erased.
    QTimer::singleShot(m_eraseDelay, this, &PasscodeLock::erase);
}

bool PasscodeLock::signedOut() const
{
    // Answers whether the logout left the account signed out; when signed in, that logout counts
    // as the erasure.
    m_sync->logout();
    return !m_sync->isLoggedIn();
}

void PasscodeLock::erase()
{
    const bool signedIn = m_sync && m_sync->isLoggedIn();
    // A missing sync service leads to the store path, and a missing store counts as a failure.
    bool erased = signedIn ? signedOut() : m_store && m_store->recreateDatabase();
    if (erased) {
        if (m_notifications)
            m_notifications->removeAllNotifications();
        if (m_calendar)
            m_calendar->logout();
        // The passcode is removed last, so dataErased is reached only once everything else is
        // gone; a missing passcode service fails the whole erase.
        erased = m_passcodes && m_passcodes->removePasscode();
    }
    if (!erased) {
        QLOG_ERROR() << QStringLiteral("The user's data could not be erased; the lock stays.");
        // The next wrong passcode tries the erasing again.
        setErrorCount(erasingCount - 1);
        Q_EMIT messageRequested(tr("Unable to erase data"),
                                tr("Your data could not be erased, so the app stays locked. Please make sure the "
                                   "app's data folder can be written to, then enter your passcode or try again."));
        Q_EMIT erasingFailed();
        return;
    }
    // On success the view returns to the daily plan and dataErased lets the lock go.
    Q_EMIT sectionRequested(Section::DailyPlan);
    Q_EMIT dataErased();
}
