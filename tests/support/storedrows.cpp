/*
 * Writes rows straight into a SQLite file over a connection of its own. Each add method starts
 * from common(), adds its table's columns, converts dates with storedDate() and optional texts
 * with optionalText(), and passes the map to insert(). insert() builds a positional INSERT and
 * runs it through execute(). The current origin sets the synced and local flags of every later
 * row.
 */
#include "storedrows.h"

#include "objectrecord.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUuid>

namespace {

// The seconds of the date's UTC reading, or '' (never NULL) for no date, as
// the program writes them.
QVariant storedDate(const QVariant &value)
{
    const QVariant stored = ObjectRecords::dateToStored(value);
    // An empty stored form is replaced by an explicit empty string, so the column gets '' and not
    // NULL.
    return stored.toString().isEmpty() ? QVariant(QString(QLatin1String(""))) : stored;
}

// NULL when the record does not hold the key, as a create that was not given
// it; else the text, an empty one as ''.
QVariant optionalText(const QVariantMap &record, const QString &key)
{
    // A missing key binds a NULL typed as a string, so the column stays NULL.
    if (!record.contains(key))
        return QVariant(QVariant::String);
    const QString text = record.value(key).toString();
    // A key present with a null value reads as a null QString and is written as ''. A record with
    // PARENT set to an empty QVariant stores '', while one without PARENT stores NULL.
    return text.isNull() ? QString(QLatin1String("")) : text;
}

} // namespace

StoredRows::StoredRows(const QString &path, Origin origin)
    : m_connection(QStringLiteral("stored_rows_") + QUuid::createUuid().toString(QUuid::Id128)), m_origin(origin)
{
    m_database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    m_database.setDatabaseName(path);
    m_database.open();
}

StoredRows::~StoredRows()
{
    m_database.close();
    m_database = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connection);
}

bool StoredRows::isOpen() const
{
    return m_database.isOpen();
}

void StoredRows::setOrigin(Origin origin)
{
    m_origin = origin;
}

QVariantMap StoredRows::common(const QVariantMap &record) const
{
    // synced and local are always opposite: Synchronisation gives synced 1 and local 0,
    // ThisProgram the reverse.
    const bool synced = m_origin == Origin::Synchronisation;
    const QString id = record.value(RecordKey::Id).toString();
    // A missing or empty ID is replaced by createId(). STATE defaults to 0 and TIMESTAMP to
    // DefaultTimestamp.
    return {{QStringLiteral("id"), id.isEmpty() ? ObjectRecords::createId() : id},
            {QStringLiteral("name"), record.value(RecordKey::Name).toString()},
            {QStringLiteral("parent"), optionalText(record, RecordKey::Parent)},
            {QStringLiteral("memo"), optionalText(record, RecordKey::Memo)},
            {QStringLiteral("state"), record.value(RecordKey::State, 0).toInt()},
            {QStringLiteral("timestamp"), record.value(RecordKey::Timestamp, DefaultTimestamp).toLongLong()},
            {QStringLiteral("synced"), synced ? 1 : 0},
            {QStringLiteral("local"), synced ? 0 : 1}};
}

QString StoredRows::addContext(const QVariantMap &record)
{
    return insert(QStringLiteral("context"), common(record));
}

QString StoredRows::addFolder(const QVariantMap &record)
{
    QVariantMap folder = record;
    // A folder is stored as a project row with its folder column set to 1.
    folder.insert(RecordKey::Folder, true);
    return addProject(folder);
}

QString StoredRows::addProject(const QVariantMap &record)
{
    QVariantMap columns = common(record);
    columns.insert(QStringLiteral("folder"), record.value(RecordKey::Folder).toBool() ? 1 : 0);
    columns.insert(QStringLiteral("context"), optionalText(record, RecordKey::Context));
    columns.insert(QStringLiteral("start"), storedDate(record.value(RecordKey::Start)));
    columns.insert(QStringLiteral("due"), storedDate(record.value(RecordKey::Due)));
    return insert(QStringLiteral("project"), columns);
}

QString StoredRows::addTask(const QVariantMap &record)
{
    QVariantMap columns = common(record);
    // The task table keeps its change time as text.
    columns.insert(QStringLiteral("timestamp"),
                   QString::number(columns.value(QStringLiteral("timestamp")).toLongLong()));
    columns.insert(QStringLiteral("context"), optionalText(record, RecordKey::Context));
    columns.insert(QStringLiteral("period"), optionalText(record, RecordKey::Period));
    columns.insert(QStringLiteral("start"), storedDate(record.value(RecordKey::Start)));
    columns.insert(QStringLiteral("due"), storedDate(record.value(RecordKey::Due)));
    return insert(QStringLiteral("task"), columns);
}

bool StoredRows::execute(const QString &statement, const QVariantList &values)
{
    QSqlQuery query(m_database);
    if (!query.prepare(statement))
        return false;
    for (const QVariant &value : values)
        query.addBindValue(value);
    return query.exec();
}

QString StoredRows::insert(const QString &table, const QVariantMap &columns)
{
    // QMap keys come out sorted, and values are appended in that same order, so each column name
    // lines up with its bound value.
    const QStringList names = columns.keys();
    QStringList marks;
    QVariantList values;
    for (const QString &name : names) {
        marks.append(QStringLiteral("?"));
        values.append(columns.value(name));
    }
    const QString statement = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    if (!execute(statement, values))
        return {};
    // The answer is the ID that common() put in the map, not one read back from the file.
    return columns.value(QStringLiteral("id")).toString();
}
