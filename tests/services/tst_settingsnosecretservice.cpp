#include "logcapture.h"
#include "settings.h"
#include "settingsfile.h"

#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

// Runs with no Secret Service: without a session bus at all, and on a bus where
// no keyring is unlocked. Every call must end (bounded wait), fail clearly and
// leave no secret in the clear.
class TestSettingsNoSecretService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void syncPasswordIsNotStored();
    void proxyPasswordIsNotStored();
    void earlierValuesStillRead();

private:
    std::unique_ptr<Settings> makeSettings() const
    {
        auto settings = m_file->open();
        settings->setCredentialTimeout(3000);
        return settings;
    }

    std::unique_ptr<SettingsFile> m_file;
    std::shared_ptr<LogCapture> m_log;
};

void TestSettingsNoSecretService::init()
{
    m_file = std::make_unique<SettingsFile>();
    QVERIFY(m_file->isValid());
    m_log = LogCapture::install();
}

void TestSettingsNoSecretService::cleanup()
{
    QsLogging::Logger::instance().removeDestination(m_log);
}

void TestSettingsNoSecretService::syncPasswordIsNotStored()
{
    const QString digest = QStringLiteral("5f4dcc3b5aa765d61d8327deb882cf99");
    auto settings = makeSettings();
    QSignalSpy changed(settings.get(), &Settings::clientPasswordChanged);

    QVERIFY(!settings->setClientPassword(digest));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(settings->clientPassword(), QString());
    QVERIFY(!m_file->bytes().contains(digest.toUtf8()));
    QVERIFY(m_log->all().contains(QStringLiteral("Unable to store the sync password")));
    QVERIFY(!m_log->all().contains(digest));
}

void TestSettingsNoSecretService::proxyPasswordIsNotStored()
{
    const QString proxy = QStringLiteral("proxy.local:3128");
    const QString password = QStringLiteral("pr0xy-secret");
    auto settings = makeSettings();

    QVERIFY(!settings->setProxyCredentials(proxy, QStringLiteral("alice"), password));
    QCOMPARE(settings->proxyCredentials(proxy), QJsonObject());
    QVERIFY(!m_file->bytes().contains(password.toUtf8()));
    QVERIFY(m_log->all().contains(QStringLiteral("Unable to store the proxy password")));
    QVERIFY(!m_log->all().contains(password));
}

void TestSettingsNoSecretService::earlierValuesStillRead()
{
    // GIVEN what an earlier installation left in the file
    const QString digest = QStringLiteral("e10adc3949ba59abbe56e057f20f883e");
    const QString proxy = QStringLiteral("10.0.0.1:8080");
    const QString legacyPassword = QString::fromLatin1(QByteArray("old").toBase64().toHex());
    {
        QSettings file(m_file->path(), QSettings::IniFormat);
        file.setValue(QStringLiteral("client_pass"), digest);
        file.setValue(QStringLiteral("Proxy/") + proxy, QStringList{QStringLiteral("bob"), legacyPassword});
    }

    // THEN both are still read, and stay where they are: nowhere to move them, and they must not be lost
    auto settings = makeSettings();
    QCOMPARE(settings->clientPassword(), digest);
    QCOMPARE(settings->proxyCredentials(proxy),
             (QJsonObject{{QStringLiteral("username"), QStringLiteral("bob")},
                          {QStringLiteral("password"), QStringLiteral("old")}}));
    const QSettings file(m_file->path(), QSettings::IniFormat);
    QCOMPARE(file.value(QStringLiteral("client_pass")).toString(), digest);
    QCOMPARE(file.value(QStringLiteral("Proxy/") + proxy).toStringList().size(), 2);
    QVERIFY(!m_log->all().contains(digest));
}

QTEST_GUILESS_MAIN(TestSettingsNoSecretService)
#include "tst_settingsnosecretservice.moc"
