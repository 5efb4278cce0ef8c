#include "calendarmanager.h"

#include "basecalendar.h"
#include "calendarclock.h"
#include "databasehandler.h"
#include "googlecalendar.h"
#include "icloudcalendar.h"
#include "logger.h"
#include "notificationmanager.h"
#include "objectrecord.h"
#include "outlookcalendar.h"

#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QPointer>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>

#include <array>
#include <utility>

namespace {

const QString SelectedServiceKey = QStringLiteral("selected_service");
const QString AccessRevokedKey = QStringLiteral("access_revoked");
const QString LastUsedServiceKey = QStringLiteral("last_used_service");
const QString AccountNameKey = QStringLiteral("account_name");
const QString ExplicitTasksKey = QStringLiteral("explicit_tasks_to_sync");
const QString ExportTaskStatesKey = QStringLiteral("export_task_states");
const QString ExportTasksWithoutStartDateKey = QStringLiteral("export_tasks_without_start_date");
const QString DifferentDatesExportTypeKey = QStringLiteral("different_dates_export_type");
const QString LastFailureKey = QStringLiteral("last_failure");
const QString LastFailureTimeKey = QStringLiteral("last_failure_time");

const QChar ListSeparator = QLatin1Char(',');
const QString DoneMark = QStringLiteral("\u2714 ");
const QString OpenMark = QStringLiteral("\u25A2 ");

// Minutes before the task's time of the reminder types a calendar can carry,
// indexed by NotificationManager::NotificationType.
constexpr std::array<int, 8> ReminderMinutes{0, 5, 15, 30, 60, 120, 180, 1440};

QString serviceName(CalendarManager::CalendarService service)
{
    switch (service) {
    case CalendarManager::GoogleCalendar:
        return QStringLiteral("Google");
    case CalendarManager::ICloudCalendar:
        return QStringLiteral("iCloud");
    case CalendarManager::OutlookCalendar:
        return QStringLiteral("Outlook");
    case CalendarManager::None:
        break;
    }
    return QString();
}

bool isCompleted(const QVariantMap &task)
{
    const int state = task.value(RecordKey::State).toInt();
    return state == CompletedObjectState || state == CompletedAndDeletedObjectState;
}

// The task's values an event is written from, for the store to tell whether
// the task changed while its request was under way.
QVariantMap sentFields(const QVariantMap &task)
{
    QVariantMap fields;
    for (const QString &key :
         {RecordKey::Name, RecordKey::Memo, RecordKey::Start, RecordKey::Due, RecordKey::Period, RecordKey::State})
        fields.insert(key, task.value(key));
    return fields;
}

// Waits for the store in a loop of its own: the window goes on meanwhile.
void waitFor(const QFuture<bool> &future)
{
    if (future.isFinished())
        return;
    QFutureWatcher<bool> watcher;
    QEventLoop loop;
    QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(future);
    if (!future.isFinished())
        loop.exec();
}

// The run keeps values, not the store's pointers: a backend waiting for a
// reply runs the event loop, and a cache reload there would free them.
QList<QVariantMap> copies(const QList<QVariantMap *> &records)
{
    QList<QVariantMap> result;
    result.reserve(records.size());
    for (const QVariantMap *record : records) {
        if (record)
            result.append(*record);
    }
    return result;
}

} // namespace

class CalendarManagerPrivate
{
public:
    CalendarManagerPrivate(CalendarManager *owner, const CalendarManager::Backends &serviceBackends,
                           NotificationManager *notificationManager, DatabaseHandler *taskStore);

    void initializeCalendar();
    void onAuthorized(const QString &name);
    void onAccessRevoked();
    void setAccessRevoked(bool revoked);
    void setAccountName(const QString &name);
    void resetCalendarData();
    void write(const QString &key, const QVariant &value);
    // The current service is the one "calendar.ini" holds as linked.
    bool isLinked() const;

    // The export run over the backend that said it is ready.
    void syncTasks(BaseCalendar *runBackend);
    bool isTaskExportable(const QVariantMap &task) const;
    QVariantMap createEventData(const QVariantMap &task) const;
    QList<int> reminderMinutes(const QVariantMap &task, const QString &key) const;
    QStringList explicitTaskIds() const;
    QList<QVariantMap> explicitTasksToSync() const;
    void removeExplicitTaskToSync(const QString &taskId);
    // A run ended: kept for the user when it stopped, and the next one timed.
    void finishRun(const QString &failure, int retryAfter);
    void setLastFailure(const QString &failure);

    std::unique_ptr<QSettings> settings;
    std::shared_ptr<CalendarClock> clock = CalendarClock::system();
    // Only the latest scheduled retry starts a run.
    int retryGeneration = 0;
    QPointer<BaseCalendar> backend;
    bool syncActive = false;
    // sync() was called while a run was under way: one more run follows it.
    bool syncRequested = false;
    CalendarManager::CalendarService service = CalendarManager::None;
    CalendarManager *q;
    CalendarManager::Backends backends;
    NotificationManager *notifications;
    DatabaseHandler *store;
};

CalendarManagerPrivate::CalendarManagerPrivate(CalendarManager *owner, const CalendarManager::Backends &serviceBackends,
                                               NotificationManager *notificationManager, DatabaseHandler *taskStore)
    : settings(std::make_unique<QSettings>(CalendarManager::settingsPath(), QSettings::IniFormat)), q(owner),
      backends(serviceBackends), notifications(notificationManager), store(taskStore)
{
}

void CalendarManagerPrivate::write(const QString &key, const QVariant &value)
{
    settings->setValue(key, value);
    settings->sync();
}

bool CalendarManagerPrivate::isLinked() const
{
    return service != CalendarManager::None && settings->value(SelectedServiceKey, 0).toInt() == service;
}

void CalendarManagerPrivate::initializeCalendar()
{
    if (backend) {
        // What it reports once its call under way returns is about a link the
        // manager no longer holds; it is destroyed only after that call.
        QObject::disconnect(backend, nullptr, q, nullptr);
        backend->deleteLater();
    }
    backend.clear();
    // A preparation of the released backend may never answer.
    syncActive = syncRequested = false;

    if (service == CalendarManager::None || !backends.create)
        return;
    backend = backends.create(service, q);
    if (!backend)
        return;

    if (service == CalendarManager::ICloudCalendar && backend->isAuthorized()
        && settings->value(SelectedServiceKey, 0).toInt() != CalendarManager::ICloudCalendar) {
        // The system granted access before: linked without asking again.
        setAccessRevoked(false);
        setAccountName(backend->accountName());
        Q_EMIT q->authorizedChanged(true);
        write(SelectedServiceKey, int(CalendarManager::ICloudCalendar));
    }

    BaseCalendar *current = backend;
    QObject::connect(current, &BaseCalendar::authorized, q, [this](const QString &name) { onAuthorized(name); });
    QObject::connect(current, &BaseCalendar::readyForSync, q, [this, current] { syncTasks(current); });
    QObject::connect(current, &BaseCalendar::accessRevoked, q, [this] { onAccessRevoked(); });
    QObject::connect(current, &BaseCalendar::preparationFailed, q, [this, current] {
        // A request made meanwhile waits for the next one: now it would most likely fail alike.
        const bool running = syncActive;
        syncActive = syncRequested = false;
        if (running) {
            const QString failure = current->runFailure();
            finishRun(failure.isEmpty() ? CalendarManager::tr("The calendar could not be prepared for the export.")
                                        : failure,
                      current->retryAfter());
        }
    });
    QObject::connect(current, &BaseCalendar::error, q, &CalendarManager::error);
    QObject::connect(current, &BaseCalendar::signInFinished, q, &CalendarManager::signInFinished);
}

void CalendarManagerPrivate::onAuthorized(const QString &name)
{
    setAccessRevoked(false);
    setAccountName(name);
    Q_EMIT q->authorizedChanged(true);
    write(SelectedServiceKey, int(service));
    QTimer::singleShot(0, q, &CalendarManager::sync);
}

void CalendarManagerPrivate::onAccessRevoked()
{
    setAccessRevoked(true);
    resetCalendarData();
}

void CalendarManagerPrivate::setAccessRevoked(bool revoked)
{
    if (settings->value(AccessRevokedKey, false).toBool() == revoked)
        return;
    write(AccessRevokedKey, revoked);
    write(LastUsedServiceKey, revoked ? serviceName(service) : QString());
    Q_EMIT q->lastUsedServiceChanged(settings->value(LastUsedServiceKey).toString());
    Q_EMIT q->accessRevokedChanged(revoked);
}

void CalendarManagerPrivate::setAccountName(const QString &name)
{
    write(AccountNameKey, name);
    Q_EMIT q->accountNameChanged(name);
}

void CalendarManagerPrivate::resetCalendarData()
{
    setAccountName(QString());
    // After a new link every active task is exported again, and the events
    // of tasks removed meanwhile are still removed.
    store->clearCalendarInfoKeepingDeletions();
    ++retryGeneration;
    setLastFailure(QString());
    settings->remove(SelectedServiceKey);
    settings->sync();
    if (service != CalendarManager::None) {
        service = CalendarManager::None;
        initializeCalendar();
        Q_EMIT q->calendarServiceChanged(CalendarManager::None);
    }
    Q_EMIT q->authorizedChanged(false);
}

void CalendarManagerPrivate::syncTasks(BaseCalendar *runBackend)
{
    QPointer<BaseCalendar> guard(runBackend);
    // A backend released during a call (unlinked, revoked, switched) gets no
    // further calls, and what it answered last is not recorded: the release
    // emptied the bookkeeping, which now speaks for no calendar.
    const auto released = [this, &guard] { return !guard || guard != backend; };
    // The service cannot go on now (silent, out of reach, asking to wait): the
    // rest waits for the next run instead of meeting the same wall task by task.
    const auto stopped = [&] { return released() || !guard->runFailure().isEmpty(); };
    // The events written, recorded by the store off the window's thread a
    // batch at a time; each step waits for them before it reads what is left.
    // A release drops those not yet handed over with the rest of the bookkeeping.
    QList<DatabaseHandler::CalendarReport> reports;
    QList<QFuture<bool>> recordings;
    const auto record = [&] {
        if (!reports.isEmpty() && !released())
            recordings.append(store->recordCalendarReports(reports));
        reports.clear();
    };
    const auto report = [&](const QString &taskId, const QVariantMap &sent, bool created) {
        reports.append({taskId, sent, created});
        if (reports.size() >= CalendarManager::ReportBatch)
            record();
    };
    const auto recordReports = [&] {
        record();
        for (const QFuture<bool> &recording : std::exchange(recordings, {})) {
            waitFor(recording);
            if (!recording.result()) {
                QLOG_WARN() << "Calendar bookkeeping not written; those events go out again with the next run";
            }
        }
    };
    QLOG_INFO() << "Calendar sync process started";
    [&] {
        const QList<QVariantMap> toCreate = copies(store->getCalendarTasksToCreate());
        QLOG_INFO() << "Tasks to create:" << toCreate.size();
        for (const QVariantMap &task : toCreate) {
            if (!isTaskExportable(task))
                continue;
            if (stopped())
                return;
            if (guard->createEvent(createEventData(task), reminderMinutes(task, RecordKey::Start),
                                   reminderMinutes(task, RecordKey::Due))
                && !released())
                report(task.value(RecordKey::Id).toString(), sentFields(task), true);
        }
        recordReports();

        const QList<QVariantMap> explicitTasks = explicitTasksToSync();
        QLOG_INFO() << "Explicit tasks to create:" << explicitTasks.size();
        for (const QVariantMap &task : explicitTasks) {
            if (!isTaskExportable(task))
                continue;
            if (stopped())
                return;
            if (guard->createEvent(createEventData(task), {}, {}) && !released()) {
                const QString id = task.value(RecordKey::Id).toString();
                removeExplicitTaskToSync(id);
                report(id, sentFields(task), true);
            }
        }
        recordReports();

        const QList<QVariantMap> toUpdate = copies(store->getCalendarTasksToUpdate());
        QLOG_INFO() << "Tasks to update:" << toUpdate.size();
        for (const QVariantMap &task : toUpdate) {
            if (!isTaskExportable(task))
                continue;
            if (stopped())
                return;
            if (guard->updateEvent(createEventData(task), reminderMinutes(task, RecordKey::Start),
                                   reminderMinutes(task, RecordKey::Due))
                && !released())
                report(task.value(RecordKey::Id).toString(), sentFields(task), false);
        }
        recordReports();

        const QStringList toDelete = store->getCalendarTasksToDelete();
        QLOG_INFO() << "Tasks to delete:" << toDelete.size();
        for (const QString &id : toDelete) {
            if (stopped())
                return;
            if (guard->deleteEvent(id) && !released())
                report(id, {}, false);
        }
    }();
    recordReports();

    QLOG_INFO() << "Calendar sync process finished";
    // A release cleared the mark already, and a run of a new backend may own it now.
    if (released())
        return;
    syncActive = false;
    finishRun(guard->runFailure(), guard->retryAfter());
    if (!guard->runFailure().isEmpty()) {
        // The retry takes what was asked for meanwhile.
        syncRequested = false;
        return;
    }
    // What was asked for during the run (an edit of a task being sent, say)
    // may not be in what it read.
    if (std::exchange(syncRequested, false))
        QTimer::singleShot(0, q, &CalendarManager::sync);
}

bool CalendarManagerPrivate::isTaskExportable(const QVariantMap &task) const
{
    const QDateTime due = task.value(RecordKey::Due).toDateTime();
    if (!due.isValid())
        return false;
    const QDateTime start = task.value(RecordKey::Start).toDateTime();
    if (!start.isValid())
        return q->exportTasksWithoutStartDate();
    if (start.date() < due.date())
        return q->differentDatesExportType() != CalendarManager::DoNotExport;
    return true;
}

QVariantMap CalendarManagerPrivate::createEventData(const QVariantMap &task) const
{
    QVariantMap event = task;
    const bool done = isCompleted(task) && q->exportTaskStates();
    event.insert(RecordKey::Name, QString((done ? DoneMark : OpenMark) + task.value(RecordKey::Name).toString()));
    const QDateTime start = task.value(RecordKey::Start).toDateTime();
    const QDateTime due = task.value(RecordKey::Due).toDateTime();
    const bool allDay = (!start.isValid() && q->exportTasksWithoutStartDate())
        || (start.isValid() && due.isValid() && start.date() < due.date()
            && q->differentDatesExportType() == CalendarManager::ExportAsAllDayEvent);
    if (allDay)
        event.insert(RecordKey::AllDay, true);
    return event;
}

QList<int> CalendarManagerPrivate::reminderMinutes(const QVariantMap &task, const QString &key) const
{
    const QVariantMap request{{RecordKey::Id, task.value(RecordKey::Id).toString()},
                              {key + QStringLiteral("DATE"), task.value(key)}};
    QList<int> minutes;
    for (int type = 0; type < int(ReminderMinutes.size()); ++type) {
        if (notifications->hasScheduledNotification(request, NotificationManager::NotificationType(type)))
            minutes.append(ReminderMinutes[size_t(type)]);
    }
    return minutes;
}

QStringList CalendarManagerPrivate::explicitTaskIds() const
{
    return settings->value(ExplicitTasksKey).toString().split(ListSeparator, Qt::SkipEmptyParts);
}

QList<QVariantMap> CalendarManagerPrivate::explicitTasksToSync() const
{
    QList<QVariantMap> tasks;
    for (const QString &id : explicitTaskIds()) {
        if (const QVariantMap *task = store->getTaskById(id))
            tasks.append(*task);
    }
    return tasks;
}

void CalendarManagerPrivate::removeExplicitTaskToSync(const QString &taskId)
{
    QStringList ids = explicitTaskIds();
    ids.removeAll(taskId);
    write(ExplicitTasksKey, ids.join(ListSeparator));
}

void CalendarManagerPrivate::finishRun(const QString &failure, int retryAfter)
{
    setLastFailure(failure);
    if (failure.isEmpty())
        return;
    QLOG_WARN() << "Calendar export stopped:" << failure;
    const int generation = ++retryGeneration;
    clock->callAfter(retryAfter >= 0 ? retryAfter : CalendarManager::RetryDelay, q, [this, generation] {
        if (generation == retryGeneration)
            q->sync();
    });
}

void CalendarManagerPrivate::setLastFailure(const QString &failure)
{
    if (failure.isEmpty() && !settings->contains(LastFailureKey))
        return;
    if (failure.isEmpty()) {
        settings->remove(LastFailureKey);
        settings->remove(LastFailureTimeKey);
        settings->sync();
    } else {
        write(LastFailureKey, failure);
        write(LastFailureTimeKey, QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
    }
    Q_EMIT q->lastFailureChanged();
}

CalendarManager::Backends CalendarManager::builtInBackends()
{
    const auto available = [](CalendarService service) {
        switch (service) {
        case GoogleCalendar:
            return ::GoogleCalendar::isConfigured();
        case ICloudCalendar:
            return ::ICloudCalendar::isStoreInstalled();
        case OutlookCalendar:
            return ::OutlookCalendar::isConfigured();
        case None:
            break;
        }
        return false;
    };
    return {available, [available](CalendarService service, QObject *parent) -> BaseCalendar * {
                if (!available(service))
                    return nullptr;
                switch (service) {
                case GoogleCalendar:
                    return new ::GoogleCalendar(parent);
                case ICloudCalendar:
                    return new ::ICloudCalendar(parent);
                case OutlookCalendar:
                    return new ::OutlookCalendar(parent);
                case None:
                    break;
                }
                return nullptr;
            }};
}

QString CalendarManager::settingsPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("calendar.ini"));
}

CalendarManager::CalendarManager(const Backends &backends, NotificationManager *notifications, QObject *parent,
                                 DatabaseHandler *store)
    : QObject(parent), d(std::make_unique<CalendarManagerPrivate>(this, backends, notifications, store))
{
    // The notify signals carry them, also to queued receivers.
    qRegisterMetaType<CalendarService>();
    qRegisterMetaType<DifferentDatesExportType>();
    if (!d->settings->contains(SelectedServiceKey))
        return;
    d->service = CalendarService(d->settings->value(SelectedServiceKey).toInt());
    d->initializeCalendar();
    // A link this build cannot serve is as lost as one the service revoked.
    // A grant that cannot be read now is no refusal: a credential store that
    // is locked reads as empty, one that does not answer as nothing, and the
    // desktop's calendar store is asked only off the GUI thread. The link
    // stays until the service itself refuses it.
    if (d->backend)
        return;
    QTimer::singleShot(0, this, [this] {
        d->setAccessRevoked(true);
        d->resetCalendarData();
    });
}

CalendarManager::~CalendarManager() = default;

bool CalendarManager::isAuthorized() const
{
    return d->backend && (d->isLinked() || d->backend->isAuthorized());
}

bool CalendarManager::isAccessRevoked() const
{
    return d->settings->value(AccessRevokedKey, false).toBool();
}

QString CalendarManager::lastUsedService() const
{
    return d->settings->value(LastUsedServiceKey).toString();
}

QString CalendarManager::accountName() const
{
    return d->settings->value(AccountNameKey).toString();
}

bool CalendarManager::exportTaskStates() const
{
    return d->settings->value(ExportTaskStatesKey, true).toBool();
}

bool CalendarManager::exportTasksWithoutStartDate() const
{
    return d->settings->value(ExportTasksWithoutStartDateKey, true).toBool();
}

CalendarManager::DifferentDatesExportType CalendarManager::differentDatesExportType() const
{
    return DifferentDatesExportType(d->settings->value(DifferentDatesExportTypeKey, int(DoNotExport)).toInt());
}

CalendarManager::CalendarService CalendarManager::calendarService() const
{
    return d->service;
}

bool CalendarManager::isAvailable() const
{
    return isServiceAvailable(GoogleCalendar) || isServiceAvailable(ICloudCalendar)
        || isServiceAvailable(OutlookCalendar);
}

bool CalendarManager::isServiceAvailable(CalendarService service) const
{
    return service != None && d->backends.available && d->backends.available(service);
}

QString CalendarManager::lastFailure() const
{
    return d->settings->value(LastFailureKey).toString();
}

QDateTime CalendarManager::lastFailureTime() const
{
    return QDateTime::fromString(d->settings->value(LastFailureTimeKey).toString(), Qt::ISODate);
}

void CalendarManager::setClock(std::shared_ptr<CalendarClock> clock)
{
    d->clock = std::move(clock);
}

void CalendarManager::sync()
{
    if (!d->backend)
        return;
    if (!isAuthorized()) {
        d->backend->requestAccess();
        return;
    }
    if (d->syncActive) {
        QLOG_INFO() << "Calendar sync already is active!";
        d->syncRequested = true;
        return;
    }
    d->syncActive = true;
    d->backend->prepareForSync();
}

void CalendarManager::logout()
{
    if (!isAuthorized())
        return;
    QLOG_INFO() << "User requested Logout";
    d->backend->revokeAccess();
    d->resetCalendarData();
}

void CalendarManager::ignoreAccessRevokedWarning()
{
    d->setAccessRevoked(false);
}

void CalendarManager::setExportTaskStates(bool exportTaskStates)
{
    d->write(ExportTaskStatesKey, exportTaskStates);
    Q_EMIT exportTaskStatesChanged(exportTaskStates);
}

void CalendarManager::setExportTasksWithoutStartDate(bool exportTasksWithoutStartDate)
{
    d->write(ExportTasksWithoutStartDateKey, exportTasksWithoutStartDate);
    Q_EMIT exportTasksWithoutStartDateChanged(exportTasksWithoutStartDate);
}

void CalendarManager::setDifferentDatesExportType(DifferentDatesExportType type)
{
    d->write(DifferentDatesExportTypeKey, int(type));
    Q_EMIT differentDatesExportTypeChanged(type);
}

void CalendarManager::setCalendarService(CalendarService service)
{
    if (service == d->service)
        return;
    if (service != None && !isServiceAvailable(service)) {
        QLOG_WARN() << "Calendar service not available in this build:" << int(service);
        Q_EMIT error(tr("This calendar service is not available in this build."));
        // Bindings that moved with the user's choice go back to the current service.
        Q_EMIT calendarServiceChanged(d->service);
        return;
    }
    d->service = service;
    d->initializeCalendar();
    Q_EMIT calendarServiceChanged(service);
}

void CalendarManager::addExplicitTaskToSync(const QString &taskId)
{
    if (taskId.isEmpty())
        return;
    QStringList ids = d->explicitTaskIds();
    ids.append(taskId);
    d->write(ExplicitTasksKey, ids.join(ListSeparator));
}
