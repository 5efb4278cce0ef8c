#pragma once

#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

// Where the in-window popups stand, in the coordinates of the area they
// cover (the window's content): the date popups of the forms and the rows,
// the reminder popup and the tree pickers. Published to the documents as the
// singleton "Placement".
class Placement : public QObject
{
    Q_OBJECT

public:
    // How far a form's date popup keeps from the area's edges.
    static constexpr qreal margin = 10;
    // How far a tree picker keeps from the area's right and bottom edges.
    static constexpr qreal pickerMargin = 30;

    explicit Placement(QObject *parent = nullptr);

    // A date popup of a form's row: under the row, 20 in from its left, where
    // there is room; else beside the form, left of it or, without room
    // there, right of it, level with the row. So it covers neither the row
    // nor the form's name field and buttons.
    static QPointF underOrBeside(const QRectF &row, const QSizeF &popup, const QSizeF &area);

    // A popup of a form's row that leaves the whole form free (the reminder
    // choices): beside the form, left of it or, without room there, right of
    // it, level with the row and inside the area.
    static QPointF beside(const QRectF &row, const QSizeF &popup, const QSizeF &area);

    // A popup dropped from a point of an item (a row's date label, a reminder
    // field): its top-left at under; where it would pass the area's bottom,
    // its bottom edge on the line top instead, at the same x.
    Q_INVOKABLE static QPointF underOrAbove(const QPointF &under, qreal top, qreal popupHeight, qreal areaHeight);

    // A tree picker hung from a strip of the item it was opened from (the
    // strip's left edge is where the picker's goes): under the strip when
    // there is more room below, else over it, as high as that room allows;
    // kept off the area's right edge.
    Q_INVOKABLE static QRectF pickerPlace(const QRectF &strip, const QSizeF &picker, const QSizeF &area);
};
