#include "oauth2calendar.h"

#include "calendarmanager.h"
#include "credentialstore.h"
#include "customauthreplyhandler.h"
#include "logger.h"
#include "networkhandler.h"
#include "settings.h"
#include "urlhelper.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QOAuth2AuthorizationCodeFlow>
#include <QPointer>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSettings>
#include <QTimer>

#include <functional>

namespace {

// One entry for both web services: only one calendar is linked at a time.
const QString RefreshTokenCredential = QStringLiteral("calendar_refresh_token");
// Where an earlier installation kept the token, in "calendar.ini".
const QString LegacyRefreshTokenKey = QStringLiteral("refresh_token");
constexpr quint16 ProbePort = 80;

enum class Verb { Get, Delete, Post, Put, Patch };

QByteArray randomText(int bytes)
{
    QByteArray random(bytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(random.begin(), random.end());
    return random.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

// The flow sends some values as they are; a "+" or "&" in them would change
// the form body's meaning.
QString formValue(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace

class OAuth2CalendarPrivate
{
public:
    enum class Renewal { Granted, Refused, Failed };

    explicit OAuth2CalendarPrivate(OAuth2Calendar *owner);
    ~OAuth2CalendarPrivate();

    void init();
    void releaseFlow();
    void modifyParameters(QAbstractOAuth::Stage stage, QVariantMap *parameters) const;
    void onStatusChanged(QAbstractOAuth::Status status);
    void onGranted();
    void onTokenFailure(QNetworkReply *reply);
    void onSignInTokenTimeout();

    // Gets a fresh access token, waiting for it in a nested event loop at most
    // the request time limit. A refused renewal has unlinked already.
    Renewal renewAccessToken();
    // One request with its renewal on a 401; true on a 2xx answer.
    bool send(Verb verb, const QUrl &url, const QByteArray &body, QByteArray *replyData, int *status);
    // Waits until one more request keeps to the pace.
    bool pace();
    // Sends a request and waits for its answer; null when the request was not
    // sent, its reply went away or the time limit ended it. A reply that has
    // not finished when the wait ends is aborted: it fails like any other.
    QNetworkReply *exchange(const std::function<QNetworkReply *()> &send);
    // Stops the run where the answer says the service cannot go on now.
    void judgeFailure(QNetworkReply *reply, int status);
    void logFailure(QNetworkReply *reply, int status, const QByteArray &body) const;
    void unlink();

    QString storedRefreshToken();
    bool storeRefreshToken(const QString &token);

    OAuth2Calendar *q;
    QSettings settings;
    QOAuth2AuthorizationCodeFlow *flow = nullptr;
    CustomAuthReplyHandler *replyHandler = nullptr;
    std::unique_ptr<NetworkHandler> network;
    std::shared_ptr<CalendarClock> clock = CalendarClock::system();
    // When the last requests were sent, the oldest first.
    QList<qint64> recentRequests;
    bool signingIn = false;
    // A renewal under way waits in this loop for its answer.
    QEventLoop *renewalLoop = nullptr;
    Renewal renewal = Renewal::Failed;
    // The token request of a sign-in, timed as a whole.
    QTimer signInTokenLimit;
    QUrl authorizationUrl;
    QUrl accessTokenUrl;
    QString scope;
    QString clientId;
    QString sharedKey;
    quint16 redirectPort = OAuth2Calendar::DefaultRedirectPort;
    int requestTimeout;
    QByteArray codeVerifier;
    CredentialStore credentials;
    QString refreshToken;
    bool refreshTokenLoaded = false;
};

OAuth2CalendarPrivate::OAuth2CalendarPrivate(OAuth2Calendar *owner)
    : q(owner), settings(CalendarManager::settingsPath(), QSettings::IniFormat),
      requestTimeout(Settings::instance()->calendarRequestTimeout() * 1000),
      credentials(QCoreApplication::applicationName())
{
    signInTokenLimit.setSingleShot(true);
    QObject::connect(&signInTokenLimit, &QTimer::timeout, q, [this] { onSignInTokenTimeout(); });
}

OAuth2CalendarPrivate::~OAuth2CalendarPrivate()
{
    // Its access manager goes first, with any token request still open.
    delete flow;
}

void OAuth2CalendarPrivate::init()
{
    QLOG_INFO() << "Initializing OAuth";
    flow = new QOAuth2AuthorizationCodeFlow();
    flow->setModifyParametersFunction(
        [this](QAbstractOAuth::Stage stage, QVariantMap *parameters) { modifyParameters(stage, parameters); });
    flow->setScope(scope);
    flow->setAuthorizationUrl(authorizationUrl);
    flow->setAccessTokenUrl(accessTokenUrl);
    flow->setClientIdentifier(clientId);
    flow->setClientIdentifierSharedKey(sharedKey);
    // Deleted with the flow, which aborts a token request still open.
    auto *tokenNetwork = new QNetworkAccessManager(flow);
    tokenNetwork->setTransferTimeout(requestTimeout);
    flow->setNetworkAccessManager(tokenNetwork);

    replyHandler = new CustomAuthReplyHandler(QHostAddress::LocalHost, redirectPort, flow);
    if (!replyHandler->isListening()) {
        QLOG_ERROR() << "Unable to listen for the sign-in answer on port" << redirectPort;
    }
    replyHandler->setCallbackPath(QStringLiteral("cb"));
    replyHandler->setCallbackText(
        OAuth2Calendar::tr("Zelvora has received the answer of the sign-in. You can close this page."));
    flow->setReplyHandler(replyHandler);
    QObject::connect(
        replyHandler, &CustomAuthReplyHandler::error, q, [this](QNetworkReply *reply) { onTokenFailure(reply); },
        Qt::DirectConnection);
    // The code arrived: the flow now asks the token endpoint for the tokens.
    QObject::connect(replyHandler, &QAbstractOAuthReplyHandler::callbackReceived, q, [this] {
        if (signingIn)
            signInTokenLimit.start(requestTimeout);
    });
    QObject::connect(flow, &QAbstractOAuth::authorizeWithBrowser, q, &UrlHelper::openInBrowser);
    QObject::connect(flow, &QAbstractOAuth::statusChanged, q,
                     [this](QAbstractOAuth::Status status) { onStatusChanged(status); });

    if (!network)
        network = std::make_unique<NetworkHandler>(Settings::instance()->connectivityProbeHost(), ProbePort);
}

void OAuth2CalendarPrivate::releaseFlow()
{
    // A failed token request leaves the flow waiting for it for good; the next
    // sign-in or refresh starts with a new one.
    signInTokenLimit.stop();
    if (!flow)
        return;
    flow->disconnect(q);
    replyHandler->disconnect(q);
    replyHandler->close();
    flow->deleteLater();
    flow = nullptr;
    replyHandler = nullptr;
}

void OAuth2CalendarPrivate::modifyParameters(QAbstractOAuth::Stage stage, QVariantMap *parameters) const
{
    const QString secret = QStringLiteral("client_secret");
    switch (stage) {
    case QAbstractOAuth::Stage::RequestingAuthorization: {
        parameters->insert(QStringLiteral("approval_prompt"), QStringLiteral("force"));
        parameters->insert(QStringLiteral("access_type"), QStringLiteral("offline"));
        // Only the holder of the verifier can redeem the code: another local
        // program that catches the redirect cannot.
        const QByteArray challenge = QCryptographicHash::hash(codeVerifier, QCryptographicHash::Sha256)
                                         .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
        parameters->insert(QStringLiteral("code_challenge"), QString::fromLatin1(challenge));
        parameters->insert(QStringLiteral("code_challenge_method"), QStringLiteral("S256"));
        break;
    }
    case QAbstractOAuth::Stage::RequestingAccessToken: {
        // The flow takes the code from the redirect partly still encoded (a "/"
        // as %2F) and encodes it once more; the service would not know it.
        const QString code = QUrl::fromPercentEncoding(
            QUrl::fromPercentEncoding(parameters->value(QStringLiteral("code")).toByteArray()).toUtf8());
        parameters->insert(QStringLiteral("code"), formValue(code));
        parameters->insert(QStringLiteral("code_verifier"), QString::fromLatin1(codeVerifier));
        if (sharedKey.isEmpty())
            parameters->remove(secret);
        else
            parameters->insert(secret, formValue(sharedKey));
        break;
    }
    case QAbstractOAuth::Stage::RefreshingAccessToken:
        parameters->insert(QStringLiteral("client_id"), formValue(clientId));
        if (sharedKey.isEmpty())
            parameters->remove(secret);
        else
            parameters->insert(secret, formValue(sharedKey));
        parameters->insert(QStringLiteral("refresh_token"), formValue(flow->refreshToken()));
        parameters->remove(QStringLiteral("redirect_uri"));
        break;
    case QAbstractOAuth::Stage::RequestingTemporaryCredentials:
        break;
    }
}

void OAuth2CalendarPrivate::onStatusChanged(QAbstractOAuth::Status status)
{
    QLOG_INFO() << "OAuth2 status changed:" << int(status);
    if (status != QAbstractOAuth::Status::Granted)
        return;
    if (renewalLoop) {
        renewal = Renewal::Granted;
        renewalLoop->quit();
        return;
    }
    if (!signingIn)
        return;
    signingIn = false;
    signInTokenLimit.stop();
    // Out of the token reply's handling: what follows sends requests of its own.
    QMetaObject::invokeMethod(
        q, [this] { onGranted(); }, Qt::QueuedConnection);
}

void OAuth2CalendarPrivate::onGranted()
{
    if (!flow)
        return;
    const QString returnedToken = flow->refreshToken();
    const QString name = q->accountName();
    Q_EMIT q->signInFinished();
    if (name.isEmpty()) {
        Q_EMIT q->error(OAuth2Calendar::tr("Unable to get your profile details. Try again or contact the "
                                           "application's support team for more information"));
        return;
    }
    if (returnedToken.isEmpty()) {
        QLOG_ERROR() << "The service granted no refresh token";
        Q_EMIT q->error(OAuth2Calendar::tr("The calendar service did not allow Zelvora to keep the link. "
                                           "Try to sign in again."));
        return;
    }
    if (!storeRefreshToken(returnedToken)) {
        Q_EMIT q->error(OAuth2Calendar::tr("Unable to keep the link to the calendar: the desktop's password "
                                           "store is not available."));
        return;
    }
    Q_EMIT q->authorized(name);
}

void OAuth2CalendarPrivate::onTokenFailure(QNetworkReply *reply)
{
    const int status = reply ? reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
    logFailure(reply, status, reply ? reply->readAll() : QByteArray());
    // The token endpoint answers 400 or 401 for a grant it no longer honours.
    const bool refused = status == 400 || status == 401;
    releaseFlow();
    if (renewalLoop) {
        renewal = refused ? Renewal::Refused : Renewal::Failed;
        renewalLoop->quit();
        return;
    }
    signingIn = false;
    if (refused)
        unlink();
    Q_EMIT q->preparationFailed();
}

void OAuth2CalendarPrivate::onSignInTokenTimeout()
{
    QLOG_ERROR() << "The sign-in server did not answer within" << requestTimeout / 1000 << "s";
    signingIn = false;
    releaseFlow();
    Q_EMIT q->signInFinished();
    Q_EMIT q->error(OAuth2Calendar::tr("The sign-in server did not answer in time. Please try again later."));
}

OAuth2CalendarPrivate::Renewal OAuth2CalendarPrivate::renewAccessToken()
{
    // A credential store that was locked (it then reads as empty) or did not
    // answer may hold the token by now.
    if (refreshToken.isEmpty())
        refreshTokenLoaded = false;
    const QString token = storedRefreshToken();
    if (token.isEmpty()) {
        QLOG_WARN() << "No calendar refresh token could be read; the export is tried again later";
        q->setRunFailure(OAuth2Calendar::tr("The link to the calendar could not be read from the desktop's "
                                            "password store."));
        return Renewal::Failed;
    }
    if (!pace())
        return Renewal::Failed;
    if (!flow)
        init();
    QLOG_INFO() << "Refresh access token";
    QEventLoop loop;
    const BaseCalendar::Wait wait(q, &loop);
    if (wait.released())
        return Renewal::Failed;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    renewal = Renewal::Failed;
    renewalLoop = &loop;
    signingIn = false;
    flow->setRefreshToken(token);
    flow->refreshAccessToken();
    limit.start(requestTimeout);
    loop.exec();
    renewalLoop = nullptr;
    if (wait.released())
        return Renewal::Failed;
    switch (renewal) {
    case Renewal::Granted: {
        // Services rotate refresh tokens; the old one may stop working.
        const QString returnedToken = flow ? flow->refreshToken() : QString();
        if (!returnedToken.isEmpty() && returnedToken != storedRefreshToken()) {
            QLOG_INFO() << "Keeping the refresh token the service returned";
            storeRefreshToken(returnedToken);
        }
        break;
    }
    case Renewal::Refused:
        q->setRunFailure(OAuth2Calendar::tr("The calendar service no longer accepts the link. Please link "
                                            "your account again."));
        unlink();
        break;
    case Renewal::Failed:
        if (!limit.isActive()) {
            QLOG_ERROR() << "The sign-in server did not answer within" << requestTimeout / 1000 << "s";
            // The flow would wait for the answer for good.
            releaseFlow();
            q->setRunFailure(OAuth2Calendar::tr("The sign-in server did not answer in time."));
        } else {
            q->setRunFailure(OAuth2Calendar::tr("The sign-in server could not renew the access to the calendar."));
        }
        break;
    }
    return renewal;
}

bool OAuth2CalendarPrivate::pace()
{
    const auto drop = [this] {
        const qint64 now = clock->now();
        while (!recentRequests.isEmpty() && now - recentRequests.first() >= 1000)
            recentRequests.removeFirst();
        return now;
    };
    qint64 now = drop();
    if (recentRequests.size() >= OAuth2Calendar::MaxRequestsPerSecond) {
        QEventLoop loop;
        const BaseCalendar::Wait wait(q, &loop);
        if (wait.released())
            return false;
        clock->callAfter(int(recentRequests.first() + 1000 - now), &loop, [&loop] { loop.quit(); });
        loop.exec();
        if (wait.released())
            return false;
        now = drop();
    }
    recentRequests.append(now);
    return true;
}

bool OAuth2CalendarPrivate::send(Verb verb, const QUrl &url, const QByteArray &body, QByteArray *replyData, int *status)
{
    if (status)
        *status = 0;
    if (url.isEmpty() || !network)
        return false;
    for (bool renewed = false;; renewed = true) {
        if (!q->runFailure().isEmpty() || !pace())
            return false;
        NetworkHandler::RawHeaders headers{
            {QByteArrayLiteral("Authorization"),
             QByteArrayLiteral("Bearer ") + (flow ? flow->token().toLatin1() : QByteArray())}};
        if (verb == Verb::Get || verb == Verb::Delete)
            headers.append({QByteArrayLiteral("Prefer"), QByteArrayLiteral("outlook.body-content-type=\"text\"")});
        else
            headers.prepend({QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")});
        QNetworkReply *reply = exchange([&] {
            switch (verb) {
            case Verb::Get:
                return network->sendGetRequest(url, headers);
            case Verb::Delete:
                return network->sendDeleteRequest(url, headers);
            case Verb::Post:
                return network->sendPostRequest(url, body, headers);
            case Verb::Put:
                return network->sendPutRequest(url, body, headers);
            case Verb::Patch:
                break;
            }
            return network->sendPatchRequest(url, body, headers);
        });
        if (!reply)
            return false;
        // Released only here: a renewal waits in an event loop of its own,
        // which would delete the reply under it.
        const auto release = qScopeGuard([reply] { reply->deleteLater(); });
        const int code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray data = reply->readAll();
        if (replyData)
            *replyData = data;
        if (status)
            *status = code;
        // A redirection is no answer of the calendar: the request did not reach it.
        const bool answered = reply->error() == QNetworkReply::NoError && code >= 200 && code < 300;
        const bool whole = verb == Verb::Get || verb == Verb::Delete || QJsonDocument::fromJson(data).isObject();
        if (answered && whole)
            return true;
        logFailure(reply, code, data);
        if (answered) {
            QLOG_ERROR() << "The calendar service answered without the event";
            return false;
        }
        if (code == 401 && !renewed) {
            QLOG_INFO() << "The access token was refused; renewing it";
            if (renewAccessToken() != Renewal::Granted)
                return false;
            continue;
        }
        judgeFailure(reply, code);
        return false;
    }
}

QNetworkReply *OAuth2CalendarPrivate::exchange(const std::function<QNetworkReply *()> &send)
{
    QEventLoop loop;
    const BaseCalendar::Wait wait(q, &loop);
    if (wait.released())
        return nullptr;
    QPointer<QNetworkReply> reply = send();
    if (!reply->isFinished()) {
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QObject::connect(reply, &QObject::destroyed, &loop, &QEventLoop::quit);
        QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
        limit.start(requestTimeout);
        loop.exec();
        if (reply && !reply->isFinished()) {
            reply->abort();
            reply->deleteLater();
            if (!limit.isActive()) {
                QLOG_ERROR() << "The calendar service did not answer within" << requestTimeout / 1000 << "s";
                // Each further request would wait as long: the run stops here.
                q->setRunFailure(OAuth2Calendar::tr("The calendar service did not answer in time."));
            }
            return nullptr;
        }
    }
    if (!reply) {
        QLOG_ERROR() << "The calendar request ended without an answer";
        return nullptr;
    }
    return reply;
}

void OAuth2CalendarPrivate::judgeFailure(QNetworkReply *reply, int status)
{
    if (status == 429 || status == 503) {
        // Seconds only; a date or nothing waits a minute.
        bool read = false;
        const int seconds = reply->rawHeader(QByteArrayLiteral("Retry-After")).trimmed().toInt(&read);
        const int wait = qBound(0, read ? seconds : 60, OAuth2Calendar::MaxRetryAfterSeconds);
        QLOG_WARN() << "The calendar service asks to wait" << wait << "s";
        q->setRunFailure(OAuth2Calendar::tr("The calendar service asked Zelvora to wait before sending more."),
                         wait * 1000);
    } else if (status == 401) {
        q->setRunFailure(OAuth2Calendar::tr("The calendar service refused the renewed access."));
    } else if (status == 0) {
        // No answer at all: the service is out of reach for every request.
        q->setRunFailure(OAuth2Calendar::tr("The calendar service could not be reached: %1").arg(reply->errorString()));
    }
}

void OAuth2CalendarPrivate::logFailure(QNetworkReply *reply, int status, const QByteArray &body) const
{
    if (!reply)
        return;
    // The body of a JSON error only: a page of some proxy says nothing more.
    const QJsonObject object = QJsonDocument::fromJson(body).object();
    QLOG_ERROR() << "Qt Network error:" << reply->error() << ";" << reply->errorString();
    QLOG_ERROR() << "HTTP Error" << status << ";"
                 << QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Indented));
}

void OAuth2CalendarPrivate::unlink()
{
    q->OAuth2Calendar::revokeAccess();
    Q_EMIT q->accessRevoked();
}

QString OAuth2CalendarPrivate::storedRefreshToken()
{
    if (refreshTokenLoaded)
        return refreshToken;
    // The credential store is waited for in an event loop of its own.
    const BaseCalendar::Wait wait(q);
    QString stored;
    const bool reachable = credentials.readPassword(RefreshTokenCredential, &stored);
    const QString legacy = settings.value(LegacyRefreshTokenKey).toString();
    if (reachable && !legacy.isEmpty()
        && (!stored.isEmpty() || credentials.writePassword(RefreshTokenCredential, legacy))) {
        settings.remove(LegacyRefreshTokenKey);
        settings.sync();
        QLOG_INFO() << "Moved the calendar refresh token into the credential store";
    }
    if (!reachable) {
        QLOG_WARN() << "The credential store did not answer; the calendar link is read from the file only";
    }
    refreshToken = stored.isEmpty() ? legacy : stored;
    // Read once per backend: the manager asks for the link often.
    refreshTokenLoaded = true;
    return refreshToken;
}

bool OAuth2CalendarPrivate::storeRefreshToken(const QString &token)
{
    const BaseCalendar::Wait wait(q);
    if (!credentials.writePassword(RefreshTokenCredential, token)) {
        QLOG_ERROR() << "Unable to keep the calendar refresh token in the credential store";
        return false;
    }
    refreshToken = token;
    refreshTokenLoaded = true;
    return true;
}

OAuth2Calendar::OAuth2Calendar(QObject *parent) : BaseCalendar(parent), d(std::make_unique<OAuth2CalendarPrivate>(this))
{
}

OAuth2Calendar::~OAuth2Calendar() = default;

bool OAuth2Calendar::isAuthorized() const
{
    return !d->storedRefreshToken().isEmpty();
}

void OAuth2Calendar::requestAccess()
{
    if (isAuthorized())
        return;
    if (!d->flow)
        d->init();
    QLOG_INFO() << "Start OAuth2 authorization";
    if (!d->replyHandler->isListening() && !d->replyHandler->listen(QHostAddress::LocalHost, d->redirectPort)) {
        QLOG_ERROR() << "Unable to listen for the sign-in answer on port" << d->redirectPort;
        Q_EMIT error(tr("Unable to start the sign-in: another program uses the port Zelvora listens on for "
                        "the answer."));
        return;
    }
    // A new verifier and state for every sign-in.
    d->codeVerifier = randomText(32);
    d->flow->setState(QString::fromLatin1(randomText(24)));
    d->flow->setScope(d->scope);
    d->signingIn = true;
    d->flow->grant();
}

void OAuth2Calendar::prepareForSync()
{
    clearRunFailure();
    // Out of the caller's handling: the renewal waits in an event loop.
    QTimer::singleShot(0, this, [this] {
        switch (d->renewAccessToken()) {
        case OAuth2CalendarPrivate::Renewal::Granted:
            onAccessTokenRefreshed();
            break;
        case OAuth2CalendarPrivate::Renewal::Refused:
        case OAuth2CalendarPrivate::Renewal::Failed:
            Q_EMIT preparationFailed();
            break;
        }
    });
}

void OAuth2Calendar::revokeAccess()
{
    const Wait wait(this);
    d->credentials.removePassword(RefreshTokenCredential);
    d->settings.remove(LegacyRefreshTokenKey);
    d->settings.sync();
    d->refreshToken.clear();
    d->refreshTokenLoaded = true;
}

void OAuth2Calendar::setRedirectPort(quint16 port)
{
    d->redirectPort = port;
}

void OAuth2Calendar::setRequestTimeout(int milliseconds)
{
    d->requestTimeout = milliseconds;
}

void OAuth2Calendar::setClock(std::shared_ptr<CalendarClock> clock)
{
    d->clock = std::move(clock);
}

bool OAuth2Calendar::isGone(int status)
{
    return status == 404 || status == 410;
}

void OAuth2Calendar::setAuthorizationUrl(const QUrl &url)
{
    d->authorizationUrl = url;
}

void OAuth2Calendar::setAccessTokenUrl(const QUrl &url)
{
    d->accessTokenUrl = url;
}

void OAuth2Calendar::setClientId(const QString &clientId)
{
    d->clientId = clientId;
}

void OAuth2Calendar::setSharedKey(const QString &sharedKey)
{
    d->sharedKey = sharedKey;
}

void OAuth2Calendar::setScope(const QString &scope)
{
    d->scope = scope;
}

bool OAuth2Calendar::getData(const QUrl &url, QByteArray &data) const
{
    return d->send(Verb::Get, url, QByteArray(), &data, nullptr);
}

bool OAuth2Calendar::deleteData(const QUrl &url, int *status)
{
    return d->send(Verb::Delete, url, QByteArray(), nullptr, status);
}

bool OAuth2Calendar::postData(const QUrl &url, const QJsonObject &object, QByteArray *replyData, int *status)
{
    return !object.isEmpty() && d->send(Verb::Post, url, QJsonDocument(object).toJson(), replyData, status);
}

bool OAuth2Calendar::putData(const QUrl &url, const QJsonObject &object, QByteArray *replyData, int *status)
{
    return !object.isEmpty() && d->send(Verb::Put, url, QJsonDocument(object).toJson(), replyData, status);
}

bool OAuth2Calendar::patchData(const QUrl &url, const QJsonObject &object, QByteArray *replyData, int *status)
{
    return !object.isEmpty() && d->send(Verb::Patch, url, QJsonDocument(object).toJson(), replyData, status);
}
