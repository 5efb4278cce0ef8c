#pragma once

#include <QDBusConnection>
#include <QObject>

#include <functional>
#include <memory>

class WakeUpWatcherPrivate;

// Notices that the computer woke up or that the wall clock jumped.
// logind announces the end of a suspend with PrepareForSleep(false) on the
// system bus. Independently a periodic check compares how far the wall clock
// moved with how far the monotonic clock moved: the monotonic clock stands
// still during a suspend, so a resume without logind shows up there too, as
// does the user or the network setting the clock. Callers treat both signals
// as a reason to re-check times (reminders, the day lists, synchronisation).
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

public Q_SLOTS:
    // Compares the clocks' movement since the last check; run by the timer.
    void checkClock();

Q_SIGNALS:
    void wokeUp();
    // skewMs: how much further the wall clock moved than the monotonic clock
    // (negative when it was set back).
    void clockJumped(qint64 skewMs);

private Q_SLOTS:
    void onPrepareForSleep(bool start);

private:
    void rebase();

    std::unique_ptr<WakeUpWatcherPrivate> d;
};
