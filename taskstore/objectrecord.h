#pragma once

#include "taskstore_export.h"

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QVariantMap>

// A task, project, folder or context: upper-case keys named after the columns.
using ObjectRecord = QVariantMap;
using ObjectRecordList = QList<QVariantMap *>;

Q_DECLARE_METATYPE(QVariantMap *)
Q_DECLARE_METATYPE(QList<QVariantMap *>)

// STATE: bit 0 removed, bit 1 completed.
enum ObjectState {
    DefaultObjectState = 0,
    DeletedObjectState = 1,
    CompletedObjectState = 2,
    CompletedAndDeletedObjectState = 3
};

namespace RecordKey {
inline const QString Id = QStringLiteral("ID");
inline const QString Name = QStringLiteral("NAME");
inline const QString Parent = QStringLiteral("PARENT");
inline const QString Memo = QStringLiteral("MEMO");
inline const QString Timestamp = QStringLiteral("TIMESTAMP");
inline const QString State = QStringLiteral("STATE");
inline const QString Synced = QStringLiteral("SYNCED");
inline const QString Local = QStringLiteral("LOCAL");
inline const QString Context = QStringLiteral("CONTEXT");
inline const QString Folder = QStringLiteral("FOLDER");
inline const QString Start = QStringLiteral("START");
inline const QString Due = QStringLiteral("DUE");
inline const QString Period = QStringLiteral("PERIOD");
inline const QString Level = QStringLiteral("LEVEL");
inline const QString Children = QStringLiteral("CHILDREN");
inline const QString Enabled = QStringLiteral("ENABLED");
inline const QString NamesChain = QStringLiteral("NAMES_CHAIN");
inline const QString Repeated = QStringLiteral("REPEATED");
inline const QString FakeStart = QStringLiteral("FAKESTART");
inline const QString FakeDue = QStringLiteral("FAKEDUE");
inline const QString Sync = QStringLiteral("SYNC");
inline const QString Type = QStringLiteral("TYPE");
inline const QString Predefined = QStringLiteral("PREDEFINED");
inline const QString Inbox = QStringLiteral("INBOX");
inline const QString AllDay = QStringLiteral("ALLDAY");
} // namespace RecordKey

namespace ObjectRecords {

enum class Kind { Context, Project, Folder, Task };

// How a column's value is held in the record form (see normalize); Other for
// a key that is not a column of the record's kind.
enum class Field { Text, Integer, Stamp, Flag, Date, Other };

// PERIOD marks a task, FOLDER a project or folder, neither a context.
TASKSTORE_EXPORT Kind kindOf(const ObjectRecord &record);
TASKSTORE_EXPORT bool isTask(const ObjectRecord &record);
TASKSTORE_EXPORT bool isContext(const ObjectRecord &record);

// Removed: a context whose state is exactly 1; anything else with bit 0 set.
TASKSTORE_EXPORT bool isRemoved(const ObjectRecord &record);

// A new object's ID: a UUID without braces.
TASKSTORE_EXPORT QString createId();

// START and DUE as stored: seconds since 1970 of the UTC reading, or ''.
// Accepts date-times and seconds (as a number or its digits).
TASKSTORE_EXPORT QVariant dateToStored(const QVariant &value);
// Back to a UTC date-time; 0, '' and anything unreadable give a null one.
TASKSTORE_EXPORT QDateTime storedToDate(const QVariant &value);

// Brings a record to the one form every copy of it has in memory, whatever
// made it (a row of the file, a caller's map, a row refreshed after a
// synchronisation): texts are never null, STATE, SYNCED and LOCAL are ints,
// TIMESTAMP a 64-bit integer, FOLDER a bool, START and DUE a UTC date-time or
// an invalid value. A column of the record's kind that it lacks gets its empty
// value; keys that are not columns stay as they are.
TASKSTORE_EXPORT void normalize(ObjectRecord &record);
// The field of a key in records of the kind (a folder's are a project's).
TASKSTORE_EXPORT Field fieldOf(Kind kind, const QString &key);
// A value in the record form of its field; Other keeps it as it is.
TASKSTORE_EXPORT QVariant fieldValue(Field field, const QVariant &value);

// Registers the record pointer types under "QVariantMap *" and "QList<QVariantMap *>".
TASKSTORE_EXPORT void registerMetaTypes();

} // namespace ObjectRecords
