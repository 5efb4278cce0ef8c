/*
 * Counts recorded quits; record() and reset() each emit countChanged, reset() even when the count
 * is already zero.
 */
#include "quitrecorder.h"

int QuitRecorder::count() const
{
    return m_count;
}

void QuitRecorder::record()
{
    ++m_count;
    Q_EMIT countChanged();
}

void QuitRecorder::reset()
{
    m_count = 0;
    Q_EMIT countChanged();
}
