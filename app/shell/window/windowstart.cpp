/*
 * Runs the main window's start once, when the document calls run(). It sends the session's usage
 * events and asks for one fatal message for each failed service, the store and the control server.
 * Only without a fatal error does it start synchronisation and ask for the welcome, or for the
 * what's-new or update step. The passcode check is asked for whether or not a fatal error came.
 * fatalError, followingObjects and followingTasks are read from the flags run() leaves and are
 * announced by ranChanged.
 */
#include "windowstart.h"

#include <QDateTime>

WindowStart::WindowStart(QObject *parent) : QObject(parent)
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

void WindowStart::sendSessionEvents()
{
    // Without analytics nothing is sent; with it, a first launch sends FIRST_LAUNCH before START.
    if (!m_analytics)
        return;
    if (m_firstLaunch)
        m_analytics->sendEvent(QStringLiteral("SESSION"), QStringLiteral("FIRST_LAUNCH"));
    m_analytics->sendEvent(QStringLiteral("SESSION"), QStringLiteral("START"));
    // Without settings, or with an empty clientLogin, only the one or two session events go out.
    if (!m_settings || m_settings->clientLogin().isEmpty())
        return;
    // The requests of an account that the server has not had yet.
    if (!m_settings->authRequestSent() && m_settings->firstLaunchDateTime().isValid())
        m_analytics->sendAuthEvent();
    if (!m_settings->legacyAuthRequestSent() && m_settings->legacyFirstLaunchDateTime().isValid())
        m_analytics->sendLegacyAuthEvent();
    if (m_settings->subscribeNews() && !m_settings->subscribeNewsRequestSent())
        m_analytics->sendSubscribeNewsRequest();
}

void WindowStart::run()
{
    sendSessionEvents();
    bool fatal = false;
    if (!m_store || !m_store->isConnected()) {
        // The store names the case, the file and what the user can do.
        const QString problem = m_store ? m_store->connectionErrorString() : QString();
        Q_EMIT fatalMessageRequested(tr("Database Error"),
                                     !problem.isEmpty() ? problem
                                                        : tr("Unable to deploy database. Please contact the "
                                                             "application's support team for more information. The "
                                                             "application will be closed."));
        fatal = true;
    }
    // m_serverActive starts true, so a document that never sets it gets no server message; both
    // messages can be asked for in one run.
    if (!m_serverActive) {
        Q_EMIT fatalMessageRequested(tr("Application Error"),
                                     !m_serverError.isEmpty() ? m_serverError
                                                              : tr("Unable to start application. Please contact the "
                                                                   "application's support team for more information. "
                                                                   "The application will be closed."));
        fatal = true;
    }
    m_fatalError = fatal;
    if (!fatal && m_triggers)
        m_triggers->syncOrExportCalendar();
    // m_ran is set before ranChanged so that the three read-only properties already answer the new
    // state.
    m_ran = true;
    Q_EMIT ranChanged();
    if (!fatal) {
        if (!m_settings || !m_settings->isShowWelcomeScreen())
            whatsNewOrUpdateCheck();
        else
            Q_EMIT welcomeRequested();
    }
    if (m_passcodes && m_passcodes->isPasscodeSet())
        Q_EMIT passcodeCheckRequested();
}

void WindowStart::whatsNewOrUpdateCheck()
{
    // A first launch never shows what's new, even when showWhatsNew is set; it goes to the update
    // check instead.
    if (!m_firstLaunch && m_showWhatsNew)
        Q_EMIT whatsNewRequested();
    else if (m_updater)
        m_updater->check();
}

void WindowStart::fatalMessageAnswered()
{
    if (m_windowVisible)
        Q_EMIT quitRequested();
}

void WindowStart::welcomeOpened()
{
    if (m_analytics)
        m_analytics->sendEvent(QStringLiteral("MANUALS"), QStringLiteral("WATCH"));
}
