/*
 * Makes the popup once its QML object is complete, watches for its destruction and destroys it
 * when the keeper goes. toggle hides a visible popup, or places it within the popup's parent item
 * relative to the anchor row and shows it.
 */
#include "keptpopup.h"

#include "placement.h"
#include "servicecall.h"

#include <QQuickItem>

KeptPopup::KeptPopup(QObject *parent)
    : QObject(parent)
{
}

KeptPopup::~KeptPopup()
{
    // A popup outliving its row would write into nothing.
    if (m_popup)
        ServiceCall::call(m_popup, "destroyPopup");
}

QObject *KeptPopup::popup() const
{
    return m_popup;
}

void KeptPopup::classBegin()
{
}

void KeptPopup::componentComplete()
{
    // Made in componentComplete, after every property of the QML object is set, so the helper,
    // document and settings are known; null when the helper is missing or returns nothing.
    m_popup = ServiceCall::call(m_popups, "createKeptPopup", {m_document, m_settings}).value<QObject *>();
    if (m_popup) {
        connect(m_popup, &QObject::destroyed, this, &KeptPopup::popupChanged);
        Q_EMIT popupChanged();
    }
}

void KeptPopup::toggle()
{
    auto *popup = qobject_cast<QQuickItem *>(m_popup);
    QQuickItem *area = popup ? popup->parentItem() : nullptr;
    // Nothing happens until the popup is a visual item with a parent and the row is known.
    if (!area || !m_anchor)
        return;
    if (popup->isVisible()) {
        ServiceCall::call(popup, "hide");
        return;
    }
    // The row's rectangle is mapped into the area's coordinates, so it can be compared with the
    // area's size for placement.
    const QRectF row = m_anchor->mapRectToItem(area, QRectF(0, 0, m_anchor->width(), m_anchor->height()));
    const QSizeF size(popup->property("popupWidth").toReal(), popup->property("popupHeight").toReal());
    const QPointF place = Placement::underOrBeside(row, size, QSizeF(area->width(), area->height()));
    ServiceCall::call(popup, "moveTo", {place.x(), place.y()});
    ServiceCall::call(popup, "show");
}
