/*
 * Keeps a task row's date texts and due state in step with its start, due and the shared RowDates.
 * refresh runs on every change of these and emits only for what differs. A date edit runs from
 * beginEdit to finishEdit, which checks that the start is not after the due date before emitting
 * edited. Completions and pickers wait on single-shot timers made on first use, which
 * cancelPending stops. The remaining methods build the record maps that date, completion and
 * re-dating changes send on, reading the store only for repeat occurrences and owner pages.
 */
#include "taskrowcontroller.h"

#include "objectrecord.h"
#include "predefineddatahelper.h"

#include <QTimer>

namespace {

// Only a value of type QDateTime counts; a QDate, a string or an empty variant gives an invalid
// date-time, which callers read as no date.
QDateTime dateOf(const QVariant &value)
{
    return value.userType() == QMetaType::QDateTime ? value.toDateTime() : QDateTime();
}

// The wall-clock value (UTC fields) of a calendar day and a time of day; a day
// past the month's end becomes the month's last day.
QDateTime wallClock(int year, int month, int day, int hours, int minutes)
{
    // Example: day 31 asked for in a month of 30 days becomes day 30, keeping the hours and
    // minutes; only the upper end is clamped here.
    const int lastDay = QDate(year, month, 1).daysInMonth();
    return QDateTime(QDate(year, month, qMin(day, lastDay)), QTime(hours, minutes), Qt::UTC);
}

} // namespace

TaskRowController::TaskRowController(QObject *parent, RowDates *dates, DatabaseHandler *store,
                                     PredefinedDataHelper *predefined)
    : QObject(parent), m_dates(dates), m_store(store), m_predefined(predefined)
{
    // historyKey's parameter, which the rows call with the side panel's section.
    qRegisterMetaType<Section::Index>("Section::Index");
    // Each change that RowDates reports redraws the texts. refresh also runs at once, so the texts
    // and due state start from the still empty start and due.
    connect(dates, &RowDates::changed, this, &TaskRowController::refresh);
    refresh();
}

TaskRowController::~TaskRowController() = default;

QVariant TaskRowController::start() const
{
    return m_start;
}

void TaskRowController::setStart(const QVariant &start)
{
    // The type is compared too, so a value of another type counts as a change even where
    // QVariant's == would call the two equal.
    if (start == m_start && start.userType() == m_start.userType())
        return;
    m_start = start;
    Q_EMIT startChanged();
    // Each new start or due recomputes both texts and the due state; refresh emits only for the
    // parts that differ.
    refresh();
}

QVariant TaskRowController::due() const
{
    return m_due;
}

void TaskRowController::setDue(const QVariant &due)
{
    if (due == m_due && due.userType() == m_due.userType())
        return;
    m_due = due;
    Q_EMIT dueChanged();
    refresh();
}

QString TaskRowController::startText() const
{
    return m_startText;
}

QString TaskRowController::dueText() const
{
    return m_dueText;
}

RowDates::DueState TaskRowController::dueState() const
{
    return m_dueState;
}

bool TaskRowController::editingStart() const
{
    return m_editing == Editing::Start;
}

bool TaskRowController::editingDue() const
{
    return m_editing == Editing::Due;
}

QVariant TaskRowController::editedValue() const
{
    return m_editedValue;
}

void TaskRowController::setEditedValue(const QVariant &value)
{
    if (value == m_editedValue && value.userType() == m_editedValue.userType())
        return;
    m_editedValue = value;
    Q_EMIT editedValueChanged();
}

bool TaskRowController::completionPending() const
{
    return m_completionPending;
}

bool TaskRowController::pickerPending() const
{
    // Pending exactly while the picker timer runs; before the first pickSoon there is no timer and
    // the answer is false.
    return m_pickerTimer && m_pickerTimer->isActive();
}

void TaskRowController::setDelays(int completionMs, int pickerMs)
{
    // Takes effect at the next completeSoon or pickSoon; a wait already running keeps the length
    // it started with.
    m_completionDelay = completionMs;
    m_pickerDelay = pickerMs;
}

bool TaskRowController::isDate(const QVariant &value)
{
    return dateOf(value).isValid();
}

void TaskRowController::beginEdit(bool isStart, const QVariant &value)
{
    // The value is set before the mode, so listeners of editingChanged already see the new value.
    setEditedValue(value);
    const Editing editing = isStart ? Editing::Start : Editing::Due;
    if (editing != m_editing) {
        m_editing = editing;
        Q_EMIT editingChanged();
    }
}

bool TaskRowController::finishEdit(const QVariant &storedStart, const QVariant &storedDue)
{
    // Read before the mode is reset below; with no edit in progress it is false, and the value
    // goes out as a due date.
    const bool isStart = m_editing == Editing::Start;
    // A value that is not a date-time becomes an empty variant, which means the date is removed.
    const QVariant value = isDate(m_editedValue) ? m_editedValue : QVariant();
    if (m_editing != Editing::None) {
        m_editing = Editing::None;
        Q_EMIT editingChanged();
    }
    setEditedValue(QVariant());
    // The edited date replaces its stored counterpart, and the other side keeps its stored value.
    // Example: a start edited to the 5th against a stored due on the 3rd fails the check below, so
    // false is returned and edited() is not emitted, though the edit has already ended.
    const QDateTime start = dateOf(isStart ? value : storedStart);
    const QDateTime due = dateOf(isStart ? storedDue : value);
    if (start.isValid() && due.isValid() && start > due)
        return false;
    Q_EMIT edited(isStart, value);
    return true;
}

QVariantMap TaskRowController::dateChange(const QString &taskId, bool isStart, const QVariant &value)
{
    const QVariant date = isDate(value) ? value : QVariant();
    // Keyed by ID and either START or DUE, so one change touches only one date.
    QVariantMap change{{RecordKey::Id, taskId}, {isStart ? RecordKey::Start : RecordKey::Due, date}};
    // PERIOD is set to an empty string in the same change as the removed due date.
    if (!isStart && !date.isValid())
        change.insert(RecordKey::Period, QString());
    return change;
}

QTimer *TaskRowController::timer(QTimer *&slot, void (TaskRowController::*waited)())
{
    // Created once and parented to this controller, which deletes it. Later calls reuse the same
    // timer, and start() on a running single-shot timer begins the wait anew.
    if (!slot) {
        slot = new QTimer(this);
        slot->setSingleShot(true);
        connect(slot, &QTimer::timeout, this, waited);
    }
    return slot;
}

void TaskRowController::completeSoon()
{
    timer(m_completionTimer, &TaskRowController::completionWaited)->start(m_completionDelay);
    // A second call within the wait only restarts the timer; the pending flag and its signal
    // change once.
    if (!m_completionPending) {
        m_completionPending = true;
        Q_EMIT completionPendingChanged();
    }
}

void TaskRowController::completeNow()
{
    if (!m_completionPending)
        return;
    // The timer exists here: the pending flag is set only by completeSoon, after it has made the
    // timer.
    m_completionTimer->stop();
    completionWaited();
}

void TaskRowController::completionWaited()
{
    // completionDue is emitted while completionPending is still true; the flag and its signal
    // follow, for completeNow as well.
    Q_EMIT completionDue();
    m_completionPending = false;
    Q_EMIT completionPendingChanged();
}

void TaskRowController::pickSoon(const QString &treeModelType)
{
    // Read before start(), which would make the timer active and hide whether a picker was already
    // pending.
    const bool was = pickerPending();
    // A later click before the wait ends replaces the tree type; only the last one reaches
    // pickerDue.
    m_pendingPicker = treeModelType;
    timer(m_pickerTimer, &TaskRowController::pickerWaited)->start(m_pickerDelay);
    if (!was)
        Q_EMIT pickerPendingChanged();
}

void TaskRowController::pickerWaited()
{
    // The single-shot timer has stopped, so pickerPending now reads false; its change is announced
    // before pickerDue.
    Q_EMIT pickerPendingChanged();
    Q_EMIT pickerDue(m_pendingPicker);
}

void TaskRowController::cancelPick()
{
    if (!pickerPending())
        return;
    m_pickerTimer->stop();
    Q_EMIT pickerPendingChanged();
}

void TaskRowController::cancelPending()
{
    // The picker is dropped first in every case; the completion part returns early when nothing
    // waits.
    cancelPick();
    if (!m_completionPending)
        return;
    m_completionTimer->stop();
    m_completionPending = false;
    Q_EMIT completionPendingChanged();
}

void TaskRowController::refresh()
{
    // m_dates is a QPointer: once the RowDates object is gone, the texts and due state stay as
    // they were.
    if (!m_dates)
        return;
    const QString startText = m_dates->textOf(m_start);
    const QString dueText = m_dates->textOf(m_due);
    const RowDates::DueState dueState = m_dates->dueStateOf(m_due);
    if (startText != m_startText) {
        m_startText = startText;
        Q_EMIT startTextChanged();
    }
    if (dueText != m_dueText) {
        m_dueText = dueText;
        Q_EMIT dueTextChanged();
    }
    if (dueState != m_dueState) {
        m_dueState = dueState;
        Q_EMIT dueStateChanged();
    }
}

QVariantMap TaskRowController::completionChange(const QVariantMap &task, bool completing) const
{
    const int state = completing ? CompletedObjectState : DefaultObjectState;
    // A non-empty PERIOD marks a repeating task, so the whole record goes with the new STATE; any
    // other task sends only ID and STATE.
    if (!task.value(RecordKey::Period).toString().isEmpty()) {
        QVariantMap record = task;
        record.insert(RecordKey::State, state);
        return record;
    }
    return {{RecordKey::Id, task.value(RecordKey::Id)}, {RecordKey::State, state}};
}

QVariantMap TaskRowController::redatedChange(const QVariantMap &row, const QDateTime &newDay, int dueHours,
                                             int dueMinutes) const
{
    QVariantMap task = row;
    // A row with a REPEATED key shows an occurrence, so the stored task under the row's ID is
    // re-dated instead. A missing or ID-less stored record gives an empty map, meaning no change.
    if (row.contains(RecordKey::Repeated)) {
        const QVariantMap *stored = m_store->getTaskById(row.value(RecordKey::Id).toString());
        if (!stored || stored->value(RecordKey::Id).toString().isEmpty())
            return {};
        task = *stored;
    }
    // The target day is read in local time, but its year, month and day are written as UTC fields
    // by wallClock, together with the old due's UTC time of day.
    const QDate day = newDay.toLocalTime().date();
    const QDateTime oldDue = dateOf(task.value(RecordKey::Due)).toUTC();
    const QTime dueTime = oldDue.isValid() ? oldDue.time() : QTime(dueHours, dueMinutes);
    const QDateTime due = wallClock(day.year(), day.month(), day.day(), dueTime.hour(), dueTime.minute());
    QVariantMap change{{RecordKey::Id, task.value(RecordKey::Id)}, {RecordKey::Due, due}};

    const QDateTime start = dateOf(task.value(RecordKey::Start)).toUTC();
    const QString period = task.value(RecordKey::Period).toString();
    const bool repeats = !period.isEmpty();
    // START is left out when it is unset, or when a non-repeating task's start is still before the
    // new due. Example: with the start on the 2nd, a due moved to the 10th changes only DUE; a due
    // moved to the 1st also moves START to the 1st, at the start's own time.
    if (!start.isValid() || (start < due && !repeats))
        return change;
    // Example: a task whose PERIOD starts with 'm', due on the 15th and starting on the 10th,
    // dropped on the 15th of the next month keeps its start on the 10th of that month. Dropped on
    // the 16th, its start moves to the 16th. A kept start day past the month's end is clamped by
    // wallClock.
    const bool keepDay = repeats && period.startsWith(QLatin1Char('m')) && oldDue.isValid()
        && day.day() == oldDue.date().day();
    change.insert(RecordKey::Start,
                  wallClock(day.year(), day.month(), keepDay ? start.date().day() : day.day(), start.time().hour(),
                            start.time().minute()));
    return change;
}

QVariantMap TaskRowController::ownerPage(const QVariantMap &task, const QString &kind) const
{
    const QString page = QStringLiteral("page");
    const QString record = QStringLiteral("record");
    // Any kind other than "CONTEXT" is resolved as a project.
    if (kind == QLatin1String("CONTEXT")) {
        const QString contextId = task.value(RecordKey::Context).toString();
        if (contextId.isEmpty())
            return {{page, QStringLiteral("context")}, {record, QStringLiteral("nocontext")}};
        const QVariantMap *context = m_store->getContextById(contextId);
        return {{page, QStringLiteral("context")}, {record, context ? *context : QVariantMap()}};
    }
    const QString parentId = task.value(RecordKey::Parent).toString();
    const PredefinedDataHelper *predefined = m_predefined;
    // The two built-in parents are matched by ID before the store is read. The one given by
    // zelvoBoxId opens the inbox with no record, and one-step actions are passed by ID without a
    // store lookup.
    if (parentId == predefined->zelvoBoxId())
        return {{page, QStringLiteral("inbox")}};
    if (parentId == predefined->oneStepActionsId())
        return {{page, QStringLiteral("project")}, {record, QVariantMap{{RecordKey::Id, parentId}}}};
    const QVariantMap *project = m_store->getProjectById(parentId);
    return {{page, QStringLiteral("project")}, {record, project ? *project : QVariantMap()}};
}

QString TaskRowController::historyKey(Section::Index section, const QString &taskId)
{
    // Example: a section code "S" and task "42" give "S_42".
    return QStringLiteral("%1_%2").arg(Section::pageCode(section), taskId);
}
