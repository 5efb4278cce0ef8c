/*
 * Forwards each test request to the store singleton: a raw statement through its core, a full
 * reload, or a reread of the named projects.
 */
#include "storerewriter.h"

#include "databasecore.h"
#include "databasehandler.h"

bool StoreRewriter::execute(const QString &statement, const QVariantList &values)
{
    return DatabaseHandler::instance()->core()->executeQuery(statement, values);
}

void StoreRewriter::reload()
{
    DatabaseHandler::instance()->reloadDatabase();
}

void StoreRewriter::rereadProjects(const QStringList &ids)
{
    DatabaseHandler::instance()->updateProjectsCache(ids);
}
