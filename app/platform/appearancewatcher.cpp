/*
 * Decides whether the interface should look dark: the desktop portal's colour-scheme setting wins,
 * and the palette's window colour decides otherwise. The constructor seeds the answer from the
 * palette, follows palette changes and the portal's SettingChanged signal, then starts a first
 * asynchronous Read. Each refresh numbers its read, and only the reply to the newest read reaches
 * applyPortalAnswer, which records the portal's state. updateEffective merges that state with the
 * palette and emits darkModeChanged only when the effective value flips.
 */
#include "appearancewatcher.h"

#include "logger.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QPalette>

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearanceNamespace = QStringLiteral("org.freedesktop.appearance");
const QString colorSchemeKey = QStringLiteral("color-scheme");

// A slow or absent portal must never hold the interface up for long.
constexpr int portalTimeoutMs = 2000;
// The portal's value for "prefers dark".
constexpr uint preferDark = 1;

bool paletteIsDark()
{
    // Without a QGuiApplication, for instance under a plain QCoreApplication, there is no palette
    // and the answer is light.
    if (!qGuiApp)
        return false;
    // Lightness runs from 0 to 255, so a window colour of lightness 127 counts as dark and 128 as
    // light.
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

// Read answers a variant that itself holds the value in a variant.
QVariant unwrap(QVariant value)
{
    // This loops because the reply may nest several layers; a uint wrapped twice comes out as the
    // bare uint.
    while (value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

} // namespace

class AppearanceWatcherPrivate
{
public:
    explicit AppearanceWatcherPrivate(const QDBusConnection &connection) : bus(connection) {}

    QDBusConnection bus;
    bool portalAnswered = false;
    bool portalDark = false;
    // This is the last announced effective value; updateEffective compares against it, so a
    // repeated answer emits nothing.
    bool dark = false;
    // Only the newest read counts: an older answer arriving late is stale.
    quint64 readGeneration = 0;
    bool fallbackLogged = false;
};

AppearanceWatcher::AppearanceWatcher(QObject *parent) : AppearanceWatcher(QDBusConnection::sessionBus(), parent)
{
}

AppearanceWatcher::AppearanceWatcher(const QDBusConnection &bus, QObject *parent)
    : QObject(parent), d(std::make_unique<AppearanceWatcherPrivate>(bus))
{
    // It is seeded before refresh, so a missing bus or a failing portal that falls back to the
    // palette finds no difference and emits nothing from the constructor.
    d->dark = paletteIsDark();
    if (qGuiApp)
        connect(qGuiApp, &QGuiApplication::paletteChanged, this, &AppearanceWatcher::updateEffective);
    if (d->bus.isConnected()) {
        d->bus.connect(portalService, portalPath, settingsInterface, QStringLiteral("SettingChanged"), this,
                       SLOT(onSettingChanged(QString, QString, QDBusVariant)));
    }
    refresh();
}

AppearanceWatcher::~AppearanceWatcher() = default;

bool AppearanceWatcher::isDarkMode() const
{
    return d->dark;
}

bool AppearanceWatcher::usesPortal() const
{
    return d->portalAnswered;
}

void AppearanceWatcher::refresh()
{
    // The generation is bumped even without a bus, so a reply still in flight from an earlier read
    // is discarded.
    const quint64 generation = ++d->readGeneration;
    if (!d->bus.isConnected()) {
        applyPortalAnswer(false, false);
        return;
    }
    QDBusMessage message = QDBusMessage::createMethodCall(portalService, portalPath, settingsInterface,
                                                          QStringLiteral("Read"));
    message << appearanceNamespace << colorSchemeKey;
    auto *watcher = new QDBusPendingCallWatcher(d->bus.asyncCall(message, portalTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, generation](QDBusPendingCallWatcher *call) {
        call->deleteLater();
        // For example, reads 1 and 2 are pending; reply 1 arrives after read 2 started and fails
        // this check.
        if (generation != d->readGeneration)
            return;
        const QDBusPendingReply<QDBusVariant> reply = *call;
        if (reply.isError()) {
            if (!d->fallbackLogged) {
                d->fallbackLogged = true;
                QLOG_INFO() << "No colour scheme from the desktop portal, following the palette:"
                            << reply.error().name();
            }
            applyPortalAnswer(false, false);
            return;
        }
        bool ok = false;
        // A value that does not convert to a number leaves ok false, so the palette decides as it
        // does after an error; any number other than preferDark counts as light.
        const uint scheme = unwrap(QVariant::fromValue(reply.value())).toUInt(&ok);
        applyPortalAnswer(ok, ok && scheme == preferDark);
    });
}

void AppearanceWatcher::onSettingChanged(const QString &nameSpace, const QString &key, const QDBusVariant &)
{
    // The signal only says that something changed: read the current value
    // rather than trusting a cached flag or a payload we would have to interpret.
    if (nameSpace == appearanceNamespace && key == colorSchemeKey)
        refresh();
}

void AppearanceWatcher::applyPortalAnswer(bool answered, bool dark)
{
    d->portalAnswered = answered;
    d->portalDark = dark;
    updateEffective();
}

void AppearanceWatcher::updateEffective()
{
    // While the portal has answered, palette changes still arrive here but cannot change the
    // result.
    const bool dark = d->portalAnswered ? d->portalDark : paletteIsDark();
    if (dark == d->dark)
        return;
    d->dark = dark;
    QLOG_INFO() << "System appearance is now" << (dark ? "dark" : "light");
    Q_EMIT darkModeChanged(dark);
}
