/*
 * Runs the main window's start once from run(): session usage events, then a fatal message for
 * each failed store or control server. Without a fatal error it goes on to synchronisation and to
 * the welcome, what's new or the update check, and last to the passcode popup. Services are
 * reached only through QObject properties read by name and ServiceCall calls by method name.
 * Popups go through m_popups and quitting through m_gui.
 */
#include "windowstart.h"

#include "servicecall.h"

#include <QDateTime>

WindowStart::WindowStart(QObject *parent)
    : QObject(parent)
{
}

bool WindowStart::fatalError() const
{
    return m_fatalError;
}

bool WindowStart::followingObjects() const
{
    return m_ran && !m_fatalError;
}

bool WindowStart::followingTasks() const
{
    return m_ran;
}

// False both without settings and when the property is missing or does not convert, since an
// invalid QVariant's toBool() is false; e.g. settings without a "subscribeNews" property answer
// false.
bool WindowStart::setting(const char *name) const
{
    return m_settings && m_settings->property(name).toBool();
}

void WindowStart::sendSessionEvents()
{
    if (m_firstLaunch)
        ServiceCall::call(m_analytics, "sendEvent", {QStringLiteral("SESSION"), QStringLiteral("FIRST_LAUNCH")});
    ServiceCall::call(m_analytics, "sendEvent", {QStringLiteral("SESSION"), QStringLiteral("START")});
    // An empty or missing clientLogin ends here, after the one or two session events.
    if (!m_settings || m_settings->property("clientLogin").toString().isEmpty())
        return;
    // The requests of an account that the server has not had yet.
    if (!setting("authRequestSent") && m_settings->property("firstLaunchDateTime").toDateTime().isValid())
        ServiceCall::call(m_analytics, "sendAuthEvent");
    if (!setting("legacyAuthRequestSent") && m_settings->property("legacyFirstLaunchDateTime").toDateTime().isValid())
        ServiceCall::call(m_analytics, "sendLegacyAuthEvent");
    if (setting("subscribeNews") && !setting("subscribeNewsRequestSent"))
        ServiceCall::call(m_analytics, "sendSubscribeNewsRequest");
}

void WindowStart::run()
{
    sendSessionEvents();
    bool fatal = false;
    // A missing store and one whose connected property reads false are treated alike.
    if (!m_store || !m_store->property("connected").toBool()) {
        // The store names the case, the file and what the user can do.
        const QString problem = m_store ? m_store->property("connectionErrorString").toString() : QString();
        Q_EMIT fatalMessageRequested(tr("Database Error"),
                                     !problem.isEmpty() ? problem
                                                        : tr("Unable to deploy database. Please contact the "
                                                             "application's support team for more information. The "
                                                             "application will be closed."));
        fatal = true;
    }
    if (!m_serverActive) {
        Q_EMIT fatalMessageRequested(tr("Application Error"),
                                     !m_serverError.isEmpty() ? m_serverError
                                                              : tr("Unable to start application. Please contact the "
                                                                   "application's support team for more information. "
                                                                   "The application will be closed."));
        fatal = true;
    }
    // Set before ranChanged so that fatalError and followingObjects read the new state.
    m_fatalError = fatal;
    if (!fatal)
        ServiceCall::call(m_triggers, "syncOrExportCalendar");
    m_ran = true;
    Q_EMIT ranChanged();
    if (!fatal) {
        // The MANUALS WATCH event is sent only when showWelcomeWizard answers a non-null object.
        if (!setting("showWelcomeScreen"))
            whatsNewOrUpdateCheck();
        else if (ServiceCall::call(m_popups, "showWelcomeWizard").value<QObject *>())
            ServiceCall::call(m_analytics, "sendEvent", {QStringLiteral("MANUALS"), QStringLiteral("WATCH")});
    }
    // Asked for after the fatal check, whatever its outcome.
    if (m_passcodes && m_passcodes->property("isPasscodeSet").toBool())
        ServiceCall::call(m_popups, "showCheckPasscodePopup");
}

void WindowStart::whatsNewOrUpdateCheck()
{
    if (!m_firstLaunch && m_showWhatsNew)
        ServiceCall::call(m_popups, "showWhatsNewPopup");
    else
        ServiceCall::call(m_updater, "check");
}

void WindowStart::fatalMessageAnswered()
{
    // Quits only when the window's visible property reads true; without a window nothing is asked.
    if (m_window && m_window->property("visible").toBool())
        ServiceCall::call(m_gui, "quit");
}
