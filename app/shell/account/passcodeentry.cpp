/*
 * Holds the two passcode fields and checks them, then saves or removes the passcode through the
 * manager. warning and acceptable are read from m_first and m_second each time a setter emits
 * changed. Removing the passcode or starting a change first asks for the current passcode:
 * confirmRemoval and confirmChange record what is pending, and currentPasscodeConfirmed carries it
 * out once.
 */
#include "passcodeentry.h"

#include <utility>

PasscodeEntry::PasscodeEntry(QObject *parent) : QObject(parent)
{
}

QString PasscodeEntry::first() const
{
    return m_first;
}

void PasscodeEntry::setFirst(const QString &first)
{
    if (m_first == first)
        return;
    m_first = first;
    Q_EMIT changed();
}

QString PasscodeEntry::second() const
{
    return m_second;
}

void PasscodeEntry::setSecond(const QString &second)
{
    if (m_second == second)
        return;
    m_second = second;
    Q_EMIT changed();
}

QString PasscodeEntry::setLook() const
{
    // A placeholder of minimumLength asterisks shown once a passcode is set.
    return QString(minimumLength, QLatin1Char('*'));
}

QString PasscodeEntry::warning() const
{
    // The length warning comes first; the mismatch warning appears only after something is typed
    // in the second field.
    if (!m_first.isEmpty() && m_first.size() < minimumLength)
        return tr("Passcode should be at least 6 characters long");
    if (!m_second.isEmpty() && m_second != m_first)
        return tr("Please make sure you typed the same passcode into both fields");
    return QString();
}

bool PasscodeEntry::acceptable() const
{
    return m_first.size() >= minimumLength && m_first == m_second;
}

PasscodeManager *PasscodeEntry::manager() const
{
    return m_manager;
}

void PasscodeEntry::setManager(PasscodeManager *manager)
{
    if (m_manager == manager)
        return;
    m_manager = manager;
    Q_EMIT managerChanged();
}

bool PasscodeEntry::changing() const
{
    return m_changing;
}

void PasscodeEntry::setChanging(bool changing)
{
    if (m_changing == changing)
        return;
    m_changing = changing;
    Q_EMIT changingChanged();
}

bool PasscodeEntry::save()
{
    if (!acceptable() || !m_manager)
        return false;
    // While changing, a new passcode that the manager still verifies as the current one is
    // refused.
    if (m_changing && m_manager->verifyPasscode(m_first)) {
        Q_EMIT refused(tr("Error"), tr("Your new passcode can't be the same as your old one"));
        return false;
    }
    if (!m_manager->savePasscode(m_first)) {
        Q_EMIT refused(tr("Error"), tr("The passcode could not be saved. Please try again."));
        return false;
    }
    // Success ends change mode and clears the fields.
    setChanging(false);
    Q_EMIT cleared();
    return true;
}

void PasscodeEntry::startChange()
{
    // The fields are cleared before change mode starts, so the new passcode is typed from empty
    // fields.
    Q_EMIT cleared();
    setChanging(true);
    Q_EMIT changeStarted();
}

bool PasscodeEntry::remove()
{
    if (!m_manager || !m_manager->removePasscode())
        return false;
    setChanging(false);
    Q_EMIT removed();
    return true;
}

void PasscodeEntry::confirmRemoval(const QString &text)
{
    // A later request replaces one still pending.
    m_pending = Pending::Removal;
    Q_EMIT currentPasscodeRequested(text);
}

void PasscodeEntry::confirmChange(const QString &text)
{
    m_pending = Pending::Change;
    Q_EMIT currentPasscodeRequested(text);
}

void PasscodeEntry::currentPasscodeConfirmed()
{
    // The pending action is reset before it runs, so a repeated confirmation does nothing.
    const Pending pending = std::exchange(m_pending, Pending::Nothing);
    if (pending == Pending::Removal)
        remove();
    else if (pending == Pending::Change)
        startChange();
}
