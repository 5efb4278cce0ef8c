#include "servicemessages.h"

#include <QSignalSpy>
#include <QtTest>

// A service whose failure signals the test raises.
class FakeService : public QObject
{
    Q_OBJECT

Q_SIGNALS:
    void networkError(int code);
    void error(const QString &errorText);
    void serverError(const QString &title, const QString &displayMessage, int code);
    void passwordChangedOutside(const QString &copyPath);
};

// Which failure of which service the user reads, with what before it.
class TestServiceMessages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void messages_data()
    {
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("before");

        const QString unreachable = QStringLiteral(
            "The server could not be reached. Make sure the internet connection is working and try again.");
        QTest::newRow("updater offline") << "updater" << "networkError" << "Network error" << unreachable << "";
        QTest::newRow("updater error") << "updater" << "error" << "Update error" << "Bad signature" << "";
        QTest::newRow("calendar sign-in brings the window first")
            << "calendar" << "error" << "Authorization error" << "Bad signature" << "window";
        QTest::newRow("export error") << "exporter" << "error" << "Export error" << "Bad signature" << "";
        QTest::newRow("sync offline") << "sync" << "networkError" << "Network error" << unreachable << "";
        QTest::newRow("server's own words") << "sync" << "serverError" << "Account locked" << "Try tomorrow" << "";
        QTest::newRow("password changed elsewhere opens the account first")
            << "sync" << "passwordChangedOutside" << "Sync error"
            << "It seems like you changed your password on another device. Please login to your account with the "
               "new password."
            << "account";
    }

    void messages()
    {
        QFETCH(QString, service);
        QFETCH(QString, failure);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(QString, before);

        FakeService updater, calendar, exporter, sync;
        ServiceMessages messages;
        messages.setUpdater(&updater);
        messages.setCalendar(&calendar);
        messages.setExporter(&exporter);
        messages.setSync(&sync);
        QStringList order;
        connect(&messages, &ServiceMessages::windowRequested, this, [&order] { order.append(QStringLiteral("window")); });
        connect(&messages, &ServiceMessages::syncAccountRequested, this,
                [&order] { order.append(QStringLiteral("account")); });
        connect(&messages, &ServiceMessages::messageRequested, this,
                [&order](const QString &said, const QString &words) {
                    order.append(said + QLatin1Char('|') + words);
                });

        FakeService *source = service == QLatin1String("updater") ? &updater
                            : service == QLatin1String("calendar") ? &calendar
                            : service == QLatin1String("exporter") ? &exporter
                                                                   : &sync;
        if (failure == QLatin1String("networkError"))
            Q_EMIT source->networkError(0);
        else if (failure == QLatin1String("error"))
            Q_EMIT source->error(QStringLiteral("Bad signature"));
        else if (failure == QLatin1String("serverError"))
            Q_EMIT source->serverError(title, text, 7);
        else
            Q_EMIT source->passwordChangedOutside(QString());

        QStringList expected;
        if (!before.isEmpty())
            expected.append(before);
        expected.append(title + QLatin1Char('|') + text);
        QCOMPARE(order, expected);
    }

    // A forced logout that kept a copy of the data says where, with the folder to open.
    void forcedLogoutSaysWhereTheCopyWent()
    {
        FakeService sync;
        ServiceMessages messages;
        messages.setSync(&sync);
        QStringList order;
        connect(&messages, &ServiceMessages::syncAccountRequested, this,
                [&order] { order.append(QStringLiteral("account")); });
        connect(&messages, &ServiceMessages::messageRequested, this,
                [&order](const QString &said, const QString &) { order.append(said); });
        QSignalSpy folderMessage(&messages, &ServiceMessages::folderMessageRequested);

        const QString copy = QStringLiteral("/home/ann/.local/share/Zelvora/zelvo_data 2026-12-16 10-00-00.db");
        Q_EMIT sync.passwordChangedOutside(copy);

        QCOMPARE(order, QStringList{QStringLiteral("account")});
        QCOMPARE(folderMessage.count(), 1);
        QCOMPARE(folderMessage.first().at(0).toString(), QStringLiteral("Sync error"));
        QVERIFY2(folderMessage.first().at(1).toString().contains(copy), qPrintable(folderMessage.first().at(1).toString()));
        QCOMPARE(folderMessage.first().at(2).toString(), QStringLiteral("/home/ann/.local/share/Zelvora"));
    }

    // A service replaced is no longer heard.
    void replacedServiceIsNotHeard()
    {
        FakeService first, second;
        ServiceMessages messages;
        QSignalSpy said(&messages, &ServiceMessages::messageRequested);
        messages.setExporter(&first);
        messages.setExporter(&second);
        Q_EMIT first.error(QStringLiteral("old"));
        QCOMPARE(said.count(), 0);
        Q_EMIT second.error(QStringLiteral("new"));
        QCOMPARE(said.count(), 1);
    }
};

QTEST_GUILESS_MAIN(TestServiceMessages)
#include "tst_servicemessages.moc"
