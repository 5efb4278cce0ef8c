#include "layoutcheck.h"

#include <QFont>
#include <QFontMetricsF>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>
#include <QRegularExpression>
#include <QVariant>

#include <algorithm>

namespace {

// Seen: shown all the way up, not faded out, not collapsed.
bool seen(const QQuickItem *item)
{
    for (const QQuickItem *up = item; up; up = up->parentItem()) {
        if (!up->isVisible() || up->opacity() <= 0.01)
            return false;
    }
    return item->width() > 1 && item->height() > 1;
}

bool isText(const QQuickItem *item)
{
    return item->inherits("QQuickText");
}

// Takes the click a user aims at it. A plain text takes the left button only
// for the links it may hold and lets every other click through; an area for
// the right button alone (a context menu) lets the left click through too.
bool takesClick(const QQuickItem *item)
{
    return item->isEnabled() && (item->acceptedMouseButtons() & Qt::LeftButton) && !isText(item);
}

QRectF windowRect(const QQuickItem *item, const QRectF &local)
{
    return item->mapRectToScene(local);
}

QRectF windowRect(const QQuickItem *item)
{
    return windowRect(item, QRectF(0, 0, item->width(), item->height()));
}

// The part of the rectangle its clipping ancestors and the views it scrolls
// in leave to be seen; empty when it is clipped or scrolled away all but a
// sliver (a view's row laid out ahead of scrolling).
QRectF visiblePart(const QQuickItem *item, QRectF rect)
{
    for (const QQuickItem *up = item->parentItem(); up; up = up->parentItem()) {
        if (up->clip() || up->inherits("QQuickFlickable"))
            rect &= windowRect(up);
    }
    return rect.width() < 2 || rect.height() < 2 ? QRectF() : rect;
}

// The view the rectangle runs out of where the view cannot be scrolled
// to show it (a list that scrolls up and down, past its side).
const QQuickItem *viewRunOutOf(const QQuickItem *item, const QRectF &rect)
{
    for (const QQuickItem *up = item->parentItem(); up; up = up->parentItem()) {
        if (!up->inherits("QQuickFlickable"))
            continue;
        const QRectF view = windowRect(up);
        const bool across = up->property("contentWidth").toReal() > up->width() + 1;
        const bool along = up->property("contentHeight").toReal() > up->height() + 1;
        if ((!across && (rect.left() < view.left() - 1 || rect.right() > view.right() + 1))
            || (!along && (rect.top() < view.top() - 1 || rect.bottom() > view.bottom() + 1)))
            return up;
    }
    return nullptr;
}

// Past the window's edge by more than a pixel.
bool outside(const QRectF &rect, const QRectF &bounds)
{
    return rect.left() < bounds.left() - 1 || rect.top() < bounds.top() - 1 || rect.right() > bounds.right() + 1
        || rect.bottom() > bounds.bottom() + 1;
}

// The document an item is an instance of ("TextButton"), or the type of a
// plain item ("MouseArea").
QString typeOf(const QQuickItem *item)
{
    QString type = QString::fromLatin1(item->metaObject()->className());
    type.remove(QRegularExpression(QStringLiteral("_QML(TYPE)?_\\d+.*$")));
    if (type.startsWith(QLatin1String("QQuick")))
        type = type.mid(6);
    return type;
}

bool isDocument(const QQuickItem *item)
{
    return QByteArray(item->metaObject()->className()).contains("_QMLTYPE_");
}

QString shortText(const QQuickItem *item)
{
    QString text = item->property("text").toString().simplified();
    if (text.size() > 40)
        text = text.left(39) + QChar(0x2026);
    return text;
}

// "NewTaskPopup/TextButton saveButton "Save"": the nearest named or typed
// ancestors and the item, with the nearest text on the way up.
QString nameOf(const QQuickItem *item)
{
    QStringList parts;
    QString text;
    for (const QQuickItem *up = item; up && parts.size() < 3; up = up->parentItem()) {
        if (text.isEmpty())
            text = shortText(up);
        if (up == item || !up->objectName().isEmpty() || isDocument(up))
            parts.prepend(up->objectName().isEmpty() ? typeOf(up) : typeOf(up) + QLatin1Char(' ') + up->objectName());
    }
    QString name = parts.join(QLatin1Char('/'));
    if (!text.isEmpty())
        name += QStringLiteral(" \"%1\"").arg(text);
    return name;
}

// The children in the order they are drawn, last on top.
QList<QQuickItem *> paintOrder(const QQuickItem *item)
{
    QList<QQuickItem *> children = item->childItems();
    std::stable_sort(children.begin(), children.end(),
                     [](const QQuickItem *a, const QQuickItem *b) { return a->z() < b->z(); });
    return children;
}

// The item that takes a left click at the point, found as the window
// delivers one: the topmost child first, then the item itself.
QQuickItem *clickTakerAt(QQuickItem *item, const QPointF &point)
{
    if (!item->isVisible() || item->opacity() <= 0.01)
        return nullptr;
    const QPointF local = item->mapFromScene(point);
    const bool inside = QRectF(0, 0, item->width(), item->height()).contains(local);
    if (item->clip() && !inside)
        return nullptr;
    const QList<QQuickItem *> children = paintOrder(item);
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        if (QQuickItem *found = clickTakerAt(*it, point))
            return found;
    }
    return inside && takesClick(item) ? item : nullptr;
}

bool isWithin(const QQuickItem *item, const QQuickItem *ancestor)
{
    for (const QQuickItem *up = item; up; up = up->parentItem()) {
        if (up == ancestor)
            return true;
    }
    return false;
}

// A layer that shuts off what lies under it on purpose: raised over its
// neighbours, it takes the clicks over all of its parent, and that is a large
// part of the window (a popup's shade, the edit panel's shield over the list,
// a first-visit note over its page, the lock). An area for clicks on a view's
// empty space lies under the rows instead.
bool isLayer(const QQuickItem *item, const QRectF &bounds)
{
    const QQuickItem *parent = item->parentItem();
    if (!parent || !takesClick(item))
        return false;
    const QRectF rect = windowRect(item);
    const QRectF area = rect & bounds;
    if (area.width() * area.height() >= 0.9 * bounds.width() * bounds.height()) {
        for (const QQuickItem *up = item; up; up = up->parentItem()) {
            if (up->z() > 0)
                return true;
        }
    }
    if (item->z() <= 0 && parent->z() <= 0)
        return false;
    const QRectF around = windowRect(parent);
    const bool fills = qAbs(rect.left() - around.left()) < 1 && qAbs(rect.top() - around.top()) < 1
        && qAbs(rect.right() - around.right()) < 1 && qAbs(rect.bottom() - around.bottom()) < 1;
    return fills && area.width() * area.height() >= 0.25 * bounds.width() * bounds.height();
}

// The layer whose content the item is: the layer itself or one drawn before
// the item under a common parent. None for the page's own items.
const QQuickItem *layerOf(const QQuickItem *item, const QRectF &bounds)
{
    for (const QQuickItem *up = item; up; up = up->parentItem()) {
        if (isLayer(up, bounds) && seen(up))
            return up;
        const QQuickItem *parent = up->parentItem();
        if (!parent)
            break;
        for (const QQuickItem *sibling : paintOrder(parent)) {
            if (sibling == up)
                break;
            if (isLayer(sibling, bounds) && seen(sibling))
                return sibling;
        }
    }
    return nullptr;
}

// The document instance an item belongs to: its nearest ancestor (or itself)
// made from a document of ours. A mouse area and a text edit of one text
// field belong to it together.
const QQuickItem *controlOf(const QQuickItem *item)
{
    for (const QQuickItem *up = item; up; up = up->parentItem()) {
        if (isDocument(up))
            return up;
    }
    return nullptr;
}

// A form the user fills in: the edit panel, or a popup's content.
bool inForm(const QQuickItem *item, const QRectF &bounds)
{
    for (const QQuickItem *up = item; up; up = up->parentItem()) {
        if (typeOf(up) == QLatin1String("EditItem"))
            return true;
    }
    return layerOf(item, bounds) != nullptr;
}

void collect(QQuickItem *item, QList<QQuickItem *> &controls, QList<QQuickItem *> &texts)
{
    if (!item->isVisible() || item->opacity() <= 0.01)
        return;
    if (takesClick(item) && seen(item))
        controls.append(item);
    if (isText(item) && seen(item) && !item->property("text").toString().trimmed().isEmpty())
        texts.append(item);
    for (QQuickItem *child : item->childItems())
        collect(child, controls, texts);
}

QString placeOf(const QRectF &rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// Why the item at the point should not take the click meant for the
// control, or nothing where that is as meant.
QString coverFault(const QQuickItem *control, const QQuickItem *top, const QRectF &bounds)
{
    if (!top || top == control || isWithin(top, control) || isWithin(control, top))
        return QString();
    // An area around the top one, for the clicks beside it (a row around its
    // buttons, a popup's frame around its fields, a view's empty space), as
    // far as the top one is seen (a row scrolled half out of its view).
    if (windowRect(control).adjusted(-1, -1, 1, 1).contains(visiblePart(top, windowRect(top))))
        return QString();
    const QQuickItem *owner = controlOf(control);
    if (owner && owner == controlOf(top))
        return QString();
    const QQuickItem *topLayer = layerOf(top, bounds);
    if (topLayer == top)
        return QString();
    const QQuickItem *controlLayer = layerOf(control, bounds);
    // A popup's content over the page it shuts off is as meant; over the form
    // it was opened from it hides what the user is filling in.
    if (topLayer && controlLayer != topLayer && !inForm(control, bounds))
        return QString();
    return QStringLiteral("%1 lies under %2").arg(nameOf(control), nameOf(top));
}

void checkControl(QQuickItem *root, QQuickItem *control, const QRectF &bounds, QStringList &found)
{
    const QRectF rect = windowRect(control);
    if (const QQuickItem *view = viewRunOutOf(control, rect)) {
        found.append(QStringLiteral("%1 runs out of %2: %3 in %4")
                         .arg(nameOf(control), nameOf(view), placeOf(rect), placeOf(windowRect(view))));
        return;
    }
    const QRectF visible = visiblePart(control, rect);
    if (visible.isEmpty())
        return;
    if (outside(visible, bounds)) {
        found.append(QStringLiteral("%1 runs off the window: %2").arg(nameOf(control), placeOf(rect)));
        return;
    }
    // Where the user aims: the middle and a quarter in from either side.
    for (const qreal share : {0.5, 0.25, 0.75}) {
        const QPointF point(visible.left() + share * visible.width(), visible.center().y());
        const QString fault = coverFault(control, clickTakerAt(root, point), bounds);
        if (!fault.isEmpty()) {
            found.append(fault);
            return;
        }
    }
}

// Text.NoWrap and Text.ElideNone.
constexpr int NoWrap = 0;
constexpr int ElideNone = 3;

// The widest word of the text, in its font.
qreal widestWord(const QQuickItem *text)
{
    const QFontMetricsF metrics(text->property("font").value<QFont>());
    qreal widest = 0;
    const QStringList words = text->property("text").toString().split(QRegularExpression(QStringLiteral("\\s+")));
    for (const QString &word : words)
        widest = qMax(widest, metrics.horizontalAdvance(word));
    return widest;
}

void checkText(QQuickItem *text, const QRectF &bounds, QStringList &found)
{
    const int wrap = text->property("wrapMode").toInt();
    const bool elided = text->property("elide").toInt() != ElideNone;
    const qreal contentWidth = text->property("contentWidth").toReal();
    const bool rich = text->property("text").toString().contains(QLatin1Char('<'));
    if (wrap != NoWrap && !rich && text->property("lineCount").toInt() > 1 && widestWord(text) > text->width() + 0.5) {
        found.append(QStringLiteral("%1 breaks a word (%2 wide)").arg(nameOf(text)).arg(text->width()));
        return;
    }
    if (elided)
        return;
    // Where the lines are drawn, by the text's alignment.
    const int align = text->property("horizontalAlignment").toInt();
    const qreal left = align & Qt::AlignRight ? text->width() - contentWidth
        : align & Qt::AlignHCenter            ? (text->width() - contentWidth) / 2
                                              : 0;
    const QRectF drawn(left, 0, contentWidth, text->height());
    if (contentWidth > text->width() + 1) {
        found.append(QStringLiteral("%1 runs out of its item (%2 of %3 wide)")
                         .arg(nameOf(text))
                         .arg(contentWidth)
                         .arg(text->width()));
        return;
    }
    const QRectF visible = visiblePart(text, windowRect(text, drawn));
    if (!visible.isEmpty() && outside(visible, bounds))
        found.append(QStringLiteral("%1 runs off the window: %2").arg(nameOf(text), placeOf(windowRect(text, drawn))));
}

} // namespace

QStringList LayoutCheck::faults(QQuickWindow *window)
{
    QStringList found;
    QQuickItem *root = window->contentItem();
    const QRectF bounds(0, 0, window->width(), window->height());
    QList<QQuickItem *> controls;
    QList<QQuickItem *> texts;
    collect(root, controls, texts);
    for (QQuickItem *control : qAsConst(controls))
        checkControl(root, control, bounds, found);
    for (QQuickItem *text : qAsConst(texts))
        checkText(text, bounds, found);
    found.removeDuplicates();
    return found;
}
