#pragma once

#include <QObject>
#include <QVariantList>

// The reminder types chosen for a start or due time in a task form, in the
// order chosen, each at most once.
class ReminderChoice : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantList types READ types WRITE setTypes NOTIFY typesChanged)

public:
    explicit ReminderChoice(QObject *parent = nullptr);

    QVariantList types() const;
    void setTypes(const QVariantList &types);

    // What a form is opened with: an empty list keeps the choice as it is.
    Q_INVOKABLE void replace(const QVariantList &types);
    Q_INVOKABLE void add(int type);
    Q_INVOKABLE void remove(int type);

Q_SIGNALS:
    void typesChanged();

private:
    QVariantList m_types;
};
