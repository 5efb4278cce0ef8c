/*
 * Keeps a page's places in two lists, back and forward. Going back moves the shown entry to
 * forward, going forward moves it back, and a new place clears forward. Every change emits
 * changed.
 */
#include "navigationhistory.h"

#include <QJSEngine>

NavigationHistory::NavigationHistory(QObject *parent) : QObject(parent)
{
}

QJSValue NavigationHistory::toArray(const QList<QJSValue> &entries) const
{
    // An object with no script engine reads as undefined instead of an array.
    QJSEngine *engine = qjsEngine(this);
    if (!engine)
        return QJSValue(QJSValue::UndefinedValue);
    QJSValue array = engine->newArray(uint(entries.size()));
    for (int i = 0; i < entries.size(); ++i)
        array.setProperty(quint32(i), entries.at(i));
    return array;
}

QJSValue NavigationHistory::backStack() const
{
    return toArray(m_back);
}

QJSValue NavigationHistory::forwardStack() const
{
    return toArray(m_forward);
}

int NavigationHistory::backStackCount() const
{
    return m_back.size();
}

int NavigationHistory::forwardStackCount() const
{
    return m_forward.size();
}

void NavigationHistory::push(const QJSValue &item)
{
    m_back.append(item);
    // A new place makes the old forward path meaningless.
    m_forward.clear();
    Q_EMIT changed();
}

QJSValue NavigationHistory::lastBackItem()
{
    // The last back entry is the place shown now, so going back needs at least two entries.
    if (m_back.size() <= 1)
        return QJSValue(QJSValue::UndefinedValue);
    const QJSValue item = m_back.takeLast();
    // A marker is handed out once and is not kept for going forward. For example, back [A,
    // "tasks_7"] returns "tasks_7" and leaves [A].
    if (item.isString()) {
        Q_EMIT changed();
        return item;
    }
    m_forward.append(item);
    Q_EMIT changed();
    return m_back.last();
}

QJSValue NavigationHistory::lastForwardItem()
{
    if (m_forward.isEmpty())
        return QJSValue(QJSValue::UndefinedValue);
    const QJSValue item = m_forward.takeLast();
    m_back.append(item);
    Q_EMIT changed();
    return item;
}

void NavigationHistory::clear()
{
    m_back.clear();
    m_forward.clear();
    Q_EMIT changed();
}

void NavigationHistory::removeStringObjects()
{
    // Only the earliest marker is removed, and the loop stops there.
    for (int i = 0; i < m_back.size(); ++i) {
        if (m_back.at(i).isString()) {
            m_back.removeAt(i);
            Q_EMIT changed();
            return;
        }
    }
}
