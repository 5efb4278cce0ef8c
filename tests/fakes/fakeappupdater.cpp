/*
 * Lets tests set the version, description and configured state the updater reports, and logs each
 * update action instead of performing it. Each setter ignores an unchanged value. Otherwise it
 * stores the value, then emits the base class's own signal and stateChanged, which is the notify
 * signal the redeclared properties share. The action overrides go through record, which logs the
 * call and emits callsChanged.
 */
#include "fakeappupdater.h"

#include "settings.h"

// The base constructor takes the Settings singleton as its second argument.
FakeAppUpdater::FakeAppUpdater(QObject *parent) : AppUpdater(parent, Settings::instance())
{
}

QString FakeAppUpdater::version() const
{
    return m_version;
}

QString FakeAppUpdater::description() const
{
    return m_description;
}

bool FakeAppUpdater::isConfigured() const
{
    return m_configured;
}

void FakeAppUpdater::setVersion(const QString &version)
{
    if (m_version == version)
        return;
    m_version = version;
    Q_EMIT versionChanged(version);
    Q_EMIT stateChanged();
}

void FakeAppUpdater::setDescription(const QString &description)
{
    if (m_description == description)
        return;
    m_description = description;
    Q_EMIT descriptionChanged(description);
    Q_EMIT stateChanged();
}

void FakeAppUpdater::setConfigured(bool configured)
{
    if (m_configured == configured)
        return;
    m_configured = configured;
    Q_EMIT configuredChanged(configured);
    Q_EMIT stateChanged();
}

QVariantList FakeAppUpdater::calls() const
{
    return m_recorder.calls();
}

QVariantList FakeAppUpdater::callsOf(const QString &name) const
{
    return m_recorder.callsOf(name);
}

void FakeAppUpdater::reset()
{
    m_recorder.reset();
    Q_EMIT callsChanged();
}

void FakeAppUpdater::record(const QString &name, const QVariantList &args)
{
    m_recorder.record(name, args);
    Q_EMIT callsChanged();
}

void FakeAppUpdater::check(bool force)
{
    // force is the only logged argument, so check() with its default logs args [false].
    record(QStringLiteral("check"), {force});
}

void FakeAppUpdater::startDownload()
{
    record(QStringLiteral("startDownload"));
}

void FakeAppUpdater::stopDownload()
{
    record(QStringLiteral("stopDownload"));
}

void FakeAppUpdater::ignore()
{
    record(QStringLiteral("ignore"));
}
