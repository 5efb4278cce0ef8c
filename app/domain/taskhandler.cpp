/*
 * Builds the task list models that the screens show, and passes task reads, counts and writes on
 * to the store. The handler keeps the settings, store, repeated-task helper and predefined-data
 * helper it was given. Each list getter builds a source over a fetch from the store and a
 * SortModel, or a subclass, that reads its filter and manual order from the settings. It then sets
 * the source last, since the proxy sorts once the source is set. The store's taskAdded passes
 * through a lambda that records the new task's ID before emitting it again, and taskUpdated is
 * forwarded unchanged.
 */
#include "taskhandler.h"

#include "dailyplanlistmodel.h"
#include "dailyplansortmodel.h"
#include "databasehandler.h"
#include "listmodel.h"
#include "logger.h"
#include "nocontexttaskslistmodel.h"
#include "nocontexttaskssortmodel.h"
#include "objectrecord.h"
#include "repeatedtaskhelper.h"
#include "settings.h"
#include "sortmodel.h"

namespace {

const QString ProjectType = QStringLiteral("project");

// Every proxy setting must already be in place when this is called, because setting the source
// triggers the first sort and that sort reads them.
QVariant handOut(SortModel *proxy, QAbstractItemModel *source)
{
    proxy->setSourceModel(source);
    return QVariant::fromValue(proxy);
}

} // namespace

class TaskHandlerPrivate
{
public:
    TaskHandlerPrivate(Settings *settingsStore, DatabaseHandler *taskStore, RepeatedTaskHelper *repeated,
                       PredefinedDataHelper *builtIn)
        : settings(settingsStore), store(taskStore), repeatedTasks(repeated), predefined(builtIn)
    {
    }

    Settings *settings;
    DatabaseHandler *store;
    RepeatedTaskHelper *repeatedTasks;
    PredefinedDataHelper *predefined;
    // The ID of the last task the store announced as added; it stays empty until the first one.
    QString lastCreatedTaskId;
};

TaskHandler::TaskHandler(QObject *parent, Settings *settings, DatabaseHandler *store, RepeatedTaskHelper *repeatedTasks,
                         PredefinedDataHelper *predefined)
    : QObject(parent), d(std::make_unique<TaskHandlerPrivate>(settings, store, repeatedTasks, predefined))
{
    // The handler is the context object: the store outlives it and must not
    // call into a destroyed handler.
    connect(
        store, &DatabaseHandler::taskAdded, this,
        [this](const QVariantMap &task) {
            // The connection is direct, so the ID is stored before taskAdded goes out, and a
            // receiver that asks lastCreatedTaskId gets this task's ID.
            d->lastCreatedTaskId = task.value(RecordKey::Id).toString();
            Q_EMIT taskAdded(task);
        },
        Qt::DirectConnection);
    connect(store, &DatabaseHandler::taskUpdated, this, &TaskHandler::taskUpdated);
}

TaskHandler::~TaskHandler() = default;

QVariant TaskHandler::getDayTasks(const QDate &date)
{
    DatabaseHandler *store = d->store;
    RepeatedTaskHelper *repeatedTasks = d->repeatedTasks;
    // The source calls this with a day. It captures the store and the helper themselves, not the
    // handler.
    auto fetch = [store, repeatedTasks](const QDate &day, KeptOccurrences *kept) {
        // The occurrences first: computing them may repair a repeating task's
        // dates, which can move it into or out of the day's list.
        const QList<QVariantMap *> occurrences = repeatedTasks->getRepeatedDayTasks(day, kept);
        return store->getDayTasks(day) + occurrences;
    };
    auto *proxy = new DailyPlanSortModel;
    proxy->setSettings(d->settings);
    // The day's choices are read first, because firstDayArrangement, which shapes the source's
    // first rows, depends on them.
    proxy->readDayChoices(date);
    // The rows come in already in the plan's order.
    auto *source = new DailyPlanListModel(fetch, date, nullptr, store, proxy->firstDayArrangement());
    return handOut(proxy, source);
}

int TaskHandler::getActiveDayTaskCount(const QDateTime &dateTime)
{
    return d->store->getActiveDayTaskCount(dateTime);
}

int TaskHandler::getOverdueDayTaskCount(const QDateTime &dateTime)
{
    // Unlike the active count, the overdue count adds the occurrences of repeating tasks on that
    // date to the store's own count.
    const int occurrenceCount = d->repeatedTasks->repeatedDayTaskCount(dateTime.date());
    return d->store->getOverdueDayTaskCount(dateTime) + occurrenceCount;
}

QVariant TaskHandler::getContextTasks(const QString &contextId)
{
    DatabaseHandler *store = d->store;
    auto *source = new ListModel([store, contextId] { return store->getContextTasks(contextId); }, nullptr, store);
    auto *proxy = new SortModel;
    proxy->setSettings(d->settings);
    // Completed tasks are hidden unless the settings ask to show them. The no-context list below
    // always hides them.
    proxy->setExcludeCompletedObjects(!d->settings->isShowCompletedTasks());
    return handOut(proxy, source);
}

QVariant TaskHandler::getNoContextTasks()
{
    DatabaseHandler *store = d->store;
    // Tasks without a context are fetched as the tasks of the context with an empty ID.
    auto *source = new NoContextTasksListModel([store] { return store->getContextTasks(QString()); }, nullptr, store);
    SortModel *proxy = new NoContextTasksSortModel(nullptr, d->predefined);
    proxy->setSettings(d->settings);
    proxy->setExcludeCompletedObjects(true);
    return handOut(proxy, source);
}

QVariant TaskHandler::getProjectTasks(const QString &projectId)
{
    DatabaseHandler *store = d->store;
    auto *source = new ListModel([store, projectId] { return store->getProjectTasks(projectId); }, nullptr, store);
    auto *proxy = new SortModel;
    proxy->setSettings(d->settings);
    proxy->setExcludeCompletedObjects(!d->settings->isShowCompletedTasks());
    // The manual order is kept under the project hash, in the list named by the project's ID.
    proxy->setModelType(ProjectType, projectId);
    return handOut(proxy, source);
}

int TaskHandler::getProjectTaskCount(const QString &projectId)
{
    return d->store->getProjectTaskCount(projectId);
}

int TaskHandler::getProjectOverdueTaskCount(const QString &projectId)
{
    return d->store->getProjectOverdueTaskCount(projectId);
}

QVariant TaskHandler::getTaskById(const QString &id)
{
    const QVariantMap *task = d->store->getTaskById(id);
    // An unknown ID yields an empty map rather than a null variant.
    return task ? QVariant(*task) : QVariant(QVariantMap());
}

bool TaskHandler::createTask(const QVariantMap &task)
{
    return d->store->createTask(task);
}

bool TaskHandler::updateTask(const QVariantMap &task)
{
    // Un-ticking the completed copy of an occurrence undoes that completion
    // where it can, instead of leaving the occurrence open twice.
    const QVariantMap *stored = d->store->getTaskById(task.value(RecordKey::Id).toString());
    // This applies only when a stored completed task comes back in the default state. If the
    // helper cannot reopen the occurrence, the task is saved as an ordinary update.
    if (stored && stored->value(RecordKey::State).toInt() == CompletedObjectState
        && task.value(RecordKey::State).toInt() == DefaultObjectState
        && d->repeatedTasks->reopenCompletedOccurrence(task))
        return true;
    return d->store->updateTask(task);
}

bool TaskHandler::removeTask(const QVariantMap &task)
{
    QLOG_INFO() << "Removing the task...\n" << task;
    QVariantMap removed = task;
    // This applies only to records carrying the Repeated key. When the store has no record for the
    // ID, the map as passed is removed.
    if (task.contains(RecordKey::Repeated)) {
        // An occurrence carries the dates of its day: removing it removes the
        // series as stored, without moving the series to that day.
        const QVariantMap *stored = d->store->getTaskById(task.value(RecordKey::Id).toString());
        if (stored)
            removed = *stored;
    }
    // Deletion is a flag ORed into the state, so the other state bits survive (a completed task
    // stays completed), and the record is written back as an update.
    removed.insert(RecordKey::State, removed.value(RecordKey::State).toInt() | DeletedObjectState);
    return d->store->updateTask(removed);
}

QString TaskHandler::lastCreatedTaskId()
{
    return d->lastCreatedTaskId;
}
