/*
 * Keeps the clock and locale that the rows' dates are read with, and emits changed() when either
 * changes and from a single-shot timer that is rearmed for each next whole minute. Stored dates
 * carry their wall-clock fields in UTC, so shownDateTime and text read those fields as they are,
 * and dueState compares the shown time with now().
 */
#include "rowdates.h"

#include <QTimer>

class RowDatesPrivate
{
public:
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    QLocale locale;
    QTimer minuteTimer;
};

namespace {

// Until the next whole minute of the system clock, a little after it.
int msecsToNextMinute()
{
    const QDateTime now = QDateTime::currentDateTime();
    // At 12:00:42.300 this gives 60000 - 42300 + 50 = 17750 ms, so the timer fires at
    // 12:01:00.050; the 50 ms margin keeps it from firing just before the minute turns.
    return 60000 - (now.time().second() * 1000 + now.time().msec()) + 50;
}

// A record's START or DUE: a date-time, or nothing (an unset date).
QDateTime dateOf(const QVariant &value)
{
    // A null or non-date variant gives an invalid date, which dueState counts as DueLater and
    // textOf writes as None.
    return value.userType() == QMetaType::QDateTime ? value.toDateTime() : QDateTime();
}

} // namespace

RowDates *RowDates::instance()
{
    static RowDates *dates = new RowDates;
    return dates;
}

RowDates::RowDates(QObject *parent) : QObject(parent), d(new RowDatesPrivate)
{
    d->minuteTimer.setSingleShot(true);
    connect(&d->minuteTimer, &QTimer::timeout, this, [this] {
        // Each shot is rearmed from the clock anew, so a late firing does not push later ticks off
        // the minute.
        d->minuteTimer.start(msecsToNextMinute());
        Q_EMIT changed();
    });
    d->minuteTimer.start(msecsToNextMinute());
}

RowDates::~RowDates() = default;

QDateTime RowDates::now() const
{
    return d->now();
}

void RowDates::setNowFunction(std::function<QDateTime()> now)
{
    d->now = std::move(now);
    Q_EMIT changed();
}

QLocale RowDates::locale() const
{
    return d->locale;
}

void RowDates::setLocale(const QLocale &locale)
{
    // An equal locale emits nothing, which spares the rows a reread.
    if (locale == d->locale)
        return;
    d->locale = locale;
    Q_EMIT changed();
}

void RowDates::notifyTimeChanged()
{
    Q_EMIT changed();
}

RowDates::DueState RowDates::dueStateOf(const QVariant &due) const
{
    return dueState(dateOf(due), now());
}

QString RowDates::textOf(const QVariant &value) const
{
    const QDateTime date = dateOf(value);
    return date.isValid() ? text(date, now().date(), d->locale) : tr("None");
}

QDateTime RowDates::shownDateTime(const QDateTime &stored)
{
    const QDateTime utc = stored.toUTC();
    return QDateTime(utc.date(), utc.time(), Qt::LocalTime);
}

RowDates::DueState RowDates::dueState(const QDateTime &due, const QDateTime &now)
{
    if (!due.isValid())
        return DueLater;
    const QDateTime shown = shownDateTime(due);
    // This is checked before the day, so a due time that has already passed today is Overdue, not
    // DueToday.
    if (shown < now)
        return Overdue;
    return shown.date() == now.date() ? DueToday : DueLater;
}

QString RowDates::text(const QDateTime &stored, const QDate &today, const QLocale &locale)
{
    const QDateTime utc = stored.toUTC();
    QString dayWord;
    if (utc.date() == today)
        dayWord = tr("Today");
    else if (utc.date() == today.addDays(1))
        dayWord = tr("Tomorrow");
    else if (utc.date() == today.addDays(-1))
        dayWord = tr("Yesterday");

    // Month names and formats of the interface's language, not the system's.
    const QString datePattern = locale.language() == QLocale::Russian ? QStringLiteral("d MMMM yyyy")
                                                                      : QStringLiteral("MMMM d, yyyy");
    // Only a locale whose short time format is exactly h:mm AP gets the twelve-hour clock; every
    // other locale gets h:mm.
    const QString timePattern = locale.timeFormat(QLocale::ShortFormat) == QLatin1String("h:mm AP")
        ? QStringLiteral("h:mm AP")
        : QStringLiteral("h:mm");

    if (!dayWord.isEmpty())
        return QStringLiteral("%1, %2").arg(dayWord, locale.toString(utc, timePattern));
    return locale.toString(utc, QStringLiteral("%1 %2").arg(datePattern, timePattern));
}
