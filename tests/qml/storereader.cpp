/*
 * Runs a read statement on the store's own database connection and turns each result row into a
 * map from column name to value.
 */
#include "storereader.h"

#include "databasecore.h"
#include "databasehandler.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariantMap>

QVariantList StoreReader::select(const QString &statement, const QVariantList &values) const
{
    QSqlQuery query(DatabaseHandler::instance()->core()->database());
    // A failure logs a warning with the driver's text and answers an empty list, just as a query
    // with no rows does.
    if (!query.prepare(statement)) {
        qWarning("The statement does not prepare: %s", qPrintable(query.lastError().text()));
        return {};
    }
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec()) {
        qWarning("The statement fails: %s", qPrintable(query.lastError().text()));
        return {};
    }
    QVariantList rows;
    while (query.next()) {
        const QSqlRecord record = query.record();
        QVariantMap row;
        for (int i = 0; i < record.count(); ++i)
            row.insert(record.fieldName(i), record.value(i));
        rows.append(row);
    }
    return rows;
}
