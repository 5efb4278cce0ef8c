/*
 * Holds the time editor's shown hours, minute text and AM/PM flag and derives the time of day from
 * them. Every change goes through set(), which emits changed() only when one of the three differs;
 * switching the form emits on its own and leaves the fields as they are.
 */
#include "timefields.h"

#include <algorithm>

namespace {

QString twoDigits(int value)
{
    // Pads to two digits with zeros: 5 gives "05", 42 stays "42".
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

TimeFields::TimeFields(QObject *parent) : QObject(parent)
{
}

bool TimeFields::twelveHourForm() const
{
    return m_twelveHourForm;
}

void TimeFields::setTwelveHourForm(bool twelveHourForm)
{
    if (m_twelveHourForm == twelveHourForm)
        return;
    m_twelveHourForm = twelveHourForm;
    Q_EMIT changed();
}

QString TimeFields::hoursText() const
{
    return QString::number(m_shownHours);
}

QString TimeFields::minsText() const
{
    return m_minsText;
}

QString TimeFields::ampmText() const
{
    return m_afternoon ? QStringLiteral("PM") : QStringLiteral("AM");
}

int TimeFields::hours() const
{
    if (!m_twelveHourForm)
        return m_shownHours;
    // 12 AM is hour 0 and 12 PM stays 12; 3 PM gives 15.
    if (!m_afternoon)
        return m_shownHours == 12 ? 0 : m_shownHours;
    return m_shownHours == 12 ? 12 : m_shownHours + 12;
}

int TimeFields::mins() const
{
    return m_minsText.toInt();
}

QString TimeFields::time24String() const
{
    return QString::number(hours()) + QLatin1Char(':') + QString::number(mins());
}

QString TimeFields::text() const
{
    QString shown = hoursText() + QLatin1Char(':') + m_minsText;
    if (m_twelveHourForm)
        shown += QLatin1Char(' ') + ampmText();
    return shown;
}

void TimeFields::set(int shownHours, const QString &minsText, bool afternoon)
{
    if (m_shownHours == shownHours && m_minsText == minsText && m_afternoon == afternoon)
        return;
    m_shownHours = shownHours;
    m_minsText = minsText;
    m_afternoon = afternoon;
    Q_EMIT changed();
}

void TimeFields::init(int hours, int mins)
{
    // In the 12-hour form 13:07 becomes "1", "07", PM and 12:30 stays 12 PM; in the 24-hour form
    // the AM/PM flag is kept as it was.
    if (m_twelveHourForm)
        set(hours > 12 ? hours - 12 : hours, twoDigits(mins), hours >= 12);
    else
        set(hours, twoDigits(mins), m_afternoon);
}

void TimeFields::stepHours(int step)
{
    // Steps clamp instead of wrapping: 12 plus 1 stays 12 in the 12-hour form, and AM/PM does not
    // change.
    const int lowest = m_twelveHourForm ? 1 : 0;
    const int highest = m_twelveHourForm ? 12 : 23;
    set(std::clamp(m_shownHours + step, lowest, highest), m_minsText, m_afternoon);
}

void TimeFields::stepMinutes(int step)
{
    set(m_shownHours, twoDigits(std::clamp(mins() + step, 0, 59)), m_afternoon);
}

void TimeFields::switchAmPm()
{
    set(m_shownHours, m_minsText, !m_afternoon);
}

void TimeFields::setAfternoon(bool afternoon)
{
    set(m_shownHours, m_minsText, afternoon);
}

bool TimeFields::typeHoursDigit(int digit, bool continuing)
{
    if (!continuing) {
        // No hour of the 12-hour form starts with 0.
        if (m_twelveHourForm && digit == 0)
            return false;
        set(digit, m_minsText, m_afternoon);
        return true;
    }
    // The 24-hour form shows the cases: 1 then 5 gives 15; 2 then 5 gives 25, too high, so the
    // hours start again at 5; 3 then 1 gives 31 and, as 3 is over 2, the digit is ignored. In the
    // 12-hour form 1 then 3 restarts at 3, while 2 then 0 is ignored.
    const int joined = m_shownHours * 10 + digit;
    const bool fits = joined >= 10 && joined <= (m_twelveHourForm ? 12 : 23);
    if (fits)
        set(joined, m_minsText, m_afternoon);
    else if (m_twelveHourForm ? digit != 0 : m_shownHours <= 2)
        set(digit, m_minsText, m_afternoon);
    else
        return false;
    return true;
}

bool TimeFields::typeMinutesDigit(int digit, bool continuing)
{
    // Only a single digit 0-5 takes a second one: "4" then 7 gives "47" and returns false. Any
    // other digit starts the minutes over and waits again.
    if (continuing && m_minsText.size() == 1 && m_minsText.toInt() <= 5) {
        set(m_shownHours, m_minsText + QString::number(digit), m_afternoon);
        return false;
    }
    set(m_shownHours, QString::number(digit), m_afternoon);
    return true;
}

void TimeFields::padMinutes()
{
    // A lone "5" becomes "05".
    if (m_minsText.size() == 1)
        set(m_shownHours, QLatin1Char('0') + m_minsText, m_afternoon);
}
