#pragma once

#include "settings.h"

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class AppUpdaterPrivate;

// Finds out whether a newer version is offered and fetches it. The offer is a
// small JSON manifest per language ({"version", "description", "url",
// "sha256"}, the last the installer's SHA-256 in hexadecimal, without which
// nothing is offered) under the update server's address (a setting; while it
// is empty nothing is checked). The manifest and the installer are fetched
// over https only (plain http is accepted on the loopback interface, for
// local test servers). An installer whose SHA-256 differs is thrown away and
// the user told; one that matches is saved in the Downloads folder under the
// last segment of its address, handed to the desktop opener and never run by
// this program; the application quits once the opener has taken it.
class AppUpdater : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString version READ version NOTIFY versionChanged)
    Q_PROPERTY(QString description READ description NOTIFY descriptionChanged)
    Q_PROPERTY(bool configured READ isConfigured NOTIFY configuredChanged)

public:
    // Asks the user for a proxy's credentials: {"username", "password"}, or an
    // empty object when the user gave none.
    using CredentialsPrompt = std::function<QJsonObject(const QString &proxyName)>;
    // Hands a local file to the desktop; true when the desktop took it.
    using UrlOpener = std::function<bool(const QUrl &url)>;

    // Stored proxy credentials are handed out this many times in a row before
    // they are taken as refused, forgotten and the user is asked again.
    static constexpr int StoredCredentialsLimit = 3;

    // Settings must outlive the updater. The prompt defaults to the GUI
    // manager's proxy dialog, the opener to QDesktopServices::openUrl and the
    // quit to QCoreApplication::quit.
    explicit AppUpdater(QObject *parent = nullptr, Settings *settings = Settings::instance());
    ~AppUpdater() override;

    virtual QString version() const;
    virtual QString description() const;
    // Whether an update server address is set.
    virtual bool isConfigured() const;

    // The name the downloaded installer gets for the given address: the last
    // path segment, decoded, without folder separators, control characters or
    // leading dots; "zelvora-update" when nothing usable is left.
    static QString installerFileName(const QUrl &url);
    // https anywhere, http only on the loopback interface.
    static bool isAllowedUrl(const QUrl &url);
    // Whether offered is newer than current (both "1.4.2", "1.5" or "1.43").
    static bool isNewerVersion(const QString &current, const QString &offered);

    void setCredentialsPrompt(const CredentialsPrompt &prompt);
    void setUrlOpener(const UrlOpener &opener);
    void setQuitFunction(const std::function<void()> &quit);

public Q_SLOTS:
    virtual void check(bool force = false);
    virtual void startDownload();
    virtual void stopDownload();
    virtual void ignore();

Q_SIGNALS:
    void versionChanged(const QString &version);
    void descriptionChanged(const QString &description);
    void configuredChanged(bool configured);
    void newVersionAvailable();
    void noUpdatesAvailable();
    void networkError();
    void downloadProgress(int percents);
    void error(const QString &errorText);

private:
    std::unique_ptr<AppUpdaterPrivate> d;
};
