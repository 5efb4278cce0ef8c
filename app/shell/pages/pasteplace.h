#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QVariantMap>

class ContextHandler;
class ProjectHandler;
class TaskHandler;

// Where a page's paste puts the clipboard's record, and the write it makes. A
// project (the inbox too) takes tasks; the daily plan takes tasks, due on its
// day at the default due time; a folder or the root takes copies of folders
// and projects; a context or "No context" takes tasks, and a context also
// contexts.
//
// The handlers are the ones the documents see under their class names; a
// test may set others.
class PastePlace : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(Kind kind READ kind WRITE setKind NOTIFY kindChanged)
    // The project, folder ("" for the root) or context ("" for the root or
    // "No context") the record goes into.
    Q_PROPERTY(QString parentId READ parentId WRITE setParentId NOTIFY parentIdChanged)
    // A context place: "No context" is chosen.
    Q_PROPERTY(bool noContext READ noContext WRITE setNoContext NOTIFY noContextChanged)
    // A day place: its calendar day and the "H:MM" time a pasted task is due at.
    Q_PROPERTY(QDateTime day READ day WRITE setDay NOTIFY dayChanged)
    Q_PROPERTY(QString dueTime READ dueTime WRITE setDueTime NOTIFY dueTimeChanged)

public:
    enum Kind { ProjectPlace, DayPlace, FolderPlace, ContextPlace };
    Q_ENUM(Kind)

    explicit PastePlace(QObject *parent = nullptr);
    ~PastePlace() override;

    Kind kind() const;
    void setKind(Kind kind);
    QString parentId() const;
    void setParentId(const QString &parentId);
    bool noContext() const;
    void setNoContext(bool noContext);
    QDateTime day() const;
    void setDay(const QDateTime &day);
    QString dueTime() const;
    void setDueTime(const QString &time);

    void setHandlers(TaskHandler *tasks, ProjectHandler *projects, ContextHandler *contexts);

    // Writes a copy of the record here: {"written", "failed", "refused"}.
    // refused is the text that says what the place takes when the record is
    // of another kind; failed, that the store did not write it. A record
    // without a name (nothing copied) writes nothing and says nothing.
    Q_INVOKABLE QVariantMap paste(const QVariantMap &record) const;

    void classBegin() override;
    void componentComplete() override;

Q_SIGNALS:
    void kindChanged();
    void parentIdChanged();
    void noContextChanged();
    void dayChanged();
    void dueTimeChanged();

private:
    bool write(QVariantMap record) const;

    Kind m_kind = ProjectPlace;
    QString m_parentId;
    bool m_noContext = false;
    QDateTime m_day;
    QString m_dueTime;
    QPointer<TaskHandler> m_tasks;
    QPointer<ProjectHandler> m_projects;
    QPointer<ContextHandler> m_contexts;
};
