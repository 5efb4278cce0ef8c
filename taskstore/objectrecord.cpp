/*
 * Gives each record kind a table of its columns and the form each column's value takes, and
 * converts values into that record form. kindOf picks the kind from the keys a record carries.
 * normalize walks the record and the kind's table together, and fieldValue converts one value.
 * storedToDate and dateToStored convert between stored seconds and UTC date-times; Date fields go
 * through storedToDate, so a record and a stored value read dates by the same rule.
 */
#include "objectrecord.h"

#include <QUuid>

#include <array>

namespace ObjectRecords {

namespace {

struct Column
{
    // A reference to one of the RecordKey strings, which live for the whole program.
    const QString &key;
    Field field;
};

// Each kind's columns in the map's key order, so that one walk over a record
// visits them all.
const std::array<Column, 8> &contextColumns()
{
    // The entries must stay sorted by QString's operator<, the map's own order, because
    // normalizeColumns walks the map and this table side by side in one pass.
    static const std::array<Column, 8> columns{{{RecordKey::Id, Field::Text},
                                                {RecordKey::Local, Field::Integer},
                                                {RecordKey::Memo, Field::Text},
                                                {RecordKey::Name, Field::Text},
                                                {RecordKey::Parent, Field::Text},
                                                {RecordKey::State, Field::Integer},
                                                {RecordKey::Synced, Field::Integer},
                                                {RecordKey::Timestamp, Field::Stamp}}};
    return columns;
}

const std::array<Column, 12> &projectColumns()
{
    static const std::array<Column, 12> columns{{{RecordKey::Context, Field::Text},
                                                 {RecordKey::Due, Field::Date},
                                                 {RecordKey::Folder, Field::Flag},
                                                 {RecordKey::Id, Field::Text},
                                                 {RecordKey::Local, Field::Integer},
                                                 {RecordKey::Memo, Field::Text},
                                                 {RecordKey::Name, Field::Text},
                                                 {RecordKey::Parent, Field::Text},
                                                 {RecordKey::Start, Field::Date},
                                                 {RecordKey::State, Field::Integer},
                                                 {RecordKey::Synced, Field::Integer},
                                                 {RecordKey::Timestamp, Field::Stamp}}};
    return columns;
}

const std::array<Column, 12> &taskColumns()
{
    static const std::array<Column, 12> columns{{{RecordKey::Context, Field::Text},
                                                 {RecordKey::Due, Field::Date},
                                                 {RecordKey::Id, Field::Text},
                                                 {RecordKey::Local, Field::Integer},
                                                 {RecordKey::Memo, Field::Text},
                                                 {RecordKey::Name, Field::Text},
                                                 {RecordKey::Parent, Field::Text},
                                                 {RecordKey::Period, Field::Text},
                                                 {RecordKey::Start, Field::Date},
                                                 {RecordKey::State, Field::Integer},
                                                 {RecordKey::Synced, Field::Integer},
                                                 {RecordKey::Timestamp, Field::Stamp}}};
    return columns;
}

// One empty text for every record: a copy shares its (empty) data.
const QVariant &emptyText()
{
    // A non-null empty text: fieldValue returns it for a Text column that is unset or null, so
    // texts in the record form are never null.
    static const QVariant empty(QString(QLatin1String("")));
    return empty;
}

template<std::size_t N>
Field columnField(const std::array<Column, N> &columns, const QString &key)
{
    for (const Column &column : columns) {
        if (column.key == key)
            return column.field;
    }
    return Field::Other;
}

template<std::size_t N>
void normalizeColumns(ObjectRecord &record, const std::array<Column, N> &columns)
{
    // A merge walk over two sorted sequences. For a task holding only ID and NAME, the iterator
    // stops at ID; CONTEXT and DUE are inserted before it, then ID and NAME are converted and the
    // remaining columns are appended.
    auto it = record.begin();
    for (const Column &column : columns) {
        while (it != record.end() && it.key() < column.key)
            ++it;
        if (it != record.end() && it.key() == column.key) {
            *it = fieldValue(column.field, *it);
            ++it;
        } else {
            // The hinted insert returns the new entry; stepping past it leaves the iterator on the
            // key that stopped the walk.
            it = record.insert(it, column.key, fieldValue(column.field, QVariant()));
            ++it;
        }
    }
}

} // namespace

Kind kindOf(const ObjectRecord &record)
{
    // PERIOD is tested first, so a record with PERIOD is a task whatever else it holds. Otherwise,
    // a FOLDER key makes it a project, or a folder when FOLDER is true.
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
    // For a context only exactly 1 counts as removed. State 3 is therefore not removed for a
    // context but is for a task or project, since it has bit 0 set.
    const int state = record.value(RecordKey::State).toInt();
    if (isContext(record))
        return state == DeletedObjectState;
    return (state & DeletedObjectState) != 0;
}

QString createId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

void normalize(ObjectRecord &record)
{
    switch (kindOf(record)) {
    case Kind::Task:
        normalizeColumns(record, taskColumns());
        break;
    case Kind::Project:
    case Kind::Folder:
        normalizeColumns(record, projectColumns());
        break;
    case Kind::Context:
        normalizeColumns(record, contextColumns());
        break;
    }
}

Field fieldOf(Kind kind, const QString &key)
{
    switch (kind) {
    case Kind::Task:
        return columnField(taskColumns(), key);
    case Kind::Project:
    case Kind::Folder:
        return columnField(projectColumns(), key);
    case Kind::Context:
        return columnField(contextColumns(), key);
    }
    return Field::Other;
}

QVariant fieldValue(Field field, const QVariant &value)
{
    const int type = value.userType();
    switch (field) {
    case Field::Text:
        // A non-null string is returned as the same variant. A null one falls through to the
        // shared empty text.
        if (type == QMetaType::QString && !value.isNull())
            return value;
        if (!value.isValid() || value.isNull())
            return emptyText();
        return value.toString();
    case Field::Integer:
        // Anything that does not convert becomes 0.
        return type == QMetaType::Int ? value : QVariant(value.toInt());
    case Field::Stamp:
        return type == QMetaType::LongLong ? value : QVariant(value.toLongLong());
    case Field::Flag:
        return type == QMetaType::Bool ? value : QVariant(value.toBool());
    case Field::Date: {
        // A UTC date-time is kept as it is, or dropped to an invalid value if the date-time itself
        // is invalid. Any other zone or any number goes through storedToDate, so 0 or '' becomes
        // an invalid QVariant.
        if (type == QMetaType::QDateTime && value.toDateTime().timeSpec() == Qt::UTC)
            return value.toDateTime().isValid() ? value : QVariant();
        const QDateTime date = storedToDate(value);
        return date.isValid() ? QVariant(date) : QVariant();
    }
    case Field::Other:
        break;
    }
    // Other, or any case that breaks out of the switch, returns the value unchanged.
    return value;
}

void registerMetaTypes()
{
    qRegisterMetaType<QVariantMap *>("QVariantMap *");
    qRegisterMetaType<QList<QVariantMap *>>("QList<QVariantMap *>");
}

QVariant dateToStored(const QVariant &value)
{
    const QDateTime date = storedToDate(value);
    // A value that reads as no date is stored as an empty text, so 0 is written back as ''.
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
    // Digits in a string convert as well; for "abc", ok stays false and the result is a null date.
    const qint64 seconds = value.toLongLong(&ok);
    // Seconds after 1970 and before the year 10000 (10000-01-01T00:00:00Z).
    // Anything else a file holds (a negative number, a value from another
    // program) reads as no date and stays stored as it is until it is edited.
    constexpr qint64 end = 253402300800;
    // For example, -5 and 253402300800 give a null date, while 86400 gives 1970-01-02T00:00Z.
    if (!ok || seconds <= 0 || seconds >= end)
        return {};
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
}

} // namespace ObjectRecords
