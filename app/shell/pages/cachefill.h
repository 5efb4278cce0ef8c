#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>

class QQuickItem;

// A list view makes the rows of its cache between frames, but rows that come
// with a new model all at once, down to the end of the cache. Held back
// until the window has drawn the next frame, the cache lets the rows in view
// be drawn first; then the view gets its cache back.
class CacheFill : public QObject
{
    Q_OBJECT
    // The list view (its cacheBuffer).
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)

public:
    explicit CacheFill(QObject *parent = nullptr);

    QQuickItem *view() const;
    void setView(QQuickItem *view);

    // The view's cache is empty until the window's next frame; a view
    // without a cache or not yet in a window is left alone.
    Q_INVOKABLE void afterNextFrame();

Q_SIGNALS:
    void viewChanged();

private:
    void restore();

    QPointer<QQuickItem> m_view;
    int m_buffer = 0;
    QMetaObject::Connection m_frame;
};
