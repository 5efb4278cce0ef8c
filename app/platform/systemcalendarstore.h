#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

// The desktop's own calendar store, as the system calendar backend uses it:
// its default calendar, the events whose notes carry a text, and writing events given
// as iCalendar VEVENT text. Every call blocks until the store has answered, so
// the backend makes them off the GUI thread; cancel() (from any thread) makes
// the call in progress give up.
class SystemCalendarStore
{
public:
    struct Event
    {
        QString uid;
        // The first start of the event (of a series: its first occurrence).
        QDateTime start;
        QString description;
        // The whole component as iCalendar text.
        QString text;
    };

    virtual ~SystemCalendarStore() = default;

    // Opens the store's default calendar. False, with the reason, when there is
    // no store, no default calendar or a read-only one.
    virtual bool open(QString *errorText) = 0;
    // The name of the calendar open() opened.
    virtual QString calendarName() const = 0;
    // The events whose notes contain the text, whenever they occur (every
    // event for an empty text); false when the store failed.
    virtual bool events(const QString &notesText, QList<Event> *events) = 0;
    // Writes a VEVENT: a new event, or the one of the same UID rewritten whole
    // (a series with all its occurrences). A rewrite of an event the calendar
    // no longer holds (removed meanwhile) writes it again, once, as new.
    virtual bool createEvent(const QString &event) = 0;
    virtual bool modifyEvent(const QString &event) = 0;
    // Removes the event of the UID, a series with all its occurrences.
    virtual bool removeEvent(const QString &uid) = 0;
    virtual void cancel() = 0;
    // The last call failed because the store could not be reached, also
    // after its connection was opened again.
    virtual bool unreachable() const = 0;
};
