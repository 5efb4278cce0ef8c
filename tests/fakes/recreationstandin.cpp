/*
 * Counts each requested database recreation and answers with the configured outcome, leaving the
 * database alone.
 */
#include "recreationstandin.h"

#include "databasehandler.h"

RecreationStandIn::RecreationStandIn() : Helper(DatabaseHandler::instance())
{
}

bool RecreationStandIn::recreateDatabase()
{
    ++m_recreated;
    Q_EMIT changed();
    return m_succeeds;
}
