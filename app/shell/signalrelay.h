#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>

// How the window's C++ helpers hear the services a document hands them: by
// the signals' names, so that a service published from C++ and a document
// standing in for it in a test are heard alike.
namespace SignalRelay {

// Each pair: a signal's name on the service, the receiver's slot signature
// ("error(QString)") that hears it.
using Routes = QList<QPair<const char *, const char *>>;

// Connects the first signal of each name that the service has; a name it
// lacks is left out.
void listen(QObject *service, QObject *receiver, const Routes &routes);

// Makes `service` the one `member` holds: the previous one's connections to
// the receiver go and the new one's routes are heard. Answers whether the
// member changed (false when the service is already held).
bool replace(QPointer<QObject> &member, QObject *service, QObject *receiver, const Routes &routes);

} // namespace SignalRelay
