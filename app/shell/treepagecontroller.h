#pragma once

#include "databasehandler.h"

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>

// The decisions of a tree page (the projects' or the contexts') that rest on
// the data: which nodes open before a node is selected, which list rows open
// their node, whether a dragged row may land on a tree row and what its drop
// does; and the page's commands on a node: copy, open from the list, and the
// tree sorted again after a list row moved.
class TreePageController : public QObject
{
    Q_OBJECT
    // Contexts (true) or folders and projects (false).
    Q_PROPERTY(bool contexts READ contexts WRITE setContexts NOTIFY contextsChanged)
    // The page's tree sort model (moveItem) and list model (sort).
    Q_PROPERTY(QObject *treeModel READ treeModel WRITE setTreeModel NOTIFY modelsChanged)
    Q_PROPERTY(QObject *listModel READ listModel WRITE setListModel NOTIFY modelsChanged)
    // The page (its selectTreeItem, lastDoubleClickedItem,
    // treeInProcessOfSorting and selectedObject), its tree's selection
    // (selectById), the clipboard (object), the usage events (sendEvent) and
    // the page's usage area ("PR", "CO").
    Q_PROPERTY(QObject *page MEMBER m_page NOTIFY partsChanged)
    Q_PROPERTY(QObject *treeSelection MEMBER m_treeSelection NOTIFY partsChanged)
    Q_PROPERTY(QObject *clipboard MEMBER m_clipboard NOTIFY partsChanged)
    Q_PROPERTY(QObject *analytics MEMBER m_analytics NOTIFY partsChanged)
    Q_PROPERTY(QString analyticsArea MEMBER m_analyticsArea NOTIFY partsChanged)
    // The popup layer (showQuestionDialog).
    Q_PROPERTY(QObject *popups MEMBER m_popups NOTIFY partsChanged)

public:
    // A record by its ID; an empty map when there is none.
    using Lookup = std::function<QVariantMap(const QString &)>;

    // Records are read from store, which must outlive the controller.
    explicit TreePageController(QObject *parent = nullptr, DatabaseHandler *store = DatabaseHandler::instance());

    bool contexts() const;
    void setContexts(bool contexts);
    // Records read elsewhere than in the store (a test's own).
    void setLookup(const Lookup &lookup);
    QObject *treeModel() const;
    void setTreeModel(QObject *model);
    QObject *listModel() const;
    void setListModel(QObject *model);

    // The object of the page's kind with the ID; an empty map when there is none.
    Q_INVOKABLE QVariantMap objectById(const QString &id) const;
    // The IDs of the object's ancestors, nearest first; a parent cycle (from
    // the server or an edit) ends the walk. Anything but a record has none.
    Q_INVOKABLE QStringList ancestorIds(const QVariant &object) const;
    // Whether the record dragged must not land on the tree row target: One
    // Step Actions and "No context" take nothing, and a folder or context
    // never goes into itself or below itself. Without a target nothing is
    // refused.
    Q_INVOKABLE bool refusesDrop(const QVariant &target, const QVariant &dragged) const;
    // The usage event's action for a list row that opens its node in the
    // tree ("OPEN_FOLDER", "OPEN_PROJECT", "OPEN_ONE_STEP_ACTIONS",
    // "OPEN_CONTEXT", "OPEN_NO_CONTEXT"); empty for a row that does not open:
    // a task, a completed project, an object of the other tree.
    Q_INVOKABLE QString openAction(const QVariant &row) const;
    // The operation of a list row, told by its drag key ("task", "project",
    // "folder", "context"), that moves it under a tree row of this page
    // ("changeParent", "changeParentFolder", "changeContext",
    // "changeParentContext"); empty for a tree row, which the page reorders
    // among its siblings instead, and for a row this tree does not hold.
    Q_INVOKABLE QString dropMove(const QVariant &dragKey) const;
    // The row source (its rowObject, dragKey and currentItemIndex) dropped
    // on the tree row target at targetIndex: a list row moves under the
    // target through its own operation (dropMove), a tree row takes the
    // target's place among its siblings; then the list is sorted again. A
    // refused drop changes nothing.
    Q_INVOKABLE void drop(const QVariant &target, int targetIndex, QObject *source);
    // The object onto the clipboard, with the usage event "COPY_<KIND>"
    // under category.
    Q_INVOKABLE void copyToClipboard(const QVariant &object, const QString &category);
    // A folder, project or context row of the list (listItem) opens its node
    // in the tree ("No context" its last row), with the usage event of
    // openAction under the area's "_LIST"; a row that does not open does
    // nothing. The folder's row is kept as the page's lastDoubleClickedItem.
    Q_INVOKABLE void openListRow(const QVariant &object, QObject *listItem = nullptr);
    // After a list row moved: the tree is sorted again and the node the page
    // showed is selected again by its ID, without a selection signal.
    Q_INVOKABLE void resortTreeModel();
    // The question before an object goes with all it holds; the user's yes
    // calls accepted. "No context" and One Step Actions are never asked for.
    Q_INVOKABLE void askToRemove(const QVariant &object, const QJSValue &accepted);
    // The node the page shows, from the list's header: asked first, then
    // removed by removeFromHeader through the update queue updater.
    Q_INVOKABLE void removeSelectedFromHeader(QObject *updater);
    // The object goes through the update queue (removeProject,
    // removeContext); the tree row above the current one is selected by its
    // ID (the tree reads itself anew when the object goes), and the usage
    // event names the kind removed.
    Q_INVOKABLE void removeFromHeader(const QVariant &object, QObject *updater);

Q_SIGNALS:
    void contextsChanged();
    void modelsChanged();
    void partsChanged();

private:
    QString parentOf(const QString &id) const;

    DatabaseHandler *m_store;
    bool m_contexts = false;
    Lookup m_lookup;
    QPointer<QObject> m_treeModel;
    QPointer<QObject> m_listModel;
    QPointer<QObject> m_page;
    QPointer<QObject> m_treeSelection;
    QPointer<QObject> m_clipboard;
    QPointer<QObject> m_analytics;
    QString m_analyticsArea;
    QPointer<QObject> m_popups;
};
