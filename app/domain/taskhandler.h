#pragma once

#include "databasehandler.h"
#include "predefineddatahelper.h"
#include "repeatedtaskhelper.h"
#include "settings.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QVariant>
#include <QVariantMap>

#include <memory>

class TaskHandlerPrivate;

// The screens' entry to tasks: builds the models of the task lists (each a
// SortModel over its source, handed out in a QVariant), forwards counts,
// lookups and writes to the store, turns a removal into a state change and
// remembers the ID of the task created last.
class TaskHandler : public QObject
{
    Q_OBJECT

public:
    // The lists it hands out read what they show and their manual order from
    // settings, which must outlive them, as store, repeatedTasks (the
    // occurrences of the repeating tasks) and predefined (the built-in
    // projects) must.
    explicit TaskHandler(QObject *parent = nullptr, Settings *settings = Settings::instance(),
                         DatabaseHandler *store = DatabaseHandler::instance(),
                         RepeatedTaskHelper *repeatedTasks = RepeatedTaskHelper::instance(),
                         PredefinedDataHelper *predefined = PredefinedDataHelper::instance());
    ~TaskHandler() override;

    Q_INVOKABLE QVariant getDayTasks(const QDate &date);
    // The counts are virtual for the side panel's tests, which fix them.
    Q_INVOKABLE virtual int getActiveDayTaskCount(const QDateTime &dateTime);
    Q_INVOKABLE virtual int getOverdueDayTaskCount(const QDateTime &dateTime);
    Q_INVOKABLE QVariant getContextTasks(const QString &contextId);
    Q_INVOKABLE QVariant getNoContextTasks();
    Q_INVOKABLE QVariant getProjectTasks(const QString &projectId);
    Q_INVOKABLE virtual int getProjectTaskCount(const QString &projectId);
    Q_INVOKABLE virtual int getProjectOverdueTaskCount(const QString &projectId);
    Q_INVOKABLE virtual QVariant getTaskById(const QString &id);
    Q_INVOKABLE bool createTask(const QVariantMap &task);
    Q_INVOKABLE virtual bool updateTask(const QVariantMap &task);
    Q_INVOKABLE virtual bool removeTask(const QVariantMap &task);
    Q_INVOKABLE virtual QString lastCreatedTaskId();

Q_SIGNALS:
    void taskAdded(QVariantMap task);
    void taskUpdated(QVariantMap task);

private:
    std::unique_ptr<TaskHandlerPrivate> d;
};
