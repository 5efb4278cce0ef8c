#pragma once

#include <QJSValue>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariant>

class SortModel;
class UpdateQueue;

// The selection of a tree view: its current row, which mirrors the view's,
// and the rows chosen with Ctrl and Shift, kept in ascending order. The view
// hands each click on a row to it; where the user should learn of a new
// current row it emits itemSelected() or itemDeselected() after the change.
// It also folds rows through the tree model and orders a removal.
class TreeSelection : public QObject
{
    Q_OBJECT
    // The tree sort model the view shows.
    Q_PROPERTY(SortModel *model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(QVariantList selectedItems READ selectedItems NOTIFY selectedItemsChanged)
    Q_PROPERTY(int selectionCount READ selectionCount NOTIFY selectedItemsChanged)
    // The user chose on a row last (rowChosen()), and nothing has let the
    // choice go since: not the tree's clearing, a step back, a node chosen
    // by the program, nor releaseChoice() (the user chose elsewhere).
    Q_PROPERTY(bool userChose READ userChose NOTIFY userChoseChanged)

public:
    explicit TreeSelection(QObject *parent = nullptr);

    SortModel *model() const;
    void setModel(SortModel *model);
    int currentIndex() const;
    void setCurrentIndex(int index);
    QVariantList selectedItems() const;
    int selectionCount() const;
    bool userChose() const;

    // The record of a row, or undefined.
    Q_INVOKABLE QVariant record(int index) const;
    // The records of the chosen rows, in the order of the rows.
    Q_INVOKABLE QVariantList chosenRecords() const;

    // A plain click: the row becomes current (and stays so when it already
    // was); chosen rows are let go.
    Q_INVOKABLE void click(int index);
    // Ctrl-click: the row joins the chosen rows, or leaves them; another
    // current row joins first.
    Q_INVOKABLE void toggle(int index);
    // Shift-click: every row from the current one (or the first chosen one)
    // to this one; with neither it is a plain click.
    Q_INVOKABLE void extendTo(int index);
    // A context menu opens on the row: without chosen rows it becomes current.
    Q_INVOKABLE void openContextMenu(int index);
    Q_INVOKABLE void goBack();
    // Past the last row the last row stays current.
    Q_INVOKABLE void goForward();
    // An undefined or null id means no current row; report emits the signal.
    Q_INVOKABLE void selectById(const QVariant &id, bool report);
    // No current row and nothing chosen, without a signal.
    Q_INVOKABLE void clear();
    Q_INVOKABLE void clearChosen();
    // The user chose outside the tree: what it holds stays, but is not the
    // user's choice any more.
    Q_INVOKABLE void releaseChoice();
    // The fold arrow: opens a closed parent, else folds the row. A current row
    // that disappears under it hands the selection to it; a current row
    // elsewhere stays current wherever it moved.
    Q_INVOKABLE void fold(int index, bool collapsable, bool hasChildren, bool opened);

    // The positions in records of those to remove, deepest first (a child
    // before its parent, so no removal finds its object gone with an
    // ancestor already), leaving out "No context" (empty ID) and keptId.
    Q_INVOKABLE static QVariantList removalOrder(const QVariantList &records, const QString &keptId);
    // Removes the records in removal order through the update queue: a
    // record with a FOLDER key is a project or folder, any other a context.
    Q_INVOKABLE static void remove(const QVariantList &records, UpdateQueue *updater, const QString &keptId);
    // The chosen rows' records are let go and removed as remove() does.
    Q_INVOKABLE void removeChosen(UpdateQueue *updater, const QString &keptId);
    // A row, or the window's Delete while the tree holds the user's choice,
    // asks for the chosen rows to be deleted: the view asks the user first.
    Q_INVOKABLE void requestRemoval();
    // True when the record with objectId is the one with ancestorId or lies
    // below it; lookup reads a record by ID. A broken or circular chain ends
    // the walk.
    Q_INVOKABLE static bool liesWithin(const QString &objectId, const QString &ancestorId, const QJSValue &lookup);

Q_SIGNALS:
    void modelChanged();
    void currentIndexChanged();
    void selectedItemsChanged();
    void userChoseChanged();
    void itemSelected();
    void itemDeselected();
    // A row joined the chosen rows and takes the keyboard focus.
    void focusRequested(int index);
    // The user chose on a row (a click, Ctrl- or Shift-click, or its context
    // menu), also where the current row stays: what the window's commands
    // act on is in the tree now.
    void rowChosen();
    void removalRequested();

private:
    void setChosen(const QList<int> &chosen);
    void setUserChose(bool chose);
    // rowChosen() with userChose set.
    void reportChoice();

    QPointer<SortModel> m_model;
    int m_current = -1;
    QList<int> m_chosen;
    bool m_userChose = false;
};
