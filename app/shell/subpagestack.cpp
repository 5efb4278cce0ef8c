/*
 * Drives a stack view and a tool bar from C++. push, pop and restart call the view's own
 * functions, always with its Immediate operation, and push also records the component in a
 * NavigationHistory. The bar's back and forward clicks arrive through SignalRelay. refresh sets
 * the bar's two enabled flags from the view's depth and the history's forward count. It runs when
 * the view's depth changes, when the history signals a change, and when any of the three objects
 * is replaced.
 */
#include "subpagestack.h"

#include "navigationhistory.h"
#include "signalrelay.h"

#include <QMetaEnum>
#include <QQmlEngine>

SubPageStack::SubPageStack(QObject *parent)
    : QObject(parent)
{
}

SubPageStack::~SubPageStack()
{
    if (m_bar) {
        m_bar->setProperty("backButtonEnabled", false);
        m_bar->setProperty("forwardButtonEnabled", false);
    }
}

QQuickItem *SubPageStack::view() const
{
    return m_view;
}

void SubPageStack::setView(QQuickItem *view)
{
    // SignalRelay::replace works on a QPointer<QObject>, so the view is copied into one. m_view is
    // set only when the view really changed.
    QPointer<QObject> held(m_view.data());
    // The depthChanged route keeps the back button in step with the view's depth.
    if (!SignalRelay::replace(held, view, this, {{"depthChanged", "refresh()"}}))
        return;
    m_view = view;
    Q_EMIT viewChanged();
    refresh();
}

NavigationHistory *SubPageStack::history() const
{
    return m_history;
}

void SubPageStack::setHistory(NavigationHistory *history)
{
    if (m_history == history)
        return;
    // The old history is disconnected so that its changes no longer refresh the bar.
    if (m_history)
        disconnect(m_history, nullptr, this, nullptr);
    m_history = history;
    if (m_history)
        connect(m_history, &NavigationHistory::changed, this, &SubPageStack::refresh);
    Q_EMIT historyChanged();
    refresh();
}

QObject *SubPageStack::bar() const
{
    return m_bar;
}

void SubPageStack::setBar(QObject *bar)
{
    if (!SignalRelay::replace(m_bar, bar, this,
                              {{"backButtonClicked", "back()"}, {"forwardButtonClicked", "forward()"}}))
        return;
    Q_EMIT barChanged();
    refresh();
}

void SubPageStack::push(const QJSValue &component)
{
    callView("push", {component});
    if (m_history)
        m_history->push(component);
}

void SubPageStack::pop()
{
    callView("pop");
}

void SubPageStack::restart(const QJSValue &component)
{
    if (m_history) {
        m_history->clear();
        m_history->push(QJSValue(QJSValue::NullValue));
    }
    callView("clear");
    callView("push", {component});
}

void SubPageStack::back()
{
    // At depth 1 or less nothing is popped, so the first sub-page always stays.
    if (!m_view || m_view->property("depth").toInt() <= 1)
        return;
    callView("pop");
    // The history is stepped back only after the view has popped.
    if (m_history)
        m_history->lastBackItem();
}

void SubPageStack::forward()
{
    // Without a history the component is undefined and nothing is pushed.
    const QJSValue component = m_history ? m_history->lastForwardItem() : QJSValue();
    // An undefined or null history entry pushes nothing.
    if (!component.isUndefined() && !component.isNull())
        callView("push", {component});
}

void SubPageStack::refresh()
{
    if (!m_bar)
        return;
    // Back is enabled only with more than one page stacked, the same test back() uses.
    m_bar->setProperty("backButtonEnabled", m_view && m_view->property("depth").toInt() > 1);
    m_bar->setProperty("forwardButtonEnabled", m_history && m_history->forwardStackCount() > 0);
}

void SubPageStack::callView(const char *name, QJSValueList arguments)
{
    // Without a view, or an engine for it, the call does nothing.
    QQmlEngine *engine = m_view ? qmlEngine(m_view) : nullptr;
    if (!engine)
        return;
    const QMetaObject *meta = m_view->metaObject();
    // The view's Operation enumeration supplies the Immediate value, which is appended as the last
    // argument.
    const QMetaEnum operation = meta->enumerator(meta->indexOfEnumerator("Operation"));
    arguments.append(QJSValue(operation.keyToValue("Immediate")));
    // The view is wrapped as a script object so its document functions can be called with script
    // values.
    QJSValue view = engine->newQObject(m_view);
    view.property(QString::fromLatin1(name)).callWithInstance(view, arguments);
}
