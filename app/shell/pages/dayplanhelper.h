#pragma once

#include <QDateTime>
#include <QObject>
#include <QVariantMap>

#include <functional>

// The days of the daily plan: which day is today, yesterday and tomorrow on
// the documents' clock, and the day a task is planned for. A day is the
// local midnight that starts it, as the calendar holds it.
class DayPlanHelper : public QObject
{
    Q_OBJECT

public:
    // now is the documents' clock (Helper::now() unless given).
    explicit DayPlanHelper(QObject *parent = nullptr, std::function<QDateTime()> now = {});

    Q_INVOKABLE QDateTime today() const;
    Q_INVOKABLE QDateTime tomorrow() const;
    Q_INVOKABLE bool isSameDay(const QDateTime &first, const QDateTime &second) const;
    Q_INVOKABLE bool isToday(const QDateTime &day) const;
    Q_INVOKABLE bool isYesterday(const QDateTime &day) const;
    // Its due day, else its start day, else today. A task's dates hold the
    // wall-clock time in their UTC fields.
    Q_INVOKABLE QDateTime taskDay(const QVariantMap &task) const;

private:
    QDate currentDate() const;

    std::function<QDateTime()> m_now;
};
