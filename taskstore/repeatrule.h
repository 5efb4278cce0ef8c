#pragma once

#include "taskstore_export.h"

#include <QDate>
#include <QList>
#include <QString>

// The PERIOD of a task: unit ("d", "w", "m"), ";", interval, and for weeks
// optionally ";" and ISO weekdays joined by ",". The stored form lists the
// weekdays in ascending order, each once, as plain numbers; another client or
// an older file may list them in any order, twice or zero-padded, and they
// read as the set they name.
//
// The one reader of the text for the store, the task domain and the screens.
// A rule that cannot be followed forward (unknown unit, an interval below 1 or
// not a number, a weekday that is no number from 1 to 7, a weekly rule of more
// than three parts) does not repeat: a task with it behaves as a task without
// repetition, its text stays as stored, and the log says so once per text.
class TASKSTORE_EXPORT RepeatRule
{
public:
    enum class Unit { None, Days, Weeks, Months };

    explicit RepeatRule(const QString &text = QString());

    // The text as given, also when it is not in the stored form.
    QString text() const { return m_text; }
    bool isEmpty() const { return m_text.isEmpty(); }
    bool repeats() const { return m_unit != Unit::None; }
    // The rule in the stored form; "" when it does not repeat.
    QString storedForm() const;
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
