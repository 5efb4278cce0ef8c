#pragma once

#include <QObject>

#include <memory>

class GuiService;
class ProxyService;
class ZelvoraServerPrivate;

// The control server: the running program's local JSON-RPC server with the
// services "gui" (a second start hands over to this one) and "proxy" (the
// sync engine asks for proxy credentials). Stops listening when destroyed.
class ZelvoraServer : public QObject
{
    Q_OBJECT

public:
    explicit ZelvoraServer(QObject *parent = nullptr);
    ~ZelvoraServer() override;

    // Listens at LocalSocketPath::controlServerPath() for this user only. A
    // socket file left there by an earlier run is replaced; a server that
    // still answers there, or any other kind of file, makes this fail.
    bool start();
    bool isListening() const;
    // Why start() failed, for the user in their language; empty while it listens.
    QString problem() const;
    QString path() const;

    GuiService *guiService() const;
    ProxyService *proxyService() const;

private:
    std::unique_ptr<ZelvoraServerPrivate> d;
};
