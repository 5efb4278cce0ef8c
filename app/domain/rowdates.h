#pragma once

#include <QDateTime>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class RowDatesPrivate;

// The dates the list rows show: the moment they are shown for ("now": the
// system clock unless the shell or a test fixes it), the language they are
// written in, a due date's state and a date's text. changed() tells the rows
// to read them again: after a change of language or of the clock, and at
// every whole minute of the system clock, when a due time may have passed or
// a new day begun.
class RowDates : public QObject
{
    Q_OBJECT

public:
    // How a due date stands against "now"; the rows colour it after this.
    enum DueState {
        DueLater = 0, // no due date, or one after today
        DueToday,     // later today
        Overdue       // earlier than now, also earlier today
    };
    Q_ENUM(DueState)

    static RowDates *instance();
    explicit RowDates(QObject *parent = nullptr);
    ~RowDates() override;

    QDateTime now() const;
    void setNowFunction(std::function<QDateTime()> now);
    QLocale locale() const;
    void setLocale(const QLocale &locale);
    // For a clock that moved without the system's (a test's fixed "now").
    void notifyTimeChanged();

    // A START or DUE of a record (a date-time, or nothing) against now().
    DueState dueStateOf(const QVariant &due) const;
    // Its text in locale(), or "None" when it holds no date.
    QString textOf(const QVariant &value) const;

    // A stored date as the lists show it: its UTC fields read as local time.
    static QDateTime shownDateTime(const QDateTime &stored);
    static DueState dueState(const QDateTime &due, const QDateTime &now);
    // "Today, 9:00" (also "Tomorrow" and "Yesterday") near today, else the
    // date in full, in the words and formats of locale.
    static QString text(const QDateTime &stored, const QDate &today, const QLocale &locale);

Q_SIGNALS:
    void changed();

private:
    std::unique_ptr<RowDatesPrivate> d;
};
