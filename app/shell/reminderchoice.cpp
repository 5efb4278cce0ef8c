#include "reminderchoice.h"

#include "placement.h"
#include "servicecall.h"

ReminderChoice::ReminderChoice(QObject *parent)
    : QObject(parent)
{
}

ReminderChoice::~ReminderChoice()
{
    // A popup outliving the form would write into nothing.
    if (m_popup)
        ServiceCall::call(m_popup, "destroyPopup");
}

QObject *ReminderChoice::popup() const
{
    return m_popup;
}

QObject *ReminderChoice::showPopup()
{
    auto *popup = qobject_cast<QQuickItem *>(ServiceCall::call(m_popups, "showReminderPopup").value<QObject *>());
    if (!popup)
        return nullptr;
    popup->setProperty("dateTime", m_dateTime);
    popup->setProperty("dateType", m_dateType);
    ServiceCall::call(popup, "initCheckboxesFromArray", {QVariant(m_types)});
    connect(popup, SIGNAL(reminderAdded(int)), this, SLOT(add(int)));
    connect(popup, SIGNAL(reminderRemoved(int)), this, SLOT(remove(int)));
    m_popup = popup;
    connect(popup, &QObject::destroyed, this, &ReminderChoice::popupChanged);
    Q_EMIT popupChanged();
    QQuickItem *area = popup->parentItem();
    if (!area || !m_field)
        return popup;
    // Which rows show follows the time; the popup is placed by the height they give.
    if (auto *layout = popup->property("layout").value<QObject *>())
        QMetaObject::invokeMethod(layout, "forceLayout");
    const QPointF under = m_field->mapToItem(area, QPointF(50, m_field->height() / 2));
    const QPointF place = Placement::underOrAbove(under, m_field->mapToItem(area, QPointF(0, 0)).y(),
                                                  popup->property("popupHeight").toReal(), area->height());
    ServiceCall::call(popup, "moveTo", {place.x(), place.y()});
    return popup;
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
    setTypes(QVariantList(m_types) << type);
}

void ReminderChoice::remove(int type)
{
    QVariantList rest = m_types;
    rest.removeAll(type);
    setTypes(rest);
}
