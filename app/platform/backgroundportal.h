#pragma once

#include <QObject>
#include <QString>

// Asks the desktop portal to let the program run in the background, so that
// the desktop lists it as running while its window is hidden. Where no portal
// offers it, the call fails quietly and the program runs on as before.
class BackgroundPortal : public QObject
{
    Q_OBJECT

public:
    explicit BackgroundPortal(QObject *parent = nullptr);

    // Asynchronous; answered() follows once the portal replied or refused.
    void request(const QString &reason);

Q_SIGNALS:
    // accepted is false when the call failed (no portal, no such interface).
    void answered(bool accepted);
};
