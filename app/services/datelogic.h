#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>

// Date arithmetic of the date and time editors. Two kinds of date travel
// through the screens:
// - a calendar day: local midnight of the day the user sees in a calendar;
// - a wall-clock value: the user's wall-clock date and time carried in the
//   UTC fields of a date-time (what the store keeps as START and DUE).
// A wall-clock value is built from the local date of a day and read back
// through its UTC fields only, so it never moves when the zone's offset
// changes (a daylight-saving day keeps its hours and minutes).
//
// The screens hand their dates over as they hold them (a date-time, or
// nothing); whatever is not a valid date-time is no date.
class DateLogic : public QObject
{
    Q_OBJECT

public:
    explicit DateLogic(QObject *parent = nullptr);

    Q_INVOKABLE static bool isDate(const QVariant &value);

    // The calendar day of a moment, from its local date.
    Q_INVOKABLE static QDateTime dayOf(const QVariant &moment);
    // A calendar day plus a number of days, counted on the calendar, not in hours.
    Q_INVOKABLE static QDateTime addDays(const QVariant &day, int days);
    Q_INVOKABLE static QDateTime today(const QVariant &now);
    Q_INVOKABLE static QDateTime tomorrow(const QVariant &now);
    Q_INVOKABLE static bool sameDay(const QVariant &a, const QVariant &b);

    // The wall-clock value of a calendar day at the given hours and minutes.
    Q_INVOKABLE static QDateTime wallClockValue(const QVariant &day, int hours, int minutes);
    // The calendar day a wall-clock value falls on.
    Q_INVOKABLE static QDateTime dayOfWallClock(const QVariant &value);
    // The local moment a wall-clock value names, to compare with "now".
    Q_INVOKABLE static QDateTime localMoment(const QVariant &value);

    // The wall-clock value of a moment's local date and time, to the minute.
    Q_INVOKABLE static QDateTime wallClockOf(const QVariant &moment);

    // ISO weekday (Monday 1 ... Sunday 7) of a calendar day, and of a wall-clock value.
    Q_INVOKABLE static int isoWeekday(const QVariant &day);
    Q_INVOKABLE static int wallClockIsoWeekday(const QVariant &value);

    // Whether a task with the repeat rule may be moved to the calendar day: a
    // weekly rule with weekdays takes only those weekdays, a monthly rule no
    // day past the 28th (those do not exist in every month).
    Q_INVOKABLE static bool dropAllowed(const QVariant &period, const QVariant &day);
    // A repeat rule as the repetition editor builds it from unit "d", "w" or
    // "m" (an empty unit for none), the interval and the chosen ISO weekdays.
    Q_INVOKABLE static QString periodString(const QString &unit, int interval, const QVariantList &weekdays);
    // A repeat rule read as the repetition editor shows it, by the one reader
    // of rules (RepeatRule): {unit, interval, weekdays} with the unit "d", "w"
    // or "m" and the listed weekdays once each, ascending (none when the rule
    // lists none). Nothing for a rule that does not repeat.
    Q_INVOKABLE static QVariant repeatRule(const QVariant &period);
    // Whether the rows show the task as repeating: a rule that cannot be read
    // shows as none.
    Q_INVOKABLE static bool repeats(const QVariant &period);
    // The days from today's ISO weekday to the nearest chosen weekday: 0 when
    // today is chosen, else the next chosen day this week, else the first
    // chosen day of next week.
    Q_INVOKABLE static int weekdayOffset(int todayWeekday, const QVariantList &weekdays);
    // The calendar day of the nearest chosen weekday from the local day of
    // `now` (that day itself when none is chosen).
    Q_INVOKABLE static QDateTime nearestWeekday(const QVariant &now, const QVariantList &weekdays);
    // The next occurrence of a wall-clock value under a rule: by weekday
    // stepping when weekdays are chosen, else by unit and interval.
    Q_INVOKABLE static QVariant nextDate(const QVariant &value, const QString &unit, int interval,
                                         const QVariantList &weekdays);
    // The next occurrence of a wall-clock value by unit and interval (months
    // counted as the calendar counts them: 31 January and a month is 3 March
    // in a common year); nothing without a value or a unit.
    Q_INVOKABLE static QVariant nextPlainDate(const QVariant &value, const QString &unit, int interval);
    // The next occurrence by weekday stepping: the next chosen weekday this
    // week, or after the last chosen one the first chosen day of the week the
    // interval leads to. Nothing when the value's weekday is not chosen.
    Q_INVOKABLE static QVariant nextWeekdayDate(const QVariant &value, int interval, const QVariantList &weekdays);
};
