#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

// A second connection to a store's file, for writing rows straight into it
// and reading back what the store wrote.
namespace SeedConnection {

const QString Name = QStringLiteral("tst_seed");

// Not open when the file cannot be opened.
inline QSqlDatabase open(const QString &path)
{
    QSqlDatabase seed = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Name);
    seed.setDatabaseName(path);
    seed.open();
    return seed;
}

// Drops the handle before the connection: Qt warns about a connection that is
// removed while still in use.
inline void close(QSqlDatabase &seed)
{
    seed.close();
    seed = QSqlDatabase();
    QSqlDatabase::removeDatabase(Name);
}

// The first column of the first row; invalid when the statement fails or
// finds no row.
inline QVariant scalar(const QSqlDatabase &seed, const QString &statement, const QVariantList &values = {})
{
    QSqlQuery query(seed);
    query.prepare(statement);
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec() || !query.next())
        return {};
    return query.value(0);
}

} // namespace SeedConnection
