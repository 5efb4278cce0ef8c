/*
 * The real clock: now() counts milliseconds from its first call, callAfter() is a single-shot
 * timer bound to the context, and system() returns one shared instance.
 */
#include "calendarclock.h"

#include <QElapsedTimer>
#include <QTimer>

CalendarClock::~CalendarClock() = default;

qint64 CalendarClock::now() const
{
    // One timer for all instances, started on the first now() call, so readings from different
    // clocks compare.
    static const QElapsedTimer started = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return started.elapsed();
}

void CalendarClock::callAfter(int milliseconds, QObject *context, const std::function<void()> &done)
{
    QTimer::singleShot(milliseconds, context, done);
}

std::shared_ptr<CalendarClock> CalendarClock::system()
{
    static const std::shared_ptr<CalendarClock> clock = std::make_shared<CalendarClock>();
    return clock;
}
