#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <memory>

class BaseCalendarPrivate;
class QEventLoop;

// A calendar service as the calendar manager and the export run see it. Every
// call is made on the GUI thread and returns when the operation has finished;
// failures are reported by the result and logged by the backend.
//
// Event data is a task's record as the export prepares it: NAME carries its
// check-box prefix and ALLDAY is true for an all-day event. The reminder lists
// hold the minutes before START and before DUE at which a reminder fires.
class BaseCalendar : public QObject
{
    Q_OBJECT

public:
    explicit BaseCalendar(QObject *parent);
    ~BaseCalendar() override;

    virtual bool isAuthorized() const = 0;
    // Starts obtaining the user's grant; authorized() follows on success.
    virtual void requestAccess() = 0;
    // Ends in readyForSync() or preparationFailed().
    virtual void prepareForSync();
    // Forgets the grant without contacting the service.
    virtual void revokeAccess();
    virtual QString accountName() const = 0;
    // Makes sure the calendar holds the task's event; an event written earlier
    // for the same task is updated instead of getting a second one.
    virtual bool createEvent(const QVariantMap &event, const QList<int> &startReminders,
                             const QList<int> &dueReminders) = 0;
    virtual bool updateEvent(const QVariantMap &event, const QList<int> &startReminders,
                             const QList<int> &dueReminders) = 0;
    virtual bool deleteEvent(const QString &taskId) = 0;

    // Why the current run (or its preparation) cannot go on, in words for the
    // user; empty while it can. A failure of one task's event is no such
    // reason: the service is out of reach, silent, or asks to be left alone.
    QString runFailure() const;
    // How long the service asked to be left alone (ms); -1 when it did not.
    int retryAfter() const;

    // The block that ends the notes of every event a backend writes, naming its task.
    static QString eventMarker(const QString &taskId);
    // A text every marker block holds, to search a calendar's notes for.
    static QString markerSearchText();
    // The task ID of the block at the very end of an event's notes; empty when
    // the notes end otherwise or the block is damaged.
    static QString taskIdFromNotes(const QString &notes);

    // Marks a call of the backend that waits in a nested event loop, where
    // the manager may let go of the backend (deleteLater) while the call is
    // under way. The release then ends the given loop at once, and the backend
    // is destroyed only after its outermost wait has returned. A wait without a
    // loop (a call that waits in a loop of its own) is not cut short.
    class Wait
    {
    public:
        explicit Wait(BaseCalendar *backend, QEventLoop *loop = nullptr);
        ~Wait();
        Wait(const Wait &) = delete;
        Wait &operator=(const Wait &) = delete;

        // The backend has been let go: the call fails without waiting.
        bool released() const;

    private:
        BaseCalendar *m_backend;
        QEventLoop *m_loop;
    };

Q_SIGNALS:
    void authorized(const QString &accountName);
    void accessRevoked();
    void readyForSync();
    void preparationFailed();
    void error(const QString &errorText);
    // The sign-in in the browser has come to an end (linked or not): the
    // program may come back to the front.
    void signInFinished();

protected:
    bool event(QEvent *event) override;
    // Stops the run; the first reason given is kept.
    void setRunFailure(const QString &reason, int retryAfterMs = -1);
    // A preparation starts a new run, with no failure.
    void clearRunFailure();

private:
    std::unique_ptr<BaseCalendarPrivate> d;
};
