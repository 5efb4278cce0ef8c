#pragma once

#include "basecalendar.h"

#include <QByteArray>

#include <memory>

class ICloudCalendarPrivate;
class SystemCalendarStore;

// The backend of the desktop's own calendar store, shown as "System calendar":
// events go into the store's default calendar. The store keeps no grant of
// ours: the backend is authorized once the store has said that calendar
// exists and can be written (a request for access or a scan asks it), and
// unlinking changes nothing in the store. Before each run it reads every
// event that carries its marker, whatever its dates.
//
// Store calls run off the GUI thread, none when the backend is made; the
// backend waits for them in a nested event loop, at most its time limit, so a
// store that does not answer fails the call instead of freezing the window.
class ICloudCalendar : public BaseCalendar
{
    Q_OBJECT

public:
    explicit ICloudCalendar(QObject *parent);
    // Tests give their own store and time limit (milliseconds).
    ICloudCalendar(std::shared_ptr<SystemCalendarStore> store, int timeLimit, QObject *parent);
    ~ICloudCalendar() override;

    // Whether the desktop offers the store at all.
    static bool isStoreInstalled();

    // The VEVENT written for a task's event data with the given UID. Its
    // wall-clock times are read in the zone named zoneId (an IANA name; "UTC"
    // writes them as instants); reminders are fixed instants.
    static QString eventText(const QVariantMap &event, const QList<int> &startReminders, const QList<int> &dueReminders,
                             const QString &uid, const QByteArray &zoneId);

    bool isAuthorized() const override;
    void requestAccess() override;
    void prepareForSync() override;
    QString accountName() const override;
    bool createEvent(const QVariantMap &event, const QList<int> &startReminders,
                     const QList<int> &dueReminders) override;
    bool updateEvent(const QVariantMap &event, const QList<int> &startReminders,
                     const QList<int> &dueReminders) override;
    bool deleteEvent(const QString &taskId) override;

private:
    friend class ICloudCalendarPrivate;
    std::unique_ptr<ICloudCalendarPrivate> d;
};
