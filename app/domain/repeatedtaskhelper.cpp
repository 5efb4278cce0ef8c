#include "repeatedtaskhelper.h"

#include "databasecore.h"
#include "databasehandler.h"
#include "logger.h"
#include "objectrecord.h"

#include <QHash>
#include <QSettings>
#include <QStandardPaths>
#include <QTime>

namespace {

const QString StartPrefix = QStringLiteral("start_");
const QString DuePrefix = QStringLiteral("due_");
const QString DefaultStartTimeKey = QStringLiteral("default_start_time");
const QString DefaultStartTime = QStringLiteral("8:00");

QDateTime dateOf(const QVariantMap &record, const QString &key)
{
    return DatabaseCore::storedToDate(record.value(key));
}

// Wall-clock date and time carried in UTC fields, like every START and DUE.
QDateTime wallClock(const QDate &date, const QTime &time)
{
    return QDateTime(date, time, Qt::UTC);
}

QStringList ruleParts(const QVariantMap &task)
{
    const QString period = task.value(RecordKey::Period).toString();
    return period.isEmpty() ? QStringList() : period.split(QLatin1Char(';'), Qt::KeepEmptyParts);
}

// The user's default start time from "settings.ini"; invalid when it does not read.
QTime defaultStartTime()
{
    const QSettings settings(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                                 + QStringLiteral("/settings.ini"),
                             QSettings::IniFormat);
    const QStringList parts =
        settings.value(DefaultStartTimeKey, DefaultStartTime).toString().split(QLatin1Char(':'));
    if (parts.size() < 2)
        return QTime();
    bool hoursOk = false;
    bool minutesOk = false;
    const int hours = parts.at(0).trimmed().toInt(&hoursOk);
    const int minutes = parts.at(1).trimmed().toInt(&minutesOk);
    if (!hoursOk || !minutesOk)
        return QTime();
    return QTime(hours, minutes);
}

// A weekly rule with weekdays: walks from the due date one listed weekday at a
// time until the day is reached or passed.
bool weekdayWalkHits(const QDate &due, const QDate &day, qint64 interval, const QStringList &weekdays)
{
    if (weekdays.isEmpty())
        return false;
    // Where the walk last stood on each weekday. The step taken from a date
    // depends only on its weekday, so standing on a weekday again no later
    // than before means the walk can never get further.
    QHash<int, QDate> lastOnWeekday;
    QDate current = due;
    while (current < day) {
        const int weekday = current.dayOfWeek();
        const auto last = lastOnWeekday.constFind(weekday);
        if (last != lastOnWeekday.constEnd() && current <= last.value())
            return false;
        lastOnWeekday.insert(weekday, current);

        const int position = weekdays.indexOf(QString::number(weekday));
        qint64 step = 0;
        if (position == weekdays.size() - 1)
            step = 7 * interval - weekday + weekdays.first().toInt();
        else
            step = weekdays.at(position + 1).toInt() - weekday;
        if (step == 0)
            return false;
        current = current.addDays(step);
        if (!current.isValid())
            return false;
    }
    return current == day;
}

bool occursOn(const QStringList &parts, const QDate &due, const QDate &day)
{
    const QString &unit = parts.at(0);
    const qint64 interval = parts.at(1).toInt();
    // A zero or negative interval would never move on from the due date.
    if (interval < 1)
        return false;

    if (unit == QLatin1String("d"))
        return due.daysTo(day) % interval == 0;
    if (unit == QLatin1String("m")) {
        // Each step adds to the previous result: a clamped day of month stays clamped.
        QDate current = due;
        while (current.isValid() && current < day)
            current = current.addMonths(static_cast<int>(interval));
        return current == day;
    }
    if (unit == QLatin1String("w")) {
        if (parts.size() == 2)
            return due.daysTo(day) % (7 * interval) == 0;
        if (parts.size() == 3) {
            if (parts.at(2).isEmpty())
                return false;
            return weekdayWalkHits(due, day, interval, parts.at(2).split(QLatin1Char(','), Qt::KeepEmptyParts));
        }
    }
    return false;
}

} // namespace

class RepeatedTaskHelperPrivate
{
public:
    RepeatedTaskHelperPrivate(DatabaseHandler *store, const QString &remindersFilePath)
        : store(store), reminders(remindersFilePath, QSettings::IniFormat)
    {
    }

    void setValue(const QString &key, NotificationManager::NotificationType type)
    {
        QStringList values = textValues(key);
        values.append(QString::number(static_cast<int>(type)));
        // One text, not a list value: the file holds "4,7".
        reminders.setValue(key, values.join(QLatin1Char(',')));
        reminders.sync();
    }

    QVariantList getValue(const QString &key) const
    {
        QVariantList types;
        for (const QString &value : textValues(key))
            types.append(value.toInt());
        return types;
    }

    QStringList textValues(const QString &key) const
    {
        if (!reminders.contains(key))
            return {};
        const QVariant value = reminders.value(key);
        // A hand-edited file may hold the list unquoted, which reads as a list.
        const QString text = value.type() == QVariant::StringList ? value.toStringList().join(QLatin1Char(','))
                                                                   : value.toString();
        return text.split(QLatin1Char(','), Qt::KeepEmptyParts);
    }

    QVariantMap *occurrenceOf(QVariantMap record, const QDate &day, const RepeatedTaskHelper *q) const;

    DatabaseHandler *store;
    QSettings reminders;
    Clock clock;
};

QVariantMap *RepeatedTaskHelperPrivate::occurrenceOf(QVariantMap record, const QDate &day,
                                                     const RepeatedTaskHelper *q) const
{
    const QStringList parts = ruleParts(record);
    if (parts.size() < 2)
        return nullptr;

    if (!dateOf(record, RecordKey::Due).isValid()) {
        QLOG_INFO() << "Repeating task without a due date: it stops repeating."
                    << record.value(RecordKey::Id).toString();
        record.insert(RecordKey::Period, QString());
        store->updateTask(record);
        return nullptr;
    }

    const QVariantMap repaired = q->repairTaskDates(record);
    if (dateOf(repaired, RecordKey::Start) != dateOf(record, RecordKey::Start)
        || dateOf(repaired, RecordKey::Due) != dateOf(record, RecordKey::Due)) {
        QLOG_INFO() << "Repairing the dates of a repeating task..." << record.value(RecordKey::Id).toString();
        store->updateTask(repaired);
    }
    // Worked on as a copy: the store's signals for the write above may run
    // code that replaces the cached records.
    record = repaired;

    const QDate due = dateOf(record, RecordKey::Due).date();
    if (!day.isValid() || !due.isValid() || day <= due)
        return nullptr;
    if (!occursOn(parts, due, day))
        return nullptr;
    return q->cloneRepetitionTask(&record, day);
}

RepeatedTaskHelper *RepeatedTaskHelper::instance()
{
    static RepeatedTaskHelper *helper = new RepeatedTaskHelper(DatabaseHandler::instance(), defaultRemindersFilePath());
    return helper;
}

RepeatedTaskHelper::RepeatedTaskHelper(DatabaseHandler *store, const QString &remindersFilePath, QObject *parent)
    : QObject(parent), d(std::make_unique<RepeatedTaskHelperPrivate>(store, remindersFilePath))
{
    qRegisterMetaType<NotificationManager::NotificationType>("NotificationManager::NotificationType");
}

RepeatedTaskHelper::~RepeatedTaskHelper() = default;

QString RepeatedTaskHelper::defaultRemindersFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
           + QStringLiteral("/repeated_tasks_reminders.ini");
}

void RepeatedTaskHelper::setClock(const Clock &clock)
{
    d->clock = clock;
}

QList<QVariantMap *> RepeatedTaskHelper::getRepeatedDayTasks(const QDate &date) const
{
    // Copies, taken before anything is written: a repair emits the store's
    // signals, and whatever handles them must not leave us with freed records.
    QList<QVariantMap> tasks;
    for (const QVariantMap *task : d->store->getActiveRepeatedTasks())
        tasks.append(*task);

    QList<QVariantMap *> occurrences;
    for (const QVariantMap &task : qAsConst(tasks)) {
        if (QVariantMap *occurrence = d->occurrenceOf(task, date, this))
            occurrences.append(occurrence);
    }
    return occurrences;
}

QVariantMap *RepeatedTaskHelper::getRepetitionTaskFromOriginalTask(QVariantMap *task, const QDate &date) const
{
    if (!task)
        return nullptr;
    return d->occurrenceOf(*task, date, this);
}

QVariantMap *RepeatedTaskHelper::cloneRepetitionTask(const QVariantMap *task, const QDate &date) const
{
    if (!task)
        return nullptr;
    auto *occurrence = new QVariantMap(*task);
    occurrence->insert(RecordKey::Repeated, true);

    const QDateTime start = dateOf(*task, RecordKey::Start);
    const QDateTime due = dateOf(*task, RecordKey::Due);
    if (!due.isValid())
        return occurrence;
    const QDateTime occurrenceDue = wallClock(date, due.time());
    // The occurrence keeps the task's span from start to due.
    const QDateTime occurrenceStart =
        start.isValid() ? wallClock(date.addDays(-start.date().daysTo(due.date())), start.time()) : QDateTime();

    if (date > d->clock.today()) {
        occurrence->insert(RecordKey::Due, occurrenceDue);
        if (start.isValid())
            occurrence->insert(RecordKey::Start, occurrenceStart);
    } else {
        occurrence->insert(RecordKey::FakeDue, occurrenceDue);
        if (start.isValid())
            occurrence->insert(RecordKey::FakeStart, occurrenceStart);
    }
    return occurrence;
}

bool RepeatedTaskHelper::hasRepeatedTasks(const QDate &date)
{
    const QList<QVariantMap *> occurrences = getRepeatedDayTasks(date);
    const bool found = !occurrences.isEmpty();
    qDeleteAll(occurrences);
    return found;
}

QVariantMap RepeatedTaskHelper::repairTaskDates(const QVariantMap &task) const
{
    QVariantMap repaired = task;
    const QString period = task.value(RecordKey::Period).toString();
    const bool daily = period.startsWith(QLatin1Char('d'));
    const bool weekly = period.startsWith(QLatin1Char('w'));
    if (!daily && !weekly)
        return repaired;

    QDateTime due = dateOf(task, RecordKey::Due);
    const QStringList parts = ruleParts(task);
    if (weekly && parts.size() == 3 && due.isValid()) {
        const QStringList listed = parts.at(2).split(QLatin1Char(','), Qt::KeepEmptyParts);
        // Only real weekdays can be moved to: any other element (from a rule
        // written elsewhere) would move the due date again at every repair.
        QList<int> weekdays;
        for (const QString &element : listed) {
            const int number = element.toInt();
            if (number >= Qt::Monday && number <= Qt::Sunday)
                weekdays.append(number);
        }
        const int weekday = due.date().dayOfWeek();
        if (!weekdays.isEmpty() && !listed.contains(QString::number(weekday))) {
            int shift = -1;
            for (const int number : qAsConst(weekdays)) {
                // The weekday is listed, only written differently ("03").
                if (number == weekday) {
                    shift = 0;
                    break;
                }
                if (shift < 0 && number > weekday)
                    shift = number - weekday;
            }
            if (shift < 0)
                shift = weekdays.first() + 7 - weekday;
            if (shift != 0) {
                due = due.addDays(shift);
                repaired.insert(RecordKey::Due, due);
            }
        }
    }

    const QDateTime start = dateOf(task, RecordKey::Start);
    if (start.date() == due.date())
        return repaired;
    if (!due.isValid()) {
        repaired.insert(RecordKey::Start, QDateTime());
        return repaired;
    }
    QTime startTime;
    if (start.isValid() && start.time().isValid() && start.time() <= due.time()) {
        startTime = start.time();
    } else {
        startTime = defaultStartTime();
        if (!startTime.isValid() || startTime > due.time())
            startTime = QTime(0, 0);
    }
    repaired.insert(RecordKey::Start, wallClock(due.date(), startTime));
    return repaired;
}

void RepeatedTaskHelper::completeRepeatedTask(const QVariantMap &task)
{
    if (task.value(RecordKey::Period).toString().isEmpty())
        return;
    const QString id = task.value(RecordKey::Id).toString();
    const QVariantMap *storedRecord = d->store->getTaskById(id);
    if (!storedRecord) {
        QLOG_WARN() << "Completing a repeating task that does not exist!" << id;
        return;
    }
    // A copy: the writes below emit signals whose handlers may reload the cache.
    const QVariantMap stored = *storedRecord;
    // Only an active series moves on: rolling a removed or finished one
    // forward would make it active again.
    if (stored.value(RecordKey::State).toInt() != DefaultObjectState) {
        QLOG_WARN() << "Completing an occurrence of a repeating task that is no longer active!" << id;
        return;
    }

    QVariantMap completed = task;
    if (completed.contains(RecordKey::FakeStart))
        completed.insert(RecordKey::Start, completed.take(RecordKey::FakeStart));
    if (completed.contains(RecordKey::FakeDue))
        completed.insert(RecordKey::Due, completed.take(RecordKey::FakeDue));
    completed.remove(RecordKey::Id);
    completed.remove(RecordKey::Repeated);
    completed.insert(RecordKey::Period, QString());
    completed.insert(RecordKey::State, CompletedObjectState);
    if (!d->store->createTask(completed)) {
        // The series stays where it is, so the occurrence can be completed again.
        QLOG_ERROR() << "Unable to store the completed occurrence of a repeating task!" << id;
        return;
    }
    emit repeatedTaskCompleted();

    QVariantMap series = stored;
    series.insert(RecordKey::Start, task.contains(RecordKey::FakeStart) ? task.value(RecordKey::FakeStart)
                                                                        : task.value(RecordKey::Start));
    series.insert(RecordKey::Due,
                  task.contains(RecordKey::FakeDue) ? task.value(RecordKey::FakeDue) : task.value(RecordKey::Due));
    // The store takes a completed repeating task as a roll forward to its next dates.
    series.insert(RecordKey::State, CompletedObjectState);
    if (!d->store->updateTask(series)) {
        QLOG_ERROR() << "Unable to move a repeating task to its next dates!" << id;
    }
}

void RepeatedTaskHelper::setStartDateReminder(const QString &taskId, NotificationManager::NotificationType type)
{
    if (!taskId.isEmpty())
        d->setValue(StartPrefix + taskId, type);
}

QVariantList RepeatedTaskHelper::getStartDateReminders(const QString &taskId)
{
    return taskId.isEmpty() ? QVariantList() : d->getValue(StartPrefix + taskId);
}

void RepeatedTaskHelper::setDueDateReminder(const QString &taskId, NotificationManager::NotificationType type)
{
    if (!taskId.isEmpty())
        d->setValue(DuePrefix + taskId, type);
}

QVariantList RepeatedTaskHelper::getDueDateReminders(const QString &taskId)
{
    return taskId.isEmpty() ? QVariantList() : d->getValue(DuePrefix + taskId);
}

void RepeatedTaskHelper::removeAllReminders(const QString &taskId)
{
    if (taskId.isEmpty())
        return;
    d->reminders.remove(StartPrefix + taskId);
    d->reminders.remove(DuePrefix + taskId);
    d->reminders.sync();
}
