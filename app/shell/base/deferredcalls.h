#pragma once

#include <QJSValue>
#include <QObject>

// Defers a document's call: after a time, or after the events already
// queued. A call still waiting when this object goes is dropped with it.
class DeferredCalls : public QObject
{
    Q_OBJECT

public:
    explicit DeferredCalls(QObject *parent = nullptr);

    // Calls `func` (when it is a function) once `msecs` have passed.
    Q_INVOKABLE void delayFunctionCall(int msecs, const QJSValue &func = QJSValue());
    // The same after the events already queued.
    Q_INVOKABLE void callAfterProcessEventQueue(const QJSValue &func = QJSValue());
};
