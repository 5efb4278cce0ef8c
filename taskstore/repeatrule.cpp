#include "repeatrule.h"

RepeatRule::RepeatRule(const QString &text)
    : m_text(text)
    , m_parts(text.isEmpty() ? QStringList() : text.split(QLatin1Char(';'), Qt::KeepEmptyParts))
{
}

RepeatRule::Unit RepeatRule::unit() const
{
    if (m_parts.isEmpty())
        return Unit::None;
    const QString &unit = m_parts.first();
    if (unit == QLatin1String("d"))
        return Unit::Days;
    if (unit == QLatin1String("w"))
        return Unit::Weeks;
    if (unit == QLatin1String("m"))
        return Unit::Months;
    return Unit::None;
}

int RepeatRule::interval() const
{
    return m_parts.size() >= 2 ? m_parts.at(1).toInt() : 0;
}

bool RepeatRule::hasWeekdays() const
{
    return unit() == Unit::Weeks && m_parts.size() == 3;
}

QStringList RepeatRule::weekdays() const
{
    if (!hasWeekdays())
        return {};
    return m_parts.at(2).split(QLatin1Char(','), Qt::SkipEmptyParts);
}
