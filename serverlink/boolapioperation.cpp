/*
 * Gives true for any successful answer; the payload is never read.
 */
#include "boolapioperation.h"

#include "apianswerreader.h"

BoolApiOperation::BoolApiOperation(QNetworkReply *reply, QObject *parent) : ApiOperation(reply, parent)
{
}

QVariant BoolApiOperation::parseResponse(ApiAnswerReader &answer) const
{
    Q_UNUSED(answer)
    return true;
}
