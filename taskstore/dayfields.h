#pragma once

#include "taskstore_export.h"

#include <QVariantMap>

// What the day lists need of each cached task, taken from its values as the
// file holds them (before the record form converts its dates): the store's
// load takes them on the thread that reads the rows.
namespace DayEntries {

// Whether a value comes from a row as the database holds it, or from a
// record the store wrote (where a null or invalid value was written as '').
enum class ValueSource { Read, Written };

// START or DUE as a day list compares it in the database: '' or 0 is unset,
// and any text compares later than every number; NULL compares with nothing.
enum class StoredKind : quint8 { Null, Unset, Seconds, Text };

// What the day lists need of one cached task, in a compact form that one
// pass over all tasks reads quickly.
struct DayFields
{
    QVariantMap *task = nullptr; // null: the hole of a dropped task
    qint64 due = 0;
    qint64 start = 0;
    // A column the store did not write holds its default: NULL, or 0 for the state.
    int state = 0;
    StoredKind dueKind = StoredKind::Null;
    StoredKind startKind = StoredKind::Null;
    bool periodEmpty = false;
};

// Takes the field of one value: of STATE, DUE, START or PERIOD; any other
// key leaves the fields as they were.
TASKSTORE_EXPORT void noteDayField(DayFields &fields, const QString &key, const QVariant &value, ValueSource source);
// Takes the fields the values carry; the others keep what they were.
TASKSTORE_EXPORT void noteDayFields(DayFields &fields, const QVariantMap &values, ValueSource source);
TASKSTORE_EXPORT DayFields dayFieldsOf(const QVariantMap &values, ValueSource source);

} // namespace DayEntries
