/*
 * Rewrites one index's stored definition in the schema table through a short-lived named
 * connection, so the index is declared over other columns than its entries hold. It reports
 * success only when every statement ran and exactly one index row changed.
 */
#include "indexmismatch.h"

#include <QSqlDatabase>
#include <QSqlQuery>

bool IndexMismatch::make(const QString &path)
{
    const QString name = QStringLiteral("index_mismatch");
    bool made = false;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(path);
        if (database.open()) {
            QSqlQuery query(database);
            made = query.exec(QStringLiteral("PRAGMA writable_schema = ON"))
                && query.exec(QStringLiteral("UPDATE sqlite_master SET sql = 'CREATE INDEX index_uuid1 ON task "
                                             "(name)' WHERE type = 'index' AND name = 'index_uuid1'"))
                && query.numRowsAffected() == 1 && query.exec(QStringLiteral("PRAGMA writable_schema = OFF"));
            query.finish();
        }
        database.close();
    }
    // The scoped block has already destroyed the connection's handle, so Qt can remove the
    // connection without finding it still in use.
    QSqlDatabase::removeDatabase(name);
    return made;
}
