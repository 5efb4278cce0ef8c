/*
 * Turns each analytics send into a log entry, so nothing leaves the process. Every send override
 * goes through record, which logs the call and then emits callsChanged so that a bound calls
 * property re-reads the log.
 */
#include "fakeanalyticsmanager.h"

FakeAnalyticsManager::FakeAnalyticsManager(QObject *parent) : AnalyticsManager(parent)
{
}

QVariantList FakeAnalyticsManager::calls() const
{
    return m_recorder.calls();
}

QVariantList FakeAnalyticsManager::callsOf(const QString &name) const
{
    return m_recorder.callsOf(name);
}

void FakeAnalyticsManager::reset()
{
    m_recorder.reset();
    Q_EMIT callsChanged();
}

void FakeAnalyticsManager::record(const QString &name, const QVariantList &args)
{
    m_recorder.record(name, args);
    Q_EMIT callsChanged();
}

void FakeAnalyticsManager::sendEvent(const QString &category, const QString &name)
{
    // Arguments are logged in call order, so each map returned by callsOf("sendEvent") has args
    // [category, name].
    record(QStringLiteral("sendEvent"), {category, name});
}

void FakeAnalyticsManager::sendSubscribeNewsRequest()
{
    record(QStringLiteral("sendSubscribeNewsRequest"));
}

void FakeAnalyticsManager::sendAuthEvent()
{
    record(QStringLiteral("sendAuthEvent"));
}

void FakeAnalyticsManager::sendLegacyAuthEvent()
{
    record(QStringLiteral("sendLegacyAuthEvent"));
}
