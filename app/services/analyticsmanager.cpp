/*
 * Sends usage events to two analytics services and keeps the events whose sending failed, so they
 * can be resent one at a time, oldest first. The kept list is bounded, written to a file when the
 * application is about to quit and read back when the manager is made. A mailing-list subscription
 * and two launch-statistics reports go out as requests of their own, each retried by a single-shot
 * timer until it succeeds. The addresses, keys, login and sent flags come from Settings.
 */
#include "analyticsmanager.h"

#include "amplitudeanalyticsservice.h"
#include "googleanalyticsservice.h"
#include "logger.h"
#include "networkhandler.h"
#include "settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QLocale>
#include <QNetworkReply>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>
#include <QTimer>
#include <QUuid>

namespace {

// Given to each service as its app version text.
const QString AppVersionText = QStringLiteral(ZELVORA_VERSION "_Website");
// Any user name goes with the mailing-list key; the key alone authenticates.
const QByteArray MailingListUser = "sqbhkaori:";
// Port of the connectivity probe host, for the manager's own network handler and for each
// service's.
constexpr quint16 ProbePort = 80;

// A fresh UUID for each event, so the success or error a service reports can be matched with a
// kept event.
QString newEventId()
{
    return QUuid::createUuid().toString();
}

// An invalid or relative address has no host, and the request is not made.
bool hasHost(const QUrl &url)
{
    return url.isValid() && !url.host().isEmpty();
}

// The mailing-list key travels in the Authorization header, and the statistics
// report carries the login, so both go over https only (plain http is left for
// a server on this machine).
bool isSafeForCredentials(const QUrl &url)
{
    if (url.scheme() == QLatin1String("https"))
        return true;
    if (url.scheme() != QLatin1String("http"))
        return false;
    return url.host() == QLatin1String("localhost") || QHostAddress(url.host()).isLoopback();
}

// The base address's own path, then the given one.
QUrl withPath(const QUrl &base, const QString &path)
{
    // Example: a base path "/api/" and the path "/stats/add_user.php" give
    // "/api/stats/add_user.php"; trailing slashes of the base are dropped so that no double slash
    // appears.
    QUrl url = base;
    QString basePath = base.path(QUrl::FullyEncoded);
    while (basePath.endsWith(QLatin1Char('/')))
        basePath.chop(1);
    url.setPath(basePath + path, QUrl::TolerantMode);
    return url;
}

// Every value fully percent-encoded, so that "+", "&" and the like arrive as
// typed rather than as blanks or separators.
QString queryText(const QList<QPair<QString, QString>> &items)
{
    // Example: a value "a+b&c" is sent as "a%2Bb%26c", and the pairs are joined with "&" in the
    // given order.
    QByteArray query;
    for (const auto &item : items) {
        if (!query.isEmpty())
            query += '&';
        query += QUrl::toPercentEncoding(item.first) + '=' + QUrl::toPercentEncoding(item.second);
    }
    return QString::fromLatin1(query);
}

// Text that is not a JSON object reads as an empty object, which is not this answer.
bool isMemberExistsAnswer(const QByteArray &body)
{
    const QJsonObject answer = QJsonDocument::fromJson(body).object();
    return answer.value(QStringLiteral("status")).toDouble() == 400
        && answer.value(QStringLiteral("title")).toString() == QLatin1String("Member Exists");
}

} // namespace

class AnalyticsManagerPrivate
{
public:
    // Holds the campaign text, member pointers into Settings for the launch time, its setter and
    // the sent flag, and the retry timer, so one routine serves both statistics reports.
    struct Statistics
    {
        QString campaign;
        QDateTime (Settings::*launchTime)() const;
        void (Settings::*setLaunchTime)(const QDateTime &);
        void (Settings::*setSent)(bool);
        QTimer *retryTimer;
    };

    AnalyticsManagerPrivate(AnalyticsManager *manager, Settings *store) : q(manager), settings(store)
    {
        // All four timers are single-shot: each resend or retry happens only when the code starts
        // the timer again.
        for (QTimer *timer : {&resendTimer, &subscribeRetryTimer, &authRetryTimer, &legacyAuthRetryTimer}) {
            timer->setSingleShot(true);
            timer->setTimerType(Qt::CoarseTimer);
        }
        resendTimer.setInterval(AnalyticsManager::DefaultResendInterval);
        setRetryInterval(AnalyticsManager::DefaultRetryInterval);
        network.setProbeTarget(settings->connectivityProbeHost(), ProbePort);
    }

    void setRetryInterval(int milliseconds)
    {
        for (QTimer *timer : {&subscribeRetryTimer, &authRetryTimer, &legacyAuthRetryTimer})
            timer->setInterval(milliseconds);
    }

    // The service's position in the list is its index: it becomes its object name, goes with each
    // error into the kept event, and later picks the service to resend to.
    void addService(AnalyticsService *service, const QString &address)
    {
        const int index = services.size();
        service->setObjectName(QString::number(index));
        service->setAppVersion(AppVersionText);
        service->setServiceUrl(QUrl(address));
        service->networkHandler().setProbeTarget(settings->connectivityProbeHost(), ProbePort);
        QObject::connect(service, &AnalyticsService::error, q,
                         [this, index](const QString &eventId, const QString &category, const QString &name) {
                             handleError(index, eventId, category, name);
                         });
        QObject::connect(service, &AnalyticsService::success, q,
                         [this](const QString &eventId) { handleSuccess(eventId); });
        services.append(service);
    }

    // An index outside the list, for example one read from an events file, gives null.
    AnalyticsService *service(int index) const
    {
        return index >= 0 && index < services.size() ? services.at(index) : nullptr;
    }

    int pendingIndex(const QString &eventId) const
    {
        for (int i = 0; i < pending.size(); ++i) {
            if (pending.at(i).eventId == eventId)
                return i;
        }
        return -1;
    }

    void keep(const AnalyticsManager::Event &event)
    {
        // Events without an ID and a second copy of one already kept are ignored.
        if (event.eventId.isEmpty() || pendingIndex(event.eventId) >= 0)
            return;
        pending.append(event);
        // At the bound the new event goes in and the oldest goes out, so the list never holds more
        // than MaxPendingEvents.
        if (pending.size() > AnalyticsManager::MaxPendingEvents) {
            pending.removeFirst();
            QLOG_WARN() << "Too many usage events waiting to be resent; dropped the oldest";
        }
    }

    void startResendCycle()
    {
        // A cycle already running picks the new event up in its turn; the first resend waits one
        // resend interval.
        if (resending)
            return;
        resending = true;
        resendTimer.start();
    }

    void handleError(int serviceIndex, const QString &eventId, const QString &category, const QString &name)
    {
        // The event under way failed again: try again after a pause. It may
        // have been pushed out by the bound meanwhile; then the next one goes.
        if (!resendingId.isEmpty() && eventId == resendingId) {
            resendingId.clear();
            resendTimer.start();
            return;
        }
        // Any other failure, that of a first send, is kept and starts a cycle if none runs.
        keep({serviceIndex, eventId, category, name});
        startResendCycle();
    }

    void handleSuccess(const QString &eventId)
    {
        // Successes of first sends need nothing; only the resend under way moves the cycle on.
        if (resendingId.isEmpty() || eventId != resendingId)
            return;
        resendingId.clear();
        // Looked up by ID, as the bound may have moved or dropped the event.
        const int index = pendingIndex(eventId);
        if (index >= 0)
            pending.removeAt(index);
        resendNext();
    }

    // The oldest kept event goes to its service; the next one follows when
    // it got through. Events of a service that is unknown or switched off
    // can never be delivered, so they are dropped instead of blocking the rest.
    void resendNext()
    {
        while (!pending.isEmpty()) {
            const AnalyticsManager::Event event = pending.first();
            AnalyticsService *target = service(event.serviceIndex);
            if (target && target->isEnabled()) {
                resendingId = event.eventId;
                target->sendEvent(event.eventId, event.category, event.name);
                return;
            }
            QLOG_WARN() << "Dropped a kept usage event of an unknown or disabled service:" << event.serviceIndex;
            pending.removeFirst();
        }
        // The list is empty: the cycle ends, and the next failure starts a new one.
        resending = false;
    }

    void loadPendingEvents()
    {
        const QString path = AnalyticsManager::eventsFileName();
        QFile file(path);
        if (!file.exists())
            return;
        if (!file.open(QIODevice::ReadOnly)) {
            QLOG_ERROR()
                << QStringLiteral("Unable to load local events. Path: %1; Error: %2").arg(path, file.errorString());
            return;
        }
        QDataStream in(&file);
        // File layout: a qint32 count, then that many events in the stream format of operator<<.
        qint32 count = 0;
        in >> count;
        // Reading stops at the first damaged or missing record; keep() drops duplicates and
        // applies the bound.
        for (qint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
            AnalyticsManager::Event event;
            in >> event;
            if (in.status() == QDataStream::Ok)
                keep(event);
        }
        if (in.status() != QDataStream::Ok) {
            QLOG_WARN() << "The saved usage events are damaged; kept the" << pending.size()
                        << "read before the damage. Path:" << path;
        }
        if (!pending.isEmpty())
            startResendCycle();
    }

    void savePendingEvents()
    {
        const QString path = AnalyticsManager::eventsFileName();
        // With no events left the old file is removed, so delivered events are not sent again in
        // the next run.
        if (pending.isEmpty()) {
            if (QFileInfo::exists(path) && !QFile::remove(path)) {
                QLOG_ERROR() << "Unable to remove the saved usage events. Path:" << path;
            }
            return;
        }
        QDir().mkpath(QFileInfo(path).absolutePath());
        QSaveFile file(path);
        if (file.open(QIODevice::WriteOnly)) {
            QDataStream out(&file);
            out << qint32(pending.size());
            for (const AnalyticsManager::Event &event : qAsConst(pending))
                out << event;
            // QSaveFile replaces the old file only on commit; any failure leaves it as it was and
            // is logged below.
            if (out.status() == QDataStream::Ok && file.commit())
                return;
        }
        QLOG_ERROR()
            << QStringLiteral("Unable to save local events. Path: %1; Error: %2").arg(path, file.errorString());
    }

    void sendStatistics(const Statistics &statistics)
    {
        const QUrl base(settings->statisticsAddress());
        const QString login = settings->clientLogin();
        const QDateTime launchTime = (settings->*statistics.launchTime)();
        // Without an address, a login or a launch time the report is not sent and no retry is set.
        if (!hasHost(base) || login.isEmpty() || !launchTime.isValid())
            return;
        if (!isSafeForCredentials(base)) {
            QLOG_WARN() << "The statistics address is not https; the report is not sent";
            return;
        }
        QUrl url = withPath(base, QStringLiteral("/stats/add_user.php"));
        // The date goes as text in the form "yyyy:MM:dd hh:mm:ss", with colons also between the
        // date parts.
        url.setQuery(queryText({{QStringLiteral("userid"), login},
                                {QStringLiteral("campaignid"), statistics.campaign},
                                {QStringLiteral("date"), launchTime.toString(QStringLiteral("yyyy:MM:dd hh:mm:ss"))}}),
                     QUrl::StrictMode);
        QNetworkReply *reply = network.sendGetRequest(url);
        if (!reply) {
            // With no reply object the single-shot retry timer tries the whole report again.
            statistics.retryTimer->start();
            return;
        }
        running.insert(reply);
        // The Statistics value is captured by copy, so its member pointers and timer are still at
        // hand when the reply finishes.
        QObject::connect(reply, &QNetworkReply::finished, q, [this, reply, statistics] {
            running.remove(reply);
            // A delivered report clears the launch time and sets the sent flag; any error arms the
            // retry.
            if (reply->error() == QNetworkReply::NoError) {
                (settings->*statistics.setLaunchTime)(QDateTime());
                (settings->*statistics.setSent)(true);
            } else {
                statistics.retryTimer->start();
            }
            reply->deleteLater();
        });
    }

    AnalyticsManager *q;
    Settings *settings;
    QList<AnalyticsService *> services;
    // Oldest first; at most MaxPendingEvents.
    QList<AnalyticsManager::Event> pending;
    // The kept event whose resend is under way.
    QString resendingId;
    bool resending = false;
    QTimer resendTimer;
    QTimer subscribeRetryTimer;
    QTimer authRetryTimer;
    QTimer legacyAuthRetryTimer;
    NetworkHandler network;
    // Replies still running, so that the destructor can disconnect them.
    QSet<QNetworkReply *> running;
};

AnalyticsManager::AnalyticsManager(QObject *parent, Settings *settings)
    : QObject(parent), d(std::make_unique<AnalyticsManagerPrivate>(this, settings))
{
    // Without an application object the kept events are not saved at quit.
    if (QCoreApplication *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, [this] { d->savePendingEvents(); });
    connect(&d->resendTimer, &QTimer::timeout, this, [this] { d->resendNext(); });
    connect(&d->subscribeRetryTimer, &QTimer::timeout, this, &AnalyticsManager::sendSubscribeNewsRequest);
    connect(&d->authRetryTimer, &QTimer::timeout, this, &AnalyticsManager::sendAuthEvent);
    connect(&d->legacyAuthRetryTimer, &QTimer::timeout, this, &AnalyticsManager::sendLegacyAuthEvent);

    // Loading may start the resend timer, but it fires from the event loop, after the services
    // below have been added.
    d->loadPendingEvents();

    const QString login = settings->clientLogin();
    QString userId = settings->analyticsUserId();
    // The anonymous user ID is made once and kept in Settings for later runs.
    if (userId.isEmpty()) {
        userId = QUuid::createUuid().toString();
        settings->setAnalyticsUserId(userId);
    }

    // Added first, so this service has index 0.
    d->addService(new GoogleAnalyticsService(settings->googleAnalyticsTrackingId(), userId, this),
                  settings->googleAnalyticsAddress());

    // Index 1; named by the login when there is one, otherwise by the anonymous ID.
    auto *amplitude = new AmplitudeAnalyticsService(settings->amplitudeApiKey(), login.isEmpty() ? userId : login,
                                                    this);
    // A new login names the user from then on; logging out keeps the last one.
    connect(settings, &Settings::clientLoginChanged, amplitude, [amplitude](const QString &newLogin) {
        if (!newLogin.isEmpty())
            amplitude->setUserId(newLogin);
    });
    d->addService(amplitude, settings->amplitudeAddress());
}

AnalyticsManager::~AnalyticsManager()
{
    // Replies still running go with the handler; none may report back here.
    for (QNetworkReply *reply : qAsConst(d->running))
        reply->disconnect(this);
    // The services are deleted here, while d and its network handler still exist.
    qDeleteAll(d->services);
}

QString AnalyticsManager::eventsFileName()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/events.dat");
}

void AnalyticsManager::setResendInterval(int milliseconds)
{
    d->resendTimer.setInterval(milliseconds);
}

void AnalyticsManager::setRetryInterval(int milliseconds)
{
    d->setRetryInterval(milliseconds);
}

void AnalyticsManager::sendEvent(const QString &category, const QString &name)
{
    // Each service gets an ID of its own: a failure is kept per service.
    for (AnalyticsService *service : qAsConst(d->services))
        service->sendEvent(newEventId(), category, name);
}

void AnalyticsManager::sendSubscribeNewsRequest()
{
    Settings *settings = d->settings;
    // A system locale of ru_RU selects the Russian list ID; any other selects the default one.
    const QString listId = QLocale::system().name() == QLatin1String("ru_RU") ? settings->mailingListRussianId()
                                                                              : settings->mailingListDefaultId();
    const QUrl base(settings->mailingListAddress());
    const QString apiKey = settings->mailingListApiKey();
    const QString login = settings->clientLogin();
    if (!hasHost(base) || apiKey.isEmpty() || listId.isEmpty() || login.isEmpty())
        return;
    if (!isSafeForCredentials(base)) {
        QLOG_WARN() << "The mailing-list address is not https; the subscription is not sent";
        return;
    }

    const QUrl url = withPath(base,
                              QStringLiteral("/3.0/lists/") + QString::fromLatin1(QUrl::toPercentEncoding(listId))
                                  + QStringLiteral("/members"));
    // Basic authentication of the fixed user part followed by the key, Base64-encoded.
    const NetworkHandler::RawHeaders headers = {{"Content-Type", "application/json"},
                                                {"Authorization",
                                                 "Basic " + QByteArray(MailingListUser + apiKey.toUtf8()).toBase64()}};
    const QJsonObject member{{QStringLiteral("email_address"), login},
                             {QStringLiteral("status"), QStringLiteral("subscribed")}};
    QNetworkReply *reply = d->network.sendPostRequest(url, QJsonDocument(member).toJson(), headers);
    if (!reply) {
        d->subscribeRetryTimer.start();
        return;
    }
    d->running.insert(reply);
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        d->running.remove(reply);
        // An address already on the list counts as subscribed.
        const bool sent = reply->error() == QNetworkReply::NoError
            || (reply->error() == QNetworkReply::ProtocolInvalidOperationError
                && isMemberExistsAnswer(reply->readAll()));
        if (sent)
            d->settings->setSubscribeNewsRequestSent(true);
        // The stored flag decides the retry, so a subscription recorded earlier stops it too.
        if (!d->settings->subscribeNewsRequestSent())
            d->subscribeRetryTimer.start();
        reply->deleteLater();
    });
}

void AnalyticsManager::sendAuthEvent()
{
    // Same routine as the legacy report, with this campaign and the first-launch settings.
    d->sendStatistics({QStringLiteral("DESKTOP_MAC"), &Settings::firstLaunchDateTime, &Settings::setFirstLaunchDateTime,
                       &Settings::setAuthRequestSent, &d->authRetryTimer});
}

void AnalyticsManager::sendLegacyAuthEvent()
{
    // Uses the legacy launch time, flag and timer.
    d->sendStatistics({QStringLiteral("LEGACY_MAC"), &Settings::legacyFirstLaunchDateTime,
                       &Settings::setLegacyFirstLaunchDateTime, &Settings::setLegacyAuthRequestSent,
                       &d->legacyAuthRetryTimer});
}

QDataStream &operator<<(QDataStream &stream, const AnalyticsManager::Event &event)
{
    // Field order of the events file; operator>> must read the same order.
    return stream << event.eventId << event.category << event.name << event.serviceIndex;
}

QDataStream &operator>>(QDataStream &stream, AnalyticsManager::Event &event)
{
    return stream >> event.eventId >> event.category >> event.name >> event.serviceIndex;
}
