/*
 * Stands in for the calendar export. Tests set its authorization, account, export options and
 * availability through setters, and its sync, logout and warning actions are only logged. Most
 * setters skip an unchanged value and otherwise emit the base class's specific signal followed by
 * stateChanged. setAvailable emits only availableChanged, and the two failure setters always emit
 * lastFailureChanged.
 */
#include "fakecalendarmanager.h"

#include "notificationmanager.h"

namespace {

// No backend: the real part links nothing.
CalendarManager::Backends noBackends()
{
    // The first function answers false for every service and the second returns a null calendar
    // for every service, so the base class is given nothing it could link.
    return {[](CalendarManager::CalendarService) { return false; },
            [](CalendarManager::CalendarService, QObject *) -> BaseCalendar * { return nullptr; }};
}

} // namespace

// Hands the base constructor these empty backends and the NotificationManager singleton.
FakeCalendarManager::FakeCalendarManager(QObject *parent)
    : CalendarManager(noBackends(), NotificationManager::instance(), parent)
{
}

bool FakeCalendarManager::isAuthorized() const
{
    return m_authorized;
}

bool FakeCalendarManager::isAccessRevoked() const
{
    return m_accessRevoked;
}

QString FakeCalendarManager::lastUsedService() const
{
    return m_lastUsedService;
}

QString FakeCalendarManager::accountName() const
{
    return m_accountName;
}

bool FakeCalendarManager::exportTaskStates() const
{
    return m_exportTaskStates;
}

bool FakeCalendarManager::exportTasksWithoutStartDate() const
{
    return m_exportTasksWithoutStartDate;
}

CalendarManager::DifferentDatesExportType FakeCalendarManager::differentDatesExportType() const
{
    return m_differentDatesExportType;
}

CalendarManager::CalendarService FakeCalendarManager::calendarService() const
{
    return m_calendarService;
}

bool FakeCalendarManager::isAvailable() const
{
    return m_available;
}

bool FakeCalendarManager::isServiceAvailable(CalendarService service) const
{
    // Membership is tested on QVariant(int(service)), so the list holds the enum's numeric values.
    // An empty list makes every service available, whatever isAvailable reports.
    return !m_unavailableServices.contains(QVariant(int(service)));
}

void FakeCalendarManager::setAuthorized(bool authorized)
{
    if (m_authorized == authorized)
        return;
    m_authorized = authorized;
    Q_EMIT authorizedChanged(authorized);
    Q_EMIT stateChanged();
}

void FakeCalendarManager::setAccessRevoked(bool revoked)
{
    if (m_accessRevoked == revoked)
        return;
    m_accessRevoked = revoked;
    Q_EMIT accessRevokedChanged(revoked);
    Q_EMIT stateChanged();
}

void FakeCalendarManager::setLastUsedService(const QString &service)
{
    if (m_lastUsedService == service)
        return;
    m_lastUsedService = service;
    Q_EMIT lastUsedServiceChanged(service);
    Q_EMIT stateChanged();
}

void FakeCalendarManager::setAccountName(const QString &name)
{
    if (m_accountName == name)
        return;
    m_accountName = name;
    Q_EMIT accountNameChanged(name);
    Q_EMIT stateChanged();
}

// Unlike the other state setters, this one emits only availableChanged, which is also the notify
// signal of unavailableServices.
void FakeCalendarManager::setAvailable(bool available)
{
    if (m_available == available)
        return;
    m_available = available;
    Q_EMIT availableChanged();
}

QVariantList FakeCalendarManager::calls() const
{
    return m_recorder.calls();
}

QVariantList FakeCalendarManager::callsOf(const QString &name) const
{
    return m_recorder.callsOf(name);
}

QString FakeCalendarManager::lastFailure() const
{
    return m_lastFailure;
}

QDateTime FakeCalendarManager::lastFailureTime() const
{
    return m_lastFailureTime;
}

// There is no equality check, so setting the same text still emits lastFailureChanged, the signal
// it shares with lastFailureTime.
void FakeCalendarManager::setLastFailure(const QString &failure)
{
    m_lastFailure = failure;
    Q_EMIT lastFailureChanged();
}

void FakeCalendarManager::setLastFailureTime(const QDateTime &time)
{
    m_lastFailureTime = time;
    Q_EMIT lastFailureChanged();
}

void FakeCalendarManager::reset()
{
    m_recorder.reset();
    Q_EMIT callsChanged();
}

// Every logged action passes through here, so callsChanged fires once per call, after the entry is
// in the log.
void FakeCalendarManager::record(const QString &name, const QVariantList &args)
{
    m_recorder.record(name, args);
    Q_EMIT callsChanged();
}

void FakeCalendarManager::sync()
{
    record(QStringLiteral("sync"));
}

void FakeCalendarManager::logout()
{
    record(QStringLiteral("logout"));
}

void FakeCalendarManager::ignoreAccessRevokedWarning()
{
    record(QStringLiteral("ignoreAccessRevokedWarning"));
}

// This overrides a base setter, so when the code under test changes the option, the fake's state
// and signals change and nothing is logged as a call.
void FakeCalendarManager::setExportTaskStates(bool exportTaskStates)
{
    if (m_exportTaskStates == exportTaskStates)
        return;
    m_exportTaskStates = exportTaskStates;
    Q_EMIT exportTaskStatesChanged(exportTaskStates);
    Q_EMIT stateChanged();
}

void FakeCalendarManager::setExportTasksWithoutStartDate(bool exportTasksWithoutStartDate)
{
    if (m_exportTasksWithoutStartDate == exportTasksWithoutStartDate)
        return;
    m_exportTasksWithoutStartDate = exportTasksWithoutStartDate;
    Q_EMIT exportTasksWithoutStartDateChanged(exportTasksWithoutStartDate);
    Q_EMIT stateChanged();
}

void FakeCalendarManager::setDifferentDatesExportType(CalendarManager::DifferentDatesExportType type)
{
    if (m_differentDatesExportType == type)
        return;
    m_differentDatesExportType = type;
    Q_EMIT differentDatesExportTypeChanged(type);
    Q_EMIT stateChanged();
}

void FakeCalendarManager::setCalendarService(CalendarManager::CalendarService service)
{
    if (m_calendarService == service)
        return;
    m_calendarService = service;
    Q_EMIT calendarServiceChanged(service);
    Q_EMIT stateChanged();
}

// The task id is the only logged argument, and no state of the fake changes.
void FakeCalendarManager::addExplicitTaskToSync(const QString &taskId)
{
    record(QStringLiteral("addExplicitTaskToSync"), {taskId});
}
