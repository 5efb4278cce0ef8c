/*
 * Holds one page's shown flag, which starts true, and emits shownChanged only when setShown
 * changes it.
 */
#include "pageareaattached.h"

PageAreaAttached::PageAreaAttached(QObject *parent) : QObject(parent)
{
}

bool PageAreaAttached::shown() const
{
    return m_shown;
}

void PageAreaAttached::setShown(bool shown)
{
    if (m_shown == shown)
        return;
    m_shown = shown;
    Q_EMIT shownChanged();
}
