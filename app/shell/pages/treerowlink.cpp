/*
 * Forwards one tree row's actions to a TreeSelection, tagged with the row's index at the time of
 * the call. It gives focusItem the keyboard focus when the selection's focusRequested() names that
 * index. Each forwarding call does nothing while no selection is set.
 */
#include "treerowlink.h"

#include "heldservice.h"
#include "treeselection.h"

#include <QQuickItem>

TreeRowLink::TreeRowLink(QObject *parent) : QObject(parent)
{
}

int TreeRowLink::index() const
{
    return m_index;
}

void TreeRowLink::setIndex(int index)
{
    if (m_index == index)
        return;
    m_index = index;
    Q_EMIT indexChanged();
}

TreeSelection *TreeRowLink::selection() const
{
    return m_selection;
}

void TreeRowLink::setSelection(TreeSelection *selection)
{
    // When replaceHeldService() answers false nothing else happens; otherwise a new selection gets
    // its focusRequested() connected.
    if (!replaceHeldService(m_selection, selection, this))
        return;
    if (m_selection)
        connect(m_selection, &TreeSelection::focusRequested, this, &TreeRowLink::onFocusRequested);
    Q_EMIT selectionChanged();
}

void TreeRowLink::fold(bool collapsable, bool hasChildren, bool opened)
{
    if (m_selection)
        m_selection->fold(m_index, collapsable, hasChildren, opened);
}

void TreeRowLink::click()
{
    if (m_selection)
        m_selection->click(m_index);
}

void TreeRowLink::toggle()
{
    if (m_selection)
        m_selection->toggle(m_index);
}

void TreeRowLink::extend()
{
    if (m_selection)
        m_selection->extendTo(m_index);
}

void TreeRowLink::openContextMenu()
{
    if (m_selection)
        m_selection->openContextMenu(m_index);
}

// No index is passed: the removal concerns the chosen rows.
void TreeRowLink::requestRemoval()
{
    if (m_selection)
        m_selection->requestRemoval();
}

void TreeRowLink::onFocusRequested(int index)
{
    // The index is compared when the signal arrives, so a row whose index changed reacts to its
    // new one.
    if (index == m_index && m_focusItem)
        m_focusItem->forceActiveFocus();
}
