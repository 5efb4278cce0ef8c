/*
 * Turns failures reported by the updater, calendar, exporter and synchronisation services into
 * message requests for the window. Each setter hands the new service and a table of
 * signal-name-to-slot routes to SignalRelay::replace, which drops the old service's connections
 * and hears the new one. The single servicesChanged notifies all four properties, and only when
 * the held object changes. The slots emit messageRequested, in two cases after windowRequested or
 * syncAccountRequested. openFolder falls back to a message when the desktop cannot open the
 * folder.
 */
#include "servicemessages.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

ServiceMessages::ServiceMessages(QObject *parent)
    : QObject(parent)
{
}

void ServiceMessages::replace(QPointer<QObject> &member, QObject *service, const SignalRelay::Routes &routes)
{
    // Setting the same service again changes nothing, so it is neither connected twice nor
    // announced.
    if (SignalRelay::replace(member, service, this, routes))
        Q_EMIT servicesChanged();
}

QObject *ServiceMessages::updater() const
{
    return m_updater;
}

void ServiceMessages::setUpdater(QObject *updater)
{
    // The updater and sync both route networkError to the same slot, so either gives the same
    // text.
    replace(m_updater, updater, {{"networkError", "networkError()"}, {"error", "updaterError(QString)"}});
}

QObject *ServiceMessages::calendar() const
{
    return m_calendar;
}

void ServiceMessages::setCalendar(QObject *calendar)
{
    replace(m_calendar, calendar, {{"error", "calendarError(QString)"}});
}

QObject *ServiceMessages::exporter() const
{
    return m_exporter;
}

void ServiceMessages::setExporter(QObject *exporter)
{
    replace(m_exporter, exporter, {{"error", "exportError(QString)"}});
}

QObject *ServiceMessages::sync() const
{
    return m_sync;
}

void ServiceMessages::setSync(QObject *sync)
{
    replace(m_sync, sync,
            {{"networkError", "networkError()"},
             {"serverError", "syncServerError(QString,QString)"},
             {"passwordChangedOutside", "passwordChangedOutside(QString)"}});
}

void ServiceMessages::updaterError(const QString &text)
{
    Q_EMIT messageRequested(tr("Update error"), text);
}

void ServiceMessages::calendarError(const QString &text)
{
    // Emitted before the message, so the window is in front when the dialog appears.
    Q_EMIT windowRequested();
    Q_EMIT messageRequested(tr("Authorization error"), text);
}

void ServiceMessages::exportError(const QString &text)
{
    Q_EMIT messageRequested(tr("Export error"), text);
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
    // The account settings are requested before either of the two messages below.
    Q_EMIT syncAccountRequested();
    // An empty path means no copy of the data was kept, so the plain message is given and no
    // folder is offered.
    if (copyPath.isEmpty()) {
        Q_EMIT messageRequested(tr("Sync error"),
                                tr("It seems like you changed your password on another device. Please login to your "
                                   "account with the new password."));
        return;
    }
    // The folder offered is the copy's directory: a copy at data/old/copy.db gives the absolute
    // path of data/old.
    Q_EMIT folderMessageRequested(tr("Sync error"),
                                  tr("It seems like you changed your password on another device. Please login to "
                                     "your account with the new password. A copy of your data from before the "
                                     "logout is kept in the file %1.")
                                      .arg(QDir::toNativeSeparators(copyPath)),
                                  QFileInfo(copyPath).absolutePath());
}

void ServiceMessages::openFolder(const QString &folder)
{
    // openUrl answers false when the desktop cannot open the folder. Only then is its path shown
    // in a message.
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
        return;
    Q_EMIT messageRequested(tr("Open Folder"),
                            tr("The folder could not be opened. It is at %1.").arg(QDir::toNativeSeparators(folder)));
}
