#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

class LocalTimeZonePrivate;

// The desktop's time zone, looked up once and held by name in TZ.
//
// Without TZ the C library looks at /etc/localtime again on every local-time
// conversion (a stat each time), and Qt finds the system zone by name anew
// for every date of the documents. With the zone's name in TZ both keep what
// they read. check() looks at the system's zone again and follows a change; a
// TZ the user set is left alone and never followed.
class LocalTimeZone : public QObject
{
    Q_OBJECT

public:
    static LocalTimeZone *instance();

    // Tests read the zone from files of their own.
    explicit LocalTimeZone(const QString &localTimeFile = QStringLiteral("/etc/localtime"),
                           const QString &zoneNameFile = QStringLiteral("/etc/timezone"), QObject *parent = nullptr);
    ~LocalTimeZone() override;

    // Reads the system's zone and puts its name into TZ, unless TZ is set
    // already or the zone has no name whose data matches the local time file.
    // True when the zone is held by name.
    bool pin();
    // The name held in TZ by this object; empty when it holds none.
    QByteArray pinnedZone() const;

public Q_SLOTS:
    // Looks at the system's zone again (cheaply when its files are unchanged)
    // and follows a change: another name is held, or, when the new zone has
    // no matching name, TZ is cleared so that the C library reads the files
    // itself. True, and changed() emitted, when the zone changed.
    bool check();

Q_SIGNALS:
    void changed();

private:
    std::unique_ptr<LocalTimeZonePrivate> d;
};
