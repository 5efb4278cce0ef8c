#pragma once

#include "analyticsmanager.h"
#include "databasehandler.h"
#include "notificationmanager.h"
#include "predefineddatahelper.h"
#include "sortmodel.h"
#include "updatequeue.h"

#include <QObject>
#include <QVariantList>
#include <QVariantMap>

// What the list rows do through the services: the reminders of a task that
// follow its dates when a row re-dates it, the removal of the records a
// row's deletion takes and what a row dropped on another does. The services
// are handed in by the documents, so that the screen tests can give their
// stand-ins for the outside ones.
class RowActions : public QObject
{
    Q_OBJECT

public:
    // The stored records are read from store and One Step Actions is told by
    // predefined; both must outlive the object.
    explicit RowActions(DatabaseHandler *store = DatabaseHandler::instance(),
                        PredefinedDataHelper *predefined = PredefinedDataHelper::instance(), QObject *parent = nullptr);

    // task: the row's record (its ID and NAME); change: what goes to the
    // update queue, whose START and DUE, where it holds them, are the new
    // values (nothing: the date removed). Every reminder type scheduled at
    // a date's stored value moves to the new one, or goes with the date.
    // Once the scheduled reminders reach limit (0: no limit) the rest are
    // left out, and false says so.
    Q_INVOKABLE bool moveReminders(NotificationManager *notifications, const QVariantMap &task,
                                   const QVariantMap &change, int limit) const;
    // Removes the records through the update queue (queue), ancestors before
    // the objects below them, each by its kind's removal, with the usage event
    // "DELETE_<KIND>" of category for each; records without an ID and One
    // Step Actions stay.
    Q_INVOKABLE void remove(UpdateQueue *queue, AnalyticsManager *analytics, const QString &category,
                            const QVariantList &records) const;
    // A list row dropped on another of its list where RowRules decides a
    // reorder: the dragged row (draggedIndex, its place in the view) takes
    // the target's place (targetIndex, in the delegate model) in model's
    // user order. The rest of a drop is the document's: it ends the list's
    // drag and has the target report the move, or on a daily plan re-dates
    // the dragged task to the plan's day.
    Q_INVOKABLE static void drop(SortModel *model, int draggedIndex, int targetIndex);

private:
    bool moveDate(NotificationManager *notifications, const QVariantMap &task, bool start, const QVariant &to,
                  int limit) const;

    DatabaseHandler *m_store;
    PredefinedDataHelper *m_predefined;
};
