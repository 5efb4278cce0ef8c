/*
 * Works out where the field's tree picker should stand and asks for it through openRequested;
 * choose passes the user's pick straight on as chosen.
 */
#include "objectpicker.h"

#include "placement.h"

#include <QQuickWindow>

ObjectPicker::ObjectPicker(QObject *parent) : QObject(parent)
{
}

void ObjectPicker::open()
{
    if (!m_field)
        return;
    const QQuickWindow *window = m_field->window();
    const QQuickItem *content = window ? window->contentItem() : nullptr;
    // For a field 400 wide and a picker 200 wide, the strip starts at x = 400 - 200 - 30 = 170 and
    // is 0.7 of the field's height, mapped to scene coordinates.
    const QRectF strip = m_field->mapRectToScene(
        QRectF(m_field->width() - m_pickerSize.width() - 30, 0, m_pickerSize.width(), 0.7 * m_field->height()));
    const QRectF place = Placement::pickerPlace(strip, m_pickerSize,
                                                content ? QSizeF(content->width(), content->height()) : QSizeF(0, 0));
    Q_EMIT openRequested(m_objectType, place, m_objectId, m_filteredObjectId);
}

void ObjectPicker::choose(const QString &itemId)
{
    Q_EMIT chosen(itemId);
}
