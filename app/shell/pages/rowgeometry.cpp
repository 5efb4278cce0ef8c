/*
 * Static geometry helpers for list rows, called from QML: hit-testing a row's named parts,
 * whole-pixel centring padding, a font's line height, and walking up parent items.
 */
#include "rowgeometry.h"

#include <QFontMetricsF>
#include <QQuickItem>

#include <cmath>

RowGeometry::RowGeometry(QObject *parent) : QObject(parent)
{
}

QString RowGeometry::partAt(const QVariantMap &parts, QQuickItem *from, const QPointF &point)
{
    if (!from)
        return QString();
    // QVariantMap iterates in key order, so when parts overlap the first key that contains the
    // point wins.
    for (auto part = parts.cbegin(); part != parts.cend(); ++part) {
        const QQuickItem *item = qvariant_cast<QQuickItem *>(part.value());
        if (!item || !item->isVisible() || item->width() <= 0)
            continue;
        const QPointF local = item->mapFromItem(from, point);
        if (local.x() >= 0 && local.x() < item->width() && local.y() >= 0 && local.y() < item->height())
            return part.key();
    }
    return QString();
}

namespace {

qreal centre(qreal size)
{
    // An odd size rounds its centre up: 21 gives 11 and 15 gives 8, so content 15 with margin 6
    // gets a padding of 3.
    return static_cast<qint64>(std::floor(size)) % 2 != 0 ? (size + 1) / 2 : size / 2;
}

} // namespace

qreal RowGeometry::centredPadding(qreal contentHeight, qreal margin)
{
    return centre(contentHeight + margin) - centre(contentHeight);
}

qreal RowGeometry::lineHeight(const QFont &font)
{
    return std::ceil(QFontMetricsF(font).height());
}

QQuickItem *RowGeometry::ancestor(QQuickItem *item, int levels)
{
    for (int i = 0; item && i < levels && item->parentItem(); ++i)
        item = item->parentItem();
    return item;
}
