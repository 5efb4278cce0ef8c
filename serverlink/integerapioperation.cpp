/*
 * Hands a successful answer's payload to the reader's integer conversion as the result.
 */
#include "integerapioperation.h"

#include "apianswerreader.h"

IntegerApiOperation::IntegerApiOperation(QNetworkReply *reply, QObject *parent) : ApiOperation(reply, parent)
{
}

QVariant IntegerApiOperation::parseResponse(ApiAnswerReader &answer) const
{
    return answer.integerPayload();
}
