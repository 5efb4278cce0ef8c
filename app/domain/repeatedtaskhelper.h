#pragma once

#include "clock.h"
#include "notificationmanager.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QVector>

#include <memory>

class DatabaseHandler;
class KeptOccurrences;
class RepeatedTaskHelperPrivate;

// Repeating tasks: a task with a PERIOD is stored once; for a given day this
// computes one transient occurrence per active repeating task that falls on
// that day after the task's own due day. Completing an occurrence stores a
// completed copy and rolls the stored task on to its next dates. Also keeps
// the weekday and start of daily and weekly tasks consistent, and the
// reminder types of repeating tasks ("repeated_tasks_reminders.ini"), where
// each series also keeps the ID of the copy its last completion stored. The
// keys of a task follow the store: they go when the task is removed (also
// with its project or folder, or by a cut) and, at a connection or reload, for
// every task the store no longer lists; then the reminders waiting for a task
// no longer active go too (its project's removal or completion took it along).
// A reload that could not read the whole file drops nothing.
//
// Computing a day's occurrences can write to the store (a repair, or the
// PERIOD of a task without DUE cleared), so the store's taskUpdated may be
// emitted while it runs.
class RepeatedTaskHelper : public QObject
{
    Q_OBJECT

public:
    static RepeatedTaskHelper *instance();

    // The store it reads and writes, the reminder types file, and where the
    // reminders of a reopened occurrence go (none are set without one).
    RepeatedTaskHelper(DatabaseHandler *store, const QString &remindersFilePath,
                       NotificationManager *notifications = nullptr, QObject *parent = nullptr);
    ~RepeatedTaskHelper() override;

    // "repeated_tasks_reminders.ini" in the application data folder.
    static QString defaultRemindersFilePath();

    // Where "today" comes from (the system clock by default).
    void setClock(const Clock &clock);
    void setNotificationManager(NotificationManager *notifications);

    // The occurrences on a day; the caller owns them.
    QList<QVariantMap *> getRepeatedDayTasks(const QDate &date) const;
    // The same, in the records kept (which own them; new ones without).
    QList<QVariantMap *> getRepeatedDayTasks(const QDate &date, KeptOccurrences *kept) const;
    // How many occurrences fall on a day (the size of getRepeatedDayTasks),
    // without making them.
    int repeatedDayTaskCount(const QDate &date) const;
    // The same for `days` days from `first` on, in one pass over the series.
    QVector<int> repeatedDayTaskCounts(const QDate &first, int days) const;
    // A copy of the task with its weekday and start made consistent; writes nothing.
    QVariantMap repairTaskDates(const QVariantMap &task) const;
    // The occurrence of one stored task on a day (owned by the caller), or null.
    QVariantMap *getRepetitionTaskFromOriginalTask(QVariantMap *task, const QDate &date) const;
    // A new occurrence record of the task on the day (owned by the caller); null for no task.
    QVariantMap *cloneRepetitionTask(const QVariantMap *task, const QDate &date) const;

    // Un-ticking the completed copy of an occurrence undoes that completion:
    // the copy goes and its series steps back to the occurrence's dates (with
    // its reminders), so the occurrence is open once, not twice. Only the
    // series' last completion can be undone, and only while nothing has moved
    // the series since; answers whether it was undone.
    bool reopenCompletedOccurrence(const QVariantMap &task);

public Q_SLOTS:
    // False when nothing or only part could be stored (see the store's
    // lastWriteError); true also for a record that is not a repeating task,
    // which has nothing to complete here.
    virtual bool completeRepeatedTask(const QVariantMap &task);
    bool hasRepeatedTasks(const QDate &date);

    void setStartDateReminder(const QString &taskId, NotificationManager::NotificationType type);
    virtual QVariantList getStartDateReminders(const QString &taskId);
    void setDueDateReminder(const QString &taskId, NotificationManager::NotificationType type);
    virtual QVariantList getDueDateReminders(const QString &taskId);
    void removeAllReminders(const QString &taskId);

Q_SIGNALS:
    // A completed copy of an occurrence was stored.
    void repeatedTaskCompleted();

private:
    std::unique_ptr<RepeatedTaskHelperPrivate> d;
};
