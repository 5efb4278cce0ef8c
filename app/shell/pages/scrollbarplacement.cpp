/*
 * Decides in the polish pass whether content runs past the view. Each change of height or active
 * state schedules a polish. runsPast is shown and hidden at most once per frame, so a scroll bar
 * that narrows the content cannot flip it back and forth before the frame is drawn.
 */
#include "scrollbarplacement.h"

#include <QQuickWindow>

ScrollBarPlacement::ScrollBarPlacement(QQuickItem *parent) : QQuickItem(parent)
{
}

qreal ScrollBarPlacement::contentHeight() const
{
    return m_contentHeight;
}

void ScrollBarPlacement::setContentHeight(qreal height)
{
    if (qFuzzyCompare(m_contentHeight, height))
        return;
    m_contentHeight = height;
    polish();
    Q_EMIT contentHeightChanged();
}

qreal ScrollBarPlacement::viewHeight() const
{
    return m_viewHeight;
}

void ScrollBarPlacement::setViewHeight(qreal height)
{
    if (qFuzzyCompare(m_viewHeight, height))
        return;
    m_viewHeight = height;
    polish();
    Q_EMIT viewHeightChanged();
}

bool ScrollBarPlacement::active() const
{
    return m_active;
}

void ScrollBarPlacement::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    polish();
    Q_EMIT activeChanged();
}

bool ScrollBarPlacement::runsPast() const
{
    return m_runsPast;
}

void ScrollBarPlacement::updatePolish()
{
    if (!m_active)
        return;
    const bool past = m_contentHeight > m_viewHeight;
    if (past == m_runsPast)
        return;
    // A hide that would follow a show in the same frame is put off. It is decided again after the
    // frame only if no hide was made in this pass.
    if (!past && m_shownInPass) {
        m_decideAgain = m_decideAgain || !m_hiddenInPass;
        return;
    }
    (past ? m_shownInPass : m_hiddenInPass) = true;
    if (!m_frame && window())
        m_frame = connect(window(), &QQuickWindow::frameSwapped, this, &ScrollBarPlacement::frameDrawn);
    m_runsPast = past;
    Q_EMIT runsPastChanged();
}

void ScrollBarPlacement::frameDrawn()
{
    disconnect(m_frame);
    m_frame = {};
    m_shownInPass = false;
    m_hiddenInPass = false;
    if (m_decideAgain) {
        m_decideAgain = false;
        polish();
    }
}
