#include "objectrecord.h"

#include <QUuid>

namespace ObjectRecords {

Kind kindOf(const ObjectRecord &record)
{
    if (record.contains(RecordKey::Period))
        return Kind::Task;
    if (record.contains(RecordKey::Folder))
        return record.value(RecordKey::Folder).toBool() ? Kind::Folder : Kind::Project;
    return Kind::Context;
}

bool isTask(const ObjectRecord &record)
{
    return kindOf(record) == Kind::Task;
}

bool isContext(const ObjectRecord &record)
{
    return kindOf(record) == Kind::Context;
}

bool isRemoved(const ObjectRecord &record)
{
    const int state = record.value(RecordKey::State).toInt();
    if (isContext(record))
        return state == DeletedObjectState;
    return (state & DeletedObjectState) != 0;
}

QString createId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

void registerMetaTypes()
{
    qRegisterMetaType<QVariantMap *>("QVariantMap *");
    qRegisterMetaType<QList<QVariantMap *>>("QList<QVariantMap *>");
}

QVariant dateToStored(const QVariant &value)
{
    const QDateTime date = storedToDate(value);
    if (!date.isValid())
        return QString();
    return date.toSecsSinceEpoch();
}

QDateTime storedToDate(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    if (value.userType() == QMetaType::QDateTime) {
        const QDateTime date = value.toDateTime();
        if (!date.isValid())
            return {};
        // The wall-clock fields are the UTC reading (as the user interface's
        // dates carry them), whatever time zone the value came with.
        return date.toUTC();
    }
    bool ok = false;
    const qint64 seconds = value.toLongLong(&ok);
    if (!ok || seconds == 0)
        return {};
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
}

} // namespace ObjectRecords
