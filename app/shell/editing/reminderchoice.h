#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QVariantList>

// The reminder types chosen for a start or due time in a task form, in the
// order chosen, each at most once, and where the reminder popup that changes
// them stands. The form's document makes the popup, hands it over
// (popup) and places it where place() says.
class ReminderChoice : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantList types READ types WRITE setTypes NOTIFY typesChanged)
    // The field's row the popup is placed at.
    Q_PROPERTY(QQuickItem *field MEMBER m_field NOTIFY fieldChanged)
    // The popup shown last, while it is open.
    Q_PROPERTY(QQuickItem *popup READ popup WRITE setPopup NOTIFY popupChanged)

public:
    explicit ReminderChoice(QObject *parent = nullptr);

    QVariantList types() const;
    void setTypes(const QVariantList &types);
    QQuickItem *popup() const;
    void setPopup(QQuickItem *popup);

    // What a form is opened with: an empty list keeps the choice as it is.
    Q_INVOKABLE void replace(const QVariantList &types);

    // Where the popup's rows (of the size given) go, in the coordinates of
    // the area it stands in: beside the form, level with the field, so that
    // they cover none of the form's fields and buttons. The point as asked
    // without a field or an area.
    Q_INVOKABLE QPointF place(QQuickItem *popup, const QSizeF &size) const;

public Q_SLOTS:
    void add(int type);
    void remove(int type);

Q_SIGNALS:
    void typesChanged();
    void fieldChanged();
    void popupChanged();

private:
    QVariantList m_types;
    QPointer<QQuickItem> m_field;
    QPointer<QQuickItem> m_popup;
};
