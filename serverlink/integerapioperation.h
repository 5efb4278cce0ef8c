#pragma once

#include "apioperation.h"

// result(): the payload as a decimal int (0 when it is not a number); the
// create and update calls answer the object's new revision this way.
class SERVERLINK_EXPORT IntegerApiOperation : public ApiOperation
{
public:
    explicit IntegerApiOperation(QNetworkReply *reply, QObject *parent = nullptr);

protected:
    QVariant parseResponse(ApiAnswerReader &answer) const override;
};
