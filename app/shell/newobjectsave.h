#pragma once

#include <QObject>
#include <QPointer>
#include <QVariantMap>

// What the new-object popups store: the record of the popup's form, checked
// first. A refusal (a missing name, the dates in the wrong order, the store
// not taking the record) is said in a message, and the popup stays with
// what was typed. The form is read through the properties its document
// publishes; the popup helper and the handlers are handed in by the popup
// (a test may hand in stand-ins) and called by their methods' names.
class NewObjectSave : public QObject
{
    Q_OBJECT
    // Says the refusals ("showMessageDialog", "showWriteError").
    Q_PROPERTY(QObject *popups MEMBER m_popups NOTIFY servicesChanged)
    // Store the records ("createTask" and "lastCreatedTaskId";
    // "createProject" and "createFolder"; "createContext").
    Q_PROPERTY(QObject *tasks MEMBER m_tasks NOTIFY servicesChanged)
    Q_PROPERTY(QObject *projects MEMBER m_projects NOTIFY servicesChanged)
    Q_PROPERTY(QObject *contexts MEMBER m_contexts NOTIFY servicesChanged)

public:
    explicit NewObjectSave(QObject *parent = nullptr);

    // Each answers whether the object was stored. A task's chosen reminders
    // are scheduled once it is (`notificationLimit` 0: no limit).
    Q_INVOKABLE bool createTask(QObject *form, int notificationLimit);
    Q_INVOKABLE bool createProject(QObject *form);
    Q_INVOKABLE bool createFolder(QObject *form);
    Q_INVOKABLE bool createContext(QObject *form);

    // The records, with the name and the memo trimmed and the dates only
    // where they are set.
    static QVariantMap taskRecord(QObject *form);
    static QVariantMap projectRecord(QObject *form);
    static QVariantMap folderRecord(QObject *form);
    static QVariantMap contextRecord(QObject *form);

Q_SIGNALS:
    void servicesChanged();

private:
    // Says the refusal; answers whether there was one.
    bool refused(const QString &error) const;
    bool store(QObject *handler, const char *method, const QVariantMap &record) const;

    QPointer<QObject> m_popups;
    QPointer<QObject> m_tasks;
    QPointer<QObject> m_projects;
    QPointer<QObject> m_contexts;
};
