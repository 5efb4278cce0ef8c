/*
 * Runs document functions later through single-shot timers whose context is this object, so a
 * waiting call ends with it. A delay of zero runs after the events already queued.
 */
#include "deferredcalls.h"

#include <QTimer>

DeferredCalls::DeferredCalls(QObject *parent) : QObject(parent)
{
}

void DeferredCalls::delayFunctionCall(int msecs, const QJSValue &func)
{
    if (!func.isCallable())
        return;
    QTimer::singleShot(msecs, this, [func] {
        // The captured value is const inside the lambda, so it is copied before call() is made on
        // it.
        QJSValue callable = func;
        const QJSValue result = callable.call();
        // Said as an uncaught error of a document's handler is said.
        if (result.isError())
            qWarning("%s:%d: %s", qUtf8Printable(result.property(QStringLiteral("fileName")).toString()),
                     result.property(QStringLiteral("lineNumber")).toInt(), qUtf8Printable(result.toString()));
    });
}

void DeferredCalls::callAfterProcessEventQueue(const QJSValue &func)
{
    delayFunctionCall(0, func);
}
