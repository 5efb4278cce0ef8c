/*
 * Holds a task's repetition as a unit, an interval and weekdays, and mirrors the form's start and
 * due. The constructor chains signals: a change of unit, interval or weekdays emits ruleChanged,
 * which refreshes the next dates and marks the rule as edited unless a load is running. The date
 * setters go through dateChanged, which may turn the rule off or ask the form to move dates.
 * m_movingDates keeps the form's echo of such a move from being handled again. While load runs,
 * m_loading stops chooseUnit from asking for dates.
 */
#include "repetitioneditor.h"

#include "datelogic.h"
#include "helper.h"
#include "wallclock.h"

#include <algorithm>

namespace {

const QString Days = QStringLiteral("d");
const QString Weeks = QStringLiteral("w");
const QString Months = QStringLiteral("m");

// A monthly rule cannot stand on a day that not every month has.
bool pastThe28th(const QVariant &value)
{
    // The day is read in UTC; for example, the 29th, 30th or 31st counts as past the 28th.
    return DateLogic::isDate(value) && value.toDateTime().toUTC().date().day() > 28;
}

} // namespace

// The default clock is asked again on each use, not once at construction.
RepetitionEditor::RepetitionEditor(QObject *parent) : QObject(parent), m_clock([] { return Helper::instance()->now(); })
{
    connect(this, &RepetitionEditor::unitChanged, this, &RepetitionEditor::ruleChanged);
    connect(this, &RepetitionEditor::intervalChanged, this, &RepetitionEditor::ruleChanged);
    connect(this, &RepetitionEditor::weekdaysChanged, this, &RepetitionEditor::ruleChanged);
    connect(this, &RepetitionEditor::ruleChanged, this, &RepetitionEditor::nextDatesChanged);
    // Once edited, the rule stays edited until the next load; changes made during a load do not
    // mark it.
    connect(this, &RepetitionEditor::ruleChanged, this, [this] { m_edited = m_edited || !m_loading; });
    connect(this, &RepetitionEditor::startDateTimeChanged, this, &RepetitionEditor::nextDatesChanged);
    connect(this, &RepetitionEditor::dueDateTimeChanged, this, &RepetitionEditor::nextDatesChanged);
}

void RepetitionEditor::setClock(std::function<QDateTime()> clock)
{
    m_clock = std::move(clock);
}

QString RepetitionEditor::unit() const
{
    return m_unit;
}

int RepetitionEditor::interval() const
{
    return m_interval;
}

void RepetitionEditor::setInterval(int interval)
{
    if (m_interval == interval)
        return;
    m_interval = interval;
    Q_EMIT intervalChanged();
}

QVariantList RepetitionEditor::weekdays() const
{
    return m_weekdays;
}

QVariant RepetitionEditor::startDateTime() const
{
    return m_start;
}

void RepetitionEditor::setStartDateTime(const QVariant &value)
{
    if (m_start == value)
        return;
    m_start = value;
    Q_EMIT startDateTimeChanged();
    dateChanged(value, true);
}

QVariant RepetitionEditor::dueDateTime() const
{
    return m_due;
}

void RepetitionEditor::setDueDateTime(const QVariant &value)
{
    if (m_due == value)
        return;
    m_due = value;
    Q_EMIT dueDateTimeChanged();
    dateChanged(value, false);
}

QString RepetitionEditor::periodString() const
{
    // The loaded text is kept until the rule is edited. Before any load, m_loadedPeriod is null,
    // so the rule is built.
    if (!m_edited && !m_loadedPeriod.isNull())
        return m_loadedPeriod;
    return DateLogic::periodString(m_unit, m_interval, m_weekdays);
}

bool RepetitionEditor::dailyOrWeekly() const
{
    return m_unit == Days || m_unit == Weeks;
}

QVariant RepetitionEditor::nextStartDate() const
{
    return DateLogic::nextDate(m_start, m_unit, m_interval, m_weekdays);
}

QVariant RepetitionEditor::nextDueDate() const
{
    return DateLogic::nextDate(m_due, m_unit, m_interval, m_weekdays);
}

bool RepetitionEditor::load(const QVariant &period)
{
    m_loadedPeriod = period.userType() == QMetaType::QString ? period.toString() : QString();
    // A non-text period is kept as an empty but non-null text, so periodString returns "" until an
    // edit.
    if (m_loadedPeriod.isNull())
        m_loadedPeriod = QLatin1String("");
    m_edited = false;
    const QVariant rule = DateLogic::repeatRule(period);
    // Set only after m_edited is reset, so the unit, interval and weekdays set below neither mark
    // the rule edited nor ask for dates.
    m_loading = true;
    if (rule.isValid()) {
        const QVariantMap fields = rule.toMap();
        chooseUnit(fields.value(QStringLiteral("unit")).toString());
        setInterval(fields.value(QStringLiteral("interval")).toInt());
        const QVariantList days = fields.value(QStringLiteral("weekdays")).toList();
        // Weekdays are set only when the rule has some; leaving the weekly unit in chooseUnit has
        // already cleared them.
        if (!days.isEmpty())
            setWeekdays(days);
    }
    // Emitted even when nothing changed, so periodString is read again with the newly loaded text
    // while m_loading is still true.
    Q_EMIT ruleChanged();
    m_loading = false;
    // For a text with no rule, nothing above was touched apart from the loaded text.
    return rule.isValid();
}

void RepetitionEditor::chooseUnit(const QString &unit)
{
    // Read before setUnit, to tell whether this choice turns the repetition on.
    const bool wasOff = m_unit.isEmpty();
    if (m_unit == Weeks && unit != Weeks)
        setWeekdays({});
    setUnit(unit);
    // The interval goes back to 1 even when the same unit is chosen again.
    setInterval(1);
    // turnedOn fires only on the step from "none" to a unit, never between two units.
    if (wasOff && !unit.isEmpty()) {
        Q_EMIT turnedOn();
        if (!m_loading)
            giveMissingDates();
    }
}

// Asked as the user would set them, so that a monthly rule still meets its
// check of the day.
void RepetitionEditor::giveMissingDates()
{
    const QDateTime now = m_clock();
    QVariant start = m_start;
    if (!DateLogic::isDate(start)) {
        // To the minute, as the date field keeps it.
        QDateTime minute = DateLogic::wallClockOf(now);
        // Seconds and milliseconds are dropped.
        minute.setTime(QTime(minute.time().hour(), minute.time().minute()));
        start = minute;
        Q_EMIT startDateTimeUpdated(start);
    }
    if (!DateLogic::isDate(m_due)) {
        const QDateTime today = WallClock::atTime(now, m_defaultDueTime);
        // With a default due of 17:00 and a new start of 18:30, the start is later than today's
        // 17:00, so the due goes to 17:00 tomorrow. With a start of 09:00 it stays today.
        Q_EMIT dueDateTimeUpdated(
            start.toDateTime() > today ? WallClock::atTime(DateLogic::tomorrow(now), m_defaultDueTime) : today);
    }
}

bool RepetitionEditor::unitClicked(const QString &unit)
{
    // The task's own dates decide, not the ones a repetition turned on gives it.
    const QVariant day = DateLogic::isDate(m_start) ? m_start : m_due;
    chooseUnit(unit);
    // The unit is still chosen; only the month on a day past the 28th is refused, and the form
    // then falls back to none.
    if (unit != Months || !pastThe28th(day))
        return false;
    Q_EMIT monthEndRefused();
    return true;
}

void RepetitionEditor::weekdayClicked(int weekday, bool checked)
{
    QList<int> days;
    // The clicked weekday is removed, added back if checked, and the list sorted. For example, [1,
    // 5] with 3 checked gives [1, 3, 5]; then 5 unchecked gives [1, 3].
    for (const QVariant &day : qAsConst(m_weekdays)) {
        if (day.toInt() != weekday)
            days.append(day.toInt());
    }
    if (checked)
        days.append(weekday);
    std::sort(days.begin(), days.end());
    QVariantList chosen;
    for (int day : qAsConst(days))
        chosen.append(day);
    setWeekdays(chosen);

    const QDateTime day = DateLogic::nearestWeekday(m_clock(), m_weekdays);
    // With no weekday left the start is an invalid QVariant and is not moved; only the due is.
    moveDates(m_weekdays.isEmpty() ? QVariant() : WallClock::atTime(day, m_defaultStartTime),
              WallClock::atTime(day, m_defaultDueTime));
}

void RepetitionEditor::setUnit(const QString &unit)
{
    if (m_unit == unit)
        return;
    m_unit = unit;
    Q_EMIT unitChanged();
}

void RepetitionEditor::setWeekdays(const QVariantList &weekdays)
{
    if (m_weekdays == weekdays)
        return;
    m_weekdays = weekdays;
    Q_EMIT weekdaysChanged();
}

void RepetitionEditor::dateChanged(const QVariant &changed, bool isStart)
{
    // Without a unit there is nothing to keep in step. During moveDates the dates are already in
    // step.
    if (m_unit.isEmpty() || m_movingDates)
        return;
    // A monthly rule on a day past the 28th is refused and turned off; with no unit left, the
    // weekly step below does not run.
    if (m_unit == Months && pastThe28th(changed)) {
        Q_EMIT monthEndRefused();
        chooseUnit(QString());
    }
    const bool startSet = DateLogic::isDate(m_start);
    const bool dueSet = DateLogic::isDate(m_due);
    // Clearing both dates turns the repetition off.
    if (!startSet && !dueSet) {
        chooseUnit(QString());
        return;
    }
    if (!startSet || !dueSet || m_unit != Weeks || m_weekdays.isEmpty())
        return;
    // A date moved off the chosen weekdays drops the weekdays but keeps the weekly unit.
    if (!m_weekdays.contains(DateLogic::wallClockIsoWeekday(changed))) {
        setWeekdays({});
        return;
    }
    // Otherwise the other date follows to the same day at its default time. For example, a start
    // moved to Wednesday puts the due on Wednesday at the default due time.
    const QDateTime day = DateLogic::dayOfWallClock(changed);
    if (isStart)
        moveDates(QVariant(), WallClock::atTime(day, m_defaultDueTime));
    else
        moveDates(WallClock::atTime(day, m_defaultStartTime), QVariant());
}

void RepetitionEditor::moveDates(const QVariant &start, const QVariant &due)
{
    // If the form writes the moved dates back while handling these signals, the setters reach
    // dateChanged with the flag set and return early.
    m_movingDates = true;
    if (start.isValid())
        Q_EMIT startDateTimeUpdated(start);
    if (due.isValid())
        Q_EMIT dueDateTimeUpdated(due);
    m_movingDates = false;
}
