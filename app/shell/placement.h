#pragma once

#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

// Where the in-window popups stand, in the coordinates of the area they
// cover (the window's content): wholly inside it. Published to the documents
// as the singleton "Placement".
class Placement : public QObject
{
    Q_OBJECT

public:
    // How far a popup keeps from the area's edges.
    static constexpr qreal margin = 10;

    explicit Placement(QObject *parent = nullptr);

    // A date popup of a form's row: under the row, 20 in from its left, where
    // there is room; else beside the form, left of it or, without room
    // there, right of it, level with the row. So it covers neither the row
    // nor the form's name field and buttons. area is the item the popup
    // stands in.
    Q_INVOKABLE static QPointF underOrBeside(const QRectF &row, qreal width, qreal height, QObject *area);
    static QPointF underOrBeside(const QRectF &row, const QSizeF &popup, const QSizeF &area);
    // The tree picker of a field (in window coordinates): below the field
    // when there is more room there, else above it, as high as the room
    // allows; its left edge 30 in from the field's right, kept off the
    // window's right edge.
    Q_INVOKABLE static QRectF pickerPlacement(const QRectF &field, const QSizeF &picker, const QSizeF &window);
};
