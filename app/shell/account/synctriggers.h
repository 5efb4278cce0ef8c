#pragma once

#include "calendarmanager.h"
#include "contexthandler.h"
#include "projecthandler.h"
#include "repeatedtaskhelper.h"
#include "syncmanager.h"
#include "taskhandler.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>

// When the window starts a synchronisation or the calendar export of its own
// accord: on showing, waking and at start-up the one or the other; once the
// start-up has run, the delayed synchronisation after an object is written
// and the calendar export after a task is; a synchronisation with messages
// after a sign-in or a new account, and the calendar export after every
// synchronisation. The services are handed in by the window.
class SyncTriggers : public QObject
{
    Q_OBJECT
    Q_PROPERTY(SyncManager *sync READ sync WRITE setSync NOTIFY servicesChanged)
    Q_PROPERTY(CalendarManager *calendar READ calendar WRITE setCalendar NOTIFY servicesChanged)
    // The handlers whose writes count.
    Q_PROPERTY(TaskHandler *tasks READ tasks WRITE setTasks NOTIFY servicesChanged)
    Q_PROPERTY(ProjectHandler *projects READ projects WRITE setProjects NOTIFY servicesChanged)
    Q_PROPERTY(ContextHandler *contexts READ contexts WRITE setContexts NOTIFY servicesChanged)
    // The repeating tasks' helper: the next occurrence made on a completion.
    Q_PROPERTY(RepeatedTaskHelper *repeatedTasks READ repeatedTasks WRITE setRepeatedTasks NOTIFY servicesChanged)
    // Whether written objects are told (`objectWritten`).
    Q_PROPERTY(bool followingObjects MEMBER m_followingObjects NOTIFY followingChanged)
    // Whether written tasks start the calendar export.
    Q_PROPERTY(bool followingTasks MEMBER m_followingTasks NOTIFY followingChanged)

public:
    explicit SyncTriggers(QObject *parent = nullptr);

    SyncManager *sync() const;
    void setSync(SyncManager *sync);
    CalendarManager *calendar() const;
    void setCalendar(CalendarManager *calendar);
    TaskHandler *tasks() const;
    void setTasks(TaskHandler *tasks);
    ProjectHandler *projects() const;
    void setProjects(ProjectHandler *projects);
    ContextHandler *contexts() const;
    void setContexts(ContextHandler *contexts);
    RepeatedTaskHelper *repeatedTasks() const;
    void setRepeatedTasks(RepeatedTaskHelper *repeatedTasks);

    // Signed in, the silent synchronisation (the calendar follows its end);
    // else the calendar export alone while a calendar is signed in.
    Q_INVOKABLE void syncOrExportCalendar();

Q_SIGNALS:
    void servicesChanged();
    void followingChanged();
    // A task, project, folder or context was added or changed.
    void objectWritten();

private:
    void signedIn();
    void syncActiveChanged();
    void taskAdded(const QVariantMap &task);
    void taskUpdated();
    void otherWritten();
    void repeatedTaskCompleted();
    bool calendarAuthorized() const;
    // Makes `service` the one `member` holds: the previous one is no longer
    // heard. Answers whether it changed.
    template<typename Service>
    bool replace(QPointer<Service> &member, Service *service);

    QPointer<SyncManager> m_sync;
    QPointer<CalendarManager> m_calendar;
    QPointer<TaskHandler> m_tasks;
    QPointer<ProjectHandler> m_projects;
    QPointer<ContextHandler> m_contexts;
    QPointer<RepeatedTaskHelper> m_repeatedTasks;
    bool m_followingObjects = false;
    bool m_followingTasks = false;
};
