#pragma once

#include "systemcalendarstore.h"

#include <memory>

class SystemCalendarModulePrivate;

// The desktop's calendar store as the program reaches it: its client and the
// client's network, crypto and calendar libraries are a module of their own,
// loaded at the first call instead of with the program, so that a start that
// never exports to the desktop's calendar does not load them.
class SystemCalendarModule : public SystemCalendarStore
{
public:
    SystemCalendarModule();
    ~SystemCalendarModule() override;
    SystemCalendarModule(const SystemCalendarModule &) = delete;
    SystemCalendarModule &operator=(const SystemCalendarModule &) = delete;

    // Whether the session bus has the store's source registry, running or
    // ready to be started; a quick question to the bus only.
    static bool isInstalled();

    // The module's file name, looked for in the library paths of the
    // application (its own folder first) and in the folder the installation
    // puts the program's libraries in.
    static QString fileName();

    bool open(QString *errorText) override;
    QString calendarName() const override;
    bool events(const QString &notesText, QList<Event> *events) override;
    bool createEvent(const QString &event) override;
    bool modifyEvent(const QString &event) override;
    bool removeEvent(const QString &uid) override;
    void cancel() override;
    bool unreachable() const override;

private:
    std::unique_ptr<SystemCalendarModulePrivate> d;
};
