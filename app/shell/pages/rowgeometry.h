#pragma once

#include <QFont>
#include <QObject>
#include <QPointF>
#include <QString>
#include <QVariantMap>

class QQuickItem;

// Where things lie on a row: the part of a row under the pointer, the
// padding that centres a date on its background and the item a dragged tree
// row floats on.
class RowGeometry : public QObject
{
    Q_OBJECT

public:
    explicit RowGeometry(QObject *parent = nullptr);

    // The name of the part (parts: name to item) that point, in from's
    // coordinates, lies on; only parts shown and wider than nothing count.
    // Empty for none.
    Q_INVOKABLE static QString partAt(const QVariantMap &parts, QQuickItem *from, const QPointF &point);
    // The top padding that centres a text of contentHeight on a background
    // margin higher, in whole pixels: a centre of an odd size is rounded up
    // on both.
    Q_INVOKABLE static qreal centredPadding(qreal contentHeight, qreal margin);
    // The height a text item gives one line (or no text) in font: known
    // before the text is laid out, so that a padding read from it does not
    // lay the text out a second time.
    Q_INVOKABLE static qreal lineHeight(const QFont &font);
    // The item levels parents above item, or the topmost one when item
    // stands less deep.
    Q_INVOKABLE static QQuickItem *ancestor(QQuickItem *item, int levels);
};
