#pragma once

#include "apihandler.h"
#include "objectrecord.h"
#include "settings.h"
#include "syncserverstandin.h"

#include <QDir>
#include <QStandardPaths>
#include <QString>

#include <memory>

// Set-up shared by the tests that run the real engine against the sync server
// stand-in on 127.0.0.1.
namespace StandInFixture {

inline QString dataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

inline QString dataFile(const QString &name)
{
    return dataFolder() + QLatin1Char('/') + name;
}

// Test paths, a data folder, and settings that wait long enough for a busy
// Secret Service and never probe the outside world. False when the data
// folder cannot be made.
inline bool prepare()
{
    QStandardPaths::setTestModeEnabled(true);
    ObjectRecords::registerMetaTypes();
    if (!QDir().mkpath(dataFolder()))
        return false;
    Settings *settings = Settings::instance();
    settings->setCredentialTimeout(20000);
    settings->setConnectivityProbeHost(QString());
    return true;
}

// Stores the account the program signs in with; false when the Secret Service
// refused the password's digest.
inline bool signIn(const QString &login, const QString &password)
{
    Settings *settings = Settings::instance();
    settings->setClientLogin(login);
    return settings->setClientPassword(ApiHandler::passwordDigest(password));
}

// A listening stand-in that the settings point at; null when it could not listen.
inline std::unique_ptr<SyncServerStandIn> startServer()
{
    auto server = std::make_unique<SyncServerStandIn>();
    if (!server->listen())
        return nullptr;
    Settings::instance()->setSyncServerAddress(server->url().toString());
    return server;
}

} // namespace StandInFixture
