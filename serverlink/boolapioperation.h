#pragma once

#include "apioperation.h"

// result(): true after a successful answer, whatever its payload holds.
class SERVERLINK_EXPORT BoolApiOperation : public ApiOperation
{
public:
    explicit BoolApiOperation(QNetworkReply *reply, QObject *parent = nullptr);

protected:
    QVariant parseResponse(ApiAnswerReader &answer) const override;
};
