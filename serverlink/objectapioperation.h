#pragma once

#include "apioperation.h"

// result(): a QVariantMap of the payload's children, upper-case tag name to
// text.
class SERVERLINK_EXPORT ObjectApiOperation : public ApiOperation
{
public:
    explicit ObjectApiOperation(QNetworkReply *reply, QObject *parent = nullptr);

protected:
    QVariant parseResponse(ApiAnswerReader &answer) const override;
};
