#pragma once

#include "appupdater.h"
#include "calendarmanager.h"
#include "exporthelper.h"
#include "syncmanager.h"

#include <QObject>
#include <QPointer>

// What the window tells the user when a published service reports a
// failure: the updater's, the calendar export's, the list export's and the
// synchronisation's errors become a title and a text for a message dialog.
// The services are handed in by the window.
class ServiceMessages : public QObject
{
    Q_OBJECT
    Q_PROPERTY(AppUpdater *updater READ updater WRITE setUpdater NOTIFY servicesChanged)
    Q_PROPERTY(CalendarManager *calendar READ calendar WRITE setCalendar NOTIFY servicesChanged)
    Q_PROPERTY(ExportHelper *exporter READ exporter WRITE setExporter NOTIFY servicesChanged)
    Q_PROPERTY(SyncManager *sync READ sync WRITE setSync NOTIFY servicesChanged)

public:
    explicit ServiceMessages(QObject *parent = nullptr);

    // Opens the folder in the desktop's file manager; says where it is when
    // the desktop cannot.
    Q_INVOKABLE void openFolder(const QString &folder);

    AppUpdater *updater() const;
    void setUpdater(AppUpdater *updater);
    CalendarManager *calendar() const;
    void setCalendar(CalendarManager *calendar);
    ExportHelper *exporter() const;
    void setExporter(ExportHelper *exporter);
    SyncManager *sync() const;
    void setSync(SyncManager *sync);

Q_SIGNALS:
    void servicesChanged();
    void messageRequested(const QString &title, const QString &text);
    // The window comes to the front before a calendar sign-in error is said.
    void windowRequested();
    // The account settings open before a password changed elsewhere is said.
    void syncAccountRequested();
    // A message about a file in a folder the user may want to open (openFolder).
    void folderMessageRequested(const QString &title, const QString &text, const QString &folder);

private:
    void updaterError(const QString &text);
    void calendarError(const QString &text);
    void exportError(const QString &text);
    void exportNotShown(const QString &filePath);
    void networkError();
    void syncServerError(const QString &title, const QString &text);
    void passwordChangedOutside(const QString &copyPath);
    // Makes `service` the one `member` holds: the previous one is no longer
    // heard. Answers whether a new one is to be heard.
    template<typename Service>
    bool replace(QPointer<Service> &member, Service *service);

    QPointer<AppUpdater> m_updater;
    QPointer<CalendarManager> m_calendar;
    QPointer<ExportHelper> m_exporter;
    QPointer<SyncManager> m_sync;
};
