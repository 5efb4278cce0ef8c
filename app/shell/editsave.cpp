#include "editsave.h"

#include "datelogic.h"
#include "objectrecord.h"

#include <QSet>

namespace {

QVariant formValue(QObject *content, const char *name)
{
    return content ? content->property(name) : QVariant();
}

bool isEmptyValue(const QJSValue &value)
{
    return value.isUndefined() || value.isNull() || (value.isString() && value.toString().isEmpty())
        || (value.isDate() && !value.toDateTime().isValid());
}

bool sameValue(const QJSValue &a, const QJSValue &b)
{
    if (isEmptyValue(a) && isEmptyValue(b))
        return true;
    if (a.isDate() && b.isDate())
        return a.toDateTime() == b.toDateTime();
    return a.strictlyEquals(b);
}

// Whether parentId is the object itself or lies below it. The walk keeps the
// IDs it passed, so a cycle already in the data ends it.
template<typename Read>
bool isOwnSubtree(const QString &objectId, const QString &parentId, Read read)
{
    QSet<QString> visited;
    QString current = parentId;
    while (!current.isEmpty() && !visited.contains(current)) {
        if (current == objectId)
            return true;
        visited.insert(current);
        const QVariantMap *record = read(current);
        current = record ? record->value(RecordKey::Parent).toString() : QString();
    }
    return false;
}

} // namespace

EditSave::EditSave(QObject *parent, DatabaseHandler *store)
    : QObject(parent)
    , m_store(store)
{
}

QString EditSave::trimmed(const QVariant &text)
{
    return text.isNull() ? QString() : text.toString().trimmed();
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
    if (name != trimmed(editableName(record.property(RecordKey::Name).toVariant())))
        change.setProperty(RecordKey::Name, name);
}

void EditSave::assign(QJSValue change, const QJSValue &record, const QString &key, const QJSValue &value)
{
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
    return tr("Please input context name.");
}

QString EditSave::dateOrderError(const QVariant &start, const QVariant &due)
{
    if (hasDate(start) && hasDate(due) && start.toDateTime() > due.toDateTime())
        return tr("Due Date can't be earlier than Start Date. Please correct the dates.");
    return QString();
}

QString EditSave::parentError(const QString &kind, const QVariant &record, const QVariant &parentId) const
{
    const QString objectId = record.toMap().value(RecordKey::Id).toString();
    const QString parent = parentId.toString();
    if (objectId.isEmpty() || parent.isEmpty())
        return QString();
    if (kind == QLatin1String("folder")
        && isOwnSubtree(objectId, parent, [this](const QString &id) { return m_store->getProjectById(id); }))
        return tr("A folder can't be placed in itself or in one of its subfolders.");
    if (kind == QLatin1String("context")
        && isOwnSubtree(objectId, parent, [this](const QString &id) { return m_store->getContextById(id); }))
        return tr("A context can't be placed in itself or in one of its subcontexts.");
    return QString();
}

QString EditSave::taskError(QObject *content)
{
    const QString error = nameError(QStringLiteral("task"), formValue(content, "taskNameText"));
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
