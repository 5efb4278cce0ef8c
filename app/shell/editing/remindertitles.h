#pragma once

#include <QObject>
#include <QString>

// The names of the reminder choices for a task's start or due time, one per
// reminder type (NotificationEnum), as the reminder popup lists them.
// Published to the documents as the singleton "ReminderTitles".
class ReminderTitles : public QObject
{
    Q_OBJECT

public:
    explicit ReminderTitles(QObject *parent = nullptr);

    // `start` names the reminders of the start time, else those of the due time.
    Q_INVOKABLE QString title(int type, bool start) const;
};
