#pragma once

#include <QJSValue>
#include <QList>
#include <QObject>

// The back and forward history of a page. An entry is a place of the page (a
// record, a date, or null for nothing selected) or a text marker "page_taskId"
// naming the section and task the user came from; going back to a marker
// hands it out once and forgets it, so the page can leave for that section.
// Entries are kept as the screens gave them, so a record comes back as itself.
class NavigationHistory : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QJSValue backStack READ backStack NOTIFY changed)
    Q_PROPERTY(QJSValue forwardStack READ forwardStack NOTIFY changed)
    Q_PROPERTY(int backStackCount READ backStackCount NOTIFY changed)
    Q_PROPERTY(int forwardStackCount READ forwardStackCount NOTIFY changed)

public:
    explicit NavigationHistory(QObject *parent = nullptr);

    // Arrays made afresh on each read, the last entry being the place shown now.
    QJSValue backStack() const;
    QJSValue forwardStack() const;
    int backStackCount() const;
    int forwardStackCount() const;

    Q_INVOKABLE void push(const QJSValue &item);
    // The place to show after going back, or undefined when there is none.
    Q_INVOKABLE QJSValue lastBackItem();
    // The place to show after going forward, or undefined when there is none.
    Q_INVOKABLE QJSValue lastForwardItem();
    Q_INVOKABLE void clear();
    // Drops the first marker of another section (one per call).
    Q_INVOKABLE void removeStringObjects();

Q_SIGNALS:
    void changed();

private:
    QJSValue toArray(const QList<QJSValue> &entries) const;

    QList<QJSValue> m_back;
    QList<QJSValue> m_forward;
};
