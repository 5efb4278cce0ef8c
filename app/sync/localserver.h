#pragma once

#include <QObject>

#include <memory>

class LocalServerPrivate;

// The sync server: the local JSON-RPC server with the service "sync", through
// which the sync manager drives the engine. Destroying it stops listening and
// destroys the service and its engine.
class LocalServer : public QObject
{
    Q_OBJECT

public:
    explicit LocalServer(QObject *parent = nullptr);
    ~LocalServer() override;

    bool isListening() const;

    // A request of its engine to the sync server that receives nothing for
    // this long fails as a network error.
    void setRequestIdleTimeout(int milliseconds);

public Q_SLOTS:
    // Listens at LocalSocketPath::syncServerPath() for this user only, unless
    // another sync server already answers there (false: its clients use that
    // one). A socket file left by an earlier run is replaced.
    bool start();

private:
    std::unique_ptr<LocalServerPrivate> d;
};
