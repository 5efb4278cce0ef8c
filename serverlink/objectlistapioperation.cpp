#include "objectlistapioperation.h"

#include "apianswerreader.h"

ObjectListApiOperation::ObjectListApiOperation(QNetworkReply *reply, QObject *parent)
    : ApiOperation(reply, parent)
{
}

QVariant ObjectListApiOperation::parseResponse(const ApiAnswerReader &answer) const
{
    return answer.objectListPayload();
}
