#pragma once

#include "notificationmanager.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariantMap>

// The identifier, firing time and texts of a reminder.
class NotificationHelper
{
public:
    static const QString StartDateKey;
    static const QString DueDateKey;

    // Task ID, date key and firing time (ms since 1970) joined by "_"; empty
    // without an ID or without a valid date.
    static QString generateNotificationId(const QVariantMap &taskInfo, NotificationManager::NotificationType type);
    // The firing time for a reference time: the hour types keep the exact
    // interval, the day types the wall-clock time. Invalid for an unknown type.
    static QDateTime getModifiedDateTimeByNotificationType(const QDateTime &dateTime,
                                                           NotificationManager::NotificationType type);
    static QString getTextByNotificationType(bool isStart, NotificationManager::NotificationType type);

    // A start reminder exactly when STARTDATE is present and DUEDATE is not.
    static bool isStartReminder(const QVariantMap &taskInfo);
    static QString dateKey(const QVariantMap &taskInfo);
    // The request's date, held as wall-clock fields of a UTC date-time, as local
    // time; invalid without a date.
    static QDateTime referenceDateTime(const QVariantMap &taskInfo);
    // A local date-time with these wall-clock fields; one that falls into the
    // hour skipped by a change to summer time moves forward past it.
    static QDateTime localDateTime(const QDate &date, const QTime &time);

    // The snooze button's label for a system locale name.
    static QString snoozeActionLabel(const QString &localeName);
    static QString snoozedText();
    static QString openActionLabel();
};
