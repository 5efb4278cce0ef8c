/*
 * Connects a service's signals to a receiver's slots by signal name alone, finding each signal
 * through the service's meta-object so its parameter list need not be known. replace() keeps one
 * service per member. It drops all connections from the old service to the receiver and listens to
 * the new one.
 */
#include "signalrelay.h"

#include <QMetaMethod>

namespace SignalRelay {

void listen(QObject *service, QObject *receiver, const Routes &routes)
{
    const QMetaObject *meta = service->metaObject();
    const QMetaObject *receiverMeta = receiver->metaObject();
    for (const auto &route : routes) {
        const int slot = receiverMeta->indexOfSlot(route.second);
        // A slot signature missing on the receiver stops a debug build here.
        Q_ASSERT_X(slot >= 0, "SignalRelay::listen", route.second);
        const QMetaMethod receiving = receiverMeta->method(slot);
        for (int i = 0; i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() == QMetaMethod::Signal && method.name() == route.first) {
                // The break keeps to the first signal of that name. A name that matches no signal
                // leaves the route unconnected.
                QObject::connect(service, method, receiver, receiving);
                break;
            }
        }
    }
}

bool replace(QPointer<QObject> &member, QObject *service, QObject *receiver, const Routes &routes)
{
    if (member == service)
        return false;
    if (member)
        QObject::disconnect(member, nullptr, receiver, nullptr);
    member = service;
    if (service)
        listen(service, receiver, routes);
    return true;
}

} // namespace SignalRelay
