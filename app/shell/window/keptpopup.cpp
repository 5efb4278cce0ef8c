/*
 * Makes the row's popup through the popup manager once the QML object is complete, deletes it
 * along with the keeper, and turns toggle() into a show or hide request.
 */
#include "keptpopup.h"

#include "placement.h"

KeptPopup::KeptPopup(QObject *parent) : QObject(parent)
{
}

KeptPopup::~KeptPopup()
{
    // A popup outliving its row would write into nothing.
    if (m_popup)
        m_popup->deleteLater();
}

PopupManager *KeptPopup::popups() const
{
    return m_popups;
}

void KeptPopup::setPopups(PopupManager *popups)
{
    if (m_popups == popups)
        return;
    m_popups = popups;
    Q_EMIT settingsChanged();
}

QQuickItem *KeptPopup::popup() const
{
    return m_popup;
}

void KeptPopup::classBegin()
{
}

void KeptPopup::componentComplete()
{
    if (!m_popups)
        return;
    // The popup is made only here, so a popups value set after completion makes none.
    m_popup = qobject_cast<QQuickItem *>(m_popups->createKeptPopup(m_document, m_settings));
    if (m_popup) {
        // The QPointer turns null when the popup is destroyed, and this signal lets bindings on
        // popup see that.
        connect(m_popup, &QObject::destroyed, this, &KeptPopup::popupChanged);
        Q_EMIT popupChanged();
    }
}

void KeptPopup::toggle()
{
    QQuickItem *area = m_popup ? m_popup->parentItem() : nullptr;
    if (!area || !m_anchor)
        return;
    if (m_popup->isVisible()) {
        Q_EMIT hideRequested();
        return;
    }
    // The row's rectangle in the coordinates of the area the popup covers, so the placement works
    // in the same frame as the area's size.
    const QRectF row = m_anchor->mapRectToItem(area, QRectF(0, 0, m_anchor->width(), m_anchor->height()));
    const QPointF place = Placement::underOrBeside(row, m_popupSize, QSizeF(area->width(), area->height()));
    Q_EMIT showRequested(place.x(), place.y());
}
