#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>

// The repetition of a task being edited: every N days, weeks (optionally on
// chosen weekdays) or months, its repeat rule and next dates, and how it
// keeps in step with the task's start and due. It asks its form to move the
// task's dates where a weekly rule needs them, and refuses a monthly rule on
// a day past the 28th, which not every month has.
class RepetitionEditor : public QObject
{
    Q_OBJECT
    // "" (none), "d", "w" or "m".
    Q_PROPERTY(QString unit READ unit NOTIFY unitChanged)
    // N, from 1 to 99; back to 1 whenever the unit changes.
    Q_PROPERTY(int interval READ interval WRITE setInterval NOTIFY intervalChanged)
    // The chosen ISO weekdays (Monday 1 ... Sunday 7), ascending.
    Q_PROPERTY(QVariantList weekdays READ weekdays NOTIFY weekdaysChanged)
    // The task's start and due as the form holds them (wall-clock values).
    Q_PROPERTY(QVariant startDateTime READ startDateTime WRITE setStartDateTime NOTIFY startDateTimeChanged)
    Q_PROPERTY(QVariant dueDateTime READ dueDateTime WRITE setDueDateTime NOTIFY dueDateTimeChanged)
    // The settings' times ("H:MM") the moved dates take.
    Q_PROPERTY(QString defaultStartTime MEMBER m_defaultStartTime NOTIFY defaultTimesChanged)
    Q_PROPERTY(QString defaultDueTime MEMBER m_defaultDueTime NOTIFY defaultTimesChanged)
    Q_PROPERTY(QString periodString READ periodString NOTIFY ruleChanged)
    Q_PROPERTY(bool dailyOrWeekly READ dailyOrWeekly NOTIFY unitChanged)
    // The next start and due the rule gives; nothing without a rule or a date.
    Q_PROPERTY(QVariant nextStartDate READ nextStartDate NOTIFY nextDatesChanged)
    Q_PROPERTY(QVariant nextDueDate READ nextDueDate NOTIFY nextDatesChanged)

public:
    explicit RepetitionEditor(QObject *parent = nullptr);

    // Where "now" comes from (the documents' clock by default).
    void setClock(std::function<QDateTime()> clock);

    QString unit() const;
    int interval() const;
    void setInterval(int interval);
    QVariantList weekdays() const;
    QVariant startDateTime() const;
    void setStartDateTime(const QVariant &value);
    QVariant dueDateTime() const;
    void setDueDateTime(const QVariant &value);
    QString periodString() const;
    bool dailyOrWeekly() const;
    QVariant nextStartDate() const;
    QVariant nextDueDate() const;

    // Loads a repeat rule; answers false, leaving the repetition as it was,
    // for a text that does not repeat. Until the user changes the repetition,
    // periodString is the loaded text exactly (a rule another client wrote in
    // another order, or one that cannot be read, is not rewritten by an edit
    // of something else).
    Q_INVOKABLE bool load(const QVariant &period);
    // Chooses a unit as its button does: N starts again at 1, leaving the
    // weekly unit drops its weekdays, and leaving "none" turns the repetition
    // on. A repetition turned on (not loaded) needs dates: the form is asked
    // for a start of now and a due at the default time today, or tomorrow
    // when the start is later than that, where the task has none.
    Q_INVOKABLE void chooseUnit(const QString &unit);
    // A unit button clicked. Answers true when the month was chosen on a day
    // past the 28th: the form shows it a moment and then falls back to none.
    Q_INVOKABLE bool unitClicked(const QString &unit);
    // A weekday button clicked: the task's dates go to the nearest chosen
    // weekday from today, at the default start and due times; with no
    // weekday left only the due goes to today.
    Q_INVOKABLE void weekdayClicked(int weekday, bool checked);

Q_SIGNALS:
    void unitChanged();
    void intervalChanged();
    void weekdaysChanged();
    void startDateTimeChanged();
    void dueDateTimeChanged();
    void defaultTimesChanged();
    void ruleChanged();
    void nextDatesChanged();
    void turnedOn();
    // The form is to move the task's start or due.
    void startDateTimeUpdated(const QVariant &dateTime);
    void dueDateTimeUpdated(const QVariant &dateTime);
    // A monthly rule met a day past the 28th.
    void monthEndRefused();

private:
    void setUnit(const QString &unit);
    void setWeekdays(const QVariantList &weekdays);
    // Keeps the rule and the other date in step with a changed start or due.
    void dateChanged(const QVariant &changed, bool isStart);
    void moveDates(const QVariant &start, const QVariant &due);
    void giveMissingDates();

    std::function<QDateTime()> m_clock;
    QString m_unit;
    int m_interval = 1;
    QVariantList m_weekdays;
    QVariant m_start;
    QVariant m_due;
    QString m_defaultStartTime;
    QString m_defaultDueTime;
    bool m_loading = false;
    // The text last loaded (null before any) and whether the rule changed since.
    QString m_loadedPeriod;
    bool m_edited = false;
    // While the editor moves the dates itself, they are already in step.
    bool m_movingDates = false;
};
