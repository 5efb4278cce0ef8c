#pragma once

#include <QDBusConnection>
#include <QString>

#include <memory>

class LauncherBadgePrivate;

// The number on the program's launcher icon, for docks and panels that follow
// the launcher-entry protocol: the signal com.canonical.Unity.LauncherEntry.Update
// on the session bus, naming the program by its desktop entry.
class LauncherBadge
{
public:
    static const QString desktopFileName;
    static const QString objectPath;

    LauncherBadge();
    // Tests pass the bus they listen on.
    explicit LauncherBadge(const QDBusConnection &bus);
    ~LauncherBadge();
    LauncherBadge(const LauncherBadge &) = delete;
    LauncherBadge &operator=(const LauncherBadge &) = delete;

    static QString appUri();

    // Shows count on the icon; 0 (or less) removes the badge. False when the
    // signal could not be sent (no session bus).
    bool setCount(int count);

private:
    std::unique_ptr<LauncherBadgePrivate> d;
};
