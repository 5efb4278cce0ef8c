/*
 * Reads every time from the given function, or from the system clock when none is set.
 */
#include "clock.h"

Clock::Clock(Source source) : m_source(std::move(source))
{
}

QDateTime Clock::now() const
{
    return m_source ? m_source() : QDateTime::currentDateTime();
}

uint Clock::currentTimestamp() const
{
    return static_cast<uint>(now().toSecsSinceEpoch());
}

QDateTime Clock::wallClockAsUtc() const
{
    const QDateTime local = now().toLocalTime();
    // The figures stay and only the label changes: 09:30 local reads as 09:30 UTC.
    return QDateTime(local.date(), local.time(), Qt::UTC);
}

QDate Clock::today() const
{
    return now().toLocalTime().date();
}
