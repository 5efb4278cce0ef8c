#pragma once

#include <QMetaObject>
#include <QQuickItem>

// Calls its handler in the window's layout pass before the next frame,
// once however often it was asked: after the items laid out in that pass
// (a list view's rows, and with them its content height), so that what the
// handler changes is laid out and drawn in the same frame, where a call
// after the events at hand (Qt.callLater) may come after the frame and take
// one more.
class LayoutPassCall : public QQuickItem
{
    Q_OBJECT

public:
    explicit LayoutPassCall(QQuickItem *parent = nullptr);

    Q_INVOKABLE void request();

Q_SIGNALS:
    void called();

protected:
    void updatePolish() override;

private:
    void frameDrawn();

    // Calls in the pass before the window's next frame, and whether one was
    // left for the frame after.
    int m_calls = 0;
    bool m_late = false;
    QMetaObject::Connection m_frame;
};
