/*
 * Turns a reminder request into its identifier, firing time and texts. referenceDateTime picks
 * STARTDATE or DUEDATE through dateKey, reads the stored wall clock and rebuilds it as local time
 * through localDateTime. getModifiedDateTimeByNotificationType then moves that time back by the
 * type's row in Offsets, which also supplies the duration named in the text. The identifier embeds
 * the firing time, so a request whose date or type changes names a different reminder.
 */
#include "notificationhelper.h"

#include "objectrecord.h"

#include <QCoreApplication>

const QString NotificationHelper::StartDateKey = QStringLiteral("STARTDATE");
const QString NotificationHelper::DueDateKey = QStringLiteral("DUEDATE");

namespace {

const char TranslationContext[] = "QObject";

// One row per reminder type: an exact lead in seconds for the hour types, a count of calendar days
// for the day types, and the untranslated duration for the text.
struct TypeOffset
{
    qint64 seconds;
    int days;
    const char *duration;
};

// Indexed by NotificationManager::NotificationType.
const TypeOffset Offsets[] = {
    {0, 0, nullptr},
    {300, 0, QT_TRANSLATE_NOOP("QObject", "5 minutes")},
    {900, 0, QT_TRANSLATE_NOOP("QObject", "15 minutes")},
    {1800, 0, QT_TRANSLATE_NOOP("QObject", "30 minutes")},
    {3600, 0, QT_TRANSLATE_NOOP("QObject", "1 hour")},
    {7200, 0, QT_TRANSLATE_NOOP("QObject", "2 hours")},
    {10800, 0, QT_TRANSLATE_NOOP("QObject", "3 hours")},
    {0, 1, QT_TRANSLATE_NOOP("QObject", "1 day")},
    {0, 2, QT_TRANSLATE_NOOP("QObject", "2 days")},
};

// Guards every index into Offsets: a value outside AtTimeOfEvent..TwoDays would read past the
// table.
bool isKnownType(NotificationManager::NotificationType type)
{
    return type >= NotificationManager::AtTimeOfEvent && type <= NotificationManager::TwoDays;
}

QString translate(const char *text)
{
    return QCoreApplication::translate(TranslationContext, text);
}

} // namespace

QString NotificationHelper::generateNotificationId(const QVariantMap &taskInfo,
                                                   NotificationManager::NotificationType type)
{
    const QString taskId = taskInfo.value(RecordKey::Id).toString();
    if (taskId.isEmpty())
        return QString();
    // The firing time, not the task's date, goes into the identifier, so reminders of one task and
    // one date key still differ by type.
    const QDateTime firing = getModifiedDateTimeByNotificationType(referenceDateTime(taskInfo), type);
    if (!firing.isValid())
        return QString();
    return QStringList{taskId, dateKey(taskInfo), QString::number(firing.toMSecsSinceEpoch())}.join(QLatin1Char('_'));
}

QDateTime NotificationHelper::getModifiedDateTimeByNotificationType(const QDateTime &dateTime,
                                                                    NotificationManager::NotificationType type)
{
    if (!dateTime.isValid() || !isKnownType(type))
        return QDateTime();
    const TypeOffset &offset = Offsets[type];
    // Day types step back on the local calendar and keep the time of day: a task due at 09:00 just
    // after a summer-time change fires at 09:00 the day before, not 24 hours earlier.
    if (offset.days > 0) {
        const QDateTime local = dateTime.toLocalTime();
        return localDateTime(local.date().addDays(-offset.days), local.time());
    }
    // AtTimeOfEvent has a lead of 0 seconds, so it returns the reference time itself.
    return dateTime.addSecs(-offset.seconds);
}

QString NotificationHelper::getTextByNotificationType(bool isStart, NotificationManager::NotificationType type)
{
    if (!isKnownType(type))
        return QString();
    // At the event itself there is no lead to name, so the text states the task's new state
    // instead.
    if (type == NotificationManager::AtTimeOfEvent)
        return isStart ? translate(QT_TRANSLATE_NOOP("QObject", "Task is active"))
                       : translate(QT_TRANSLATE_NOOP("QObject", "Task is overdue"));
    const QString duration = translate(Offsets[type].duration);
    return isStart ? translate(QT_TRANSLATE_NOOP("QObject", "%1 before start")).arg(duration)
                   : translate(QT_TRANSLATE_NOOP("QObject", "%1 before deadline")).arg(duration);
}

bool NotificationHelper::isStartReminder(const QVariantMap &taskInfo)
{
    // A request carrying both dates is treated as a due reminder.
    return taskInfo.contains(StartDateKey) && !taskInfo.contains(DueDateKey);
}

QString NotificationHelper::dateKey(const QVariantMap &taskInfo)
{
    return isStartReminder(taskInfo) ? StartDateKey : DueDateKey;
}

QDateTime NotificationHelper::referenceDateTime(const QVariantMap &taskInfo)
{
    const QVariant value = taskInfo.value(dateKey(taskInfo));
    // Records fresh from the store carry their dates as seconds, the user
    // interface as date-times; both hold the wall clock in UTC fields.
    QDateTime utc = ObjectRecords::storedToDate(value);
    // When storedToDate gives nothing, a value holding a date-time is taken in UTC, whose fields
    // hold the wall clock.
    if (!utc.isValid() && value.canConvert<QDateTime>())
        utc = value.toDateTime().toUTC();
    if (!utc.isValid())
        return QDateTime();
    return localDateTime(utc.date(), utc.time());
}

QDateTime NotificationHelper::localDateTime(const QDate &date, const QTime &time)
{
    const QDateTime local(date, time, Qt::LocalTime);
    // A local date-time that is invalid although date and time are valid fell into a skipped hour;
    // every other result, including invalid parts, is returned as it is.
    if (local.isValid() || !date.isValid() || !time.isValid())
        return local;
    // Read the wall clock with the offset in force before the skipped hour:
    // 02:30 on a night that jumps from 02:00 to 03:00 becomes 03:30.
    const QDateTime asUtc(date, time, Qt::UTC);
    // The offset a day earlier is the one before the jump; subtracting it from the fields read as
    // UTC gives the instant the skipped reading would have had, which the zone shows after the
    // gap.
    const int offsetBefore = asUtc.addDays(-1).toLocalTime().offsetFromUtc();
    return asUtc.addSecs(-offsetBefore).toLocalTime();
}

QString NotificationHelper::snoozeActionLabel(const QString &localeName)
{
    // Chosen by the system locale, not by the interface language.
    return localeName == QLatin1String("ru_RU") ? QStringLiteral("Отложить") : QStringLiteral("Snooze");
}

QString NotificationHelper::snoozedText()
{
    return translate(QT_TRANSLATE_NOOP("QObject", "Don't forget about this task"));
}

// The label of the default action, which NotificationManager pairs with
// DesktopNotifications::DefaultActionKey.
QString NotificationHelper::openActionLabel()
{
    return translate(QT_TRANSLATE_NOOP("QObject", "Open"));
}
