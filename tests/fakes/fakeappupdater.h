#pragma once

#include "appupdater.h"
#include "callrecorder.h"

// The updater as the documents' tests drive it: the tests set what it offers
// and raise its signals themselves; every call is recorded and none reaches
// an update server.
class FakeAppUpdater : public AppUpdater
{
    Q_OBJECT
    Q_PROPERTY(QString version READ version WRITE setVersion NOTIFY stateChanged)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY stateChanged)
    Q_PROPERTY(bool configured READ isConfigured WRITE setConfigured NOTIFY stateChanged)
    Q_PROPERTY(QVariantList calls READ calls NOTIFY callsChanged)

public:
    explicit FakeAppUpdater(QObject *parent = nullptr);

    QString version() const override;
    QString description() const override;
    bool isConfigured() const override;
    void setVersion(const QString &version);
    void setDescription(const QString &description);
    void setConfigured(bool configured);

    QVariantList calls() const;
    Q_INVOKABLE QVariantList callsOf(const QString &name) const;
    Q_INVOKABLE void reset();

    void check(bool force = false) override;
    void startDownload() override;
    void stopDownload() override;
    void ignore() override;

Q_SIGNALS:
    // Any of the state the tests set changed (besides the real signal that
    // tells it): the notify signal of the properties redeclared here.
    void stateChanged();
    void callsChanged();

private:
    void record(const QString &name, const QVariantList &args = {});

    CallRecorder m_recorder;
    QString m_version;
    QString m_description;
    bool m_configured = true;
};
