#pragma once

#include "databasehandler.h"
#include "repeatedtaskhelper.h"
#include "rowdates.h"

#include <QAbstractListModel>
#include <QDate>
#include <QDateTime>

#include <memory>

class CalendarMonthModelPrivate;

// The 42 days a month calendar shows: six weeks from the week before the
// month's first day (at least one day of the month before is shown), the
// weeks starting on the locale's first day. Each day says what its cell
// shows: its number, whether it lies in the shown month, is today, is past or
// selected, and whether tasks fall on it. A change of month, selection or
// day says only what changed; the marks are counted for the 42 days at once.
class CalendarMonthModel : public QAbstractListModel
{
    Q_OBJECT
    // The shown month: the year and the month counted from 0, as the calendar
    // control and JavaScript dates count them.
    Q_PROPERTY(int year READ year WRITE setYear NOTIFY monthChanged)
    Q_PROPERTY(int month READ month WRITE setMonth NOTIFY monthChanged)
    // The weekday the weeks start on, counted from Sunday = 0 as QML's Locale.
    Q_PROPERTY(int firstDayOfWeek READ firstDayOfWeek WRITE setFirstDayOfWeek NOTIFY monthChanged)
    Q_PROPERTY(QDate selectedDate READ selectedDate WRITE setSelectedDate NOTIFY selectedDateChanged)
    // The day the clock says it is.
    Q_PROPERTY(QDate today READ today NOTIFY todayChanged)

public:
    enum Roles {
        // The day at noon local time, as the calendar control gives its days.
        DateRole = Qt::UserRole + 1,
        DayNumberRole,
        InShownMonthRole,
        TodayRole,
        PastRole,
        SelectedRole,
        // Open tasks due or overdue there, or an occurrence of a repeating task.
        MarkedRole,
        // Marked by repeating tasks' occurrences alone.
        OnlyRepeatingRole
    };
    Q_ENUM(Roles)

    static constexpr int DayCount = 42;

    // The store and the repeating tasks it counts the marks from, and the
    // clock it reads today from.
    explicit CalendarMonthModel(QObject *parent = nullptr, DatabaseHandler *store = DatabaseHandler::instance(),
                                RepeatedTaskHelper *repeating = RepeatedTaskHelper::instance(),
                                RowDates *clock = RowDates::instance());
    ~CalendarMonthModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    int year() const;
    void setYear(int year);
    int month() const;
    void setMonth(int month);
    int firstDayOfWeek() const;
    void setFirstDayOfWeek(int day);
    QDate selectedDate() const;
    void setSelectedDate(const QDate &date);
    QDate today() const;

    QDate dayAt(int index) const;
    // The day of a cell as the control's signals give it (at noon); invalid
    // outside the grid.
    Q_INVOKABLE QDateTime dateAt(int index) const;
    // The cell of a day; -1 when the month shown does not hold it.
    Q_INVOKABLE int indexOf(const QDate &date) const;

public Q_SLOTS:
    // Counts the marks again (the tasks changed) and reads today from the clock.
    void readMarks();

Q_SIGNALS:
    void monthChanged();
    void selectedDateChanged();
    void todayChanged();

private:
    void showMonth(int year, int month, int firstDayOfWeek);
    void followClock();

    std::unique_ptr<CalendarMonthModelPrivate> d;
};
