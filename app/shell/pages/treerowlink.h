#pragma once

#include <QObject>
#include <QPointer>

class QQuickItem;
class TreeSelection;

// Hands what the user does on one row of a tree view to the view's
// selection: the view's document passes on the row's fold, plain, Ctrl- or
// Shift-click, context menu or wish to delete the chosen rows, and the link
// hands it to the selection with the row's present index. When the selection
// asks the row at that index for the keyboard focus, the link gives it to
// focusItem.
class TreeRowLink : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int index READ index WRITE setIndex NOTIFY indexChanged)
    Q_PROPERTY(TreeSelection *selection READ selection WRITE setSelection NOTIFY selectionChanged)
    // What holds the row (the row itself when it loads none).
    Q_PROPERTY(QQuickItem *focusItem MEMBER m_focusItem NOTIFY focusItemChanged)

public:
    explicit TreeRowLink(QObject *parent = nullptr);

    int index() const;
    void setIndex(int index);
    TreeSelection *selection() const;
    void setSelection(TreeSelection *selection);

    // The fold arrow, with the row's fold state.
    Q_INVOKABLE void fold(bool collapsable, bool hasChildren, bool opened);
    Q_INVOKABLE void click();
    Q_INVOKABLE void toggle();
    Q_INVOKABLE void extend();
    Q_INVOKABLE void openContextMenu();
    Q_INVOKABLE void requestRemoval();

Q_SIGNALS:
    void indexChanged();
    void selectionChanged();
    void focusItemChanged();

private:
    void onFocusRequested(int index);

    int m_index = -1;
    QPointer<TreeSelection> m_selection;
    QPointer<QQuickItem> m_focusItem;
};
