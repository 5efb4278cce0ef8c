/*
 * Replaces each analytics send with an entry in a call log. Every overridden send goes through
 * record(), which appends the method name and its arguments and emits callsChanged so that QML
 * bindings on calls re-read the log. reset() empties the log and also emits.
 */
#include "analyticsmanagerfake.h"

AnalyticsManagerFake::AnalyticsManagerFake(QObject *parent)
    : AnalyticsManager(parent)
{
}

QVariantList AnalyticsManagerFake::calls() const
{
    return m_calls.all();
}

QVariantList AnalyticsManagerFake::callsOf(const QString &name) const
{
    return m_calls.of(name);
}

void AnalyticsManagerFake::reset()
{
    m_calls.clear();
    Q_EMIT callsChanged();
}

void AnalyticsManagerFake::record(const QString &name, const QVariantList &args)
{
    m_calls.record(name, args);
    Q_EMIT callsChanged();
}

void AnalyticsManagerFake::sendEvent(const QString &category, const QString &name)
{
    // The arguments keep their call order, so each entry from callsOf("sendEvent") has args
    // [category, name].
    record(QStringLiteral("sendEvent"), {category, name});
}

void AnalyticsManagerFake::sendSubscribeNewsRequest()
{
    record(QStringLiteral("sendSubscribeNewsRequest"));
}

void AnalyticsManagerFake::sendAuthEvent()
{
    record(QStringLiteral("sendAuthEvent"));
}

void AnalyticsManagerFake::sendLegacyAuthEvent()
{
    record(QStringLiteral("sendLegacyAuthEvent"));
}
