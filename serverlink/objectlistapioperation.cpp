/*
 * Makes the list the reader takes from a successful answer the operation's result.
 */
#include "objectlistapioperation.h"

#include "apianswerreader.h"

ObjectListApiOperation::ObjectListApiOperation(QNetworkReply *reply, QObject *parent) : ApiOperation(reply, parent)
{
}

QVariant ObjectListApiOperation::parseResponse(ApiAnswerReader &answer) const
{
    return answer.takeObjectListPayload();
}
