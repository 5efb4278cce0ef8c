/*
 * Keeps the chosen reminder types as a list of whole numbers, without repeats, and says where the
 * reminder popup goes. Every change goes through setTypes, which normalises the list and signals
 * only a real change.
 */
#include "reminderchoice.h"

#include "placement.h"

ReminderChoice::ReminderChoice(QObject *parent) : QObject(parent)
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
    // The old popup's destruction must no longer signal this object.
    if (m_popup)
        disconnect(m_popup, &QObject::destroyed, this, &ReminderChoice::popupChanged);
    m_popup = popup;
    // When the popup is destroyed, the QPointer reads null and popupChanged lets bindings see
    // that.
    if (popup)
        connect(popup, &QObject::destroyed, this, &ReminderChoice::popupChanged);
    Q_EMIT popupChanged();
}

QPointF ReminderChoice::place(QQuickItem *popup, const QSizeF &size) const
{
    QQuickItem *area = popup ? popup->parentItem() : nullptr;
    if (!area || !m_field)
        return {};
    // The field's rectangle is taken in the area's coordinates, which are also the coordinates the
    // returned point is in.
    const QRectF field = m_field->mapRectToItem(area, QRectF(0, 0, m_field->width(), m_field->height()));
    return Placement::beside(field, size, QSizeF(area->width(), area->height()));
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
        // For example, [15.0, 15, 60] becomes [15, 60].
        const QVariant whole(type.toInt());
        if (!chosen.contains(whole))
            chosen.append(whole);
    }
    // No signal when normalising leaves the list as it was.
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
    // Adding a type that is already chosen changes nothing, because setTypes drops the duplicate.
    setTypes(QVariantList(m_types) << type);
}

void ReminderChoice::remove(int type)
{
    QVariantList rest = m_types;
    // Removes every entry equal to type; a type that is not present changes nothing.
    rest.removeAll(type);
    setTypes(rest);
}
