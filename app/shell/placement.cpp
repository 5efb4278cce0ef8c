/*
 * Works out popup positions as plain arithmetic on rectangles and sizes; the QObject overload of
 * underOrBeside only reads the area item's width and height.
 */
#include "placement.h"

#include <QVariant>

#include <algorithm>

namespace {

// When low exceeds high, as for a popup wider than the room, the result is low, so the popup keeps
// the top or left margin.
qreal clamp(qreal value, qreal low, qreal high)
{
    return std::max(low, std::min(value, high));
}

} // namespace

Placement::Placement(QObject *parent)
    : QObject(parent)
{
}

QPointF Placement::underOrBeside(const QRectF &row, qreal width, qreal height, QObject *area)
{
    // Without an area, both sizes are zero, so for a row and popup at positive coordinates the
    // popup goes beside the row.
    const QSizeF size = area ? QSizeF(area->property("width").toReal(), area->property("height").toReal()) : QSizeF();
    return underOrBeside(row, QSizeF(width, height), size);
}

QPointF Placement::underOrBeside(const QRectF &row, const QSizeF &popup, const QSizeF &area)
{
    const qreal below = row.y() + row.height();
    if (below + popup.height() <= area.height() - margin)
        return QPointF(clamp(row.x() + 20, margin, area.width() - popup.width() - margin), below);
    // On the right it may reach the window's edge rather than cover the row.
    const qreal left = row.x() - popup.width() - margin;
    const qreal x = left >= margin ? left : std::min(row.x() + row.width() + margin, area.width() - popup.width());
    return QPointF(std::max(margin, x), clamp(row.y(), margin, area.height() - popup.height() - margin));
}

QRectF Placement::pickerPlacement(const QRectF &field, const QSizeF &picker, const QSizeF &window)
{
    const QPointF point(field.x() + field.width() - picker.width() - 30, field.y() + 0.7 * field.height());
    const qreal below = window.height() - point.y() - 30;
    // above works out to field.y() - 20. E.g. field (100, 400, 200×40), picker 150×300, window
    // 800×600: point (120, 428), below 142, above 380, so the picker goes above, 300 high at y
    // 100, x 120.
    const qreal above = window.height() - below - 0.7 * field.height() - 50;
    qreal height = 0;
    qreal y = 0;
    if (above > below) {
        height = std::min(picker.height(), above);
        y = point.y() - height - 0.7 * field.height();
    } else {
        height = std::min(picker.height(), below);
        y = point.y();
    }
    const qreal x = point.x() + 30 + picker.width() > window.width() ? window.width() - picker.width() - 30 : point.x();
    return QRectF(x, y, picker.width(), height);
}
