#pragma once

#include "settings.h"
#include "treepagetexts.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

class ContextHandler;
class ProjectHandler;
class SortModel;
class TaskHandler;

// What the selected node of a tree page holds: the node, its depth, the IDs
// the window's commands read, and the list the page shows, made by the
// handlers: at the root its folders and projects (or contexts); a folder's
// folders and projects, a project's tasks; a context's contexts and tasks,
// and for "No context" (a context record without an ID) the active tasks
// without one. A list it replaces is freed; the page frees the last one.
// While the list is not held (a kept page behind another) there is none: it
// is freed and made again for the same node when it is held again.
class TreePageSelection : public QObject
{
    Q_OBJECT
    // Contexts (true) or folders and projects (false).
    Q_PROPERTY(bool contexts READ contexts WRITE setContexts NOTIFY contextsChanged)
    // The handlers that make the lists (TaskHandler, ProjectHandler, ContextHandler).
    Q_PROPERTY(TaskHandler *taskHandler READ taskHandler WRITE setTaskHandler NOTIFY handlersChanged)
    Q_PROPERTY(ProjectHandler *projectHandler READ projectHandler WRITE setProjectHandler NOTIFY handlersChanged)
    Q_PROPERTY(ContextHandler *contextHandler READ contextHandler WRITE setContextHandler NOTIFY handlersChanged)
    // The selected record; null at the root.
    Q_PROPERTY(QVariant node READ node NOTIFY nodeChanged)
    // The depth of the selected folder or context; a project keeps the depth
    // of the node selected before it.
    Q_PROPERTY(int level READ level NOTIFY selectionChanged)
    Q_PROPERTY(QString projectId READ projectId NOTIFY selectionChanged)
    Q_PROPERTY(QString folderId READ folderId NOTIFY selectionChanged)
    Q_PROPERTY(QString contextId READ contextId NOTIFY selectionChanged)
    Q_PROPERTY(bool noContext READ noContext NOTIFY selectionChanged)
    Q_PROPERTY(SortModel *listModel READ listModel NOTIFY listModelChanged)
    Q_PROPERTY(bool listHeld READ listHeld WRITE setListHeld NOTIFY listHeldChanged)
    // The projects whose chains head the groups of "No context", read when it is selected.
    Q_PROPERTY(QVariantList projects READ projects NOTIFY selectionChanged)

public:
    // The recent projects are kept in settings.
    explicit TreePageSelection(QObject *parent = nullptr, Settings *settings = Settings::instance());
    ~TreePageSelection() override;

    bool contexts() const;
    void setContexts(bool contexts);
    TaskHandler *taskHandler() const;
    void setTaskHandler(TaskHandler *handler);
    ProjectHandler *projectHandler() const;
    void setProjectHandler(ProjectHandler *handler);
    ContextHandler *contextHandler() const;
    void setContextHandler(ContextHandler *handler);
    QVariant node() const;
    int level() const;
    QString projectId() const;
    QString folderId() const;
    QString contextId() const;
    bool noContext() const;
    SortModel *listModel() const;
    bool listHeld() const;
    void setListHeld(bool held);
    QVariantList projects() const;

    // Takes a tree record (or nothing, for the root) as the selected node and
    // makes its list; a project selected joins the recent projects.
    Q_INVOKABLE void select(const QVariant &node);
    // The record stored anew replaces the selected node's when it is that
    // node; returns whether it was.
    Q_INVOKABLE bool refresh(const QVariant &record);
    // The line above the list: a project's tasks, a folder's (or the root's)
    // folders and projects, a context's contexts and tasks; none for "No context".
    Q_INVOKABLE QString summary() const;

Q_SIGNALS:
    void contextsChanged();
    void handlersChanged();
    void nodeChanged();
    // A node was selected (not when its record was only stored anew).
    void selectionChanged();
    void listModelChanged();
    void listHeldChanged();

private:
    // The list of the node selected, made by its handler.
    SortModel *makeList() const;
    void setListModel(SortModel *model);

    Settings *m_settings;
    bool m_contexts = false;
    QPointer<TaskHandler> m_tasks;
    QPointer<ProjectHandler> m_projects;
    QPointer<ContextHandler> m_contextHandler;
    QVariantMap m_node;
    int m_level = 0;
    QString m_projectId;
    QString m_folderId;
    QString m_contextId;
    bool m_noContext = false;
    QPointer<SortModel> m_listModel;
    bool m_listHeld = true;
    QVariantList m_projectList;
    TreePageTexts m_texts;
};
