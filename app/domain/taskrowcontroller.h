#pragma once

#include "databasehandler.h"
#include "predefineddatahelper.h"
#include "rowdates.h"
#include "section.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QVariantMap>

class QTimer;

// What the task row decides about its task, behind the row's document: the
// texts and due state of the dates it shows (the stored ones, or those being
// edited in its date popup), the date edit in progress, the short waits of a
// completion and a picker, and the changes that completing, re-dating and
// editing a date hand to the update queue. A project row uses it for its
// dates too.
class TaskRowController : public QObject
{
    Q_OBJECT
    // The start and due the row shows: date-times, or nothing.
    Q_PROPERTY(QVariant start READ start WRITE setStart NOTIFY startChanged)
    Q_PROPERTY(QVariant due READ due WRITE setDue NOTIFY dueChanged)
    Q_PROPERTY(QString startText READ startText NOTIFY startTextChanged)
    Q_PROPERTY(QString dueText READ dueText NOTIFY dueTextChanged)
    Q_PROPERTY(RowDates::DueState dueState READ dueState NOTIFY dueStateChanged)
    // The date being edited in the row's popup, and its value so far.
    Q_PROPERTY(bool editingStart READ editingStart NOTIFY editingChanged)
    Q_PROPERTY(bool editingDue READ editingDue NOTIFY editingChanged)
    Q_PROPERTY(QVariant editedValue READ editedValue WRITE setEditedValue NOTIFY editedValueChanged)
    // A completion asked for: the tick shows at once, completionDue() follows
    // a moment later.
    Q_PROPERTY(bool completionPending READ completionPending NOTIFY completionPendingChanged)
    // A picker asked for by a click on a chain: pickerDue() follows unless a
    // double click cancels it first.
    Q_PROPERTY(bool pickerPending READ pickerPending NOTIFY pickerPendingChanged)

public:
    // dates gives "now" and the language, store the stored tasks, predefined
    // the built-in projects; all must outlive the controller.
    explicit TaskRowController(QObject *parent = nullptr, RowDates *dates = RowDates::instance(),
                               DatabaseHandler *store = DatabaseHandler::instance(),
                               PredefinedDataHelper *predefined = PredefinedDataHelper::instance());
    ~TaskRowController() override;

    QVariant start() const;
    void setStart(const QVariant &start);
    QVariant due() const;
    void setDue(const QVariant &due);
    QString startText() const;
    QString dueText() const;
    RowDates::DueState dueState() const;
    bool editingStart() const;
    bool editingDue() const;
    QVariant editedValue() const;
    void setEditedValue(const QVariant &value);
    bool completionPending() const;
    bool pickerPending() const;
    // The waits before completionDue() and pickerDue(), in milliseconds.
    void setDelays(int completionMs, int pickerMs);

    // Whether value holds a date-time (a START or DUE that is set).
    Q_INVOKABLE static bool isDate(const QVariant &value);
    // The start (isStart) or due date, now value, is being edited.
    Q_INVOKABLE void beginEdit(bool isStart, const QVariant &value);
    // Ends the edit with the value edited last, against the stored dates:
    // edited() when the start is not later than the due date, else false
    // and nothing is edited.
    Q_INVOKABLE bool finishEdit(const QVariant &storedStart, const QVariant &storedDue);
    // The change that gives the task the start (isStart) or due date value
    // (nothing: removed); a task without a due date does not repeat.
    Q_INVOKABLE static QVariantMap dateChange(const QString &taskId, bool isStart, const QVariant &value);
    // (Re)starts the wait before completionDue().
    Q_INVOKABLE void completeSoon();
    // The completion asked for, if one waits, is due at once: the row goes
    // (its list made anew) and the user's tick must still reach the task.
    Q_INVOKABLE void completeNow();
    // (Re)starts the wait before pickerDue(treeModelType): "PROJECT" or "CONTEXT".
    Q_INVOKABLE void pickSoon(const QString &treeModelType);
    Q_INVOKABLE void cancelPick();
    // Drops what waits, a completion or a picker: the row is set aside to
    // show another task later.
    Q_INVOKABLE void cancelPending();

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
    // Where the task's project (kind "PROJECT") or context ("CONTEXT") opens:
    // "page" is "inbox", "project" or "context", "record" the record to open
    // (One Step Actions by its ID alone; "nocontext" for a task without a
    // context; empty when the record is gone).
    Q_INVOKABLE QVariantMap ownerPage(const QVariantMap &task, const QString &kind) const;
    // The history key of a jump from the row of taskId: the code of the
    // section shown and the task.
    Q_INVOKABLE static QString historyKey(Section::Index section, const QString &taskId);

Q_SIGNALS:
    void startChanged();
    void dueChanged();
    void startTextChanged();
    void dueTextChanged();
    void dueStateChanged();
    void editingChanged();
    void editedValueChanged();
    void completionPendingChanged();
    void pickerPendingChanged();
    // The date edit ended with value (nothing: the date removed).
    void edited(bool isStartDate, const QVariant &value);
    void completionDue();
    void pickerDue(const QString &treeModelType);

private:
    enum class Editing { None, Start, Due };

    void refresh();
    // The single-shot timer in slot, calling waited, made on first use: most
    // rows never wait.
    QTimer *timer(QTimer *&slot, void (TaskRowController::*waited)());
    void completionWaited();
    void pickerWaited();

    QPointer<RowDates> m_dates;
    DatabaseHandler *m_store;
    PredefinedDataHelper *m_predefined;
    QVariant m_start;
    QVariant m_due;
    QString m_startText;
    QString m_dueText;
    RowDates::DueState m_dueState = RowDates::DueLater;
    Editing m_editing = Editing::None;
    QVariant m_editedValue;
    QTimer *m_completionTimer = nullptr;
    QTimer *m_pickerTimer = nullptr;
    QString m_pendingPicker;
    bool m_completionPending = false;
    int m_completionDelay = 100;
    int m_pickerDelay = 120;
};
