/*
 * Turns the failures that four services report into requests for the window to show a message.
 * Each setter hands the new service to replace(), which goes through replaceHeldService and
 * announces servicesChanged. The setter connects the service's error signals to the private slots
 * only when replace() says there is a service to hear. Each slot emits messageRequested with a
 * title and text, some first emitting windowRequested or syncAccountRequested. A message about a
 * kept data copy goes out as folderMessageRequested, whose folder the window can pass back to
 * openFolder().
 */
#include "servicemessages.h"

#include "heldservice.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

ServiceMessages::ServiceMessages(QObject *parent) : QObject(parent)
{
}

template<typename Service>
bool ServiceMessages::replace(QPointer<Service> &member, Service *service)
{
    // When replaceHeldService answers false, servicesChanged is not emitted and the setter
    // connects nothing.
    if (!replaceHeldService(member, service, this))
        return false;
    Q_EMIT servicesChanged();
    // A null service still sends servicesChanged but leaves the setter nothing to connect.
    return service != nullptr;
}

AppUpdater *ServiceMessages::updater() const
{
    return m_updater;
}

void ServiceMessages::setUpdater(AppUpdater *updater)
{
    if (!replace(m_updater, updater))
        return;
    connect(updater, &AppUpdater::networkError, this, &ServiceMessages::networkError);
    connect(updater, &AppUpdater::error, this, &ServiceMessages::updaterError);
}

CalendarManager *ServiceMessages::calendar() const
{
    return m_calendar;
}

void ServiceMessages::setCalendar(CalendarManager *calendar)
{
    if (replace(m_calendar, calendar))
        connect(calendar, &CalendarManager::error, this, &ServiceMessages::calendarError);
}

ExportHelper *ServiceMessages::exporter() const
{
    return m_exporter;
}

void ServiceMessages::setExporter(ExportHelper *exporter)
{
    if (!replace(m_exporter, exporter))
        return;
    connect(exporter, &ExportHelper::error, this, &ServiceMessages::exportError);
    connect(exporter, &ExportHelper::folderNotOpened, this, &ServiceMessages::exportNotShown);
}

SyncManager *ServiceMessages::sync() const
{
    return m_sync;
}

void ServiceMessages::setSync(SyncManager *sync)
{
    if (!replace(m_sync, sync))
        return;
    // The updater and sync share this slot, so both give the user the same network text.
    connect(sync, &SyncManager::networkError, this, &ServiceMessages::networkError);
    connect(sync, &SyncManager::serverError, this, &ServiceMessages::syncServerError);
    connect(sync, &SyncManager::passwordChangedOutside, this, &ServiceMessages::passwordChangedOutside);
}

void ServiceMessages::updaterError(const QString &text)
{
    Q_EMIT messageRequested(tr("Update error"), text);
}

void ServiceMessages::calendarError(const QString &text)
{
    Q_EMIT windowRequested();
    Q_EMIT messageRequested(tr("Authorization error"), text);
}

void ServiceMessages::exportError(const QString &text)
{
    Q_EMIT messageRequested(tr("Export error"), text);
}

void ServiceMessages::exportNotShown(const QString &filePath)
{
    // The file path is shown in the platform's separators so the user can find the saved file.
    Q_EMIT messageRequested(tr("Export to PDF"), tr("Saved to %1").arg(QDir::toNativeSeparators(filePath)));
}

void ServiceMessages::networkError()
{
    Q_EMIT messageRequested(tr("Network error"),
                            tr("The server could not be reached. Make sure the internet connection is working and "
                               "try again."));
}

void ServiceMessages::syncServerError(const QString &title, const QString &text)
{
    Q_EMIT messageRequested(title, text);
}

void ServiceMessages::passwordChangedOutside(const QString &copyPath)
{
    // Emitted in both branches, before either message.
    Q_EMIT syncAccountRequested();
    // An empty copyPath gives the plain message; otherwise the folder offered is the copy's
    // directory, e.g. "/tmp/a/copy.db" gives "/tmp/a".
    if (copyPath.isEmpty()) {
        Q_EMIT messageRequested(tr("Sync error"),
                                tr("It seems like you changed your password on another device. Please login to your "
                                   "account with the new password."));
        return;
    }
    Q_EMIT folderMessageRequested(tr("Sync error"),
                                  tr("It seems like you changed your password on another device. Please login to "
                                     "your account with the new password. A copy of your data from before the "
                                     "logout is kept in the file %1.")
                                      .arg(QDir::toNativeSeparators(copyPath)),
                                  QFileInfo(copyPath).absolutePath());
}

void ServiceMessages::openFolder(const QString &folder)
{
    // When the desktop cannot open the folder, the message tells the user where it is.
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
        return;
    Q_EMIT messageRequested(tr("Open Folder"),
                            tr("The folder could not be opened. It is at %1.").arg(QDir::toNativeSeparators(folder)));
}
