#pragma once

#include "systemcalendarstore.h"

#include <memory>

class EdsCalendarStorePrivate;

// The system calendar store of the Linux desktop: Evolution Data Server, the
// store behind the desktop's calendar programs, reached through libecal over
// the session bus. Events go into the default calendar of its source registry.
class EdsCalendarStore : public SystemCalendarStore
{
public:
    EdsCalendarStore();
    ~EdsCalendarStore() override;
    EdsCalendarStore(const EdsCalendarStore &) = delete;
    EdsCalendarStore &operator=(const EdsCalendarStore &) = delete;

    bool open(QString *errorText) override;
    QString calendarName() const override;
    bool events(const QString &notesText, QList<Event> *events) override;
    bool createEvent(const QString &event) override;
    bool modifyEvent(const QString &event) override;
    bool removeEvent(const QString &uid) override;
    void cancel() override;
    bool unreachable() const override;

private:
    std::unique_ptr<EdsCalendarStorePrivate> d;
};
