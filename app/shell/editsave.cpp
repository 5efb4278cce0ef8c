/*
 * Checks the edit forms of tasks, projects, folders and contexts and builds the change to store
 * for them. Form values are read as properties of the form object by fixed names. errorOf returns
 * the first message found, the name first, then the date order or the parent chain, with an empty
 * string meaning none. changeOf builds a script object holding the record's ID plus only the
 * fields whose form value differs from the stored record, so an unchanged form yields just the ID.
 */
#include "editsave.h"

#include "datelogic.h"
#include "objectrecord.h"
#include "parentchain.h"
#include "records.h"

#include <QJSEngine>

#include <utility>

namespace {

QVariant formValue(QObject *content, const char *name)
{
    // A null form reads as an invalid QVariant for every field.
    return content ? content->property(name) : QVariant();
}

bool isEmptyValue(const QJSValue &value)
{
    return value.isUndefined() || value.isNull() || (value.isString() && value.toString().isEmpty())
        || (value.isDate() && !value.toDateTime().isValid());
}

bool sameValue(const QJSValue &a, const QJSValue &b)
{
    // Empty values of different kinds count as equal, so a stored null against an empty form
    // string is not written as a change.
    if (isEmptyValue(a) && isEmptyValue(b))
        return true;
    // Dates are compared by their moment, as strict equality of two script date objects compares
    // the objects themselves.
    if (a.isDate() && b.isDate())
        return a.toDateTime() == b.toDateTime();
    return a.strictlyEquals(b);
}


} // namespace

EditSave::EditSave(QObject *parent, DatabaseHandler *store)
    : QObject(parent)
    , m_store(store)
{
}

QString EditSave::trimmed(const QVariant &text)
{
    return Records::typedText(text).trimmed();
}

bool EditSave::hasDate(const QVariant &value)
{
    return DateLogic::isDate(value);
}

QString EditSave::editableName(const QVariant &name)
{
    const QString text = name.isNull() ? QString() : name.toString();
    return text.left(NameLength);
}

void EditSave::assignName(QJSValue change, const QJSValue &record, const QVariant &text)
{
    const QString name = trimmed(text);
    // The stored name is compared as the form shows it, cut to NameLength and trimmed, so a longer
    // stored name is not rewritten when its shown part comes back unchanged.
    if (name != trimmed(editableName(record.property(RecordKey::Name).toVariant())))
        change.setProperty(RecordKey::Name, name);
}

void EditSave::assign(QJSValue change, const QJSValue &record, const QString &key, const QJSValue &value)
{
    // The change handle refers to the caller's script object, so the property lands in the object
    // changeOf returns.
    if (!sameValue(record.property(key), value))
        change.setProperty(key, value);
}

QString EditSave::nameError(const QString &kind, const QVariant &name)
{
    if (!trimmed(name).isEmpty())
        return QString();
    if (kind == QLatin1String("task"))
        return tr("Please input task name.");
    if (kind == QLatin1String("project"))
        return tr("Please input project name.");
    if (kind == QLatin1String("folder"))
        return tr("Please input folder name.");
    // Any kind other than the three named gets the context message.
    return tr("Please input context name.");
}

QString EditSave::dateOrderError(const QVariant &start, const QVariant &due)
{
    // Checked only when both dates are present; equal dates pass.
    if (hasDate(start) && hasDate(due) && start.toDateTime() > due.toDateTime())
        return tr("Due Date can't be earlier than Start Date. Please correct the dates.");
    return QString();
}

QString EditSave::parentError(const QString &kind, const QVariant &record, const QVariant &parentId) const
{
    const QString objectId = record.toMap().value(RecordKey::Id).toString();
    const QString parent = parentId.toString();
    // A new record without an ID, or one with no parent chosen, has no chain to check.
    if (objectId.isEmpty() || parent.isEmpty())
        return QString();
    // Folders are read through getProjectById, the same lookup projects use; contexts through
    // getContextById.
    if (kind == QLatin1String("folder")
        && ParentChain::isAtOrAbove(objectId, parent, ParentChain::parentsOf([this](const QString &id) { return m_store->getProjectById(id); })))
        return tr("A folder can't be placed in itself or in one of its subfolders.");
    if (kind == QLatin1String("context")
        && ParentChain::isAtOrAbove(objectId, parent, ParentChain::parentsOf([this](const QString &id) { return m_store->getContextById(id); })))
        return tr("A context can't be placed in itself or in one of its subcontexts.");
    return QString();
}

QString EditSave::taskError(QObject *content)
{
    const QString error = nameError(QStringLiteral("task"), formValue(content, "taskNameText"));
    // The date order is checked only once the name is present.
    return !error.isEmpty() ? error : dateOrderError(formValue(content, "startDate"), formValue(content, "dueDate"));
}

QString EditSave::projectError(QObject *content)
{
    const QString error = nameError(QStringLiteral("project"), formValue(content, "projectName"));
    return !error.isEmpty() ? error : dateOrderError(formValue(content, "startDate"), formValue(content, "dueDate"));
}

QString EditSave::folderError(QObject *content) const
{
    const QString error = nameError(QStringLiteral("folder"), formValue(content, "folderName"));
    return !error.isEmpty()
        ? error
        : parentError(QStringLiteral("folder"), formValue(content, "editFolder"), formValue(content, "folderParent"));
}

QString EditSave::contextError(QObject *content) const
{
    const QString error = nameError(QStringLiteral("context"), formValue(content, "contextName"));
    return !error.isEmpty() ? error
                            : parentError(QStringLiteral("context"), formValue(content, "editContext"),
                                          formValue(content, "contextParent"));
}

// Any kind not named below falls to the context checks.
QString EditSave::errorOf(const QString &kind, QObject *content) const
{
    if (kind == QLatin1String("task"))
        return taskError(content);
    if (kind == QLatin1String("project"))
        return projectError(content);
    if (kind == QLatin1String("folder"))
        return folderError(content);
    return contextError(content);
}

bool EditSave::isRemoved(const QString &kind, const QVariant &id) const
{
    const QString key = id.toString();
    // An empty ID, or no store to ask, counts as removed.
    if (key.isEmpty() || !m_store)
        return true;
    // Every kind other than task and context, that is projects and folders, is looked up as a
    // project.
    const QVariantMap *stored = kind == QLatin1String("task")      ? m_store->getTaskById(key)
                                : kind == QLatin1String("context") ? m_store->getContextById(key)
                                                                   : m_store->getProjectById(key);
    // Removed when the record is missing or its state carries the DeletedObjectState bit.
    return !stored || (stored->value(RecordKey::State).toInt() & DeletedObjectState) != 0;
}

QJSValue EditSave::changeOf(const QString &kind, QObject *content)
{
    // Without a script engine for the form, the result is an undefined value.
    QJSEngine *engine = content ? qjsEngine(content) : nullptr;
    if (!engine)
        return QJSValue();
    const auto field = [&](const char *name) { return engine->toScriptValue(content->property(name)); };
    // Starts a change with the record's ID and, only when it differs, the name; the record comes
    // back with it for the comparisons that follow.
    const auto form = [&](const char *recordName, const char *nameField) {
        const QJSValue record = field(recordName);
        QJSValue change = engine->newObject();
        change.setProperty(RecordKey::Id, record.property(RecordKey::Id));
        assignName(change, record, content->property(nameField));
        return std::make_pair(change, record);
    };
    // The memo is trimmed before it is compared with the stored record, for every kind.
    const QJSValue memo = engine->toScriptValue(trimmed(content->property("memoText")));
    if (kind == QLatin1String("task")) {
        auto [change, record] = form("editTask", "taskNameText");
        QVariant period;
        // The task's period comes from the form's getPeriodString function and is compared like
        // the other fields.
        QMetaObject::invokeMethod(content, "getPeriodString", Q_RETURN_ARG(QVariant, period));
        assign(change, record, RecordKey::Parent, field("currentProjectId"));
        assign(change, record, RecordKey::Memo, memo);
        assign(change, record, RecordKey::Context, field("currentContextId"));
        assign(change, record, RecordKey::Start, field("startDate"));
        assign(change, record, RecordKey::Due, field("dueDate"));
        assign(change, record, RecordKey::Period, engine->toScriptValue(period));
        return change;
    }
    if (kind == QLatin1String("project")) {
        auto [change, record] = form("editProject", "projectName");
        assign(change, record, RecordKey::Memo, memo);
        assign(change, record, RecordKey::Parent, field("parentFolderId"));
        assign(change, record, RecordKey::Context, field("contextId"));
        assign(change, record, RecordKey::Start, field("startDate"));
        assign(change, record, RecordKey::Due, field("dueDate"));
        assign(change, record, RecordKey::State, field("projectState"));
        return change;
    }
    // Folders and contexts share one shape; any kind that isn't folder takes the context's names.
    const bool folder = kind == QLatin1String("folder");
    auto [change, record] = folder ? form("editFolder", "folderName") : form("editContext", "contextName");
    assign(change, record, RecordKey::Memo, memo);
    assign(change, record, RecordKey::Parent, field(folder ? "folderParent" : "contextParent"));
    return change;
}
