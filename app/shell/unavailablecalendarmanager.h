/*
 * Declares the calendar manager's interface as Qt properties, enums, slots and signals for
 * documents to bind to. The link state has only getters and notify signals, the three export
 * options are read-write, and available is CONSTANT. The stored state lives in
 * UnavailableCalendarManagerPrivate, reached through d.
 */
#pragma once

#include <QObject>
#include <QString>

#include <memory>

// Only declared here; the unique_ptr member needs it complete only where the manager is
// constructed and destroyed.
class UnavailableCalendarManagerPrivate;

// Published as "CalendarManager" until the calendar export is part of the
// program: the documents bind to the same properties, no calendar can be
// linked, and any attempt says that the export is not available.
class UnavailableCalendarManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(CalendarService calendarService READ calendarService WRITE setCalendarService NOTIFY calendarServiceChanged)
    Q_PROPERTY(bool authorized READ isAuthorized NOTIFY authorizedChanged)
    Q_PROPERTY(bool accessRevoked READ isAccessRevoked NOTIFY accessRevokedChanged)
    Q_PROPERTY(QString lastUsedService READ lastUsedService NOTIFY lastUsedServiceChanged)
    Q_PROPERTY(QString accountName READ accountName NOTIFY accountNameChanged)
    Q_PROPERTY(bool exportTasksWithoutStartDate READ exportTasksWithoutStartDate WRITE setExportTasksWithoutStartDate NOTIFY exportTasksWithoutStartDateChanged)
    Q_PROPERTY(DifferentDatesExportType differentDatesExportType READ differentDatesExportType WRITE setDifferentDatesExportType NOTIFY differentDatesExportTypeChanged)
    Q_PROPERTY(bool exportTaskStates READ exportTaskStates WRITE setExportTaskStates NOTIFY exportTaskStatesChanged)
    Q_PROPERTY(bool available READ isAvailable CONSTANT)

public:
    // Registered with Q_ENUM so documents can use the names; None is the only value
    // calendarService returns.
    enum CalendarService { None = 0, GoogleCalendar = 1, ICloudCalendar = 2, OutlookCalendar = 3 };
    Q_ENUM(CalendarService)
    enum DifferentDatesExportType { DoNotExport = 0, ExportAsIs = 1, ExportAsAllDayEvent = 2 };
    Q_ENUM(DifferentDatesExportType)

    explicit UnavailableCalendarManager(QObject *parent = nullptr);
    // Defined in the source file rather than inline, because the private class is incomplete here.
    ~UnavailableCalendarManager() override;

    CalendarService calendarService() const;
    // Choosing a service reports the error and keeps None.
    void setCalendarService(CalendarService service);
    bool isAuthorized() const;
    bool isAccessRevoked() const;
    QString lastUsedService() const;
    QString accountName() const;
    // The export options are kept for the run only.
    bool exportTasksWithoutStartDate() const;
    void setExportTasksWithoutStartDate(bool exportTasks);
    DifferentDatesExportType differentDatesExportType() const;
    void setDifferentDatesExportType(DifferentDatesExportType type);
    bool exportTaskStates() const;
    void setExportTaskStates(bool exportStates);
    // Fixed to false, so a binding on available never needs to be read again.
    bool isAvailable() const;

public Q_SLOTS:
    void sync();
    void logout();
    void ignoreAccessRevokedWarning();
    void addExplicitTaskToSync(const QString &taskId);

Q_SIGNALS:
    void calendarServiceChanged();
    // These carry a value but this class never emits them, since the values they would announce do
    // not change.
    void authorizedChanged(bool authorized);
    void accessRevokedChanged(bool accessRevoked);
    void lastUsedServiceChanged(const QString &lastUsedService);
    void accountNameChanged(const QString &accountName);
    void exportTasksWithoutStartDateChanged();
    void differentDatesExportTypeChanged();
    void exportTaskStatesChanged();
    // Emitted with a translated text when a service other than None is chosen.
    void error(const QString &errorText);

private:
    // Sole owner of the export options.
    std::unique_ptr<UnavailableCalendarManagerPrivate> d;
};
