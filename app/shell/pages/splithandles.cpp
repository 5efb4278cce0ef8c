/*
 * Finds the drag area in each split handle and widens its catch margin. When a part on either side
 * has a fixed width, the handle shows a plain arrow.
 */
#include "splithandles.h"

#include <QQuickItem>

namespace {

QObject *dragArea(QQuickItem *handle)
{
    // The drag area is the first child that has a defaultMargin property. A null handle, or one
    // without such a child, gives null, and fit skips it.
    const QList<QQuickItem *> children = handle ? handle->childItems() : QList<QQuickItem *>();
    for (QQuickItem *child : children) {
        if (child->property("defaultMargin").isValid())
            return child;
    }
    return nullptr;
}

} // namespace

SplitHandles::SplitHandles(QObject *parent) : QObject(parent)
{
}

void SplitHandles::fit(const QVariantList &handles, const QVariantList &fixed)
{
    for (int i = 0; i < handles.size(); ++i) {
        QObject *area = dragArea(qobject_cast<QQuickItem *>(handles.at(i).value<QObject *>()));
        if (!area)
            continue;
        area->setProperty("defaultMargin", CatchMargin);
        // Handle i sits between parts i and i + 1. With fixed [false, true], handle 0 gets the
        // arrow; an index past the list reads as false.
        if (fixed.value(i).toBool() || fixed.value(i + 1).toBool())
            area->setProperty("cursorShape", int(Qt::ArrowCursor));
    }
}
