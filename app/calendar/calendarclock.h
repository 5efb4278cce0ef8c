#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>

class QObject;

// The time the calendar export paces its requests by and waits on before it
// comes back to a service: a monotonic clock and single-shot calls. Tests give
// one that does not wait real seconds.
class CalendarClock
{
public:
    virtual ~CalendarClock();

    // Milliseconds on a monotonic clock.
    virtual qint64 now() const;
    // Calls done on the context's thread after the given time, unless the
    // context is destroyed first.
    virtual void callAfter(int milliseconds, QObject *context, const std::function<void()> &done);

    // The real one, shared by everything that is given no other.
    static std::shared_ptr<CalendarClock> system();
};
