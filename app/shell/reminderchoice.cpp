#include "reminderchoice.h"

ReminderChoice::ReminderChoice(QObject *parent)
    : QObject(parent)
{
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
