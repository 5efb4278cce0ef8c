#pragma once

#include "databasehandler.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class BaseCalendar;
class CalendarClock;
class CalendarManagerPrivate;
class NotificationManager;

// Links one calendar service, keeps the export options in "calendar.ini" and
// exports dated tasks to the linked calendar as events.
class CalendarManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool authorized READ isAuthorized NOTIFY authorizedChanged)
    Q_PROPERTY(bool accessRevoked READ isAccessRevoked NOTIFY accessRevokedChanged)
    Q_PROPERTY(QString lastUsedService READ lastUsedService NOTIFY lastUsedServiceChanged)
    Q_PROPERTY(QString accountName READ accountName NOTIFY accountNameChanged)
    Q_PROPERTY(bool exportTaskStates READ exportTaskStates WRITE setExportTaskStates NOTIFY exportTaskStatesChanged)
    Q_PROPERTY(bool exportTasksWithoutStartDate READ exportTasksWithoutStartDate WRITE setExportTasksWithoutStartDate
                   NOTIFY exportTasksWithoutStartDateChanged)
    Q_PROPERTY(DifferentDatesExportType differentDatesExportType READ differentDatesExportType WRITE
                   setDifferentDatesExportType NOTIFY differentDatesExportTypeChanged)
    Q_PROPERTY(
        CalendarService calendarService READ calendarService WRITE setCalendarService NOTIFY calendarServiceChanged)
    // Whether this build can link any calendar service at all.
    Q_PROPERTY(bool available READ isAvailable CONSTANT)
    // Why the last export run stopped, in words; empty when it finished.
    Q_PROPERTY(QString lastFailure READ lastFailure NOTIFY lastFailureChanged)
    Q_PROPERTY(QDateTime lastFailureTime READ lastFailureTime NOTIFY lastFailureChanged)

public:
    enum CalendarService { None = 0, GoogleCalendar = 1, ICloudCalendar = 2, OutlookCalendar = 3 };
    Q_ENUM(CalendarService)
    // What becomes of a task whose start and due times fall on different dates.
    enum DifferentDatesExportType { DoNotExport = 0, ExportAsIs = 1, ExportAsAllDayEvent = 2 };
    Q_ENUM(DifferentDatesExportType)

    // The backends this build offers. A service is available when its client
    // credentials are configured; create gives its backend with the given
    // parent, or none when it is not available.
    struct Backends
    {
        std::function<bool(CalendarService service)> available;
        std::function<BaseCalendar *(CalendarService service, QObject *parent)> create;
    };
    // What the program offers: the web calendars whose client identifier is configured, and
    // the desktop's calendar store where the desktop has one.
    static Backends builtInBackends();

    // "calendar.ini" in the application data folder.
    static QString settingsPath();

    // How long after a run that stopped the next one starts by itself, when
    // the service named no time.
    static constexpr int RetryDelay = 5 * 60 * 1000;
    // How many written events a run has the store record at a time, off the
    // window's thread.
    static constexpr int ReportBatch = 20;

    // Exports the tasks of store and keeps its calendar bookkeeping.
    CalendarManager(const Backends &backends, NotificationManager *notifications, QObject *parent = nullptr,
                    DatabaseHandler *store = DatabaseHandler::instance());
    ~CalendarManager() override;

    virtual bool isAuthorized() const;
    virtual bool isAccessRevoked() const;
    virtual QString lastUsedService() const;
    virtual QString accountName() const;
    virtual bool exportTaskStates() const;
    virtual bool exportTasksWithoutStartDate() const;
    virtual DifferentDatesExportType differentDatesExportType() const;
    virtual CalendarService calendarService() const;
    virtual bool isAvailable() const;
    Q_INVOKABLE virtual bool isServiceAvailable(CalendarService service) const;
    virtual QString lastFailure() const;
    virtual QDateTime lastFailureTime() const;
    // The clock the next run after a failure is timed by.
    void setClock(std::shared_ptr<CalendarClock> clock);

Q_SIGNALS:
    void authorizedChanged(bool authorized);
    void accessRevokedChanged(bool revoked);
    void lastUsedServiceChanged(const QString &serviceName);
    void accountNameChanged(const QString &accountName);
    void exportTaskStatesChanged(bool exportTaskStates);
    void exportTasksWithoutStartDateChanged(bool exportTasksWithoutStartDate);
    void differentDatesExportTypeChanged(CalendarManager::DifferentDatesExportType type);
    void error(const QString &errorText);
    void calendarServiceChanged(CalendarManager::CalendarService service);
    // Relayed from the current backend: the program may come back to the front.
    void signInFinished();
    void lastFailureChanged();

public Q_SLOTS:
    virtual void sync();
    virtual void logout();
    virtual void ignoreAccessRevokedWarning();
    virtual void setExportTaskStates(bool exportTaskStates);
    virtual void setExportTasksWithoutStartDate(bool exportTasksWithoutStartDate);
    virtual void setDifferentDatesExportType(CalendarManager::DifferentDatesExportType type);
    virtual void setCalendarService(CalendarManager::CalendarService service);
    virtual void addExplicitTaskToSync(const QString &taskId);

private:
    std::unique_ptr<CalendarManagerPrivate> d;
};
