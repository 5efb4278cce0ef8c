#pragma once

#include "databasehandler.h"
#include "predefineddatahelper.h"

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>

class Clipboard;
class SortModel;
class TreePageSelection;
class TreeSelection;
class TreeSortModel;
class UpdateQueue;

// The decisions of a tree page (the projects' or the contexts') that rest on
// the data: which nodes open before a node is selected, which list rows open
// their node, whether a dragged row may land on a tree row and what its drop
// does; and the page's commands on a node: copy, open from the list, remove
// from the list's header, and the tree sorted again after a list row moved.
// Where the page has to act (select a node, ask a question, send a usage
// event) it is told by a signal.
class TreePageController : public QObject
{
    Q_OBJECT
    // Contexts (true) or folders and projects (false).
    Q_PROPERTY(bool contexts READ contexts WRITE setContexts NOTIFY contextsChanged)
    // The page's tree sort model (moveItem, sort) and list model (sort).
    Q_PROPERTY(TreeSortModel *treeModel READ treeModel WRITE setTreeModel NOTIFY modelsChanged)
    Q_PROPERTY(SortModel *listModel READ listModel WRITE setListModel NOTIFY modelsChanged)
    // What the page shows (its node), its tree's selection, the clipboard,
    // the update queue that writes a drop, and the page's usage area ("PR",
    // "CO").
    Q_PROPERTY(TreePageSelection *selection READ selection WRITE setSelection NOTIFY partsChanged)
    Q_PROPERTY(TreeSelection *treeSelection READ treeSelection WRITE setTreeSelection NOTIFY partsChanged)
    Q_PROPERTY(Clipboard *clipboard READ clipboard WRITE setClipboard NOTIFY partsChanged)
    Q_PROPERTY(UpdateQueue *updater READ updater WRITE setUpdater NOTIFY partsChanged)
    Q_PROPERTY(QString analyticsArea MEMBER m_analyticsArea NOTIFY partsChanged)
    // True while the tree is sorted again after a list row moved.
    Q_PROPERTY(bool sorting READ sorting NOTIFY sortingChanged)

public:
    // A record by its ID; an empty map when there is none.
    using Lookup = std::function<QVariantMap(const QString &)>;

    // Records are read from store, which must outlive the controller; One
    // Step Actions is told by predefined.
    explicit TreePageController(QObject *parent = nullptr, DatabaseHandler *store = DatabaseHandler::instance(),
                                PredefinedDataHelper *predefined = PredefinedDataHelper::instance());

    bool contexts() const;
    void setContexts(bool contexts);
    // Records read elsewhere than in the store (a test's own).
    void setLookup(const Lookup &lookup);
    TreeSortModel *treeModel() const;
    void setTreeModel(TreeSortModel *model);
    SortModel *listModel() const;
    void setListModel(SortModel *model);
    TreePageSelection *selection() const;
    void setSelection(TreePageSelection *selection);
    TreeSelection *treeSelection() const;
    void setTreeSelection(TreeSelection *selection);
    Clipboard *clipboard() const;
    void setClipboard(Clipboard *clipboard);
    UpdateQueue *updater() const;
    void setUpdater(UpdateQueue *updater);
    bool sorting() const;

    // The object of the page's kind with the ID; an empty map when there is none.
    Q_INVOKABLE QVariantMap objectById(const QString &id) const;
    // The IDs of the object's ancestors as stored now, nearest first; a parent
    // cycle (from the server or an edit) ends the walk. Anything but a record
    // has none.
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
    // The field a list row, told by its drag key ("task", "project",
    // "folder", "context"), takes from a tree row of this page when dropped
    // on it ("PARENT" or "CONTEXT"); empty for a tree row, which the page
    // reorders among its siblings instead, and for a row this tree does not
    // hold.
    Q_INVOKABLE QString dropField(const QVariant &dragKey) const;
    // The row dragged (its record, drag key and index in the tree) dropped
    // on the tree row target at targetIndex: a list row moves under the
    // target (its record read from the store as the drop lands, written
    // through the update queue), a tree row takes the target's place among
    // its siblings; then the list is sorted again. A refused drop changes
    // nothing.
    Q_INVOKABLE void drop(const QVariant &target, int targetIndex, const QVariant &dragged, const QVariant &dragKey,
                          const QVariant &draggedIndex);
    // The object onto the clipboard, with the usage event "COPY_<KIND>"
    // under category.
    Q_INVOKABLE void copyToClipboard(const QVariant &object, const QString &category);
    // A folder, project or context row of the list (listItem) opens its node
    // in the tree ("No context" its last row), with the usage event of
    // openAction under the area's "_LIST"; a row that does not open does
    // nothing. A folder's row is told by folderRowOpened.
    Q_INVOKABLE void openListRow(const QVariant &object, QObject *listItem = nullptr);
    // After a list row moved: the tree is sorted again and the node the page
    // showed is selected again by its ID, without a selection signal.
    Q_INVOKABLE void resortTreeModel();
    // The question before an object goes with all it holds, told by
    // removalAsked with accepted as the user's yes. "No context" and One
    // Step Actions are never asked for.
    Q_INVOKABLE void askToRemove(const QVariant &object, const QJSValue &accepted);
    // Whether askToRemove asks for the object: a record of the store that
    // is neither "No context" nor One Step Actions.
    Q_INVOKABLE bool removable(const QVariant &object) const;
    // The user's yes to askToRemove: the object with the ID, read again from
    // the store, goes through the update queue (removeProject,
    // removeContext). False when it is gone meanwhile or never goes.
    Q_INVOKABLE bool removeById(const QString &id);
    // The node the page shows, from the list's header: asked first
    // (headerRemovalAsked), then removed by removeAskedFromHeader through
    // the update queue updater.
    Q_INVOKABLE void removeSelectedFromHeader(UpdateQueue *updater);
    // The user's yes to the header's question: the object asked about, read
    // again from the store, goes through the update queue (removeProject,
    // removeContext); the tree row above the current one is selected by its
    // ID (the tree reads itself anew when the object goes), and the usage
    // event names the kind removed. An object gone meanwhile is left alone.
    Q_INVOKABLE void removeAskedFromHeader();
    // After a change in the store: when the node the page shows is gone from
    // it (removed itself, or with a folder or context above it), the page
    // turns to the root and the tree keeps no current row, without a
    // selection signal. One Step Actions and "No context" never go.
    Q_INVOKABLE void releaseRemovedNode();

Q_SIGNALS:
    void contextsChanged();
    void modelsChanged();
    void partsChanged();
    void sortingChanged();
    // The page selects node in its tree and reports the selection; node is a
    // record, or "nocontext" for the tree's last row.
    void nodeRequested(const QVariant &node);
    // A folder's list row opened its node.
    void folderRowOpened(QObject *listItem);
    // The page asks the question; the user's yes calls accepted.
    void removalAsked(const QString &title, const QString &question, const QJSValue &accepted);
    // The page asks the question; the user's yes calls removeAskedFromHeader.
    void headerRemovalAsked(const QString &title, const QString &question);
    void usageEvent(const QString &category, const QString &action);

private:
    QString parentOf(const QString &id) const;
    // The title and text of the question before the record goes; empty for
    // what is never asked for.
    QVariantMap removalQuestion(const QVariantMap &record) const;
    void setSorting(bool sorting);

    DatabaseHandler *m_store;
    PredefinedDataHelper *m_predefined;
    bool m_contexts = false;
    bool m_sorting = false;
    Lookup m_lookup;
    QPointer<TreeSortModel> m_treeModel;
    QPointer<SortModel> m_listModel;
    QPointer<TreePageSelection> m_selection;
    QPointer<TreeSelection> m_treeSelection;
    QPointer<Clipboard> m_clipboard;
    QPointer<UpdateQueue> m_updater;
    QString m_analyticsArea;
    // The object the header's question is about, and who removes it.
    QString m_askedId;
    QPointer<UpdateQueue> m_askedUpdater;
};
