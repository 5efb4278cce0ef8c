/*
 * Carries out list row actions against the services: moving a task's scheduled reminders when its
 * dates change, reordering a sort model after a drop, and removing records through the update
 * queue. moveReminders handles DUE and then START, each through moveDate, which removes the
 * reminders scheduled for the stored date and schedules the same types for the new one.
 */
#include "rowactions.h"

#include "datelogic.h"
#include "logger.h"
#include "notificationhelper.h"
#include "objectrecord.h"
#include "records.h"
#include "rowrules.h"
#include "sortmodel.h"

RowActions::RowActions(DatabaseHandler *store, PredefinedDataHelper *predefined, QObject *parent)
    : QObject(parent), m_store(store), m_predefined(predefined)
{
}

bool RowActions::moveReminders(NotificationManager *notifications, const QVariantMap &task, const QVariantMap &change,
                               int limit) const
{
    // With no notification manager, or no reminder scheduled for the task, the move counts as
    // done.
    if (!notifications || !notifications->hasScheduledNotifications(task.value(RecordKey::Id).toString()))
        return true;
    bool moved = true;
    if (change.contains(RecordKey::Due))
        moved = moveDate(notifications, task, false, change.value(RecordKey::Due), limit);
    // START is still moved after DUE returned false; the && keeps that earlier false.
    if (change.contains(RecordKey::Start))
        moved = moveDate(notifications, task, true, change.value(RecordKey::Start), limit) && moved;
    return moved;
}

bool RowActions::moveDate(NotificationManager *notifications, const QVariantMap &task, bool start, const QVariant &to,
                          int limit) const
{
    const QString id = task.value(RecordKey::Id).toString();
    const QString dateKey = start ? NotificationHelper::StartDateKey : NotificationHelper::DueDateKey;
    // Reminders are looked up by the date as stored, which is what they were scheduled against,
    // not by the row's value.
    const QVariantMap *stored = m_store ? m_store->getTaskById(id) : nullptr;
    const QVariantMap from{{RecordKey::Id, id},
                           {dateKey, stored ? stored->value(start ? RecordKey::Start : RecordKey::Due) : QVariant()}};
    QList<NotificationManager::NotificationType> types;
    // Every value from AtTimeOfEvent through TwoDays is tried, so the types in that range must be
    // contiguous.
    for (int value = NotificationManager::AtTimeOfEvent; value <= NotificationManager::TwoDays; ++value) {
        const auto type = NotificationManager::NotificationType(value);
        if (notifications->hasScheduledNotification(from, type)) {
            types.append(type);
            notifications->removeScheduledNotification(from, type);
        }
    }
    // With no new date, the removed reminders stay removed and the move counts as done.
    if (!DateLogic::isDate(to))
        return true;
    const QVariantMap request{{RecordKey::Id, id}, {RecordKey::Name, task.value(RecordKey::Name)}, {dateKey, to}};
    for (const NotificationManager::NotificationType type : qAsConst(types)) {
        // The limit is checked before each scheduling: with limit 3 and 2 already scheduled, one
        // more is added and the next type returns false.
        if (limit > 0 && notifications->notificationCount() >= limit)
            return false;
        notifications->scheduleNotification(request, type);
    }
    return true;
}

void RowActions::drop(SortModel *model, int draggedIndex, int targetIndex)
{
    if (!model)
        return;
    QLOG_INFO() << QStringLiteral("***Manual sorting changed.***");
    model->moveItem(draggedIndex, targetIndex);
}

void RowActions::remove(UpdateQueue *queue, AnalyticsManager *analytics, const QString &category,
                        const QVariantList &records) const
{
    if (!queue)
        return;
    // Records are taken in RowRules' removal order; a kind other than task or context goes to
    // removeProject.
    for (const QVariant &entry : RowRules(m_store, m_predefined).removalOrder(records)) {
        const QVariantMap record = entry.toMap();
        const QString kind = Records::kind(record);
        if (analytics)
            analytics->sendEvent(category, QStringLiteral("DELETE_") + kind.toUpper());
        if (kind == QLatin1String("task"))
            queue->removeTask(record);
        else if (kind == QLatin1String("context"))
            queue->removeContext(record);
        else
            queue->removeProject(record);
    }
}
