/*
 * Supplies the cells of a six-week month grid: placeGrid fixes the first shown day from the year,
 * the month counted from 0 and the week's start, and each row is that day plus its row number.
 * Dates, today and the selection are worked out on each read in data(), while the task marks are
 * counted for all 42 days in one pass, on the first read after showMonth clears them. readMarks
 * recounts and announces only the rows and roles that changed, and followClock calls it when the
 * clock's date moves. All three month setters go through showMonth, which ignores unchanged
 * values.
 */
#include "calendarmonthmodel.h"

#include <QLocale>

#include <array>

class CalendarMonthModelPrivate
{
public:
    // Bit flags kept per day in marks; one day can carry both.
    enum Mark : quint8 { Marked = 1, OnlyRepeating = 2 };

    // The first day of the grid for the month and the weekday weeks start on.
    void placeGrid()
    {
        // month counts from 0, hence month + 1; firstDayOfWeek 0 stands for Sunday, which Qt
        // numbers 7.
        const QDate monthStart(year, month + 1, 1);
        const int weekStart = firstDayOfWeek == 0 ? Qt::Sunday : firstDayOfWeek;
        // Days from the week's start to the 1st: a month starting on a Wednesday (3) with weeks
        // starting Monday (1) gives 2, so the grid opens on the Monday before. When the 1st falls
        // on the week's start, 0 becomes 7, so a whole week of the previous month leads.
        int before = (monthStart.dayOfWeek() - weekStart + 7) % 7;
        if (before == 0)
            before = 7;
        first = monthStart.addDays(-before);
    }

    void countMarks()
    {
        const QVector<int> occurrences = repeating->repeatedDayTaskCounts(first, CalendarMonthModel::DayCount);
        for (int i = 0; i < CalendarMonthModel::DayCount; ++i) {
            // The store counts a day from its start, as its wall-clock fields read.
            const QDateTime dayStart(first.addDays(i), QTime(0, 0), Qt::UTC);
            const int active = store->getActiveDayTaskCount(dayStart);
            const int overdue = store->getOverdueDayTaskCount(dayStart);
            quint8 mark = 0;
            if (active > 0 || overdue > 0 || occurrences.at(i) > 0)
                mark |= Marked;
            // OnlyRepeating is set when occurrences exist and no active task is counted, whatever
            // the overdue count.
            if (active == 0 && occurrences.at(i) > 0)
                mark |= OnlyRepeating;
            marks[static_cast<size_t>(i)] = mark;
        }
        marksKnown = true;
    }

    bool hasMark(int index, Mark mark) const
    {
        // data() is const, so the first count goes through a const_cast; index must be a row of
        // the grid, since marks holds exactly 42 entries.
        if (!marksKnown)
            const_cast<CalendarMonthModelPrivate *>(this)->countMarks();
        return marks[static_cast<size_t>(index)] & mark;
    }

    DatabaseHandler *store = nullptr;
    RepeatedTaskHelper *repeating = nullptr;
    RowDates *clock = nullptr;
    int year = 0;
    int month = 0;
    // Qt::Sunday % 7 is 0, the Sunday of the counting from 0 used here.
    int firstDayOfWeek = Qt::Sunday % 7;
    QDate first;
    QDate selected;
    QDate today;
    // Counted when first read after a change, so that setting up the month,
    // the selection and the week's start before any view reads them counts once.
    std::array<quint8, CalendarMonthModel::DayCount> marks{};
    bool marksKnown = false;
};

CalendarMonthModel::CalendarMonthModel(QObject *parent, DatabaseHandler *store, RepeatedTaskHelper *repeating,
                                       RowDates *clock)
    : QAbstractListModel(parent), d(std::make_unique<CalendarMonthModelPrivate>())
{
    d->store = store;
    d->repeating = repeating;
    d->clock = clock;
    d->today = clock->now().date();
    d->year = d->today.year();
    d->month = d->today.month() - 1;
    // QLocale gives Qt's weekdays 1 to 7; % 7 turns Sunday from 7 into 0 and leaves the other days
    // as they are.
    d->firstDayOfWeek = QLocale().firstDayOfWeek() % 7;
    d->placeGrid();
    // followClock rereads only when the date itself has changed.
    connect(clock, &RowDates::changed, this, &CalendarMonthModel::followClock);
}

CalendarMonthModel::~CalendarMonthModel() = default;

int CalendarMonthModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : DayCount;
}

QVariant CalendarMonthModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const QDate day = d->first.addDays(index.row());
    switch (role) {
    case DateRole:
        return QDateTime(day, QTime(12, 0));
    case DayNumberRole:
        return day.day();
    case InShownMonthRole:
        return day.month() == d->month + 1;
    case TodayRole:
        return day == d->today;
    case PastRole:
        return day < d->today;
    case SelectedRole:
        return day == d->selected;
    case MarkedRole:
        return d->hasMark(index.row(), CalendarMonthModelPrivate::Marked);
    case OnlyRepeatingRole:
        return d->hasMark(index.row(), CalendarMonthModelPrivate::OnlyRepeating);
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> CalendarMonthModel::roleNames() const
{
    return {{DateRole, QByteArrayLiteral("date")},
            {DayNumberRole, QByteArrayLiteral("dayNumber")},
            {InShownMonthRole, QByteArrayLiteral("inShownMonth")},
            {TodayRole, QByteArrayLiteral("today")},
            {PastRole, QByteArrayLiteral("past")},
            {SelectedRole, QByteArrayLiteral("selected")},
            {MarkedRole, QByteArrayLiteral("marked")},
            {OnlyRepeatingRole, QByteArrayLiteral("onlyRepeating")}};
}

int CalendarMonthModel::year() const
{
    return d->year;
}

void CalendarMonthModel::setYear(int year)
{
    showMonth(year, d->month, d->firstDayOfWeek);
}

int CalendarMonthModel::month() const
{
    return d->month;
}

void CalendarMonthModel::setMonth(int month)
{
    showMonth(d->year, month, d->firstDayOfWeek);
}

int CalendarMonthModel::firstDayOfWeek() const
{
    return d->firstDayOfWeek;
}

void CalendarMonthModel::setFirstDayOfWeek(int day)
{
    showMonth(d->year, d->month, day);
}

QDate CalendarMonthModel::selectedDate() const
{
    return d->selected;
}

void CalendarMonthModel::setSelectedDate(const QDate &date)
{
    if (date == d->selected)
        return;
    // The old row has to be found before selected is overwritten; a row of -1, as for the first
    // selection or a day outside the grid, is skipped.
    const int before = indexOf(d->selected);
    d->selected = date;
    const int after = indexOf(date);
    for (const int row : {before, after}) {
        if (row >= 0)
            Q_EMIT dataChanged(index(row), index(row), {SelectedRole});
    }
    Q_EMIT selectedDateChanged();
}

QDate CalendarMonthModel::today() const
{
    return d->today;
}

QDate CalendarMonthModel::dayAt(int index) const
{
    return index >= 0 && index < DayCount ? d->first.addDays(index) : QDate();
}

QDateTime CalendarMonthModel::dateAt(int index) const
{
    const QDate day = dayAt(index);
    return day.isValid() ? QDateTime(day, QTime(12, 0)) : QDateTime();
}

int CalendarMonthModel::indexOf(const QDate &date) const
{
    if (!date.isValid())
        return -1;
    // Counts from the grid's first day: the 1st of a month whose grid opens 2 days earlier gives
    // 2.
    const qint64 row = d->first.daysTo(date);
    return row >= 0 && row < DayCount ? static_cast<int>(row) : -1;
}

void CalendarMonthModel::readMarks()
{
    const QDate today = d->clock->now().date();
    const bool newDay = today != d->today;
    d->today = today;
    // Marks never counted stay uncounted: only today and past are announced, and the next read of
    // a mark counts them against the new day.
    if (!d->marksKnown) {
        if (newDay) {
            Q_EMIT dataChanged(index(0), index(DayCount - 1), {TodayRole, PastRole});
            Q_EMIT todayChanged();
        }
        return;
    }
    // The old marks are kept so that only rows whose flags changed report the mark roles.
    const auto before = d->marks;
    d->countMarks();
    for (int row = 0; row < DayCount; ++row) {
        QVector<int> roles;
        if (newDay)
            roles << TodayRole << PastRole;
        if (d->marks[static_cast<size_t>(row)] != before[static_cast<size_t>(row)])
            roles << MarkedRole << OnlyRepeatingRole;
        if (!roles.isEmpty())
            Q_EMIT dataChanged(index(row), index(row), roles);
    }
    if (newDay)
        Q_EMIT todayChanged();
}

void CalendarMonthModel::showMonth(int year, int month, int firstDayOfWeek)
{
    // Setting a property to its current value emits nothing.
    if (year == d->year && month == d->month && firstDayOfWeek == d->firstDayOfWeek)
        return;
    d->year = year;
    d->month = month;
    d->firstDayOfWeek = firstDayOfWeek;
    d->placeGrid();
    d->marksKnown = false;
    // No roles are named, so every role of all 42 rows is announced.
    Q_EMIT dataChanged(index(0), index(DayCount - 1));
    Q_EMIT monthChanged();
}

void CalendarMonthModel::followClock()
{
    // The store counts each day against today: a new day reads the marks again.
    if (d->clock->now().date() != d->today)
        readMarks();
}
