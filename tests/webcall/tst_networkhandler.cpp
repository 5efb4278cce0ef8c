#include "httpfixture.h"
#include "networkhandler.h"

#include <QNetworkReply>
#include <QtTest>

class TestNetworkHandler : public QObject
{
    Q_OBJECT

private slots:
    void sendsGet();
};

void TestNetworkHandler::sendsGet()
{
    HttpFixture server;
    QVERIFY(server.listen());
    server.enqueue(HttpFixture::Response::ok("hello"));
    NetworkHandler handler;
    QNetworkReply *reply = handler.sendGetRequest(server.url("/a"), {{"A", "1"}});
    QTRY_VERIFY(reply->isFinished());
    QCOMPARE(reply->readAll(), QByteArray("hello"));
    reply->deleteLater();
}

QTEST_GUILESS_MAIN(TestNetworkHandler)
#include "tst_networkhandler.moc"
