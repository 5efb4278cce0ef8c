#pragma once

#include "calendarclock.h"

#include <QList>
#include <QPointer>
#include <QTimer>

#include <utility>

// A clock whose time moves only when something waits on it: the wait ends at
// the next turn of the event loop, with the clock that much later. It keeps
// every wait it was asked for; while holdLongWaits is set, waits longer than a
// second (not the pacing of requests) end only at releaseHeld().
class SteppingClock : public CalendarClock
{
public:
    qint64 now() const override { return m_now; }

    void callAfter(int milliseconds, QObject *context, const std::function<void()> &done) override
    {
        waits.append(milliseconds);
        if (holdLongWaits && milliseconds > 1000) {
            m_held.append({QPointer<QObject>(context), done, milliseconds});
            return;
        }
        m_now += milliseconds;
        QTimer::singleShot(0, context, done);
    }

    void releaseHeld()
    {
        const auto held = std::exchange(m_held, {});
        for (const Held &wait : held) {
            m_now += wait.milliseconds;
            if (wait.context)
                QTimer::singleShot(0, wait.context, wait.done);
        }
    }

    QList<int> waits;
    bool holdLongWaits = false;

private:
    struct Held
    {
        QPointer<QObject> context;
        std::function<void()> done;
        int milliseconds;
    };
    qint64 m_now = 1000000;
    QList<Held> m_held;
};
