#pragma once

#include "databasehandler.h"
#include "rowdates.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QVariantMap>

// What the task row decides about its task, behind the row's document: the
// texts and due state of the dates it shows (the stored ones, or those being
// edited in its date popup), and the changes that completing and re-dating
// the task hand to the update queue.
class TaskRowController : public QObject
{
    Q_OBJECT
    // The start and due the row shows: date-times, or nothing.
    Q_PROPERTY(QVariant start READ start WRITE setStart NOTIFY startChanged)
    Q_PROPERTY(QVariant due READ due WRITE setDue NOTIFY dueChanged)
    Q_PROPERTY(QString startText READ startText NOTIFY startTextChanged)
    Q_PROPERTY(QString dueText READ dueText NOTIFY dueTextChanged)
    Q_PROPERTY(RowDates::DueState dueState READ dueState NOTIFY dueStateChanged)

public:
    // dates gives "now" and the language, store the stored tasks; both must
    // outlive the controller.
    explicit TaskRowController(QObject *parent = nullptr, RowDates *dates = RowDates::instance(),
                               DatabaseHandler *store = DatabaseHandler::instance());
    ~TaskRowController() override;

    QVariant start() const;
    void setStart(const QVariant &start);
    QVariant due() const;
    void setDue(const QVariant &due);
    QString startText() const;
    QString dueText() const;
    RowDates::DueState dueState() const;

    // The change that completes the task (completing) or takes it back: ID and
    // STATE; a repeating task's whole record, as its next occurrence is made from it.
    Q_INVOKABLE QVariantMap completionChange(const QVariantMap &task, bool completing) const;
    // The change that moves the task to the local day of newDay (a drop on the
    // daily plan or a calendar day): ID and DUE, and START when it follows.
    // A repeat occurrence moves its series, the stored task (empty when it is gone).
    // The due date keeps its time of day (without one, dueHours:dueMinutes).
    // The start follows when it is not earlier than the new due date or the
    // task repeats; a monthly task moved to the same day of another month
    // keeps the start's own day of month.
    Q_INVOKABLE QVariantMap redatedChange(const QVariantMap &task, const QDateTime &newDay, int dueHours,
                                          int dueMinutes) const;
    // The history key of a jump from the row of taskId: the code of the page
    // shown (by its side-panel index) and the task.
    Q_INVOKABLE static QString historyKey(int pageIndex, const QString &taskId);

Q_SIGNALS:
    void startChanged();
    void dueChanged();
    void startTextChanged();
    void dueTextChanged();
    void dueStateChanged();

private:
    void refresh();

    QPointer<RowDates> m_dates;
    DatabaseHandler *m_store;
    QVariant m_start;
    QVariant m_due;
    QString m_startText;
    QString m_dueText;
    RowDates::DueState m_dueState = RowDates::DueLater;
};
