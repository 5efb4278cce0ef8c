#pragma once

#include <QObject>
#include <QVariant>

class QQuickItem;

// Where an item of the screens lies among the others: whether it is placed
// inside another one, however deep (a control inside the popup on top).
class ItemAncestry : public QObject
{
    Q_OBJECT

public:
    explicit ItemAncestry(QObject *parent = nullptr);

    // True when the item is the ancestor or lies inside it; false for no item
    // or no ancestor (the popup helper answers no value without a popup).
    Q_INVOKABLE static bool isWithin(QQuickItem *item, const QVariant &ancestor);
};
