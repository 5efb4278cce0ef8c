#pragma once

#include <QJSValue>
#include <QObject>
#include <QPointer>

class NavigationHistory;

// The sub-pages of a settings page (the sync account's steps) in a stack
// view, walked with the window's tool bar: back pops the top sub-page and
// steps the history back, forward pushes the history's next entry; back is
// offered while more than one sub-page is stacked, forward while the history
// has entries ahead. The page's document binds depth to its stack view's,
// makes every change asked for by pushRequested, popRequested and
// clearRequested at once, without a transition, and hands the tool bar's
// clicks to back() and forward().
class SubPageStack : public QObject
{
    Q_OBJECT
    // The stack view's depth.
    Q_PROPERTY(int depth READ depth WRITE setDepth NOTIFY depthChanged)
    Q_PROPERTY(NavigationHistory *history READ history WRITE setHistory NOTIFY historyChanged)
    Q_PROPERTY(bool backEnabled READ backEnabled NOTIFY enabledChanged)
    Q_PROPERTY(bool forwardEnabled READ forwardEnabled NOTIFY enabledChanged)

public:
    explicit SubPageStack(QObject *parent = nullptr);

    int depth() const;
    void setDepth(int depth);
    NavigationHistory *history() const;
    void setHistory(NavigationHistory *history);
    bool backEnabled() const;
    bool forwardEnabled() const;

    // Pushes the sub-page's component and records it in the history.
    Q_INVOKABLE void push(const QJSValue &component);
    Q_INVOKABLE void pop();
    // Starts again at the component: a history with an empty first entry.
    Q_INVOKABLE void restart(const QJSValue &component);
    // The tool bar's buttons.
    Q_INVOKABLE void back();
    Q_INVOKABLE void forward();

Q_SIGNALS:
    void depthChanged();
    void historyChanged();
    void enabledChanged();
    void pushRequested(const QJSValue &component);
    void popRequested();
    void clearRequested();

private:
    void refresh();

    int m_depth = 0;
    QPointer<NavigationHistory> m_history;
    bool m_backEnabled = false;
    bool m_forwardEnabled = false;
};
