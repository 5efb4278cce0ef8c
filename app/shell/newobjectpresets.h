#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

// What a new-object popup's form starts with, from where the popup was
// opened: the project, context and due date of a new task, the folder of a
// new project. A preset reaches the form when both exist, whichever comes
// first, and again whenever it changes; an empty one is left out. The form
// is a document, called by its functions' names (setProjectId, setContextId,
// setDueDateTime, setParentFolderId).
class NewObjectPresets : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject *form READ form WRITE setForm NOTIFY formChanged)
    Q_PROPERTY(QString projectId READ projectId WRITE setProjectId NOTIFY projectIdChanged)
    Q_PROPERTY(QString contextId READ contextId WRITE setContextId NOTIFY contextIdChanged)
    // A wall-clock value; no date is left out.
    Q_PROPERTY(QVariant dueDateTime READ dueDateTime WRITE setDueDateTime NOTIFY dueDateTimeChanged)
    Q_PROPERTY(QString parentFolderId READ parentFolderId WRITE setParentFolderId NOTIFY parentFolderIdChanged)

public:
    explicit NewObjectPresets(QObject *parent = nullptr);

    QObject *form() const;
    void setForm(QObject *form);
    QString projectId() const;
    void setProjectId(const QString &id);
    QString contextId() const;
    void setContextId(const QString &id);
    QVariant dueDateTime() const;
    void setDueDateTime(const QVariant &value);
    QString parentFolderId() const;
    void setParentFolderId(const QString &id);

Q_SIGNALS:
    void formChanged();
    void projectIdChanged();
    void contextIdChanged();
    void dueDateTimeChanged();
    void parentFolderIdChanged();

private:
    void applyProjectId();
    void applyContextId();
    void applyDueDateTime();
    void applyParentFolderId();

    QPointer<QObject> m_form;
    QString m_projectId;
    QString m_contextId;
    QVariant m_dueDateTime;
    QString m_parentFolderId;
};
