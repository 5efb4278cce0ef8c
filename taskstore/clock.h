#pragma once

#include "taskstore_export.h"

#include <QDateTime>

#include <functional>

// Where the store reads "now" and "today". The default follows the system
// clock; tests hand in a fixed or stepping source.
class TASKSTORE_EXPORT Clock
{
public:
    using Source = std::function<QDateTime()>;

    Clock() = default;
    explicit Clock(Source source);

    // The current moment, in local time unless the source says otherwise.
    QDateTime now() const;
    // Seconds since 1970 (UTC) of the current moment, as change times are stored.
    uint currentTimestamp() const;
    // The local wall-clock date and time held in UTC fields, the reading that
    // START and DUE use.
    QDateTime wallClockAsUtc() const;
    // The local date.
    QDate today() const;

private:
    Source m_source;
};
