#pragma once

#include <QObject>
#include <QPointer>

#include "signalrelay.h"

// What the window tells the user when a published service reports a
// failure: the updater's, the calendar export's, the list export's and the
// synchronisation's errors become a title and a text for a message dialog.
// The services are handed in by the window and heard by their signals'
// names, so a test may hand in stand-ins.
class ServiceMessages : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject *updater READ updater WRITE setUpdater NOTIFY servicesChanged)
    Q_PROPERTY(QObject *calendar READ calendar WRITE setCalendar NOTIFY servicesChanged)
    Q_PROPERTY(QObject *exporter READ exporter WRITE setExporter NOTIFY servicesChanged)
    Q_PROPERTY(QObject *sync READ sync WRITE setSync NOTIFY servicesChanged)

public:
    explicit ServiceMessages(QObject *parent = nullptr);

    // Opens the folder in the desktop's file manager; says where it is when
    // the desktop cannot.
    Q_INVOKABLE void openFolder(const QString &folder);

    QObject *updater() const;
    void setUpdater(QObject *updater);
    QObject *calendar() const;
    void setCalendar(QObject *calendar);
    QObject *exporter() const;
    void setExporter(QObject *exporter);
    QObject *sync() const;
    void setSync(QObject *sync);

Q_SIGNALS:
    void servicesChanged();
    void messageRequested(const QString &title, const QString &text);
    // The window comes to the front before a calendar sign-in error is said.
    void windowRequested();
    // The account settings open before a password changed elsewhere is said.
    void syncAccountRequested();
    // A message about a file in a folder the user may want to open (openFolder).
    void folderMessageRequested(const QString &title, const QString &text, const QString &folder);

private Q_SLOTS:
    void updaterError(const QString &text);
    void calendarError(const QString &text);
    void exportError(const QString &text);
    void networkError();
    void syncServerError(const QString &title, const QString &text);
    void passwordChangedOutside(const QString &copyPath);

private:
    void replace(QPointer<QObject> &member, QObject *service, const SignalRelay::Routes &routes);

    QPointer<QObject> m_updater;
    QPointer<QObject> m_calendar;
    QPointer<QObject> m_exporter;
    QPointer<QObject> m_sync;
};
