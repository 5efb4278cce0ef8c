/*
 * Watches one reply with two timers. The repeating probe timer starts a TCP probe every interval,
 * and the single-shot deadline, started with each probe, aborts the reply if that probe has not
 * connected in time. With the defaults, a probe started at 25 s that has not connected by 38 s
 * aborts the reply.
 */
#include "replywatchdog.h"

#include <QNetworkReply>
#include <QTcpSocket>

ReplyWatchdog::ReplyWatchdog(QNetworkReply *reply, const QString &host, quint16 port, int interval, int timeout)
    : QObject(reply), m_reply(reply), m_host(host), m_port(port), m_timeout(timeout)
{
    setObjectName(QStringLiteral("replyWatchdog"));
    m_deadline.setSingleShot(true);
    connect(&m_probeTimer, &QTimer::timeout, this, &ReplyWatchdog::startProbe);
    connect(&m_deadline, &QTimer::timeout, this, &ReplyWatchdog::checkProbe);
    connect(reply, &QNetworkReply::finished, this, &ReplyWatchdog::stop);
    m_probeTimer.start(interval);
}

void ReplyWatchdog::startProbe()
{
    // A probe still waiting for its deadline is judged by that deadline.
    if (m_probe)
        return;
    m_probe = new QTcpSocket(this);
    connect(m_probe, &QTcpSocket::connected, this, &ReplyWatchdog::probeConnected);
    m_probe->connectToHost(m_host, m_port, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
    m_deadline.start(m_timeout);
}

void ReplyWatchdog::probeConnected()
{
    m_deadline.stop();
    dropProbe();
}

void ReplyWatchdog::checkProbe()
{
    // The state is checked too, in case the socket has connected but connected() has not yet been
    // delivered.
    if (m_probe && m_probe->state() == QAbstractSocket::ConnectedState) {
        probeConnected();
        return;
    }
    dropProbe();
    m_probeTimer.stop();
    // Last: the reply's finished() may release the reply and with it this watchdog.
    m_reply->abort();
}

void ReplyWatchdog::stop()
{
    m_probeTimer.stop();
    m_deadline.stop();
    dropProbe();
    // Deferred, since this runs inside the reply's finished() signal.
    deleteLater();
}

void ReplyWatchdog::dropProbe()
{
    if (!m_probe)
        return;
    // Disconnected first, so the aborted socket can no longer reach probeConnected();
    // deleteLater() is used because this may run inside the socket's own connected() signal.
    m_probe->disconnect(this);
    m_probe->abort();
    m_probe->deleteLater();
    m_probe = nullptr;
}
