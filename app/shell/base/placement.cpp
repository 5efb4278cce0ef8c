/*
 * Computes popup positions in the coordinates of the area they cover. Each function works on its
 * own from the rectangles it is given, keeping popups off the area's edges by fixed margins.
 */
#include "placement.h"

#include <algorithm>

namespace {

// If high is below low, because the popup is wider than the area, low wins.
qreal clamp(qreal value, qreal low, qreal high)
{
    return std::max(low, std::min(value, high));
}

} // namespace

Placement::Placement(QObject *parent) : QObject(parent)
{
}

QPointF Placement::underOrBeside(const QRectF &row, const QSizeF &popup, const QSizeF &area)
{
    const qreal below = row.y() + row.height();
    // For example, a row at y 100 with height 30, a popup 200 high and an area 400 high give 330 ≤
    // 390, so the popup goes under the row at y 130.
    if (below + popup.height() <= area.height() - margin)
        return QPointF(clamp(row.x() + 20, margin, area.width() - popup.width() - margin), below);
    return beside(row, popup, area);
}

QPointF Placement::beside(const QRectF &row, const QSizeF &popup, const QSizeF &area)
{
    // On the right it may reach the window's edge rather than cover the row.
    const qreal left = row.x() - popup.width() - margin;
    // The left side is used only when the popup's left edge stays at least one margin in.
    const qreal x = left >= margin ? left : std::min(row.x() + row.width() + margin, area.width() - popup.width());
    return QPointF(std::max(margin, x), clamp(row.y(), margin, area.height() - popup.height() - margin));
}

QPointF Placement::underOrAbove(const QPointF &under, qreal top, qreal popupHeight, qreal areaHeight)
{
    // There is no margin here: the popup flips above only once it would pass the area's bottom
    // itself.
    if (under.y() + popupHeight > areaHeight)
        return QPointF(under.x(), top - popupHeight);
    return under;
}

QRectF Placement::pickerPlace(const QRectF &strip, const QSizeF &picker, const QSizeF &area)
{
    // For example, an area 600 high with a strip from 400 to 430 gives 140 below and 380 above.
    // The picker then goes above, ending at 400, with its height capped at 380.
    const qreal below = area.height() - strip.bottom() - pickerMargin;
    // Over the strip the picker keeps a little further from the window's top.
    const qreal above = strip.top() - 20;
    qreal height = 0;
    qreal y = 0;
    if (above > below) {
        height = std::min(picker.height(), above);
        y = strip.top() - height;
    } else {
        height = std::min(picker.height(), below);
        y = strip.bottom();
    }
    // A picker that would come within pickerMargin of the right edge is moved left.
    const qreal x = strip.x() + pickerMargin + picker.width() > area.width()
        ? area.width() - picker.width() - pickerMargin
        : strip.x();
    return QRectF(x, y, picker.width(), height);
}
