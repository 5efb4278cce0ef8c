#pragma once

#include "taskstore_export.h"

#include <QVariantMap>

#include <algorithm>

// Reading one field of a record where a whole pass over many records asks
// for it: a record holds a dozen fields in the order of their names, and
// walking the few nearest to the name's end of the order costs less than the
// tree search of QMap::constFind, which compares whole texts at each level.
namespace RecordField {

// Whether a field's name is the key: the same text (the store's records
// share their field names' texts) or the same letters, compared in place.
inline bool isNamed(const QString &field, const QString &key)
{
    return field.size() == key.size()
        && (field.constData() == key.constData() || std::equal(field.cbegin(), field.cend(), key.cbegin()));
}

// The value of the field, or null when the record has none.
TASKSTORE_EXPORT const QVariant *find(const QVariantMap &record, const QString &key);

// A stored START or DUE as milliseconds since 1970, the moment
// ObjectRecords::storedToDate reads; false when it reads no date.
TASKSTORE_EXPORT bool momentOf(const QVariant &value, qint64 *milliseconds);

} // namespace RecordField
