/*
 * Declares a CalendarManager subclass whose reported state lives in its own fields and can be
 * written from tests through Q_PROPERTY setters, and whose action overrides are logged through a
 * CallRecorder. Most redeclared properties share stateChanged as their notify signal. available
 * and unavailableServices share availableChanged, while lastFailure and lastFailureTime share
 * lastFailureChanged.
 */
#pragma once

#include "calendarmanager.h"
#include "callrecorder.h"

// The calendar export as the documents' tests drive it: the tests set its
// state and raise its signals; every call is recorded and no calendar is
// reached.
class FakeCalendarManager : public CalendarManager
{
    Q_OBJECT
    Q_PROPERTY(bool authorized READ isAuthorized WRITE setAuthorized NOTIFY stateChanged)
    Q_PROPERTY(bool accessRevoked READ isAccessRevoked WRITE setAccessRevoked NOTIFY stateChanged)
    Q_PROPERTY(QString lastUsedService READ lastUsedService WRITE setLastUsedService NOTIFY stateChanged)
    Q_PROPERTY(QString accountName READ accountName WRITE setAccountName NOTIFY stateChanged)
    Q_PROPERTY(bool available READ isAvailable WRITE setAvailable NOTIFY availableChanged)
    // Services this build cannot link (their sign-in settings are empty).
    Q_PROPERTY(QVariantList unavailableServices MEMBER m_unavailableServices NOTIFY availableChanged)
    Q_PROPERTY(QString lastFailure READ lastFailure WRITE setLastFailure NOTIFY lastFailureChanged)
    Q_PROPERTY(QDateTime lastFailureTime READ lastFailureTime WRITE setLastFailureTime NOTIFY lastFailureChanged)
    Q_PROPERTY(QVariantList calls READ calls NOTIFY callsChanged)

public:
    explicit FakeCalendarManager(QObject *parent = nullptr);

    bool isAuthorized() const override;
    bool isAccessRevoked() const override;
    QString lastUsedService() const override;
    QString accountName() const override;
    bool exportTaskStates() const override;
    bool exportTasksWithoutStartDate() const override;
    DifferentDatesExportType differentDatesExportType() const override;
    CalendarService calendarService() const override;
    bool isAvailable() const override;
    // Answered from m_unavailableServices alone, independent of m_available.
    bool isServiceAvailable(CalendarService service) const override;
    QString lastFailure() const override;
    QDateTime lastFailureTime() const override;

    // These setters exist only on the fake and back the writable properties above.
    void setAuthorized(bool authorized);
    void setAccessRevoked(bool revoked);
    void setLastUsedService(const QString &service);
    void setAccountName(const QString &name);
    void setAvailable(bool available);
    void setLastFailure(const QString &failure);
    void setLastFailureTime(const QDateTime &time);

    QVariantList calls() const;
    Q_INVOKABLE QVariantList callsOf(const QString &name) const;
    Q_INVOKABLE void reset();

    void sync() override;
    void logout() override;
    void ignoreAccessRevokedWarning() override;
    // These four export-option setters override the base class, and unlike the setters above they
    // have no matching Q_PROPERTY here.
    void setExportTaskStates(bool exportTaskStates) override;
    void setExportTasksWithoutStartDate(bool exportTasksWithoutStartDate) override;
    void setDifferentDatesExportType(CalendarManager::DifferentDatesExportType type) override;
    void setCalendarService(CalendarManager::CalendarService service) override;
    void addExplicitTaskToSync(const QString &taskId) override;

Q_SIGNALS:
    // Any of the state the tests set changed (besides the real signal that
    // tells it): the notify signal of the properties redeclared here.
    void stateChanged();
    // Notify signal of both available and unavailableServices, so listeners re-read both whenever
    // either changes.
    void availableChanged();
    void callsChanged();

private:
    void record(const QString &name, const QVariantList &args = {});

    // Holds the log behind calls and callsOf; reset clears it.
    CallRecorder m_recorder;
    // Defaults are: not authorized, access not revoked, both export flags off, different-dates
    // export set to DoNotExport, no calendar service chosen, and the manager itself available.
    bool m_authorized = false;
    bool m_accessRevoked = false;
    QString m_lastUsedService;
    QString m_accountName;
    bool m_exportTaskStates = false;
    bool m_exportTasksWithoutStartDate = false;
    DifferentDatesExportType m_differentDatesExportType = DoNotExport;
    CalendarService m_calendarService = None;
    bool m_available = true;
    // Written directly through the MEMBER property, which emits availableChanged when a new value
    // differs, and read only by isServiceAvailable.
    QVariantList m_unavailableServices;
    QString m_lastFailure;
    // Stays null until a test sets it.
    QDateTime m_lastFailureTime;
};
