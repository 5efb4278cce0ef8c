#pragma once

#include "notificationmanager.h"
#include "repeatedtaskhelper.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>

#include <functional>

// The reminders of a task in its forms: the types scheduled for its start and
// due, and the scheduling of the types the form holds once the task is
// stored. A repeating task also keeps its types for its next occurrences.
// The services are handed in by the form's document.
class TaskReminders : public QObject
{
    Q_OBJECT
    // The reminder scheduler and the repeating tasks' reminder types.
    Q_PROPERTY(NotificationManager *notifications MEMBER m_notifications NOTIFY servicesChanged)
    Q_PROPERTY(RepeatedTaskHelper *repeatedTaskHelper MEMBER m_repeats NOTIFY servicesChanged)
    // The types chosen in the form for the start and the due, in the order chosen.
    Q_PROPERTY(QVariantList startTypes MEMBER m_startTypes NOTIFY typesChanged)
    Q_PROPERTY(QVariantList dueTypes MEMBER m_dueTypes NOTIFY typesChanged)

public:
    explicit TaskReminders(QObject *parent = nullptr);

    // Where "now" comes from (the documents' clock by default): a reminder
    // whose moment has passed would only pop up at once, so it is left out.
    void setClock(std::function<QDateTime()> clock);

    // The types, in ascending order, scheduled for the record's START or DUE;
    // none without that date.
    Q_INVOKABLE QVariantList scheduledAtStart(const QVariantMap &task) const;
    Q_INVOKABLE QVariantList scheduledAtDue(const QVariantMap &task) const;

    // Schedules the chosen types for the stored task (its ID, NAME, START,
    // DUE and PERIOD). Once the scheduled reminders reach limit (0: no limit)
    // the rest of a list is left out, and limitReached() says so once for
    // each list cut short.
    Q_INVOKABLE void schedule(const QVariantMap &task, int limit);
    // The same for an edited task, whose earlier reminders go first.
    Q_INVOKABLE void replace(const QVariantMap &task, int limit);

Q_SIGNALS:
    void servicesChanged();
    void typesChanged();
    void limitReached();

private:
    QVariantList scheduledTypes(const QVariantMap &task, const QString &dateKey, const QString &field) const;
    // False when the limit cut the list short.
    bool scheduleList(const QVariantMap &task, bool start, int limit);

    QPointer<NotificationManager> m_notifications;
    QPointer<RepeatedTaskHelper> m_repeats;
    QVariantList m_startTypes;
    QVariantList m_dueTypes;
    std::function<QDateTime()> m_clock;
};
