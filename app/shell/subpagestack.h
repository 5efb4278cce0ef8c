#pragma once

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQuickItem>

class NavigationHistory;

// The sub-pages of a settings page (the sync account's steps) in a stack
// view, walked with the window's tool bar: back pops the top sub-page and
// steps the history back, forward pushes the history's next entry; back is
// offered while more than one sub-page is stacked, forward while the history
// has entries ahead. Every change is made at once, without a transition.
// The stack view and the tool bar are documents, reached by their names
// (push, pop, clear, depth; backButtonClicked, forwardButtonClicked,
// backButtonEnabled, forwardButtonEnabled).
class SubPageStack : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)
    Q_PROPERTY(NavigationHistory *history READ history WRITE setHistory NOTIFY historyChanged)
    Q_PROPERTY(QObject *bar READ bar WRITE setBar NOTIFY barChanged)

public:
    explicit SubPageStack(QObject *parent = nullptr);
    // The buttons must not offer a walk through a page that is gone.
    ~SubPageStack() override;

    QQuickItem *view() const;
    void setView(QQuickItem *view);
    NavigationHistory *history() const;
    void setHistory(NavigationHistory *history);
    QObject *bar() const;
    void setBar(QObject *bar);

    // Pushes the sub-page's component and records it in the history.
    Q_INVOKABLE void push(const QJSValue &component);
    Q_INVOKABLE void pop();
    // Starts again at the component: a history with an empty first entry.
    Q_INVOKABLE void restart(const QJSValue &component);

Q_SIGNALS:
    void viewChanged();
    void historyChanged();
    void barChanged();

private Q_SLOTS:
    void back();
    void forward();
    void refresh();

private:
    // Calls the view's function with the arguments and the immediate operation last.
    void callView(const char *name, QJSValueList arguments = {});

    QPointer<QQuickItem> m_view;
    QPointer<NavigationHistory> m_history;
    QPointer<QObject> m_bar;
};
