#pragma once

#include <QDBusConnection>
#include <QObject>

#include <functional>
#include <memory>

class LocalTimeZone;
class WakeUpWatcherPrivate;

// Notices that the computer woke up or that the wall clock jumped.
// logind announces the end of a suspend with PrepareForSleep(false) on the
// system bus. Independently a periodic check compares how far the wall clock
// moved with how far the monotonic clock moved: the monotonic clock stands
// still during a suspend, so a resume without logind shows up there too, as
// does the user or the network setting the clock. The same check looks at the
// time zone. Callers treat these signals as a reason to re-check times
// (reminders, the day lists, synchronisation).
class WakeUpWatcher : public QObject
{
    Q_OBJECT

public:
    using Clock = std::function<qint64()>;

    // Difference between the two clocks' movement that counts as a jump.
    static constexpr qint64 jumpThresholdMs = 10000;
    static constexpr int defaultCheckIntervalMs = 30000;

    explicit WakeUpWatcher(QObject *parent = nullptr);
    // Tests pass the session bus their stand-in logind is registered on.
    explicit WakeUpWatcher(const QDBusConnection &bus, QObject *parent = nullptr);
    ~WakeUpWatcher() override;

    // Replaces the monotonic and the wall clock (both in milliseconds) and
    // starts comparing from now.
    void setClocks(Clock monotonicMs, Clock wallClockMs);
    void setCheckInterval(int milliseconds);
    int checkInterval() const;
    // The zone the clock check follows; LocalTimeZone::instance() by default.
    void setTimeZone(LocalTimeZone *zone);

public Q_SLOTS:
    // Compares the clocks' movement since the last check and looks at the
    // time zone; run by the timer.
    void checkClock();

Q_SIGNALS:
    void wokeUp();
    // skewMs: how much further the wall clock moved than the monotonic clock
    // (negative when it was set back).
    void clockJumped(qint64 skewMs);
    // The local time zone changed; local times now follow the new one.
    void timeZoneChanged();

private Q_SLOTS:
    void onPrepareForSleep(bool start);

private:
    void rebase();

    std::unique_ptr<WakeUpWatcherPrivate> d;
};
