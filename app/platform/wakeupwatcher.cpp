/*
 * Emits wokeUp when logind reports the end of a suspend, and clockJumped or timeZoneChanged from a
 * periodic check. Each check compares how far the wall clock moved since the last readings with
 * how far the monotonic clock moved. rebase() takes fresh readings of both, so the next comparison
 * starts from them.
 */
#include "wakeupwatcher.h"

#include "localtimezone.h"
#include "logger.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QTimer>

namespace {

const QString logindService = QStringLiteral("org.freedesktop.login1");
const QString logindPath = QStringLiteral("/org/freedesktop/login1");
const QString managerInterface = QStringLiteral("org.freedesktop.login1.Manager");

qint64 monotonicNow()
{
    // One timer shared by every watcher, started at the first reading; only differences between
    // readings are used.
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return timer.elapsed();
}

} // namespace

class WakeUpWatcherPrivate
{
public:
    explicit WakeUpWatcherPrivate(const QDBusConnection &connection) : bus(connection) {}

    QDBusConnection bus;
    WakeUpWatcher::Clock monotonicMs = monotonicNow;
    WakeUpWatcher::Clock wallClockMs = [] { return QDateTime::currentMSecsSinceEpoch(); };
    qint64 lastMonotonic = 0;
    qint64 lastWall = 0;
    LocalTimeZone *timeZone = LocalTimeZone::instance();
    QTimer timer;
};

WakeUpWatcher::WakeUpWatcher(QObject *parent) : WakeUpWatcher(QDBusConnection::systemBus(), parent)
{
}

WakeUpWatcher::WakeUpWatcher(const QDBusConnection &bus, QObject *parent)
    : QObject(parent), d(std::make_unique<WakeUpWatcherPrivate>(bus))
{
    const bool subscribed = d->bus.isConnected()
        && d->bus.connect(logindService, logindPath, managerInterface, QStringLiteral("PrepareForSleep"), this,
                          SLOT(onPrepareForSleep(bool)));
    if (!subscribed) {
        QLOG_WARN() << "logind is not reachable; wake-ups are noticed by the clock check only";
    }

    // Readings are taken before the timer starts, so the first check measures from construction.
    rebase();
    d->timer.setInterval(defaultCheckIntervalMs);
    d->timer.setTimerType(Qt::CoarseTimer);
    connect(&d->timer, &QTimer::timeout, this, &WakeUpWatcher::checkClock);
    d->timer.start();
}

WakeUpWatcher::~WakeUpWatcher() = default;

void WakeUpWatcher::setClocks(Clock monotonicMs, Clock wallClockMs)
{
    d->monotonicMs = std::move(monotonicMs);
    d->wallClockMs = std::move(wallClockMs);
    // Fresh readings are needed, since a difference between a reading of the old clock and one of
    // the new would look like a jump.
    rebase();
}

void WakeUpWatcher::setCheckInterval(int milliseconds)
{
    d->timer.setInterval(milliseconds);
}

int WakeUpWatcher::checkInterval() const
{
    return d->timer.interval();
}

void WakeUpWatcher::setTimeZone(LocalTimeZone *zone)
{
    d->timeZone = zone;
}

void WakeUpWatcher::checkClock()
{
    const qint64 monotonic = d->monotonicMs();
    const qint64 wall = d->wallClockMs();
    // Example: with a 30000 ms interval and an hour's suspend, the monotonic clock moves 30000 and
    // the wall clock 3630000, so the skew is 3600000; a clock set back a minute gives -60000.
    const qint64 skew = (wall - d->lastWall) - (monotonic - d->lastMonotonic);
    // The readings are stored before the signal goes out, so each jump is reported once.
    d->lastMonotonic = monotonic;
    d->lastWall = wall;
    if (qAbs(skew) >= jumpThresholdMs) {
        QLOG_INFO() << "The wall clock jumped by" << skew << "ms";
        Q_EMIT clockJumped(skew);
    }
    // A null zone, set with setTimeZone(), skips the zone check.
    if (d->timeZone && d->timeZone->check())
        Q_EMIT timeZoneChanged();
}

void WakeUpWatcher::onPrepareForSleep(bool start)
{
    // PrepareForSleep(true) comes before the suspend; only the resume counts.
    if (start)
        return;
    QLOG_INFO() << "The computer woke up";
    // The suspend is reported here; the clock check must not report it again.
    rebase();
    Q_EMIT wokeUp();
}

void WakeUpWatcher::rebase()
{
    d->lastMonotonic = d->monotonicMs();
    d->lastWall = d->wallClockMs();
}
