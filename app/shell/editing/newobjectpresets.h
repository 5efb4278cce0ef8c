#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

// What a new-object popup's form starts with, from where the popup was
// opened: the project, context and due date of a new task, the folder of a
// new project. A preset is given out once the form is shown, whichever
// comes first, and again whenever it changes; an empty one is left out. The
// popup's document hands each one to its form.
class NewObjectPresets : public QObject
{
    Q_OBJECT
    // The popup's form exists: the presets may reach it.
    Q_PROPERTY(bool formShown READ formShown WRITE setFormShown NOTIFY formShownChanged)
    Q_PROPERTY(QString projectId READ projectId WRITE setProjectId NOTIFY projectIdChanged)
    Q_PROPERTY(QString contextId READ contextId WRITE setContextId NOTIFY contextIdChanged)
    // A wall-clock value; no date is left out.
    Q_PROPERTY(QVariant dueDateTime READ dueDateTime WRITE setDueDateTime NOTIFY dueDateTimeChanged)
    Q_PROPERTY(QString parentFolderId READ parentFolderId WRITE setParentFolderId NOTIFY parentFolderIdChanged)

public:
    explicit NewObjectPresets(QObject *parent = nullptr);

    bool formShown() const;
    void setFormShown(bool shown);
    QString projectId() const;
    void setProjectId(const QString &id);
    QString contextId() const;
    void setContextId(const QString &id);
    QVariant dueDateTime() const;
    void setDueDateTime(const QVariant &value);
    QString parentFolderId() const;
    void setParentFolderId(const QString &id);

Q_SIGNALS:
    void formShownChanged();
    void projectIdChanged();
    void contextIdChanged();
    void dueDateTimeChanged();
    void parentFolderIdChanged();
    // The form is to take the preset.
    void projectPreset(const QString &id);
    void contextPreset(const QString &id);
    void dueDateTimePreset(const QVariant &value);
    void parentFolderPreset(const QString &id);

private:
    void applyProjectId();
    void applyContextId();
    void applyDueDateTime();
    void applyParentFolderId();

    bool m_formShown = false;
    QString m_projectId;
    QString m_contextId;
    QVariant m_dueDateTime;
    QString m_parentFolderId;
};
