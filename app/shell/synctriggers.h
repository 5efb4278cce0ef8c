#pragma once

#include <QObject>
#include <QPointer>
#include <QVariantMap>

#include "signalrelay.h"

// When the window starts a synchronisation or the calendar export of its own
// accord: on showing, waking and at start-up the one or the other; once the
// start-up has run, the delayed synchronisation after an object is written
// and the calendar export after a task is; a synchronisation with messages
// after a sign-in or a new account, and the calendar export after every
// synchronisation. The services are handed in by the window (a test may hand
// in stand-ins) and heard by their signals' names.
class SyncTriggers : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject *sync READ sync WRITE setSync NOTIFY servicesChanged)
    Q_PROPERTY(QObject *calendar MEMBER m_calendar NOTIFY servicesChanged)
    // The handlers whose writes count.
    Q_PROPERTY(QObject *tasks READ tasks WRITE setTasks NOTIFY servicesChanged)
    Q_PROPERTY(QObject *projects READ projects WRITE setProjects NOTIFY servicesChanged)
    Q_PROPERTY(QObject *contexts READ contexts WRITE setContexts NOTIFY servicesChanged)
    // The repeating tasks' helper: the next occurrence made on a completion.
    Q_PROPERTY(QObject *repeatedTasks READ repeatedTasks WRITE setRepeatedTasks NOTIFY servicesChanged)
    // Whether written objects are told (`objectWritten`).
    Q_PROPERTY(bool followingObjects MEMBER m_followingObjects NOTIFY followingChanged)
    // Whether written tasks start the calendar export.
    Q_PROPERTY(bool followingTasks MEMBER m_followingTasks NOTIFY followingChanged)

public:
    explicit SyncTriggers(QObject *parent = nullptr);

    QObject *sync() const;
    void setSync(QObject *sync);
    QObject *tasks() const;
    void setTasks(QObject *tasks);
    QObject *projects() const;
    void setProjects(QObject *projects);
    QObject *contexts() const;
    void setContexts(QObject *contexts);
    QObject *repeatedTasks() const;
    void setRepeatedTasks(QObject *repeatedTasks);

    // Signed in, the silent synchronisation (the calendar follows its end);
    // else the calendar export alone while a calendar is signed in.
    Q_INVOKABLE void syncOrExportCalendar();

Q_SIGNALS:
    void servicesChanged();
    void followingChanged();
    // A task, project, folder or context was added or changed.
    void objectWritten();

private Q_SLOTS:
    void signedIn();
    void syncActiveChanged();
    void taskAdded(const QVariantMap &task);
    void taskUpdated();
    void otherWritten();
    void repeatedTaskCompleted();

private:
    bool calendarAuthorized() const;
    void replace(QPointer<QObject> &member, QObject *service, const SignalRelay::Routes &routes);

    QPointer<QObject> m_sync;
    QPointer<QObject> m_calendar;
    QPointer<QObject> m_tasks;
    QPointer<QObject> m_projects;
    QPointer<QObject> m_contexts;
    QPointer<QObject> m_repeatedTasks;
    bool m_followingObjects = false;
    bool m_followingTasks = false;
};
