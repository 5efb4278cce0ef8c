/*
 * Answers whether a scene item sits inside another by walking up its chain of parent items.
 */
#include "itemancestry.h"

#include <QQuickItem>

ItemAncestry::ItemAncestry(QObject *parent) : QObject(parent)
{
}

bool ItemAncestry::isWithin(QQuickItem *item, const QVariant &ancestor)
{
    const QObject *outer = ancestor.value<QObject *>();
    if (!outer)
        return false;
    // Starts with the item itself, so an item counts as within itself.
    for (const QQuickItem *inner = item; inner; inner = inner->parentItem()) {
        if (inner == outer)
            return true;
    }
    return false;
}
