#pragma once

#include <QObject>
#include <QPointer>

// Makes `service` the collaborator `member` holds for `listener`: the one held
// before is no longer heard by it. Answers whether the member changed.
template<typename Service>
bool replaceHeldService(QPointer<Service> &member, Service *service, QObject *listener)
{
    if (member == service)
        return false;
    if (member)
        member->disconnect(listener);
    member = service;
    return true;
}
