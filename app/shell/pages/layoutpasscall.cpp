#include "layoutpasscall.h"

#include <QQuickWindow>

namespace {

// A handler whose change keeps asking for it again in the same pass (a
// decision that keeps turning over) is left for the next frame beyond this
// many calls, rather than holding the window's frame back.
constexpr int MaxCallsAFrame = 4;

} // namespace

LayoutPassCall::LayoutPassCall(QQuickItem *parent) : QQuickItem(parent)
{
}

void LayoutPassCall::request()
{
    polish();
}

void LayoutPassCall::updatePolish()
{
    if (!m_frame && window())
        m_frame = connect(window(), &QQuickWindow::frameSwapped, this, &LayoutPassCall::frameDrawn);
    if (++m_calls > MaxCallsAFrame) {
        m_late = true;
        return;
    }
    Q_EMIT called();
}

void LayoutPassCall::frameDrawn()
{
    disconnect(m_frame);
    m_frame = {};
    m_calls = 0;
    if (m_late) {
        m_late = false;
        polish();
    }
}
