#pragma once

#include <QObject>
#include <QPointer>

class QQuickItem;
class TreeSelection;

// Hands what the user does on one row of a tree view to the view's
// selection: the row reports a fold, a plain, Ctrl- or Shift-click, a context
// menu or a wish to delete the chosen rows, and the link passes it on with
// the row's index. When the selection asks the row at that index for the
// keyboard focus, the link gives it to focusItem. The row is heard by its signals' names, so any row
// document that offers them takes part.
class TreeRowLink : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject *row READ row WRITE setRow NOTIFY rowChanged)
    Q_PROPERTY(int index READ index WRITE setIndex NOTIFY indexChanged)
    Q_PROPERTY(TreeSelection *selection READ selection WRITE setSelection NOTIFY selectionChanged)
    // What holds the row (the row itself when it loads none).
    Q_PROPERTY(QQuickItem *focusItem MEMBER m_focusItem NOTIFY focusItemChanged)

public:
    explicit TreeRowLink(QObject *parent = nullptr);

    QObject *row() const;
    void setRow(QObject *row);
    int index() const;
    void setIndex(int index);
    TreeSelection *selection() const;
    void setSelection(TreeSelection *selection);

Q_SIGNALS:
    void rowChanged();
    void indexChanged();
    void selectionChanged();
    void focusItemChanged();

private Q_SLOTS:
    // The fold arrow: the row's collapsable, hasChildren and opened decide.
    void onArrowClicked();
    void onItemClicked();
    void onItemSelected();
    void onRangeSelectionRequested();
    void onContextMenuOpened();
    void onRequestDeleteItems();
    void onFocusRequested(int index);

private:
    QPointer<QObject> m_row;
    int m_index = -1;
    QPointer<TreeSelection> m_selection;
    QPointer<QQuickItem> m_focusItem;
};
