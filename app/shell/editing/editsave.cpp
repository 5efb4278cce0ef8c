/*
 * Validates edit forms and builds minimal change maps from them. Checks run in a fixed order for
 * each kind. The name comes first, then either the date order (tasks, projects) or the parent
 * chain (folders, contexts), and the first non-empty message wins. changeOf compares each form
 * field with the record the form was opened on, using the same notion of emptiness, and always
 * adds the ID. isRemoved and parentError read the store given at construction.
 */
#include "editsave.h"

#include "datelogic.h"
#include "objectrecord.h"
#include "parentchain.h"
#include "records.h"

namespace {

QVariant formValue(const QJSValue &form, const char *name)
{
    // A form that is not a JS object yields an invalid QVariant, as does a missing property.
    return form.isObject() ? form.property(QLatin1String(name)).toVariant() : QVariant();
}

bool isEmptyValue(const QJSValue &value)
{
    // Undefined, null, an empty string and an invalid date all count as empty. Clearing a field
    // that had no value therefore adds nothing to the change.
    return value.isUndefined() || value.isNull() || (value.isString() && value.toString().isEmpty())
        || (value.isDate() && !value.toDateTime().isValid());
}

bool sameValue(const QJSValue &a, const QJSValue &b)
{
    // Two empty values are equal whatever their types, for example null against "".
    if (isEmptyValue(a) && isEmptyValue(b))
        return true;
    // Dates are compared by their time, because strictlyEquals would compare two distinct Date
    // objects by identity.
    if (a.isDate() && b.isDate())
        return a.toDateTime() == b.toDateTime();
    return a.strictlyEquals(b);
}

} // namespace

EditSave::EditSave(QObject *parent, DatabaseHandler *store) : QObject(parent), m_store(store)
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
    // A null name gives an empty text; a 600-character name comes back as its first 500.
    const QString text = name.isNull() ? QString() : name.toString();
    return text.left(NameLength);
}

void EditSave::assignName(QVariantMap &change, const QJSValue &record, const QVariant &text)
{
    const QString name = trimmed(text);
    // The comparison is with the stored name as it was cut and trimmed. An untouched 600-character
    // name, shown as 500 characters, is therefore not written back shortened.
    if (name != trimmed(editableName(record.property(RecordKey::Name).toVariant())))
        change.insert(RecordKey::Name, name);
}

void EditSave::assign(QVariantMap &change, const QJSValue &record, const QString &key, const QJSValue &value)
{
    if (!sameValue(record.property(key), value))
        change.insert(key, value.toVariant());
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
    return tr("Please input context name.");
}

QString EditSave::dateOrderError(const QVariant &start, const QVariant &due)
{
    // An equal start and due pass; only a strictly later start is refused.
    if (hasDate(start) && hasDate(due) && start.toDateTime() > due.toDateTime())
        return tr("Due Date can't be earlier than Start Date. Please correct the dates.");
    return QString();
}

QString EditSave::parentError(const QString &kind, const QVariant &record, const QVariant &parentId) const
{
    const QString objectId = record.toMap().value(RecordKey::Id).toString();
    const QString parent = parentId.toString();
    // A new object has no ID and a root object no parent, so neither can form a cycle.
    if (objectId.isEmpty() || parent.isEmpty())
        return QString();
    // Folders' parents are looked up with getProjectById and contexts' with getContextById.
    if (kind == QLatin1String("folder")
        && ParentChain::isAtOrAbove(objectId, parent, ParentChain::parentsOf([this](const QString &id) {
                                        return m_store->getProjectById(id);
                                    })))
        return tr("A folder can't be placed in itself or in one of its subfolders.");
    if (kind == QLatin1String("context")
        && ParentChain::isAtOrAbove(objectId, parent, ParentChain::parentsOf([this](const QString &id) {
                                        return m_store->getContextById(id);
                                    })))
        return tr("A context can't be placed in itself or in one of its subcontexts.");
    return QString();
}

QString EditSave::taskError(const QJSValue &form)
{
    const QString error = nameError(QStringLiteral("task"), formValue(form, "name"));
    return !error.isEmpty() ? error : dateOrderError(formValue(form, "start"), formValue(form, "due"));
}

QString EditSave::projectError(const QJSValue &form)
{
    const QString error = nameError(QStringLiteral("project"), formValue(form, "name"));
    return !error.isEmpty() ? error : dateOrderError(formValue(form, "start"), formValue(form, "due"));
}

QString EditSave::folderError(const QJSValue &form) const
{
    const QString error = nameError(QStringLiteral("folder"), formValue(form, "name"));
    return !error.isEmpty()
        ? error
        : parentError(QStringLiteral("folder"), formValue(form, "record"), formValue(form, "parent"));
}

QString EditSave::contextError(const QJSValue &form) const
{
    const QString error = nameError(QStringLiteral("context"), formValue(form, "name"));
    return !error.isEmpty()
        ? error
        : parentError(QStringLiteral("context"), formValue(form, "record"), formValue(form, "parent"));
}

QString EditSave::errorOf(const QString &kind, const QJSValue &form) const
{
    if (kind == QLatin1String("task"))
        return taskError(form);
    if (kind == QLatin1String("project"))
        return projectError(form);
    if (kind == QLatin1String("folder"))
        return folderError(form);
    return contextError(form);
}

bool EditSave::isRemoved(const QString &kind, const QVariant &id) const
{
    const QString key = id.toString();
    // No ID, or no store, counts as removed, so the save writes nothing.
    if (key.isEmpty() || !m_store)
        return true;
    // Any kind other than task or context is looked up as a project, folders included.
    const QVariantMap *stored = kind == QLatin1String("task") ? m_store->getTaskById(key)
        : kind == QLatin1String("context")                    ? m_store->getContextById(key)
                                                              : m_store->getProjectById(key);
    // State is a bit set; the object counts as removed when the DeletedObjectState bit is set,
    // whatever other bits are set.
    return !stored || (stored->value(RecordKey::State).toInt() & DeletedObjectState) != 0;
}

QVariantMap EditSave::changeOf(const QString &kind, const QJSValue &form)
{
    if (!form.isObject())
        return {};
    const auto field = [&form](const char *name) { return form.property(QLatin1String(name)); };
    const QJSValue record = field("record");
    // The ID is always present, so a form with no changes gives a map holding the ID alone.
    QVariantMap change{{RecordKey::Id, record.property(RecordKey::Id).toVariant()}};
    assignName(change, record, field("name").toVariant());
    // The memo is trimmed before the comparison, so adding only trailing blanks changes nothing.
    const QJSValue memo(trimmed(field("memo").toVariant()));
    assign(change, record, RecordKey::Memo, memo);
    // Tasks and projects share parent, context and dates; period is only for tasks and state only
    // for projects. Folders and contexts carry only name, memo and parent.
    if (kind == QLatin1String("task") || kind == QLatin1String("project")) {
        assign(change, record, RecordKey::Parent, field("parent"));
        assign(change, record, RecordKey::Context, field("context"));
        assign(change, record, RecordKey::Start, field("start"));
        assign(change, record, RecordKey::Due, field("due"));
        if (kind == QLatin1String("task"))
            assign(change, record, RecordKey::Period, field("period"));
        else
            assign(change, record, RecordKey::State, field("state"));
        return change;
    }
    assign(change, record, RecordKey::Parent, field("parent"));
    return change;
}
