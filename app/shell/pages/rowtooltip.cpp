/*
 * Places a row's name tip inside a popup handed over by the document, and owns that popup until
 * the next show, close or destruction, each of which deletes it later.
 */
#include "rowtooltip.h"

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

QString RowToolTip::oneLine(const QString &text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    return QString(text).replace(lineBreak, QStringLiteral(" "));
}

void RowToolTip::show(QQuickItem *popup, QQuickItem *box)
{
    close();
    if (!popup)
        return;
    m_popup = popup;
    m_popup->setEnabled(false);
    if (!m_row || !m_nameItem) {
        // Without a row or a name item, the popup just taken is released again at once.
        close();
        return;
    }
    if (!box)
        box = m_popup;
    box->setX(m_nameItem->mapToItem(m_popup, QPointF(-5, 0)).x());
    const qreal below = m_row->mapToItem(m_popup, QPointF(0, m_row->height())).y();
    // The box goes below the row unless its bottom would pass the popup's height; in that case its
    // bottom sits on the row's top.
    box->setY(below + box->height() > m_popup->height() ? m_row->mapToItem(m_popup, QPointF(0, 0)).y() - box->height()
                                                        : below);
}

void RowToolTip::close()
{
    if (m_popup)
        m_popup->deleteLater();
    m_popup = nullptr;
}
