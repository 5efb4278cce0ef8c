/*
 * Declares the analytics fake. The calls property exposes the log to QML and is notified on each
 * recorded send and on reset(); callsOf() and reset() can be called from tests.
 */
#pragma once

#include "analyticsmanager.h"
#include "recordedcalls.h"

// Stands in for the usage reports: every event is recorded, none is sent.
class AnalyticsManagerFake : public AnalyticsManager
{
    Q_OBJECT
    Q_PROPERTY(QVariantList calls READ calls NOTIFY callsChanged)

public:
    explicit AnalyticsManagerFake(QObject *parent = nullptr);

    QVariantList calls() const;
    Q_INVOKABLE QVariantList callsOf(const QString &name) const;
    Q_INVOKABLE void reset();

    void sendEvent(const QString &category, const QString &name) override;
    void sendSubscribeNewsRequest() override;
    void sendAuthEvent() override;
    void sendLegacyAuthEvent() override;

Q_SIGNALS:
    void callsChanged();

private:
    // The empty default covers the sends that take no parameters.
    void record(const QString &name, const QVariantList &args = {});

    RecordedCalls m_calls;
};
