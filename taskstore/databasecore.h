#pragma once

#include "objectrecord.h"

#include <QDateTime>

// The SQL core each store object owns.
class TASKSTORE_EXPORT DatabaseCore
{
public:
    // Moves START and DUE of a completed repeating task to its next occurrence.
    // The dates are wall-clock fields held in UTC date-times, so the arithmetic
    // runs on the UTC fields and never shifts across a daylight-saving change.
    static void setNextRepeatDates(ObjectRecord &record);

    // START and DUE as stored: seconds since 1970 of the UTC reading, or ''.
    // Accepts date-times and seconds (as a number or its digits).
    static QVariant dateToStored(const QVariant &value);
    // Back to a UTC date-time; 0, '' and anything unreadable give a null one.
    static QDateTime storedToDate(const QVariant &value);
};
