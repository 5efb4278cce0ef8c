#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class QNetworkReply;
class QTcpSocket;

// Aborts a reply when the network has gone away under it: a TCP probe is
// started every interval, and when a probe has not connected within its
// timeout the reply is aborted. Each probe is judged on its own and closed
// once it has connected. The watchdog is a child of the reply, so a reply
// released early takes its watchdog with it; it ends itself when the reply
// finishes.
class ReplyWatchdog : public QObject
{
    Q_OBJECT

public:
    ReplyWatchdog(QNetworkReply *reply, const QString &host, quint16 port, int interval, int timeout);

private:
    void startProbe();
    void probeConnected();
    void checkProbe();
    void stop();
    void dropProbe();

    QNetworkReply *m_reply;
    QString m_host;
    quint16 m_port;
    int m_timeout;
    QTimer m_probeTimer;
    QTimer m_deadline;
    QTcpSocket *m_probe = nullptr;
};
