/*
 * Turns a popup's form fields into store records and creates tasks, projects, folders and contexts
 * through the handlers set as properties. Each create call checks the fields first: the name, and
 * for tasks and projects also the date order. A failed check emits refused and nothing is written.
 * Otherwise the record is built and handed to its handler, and a missing handler or a false answer
 * emits writeFailed. Only after a task is stored is its ID read back from the task handler, so
 * that its reminders can be scheduled.
 */
#include "newobjectsave.h"

#include "editsave.h"
#include "objectrecord.h"

#include <QJSValue>

namespace {

QVariant field(const QVariantMap &fields, const char *name)
{
    const QVariant value = fields.value(QLatin1String(name));
    // Values from a document may arrive wrapped as QJSValue, so they are unwrapped before the date
    // checks and conversions see them. A missing key gives an invalid QVariant.
    return value.userType() == qMetaTypeId<QJSValue>() ? value.value<QJSValue>().toVariant() : value;
}

// The name and the memo trimmed; each date only where it is set.
QVariantMap namedRecord(const QVariantMap &fields)
{
    return {{RecordKey::Name, EditSave::trimmed(field(fields, "name"))},
            {RecordKey::Memo, EditSave::trimmed(field(fields, "memo"))}};
}

// A date that is not set leaves its key out of the record, rather than storing an empty value.
void addDates(QVariantMap &record, const QVariantMap &fields)
{
    const QVariant start = field(fields, "start");
    const QVariant due = field(fields, "due");
    if (EditSave::hasDate(start))
        record.insert(RecordKey::Start, start);
    if (EditSave::hasDate(due))
        record.insert(RecordKey::Due, due);
}

QString datedError(const QString &kind, const QVariantMap &fields)
{
    const QString error = EditSave::nameError(kind, field(fields, "name"));
    // The date order is checked only once the name passes, so at most one message is shown.
    return !error.isEmpty() ? error : EditSave::dateOrderError(field(fields, "start"), field(fields, "due"));
}

} // namespace

NewObjectSave::NewObjectSave(QObject *parent) : QObject(parent)
{
}

NewObjectSave::~NewObjectSave() = default;

QVariantMap NewObjectSave::taskRecord(const QVariantMap &fields)
{
    QVariantMap record = namedRecord(fields);
    // toString turns a missing ID into an empty string, so the key is always present.
    record.insert(RecordKey::Parent, field(fields, "projectId").toString());
    record.insert(RecordKey::Context, field(fields, "contextId").toString());
    record.insert(RecordKey::Period, field(fields, "period").toString());
    addDates(record, fields);
    return record;
}

QVariantMap NewObjectSave::projectRecord(const QVariantMap &fields)
{
    QVariantMap record = namedRecord(fields);
    record.insert(RecordKey::Parent, field(fields, "parentFolderId").toString());
    record.insert(RecordKey::Context, field(fields, "contextId").toString());
    // A missing state becomes 0 through toInt.
    record.insert(RecordKey::State, field(fields, "state").toInt());
    addDates(record, fields);
    return record;
}

QVariantMap NewObjectSave::folderRecord(const QVariantMap &fields)
{
    QVariantMap record = namedRecord(fields);
    record.insert(RecordKey::Folder, true);
    record.insert(RecordKey::Parent, field(fields, "parentId").toString());
    return record;
}

QVariantMap NewObjectSave::contextRecord(const QVariantMap &fields)
{
    QVariantMap record = namedRecord(fields);
    record.insert(RecordKey::Parent, field(fields, "parentId").toString());
    return record;
}

bool NewObjectSave::refusedBy(const QString &error)
{
    if (error.isEmpty())
        return false;
    Q_EMIT refused(tr("Save Error"), error);
    return true;
}

bool NewObjectSave::stored(bool written)
{
    if (!written)
        Q_EMIT writeFailed();
    return written;
}

bool NewObjectSave::createTask(const QVariantMap &fields, TaskReminders *reminders, int notificationLimit)
{
    if (refusedBy(datedError(QStringLiteral("task"), fields)))
        return false;
    QVariantMap task = taskRecord(fields);
    // A handler that is gone (the QPointer is null) counts as a failed write, and createTask is
    // then not called.
    if (!stored(m_tasks && m_tasks->createTask(task)))
        return false;
    // The ID is read from the handler right after the write and added only to this local copy,
    // which the reminders are scheduled from.
    task.insert(RecordKey::Id, m_tasks->lastCreatedTaskId());
    // Without a reminders object the task is still reported as stored.
    if (reminders)
        reminders->schedule(task, notificationLimit);
    return true;
}

bool NewObjectSave::createProject(const QVariantMap &fields)
{
    // The && short-circuits, so the record is built and written only when there is no refusal.
    return !refusedBy(datedError(QStringLiteral("project"), fields))
        && stored(m_projects && m_projects->createProject(projectRecord(fields)));
}

bool NewObjectSave::createFolder(const QVariantMap &fields)
{
    // Folders and contexts have no dates, so only the name is checked.
    return !refusedBy(EditSave::nameError(QStringLiteral("folder"), field(fields, "name")))
        && stored(m_projects && m_projects->createFolder(folderRecord(fields)));
}

bool NewObjectSave::createContext(const QVariantMap &fields)
{
    return !refusedBy(EditSave::nameError(QStringLiteral("context"), field(fields, "name")))
        && stored(m_contexts && m_contexts->createContext(contextRecord(fields)));
}
