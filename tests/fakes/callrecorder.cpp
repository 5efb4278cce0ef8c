/*
 * Keeps an in-memory, ordered log with one map per call holding its name and argument list; calls
 * returns the whole log, callsOf filters it by name and reset empties it.
 */
#include "callrecorder.h"

#include <QVariantMap>

void CallRecorder::record(const QString &name, const QVariantList &args)
{
    m_calls.append(QVariantMap{{QStringLiteral("name"), name}, {QStringLiteral("args"), args}});
}

QVariantList CallRecorder::calls() const
{
    return m_calls;
}

QVariantList CallRecorder::callsOf(const QString &name) const
{
    QVariantList result;
    // Names must match exactly, so a name never recorded gives an empty list.
    for (const QVariant &call : m_calls) {
        if (call.toMap().value(QStringLiteral("name")).toString() == name)
            result.append(call);
    }
    return result;
}

void CallRecorder::reset()
{
    m_calls.clear();
}
