#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTime>
#include <QVariant>
#include <QVariantMap>

// Times of day and wall-clock values for the screens. A wall-clock value is a
// date and time the user sees, carried in the UTC fields of a date-time (what
// the store keeps as START and DUE); a calendar day is local midnight of the
// day a calendar shows.
class WallClock : public QObject
{
    Q_OBJECT

public:
    explicit WallClock(QObject *parent = nullptr);

    // "H:MM": one or two digits of hours below 24, a colon, one or two digits
    // of minutes below 60 ("8:00", "23:5"). Any other text is no time (an
    // invalid QTime); a reader that needs a time takes its default for it.
    static QTime parseTime(const QString &text);

    // Hours and minutes of an "H:MM" text ({hours, minutes}); the editors
    // start from midnight when the text gives no time.
    Q_INVOKABLE static QVariantMap timeOf(const QString &text);
    // The wall-clock value of the calendar day of `day` at the "H:MM" time
    // (midnight when the text gives no time); invalid without a day.
    Q_INVOKABLE static QDateTime atTime(const QVariant &day, const QString &text);

    // The local moment a reminder of the type fires for a wall-clock value;
    // invalid without a value or for an unknown type.
    Q_INVOKABLE static QDateTime reminderTime(const QVariant &value, int type);
    // Whether that reminder would still fire after `now`.
    Q_INVOKABLE static bool reminderAvailable(int type, const QVariant &value, const QVariant &now);
};
