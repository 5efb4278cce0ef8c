#include "predefineddatahelper.h"

const QString PredefinedDataHelper::DefaultZelvoBoxId = QStringLiteral("f206bbf9-8d12-4482-a142-d02efefe8bbc");
const QString PredefinedDataHelper::DefaultOneStepActionsId = QStringLiteral("a248f791-d83e-49ca-93df-32d9718cdb91");

class PredefinedDataHelperPrivate
{
public:
    QString zelvoBoxId = PredefinedDataHelper::DefaultZelvoBoxId;
    QString oneStepActionsId = PredefinedDataHelper::DefaultOneStepActionsId;
};

PredefinedDataHelper::PredefinedDataHelper() : d(std::make_unique<PredefinedDataHelperPrivate>()) {}

PredefinedDataHelper::~PredefinedDataHelper() = default;

PredefinedDataHelper *PredefinedDataHelper::instance()
{
    static PredefinedDataHelper *helper = new PredefinedDataHelper;
    return helper;
}

QString PredefinedDataHelper::zelvoBoxId() const
{
    return d->zelvoBoxId;
}

void PredefinedDataHelper::setZelvoBoxId(const QString &id)
{
    if (id == d->zelvoBoxId)
        return;
    d->zelvoBoxId = id;
    emit zelvoBoxIdChanged(id);
}

QString PredefinedDataHelper::oneStepActionsId() const
{
    return d->oneStepActionsId;
}

void PredefinedDataHelper::setOneStepActionsId(const QString &id)
{
    if (id == d->oneStepActionsId)
        return;
    d->oneStepActionsId = id;
    emit oneStepActionsIdChanged(id);
}

void PredefinedDataHelper::unsetZelvoBoxId()
{
    d->zelvoBoxId = DefaultZelvoBoxId;
}

void PredefinedDataHelper::unsetOneStepActionsId()
{
    d->oneStepActionsId = DefaultOneStepActionsId;
}

bool PredefinedDataHelper::isBuiltInProjectId(const QString &id) const
{
    return !id.isEmpty() && (id == d->zelvoBoxId || id == d->oneStepActionsId);
}
