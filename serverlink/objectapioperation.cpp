/*
 * Makes the reader's object form of a successful answer's payload the operation's result.
 */
#include "objectapioperation.h"

#include "apianswerreader.h"

ObjectApiOperation::ObjectApiOperation(QNetworkReply *reply, QObject *parent) : ApiOperation(reply, parent)
{
}

QVariant ObjectApiOperation::parseResponse(ApiAnswerReader &answer) const
{
    return answer.objectPayload();
}
