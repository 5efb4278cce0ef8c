#pragma once

#include <QDateTime>
#include <QObject>

// When the local day changes: the wait of the timers that move the screens
// to the new day at midnight. Published to the documents as "DayChange".
class DayChange : public QObject
{
    Q_OBJECT

public:
    explicit DayChange(QObject *parent = nullptr);

    // The time from now to the next local midnight, in milliseconds.
    Q_INVOKABLE qint64 msecsToNextMidnight(const QDateTime &now) const;
    static qint64 untilNextMidnight(const QDateTime &now);
};
