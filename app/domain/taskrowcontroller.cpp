#include "taskrowcontroller.h"

#include "objectrecord.h"

namespace {

QDateTime dateOf(const QVariant &value)
{
    return value.userType() == QMetaType::QDateTime ? value.toDateTime() : QDateTime();
}

// The wall-clock value (UTC fields) of a calendar day and a time of day; a day
// past the month's end becomes the month's last day.
QDateTime wallClock(int year, int month, int day, int hours, int minutes)
{
    const int lastDay = QDate(year, month, 1).daysInMonth();
    return QDateTime(QDate(year, month, qMin(day, lastDay)), QTime(hours, minutes), Qt::UTC);
}

} // namespace

TaskRowController::TaskRowController(QObject *parent, RowDates *dates, DatabaseHandler *store)
    : QObject(parent), m_dates(dates), m_store(store)
{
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
    if (start == m_start && start.userType() == m_start.userType())
        return;
    m_start = start;
    Q_EMIT startChanged();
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

void TaskRowController::refresh()
{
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
    if (row.contains(RecordKey::Repeated)) {
        const QVariantMap *stored = m_store->getTaskById(row.value(RecordKey::Id).toString());
        if (!stored || stored->value(RecordKey::Id).toString().isEmpty())
            return {};
        task = *stored;
    }
    const QDate day = newDay.toLocalTime().date();
    const QDateTime oldDue = dateOf(task.value(RecordKey::Due)).toUTC();
    const QTime dueTime = oldDue.isValid() ? oldDue.time() : QTime(dueHours, dueMinutes);
    const QDateTime due = wallClock(day.year(), day.month(), day.day(), dueTime.hour(), dueTime.minute());
    QVariantMap change{{RecordKey::Id, task.value(RecordKey::Id)}, {RecordKey::Due, due}};

    const QDateTime start = dateOf(task.value(RecordKey::Start)).toUTC();
    const QString period = task.value(RecordKey::Period).toString();
    const bool repeats = !period.isEmpty();
    if (!start.isValid() || (start < due && !repeats))
        return change;
    const bool keepDay = repeats && period.startsWith(QLatin1Char('m')) && oldDue.isValid()
        && day.day() == oldDue.date().day();
    change.insert(RecordKey::Start, wallClock(day.year(), day.month(), keepDay ? start.date().day() : day.day(),
                                              start.time().hour(), start.time().minute()));
    return change;
}

QString TaskRowController::historyKey(int pageIndex, const QString &taskId)
{
    static const QStringList codes{QStringLiteral("zbpage"), QStringLiteral("dppage"), QStringLiteral("prjpage"),
                                   QStringLiteral("ctxpage")};
    return QStringLiteral("%1_%2").arg(codes.value(pageIndex), taskId);
}
