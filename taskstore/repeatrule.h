#pragma once

#include "taskstore_export.h"

#include <QStringList>

// The PERIOD of a task: unit ("d", "w", "m"), ";", interval, and for weeks
// optionally ";" and ISO weekdays joined by ",". Empty: no repetition.
class TASKSTORE_EXPORT RepeatRule
{
public:
    enum class Unit { None, Days, Weeks, Months };

    explicit RepeatRule(const QString &text = QString());

    QString text() const { return m_text; }
    bool isEmpty() const { return m_text.isEmpty(); }
    // Fewer than two parts: the rule names no step at all.
    bool hasInterval() const { return m_parts.size() >= 2; }
    int partCount() const { return m_parts.size(); }
    Unit unit() const;
    // The interval, 0 when it is not a number.
    int interval() const;
    // A weekly rule with exactly three parts lists weekdays.
    bool hasWeekdays() const;
    QStringList weekdays() const;

private:
    QString m_text;
    QStringList m_parts;
};
