#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVector>

#include <functional>
#include <memory>

class ReminderSchedulerPrivate;

// The reminders waiting to be shown, kept in a small JSON file so that they
// survive a restart. One timer points at the next one but never waits longer
// than a minute, so a clock change or a suspend delays a reminder by at most that.
class ReminderScheduler : public QObject
{
    Q_OBJECT

public:
    struct Reminder
    {
        QString identifier;
        QString taskId;
        QString title;
        QString text;
        QDateTime fireAt;
    };

    using ClockSource = std::function<QDateTime()>;

    static constexpr int MaximumWaitMsecs = 60 * 1000;

    // Reads the file at once; nothing fires before start(). Without a clock the
    // system clock is used.
    explicit ReminderScheduler(const QString &filePath, ClockSource clock = {}, QObject *parent = nullptr);
    ~ReminderScheduler() override;

    // Shows, once, what fell due while the program was closed and arms the timer.
    void start();

    // Adds a reminder; one pending under the same identifier is replaced. False
    // when it could not be saved (it still fires during this run).
    bool schedule(const Reminder &reminder);
    // True when a reminder with that identifier was pending.
    bool remove(const QString &identifier);
    // Removes every reminder of the task (IDs compared whole); returns how many.
    int removeTask(const QString &taskId);
    int removeAll();

    bool contains(const QString &identifier) const;
    bool hasTask(const QString &taskId) const;
    int count() const;
    // The pending reminders, the next one first.
    QVector<Reminder> reminders() const;

    // How long the timer waits before the next check; -1 when it is idle.
    int msecsToNextCheck() const;

public Q_SLOTS:
    // Shows what is due and re-arms the timer; called after a wake-up or a clock change.
    void recheck();

Q_SIGNALS:
    void reminderDue(const ReminderScheduler::Reminder &reminder);

private:
    std::unique_ptr<ReminderSchedulerPrivate> d;
};

Q_DECLARE_METATYPE(ReminderScheduler::Reminder)
