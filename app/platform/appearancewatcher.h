#pragma once

#include <QDBusConnection>
#include <QObject>

#include <memory>

class QDBusVariant;
class AppearanceWatcherPrivate;

// Tells whether the desktop prefers a dark appearance and when that changes.
// The desktop portal's "color-scheme" setting decides where a portal answers;
// otherwise the lightness of the application palette's window colour does.
// Every portal call is asynchronous: until the first answer arrives the
// palette stands in, and a differing answer is announced by darkModeChanged.
class AppearanceWatcher : public QObject
{
    Q_OBJECT

public:
    explicit AppearanceWatcher(QObject *parent = nullptr);
    // Tests pass the bus that their stand-in portal is registered on.
    explicit AppearanceWatcher(const QDBusConnection &bus, QObject *parent = nullptr);
    ~AppearanceWatcher() override;

    bool isDarkMode() const;
    // True once the portal answered with a colour scheme.
    bool usesPortal() const;

    // Asks the portal again; the answer arrives asynchronously.
    void refresh();

Q_SIGNALS:
    void darkModeChanged(bool dark);

private Q_SLOTS:
    void onSettingChanged(const QString &nameSpace, const QString &key, const QDBusVariant &value);

private:
    void applyPortalAnswer(bool answered, bool dark);
    void updateEffective();

    std::unique_ptr<AppearanceWatcherPrivate> d;
};
