/*
 * Starts synchronisation and calendar export in response to service signals. The setters route
 * signals from the sync, task, project, context and repeated-task services through SignalRelay to
 * the slots here. A sign-in starts a sync, and the end of a sync queues a calendar export. Task
 * writes export the calendar when task following is on, and each write emits objectWritten when
 * object following is on. Each export runs only while the calendar service reports itself
 * authorized.
 */
#include "synctriggers.h"

#include "objectrecord.h"
#include "servicecall.h"

SyncTriggers::SyncTriggers(QObject *parent)
    : QObject(parent)
{
}

void SyncTriggers::replace(QPointer<QObject> &member, QObject *service, const SignalRelay::Routes &routes)
{
    // servicesChanged is emitted only when the held object changed.
    if (SignalRelay::replace(member, service, this, routes))
        Q_EMIT servicesChanged();
}

QObject *SyncTriggers::sync() const
{
    return m_sync;
}

void SyncTriggers::setSync(QObject *sync)
{
    // A successful login check and a new registration both lead to signedIn.
    replace(m_sync, sync,
            {{"checkLoginSuccessful", "signedIn()"},
             {"userRegistered", "signedIn()"},
             {"activeChanged", "syncActiveChanged()"}});
}

QObject *SyncTriggers::tasks() const
{
    return m_tasks;
}

void SyncTriggers::setTasks(QObject *tasks)
{
    replace(m_tasks, tasks, {{"taskAdded", "taskAdded(QVariantMap)"}, {"taskUpdated", "taskUpdated()"}});
}

QObject *SyncTriggers::projects() const
{
    return m_projects;
}

void SyncTriggers::setProjects(QObject *projects)
{
    replace(m_projects, projects, {{"projectAdded", "otherWritten()"}, {"projectUpdated", "otherWritten()"}});
}

QObject *SyncTriggers::contexts() const
{
    return m_contexts;
}

void SyncTriggers::setContexts(QObject *contexts)
{
    replace(m_contexts, contexts, {{"contextAdded", "otherWritten()"}, {"contextUpdated", "otherWritten()"}});
}

QObject *SyncTriggers::repeatedTasks() const
{
    return m_repeatedTasks;
}

void SyncTriggers::setRepeatedTasks(QObject *repeatedTasks)
{
    replace(m_repeatedTasks, repeatedTasks, {{"repeatedTaskCompleted", "repeatedTaskCompleted()"}});
}

bool SyncTriggers::calendarAuthorized() const
{
    // A missing calendar counts as not authorized, so every export here is skipped.
    return m_calendar && m_calendar->property("authorized").toBool();
}

void SyncTriggers::syncOrExportCalendar()
{
    // A logged-in sync account comes first. The calendar is exported directly only when no account
    // is logged in.
    if (m_sync && m_sync->property("loggedIn").toBool())
        ServiceCall::call(m_sync, "startSilent");
    else if (calendarAuthorized())
        ServiceCall::call(m_calendar, "sync");
}

void SyncTriggers::signedIn()
{
    // With no sync set, call gets a null target and answers an invalid value.
    ServiceCall::call(m_sync, "start");
}

void SyncTriggers::syncActiveChanged()
{
    // Only the end of a synchronisation exports; its start and a missing sync do nothing.
    if (!m_sync || m_sync->property("active").toBool())
        return;
    // Queued: the update queue writes the changes held during the
    // synchronisation as it hears the same end, and the export takes them along.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Authorization is checked when the queued call runs, not when the synchronisation
            // ended.
            if (calendarAuthorized())
                ServiceCall::call(m_calendar, "sync");
        },
        Qt::QueuedConnection);
}

void SyncTriggers::taskAdded(const QVariantMap &task)
{
    // A task write counts as an object write for anyone following objects.
    if (m_followingObjects)
        Q_EMIT objectWritten();
    // A task written as completed has no event to show.
    if (m_followingTasks && task.value(RecordKey::State).toInt() != CompletedObjectState && calendarAuthorized())
        ServiceCall::call(m_calendar, "sync");
}

void SyncTriggers::taskUpdated()
{
    if (m_followingObjects)
        Q_EMIT objectWritten();
    // Any task update exports, whatever its state, unlike taskAdded.
    if (m_followingTasks && calendarAuthorized())
        ServiceCall::call(m_calendar, "sync");
}

// Project and context writes only notify; they never export the calendar.
void SyncTriggers::otherWritten()
{
    if (m_followingObjects)
        Q_EMIT objectWritten();
}

// The new occurrence's id comes from the task service's lastCreatedTaskId and is passed as the
// single argument. With no task service set, that id is an invalid value.
void SyncTriggers::repeatedTaskCompleted()
{
    // Only the occurrence just made is exported.
    if (calendarAuthorized())
        ServiceCall::call(m_calendar, "addExplicitTaskToSync", {ServiceCall::call(m_tasks, "lastCreatedTaskId")});
}
