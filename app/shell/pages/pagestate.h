#pragma once

#include "sortmodel.h"

#include <QAbstractItemModel>
#include <QObject>
#include <QPointer>
#include <QVariantList>

// What the window reads of a page for its commands: its edit panel and
// selection, its current project, context and tree level, its navigation
// panel and the tasks it prints and exports. The window's document binds
// these from the page shown (each at its default where the page lacks the
// member). (The current record of a list page is its controller's.)
class PageState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool hasPage MEMBER m_hasPage NOTIFY changed)
    Q_PROPERTY(bool editActive MEMBER m_editActive NOTIFY changed)
    Q_PROPERTY(bool hasSelection MEMBER m_hasSelection NOTIFY changed)
    Q_PROPERTY(bool hasTreeSelection MEMBER m_hasTreeSelection NOTIFY changed)
    Q_PROPERTY(bool hasNavigation MEMBER m_hasNavigation NOTIFY changed)
    Q_PROPERTY(bool navigationPanelShown MEMBER m_navigationPanelShown NOTIFY changed)
    Q_PROPERTY(QString currentProjectId MEMBER m_currentProjectId NOTIFY changed)
    Q_PROPERTY(QString currentContextId MEMBER m_currentContextId NOTIFY changed)
    Q_PROPERTY(int currentTreeLevel MEMBER m_currentTreeLevel NOTIFY changed)
    Q_PROPERTY(bool currentItemIsNoContext MEMBER m_currentItemIsNoContext NOTIFY changed)
    // The page's rows: a sort model's tasks are what it prints and exports
    // while exportsTasks holds; a page of other rows exports none.
    Q_PROPERTY(QAbstractItemModel *model READ model WRITE setModel NOTIFY changed)
    Q_PROPERTY(bool exportsTasks MEMBER m_exportsTasks NOTIFY changed)
    // The rows the page shows; the tasks are asked for again when it changes.
    Q_PROPERTY(int itemCount READ itemCount WRITE setItemCount NOTIFY changed)
    // The page lists tasks to print or export.
    Q_PROPERTY(bool hasTasks READ hasTasks NOTIFY changed)

public:
    explicit PageState(QObject *parent = nullptr);

    bool hasPage() const;
    bool editActive() const;
    bool hasSelection() const;
    bool hasTreeSelection() const;
    bool navigationPanelShown() const;
    QString currentProjectId() const;
    QString currentContextId() const;
    int currentTreeLevel() const;
    bool currentItemIsNoContext() const;
    QAbstractItemModel *model() const;
    void setModel(QAbstractItemModel *model);
    int itemCount() const;
    void setItemCount(int count);
    bool hasTasks() const;

    // The tasks the page prints and exports, in its order; none where it has
    // no such list.
    Q_INVOKABLE QVariantList currentTasks() const;

Q_SIGNALS:
    void changed();

private:
    // Asked of the model only when the rows or the model changed: between a
    // reload of the store and the rows following it, the model's records are
    // gone, and other members of the page change meanwhile.
    void readTasks();

    bool m_hasPage = false;
    bool m_editActive = false;
    bool m_hasSelection = false;
    bool m_hasTreeSelection = false;
    bool m_hasNavigation = false;
    bool m_navigationPanelShown = false;
    QString m_currentProjectId;
    QString m_currentContextId;
    int m_currentTreeLevel = 0;
    bool m_currentItemIsNoContext = false;
    QPointer<QAbstractItemModel> m_model;
    QPointer<SortModel> m_tasks;
    bool m_exportsTasks = false;
    int m_itemCount = 0;
    bool m_tasksListed = false;
};
