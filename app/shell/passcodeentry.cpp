/*
 * Keeps the two typed fields, and each real change of either emits changed(); warning() and
 * acceptable() are worked out anew from the fields on every read.
 */
#include "passcodeentry.h"

PasscodeEntry::PasscodeEntry(QObject *parent)
    : QObject(parent)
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

QString PasscodeEntry::warning() const
{
    // The length warning comes first: "abc" in the first field shows it whatever the second field
    // holds.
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
