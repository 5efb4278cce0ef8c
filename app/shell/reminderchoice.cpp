/*
 * Keeps the chosen reminder types as whole numbers without repeats. add(), remove() and replace()
 * all go through setTypes(), which normalizes the list and emits typesChanged() only when the
 * result differs.
 */
#include "reminderchoice.h"

#include "placement.h"

ReminderChoice::ReminderChoice(QObject *parent)
    : QObject(parent)
{
}

QQuickItem *ReminderChoice::popup() const
{
    return m_popup;
}

void ReminderChoice::setPopup(QQuickItem *popup)
{
    if (m_popup == popup)
        return;
    if (m_popup)
        disconnect(m_popup, &QObject::destroyed, this, &ReminderChoice::popupChanged);
    m_popup = popup;
    if (popup)
        connect(popup, &QObject::destroyed, this, &ReminderChoice::popupChanged);
    Q_EMIT popupChanged();
}

QPointF ReminderChoice::place(QQuickItem *popup, qreal popupHeight) const
{
    QQuickItem *area = popup ? popup->parentItem() : nullptr;
    if (!area || !m_field)
        return {};
    const QPointF under = m_field->mapToItem(area, QPointF(50, m_field->height() / 2));
    return Placement::underOrAbove(under, m_field->mapToItem(area, QPointF(0, 0)).y(), popupHeight, area->height());
}

QVariantList ReminderChoice::types() const
{
    return m_types;
}

void ReminderChoice::setTypes(const QVariantList &types)
{
    // Numbers from a document may come as doubles: kept as whole types, once each.
    QVariantList chosen;
    for (const QVariant &type : types) {
        const QVariant whole(type.toInt());
        if (!chosen.contains(whole))
            chosen.append(whole);
    }
    // Example: [1.0, 2, 1] becomes [1, 2]; a value with no integer reading becomes 0.
    if (chosen == m_types)
        return;
    m_types = chosen;
    Q_EMIT typesChanged();
}

void ReminderChoice::replace(const QVariantList &types)
{
    if (!types.isEmpty())
        setTypes(types);
}

void ReminderChoice::add(int type)
{
    // Adding a type that is already chosen leaves the list as it was, so no signal follows.
    setTypes(QVariantList(m_types) << type);
}

void ReminderChoice::remove(int type)
{
    QVariantList rest = m_types;
    rest.removeAll(type);
    setTypes(rest);
}
