/*
 * Schedules silent synchronisations and the daily rollover with two single-shot timers.
 * m_autoSyncTimer runs sync after syncDelay, and sync rearms it while an edit panel is open or a
 * synchronisation runs. m_dayChangeTime fires at the next midnight by the m_now clock and calls
 * handleOnlineState, which syncs, asks for a date refresh, and rearms itself for the following
 * midnight. The helper's network and wake-up signals feed into the same handleOnlineState path.
 */
#include "autosync.h"

#include "daychange.h"
#include "helper.h"
#include "syncmanager.h"

#include "logger.h"

namespace {
// Milliseconds, that is 10 seconds.
constexpr int defaultSyncDelay = 10000;
}

AutoSync::AutoSync(QObject *parent) : QObject(parent), m_now([] { return Helper::instance()->now(); })
{
    m_autoSyncTimer.setSingleShot(true);
    m_autoSyncTimer.setInterval(defaultSyncDelay);
    m_dayChangeTime.setSingleShot(true);
    connect(&m_autoSyncTimer, &QTimer::timeout, this, &AutoSync::sync);
    // A midnight counts as coming back online: sync at once, then refresh the date and arm the
    // next midnight.
    connect(&m_dayChangeTime, &QTimer::timeout, this, [this] { handleOnlineState(false); });
}

void AutoSync::setClock(std::function<QDateTime()> now)
{
    m_now = std::move(now);
}

SyncManager *AutoSync::syncManager() const
{
    return m_sync;
}

void AutoSync::setSyncManager(SyncManager *sync)
{
    if (m_sync == sync)
        return;
    m_sync = sync;
    Q_EMIT servicesChanged();
}

Helper *AutoSync::helper() const
{
    return m_helper;
}

void AutoSync::setHelper(Helper *helper)
{
    if (m_helper == helper)
        return;
    // This drops every connection from the old helper to this object, so its signals no longer
    // arrive.
    if (m_helper)
        m_helper->disconnect(this);
    m_helper = helper;
    if (helper) {
        connect(helper, &Helper::internetConnectionOnline, this, [this] { handleOnlineState(false); });
        connect(helper, &Helper::computerWokeUp, this, &AutoSync::awake);
    }
    Q_EMIT servicesChanged();
}

int AutoSync::syncDelay() const
{
    return m_autoSyncTimer.interval();
}

void AutoSync::setSyncDelay(int msecs)
{
    if (msecs == m_autoSyncTimer.interval())
        return;
    m_autoSyncTimer.setInterval(msecs);
    Q_EMIT syncDelayChanged();
}

QTimer *AutoSync::autoSyncTimer()
{
    return &m_autoSyncTimer;
}

QTimer *AutoSync::dayChangeTime()
{
    return &m_dayChangeTime;
}

bool AutoSync::loggedIn() const
{
    return m_sync && m_sync->isLoggedIn();
}

void AutoSync::startSyncDelayed()
{
    if (!loggedIn())
        return;
    // The interval is rounded to whole seconds, so 10000 ms is logged as 10.
    QLOG_INFO() << QStringLiteral("Sync scheduled in %1 secs.").arg(qRound(m_autoSyncTimer.interval() / 1000.0));
    // Restarting a running single-shot timer pushes the synchronisation back by the full delay
    // again.
    m_autoSyncTimer.start();
}

void AutoSync::sync()
{
    // The timer may have been armed before a logout.
    if (!loggedIn())
        return;
    if (m_editPanelOpen || m_sync->isActive()) {
        QLOG_INFO() << QStringLiteral("Edit panel is opened or sync is already active. Delay Auto-Sync again.");
        startSyncDelayed();
        return;
    }
    QLOG_INFO() << QStringLiteral("Starting auto-sync process...");
    m_sync->startSilent();
}

void AutoSync::handleOnlineState(bool delayed)
{
    if (loggedIn()) {
        if (delayed)
            startSyncDelayed();
        else
            sync();
    }
    Q_EMIT dateRefreshRequested();
    // This runs even when logged out, so the day keeps moving forward without a login.
    setupDayChangeTimer();
}

void AutoSync::setupDayChangeTimer()
{
    // Stopped first so an earlier countdown cannot fire alongside the new one.
    m_dayChangeTime.stop();
    m_dayChangeTime.setInterval(int(DayChange::untilNextMidnight(m_now())));
    m_dayChangeTime.start();
}

void AutoSync::classBegin()
{
}

void AutoSync::componentComplete()
{
    // Armed only once QML has set the properties, so the clock and services are in place.
    setupDayChangeTimer();
}

void AutoSync::awake()
{
    // After waking, the synchronisation waits the delay instead of starting at once.
    handleOnlineState(true);
    Q_EMIT wokeUp();
}
