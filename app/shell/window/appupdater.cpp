/*
 * Checks an update server for a newer installer, downloads it, checks its SHA-256 and hands it to
 * the desktop before quitting. check fetches a per-language manifest whose version, description,
 * address and digest readManifest keeps, then reports newVersionAvailable, noUpdatesAvailable or
 * networkError. startDownload fetches that address; the body must match the digest before it is
 * saved through QSaveFile into the download folder and opened, and the application quits only
 * after a successful open. All requests go through one NetworkHandler, whose proxy challenges are
 * answered from stored credentials or a prompt.
 */
#include "appupdater.h"

#include "guimanager.h"
#include "networkhandler.h"
#include "settings.h"

#include <QAuthenticator>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDesktopServices>
#include <QDir>
#include <QHash>
#include <QHostAddress>
#include <QJsonDocument>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QPointer>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QVersionNumber>

#include <cmath>

namespace {

const QString CurrentVersion = QStringLiteral(ZELVORA_VERSION);
const QString FallbackFileName = QStringLiteral("zelvora-update");
constexpr quint16 ProbePort = 80;

bool succeeded(QNetworkReply *reply)
{
    if (reply->error() != QNetworkReply::NoError)
        return false;
    // Redirects are not followed: a 3xx answer carries no installer.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A reply without a status code reads as 0 and fails, like any code outside 200 to 299.
    return status >= 200 && status < 300;
}

// "1.43" reads as 1.4.3, "1.10" as 1.1.0; four or more parts read as empty.
QVersionNumber readVersion(const QString &text)
{
    QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() == 2 && parts.at(1).size() == 2) {
        const QString second = parts.takeLast();
        parts << second.left(1) << second.mid(1);
    }
    // Parts that are not numbers read as 0, so "1.x.2" gives 1.0.2; a single part such as "7"
    // reads as empty.
    if (parts.size() != 2 && parts.size() != 3)
        return QVersionNumber();
    QVector<int> segments;
    for (const QString &part : qAsConst(parts))
        segments << part.toInt();
    return QVersionNumber(segments);
}

} // namespace

class AppUpdaterPrivate
{
public:
    // By default the prompt shows the proxy dialog, the opener uses the desktop's URL handler and
    // quit ends the application; the AppUpdater setters replace each.
    AppUpdaterPrivate(AppUpdater *updater, Settings *appSettings)
        : q(updater), settings(appSettings),
          prompt([](const QString &proxyName) { return GuiManager::instance()->showProxyDialog(proxyName); }),
          opener([](const QUrl &url) { return QDesktopServices::openUrl(url); }), quit([] { QCoreApplication::quit(); })
    {
        network.setProbeTarget(settings->connectivityProbeHost(), ProbePort);
    }

    QUrl manifestUrl() const
    {
        QString base = settings->updateServerAddress();
        // Trailing slashes are dropped so that a base ending in "/" or "//" still yields a single
        // slash before "/linux/update/".
        while (base.endsWith(QLatin1Char('/')))
            base.chop(1);
        // Only the ru_RU system locale picks "ru.txt"; every other locale, including other Russian
        // ones, picks "en.txt".
        const QString language = QLocale::system().name() == QLatin1String("ru_RU") ? QStringLiteral("ru")
                                                                                    : QStringLiteral("en");
        return QUrl(base + QStringLiteral("/linux/update/") + language + QStringLiteral(".txt"));
    }

    // A manifest is used only when every member is a text, the installer's
    // address is one this program may fetch and the installer's SHA-256 is
    // given: without it nothing could tell the download is the one offered.
    bool readManifest(const QByteArray &body)
    {
        // A body that is not a JSON object yields an empty object, whose members then fail the
        // isString checks.
        const QJsonObject manifest = QJsonDocument::fromJson(body).object();
        const QJsonValue newVersion = manifest.value(QStringLiteral("version"));
        const QJsonValue newDescription = manifest.value(QStringLiteral("description"));
        const QJsonValue newUrl = manifest.value(QStringLiteral("url"));
        const QJsonValue newDigest = manifest.value(QStringLiteral("sha256"));
        if (!newVersion.isString() || !newDescription.isString() || !newUrl.isString() || !newDigest.isString())
            return false;
        const QUrl url(newUrl.toString(), QUrl::StrictMode);
        if (!url.isValid() || !AppUpdater::isAllowedUrl(url))
            return false;
        // Exactly 64 hex digits, so fromHex below gives the 32 bytes compared with the download's
        // hash.
        static const QRegularExpression hexDigest(QStringLiteral("^[0-9A-Fa-f]{64}$"));
        if (!hexDigest.match(newDigest.toString()).hasMatch())
            return false;

        // Address and digest change together on each accepted manifest; the version and
        // description signals fire only when their text differs.
        downloadUrl = url;
        installerDigest = QByteArray::fromHex(newDigest.toString().toLatin1());
        if (version != newVersion.toString()) {
            version = newVersion.toString();
            Q_EMIT q->versionChanged(version);
        }
        if (description != newDescription.toString()) {
            description = newDescription.toString();
            Q_EMIT q->descriptionChanged(description);
        }
        return true;
    }

    void onManifestFinished(QNetworkReply *reply, bool force)
    {
        reply->deleteLater();
        if (!succeeded(reply) || !readManifest(reply->readAll())) {
            // A silent check at start-up stays silent; the user who asked gets an answer.
            if (force)
                Q_EMIT q->networkError();
            return;
        }
        // With an unforced check and an offered version equal to the one the user ignored, the
        // answer is noUpdatesAvailable even if it is newer; a forced check reports it again.
        if ((force || version != settings->ignoreUpdateVersion())
            && AppUpdater::isNewerVersion(CurrentVersion, version))
            Q_EMIT q->newVersionAvailable();
        else
            Q_EMIT q->noUpdatesAvailable();
    }

    void onDownloadFinished(QNetworkReply *reply)
    {
        // Cleared first, so startDownload can begin a new download whatever this one's outcome.
        download = nullptr;
        reply->deleteLater();
        // A download stopped by stopDownload ends here with no signal.
        if (reply->error() == QNetworkReply::OperationCanceledError)
            return;
        if (!succeeded(reply)) {
            Q_EMIT q->networkError();
            return;
        }

        const QByteArray body = reply->readAll();
        // Checked before anything is written: a file that is not the one
        // offered is never saved, let alone handed to the desktop.
        if (QCryptographicHash::hash(body, QCryptographicHash::Sha256) != installerDigest) {
            Q_EMIT q->error(AppUpdater::tr("The downloaded installer is not the one the update server offered, so it "
                                           "was deleted. Please try again later."));
            return;
        }
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
        // An address ending in "/setup.run" saves as "setup.run" in the user's download folder.
        const QString path = folder + QLatin1Char('/') + AppUpdater::installerFileName(reply->url());
        // Written beside the final name and renamed when complete, so a
        // failed write never leaves a partial installer behind.
        QSaveFile file(path);
        if (!QDir().mkpath(folder) || !file.open(QIODevice::WriteOnly) || file.write(body) < 0 || !file.commit()) {
            Q_EMIT q->error(AppUpdater::tr("Unable to save downloaded file. Contact the application's support "
                                           "team for more information."));
            return;
        }
        // If the opener fails, the saved file stays and the application keeps running; quit runs
        // only after a successful open.
        if (!opener(QUrl::fromLocalFile(path))) {
            Q_EMIT q->error(AppUpdater::tr("Unable to launch downloaded file. Contact the application's support "
                                           "team for more information."));
            return;
        }
        quit();
    }

    void onProxyAuthenticationRequired(const QNetworkProxy &proxy, QAuthenticator *authenticator)
    {
        // Attempts and stored credentials are keyed by "host:port", so two ports of one host count
        // separately.
        const QString proxyName = QStringLiteral("%1:%2").arg(proxy.hostName()).arg(proxy.port());
        QJsonObject credentials = settings->proxyCredentials(proxyName);
        if (!credentials.isEmpty()) {
            // Each challenge answered from storage counts one attempt; when StoredCredentialsLimit
            // are used up, the next challenge resets the count, deletes the stored pair and falls
            // through to the prompt.
            int &attempts = proxyAttempts[proxyName];
            if (attempts < AppUpdater::StoredCredentialsLimit) {
                ++attempts;
            } else {
                // The proxy keeps refusing them.
                attempts = 0;
                settings->removeProxyCredentials(proxyName);
                credentials = QJsonObject();
            }
        }
        if (credentials.isEmpty())
            credentials = prompt(proxyName);
        // An empty answer from the prompt leaves the authenticator untouched.
        if (credentials.isEmpty())
            return;
        authenticator->setUser(credentials.value(QStringLiteral("username")).toString());
        authenticator->setPassword(credentials.value(QStringLiteral("password")).toString());
    }

    AppUpdater *q;
    Settings *settings;
    AppUpdater::CredentialsPrompt prompt;
    AppUpdater::UrlOpener opener;
    std::function<void()> quit;
    QString version;
    QString description;
    QUrl downloadUrl;
    // The SHA-256 of the installer, from the same manifest as the address.
    QByteArray installerDigest;
    // Sends every request this updater makes; the destructor finds the live replies among its
    // access manager's children.
    NetworkHandler network;
    // The running installer download, null when there is none; as a QPointer it also reads null
    // once the reply is deleted.
    QPointer<QNetworkReply> download;
    QHash<QString, int> proxyAttempts;
};

AppUpdater::AppUpdater(QObject *parent, Settings *settings)
    : QObject(parent), d(std::make_unique<AppUpdaterPrivate>(this, settings))
{
    d->network.setProxyAuthenticator([this](const QNetworkProxy &proxy, QAuthenticator *authenticator) {
        d->onProxyAuthenticationRequired(proxy, authenticator);
    });
    // Emitted on every address change with whether the new address is non-empty, even when that
    // state stays the same.
    connect(d->settings, &Settings::updateServerAddressChanged, this,
            [this](const QString &address) { Q_EMIT configuredChanged(!address.isEmpty()); });
}

AppUpdater::~AppUpdater()
{
    // The replies go with the access manager; their ends must not reach a
    // half-destroyed updater.
    const QNetworkAccessManager *manager = d->network.networkAccessManager();
    if (!manager)
        return;
    const auto replies = manager->findChildren<QNetworkReply *>();
    // Disconnecting from this drops the finished and progress handlers, which would otherwise call
    // into d.
    for (QNetworkReply *reply : replies)
        reply->disconnect(this);
}

QString AppUpdater::version() const
{
    return d->version;
}

QString AppUpdater::description() const
{
    return d->description;
}

bool AppUpdater::isConfigured() const
{
    return !d->settings->updateServerAddress().isEmpty();
}

QString AppUpdater::installerFileName(const QUrl &url)
{
    // Taken from the encoded path so that an encoded "/" stays inside the
    // segment, where it is removed below.
    const QString encodedPath = url.path(QUrl::FullyEncoded);
    // For a path "/files/a%2Fb.run" the segment is "a%2Fb.run", decoded to "a/b.run", and the loop
    // drops the slash to give "ab.run".
    const QString segment = encodedPath.mid(encodedPath.lastIndexOf(QLatin1Char('/')) + 1);
    const QString decoded = QUrl::fromPercentEncoding(segment.toUtf8());
    QString name;
    for (const QChar c : decoded) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            continue;
        name += c;
    }
    name = name.trimmed();
    // No hidden files and no "." or "..".
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    // A segment of only dots, such as "..", ends empty and gives FallbackFileName.
    return name.isEmpty() ? FallbackFileName : name;
}

bool AppUpdater::isAllowedUrl(const QUrl &url)
{
    if (url.host().isEmpty())
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    return url.scheme() == QLatin1String("http")
        && (url.host() == QLatin1String("localhost") || QHostAddress(url.host()).isLoopback());
}

bool AppUpdater::isNewerVersion(const QString &current, const QString &offered)
{
    bool currentIsNumber = false;
    bool offeredIsNumber = false;
    const double currentNumber = current.toDouble(&currentIsNumber);
    const double offeredNumber = offered.toDouble(&offeredIsNumber);
    // Two plain numbers compare as decimals: "1.5" against "1.42" is newer, as 1.5 > 1.42; "1.4.3"
    // is not a number, so both go through readVersion.
    if (currentIsNumber && offeredIsNumber)
        return offeredNumber > currentNumber;
    return QVersionNumber::compare(readVersion(current), readVersion(offered)) < 0;
}

void AppUpdater::setCredentialsPrompt(const CredentialsPrompt &prompt)
{
    d->prompt = prompt;
}

void AppUpdater::setUrlOpener(const UrlOpener &opener)
{
    d->opener = opener;
}

void AppUpdater::setQuitFunction(const std::function<void()> &quit)
{
    d->quit = quit;
}

void AppUpdater::check(bool force)
{
    // Without an update server address this returns with no signal, even when forced.
    if (!isConfigured())
        return;
    const QUrl url = d->manifestUrl();
    // A manifest address the program may not fetch is refused before any request; only a forced
    // check reports it.
    if (!isAllowedUrl(url)) {
        if (force)
            Q_EMIT networkError();
        return;
    }
    QNetworkReply *reply = d->network.sendGetRequest(url);
    connect(reply, &QNetworkReply::finished, this, [this, reply, force] { d->onManifestFinished(reply, force); });
}

void AppUpdater::startDownload()
{
    // Only one download runs at a time, and nothing starts until an accepted manifest has set the
    // address.
    if (d->download || d->downloadUrl.isEmpty())
        return;
    QNetworkReply *reply = d->network.sendGetRequest(d->downloadUrl);
    d->download = reply;
    // Progress is a rounded percentage: 512 of 2048 bytes gives 25.
    connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
        // Without a known size there is no meaningful percentage.
        if (total > 0)
            Q_EMIT downloadProgress(
                static_cast<int>(std::round(static_cast<double>(received) * 100.0 / static_cast<double>(total))));
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { d->onDownloadFinished(reply); });
}

void AppUpdater::stopDownload()
{
    if (!d->download)
        return;
    QNetworkReply *reply = d->download;
    // Cleared before abort, so a startDownload right after this call can begin a new download.
    d->download = nullptr;
    // Aborting finishes the reply at once, as a cancelled (silent) download.
    reply->abort();
    reply->deleteLater();
}

void AppUpdater::ignore()
{
    // Saves the offered version; later unforced checks then stay quiet about that exact version,
    // while any other version offered is compared as usual.
    if (!d->version.isEmpty())
        d->settings->setIgnoreUpdateVersion(d->version);
}
