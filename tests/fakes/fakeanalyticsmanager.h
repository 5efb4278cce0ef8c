#pragma once

#include "analyticsmanager.h"
#include "callrecorder.h"

// The usage statistics as the documents' tests read them: every event is
// recorded and none is sent.
class FakeAnalyticsManager : public AnalyticsManager
{
    Q_OBJECT
    Q_PROPERTY(QVariantList calls READ calls NOTIFY callsChanged)

public:
    explicit FakeAnalyticsManager(QObject *parent = nullptr);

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
    void record(const QString &name, const QVariantList &args = {});

    CallRecorder m_recorder;
};
