#pragma once

#include "contexthandler.h"
#include "projecthandler.h"
#include "taskhandler.h"
#include "taskreminders.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>

// What the new-object popups store: the fields of the popup's form, checked
// first. A refusal (a missing name, the dates in the wrong order, the store
// not taking the record) is told through refused() or writeFailed(), and
// the popup stays with what was typed.
//
// The fields, as the popup's document reads them from its form: "name",
// "memo", "start" and "due" where the kind has dates; a task's "projectId",
// "contextId" and "period"; a project's "parentFolderId", "contextId" and
// "state"; a folder's and a context's "parentId".
class NewObjectSave : public QObject
{
    Q_OBJECT
    Q_PROPERTY(TaskHandler *tasks MEMBER m_tasks NOTIFY servicesChanged)
    Q_PROPERTY(ProjectHandler *projects MEMBER m_projects NOTIFY servicesChanged)
    Q_PROPERTY(ContextHandler *contexts MEMBER m_contexts NOTIFY servicesChanged)

public:
    explicit NewObjectSave(QObject *parent = nullptr);
    ~NewObjectSave() override;

    // Each answers whether the object was stored. A task's chosen reminders
    // are scheduled once it is (`notificationLimit` 0: no limit).
    Q_INVOKABLE bool createTask(const QVariantMap &fields, TaskReminders *reminders, int notificationLimit);
    Q_INVOKABLE bool createProject(const QVariantMap &fields);
    Q_INVOKABLE bool createFolder(const QVariantMap &fields);
    Q_INVOKABLE bool createContext(const QVariantMap &fields);

    // The records, with the name and the memo trimmed and the dates only
    // where they are set.
    static QVariantMap taskRecord(const QVariantMap &fields);
    static QVariantMap projectRecord(const QVariantMap &fields);
    static QVariantMap folderRecord(const QVariantMap &fields);
    static QVariantMap contextRecord(const QVariantMap &fields);

Q_SIGNALS:
    void servicesChanged();
    // The input is refused: the message dialog's title and text.
    void refused(const QString &title, const QString &message);
    // The store did not take the record; the store's own reason is to be said.
    void writeFailed();

private:
    // Says the refusal; answers whether there was one.
    bool refusedBy(const QString &error);
    // Says a write failure; answers whether the record was stored.
    bool stored(bool written);

    QPointer<TaskHandler> m_tasks;
    QPointer<ProjectHandler> m_projects;
    QPointer<ContextHandler> m_contexts;
};
