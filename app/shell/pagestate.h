#pragma once

#include <QObject>
#include <QPointer>
#include <QVariantList>

// What the window reads of a page for its commands, with the page's
// defaults while it lacks a member: its edit panel and selection, its
// current project, context and tree level and its navigation panel. Follows
// the page's own change signals. (The current record of a list page is its
// controller's.)
class PageState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject *page READ page WRITE setPage NOTIFY pageChanged)
    Q_PROPERTY(bool editActive READ editActive NOTIFY changed)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY changed)
    Q_PROPERTY(bool hasTreeSelection READ hasTreeSelection NOTIFY changed)
    Q_PROPERTY(bool hasNavigation READ hasNavigation NOTIFY changed)
    Q_PROPERTY(bool navigationPanelShown READ navigationPanelShown NOTIFY changed)
    Q_PROPERTY(QString currentProjectId READ currentProjectId NOTIFY changed)
    Q_PROPERTY(QString currentContextId READ currentContextId NOTIFY changed)
    Q_PROPERTY(int currentTreeLevel READ currentTreeLevel NOTIFY changed)
    Q_PROPERTY(bool currentItemIsNoContext READ currentItemIsNoContext NOTIFY changed)
    // The page lists tasks to print or export; read again when its rows change.
    Q_PROPERTY(bool hasTasks READ hasTasks NOTIFY changed)

public:
    explicit PageState(QObject *parent = nullptr);

    QObject *page() const;
    void setPage(QObject *page);
    bool editActive() const;
    bool hasSelection() const;
    bool hasTreeSelection() const;
    bool hasNavigation() const;
    bool navigationPanelShown() const;
    QString currentProjectId() const;
    QString currentContextId() const;
    int currentTreeLevel() const;
    bool currentItemIsNoContext() const;
    bool hasTasks() const;

    // The page's getCurrentTasks(), or none where it has no such list.
    Q_INVOKABLE QVariantList currentTasks() const;
    // A click on the section already shown: the page's resetSelection()
    // where it has one; other pages keep their selection.
    Q_INVOKABLE void resetSelection();

Q_SIGNALS:
    void pageChanged();
    void changed();

private Q_SLOTS:
    void refresh();
    void refreshTasks();

private:
    QVariant pageValue(const char *name) const;
    bool pageListsTasks() const;
    void watch(QObject *object, const QList<const char *> &names, const char *slot);

    QPointer<QObject> m_page;
    bool m_hasTasks = false;
};
