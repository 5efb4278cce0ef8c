#include "records.h"

#include "objectrecord.h"

Records::Records(QObject *parent)
    : QObject(parent)
{
}

QString Records::kind(const QVariant &record)
{
    const QVariantMap fields = record.toMap();
    if (fields.contains(RecordKey::Period))
        return QStringLiteral("task");
    if (fields.contains(RecordKey::Folder))
        return fields.value(RecordKey::Folder).toBool() ? QStringLiteral("folder") : QStringLiteral("project");
    return QStringLiteral("context");
}

bool Records::isFolder(const QVariant &record)
{
    return kind(record) == QLatin1String("folder");
}

bool Records::isNoContext(const QVariant &record)
{
    const QVariantMap fields = record.toMap();
    return fields.contains(RecordKey::Enabled) && !fields.value(RecordKey::Enabled).toBool();
}

QString Records::shownName(const QVariant &name)
{
    const QString text = name.isNull() ? QString() : name.toString();
    return text.length() > ShownNameLength ? text.left(ShownNameLength) + QChar(0x2026) : text;
}

QVariantMap Records::copy(const QVariant &record)
{
    return record.toMap();
}

QVariantMap Records::overlaid(const QVariant &record, const QVariant &change)
{
    QVariantMap result = record.toMap();
    const QVariantMap fields = change.toMap();
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        result.insert(it.key(), it.value());
    return result;
}
