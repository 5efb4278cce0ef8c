/*
 * Opens the popup helper's tree picker and places it against the field. A strip pickerSize wide
 * and 70% of the field's height is mapped to scene coordinates. Placement turns it and the window
 * content's size into the picker's position and height. For a 400-wide field and a 250-wide
 * picker, the strip runs from x 120 to 370.
 */
#include "objectpicker.h"

#include "placement.h"
#include "servicecall.h"

#include <QQuickWindow>

ObjectPicker::ObjectPicker(QObject *parent)
    : QObject(parent)
{
}

QObject *ObjectPicker::open()
{
    if (!m_field)
        return nullptr;
    const QQuickWindow *window = m_field->window();
    const QQuickItem *content = window ? window->contentItem() : nullptr;
    const QRectF strip = m_field->mapRectToScene(QRectF(m_field->width() - m_pickerSize.width() - 30, 0,
                                                        m_pickerSize.width(), 0.7 * m_field->height()));
    const QRectF place = Placement::pickerPlace(strip, m_pickerSize,
                                                content ? QSizeF(content->width(), content->height()) : QSizeF(0, 0));
    QObject *picker = ServiceCall::call(m_popups, "showTreeViewPopup", {m_objectType, place.height()}).value<QObject *>();
    if (!picker)
        return nullptr;
    // isValid tells whether the picker has such a property at all; the id is written only when it
    // is non-empty and the property exists.
    if (!m_filteredObjectId.isEmpty() && picker->property("filteredObjectId").isValid())
        picker->setProperty("filteredObjectId", m_filteredObjectId);
    ServiceCall::call(picker, "moveTo", {place.x(), place.y()});
    ServiceCall::call(picker, "selectTreeItem", {m_objectId});
    // Each open connects the new picker's itemChanged straight to chosen, so the pick is
    // re-emitted with its id.
    connect(picker, SIGNAL(itemChanged(QString)), this, SIGNAL(chosen(QString)));
    return picker;
}
