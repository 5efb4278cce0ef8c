#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariantList>

// The reminder types chosen for a start or due time in a task form, in the
// order chosen, each at most once, and the reminder popup that changes them.
// The popup helper and the popup are documents, called by their names
// (showReminderPopup; dateTime, dateType, initCheckboxesFromArray, moveTo,
// layout, popupHeight, reminderAdded, reminderRemoved, destroyPopup).
class ReminderChoice : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantList types READ types WRITE setTypes NOTIFY typesChanged)
    Q_PROPERTY(QObject *popups MEMBER m_popups NOTIFY fieldChanged)
    // The field's row the popup is placed at, and the value and kind ("START"
    // or "DUE") the reminders are for.
    Q_PROPERTY(QQuickItem *field MEMBER m_field NOTIFY fieldChanged)
    Q_PROPERTY(QVariant dateTime MEMBER m_dateTime NOTIFY fieldChanged)
    Q_PROPERTY(QString dateType MEMBER m_dateType NOTIFY fieldChanged)
    // The popup shown last, while it is open.
    Q_PROPERTY(QObject *popup READ popup NOTIFY popupChanged)

public:
    explicit ReminderChoice(QObject *parent = nullptr);
    ~ReminderChoice() override;

    QVariantList types() const;
    void setTypes(const QVariantList &types);
    QObject *popup() const;

    // What a form is opened with: an empty list keeps the choice as it is.
    Q_INVOKABLE void replace(const QVariantList &types);

    // Shows the popup with the chosen types ticked, 50 right of the field's
    // left edge at its middle, or with its bottom at the field's top where it
    // would pass the bottom of the area it stands in; it adds and removes
    // types here. Answers the popup (null when none could be made).
    Q_INVOKABLE QObject *showPopup();

public Q_SLOTS:
    void add(int type);
    void remove(int type);

Q_SIGNALS:
    void typesChanged();
    void fieldChanged();
    void popupChanged();

private:
    QVariantList m_types;
    QPointer<QObject> m_popups;
    QPointer<QQuickItem> m_field;
    QVariant m_dateTime;
    QString m_dateType = QStringLiteral("START");
    QPointer<QQuickItem> m_popup;
};
