/*
 * Holds the popup's flags and its way out: close() hides or destroys it according to hideOnClick,
 * and every path out runs through announceDestruction, whose m_destroying guard says
 * aboutToBeDestroyed at most once.
 */
#include "popupbase.h"

PopupBase::PopupBase(QQuickItem *parent) : QQuickItem(parent)
{
}

PopupBase::~PopupBase()
{
    // Said already, unless the popup was made without its document.
    announceDestruction();
}

bool PopupBase::hideOnClick() const
{
    return m_hideOnClick;
}

void PopupBase::setHideOnClick(bool hide)
{
    if (m_hideOnClick == hide)
        return;
    m_hideOnClick = hide;
    Q_EMIT hideOnClickChanged();
}

bool PopupBase::destroyOnClick() const
{
    return m_destroyOnClick;
}

void PopupBase::setDestroyOnClick(bool destroy)
{
    if (m_destroyOnClick == destroy)
        return;
    m_destroyOnClick = destroy;
    Q_EMIT destroyOnClickChanged();
}

bool PopupBase::destroying() const
{
    return m_destroying;
}

bool PopupBase::takesReturn() const
{
    return m_takesReturn;
}

void PopupBase::setTakesReturn(bool takes)
{
    if (m_takesReturn == takes)
        return;
    m_takesReturn = takes;
    Q_EMIT takesReturnChanged();
}

void PopupBase::show()
{
    setVisible(true);
}

void PopupBase::hide()
{
    setVisible(false);
}

void PopupBase::announceDestruction()
{
    if (m_destroying)
        return;
    m_destroying = true;
    Q_EMIT destroyingChanged();
    Q_EMIT aboutToBeDestroyed();
}

void PopupBase::destroyPopup()
{
    // Once destroying has begun, a second call neither announces again nor queues a second
    // deleteLater.
    if (m_destroying)
        return;
    announceDestruction();
    deleteLater();
}

void PopupBase::close()
{
    if (m_hideOnClick)
        hide();
    else
        destroyPopup();
}

bool PopupBase::confirm()
{
    // Without takesReturn, Return stays with the caller and nothing is said.
    if (!m_takesReturn)
        return false;
    Q_EMIT returnRequested();
    return true;
}
