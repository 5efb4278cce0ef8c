#pragma once

#include "taskstore_export.h"

#include <QDate>
#include <QList>
#include <QString>

// The PERIOD of a task: unit ("d", "w", "m"), ";", interval, and for weeks
// optionally ";" and ISO weekdays joined by "," in ascending order.
//
// The one reader of the text for the store and the task domain. A rule that
// cannot be followed forward (unknown unit, an interval below 1 or not a
// number, weekdays that are not distinct ascending numbers 1 to 7, a weekly
// rule of more than three parts) does not repeat: a task with it behaves as
// a task without repetition.
class TASKSTORE_EXPORT RepeatRule
{
public:
    enum class Unit { None, Days, Weeks, Months };

    explicit RepeatRule(const QString &text = QString());

    QString text() const { return m_text; }
    bool isEmpty() const { return m_text.isEmpty(); }
    bool repeats() const { return m_unit != Unit::None; }
    // None, 0 and no weekdays when the rule does not repeat.
    Unit unit() const { return m_unit; }
    int interval() const { return m_interval; }
    QList<int> weekdays() const { return m_weekdays; }
    bool hasWeekdays() const { return !m_weekdays.isEmpty(); }

    // The due day of the occurrence after one due on `due`, always later;
    // invalid when the rule does not repeat or there is no such day. A weekly
    // rule with weekdays moves on to the next listed weekday, also from a day
    // that is not listed.
    QDate nextDate(const QDate &due) const;

private:
    QString m_text;
    Unit m_unit = Unit::None;
    int m_interval = 0;
    QList<int> m_weekdays;
};
