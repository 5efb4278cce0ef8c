#pragma once

#include "apioperation.h"

// result(): a QVariantList: the new revision, then one QVariantMap per object
// of the answer (TYPE, START and DUE as UTC date-times, FOLDER as an int).
class SERVERLINK_EXPORT ObjectListApiOperation : public ApiOperation
{
public:
    explicit ObjectListApiOperation(QNetworkReply *reply, QObject *parent = nullptr);

protected:
    QVariant parseResponse(ApiAnswerReader &answer) const override;
};
