/*
 * Follows a stack view's depth and a navigation history to drive the tool bar's back and forward
 * buttons. It asks the document to push, pop or clear through signals, and records pushes in the
 * history. refresh works out both enabled flags after any change of depth or history.
 */
#include "subpagestack.h"

#include "heldservice.h"
#include "navigationhistory.h"

SubPageStack::SubPageStack(QObject *parent) : QObject(parent)
{
}

int SubPageStack::depth() const
{
    return m_depth;
}

void SubPageStack::setDepth(int depth)
{
    if (m_depth == depth)
        return;
    m_depth = depth;
    Q_EMIT depthChanged();
    refresh();
}

NavigationHistory *SubPageStack::history() const
{
    return m_history;
}

void SubPageStack::setHistory(NavigationHistory *history)
{
    if (!replaceHeldService(m_history, history, this))
        return;
    if (m_history)
        connect(m_history, &NavigationHistory::changed, this, &SubPageStack::refresh);
    Q_EMIT historyChanged();
    refresh();
}

bool SubPageStack::backEnabled() const
{
    return m_backEnabled;
}

bool SubPageStack::forwardEnabled() const
{
    return m_forwardEnabled;
}

void SubPageStack::push(const QJSValue &component)
{
    Q_EMIT pushRequested(component);
    // The push is asked for before the history records the component.
    if (m_history)
        m_history->push(component);
}

void SubPageStack::pop()
{
    Q_EMIT popRequested();
}

void SubPageStack::restart(const QJSValue &component)
{
    if (m_history) {
        m_history->clear();
        // The history starts again with a null entry for the first place. restart's component
        // itself is not recorded.
        m_history->push(QJSValue(QJSValue::NullValue));
    }
    Q_EMIT clearRequested();
    Q_EMIT pushRequested(component);
}

void SubPageStack::back()
{
    // With one sub-page or none there is nothing to pop.
    if (m_depth <= 1)
        return;
    Q_EMIT popRequested();
    // The returned entry is not used; the call only steps the history back.
    if (m_history)
        m_history->lastBackItem();
}

void SubPageStack::forward()
{
    const QJSValue component = m_history ? m_history->lastForwardItem() : QJSValue();
    // An undefined or null entry, such as restart's first one, pushes nothing.
    if (!component.isUndefined() && !component.isNull())
        Q_EMIT pushRequested(component);
}

void SubPageStack::refresh()
{
    const bool back = m_depth > 1;
    const bool forward = m_history && m_history->forwardStackCount() > 0;
    // Both flags share one signal, which goes out only when either flag changes.
    if (back == m_backEnabled && forward == m_forwardEnabled)
        return;
    m_backEnabled = back;
    m_forwardEnabled = forward;
    Q_EMIT enabledChanged();
}
