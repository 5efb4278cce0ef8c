/*
 * Builds each new object's record from the form's properties and stores it through the matching
 * handler method. The form is first checked by EditSave; a refusal shows a Save Error message and
 * stops. The record then goes to the handler, and a false answer shows the write error. Only a
 * stored task goes further: its new id, asked of the task handler, is added before the form's
 * reminders object schedules it.
 */
#include "newobjectsave.h"

#include "editsave.h"
#include "objectrecord.h"
#include "servicecall.h"

#include <QJSValue>

namespace {

QVariant formValue(QObject *form, const char *name)
{
    // A missing form reads as an invalid value. A value a document set from script comes as a
    // QJSValue and is unwrapped, so the toString and toInt calls below see ordinary variants.
    const QVariant value = form ? form->property(name) : QVariant();
    return value.userType() == qMetaTypeId<QJSValue>() ? value.value<QJSValue>().toVariant() : value;
}

// The name and the memo trimmed; each date only where it is set.
QVariantMap namedRecord(QObject *form, const char *nameField)
{
    return {{RecordKey::Name, EditSave::trimmed(formValue(form, nameField))},
            {RecordKey::Memo, EditSave::trimmed(formValue(form, "memoText"))}};
}

void addDates(QVariantMap &record, QObject *form)
{
    // Tasks and projects share these property names; a record without a Start or Due key means
    // that date was not set.
    const QVariant start = formValue(form, "startDate");
    const QVariant due = formValue(form, "dueDate");
    if (EditSave::hasDate(start))
        record.insert(RecordKey::Start, start);
    if (EditSave::hasDate(due))
        record.insert(RecordKey::Due, due);
}

} // namespace

NewObjectSave::NewObjectSave(QObject *parent)
    : QObject(parent)
{
}

QVariantMap NewObjectSave::taskRecord(QObject *form)
{
    QVariantMap record = namedRecord(form, "taskNameText");
    record.insert(RecordKey::Parent, formValue(form, "currentProjectId").toString());
    record.insert(RecordKey::Context, formValue(form, "currentContextId").toString());
    // The period is asked of the form through its getPeriodString function rather than read as a
    // property.
    record.insert(RecordKey::Period, ServiceCall::call(form, "getPeriodString").toString());
    addDates(record, form);
    return record;
}

QVariantMap NewObjectSave::projectRecord(QObject *form)
{
    QVariantMap record = namedRecord(form, "projectName");
    record.insert(RecordKey::Parent, formValue(form, "parentFolderId").toString());
    record.insert(RecordKey::Context, formValue(form, "contextId").toString());
    record.insert(RecordKey::State, formValue(form, "projectState").toInt());
    addDates(record, form);
    return record;
}

QVariantMap NewObjectSave::folderRecord(QObject *form)
{
    QVariantMap record = namedRecord(form, "folderName");
    // A folder goes to the projects handler as a record with the Folder flag set, and it carries
    // no dates.
    record.insert(RecordKey::Folder, true);
    record.insert(RecordKey::Parent, formValue(form, "folderParent").toString());
    return record;
}

QVariantMap NewObjectSave::contextRecord(QObject *form)
{
    QVariantMap record = namedRecord(form, "contextName");
    record.insert(RecordKey::Parent, formValue(form, "contextParent").toString());
    return record;
}

bool NewObjectSave::refused(const QString &error) const
{
    if (error.isEmpty())
        return false;
    ServiceCall::call(m_popups, "showMessageDialog", {tr("Save Error"), error});
    return true;
}

bool NewObjectSave::store(QObject *handler, const char *method, const QVariantMap &record) const
{
    if (ServiceCall::call(handler, method, {record}).toBool())
        return true;
    // The store's own reason is said.
    ServiceCall::call(m_popups, "showWriteError");
    return false;
}

bool NewObjectSave::createTask(QObject *form, int notificationLimit)
{
    if (refused(EditSave::taskError(form)))
        return false;
    QVariantMap task = taskRecord(form);
    if (!store(m_tasks, "createTask", task))
        return false;
    // The id is added only after the store answered true, since the handler reports it separately
    // through lastCreatedTaskId; the reminders see the same record plus its id.
    task.insert(RecordKey::Id, ServiceCall::call(m_tasks, "lastCreatedTaskId").toString());
    ServiceCall::call(formValue(form, "reminders").value<QObject *>(), "schedule", {task, notificationLimit});
    return true;
}

bool NewObjectSave::createProject(QObject *form)
{
    // && stops at the first refusal, so the record is built and stored only once the check passed.
    return !refused(EditSave::projectError(form)) && store(m_projects, "createProject", projectRecord(form));
}

bool NewObjectSave::createFolder(QObject *form)
{
    return !refused(EditSave::nameError(QStringLiteral("folder"), formValue(form, "folderName")))
        && store(m_projects, "createFolder", folderRecord(form));
}

bool NewObjectSave::createContext(QObject *form)
{
    return !refused(EditSave::nameError(QStringLiteral("context"), formValue(form, "contextName")))
        && store(m_contexts, "createContext", contextRecord(form));
}
