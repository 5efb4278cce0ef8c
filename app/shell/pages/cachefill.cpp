/*
 * Takes a list view's cacheBuffer away until the window's next swapped frame: afterNextFrame
 * stores and zeroes it and connects restore to frameSwapped, and restore writes it back and drops
 * the connection.
 */
#include "cachefill.h"

#include <QQuickItem>
#include <QQuickWindow>

CacheFill::CacheFill(QObject *parent) : QObject(parent)
{
}

QQuickItem *CacheFill::view() const
{
    return m_view;
}

void CacheFill::setView(QQuickItem *view)
{
    if (m_view == view)
        return;
    m_view = view;
    Q_EMIT viewChanged();
}

void CacheFill::afterNextFrame()
{
    if (!m_view || !m_view->window())
        return;
    const int buffer = m_view->property("cacheBuffer").toInt();
    // A second call before the frame reads a cacheBuffer of 0 and returns here, so m_buffer keeps
    // the first value.
    if (buffer == 0)
        return;
    m_buffer = buffer;
    m_view->setProperty("cacheBuffer", 0);
    if (!m_frame)
        m_frame = connect(m_view->window(), &QQuickWindow::frameSwapped, this, &CacheFill::restore);
}

void CacheFill::restore()
{
    disconnect(m_frame);
    m_frame = {};
    if (m_view && m_buffer > 0)
        m_view->setProperty("cacheBuffer", m_buffer);
    m_buffer = 0;
}
