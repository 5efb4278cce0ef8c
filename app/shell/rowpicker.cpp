/*
 * Opens a tree picker through the popup helper and places it against the clicked chain, inside the
 * popup's parent item. It relays the picker's itemChanged() as chosen(), with the kind given to
 * the last open().
 */
#include "rowpicker.h"

#include "placement.h"
#include "servicecall.h"

#include <QQuickItem>

RowPicker::RowPicker(QObject *parent) : QObject(parent)
{
}

QSizeF RowPicker::size() const
{
    return m_size;
}

void RowPicker::setSize(const QSizeF &size)
{
    if (m_size == size)
        return;
    m_size = size;
    Q_EMIT sizeChanged();
}

void RowPicker::open(QObject *popups, QQuickItem *chain, const QString &treeModelType, const QVariant &selectedId)
{
    if (!popups || !chain)
        return;
    auto *popup = qvariant_cast<QQuickItem *>(
        ServiceCall::call(popups, "showTreeViewPopup", {treeModelType, m_size.height()}));
    QQuickItem *area = popup ? popup->parentItem() : nullptr;
    if (!area)
        return;
    // The strip the picker hangs from: the chain, a little taller.
    const QRectF strip = chain->mapRectToItem(area, QRectF(0, 0, chain->width(), 1.05 * chain->height()));
    const QRectF place = Placement::pickerPlace(strip, m_size, area->size());
    popup->setProperty("popupHeight", place.height());
    ServiceCall::call(popup, "moveTo", {place.x(), place.y()});
    ServiceCall::call(popup, "selectTreeItem", {selectedId});
    // Stored per object, so a later open() changes the kind reported for items chosen in earlier
    // pickers that are still connected.
    m_treeModelType = treeModelType;
    connect(popup, SIGNAL(itemChanged(QString)), this, SLOT(onItemChanged(QString)));
}

void RowPicker::onItemChanged(const QString &itemId)
{
    Q_EMIT chosen(m_treeModelType, itemId);
}
