/*
 * Passes what one tree row reports to a TreeSelection, always with the link's current index, and
 * gives keyboard focus back when the selection asks for that index. setRow rewires the row's
 * signals through SignalRelay using a fixed table of signal names and slots. setSelection moves
 * the focusRequested connection to the new selection. Each handler does nothing while no selection
 * is set.
 */
#include "treerowlink.h"

#include "signalrelay.h"
#include "treeselection.h"

#include <QQuickItem>

TreeRowLink::TreeRowLink(QObject *parent)
    : QObject(parent)
{
}

QObject *TreeRowLink::row() const
{
    return m_row;
}

void TreeRowLink::setRow(QObject *row)
{
    // Built once and shared by every link; each entry pairs the name of a row signal with the slot
    // here that forwards it.
    static const SignalRelay::Routes routes{
        {"arrowClicked", "onArrowClicked()"},
        {"itemClicked", "onItemClicked()"},
        {"itemSelected", "onItemSelected()"},
        {"rangeSelectionRequested", "onRangeSelectionRequested()"},
        {"contextMenuOpened", "onContextMenuOpened()"},
        {"requestDeleteItems", "onRequestDeleteItems()"},
    };
    if (SignalRelay::replace(m_row, row, this, routes))
        Q_EMIT rowChanged();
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
    if (m_selection == selection)
        return;
    if (m_selection)
        disconnect(m_selection, nullptr, this, nullptr);
    m_selection = selection;
    if (m_selection)
        connect(m_selection, &TreeSelection::focusRequested, this, &TreeRowLink::onFocusRequested);
    Q_EMIT selectionChanged();
}

void TreeRowLink::onArrowClicked()
{
    // The three flags are read from the row at click time, so the selection gets the row's present
    // fold state.
    if (m_selection && m_row)
        m_selection->fold(m_index, m_row->property("collapsable").toBool(), m_row->property("hasChildren").toBool(),
                          m_row->property("opened").toBool());
}

void TreeRowLink::onItemClicked()
{
    if (m_selection)
        m_selection->click(m_index);
}

void TreeRowLink::onItemSelected()
{
    if (m_selection)
        m_selection->toggle(m_index);
}

void TreeRowLink::onRangeSelectionRequested()
{
    if (m_selection)
        m_selection->extendTo(m_index);
}

void TreeRowLink::onContextMenuOpened()
{
    if (m_selection)
        m_selection->openContextMenu(m_index);
}

void TreeRowLink::onRequestDeleteItems()
{
    if (m_selection)
        m_selection->requestRemoval();
}

void TreeRowLink::onFocusRequested(int index)
{
    // Every link on the same selection hears each request; only the one whose index matches takes
    // focus, and only if it has a focusItem.
    if (index == m_index && m_focusItem)
        m_focusItem->forceActiveFocus();
}
