/*
 * Carries out row commands through services called by method name. It moves a task's scheduled
 * reminders to new dates, applies a manual reorder, and removes records in the order RowRules
 * gives.
 */
#include "rowactions.h"

#include "datelogic.h"
#include "logger.h"
#include "notificationhelper.h"
#include "notificationmanager.h"
#include "objectrecord.h"
#include "records.h"
#include "rowrules.h"
#include "servicecall.h"
#include "sortmodel.h"

RowActions::RowActions(DatabaseHandler *store, QObject *parent) : QObject(parent), m_store(store)
{
}

bool RowActions::moveReminders(QObject *notifications, const QVariantMap &task, const QVariantMap &change, int limit) const
{
    // A task with no scheduled reminder needs no moving and counts as a success.
    if (!ServiceCall::call(notifications, "hasScheduledNotifications", {task.value(RecordKey::Id)}).toBool())
        return true;
    bool moved = true;
    if (change.contains(RecordKey::Due))
        moved = moveDate(notifications, task, false, change.value(RecordKey::Due), limit);
    // moveDate() comes before the &&, so the start reminders are moved even when the due ones
    // failed.
    if (change.contains(RecordKey::Start))
        moved = moveDate(notifications, task, true, change.value(RecordKey::Start), limit) && moved;
    return moved;
}

bool RowActions::moveDate(QObject *notifications, const QVariantMap &task, bool start, const QVariant &to,
                            int limit) const
{
    const QString id = task.value(RecordKey::Id).toString();
    const QString dateKey = start ? NotificationHelper::StartDateKey : NotificationHelper::DueDateKey;
    const QVariantMap *stored = m_store ? m_store->getTaskById(id) : nullptr;
    // Existing reminders are looked up with the task's stored date rather than the new one; with
    // no store or no stored task, that date is null.
    const QVariantMap from{{RecordKey::Id, id},
                           {dateKey, stored ? stored->value(start ? RecordKey::Start : RecordKey::Due) : QVariant()}};
    QList<int> types;
    // Walks every type from AtTimeOfEvent to TwoDays, removing each scheduled one and remembering
    // it so it can be scheduled again.
    for (int type = NotificationManager::AtTimeOfEvent; type <= NotificationManager::TwoDays; ++type) {
        if (ServiceCall::call(notifications, "hasScheduledNotification", {from, type}).toBool()) {
            types.append(type);
            ServiceCall::call(notifications, "removeScheduledNotification", {from, type});
        }
    }
    // A new value that is not a date leaves the reminders removed and still answers true.
    if (!DateLogic::isDate(to))
        return true;
    const QVariantMap request{{RecordKey::Id, id}, {RecordKey::Name, task.value(RecordKey::Name)}, {dateKey, to}};
    for (const int type : qAsConst(types)) {
        // With a positive limit, scheduling stops once the total count reaches it; types not yet
        // rescheduled stay removed, and false is answered.
        if (limit > 0 && ServiceCall::call(notifications, "notificationCount").toInt() >= limit)
            return false;
        ServiceCall::call(notifications, "scheduleNotification", {request, type});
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

void RowActions::remove(QObject *queue, QObject *analytics, const QString &category, const QVariantList &records) const
{
    for (const QVariant &entry : RowRules(m_store).removalOrder(records)) {
        const QVariantMap record = entry.toMap();
        const QString kind = Records::kind(record);
        // E.g. a context record sends "DELETE_CONTEXT"; any kind other than task or context is
        // removed as a project.
        ServiceCall::call(analytics, "sendEvent", {category, QString(QStringLiteral("DELETE_") + kind.toUpper())});
        if (kind == QLatin1String("task"))
            ServiceCall::call(queue, "removeTask", {record});
        else if (kind == QLatin1String("context"))
            ServiceCall::call(queue, "removeContext", {record});
        else
            ServiceCall::call(queue, "removeProject", {record});
    }
}
