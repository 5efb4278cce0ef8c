/*
 * Tests how ServiceMessages turns failure signals from the updater, calendar, exporter and sync
 * services into a title and text for the user. Some failures ask first for the window or the sync
 * account. Each data row raises one failure and checks the order of the requests that follow. Two
 * more tests cover a forced logout that kept a copy of the data, which yields a folder message,
 * and the rule that a service replaced through its setter is no longer heard.
 */
#include "servicemessages.h"

#include "fakeappupdater.h"
#include "fakecalendarmanager.h"
#include "fakeexporthelper.h"
#include "fakesyncmanager.h"

#include <QSignalSpy>
#include <QtTest>

// The services whose failure signals the test raises.
struct Services
{
    // Fakes whose signals the test emits by hand; each is handed to its setter.
    FakeAppUpdater updater;
    FakeCalendarManager calendar;
    FakeExportHelper exporter;
    FakeSyncManager sync;
};

// Which failure of which service the user reads, with what before it.
class TestServiceMessages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Each row gives the service and failure raised, the expected title and text, and the request
    // expected before the message, if any.
    void messages_data()
    {
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("before");

        // The same text for network failures of the updater and of sync.
        const QString unreachable = QStringLiteral(
            "The server could not be reached. Make sure the internet connection is working and try again.");
        QTest::newRow("updater offline") << "updater"
                                         << "networkError"
                                         << "Network error" << unreachable << "";
        // For plain errors the text is the words the service emitted, here "Bad signature".
        QTest::newRow("updater error") << "updater"
                                       << "error"
                                       << "Update error"
                                       << "Bad signature"
                                       << "";
        // A calendar error asks for the window before the message.
        QTest::newRow("calendar sign-in brings the window first") << "calendar"
                                                                  << "error"
                                                                  << "Authorization error"
                                                                  << "Bad signature"
                                                                  << "window";
        QTest::newRow("export error") << "exporter"
                                      << "error"
                                      << "Export error"
                                      << "Bad signature"
                                      << "";
        // The text names the file whose folder could not be opened.
        QTest::newRow("export folder not shown says where the file went")
            << "exporter"
            << "folderNotOpened"
            << "Export to PDF"
            << "Saved to /home/ann/Documents/ZelvoraExport/Errands.pdf"
            << "";
        QTest::newRow("sync offline") << "sync"
                                      << "networkError"
                                      << "Network error" << unreachable << "";
        // The title and text the server sent are shown as they came.
        QTest::newRow("server's own words") << "sync"
                                            << "serverError"
                                            << "Account locked"
                                            << "Try tomorrow"
                                            << "";
        // With no copy path, the account request comes first and then a plain message.
        QTest::newRow("password changed elsewhere opens the account first")
            << "sync"
            << "passwordChangedOutside"
            << "Sync error"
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

        Services services;
        ServiceMessages messages;
        messages.setUpdater(&services.updater);
        messages.setCalendar(&services.calendar);
        messages.setExporter(&services.exporter);
        messages.setSync(&services.sync);
        // Records each request as it arrives, with messages as "title|text", so both content and
        // order are compared.
        QStringList order;
        connect(&messages, &ServiceMessages::windowRequested, this,
                [&order] { order.append(QStringLiteral("window")); });
        connect(&messages, &ServiceMessages::syncAccountRequested, this,
                [&order] { order.append(QStringLiteral("account")); });
        connect(&messages, &ServiceMessages::messageRequested, this,
                [&order](const QString &said, const QString &words) { order.append(said + QLatin1Char('|') + words); });

        // The words passed with each error signal, which the error rows expect as text.
        const QString words = QStringLiteral("Bad signature");
        const QString raised = service + QLatin1Char(' ') + failure;
        // Selects the emission by service and failure; a pair no branch knows fails the test with
        // its name.
        if (raised == QLatin1String("updater networkError"))
            Q_EMIT services.updater.networkError();
        else if (raised == QLatin1String("updater error"))
            Q_EMIT services.updater.error(words);
        else if (raised == QLatin1String("calendar error"))
            Q_EMIT services.calendar.error(words);
        else if (raised == QLatin1String("exporter error"))
            Q_EMIT services.exporter.error(words);
        else if (raised == QLatin1String("exporter folderNotOpened"))
            Q_EMIT services.exporter.folderNotOpened(QStringLiteral("/home/ann/Documents/ZelvoraExport/Errands.pdf"));
        else if (raised == QLatin1String("sync networkError"))
            Q_EMIT services.sync.networkError(0);
        else if (raised == QLatin1String("sync serverError"))
            Q_EMIT services.sync.serverError(title, text, 7);
        else if (raised == QLatin1String("sync passwordChangedOutside"))
            Q_EMIT services.sync.passwordChangedOutside(QString());
        else
            QFAIL(qPrintable(raised));

        // The expected order: the request named in the row, if any, then the message.
        QStringList expected;
        if (!before.isEmpty())
            expected.append(before);
        expected.append(title + QLatin1Char('|') + text);
        QCOMPARE(order, expected);
    }

    // A forced logout that kept a copy of the data says where, with the folder to open.
    void forcedLogoutSaysWhereTheCopyWent()
    {
        // Only sync is set, so no other service is involved.
        FakeSyncManager sync;
        ServiceMessages messages;
        messages.setSync(&sync);
        QStringList order;
        connect(&messages, &ServiceMessages::syncAccountRequested, this,
                [&order] { order.append(QStringLiteral("account")); });
        connect(&messages, &ServiceMessages::messageRequested, this,
                [&order](const QString &said, const QString &) { order.append(said); });
        // Arguments: title, text and the folder to open.
        QSignalSpy folderMessage(&messages, &ServiceMessages::folderMessageRequested);

        const QString copy = QStringLiteral("/home/ann/.local/share/Zelvora/zelvo_data 2026-12-16 10-00-00.db");
        // A non-empty path leads to the folder message in place of the plain one.
        Q_EMIT sync.passwordChangedOutside(copy);

        QCOMPARE(order, QStringList{QStringLiteral("account")});
        QCOMPARE(folderMessage.count(), 1);
        QCOMPARE(folderMessage.first().at(0).toString(), QStringLiteral("Sync error"));
        QVERIFY2(folderMessage.first().at(1).toString().contains(copy),
                 qPrintable(folderMessage.first().at(1).toString()));
        // The folder is the directory that holds the copy.
        QCOMPARE(folderMessage.first().at(2).toString(), QStringLiteral("/home/ann/.local/share/Zelvora"));
    }

    // A service replaced is no longer heard.
    void replacedServiceIsNotHeard()
    {
        FakeExportHelper first, second;
        ServiceMessages messages;
        // The spy covers both setter calls, so any message from the first exporter would be
        // counted.
        QSignalSpy said(&messages, &ServiceMessages::messageRequested);
        messages.setExporter(&first);
        messages.setExporter(&second);
        Q_EMIT first.error(QStringLiteral("old"));
        // Setting a second exporter drops the first one's connection.
        QCOMPARE(said.count(), 0);
        Q_EMIT second.error(QStringLiteral("new"));
        QCOMPARE(said.count(), 1);
    }
};

// Runs with a full application object, unlike the other two test mains.
QTEST_MAIN(TestServiceMessages)
#include "tst_servicemessages.moc"
