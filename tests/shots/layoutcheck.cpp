#include "layoutcheck.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>
#include <QVariant>

#include <algorithm>

namespace {

// Seen and reachable: shown all the way up, enabled, not faded out.
bool shown(const QQuickItem *item)
{
    for (const QQuickItem *up = item; up; up = up->parentItem()) {
        if (!up->isVisible() || up->opacity() <= 0.01)
            return false;
    }
    return item->isEnabled() && item->width() > 1 && item->height() > 1;
}

// A plain text takes the left button for the links it may hold and lets
// every other click through: it takes no input of its own.
bool takesInput(const QQuickItem *item)
{
    return item->acceptedMouseButtons() != Qt::NoButton && !item->inherits("QQuickText");
}

QRectF windowRect(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// The part of the window the item's clipping ancestors let it show in.
QRectF clipOf(const QQuickItem *item, const QRectF &window)
{
    QRectF clip = window;
    for (const QQuickItem *up = item->parentItem(); up; up = up->parentItem()) {
        if (up->clip())
            clip &= windowRect(up);
    }
    return clip;
}

QString nameOf(const QQuickItem *item)
{
    QString name;
    for (const QQuickItem *up = item; up && name.isEmpty(); up = up->parentItem()) {
        if (!up->objectName().isEmpty())
            name = up->objectName();
        const QVariant text = up->property("text");
        if (name.isEmpty() && text.isValid() && !text.toString().isEmpty())
            name = QLatin1Char('"') + text.toString() + QLatin1Char('"');
    }
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(item->metaObject()->className()),
                                      name.isEmpty() ? QStringLiteral("(unnamed)") : name);
}

// The children in the order they are drawn, last on top.
QList<QQuickItem *> paintOrder(const QQuickItem *item)
{
    QList<QQuickItem *> children = item->childItems();
    std::stable_sort(children.begin(), children.end(),
                     [](const QQuickItem *a, const QQuickItem *b) { return a->z() < b->z(); });
    return children;
}

// The item that takes a click at the point, found as the window delivers
// one: the topmost child first, then the item itself.
QQuickItem *inputAt(QQuickItem *item, const QPointF &point)
{
    if (!item->isVisible() || !item->isEnabled() || item->opacity() <= 0.01)
        return nullptr;
    const QPointF local = item->mapFromScene(point);
    const bool inside = QRectF(0, 0, item->width(), item->height()).contains(local);
    if (item->clip() && !inside)
        return nullptr;
    const QList<QQuickItem *> children = paintOrder(item);
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        if (QQuickItem *found = inputAt(*it, point))
            return found;
    }
    return inside && takesInput(item) ? item : nullptr;
}

bool isWithin(const QQuickItem *item, const QQuickItem *ancestor)
{
    for (const QQuickItem *up = item; up; up = up->parentItem()) {
        if (up == ancestor)
            return true;
    }
    return false;
}

void collect(QQuickItem *item, QList<QQuickItem *> &controls)
{
    if (!item->isVisible())
        return;
    if (takesInput(item) && shown(item))
        controls.append(item);
    for (QQuickItem *child : item->childItems())
        collect(child, controls);
}

} // namespace

QStringList LayoutCheck::faults(QQuickWindow *window)
{
    QStringList found;
    QQuickItem *root = window->contentItem();
    const QRectF bounds(0, 0, window->width(), window->height());
    QList<QQuickItem *> controls;
    collect(root, controls);
    for (QQuickItem *control : qAsConst(controls)) {
        const QRectF rect = windowRect(control);
        // What its clipping ancestors show of it; hidden by them entirely it
        // is scrolled away, not misplaced.
        // A list's rows outside its view are scrolled away too, whether or
        // not the list clips them.
        QRectF ancestors = rect;
        for (const QQuickItem *up = control->parentItem(); up; up = up->parentItem()) {
            if (up->clip() || up->inherits("QQuickFlickable"))
                ancestors &= windowRect(up);
        }
        if (ancestors.isEmpty())
            continue;
        const QRectF outside = ancestors.adjusted(1, 1, -1, -1);
        if (!bounds.contains(outside)) {
            QStringList chain;
            for (const QQuickItem *up = control->parentItem(); up && chain.size() < 6; up = up->parentItem())
                chain << QString::fromLatin1(up->metaObject()->className()) + QLatin1Char('/') + up->objectName();
            found.append(QStringLiteral("%1 (in %6) runs off the window: %2,%3 %4x%5")
                             .arg(nameOf(control), chain.join(QLatin1Char(' ')))
                             .arg(rect.x())
                             .arg(rect.y())
                             .arg(rect.width())
                             .arg(rect.height()));
            continue;
        }
        const QRectF seen = rect & clipOf(control, bounds);
        if (seen.isEmpty())
            continue;
        QQuickItem *top = inputAt(root, seen.center());
        if (!top || top == control || isWithin(top, control) || isWithin(control, top))
            continue;
        // A layer over the whole window (a lock, a popup's shade) covers the
        // page on purpose.
        const QRectF cover = windowRect(top) & bounds;
        if (cover.width() * cover.height() >= 0.9 * bounds.width() * bounds.height())
            continue;
        found.append(QStringLiteral("%1 lies under %2").arg(nameOf(control), nameOf(top)));
    }
    return found;
}
