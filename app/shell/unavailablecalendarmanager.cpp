/*
 * Implements the calendar manager with every link query fixed: no service, not authorized, no
 * revoked access, no account, not available. Only the three export options are stored, in a
 * private object created with the manager, and their setters emit a change on every call, even
 * when the value is the same. Asking for any service other than None logs a warning and emits
 * error, and the sync, logout and warning slots do nothing.
 */
#include "unavailablecalendarmanager.h"

#include "logger.h"

// Holds the export options; these initial values are what documents read before any setter runs.
class UnavailableCalendarManagerPrivate
{
public:
    bool exportTasksWithoutStartDate = true;
    UnavailableCalendarManager::DifferentDatesExportType differentDatesExportType =
        UnavailableCalendarManager::DoNotExport;
    bool exportTaskStates = true;
};

UnavailableCalendarManager::UnavailableCalendarManager(QObject *parent)
    : QObject(parent), d(std::make_unique<UnavailableCalendarManagerPrivate>())
{
}

// Defined here, where the private class is complete, so the unique_ptr can delete it.
UnavailableCalendarManager::~UnavailableCalendarManager() = default;

UnavailableCalendarManager::CalendarService UnavailableCalendarManager::calendarService() const
{
    // Never changes, whatever was passed to setCalendarService.
    return None;
}

void UnavailableCalendarManager::setCalendarService(CalendarService service)
{
    // Setting None, the value already read, is silent.
    if (service == None)
        return;
    QLOG_WARN() << "Calendar export is not available";
    Q_EMIT error(tr("Calendar export is not available."));
    // Bindings that moved with the user's choice go back to None.
    Q_EMIT calendarServiceChanged();
}

bool UnavailableCalendarManager::isAuthorized() const
{
    return false;
}

bool UnavailableCalendarManager::isAccessRevoked() const
{
    return false;
}

QString UnavailableCalendarManager::lastUsedService() const
{
    return QString();
}

QString UnavailableCalendarManager::accountName() const
{
    return QString();
}

bool UnavailableCalendarManager::exportTasksWithoutStartDate() const
{
    return d->exportTasksWithoutStartDate;
}

void UnavailableCalendarManager::setExportTasksWithoutStartDate(bool exportTasks)
{
    d->exportTasksWithoutStartDate = exportTasks;
    Q_EMIT exportTasksWithoutStartDateChanged();
}

UnavailableCalendarManager::DifferentDatesExportType UnavailableCalendarManager::differentDatesExportType() const
{
    return d->differentDatesExportType;
}

void UnavailableCalendarManager::setDifferentDatesExportType(DifferentDatesExportType type)
{
    d->differentDatesExportType = type;
    Q_EMIT differentDatesExportTypeChanged();
}

bool UnavailableCalendarManager::exportTaskStates() const
{
    return d->exportTaskStates;
}

void UnavailableCalendarManager::setExportTaskStates(bool exportStates)
{
    d->exportTaskStates = exportStates;
    Q_EMIT exportTaskStatesChanged();
}

bool UnavailableCalendarManager::isAvailable() const
{
    return false;
}

// Nothing is linked, so there is nothing to export or to sign out of.
void UnavailableCalendarManager::sync()
{
}

void UnavailableCalendarManager::logout()
{
}

void UnavailableCalendarManager::ignoreAccessRevokedWarning()
{
}

void UnavailableCalendarManager::addExplicitTaskToSync(const QString &taskId)
{
    Q_UNUSED(taskId)
}
