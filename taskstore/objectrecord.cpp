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

} // namespace ObjectRecords
