/*
 * Connects the services handed in to the synchronisations and calendar exports they should start.
 * Each setter goes through replace, which emits servicesChanged and answers whether a new non-null
 * service is held, and only then connects that service's signals to the private handlers. A
 * sign-in or registration starts a synchronisation, and the end of a synchronisation queues the
 * calendar export. Task, project and context writes emit objectWritten, and task writes also start
 * the export, but only while the following flags are set. Every calendar step first checks that a
 * calendar is held and authorized.
 */
#include "synctriggers.h"

#include "heldservice.h"
#include "objectrecord.h"

SyncTriggers::SyncTriggers(QObject *parent) : QObject(parent)
{
}

template<typename Service>
bool SyncTriggers::replace(QPointer<Service> &member, Service *service)
{
    // When replaceHeldService reports no change, servicesChanged is not emitted and nothing is
    // connected a second time.
    if (!replaceHeldService(member, service, this))
        return false;
    Q_EMIT servicesChanged();
    // True only for a new non-null service, so callers connect signals only when there is an
    // object to connect to; clearing a service still emits servicesChanged.
    return service != nullptr;
}

SyncManager *SyncTriggers::sync() const
{
    return m_sync;
}

void SyncTriggers::setSync(SyncManager *sync)
{
    if (!replace(m_sync, sync))
        return;
    // A checked login and a new registration both lead to the full synchronisation through
    // signedIn.
    connect(sync, &SyncManager::checkLoginSuccessful, this, &SyncTriggers::signedIn);
    connect(sync, &SyncManager::userRegistered, this, &SyncTriggers::signedIn);
    connect(sync, &SyncManager::activeChanged, this, &SyncTriggers::syncActiveChanged);
}

CalendarManager *SyncTriggers::calendar() const
{
    return m_calendar;
}

void SyncTriggers::setCalendar(CalendarManager *calendar)
{
    // The calendar is only ever called and its signals are not connected, so its result needs no
    // follow-up.
    replace(m_calendar, calendar);
}

TaskHandler *SyncTriggers::tasks() const
{
    return m_tasks;
}

void SyncTriggers::setTasks(TaskHandler *tasks)
{
    if (!replace(m_tasks, tasks))
        return;
    connect(tasks, &TaskHandler::taskAdded, this, &SyncTriggers::taskAdded);
    connect(tasks, &TaskHandler::taskUpdated, this, &SyncTriggers::taskUpdated);
}

ProjectHandler *SyncTriggers::projects() const
{
    return m_projects;
}

void SyncTriggers::setProjects(ProjectHandler *projects)
{
    if (!replace(m_projects, projects))
        return;
    connect(projects, &ProjectHandler::projectAdded, this, &SyncTriggers::otherWritten);
    connect(projects, &ProjectHandler::projectUpdated, this, &SyncTriggers::otherWritten);
}

ContextHandler *SyncTriggers::contexts() const
{
    return m_contexts;
}

void SyncTriggers::setContexts(ContextHandler *contexts)
{
    if (!replace(m_contexts, contexts))
        return;
    connect(contexts, &ContextHandler::contextAdded, this, &SyncTriggers::otherWritten);
    connect(contexts, &ContextHandler::contextUpdated, this, &SyncTriggers::otherWritten);
}

RepeatedTaskHelper *SyncTriggers::repeatedTasks() const
{
    return m_repeatedTasks;
}

void SyncTriggers::setRepeatedTasks(RepeatedTaskHelper *repeatedTasks)
{
    if (replace(m_repeatedTasks, repeatedTasks))
        connect(repeatedTasks, &RepeatedTaskHelper::repeatedTaskCompleted, this, &SyncTriggers::repeatedTaskCompleted);
}

bool SyncTriggers::calendarAuthorized() const
{
    return m_calendar && m_calendar->isAuthorized();
}

void SyncTriggers::syncOrExportCalendar()
{
    // When signed in, only the silent synchronisation starts here; the calendar export comes from
    // syncActiveChanged once it ends. Otherwise the export runs alone.
    if (m_sync && m_sync->isLoggedIn())
        m_sync->startSilent();
    else if (calendarAuthorized())
        m_calendar->sync();
}

void SyncTriggers::signedIn()
{
    m_sync->start();
}

void SyncTriggers::syncActiveChanged()
{
    // Only the switch to inactive, which marks the end of a synchronisation, leads to the export.
    if (!m_sync || m_sync->isActive())
        return;
    // Queued: the update queue writes the changes held during the
    // synchronisation as it hears the same end, and the export takes them along.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (calendarAuthorized())
                m_calendar->sync();
        },
        Qt::QueuedConnection);
}

// Example: a task added with State equal to CompletedObjectState still emits objectWritten while
// following objects, but it starts no export.
void SyncTriggers::taskAdded(const QVariantMap &task)
{
    if (m_followingObjects)
        Q_EMIT objectWritten();
    // A task written as completed has no event to show.
    if (m_followingTasks && task.value(RecordKey::State).toInt() != CompletedObjectState && calendarAuthorized())
        m_calendar->sync();
}

void SyncTriggers::taskUpdated()
{
    if (m_followingObjects)
        Q_EMIT objectWritten();
    // Unlike an added task, an updated task starts the export whatever its state.
    if (m_followingTasks && calendarAuthorized())
        m_calendar->sync();
}

void SyncTriggers::otherWritten()
{
    if (m_followingObjects)
        Q_EMIT objectWritten();
}

// Runs whatever the following flags are; with no task handler, an empty id is passed.
void SyncTriggers::repeatedTaskCompleted()
{
    // Only the occurrence just made is exported.
    if (calendarAuthorized())
        m_calendar->addExplicitTaskToSync(m_tasks ? m_tasks->lastCreatedTaskId() : QString());
}
