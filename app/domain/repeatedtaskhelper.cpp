#include "repeatedtaskhelper.h"

#include "databasecore.h"
#include "databasehandler.h"
#include "keptoccurrences.h"
#include "logger.h"
#include "notificationhelper.h"
#include "objectrecord.h"
#include "partedrange.h"
#include "recordfield.h"
#include "repeatrule.h"
#include "wallclock.h"

#include <QHash>
#include <QSettings>
#include <QStandardPaths>
#include <QTime>
#include <QVector>

#include <algorithm>
#include <vector>

namespace {

const QString StartPrefix = QStringLiteral("start_");
const QString DuePrefix = QStringLiteral("due_");
const QString CompletedPrefix = QStringLiteral("completed_");
const QString DefaultStartTimeKey = QStringLiteral("default_start_time");
const QString DefaultStartTime = QStringLiteral("8:00");

QDateTime dateOf(const QVariantMap &record, const QString &key)
{
    const QVariant *value = RecordField::find(record, key);
    return value ? ObjectRecords::storedToDate(*value) : QDateTime();
}

// Wall-clock date and time carried in UTC fields, like every START and DUE.
QDateTime wallClock(const QDate &date, const QTime &time)
{
    return QDateTime(date, time, Qt::UTC);
}

// Writes the dates of the occurrence on the day of a task with the given
// START and DUE into its record. On a day after today (upcoming) it has the
// occurrence's START and DUE; on today and before, the stored ones stay and
// the occurrence's go beside them. The fields written depend on the task and
// on upcoming alone, not on the day: a record dated for one day is dated for
// another by writing them again.
void dateOccurrence(QVariantMap *occurrence, const QDateTime &start, const QDateTime &due, const QDate &date,
                    bool upcoming)
{
    if (!due.isValid())
        return;
    const QDateTime occurrenceDue = wallClock(date, due.time());
    // The occurrence keeps the task's span from start to due.
    const QDateTime occurrenceStart = start.isValid()
        ? wallClock(date.addDays(-start.date().daysTo(due.date())), start.time())
        : QDateTime();

    if (upcoming) {
        occurrence->insert(RecordKey::Due, occurrenceDue);
        if (start.isValid())
            occurrence->insert(RecordKey::Start, occurrenceStart);
    } else {
        occurrence->insert(RecordKey::FakeDue, occurrenceDue);
        if (start.isValid())
            occurrence->insert(RecordKey::FakeStart, occurrenceStart);
    }
}

// A new occurrence record of the task on the day (owned by the caller).
QVariantMap *occurrenceOf(const QVariantMap &task, const QDate &date, bool upcoming)
{
    auto *occurrence = new QVariantMap(task);
    occurrence->insert(RecordKey::Repeated, true);
    dateOccurrence(occurrence, dateOf(task, RecordKey::Start), dateOf(task, RecordKey::Due), date, upcoming);
    return occurrence;
}

RepeatRule ruleOf(const QVariantMap &task)
{
    return RepeatRule(task.value(RecordKey::Period).toString());
}

// The user's default start time from "settings.ini"; invalid when it does not read.
QTime defaultStartTime()
{
    const QSettings settings(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                                 + QStringLiteral("/settings.ini"),
                             QSettings::IniFormat);
    return WallClock::parseTime(settings.value(DefaultStartTimeKey, DefaultStartTime).toString());
}

// The START and DUE a task of the rule is given when its dates are repaired:
// a weekly task's due moves to a listed weekday, the start to the due's day.
// Unchanged dates come back as they were given.
struct RepairedDates
{
    QDateTime start;
    QDateTime due;
};

RepairedDates repairedDates(const RepeatRule &rule, const QDateTime &start, const QDateTime &due)
{
    RepairedDates repaired{start, due};
    // Monthly tasks are never repaired, nor tasks whose rule does not repeat.
    if (rule.unit() != RepeatRule::Unit::Days && rule.unit() != RepeatRule::Unit::Weeks)
        return repaired;

    if (rule.hasWeekdays() && due.isValid()) {
        const int weekday = due.date().dayOfWeek();
        const QList<int> weekdays = rule.weekdays();
        if (!weekdays.contains(weekday)) {
            // The first listed weekday after the due day, else the first one
            // of the following week.
            int shift = weekdays.first() + 7 - weekday;
            for (const int listed : weekdays) {
                if (listed > weekday) {
                    shift = listed - weekday;
                    break;
                }
            }
            repaired.due = due.addDays(shift);
        }
    }

    const QDateTime &repairedDue = repaired.due;
    if (start.date() == repairedDue.date())
        return repaired;
    if (!repairedDue.isValid()) {
        repaired.start = QDateTime();
        return repaired;
    }
    QTime startTime;
    if (start.isValid() && start.time().isValid() && start.time() <= repairedDue.time()) {
        startTime = start.time();
    } else {
        startTime = defaultStartTime();
        if (!startTime.isValid() || startTime > repairedDue.time())
            startTime = QTime(0, 0);
    }
    repaired.start = wallClock(repairedDue.date(), startTime);
    return repaired;
}

// Whether the task due on "due" has an occurrence on the later "day". Worked
// out directly where the steps can be counted, so a task due years ago costs
// no more than one due yesterday (a calendar asks this for every shown day).
bool occursOn(const RepeatRule &rule, const QDate &due, const QDate &day)
{
    switch (rule.unit()) {
    case RepeatRule::Unit::None:
        return false;
    case RepeatRule::Unit::Days:
        return due.daysTo(day) % rule.interval() == 0;
    case RepeatRule::Unit::Weeks: {
        if (!rule.hasWeekdays())
            return due.daysTo(day) % (7 * qint64(rule.interval())) == 0;
        // The listed weekdays of every interval-th week from the due's week on.
        const QDate dueWeek = due.addDays(1 - due.dayOfWeek());
        const QDate dayWeek = day.addDays(1 - day.dayOfWeek());
        return rule.weekdays().contains(day.dayOfWeek()) && (dueWeek.daysTo(dayWeek) / 7) % rule.interval() == 0;
    }
    case RepeatRule::Unit::Months:
        // Every month has the days up to the 28th: no step clamps them.
        if (due.day() <= 28) {
            const int months = (day.year() - due.year()) * 12 + day.month() - due.month();
            return day.day() == due.day() && months % rule.interval() == 0;
        }
        break;
    }
    // One occurrence at a time, as a completion moves the task on: each step
    // adds to the previous result (a clamped day of month stays clamped), and
    // every step goes forward, so the walk ends.
    QDate current = due;
    while (current.isValid() && current < day)
        current = rule.nextDate(current);
    return current == day;
}

} // namespace

class RepeatedTaskHelperPrivate
{
public:
    // An active repeating task as its occurrences are made: the record with
    // its dates repaired, its rule and its due day.
    struct Series
    {
        QVariantMap record;
        RepeatRule rule;
        QDate due;
        QString id;
        // The record's START and DUE, read.
        QDateTime startAt;
        QDateTime dueAt;

        bool occursOn(const QDate &day) const
        {
            return day.isValid() && due.isValid() && day > due && ::occursOn(rule, due, day);
        }

        // Adds one to each day of the span from `first` on that has an
        // occurrence: the steps of whole days and weeks are walked directly,
        // the listed weekdays tested by arithmetic, only months day by day.
        void addOccurrences(const QDate &first, QVector<int> *counts) const
        {
            const qint64 days = counts->size();
            if (!first.isValid() || !due.isValid())
                return;
            const qint64 start = std::max<qint64>(0, first.daysTo(due) + 1);
            const int interval = rule.interval();
            if (start >= days || interval <= 0)
                return;
            const qint64 sinceDue = due.daysTo(first.addDays(start));
            if (rule.unit() == RepeatRule::Unit::Days
                || (rule.unit() == RepeatRule::Unit::Weeks && !rule.hasWeekdays())) {
                const qint64 step = rule.unit() == RepeatRule::Unit::Days ? interval : 7 * qint64(interval);
                for (qint64 i = start + (step - sinceDue % step) % step; i < days; i += step)
                    ++(*counts)[static_cast<int>(i)];
                return;
            }
            if (rule.unit() == RepeatRule::Unit::Weeks) {
                int weekdays = 0;
                for (const int weekday : rule.weekdays())
                    weekdays |= 1 << weekday;
                // Days counted from the Monday of the due's week.
                qint64 sinceDueWeek = sinceDue + due.dayOfWeek() - 1;
                for (qint64 i = start; i < days; ++i, ++sinceDueWeek) {
                    if ((weekdays & (1 << (sinceDueWeek % 7 + 1))) && (sinceDueWeek / 7) % interval == 0)
                        ++(*counts)[static_cast<int>(i)];
                }
                return;
            }
            for (qint64 i = start; i < days; ++i) {
                if (::occursOn(rule, due, first.addDays(i)))
                    ++(*counts)[static_cast<int>(i)];
            }
        }
    };

    RepeatedTaskHelperPrivate(DatabaseHandler *database, const QString &remindersFilePath)
        : store(database), reminders(remindersFilePath, QSettings::IniFormat)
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

    void rescheduleReminders(const QVariantMap &task) const;
    bool taskGone(const QString &id) const;
    void forgetTask(const QString &id);
    void forgetGoneTasks();
    // What the series of a task reads of its record besides the rule.
    struct Fields
    {
        QString period;
        QString id;
        QDateTime start;
        QDateTime due;
    };
    static Fields fieldsOf(const QVariantMap &record);
    // rule is the record's PERIOD as read by the caller, who reads one text once for all its tasks.
    bool settle(const QVariantMap &record, const RepeatRule &rule, Series *settled) const;
    // The same with the record's fields read ahead.
    bool settle(const QVariantMap &record, const RepeatRule &rule, const Fields &fields, Series *settled) const;
    void write(const QVariantMap &record) const;
    QVector<Series> activeSeries() const;
    QVector<Series> readSeries() const;

    const RepeatedTaskHelper *q = nullptr;
    DatabaseHandler *store;
    QSettings reminders;
    Clock clock;
    NotificationManager *notifications = nullptr;

    // The active series as of the store's task revision: every calendar day
    // cell asks for its occurrences, and the tasks rarely change in between.
    mutable QVector<Series> series;
    mutable quint64 seriesRevision = 0;
    mutable bool seriesKnown = false;
    // The writes of the read under way (reads nest when a handler of the
    // store's signals reads occurrences): none is made twice.
    mutable int readDepth = 0;
    mutable QHash<QString, QVariantMap> written;
};

// The task's stored reminder types, scheduled again for its dates as they
// are now; a reminder whose moment has passed would only pop up at once.
void RepeatedTaskHelperPrivate::rescheduleReminders(const QVariantMap &task) const
{
    const QString id = task.value(RecordKey::Id).toString();
    if (!notifications)
        return;
    notifications->removeAllNotificationsById(id);
    const QDateTime now = clock.now();
    const std::pair<QString, QString> lists[] = {{StartPrefix, NotificationHelper::StartDateKey},
                                                 {DuePrefix, NotificationHelper::DueDateKey}};
    for (const auto &list : lists) {
        const QString dateKey = list.second;
        const QDateTime date = dateOf(task,
                                      dateKey == NotificationHelper::StartDateKey ? RecordKey::Start : RecordKey::Due);
        if (!date.isValid())
            continue;
        const QVariantMap request{{RecordKey::Id, id}, {RecordKey::Name, task.value(RecordKey::Name)}, {dateKey, date}};
        for (const QVariant &value : getValue(list.first + id)) {
            const auto type = NotificationManager::NotificationType(value.toInt());
            const QDateTime firing = NotificationHelper::getModifiedDateTimeByNotificationType(
                NotificationHelper::referenceDateTime(request), type);
            if (firing.isValid() && firing > now)
                notifications->scheduleNotification(request, type);
        }
    }
}

// A task the store no longer lists: removed (by itself, with its project or
// folder, by a cut or by a synchronisation) or never there.
bool RepeatedTaskHelperPrivate::taskGone(const QString &id) const
{
    const QVariantMap *task = store->getTaskById(id);
    return !task || ObjectRecords::isRemoved(*task);
}

// The removed task's lists go, and so does its series' note of it as the
// copy of its last completion: a removed task never fires its reminders.
void RepeatedTaskHelperPrivate::forgetTask(const QString &id)
{
    bool changed = false;
    for (const QString &key : reminders.allKeys()) {
        if (key == StartPrefix + id || key == DuePrefix + id || key == CompletedPrefix + id
            || (key.startsWith(CompletedPrefix) && reminders.value(key).toString() == id)) {
            reminders.remove(key);
            changed = true;
        }
    }
    if (changed)
        reminders.sync();
}

// The lists of every task gone: a removed project or folder takes its tasks
// along without news of each, and an earlier run may have left keys behind.
// Only a store that read its whole file tells a task gone from one it could
// not read: after a failed reload nothing is dropped.
void RepeatedTaskHelperPrivate::forgetGoneTasks()
{
    if (!store->isLoadedWhole())
        return;
    QStringList gone;
    for (const QString &key : reminders.allKeys()) {
        for (const QString &prefix : {StartPrefix, DuePrefix, CompletedPrefix}) {
            if (!key.startsWith(prefix))
                continue;
            if (taskGone(key.mid(prefix.size()))
                || (prefix == CompletedPrefix && taskGone(reminders.value(key).toString())))
                gone.append(key);
            break;
        }
    }
    if (!gone.isEmpty()) {
        QLOG_INFO() << "Removing the reminder lists of removed repeating tasks:" << gone.size();
        for (const QString &key : qAsConst(gone))
            reminders.remove(key);
        reminders.sync();
    }
    // The reminders waiting for a task that is no longer active: a project
    // or folder removed or completed takes its tasks along.
    if (!notifications)
        return;
    for (const QString &id : notifications->scheduledTaskIds()) {
        const QVariantMap *task = store->getTaskById(id);
        if (!task || task->value(RecordKey::State).toInt() != DefaultObjectState) {
            QLOG_INFO() << "Removing the reminders of a task that is no longer active:" << id;
            notifications->removeAllNotificationsById(id);
        }
    }
}

RepeatedTaskHelperPrivate::Fields RepeatedTaskHelperPrivate::fieldsOf(const QVariantMap &record)
{
    return {record.value(RecordKey::Period).toString(), record.value(RecordKey::Id).toString(),
            dateOf(record, RecordKey::Start), dateOf(record, RecordKey::Due)};
}

// Stops the repetition of a task without a due date, or writes its repaired
// dates; fills the series and answers true when the task has occurrences.
bool RepeatedTaskHelperPrivate::settle(const QVariantMap &record, const RepeatRule &rule, Series *settled) const
{
    return rule.repeats() && settle(record, rule, fieldsOf(record), settled);
}

bool RepeatedTaskHelperPrivate::settle(const QVariantMap &record, const RepeatRule &rule, const Fields &fields,
                                       Series *settled) const
{
    if (!rule.repeats())
        return false;

    const QDateTime &due = fields.due;
    if (!due.isValid()) {
        QLOG_INFO() << "Repeating task without a due date: it stops repeating."
                    << record.value(RecordKey::Id).toString();
        QVariantMap stopped = record;
        stopped.insert(RecordKey::Period, QString());
        write(stopped);
        return false;
    }

    const QDateTime &start = fields.start;
    const RepairedDates dates = repairedDates(rule, start, due);
    if (dates.start == start && dates.due == due) {
        *settled = {record, rule, due.date(), fields.id, start, due};
        return true;
    }
    // Worked on as a copy: the store's signals for the write below may run
    // code that replaces the cached records.
    QVariantMap repaired = record;
    if (dates.due != due)
        repaired.insert(RecordKey::Due, dates.due);
    if (dates.start != start)
        repaired.insert(RecordKey::Start, dates.start);
    QLOG_INFO() << "Repairing the dates of a repeating task..." << record.value(RecordKey::Id).toString();
    write(repaired);
    *settled = {repaired, rule, dates.due.date(), fields.id, dates.start, dates.due};
    return true;
}

void RepeatedTaskHelperPrivate::write(const QVariantMap &record) const
{
    if (readDepth > 0) {
        const QString id = record.value(RecordKey::Id).toString();
        const auto done = written.constFind(id);
        if (done != written.cend() && done.value() == record)
            return;
        written.insert(id, record);
    }
    store->updateTask(record);
}

QVector<RepeatedTaskHelperPrivate::Series> RepeatedTaskHelperPrivate::activeSeries() const
{
    if (seriesKnown && seriesRevision == store->taskRevision())
        return series;
    ++readDepth;
    QVector<Series> read;
    // A pass that wrote (or during which anything else changed the tasks) is
    // followed by one that reads the tasks as they are now; a store that
    // keeps changing gets no cached answer.
    for (int pass = 0; pass < 3; ++pass) {
        const quint64 before = store->taskRevision();
        read = readSeries();
        seriesKnown = store->taskRevision() == before;
        if (seriesKnown) {
            seriesRevision = before;
            break;
        }
    }
    series = read;
    if (--readDepth == 0)
        written.clear();
    return read;
}

QVector<RepeatedTaskHelperPrivate::Series> RepeatedTaskHelperPrivate::readSeries() const
{
    // Copies, taken before anything is written: a repair emits the store's
    // signals, and whatever handles them must not leave us with freed records.
    const quint64 copied = store->taskRevision();
    const QList<QVariantMap *> active = store->getActiveRepeatedTasks();
    std::vector<QVariantMap> tasks;
    tasks.reserve(static_cast<size_t>(active.size()));
    for (const QVariantMap *task : active)
        tasks.push_back(*task);

    // The copies' fields are read in parts on threads when many (the copies
    // are only read); the rules, the repairs and their writes stay here.
    const size_t count = tasks.size();
    std::vector<Fields> fields(count);
    PartedRange(count, 512).run([&tasks, &fields](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i)
            fields[i] = fieldsOf(tasks[i]);
    });

    QVector<Series> read;
    read.reserve(static_cast<int>(count));
    // The tasks come ordered by PERIOD: each text is read once.
    RepeatRule rule;
    Series entry;
    Fields currentFields;
    for (size_t i = 0; i < count; ++i) {
        const QVariantMap *record = &tasks[i];
        const Fields *recordFields = &fields[i];
        if (store->taskRevision() != copied) {
            // A handler of a write made so far may have changed this task
            // (or read the occurrences and repaired it): go on from the task
            // as the store holds it now.
            const QVariantMap *current = store->getTasksHash().value(recordFields->id);
            if (!current || current->value(RecordKey::State).toInt() != DefaultObjectState
                || current->value(RecordKey::Period).toString().isEmpty())
                continue;
            record = current;
            currentFields = fieldsOf(*current);
            recordFields = &currentFields;
        }
        if (recordFields->period != rule.text())
            rule = RepeatRule(recordFields->period);
        if (settle(*record, rule, *recordFields, &entry))
            read.append(entry);
    }
    return read;
}

RepeatedTaskHelper *RepeatedTaskHelper::instance()
{
    static RepeatedTaskHelper *helper = new RepeatedTaskHelper(DatabaseHandler::instance(), defaultRemindersFilePath(),
                                                               NotificationManager::instance());
    return helper;
}

RepeatedTaskHelper::RepeatedTaskHelper(DatabaseHandler *store, const QString &remindersFilePath,
                                       NotificationManager *notifications, QObject *parent)
    : QObject(parent), d(std::make_unique<RepeatedTaskHelperPrivate>(store, remindersFilePath))
{
    d->q = this;
    d->notifications = notifications;
    qRegisterMetaType<NotificationManager::NotificationType>("NotificationManager::NotificationType");
    if (!store)
        return;
    connect(store, &DatabaseHandler::taskUpdated, this, [this](const QVariantMap &task) {
        if (ObjectRecords::isRemoved(task))
            d->forgetTask(task.value(RecordKey::Id).toString());
    });
    connect(store, &DatabaseHandler::projectUpdated, this, [this](const QVariantMap &project) {
        if (project.value(RecordKey::State).toInt() != DefaultObjectState)
            d->forgetGoneTasks();
    });
    connect(store, &DatabaseHandler::databaseReloaded, this, [this]() { d->forgetGoneTasks(); });
    connect(store, &DatabaseHandler::connectedChanged, this, [this](bool connected) {
        if (connected)
            d->forgetGoneTasks();
    });
    d->forgetGoneTasks();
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

void RepeatedTaskHelper::setNotificationManager(NotificationManager *notifications)
{
    d->notifications = notifications;
}

QList<QVariantMap *> RepeatedTaskHelper::getRepeatedDayTasks(const QDate &date) const
{
    QList<QVariantMap *> occurrences;
    // Asked once: the clock's today converts the time to the local zone.
    const bool upcoming = date > d->clock.today();
    for (const RepeatedTaskHelperPrivate::Series &series : d->activeSeries()) {
        if (series.occursOn(date))
            occurrences.append(occurrenceOf(series.record, date, upcoming));
    }
    return occurrences;
}

QList<QVariantMap *> RepeatedTaskHelper::getRepeatedDayTasks(const QDate &date, KeptOccurrences *kept) const
{
    if (!kept)
        return getRepeatedDayTasks(date);
    QList<QVariantMap *> occurrences;
    const bool upcoming = date > d->clock.today();
    const QVector<RepeatedTaskHelperPrivate::Series> active = d->activeSeries();
    kept->startDay(upcoming);
    for (const RepeatedTaskHelperPrivate::Series &series : active) {
        if (!series.occursOn(date))
            continue;
        QVariantMap *occurrence = kept->find(series.id, series.record);
        if (occurrence)
            dateOccurrence(occurrence, series.startAt, series.dueAt, date, upcoming);
        else
            occurrence = kept->keep(series.id, series.record, occurrenceOf(series.record, date, upcoming));
        occurrences.append(occurrence);
    }
    kept->endDay(active.size());
    return occurrences;
}

int RepeatedTaskHelper::repeatedDayTaskCount(const QDate &date) const
{
    const QVector<RepeatedTaskHelperPrivate::Series> active = d->activeSeries();
    return static_cast<int>(
        std::count_if(active.cbegin(), active.cend(), [&date](const auto &series) { return series.occursOn(date); }));
}

QVector<int> RepeatedTaskHelper::repeatedDayTaskCounts(const QDate &first, int days) const
{
    QVector<int> counts(days);
    for (const RepeatedTaskHelperPrivate::Series &series : d->activeSeries())
        series.addOccurrences(first, &counts);
    return counts;
}

QVariantMap *RepeatedTaskHelper::getRepetitionTaskFromOriginalTask(QVariantMap *task, const QDate &date) const
{
    if (!task)
        return nullptr;
    RepeatedTaskHelperPrivate::Series series;
    if (!d->settle(*task, ruleOf(*task), &series) || !series.occursOn(date))
        return nullptr;
    return cloneRepetitionTask(&series.record, date);
}

QVariantMap *RepeatedTaskHelper::cloneRepetitionTask(const QVariantMap *task, const QDate &date) const
{
    return task ? occurrenceOf(*task, date, date > d->clock.today()) : nullptr;
}

bool RepeatedTaskHelper::hasRepeatedTasks(const QDate &date)
{
    return repeatedDayTaskCount(date) > 0;
}

QVariantMap RepeatedTaskHelper::repairTaskDates(const QVariantMap &task) const
{
    QVariantMap repaired = task;
    const RepeatRule rule = ruleOf(task);
    const QDateTime start = dateOf(task, RecordKey::Start);
    const QDateTime due = dateOf(task, RecordKey::Due);
    const RepairedDates dates = repairedDates(rule, start, due);
    if (dates.due != due)
        repaired.insert(RecordKey::Due, dates.due);
    if (dates.start != start)
        repaired.insert(RecordKey::Start, dates.start);
    return repaired;
}

bool RepeatedTaskHelper::completeRepeatedTask(const QVariantMap &task)
{
    if (task.value(RecordKey::Period).toString().isEmpty())
        return true;
    const QString id = task.value(RecordKey::Id).toString();
    const QVariantMap *storedRecord = d->store->getTaskById(id);
    if (!storedRecord) {
        QLOG_WARN() << "Completing a repeating task that does not exist!" << id;
        return false;
    }
    // A copy: the writes below emit signals whose handlers may reload the cache.
    const QVariantMap stored = *storedRecord;
    // Only an active series moves on: rolling a removed or finished one
    // forward would make it active again.
    if (stored.value(RecordKey::State).toInt() != DefaultObjectState) {
        QLOG_WARN() << "Completing an occurrence of a repeating task that is no longer active!" << id;
        return false;
    }

    QVariantMap series = stored;
    series.insert(RecordKey::Start,
                  task.contains(RecordKey::FakeStart) ? task.value(RecordKey::FakeStart)
                                                      : task.value(RecordKey::Start));
    series.insert(RecordKey::Due,
                  task.contains(RecordKey::FakeDue) ? task.value(RecordKey::FakeDue) : task.value(RecordKey::Due));
    // The store takes a completed repeating task as a roll forward to its next
    // dates, and completes one that has no next occurrence (no due date, or a
    // rule that does not repeat) like a task without repetition: then there is
    // no series to keep and no copy to store.
    series.insert(RecordKey::State, CompletedObjectState);
    if (!ruleOf(series).nextDate(dateOf(series, RecordKey::Due).date()).isValid()) {
        QLOG_INFO() << "A repeating task without a next occurrence is completed." << id;
        if (!d->store->updateTask(series)) {
            QLOG_ERROR() << "Unable to complete a repeating task!" << id;
            return false;
        }
        return true;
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
    QString copyId;
    const QMetaObject::Connection added = connect(d->store, &DatabaseHandler::taskAdded, this,
                                                  [&copyId](const QVariantMap &record) {
                                                      copyId = record.value(RecordKey::Id).toString();
                                                  });
    const bool copied = d->store->createTask(completed);
    disconnect(added);
    if (!copied) {
        // The series stays where it is, so the occurrence can be completed again.
        QLOG_ERROR() << "Unable to store the completed occurrence of a repeating task!" << id;
        return false;
    }
    Q_EMIT repeatedTaskCompleted();

    // The completed copy stays: the occurrence was done. Completing it again
    // once the series can move stores a second copy.
    if (!d->store->updateTask(series)) {
        QLOG_ERROR() << "Unable to move a repeating task to its next dates!" << id;
        return false;
    }
    d->reminders.setValue(CompletedPrefix + id, copyId);
    d->reminders.sync();
    return true;
}

bool RepeatedTaskHelper::reopenCompletedOccurrence(const QVariantMap &task)
{
    const QString copyId = task.value(RecordKey::Id).toString();
    if (copyId.isEmpty())
        return false;
    QString seriesId;
    for (const QString &key : d->reminders.allKeys()) {
        if (key.startsWith(CompletedPrefix) && d->reminders.value(key).toString() == copyId) {
            seriesId = key.mid(CompletedPrefix.size());
            break;
        }
    }
    if (seriesId.isEmpty())
        return false;
    const QVariantMap *storedCopy = d->store->getTaskById(copyId);
    const QVariantMap *storedSeries = d->store->getTaskById(seriesId);
    if (!storedCopy || !storedSeries)
        return false;
    // Copies: the writes below emit signals whose handlers may reload the cache.
    const QVariantMap copy = *storedCopy;
    QVariantMap series = *storedSeries;
    if (copy.value(RecordKey::State).toInt() != CompletedObjectState
        || series.value(RecordKey::State).toInt() != DefaultObjectState || !ruleOf(series).repeats())
        return false;

    // The series must still stand where that completion moved it: stepping on
    // from the occurrence gives its dates. An edit or a later completion since
    // would be undone too, so then the copy is only un-ticked.
    ObjectRecord stepped = series;
    stepped.insert(RecordKey::Start, dateOf(copy, RecordKey::Start));
    stepped.insert(RecordKey::Due, dateOf(copy, RecordKey::Due));
    if (!DatabaseCore::setNextRepeatDates(stepped)
        || dateOf(stepped, RecordKey::Start) != dateOf(series, RecordKey::Start)
        || dateOf(stepped, RecordKey::Due) != dateOf(series, RecordKey::Due)) {
        QLOG_INFO() << "The series moved on since the occurrence was completed: it stays." << seriesId;
        return false;
    }

    QLOG_INFO() << "Reopening a completed occurrence of a repeating task..." << seriesId;
    series.insert(RecordKey::Start, dateOf(copy, RecordKey::Start));
    series.insert(RecordKey::Due, dateOf(copy, RecordKey::Due));
    // The series first: should removing the copy fail, the occurrence is still
    // open, and nothing is lost.
    if (!d->store->updateTask(series)) {
        QLOG_ERROR() << "Unable to move a repeating task back to a reopened occurrence!" << seriesId;
        return false;
    }
    d->reminders.remove(CompletedPrefix + seriesId);
    d->reminders.sync();
    QVariantMap removed = copy;
    removed.insert(RecordKey::State, CompletedAndDeletedObjectState);
    if (!d->store->updateTask(removed)) {
        QLOG_ERROR() << "Unable to remove the completed copy of a reopened occurrence!" << copyId;
    }
    d->rescheduleReminders(series);
    return true;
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
