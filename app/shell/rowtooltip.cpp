/*
 * Shows a one-line tip for a row through the window's popup helper and holds a guarded pointer to
 * the popup it gets back, so a later open(), close() or the destructor removes it. The row and
 * name item are set first as properties. open() needs both of them and the helper, and places the
 * popup's box in the popup's own coordinates.
 */
#include "rowtooltip.h"

#include "servicecall.h"

#include <QQuickItem>
#include <QRegularExpression>

RowToolTip::RowToolTip(QObject *parent) : QObject(parent)
{
}

RowToolTip::~RowToolTip()
{
    close();
}

QQuickItem *RowToolTip::row() const
{
    return m_row;
}

void RowToolTip::setRow(QQuickItem *row)
{
    if (m_row == row)
        return;
    m_row = row;
    Q_EMIT rowChanged();
}

QQuickItem *RowToolTip::nameItem() const
{
    return m_nameItem;
}

void RowToolTip::setNameItem(QQuickItem *nameItem)
{
    if (m_nameItem == nameItem)
        return;
    m_nameItem = nameItem;
    Q_EMIT nameItemChanged();
}

void RowToolTip::open(QObject *popups, const QString &text)
{
    // Any earlier tip goes first, even when the new one cannot be shown, so at most one popup is
    // held.
    close();
    if (!popups || !m_row || !m_nameItem)
        return;
    // CRLF comes first in the alternation, so a Windows line break becomes one blank, not two.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    m_popup = qvariant_cast<QQuickItem *>(
        ServiceCall::call(popups, "showToolTip", {QString(text).replace(lineBreak, QStringLiteral(" "))}));
    if (!m_popup)
        return;
    // Disabled so the tip takes no pointer input and the row underneath keeps it.
    m_popup->setEnabled(false);
    QQuickItem *box = qvariant_cast<QQuickItem *>(m_popup->property("box"));
    // A popup without a box property is moved itself.
    if (!box)
        box = m_popup;
    box->setX(m_nameItem->mapToItem(m_popup, QPointF(-5, 0)).x());
    const qreal below = m_row->mapToItem(m_popup, QPointF(0, m_row->height())).y();
    // The box goes above the row when it would pass the popup's bottom. For a popup 600 high, a
    // row ending at y 580 and a box 30 high, 610 > 600, so the box's y becomes the row's top minus
    // 30.
    box->setY(below + box->height() > m_popup->height() ? m_row->mapToItem(m_popup, QPointF(0, 0)).y() - box->height()
                                                        : below);
}

void RowToolTip::close()
{
    if (m_popup)
        m_popup->deleteLater();
    m_popup = nullptr;
}
