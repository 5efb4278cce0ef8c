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
    explicit OAuth2CalendarPrivate(OAuth2Calendar *owner);
    ~OAuth2CalendarPrivate();

    void init();
    void releaseFlow();
    void modifyParameters(QAbstractOAuth::Stage stage, QVariantMap *parameters) const;
    void onStatusChanged(QAbstractOAuth::Status status);
    void onGranted(bool afterRefresh);
    void onTokenFailure(QNetworkReply *reply);

    bool sendRequest(Verb verb, const QUrl &url, QByteArray *data);
    bool sendJsonRequest(Verb verb, const QUrl &url, const QJsonObject &object, QByteArray *replyData, int *status);
    // Sends a request and waits for its answer; null when the request was not
    // sent or its reply went away. A reply that has not finished when the wait
    // ends (time limit, the backend let go, the program quitting) is aborted:
    // it fails like any other.
    QNetworkReply *exchange(const std::function<QNetworkReply *()> &send);
    void handleNetworkError(QNetworkReply *reply, bool tokenRequest = false);

    QString storedRefreshToken();
    bool storeRefreshToken(const QString &token);

    OAuth2Calendar *q;
    QSettings settings;
    QOAuth2AuthorizationCodeFlow *flow = nullptr;
    CustomAuthReplyHandler *replyHandler = nullptr;
    std::unique_ptr<NetworkHandler> network;
    bool refreshing = false;
    bool signingIn = false;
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
    : q(owner),
      settings(CalendarManager::settingsPath(), QSettings::IniFormat),
      requestTimeout(Settings::instance()->calendarRequestTimeout() * 1000),
      credentials(QCoreApplication::applicationName())
{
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
    // A token request that never answers ends as a failure instead of holding the run.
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
    bool afterRefresh = false;
    if (refreshing) {
        refreshing = false;
        afterRefresh = true;
    } else if (signingIn) {
        signingIn = false;
    } else {
        return;
    }
    // Out of the token reply's handling: what follows sends requests of its own.
    QMetaObject::invokeMethod(
        q, [this, afterRefresh] { onGranted(afterRefresh); }, Qt::QueuedConnection);
}

void OAuth2CalendarPrivate::onGranted(bool afterRefresh)
{
    if (!flow)
        return;
    const QString returnedToken = flow->refreshToken();
    if (afterRefresh) {
        // Services rotate refresh tokens; the old one may stop working.
        if (!returnedToken.isEmpty() && returnedToken != storedRefreshToken()) {
            QLOG_INFO() << "Keeping the refresh token the service returned";
            storeRefreshToken(returnedToken);
        }
        q->onAccessTokenRefreshed();
        return;
    }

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
    handleNetworkError(reply, true);
    refreshing = false;
    signingIn = false;
    releaseFlow();
    Q_EMIT q->preparationFailed();
}

bool OAuth2CalendarPrivate::sendRequest(Verb verb, const QUrl &url, QByteArray *data)
{
    if (url.isEmpty() || !network)
        return false;
    const NetworkHandler::RawHeaders headers{
        {QByteArrayLiteral("Authorization"), QByteArrayLiteral("Bearer ") + (flow ? flow->token().toLatin1() : QByteArray())},
        {QByteArrayLiteral("Prefer"), QByteArrayLiteral("outlook.body-content-type=\"text\"")}};
    QNetworkReply *reply = exchange([&] {
        return verb == Verb::Delete ? network->sendDeleteRequest(url, headers) : network->sendGetRequest(url, headers);
    });
    if (!reply)
        return false;
    // Released only here: the failure report waits for the credential store in
    // an event loop of its own, which would delete the reply under it.
    const auto release = qScopeGuard([reply] { reply->deleteLater(); });
    if (reply->error() == QNetworkReply::NoError) {
        if (data)
            *data = reply->readAll();
        return true;
    }
    handleNetworkError(reply);
    return false;
}

bool OAuth2CalendarPrivate::sendJsonRequest(Verb verb, const QUrl &url, const QJsonObject &object,
                                            QByteArray *replyData, int *status)
{
    if (url.isEmpty() || object.isEmpty() || !network)
        return false;
    const QByteArray body = QJsonDocument(object).toJson(QJsonDocument::Indented);
    const NetworkHandler::RawHeaders headers{
        {QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")},
        {QByteArrayLiteral("Authorization"), QByteArrayLiteral("Bearer ") + (flow ? flow->token().toLatin1() : QByteArray())}};
    QNetworkReply *reply = exchange([&] {
        return verb == Verb::Post ? network->sendPostRequest(url, body, headers)
            : verb == Verb::Put   ? network->sendPutRequest(url, body, headers)
                                  : network->sendPatchRequest(url, body, headers);
    });
    if (!reply)
        return false;
    const auto release = qScopeGuard([reply] { reply->deleteLater(); });
    if (replyData)
        *replyData = reply->readAll();
    if (reply->error() == QNetworkReply::NoError)
        return true;
    handleNetworkError(reply);
    if (status)
        *status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return false;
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
            if (!limit.isActive()) {
                QLOG_ERROR() << "The calendar service did not answer within" << requestTimeout / 1000 << "s";
            }
            reply->abort();
        }
    }
    if (!reply) {
        QLOG_ERROR() << "The calendar request ended without an answer";
        return nullptr;
    }
    return reply;
}

void OAuth2CalendarPrivate::handleNetworkError(QNetworkReply *reply, bool tokenRequest)
{
    if (!reply)
        return;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QJsonObject body = QJsonDocument::fromJson(reply->readAll()).object();
    // The token endpoint answers 400 for a refresh token it no longer honours;
    // a calendar API answers 400 for an event it cannot take, which says
    // nothing about the link.
    QLOG_ERROR() << "Qt Network error:" << reply->error() << ";" << reply->errorString();
    QLOG_ERROR() << "HTTP Error" << status << ";"
                 << QString::fromUtf8(QJsonDocument(body).toJson(QJsonDocument::Indented));
    if (status == 401 || (status == 400 && tokenRequest)) {
        q->OAuth2Calendar::revokeAccess();
        Q_EMIT q->accessRevoked();
    }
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

OAuth2Calendar::OAuth2Calendar(QObject *parent)
    : BaseCalendar(parent), d(std::make_unique<OAuth2CalendarPrivate>(this))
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
    d->refreshing = false;
    d->flow->grant();
}

void OAuth2Calendar::prepareForSync()
{
    if (!d->flow)
        d->init();
    QLOG_INFO() << "Refresh access token";
    // A credential store that was locked (it then reads as empty) or did not
    // answer may hold the token by now.
    if (d->refreshToken.isEmpty())
        d->refreshTokenLoaded = false;
    const QString token = d->storedRefreshToken();
    if (token.isEmpty()) {
        QLOG_WARN() << "No calendar refresh token could be read; the export is tried again later";
        Q_EMIT preparationFailed();
        return;
    }
    d->refreshing = true;
    d->signingIn = false;
    d->flow->setRefreshToken(token);
    d->flow->refreshAccessToken();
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
    return d->sendRequest(Verb::Get, url, &data);
}

bool OAuth2Calendar::deleteData(const QUrl &url)
{
    return d->sendRequest(Verb::Delete, url, nullptr);
}

bool OAuth2Calendar::postData(const QUrl &url, const QJsonObject &object, QByteArray *replyData, int *status)
{
    return d->sendJsonRequest(Verb::Post, url, object, replyData, status);
}

bool OAuth2Calendar::putData(const QUrl &url, const QJsonObject &object, QByteArray *replyData, int *status)
{
    return d->sendJsonRequest(Verb::Put, url, object, replyData, status);
}

bool OAuth2Calendar::patchData(const QUrl &url, const QJsonObject &object, QByteArray *replyData, int *status)
{
    return d->sendJsonRequest(Verb::Patch, url, object, replyData, status);
}
