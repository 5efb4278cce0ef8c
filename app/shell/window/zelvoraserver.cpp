/*
 * Owns the control server: a JsonRpcServer with a proxy and a gui service added in the
 * constructor, so both are registered before start() listens at the control socket path. start()
 * logs the server's error string when listening fails. problem() turns that failure into a message
 * for the user, telling a file at the path that is not a socket apart from every other error.
 */
#include "zelvoraserver.h"

#include "guiservice.h"
#include "jsonrpcserver.h"
#include "localsocketpath.h"
#include "logger.h"
#include "proxyservice.h"

#include <QDir>

class ZelvoraServerPrivate
{
public:
    JsonRpcServer server;
    ProxyService *proxyService = new ProxyService;
    GuiService *guiService = new GuiService;
};

ZelvoraServer::ZelvoraServer(QObject *parent) : QObject(parent), d(std::make_unique<ZelvoraServerPrivate>())
{
    d->server.addService(d->proxyService);
    d->server.addService(d->guiService);
}

ZelvoraServer::~ZelvoraServer() = default;

bool ZelvoraServer::start()
{
    const QString path = LocalSocketPath::controlServerPath();
    if (d->server.listen(path))
        return true;
    QLOG_ERROR() << "Unable to start local server! Error message:" << d->server.errorString()
                 << "; Server name:" << path;
    return false;
}

bool ZelvoraServer::isListening() const
{
    return d->server.isListening();
}

QString ZelvoraServer::problem() const
{
    if (isListening())
        return {};
    // The native-separator path is only for display; the kind check reads the raw path.
    const QString path = QDir::toNativeSeparators(LocalSocketPath::controlServerPath());
    // Listening would replace it, and it is not the program's to remove.
    if (LocalSocketPath::kind(LocalSocketPath::controlServerPath()) == LocalSocketPath::Kind::Other) {
        return tr("Zelvora keeps its local socket at %1, and something that is not a socket is there. Move it "
                  "away, then start Zelvora again.")
            .arg(path);
    }
    // Any other failure, such as a server still answering there, carries the server's own error
    // text.
    return tr("Zelvora cannot open its local socket at %1: %2").arg(path, d->server.errorString());
}

QString ZelvoraServer::path() const
{
    return LocalSocketPath::controlServerPath();
}

GuiService *ZelvoraServer::guiService() const
{
    return d->guiService;
}

ProxyService *ZelvoraServer::proxyService() const
{
    return d->proxyService;
}
