/*
 * Checks the addresses the Help menu opens. Each named getter builds a page address from the
 * configured site and the language flag. supportMail builds a mailto address from the site's host
 * and an encoded subject. open reports an analytics event and then hands the address to the
 * desktop. The desktop's URL handlers are redirected to a recorder that shares one ordered list
 * with the fake analytics, so the test sees both calls and their order.
 */
#include "helpaddresses.h"

#include "fakeanalyticsmanager.h"

#include <QDesktopServices>
#include <QtTest>

// Stands in for the desktop's opener; with the usage statistics, what was
// done in its order.
class Recorder : public QObject
{
    Q_OBJECT

public:
    // Each time the fake analytics records a call, the last recorded call's first two arguments
    // are logged as category and action; a missing argument shows as empty text.
    explicit Recorder(FakeAnalyticsManager &analytics)
    {
        connect(&analytics, &FakeAnalyticsManager::callsChanged, this, [this, &analytics] {
            const QVariantList args = analytics.calls().constLast().toMap().value(QStringLiteral("args")).toList();
            calls.append(QStringLiteral("event ") + args.value(0).toString() + QLatin1Char('/')
                         + args.value(1).toString());
        });
    }

    QStringList calls;

public Q_SLOTS:
    // Called by the desktop services, which know it by this name.
    void openUrl(const QUrl &url) { calls.append(QStringLiteral("open ") + url.toString()); }
};

// The Help menu's addresses under the site's address, per language, and the
// support mail address with its subject; opening one counts its event.
class TestHelpAddresses : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void addresses_data()
    {
        QTest::addColumn<QString>("website");
        QTest::addColumn<bool>("russian");
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("address");

        const QString site = QStringLiteral("https://example.org");
        // The site link differs most by language: English goes to the Linux page under /en/,
        // Russian to the /rus/ root, and both carry the same tracking query.
        QTest::newRow("site, English") << site << false << "site"
                                       << "https://example.org/en/linux.html?utm_source=app&utm_medium=linux"
                                          "&utm_campaign=site_zr_from_linux_app_menu";
        QTest::newRow("site, Russian") << site << true << "site"
                                       << "https://example.org/rus/?utm_source=app&utm_medium=linux"
                                          "&utm_campaign=site_zr_from_linux_app_menu";
        // The blog address has no language part even with the Russian flag set, and it carries its
        // own tracking query.
        QTest::newRow("blog") << site << true << "blog"
                              << "https://example.org/blog/?utm_source=zr-app&utm_medium=linux";
        QTest::newRow("vk") << site << true << "vk"
                            << "https://example.org/rus/vk";
        QTest::newRow("facebook, English") << site << false << "facebook"
                                           << "https://example.org/en/facebook";
        QTest::newRow("twitter, Russian") << site << true << "twitter"
                                          << "https://example.org/rus/twitter";
        QTest::newRow("news, English") << site << false << "news"
                                       << "https://example.org/en/subscribe";
        QTest::newRow("rate, Russian") << site << true << "rate"
                                       << "https://example.org/rus/rate";
        QTest::newRow("trailing slashes of the setting go")
            << QStringLiteral("https://example.org//") << false << "facebook"
            << "https://example.org/en/facebook";
    }

    void addresses()
    {
        QFETCH(QString, website);
        QFETCH(bool, russian);
        QFETCH(QString, function);
        QFETCH(QString, address);

        HelpAddresses addresses;
        addresses.setWebsite(website);
        addresses.setRussian(russian);
        QString result;
        // The getter is called by name, so it must be invokable through the meta-object;
        // invokeMethod returns false for an unknown name, and the row then fails instead of
        // comparing an empty result.
        QVERIFY(QMetaObject::invokeMethod(&addresses, function.toLatin1().constData(), Q_RETURN_ARG(QString, result)));
        QCOMPARE(result, address);
    }

    void supportMail_data()
    {
        QTest::addColumn<QString>("website");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("address");

        // The address is support@ plus the site's host, and spaces in the subject become %20, e.g.
        // Zelvora for Linux v1.2 gives Zelvora%20for%20Linux%20v1.2.
        QTest::newRow("host of the site") << "https://example.org/"
                                          << "Zelvora for Linux v1.2"
                                          << "mailto:support@example.org?subject=Zelvora%20for%20Linux%20v1.2";
        // An upper-case scheme is accepted and the port and path are dropped; &, = and ? in the
        // subject are encoded as %26, %3D and %3F so they cannot end or split the query.
        QTest::newRow("port and path dropped") << "HTTP://example.org:8080/app"
                                               << "a&b=c?"
                                               << "mailto:support@example.org?subject=a%26b%3Dc%3F";
        // A bare host with no scheme still works, and the marks ( ' ! ) * ~ stay unencoded, just
        // as JavaScript's encodeURIComponent leaves them.
        QTest::newRow("marks a URI component keeps") << "example.org"
                                                     << "(it's!)*~"
                                                     << "mailto:support@example.org?subject=(it's!)*~";
        // Non-Latin text is percent-encoded byte by byte from UTF-8, here two bytes per Cyrillic
        // letter, so six letters give twelve escapes.
        QTest::newRow("non-Latin subject") << "https://example.org" << QStringLiteral("Ошибка")
                                           << "mailto:support@example.org?subject=%D0%9E%D1%88%D0%B8%D0%B1%D0%BA%D0%B0";
    }

    void supportMail()
    {
        QFETCH(QString, website);
        QFETCH(QString, subject);
        QFETCH(QString, address);

        HelpAddresses addresses;
        addresses.setWebsite(website);
        QCOMPARE(addresses.supportMail(subject), address);
    }

    void openCountsTheEvent_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("action");

        QTest::newRow("a web page") << "https://example.org/blog"
                                    << "HL_BLOG"
                                    << "OPEN_PAGE";
        QTest::newRow("the support mail") << "mailto:support@example.org?subject=Zelvora"
                                          << "HL_ERROR"
                                          << "REPORT_LETTER";
    }

    void openCountsTheEvent()
    {
        QFETCH(QString, address);
        QFETCH(QString, category);
        QFETCH(QString, action);

        FakeAnalyticsManager analytics;
        Recorder recorder(analytics);
        // Both schemes are redirected so no browser or mail client starts; the recorder's openUrl
        // slot receives the address instead.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "openUrl");
        QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &recorder, "openUrl");
        HelpAddresses addresses;
        // The fake is injected through the analytics property as a pointer to the AnalyticsManager
        // base type.
        addresses.setProperty("analytics", QVariant::fromValue<AnalyticsManager *>(&analytics));
        addresses.open(address, category, action);
        // The handlers are removed before comparing, because a failing QCOMPARE returns at once
        // and would leave them pointing at the recorder, which dies with this function.
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
        // The event must be counted before the address is opened.
        QCOMPARE(recorder.calls,
                 QStringList({QStringLiteral("event ") + category + QLatin1Char('/') + action,
                              QStringLiteral("open ") + address}));
    }
};

QTEST_MAIN(TestHelpAddresses)
#include "tst_helpaddresses.moc"
