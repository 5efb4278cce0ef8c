#pragma once

#include "clock.h"
#include "objectrecord.h"

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QVariantMap>

// Times and helpers the store tests share.
namespace StoreTestData {

constexpr uint Now = 1773136800; // 2026-03-10 10:00 UTC
constexpr uint Old = 1000;

// A clock that always reads Now.
inline Clock fixedClock()
{
    return Clock([] { return QDateTime::fromSecsSinceEpoch(Now, Qt::UTC); });
}

inline QDateTime utc(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min), Qt::UTC);
}

// The records' IDs in list order.
inline QStringList idsOf(const QList<QVariantMap *> &records)
{
    QStringList ids;
    for (const QVariantMap *record : records)
        ids << record->value(RecordKey::Id).toString();
    return ids;
}

// The records' IDs sorted, for lists in no defined order.
inline QStringList sortedIdsOf(const QList<QVariantMap *> &records)
{
    QStringList ids = idsOf(records);
    ids.sort();
    return ids;
}

} // namespace StoreTestData
