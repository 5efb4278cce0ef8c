#include "rowpicker.h"

#include "placement.h"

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

void RowPicker::open(QQuickItem *chain, const QString &treeModelType, const QVariant &selectedId)
{
    if (!chain)
        return;
    // The popups stand in the topmost item, the window's content.
    const QQuickItem *area = chain;
    while (area->parentItem())
        area = area->parentItem();
    // The strip the picker hangs from: the chain, a little taller.
    const QRectF strip = chain->mapRectToScene(QRectF(0, 0, chain->width(), 1.05 * chain->height()));
    m_treeModelType = treeModelType;
    Q_EMIT openRequested(treeModelType, Placement::pickerPlace(strip, m_size, area->size()), selectedId);
}

void RowPicker::choose(const QString &itemId)
{
    Q_EMIT chosen(m_treeModelType, itemId);
}
