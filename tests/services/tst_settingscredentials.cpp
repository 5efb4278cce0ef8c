#include "credentialstore.h"
#include "logcapture.h"
#include "settings.h"
#include "settingsfile.h"

#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

// Runs on a private session bus with an unlocked gnome-keyring (a real Secret Service).
class TestSettingsCredentials : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void syncPasswordStoredReadRemoved();
    void proxyPasswordStoredReadRemoved();
    void earlierClientPassMovesIntoTheStore();
    void earlierProxyEntryMovesIntoTheStore();

private:
    std::unique_ptr<Settings> makeSettings() const
    {
        auto settings = m_file->open();
        // Generous: a loaded test machine must not turn a slow answer into a failure.
        settings->setCredentialTimeout(20000);
        return settings;
    }
    // What the credential store holds under the key, read past Settings.
    static QString storedSecret(const QString &key)
    {
        CredentialStore store(QStringLiteral("ZelvoraTest"));
        store.setTimeout(20000);
        QString secret;
        if (!store.readPassword(key, &secret))
            return QStringLiteral("<unreachable>");
        return secret;
    }
    // Neither the file nor the log ever holds a secret, in any of its usual forms.
    void verifyNowhereInClear(const QString &secret) const
    {
        const QByteArray utf8 = secret.toUtf8();
        for (const QByteArray &form : {utf8, utf8.toBase64(), utf8.toBase64().toHex(), utf8.toHex()}) {
            QVERIFY2(!m_file->bytes().contains(form), form.constData());
            QVERIFY2(!m_log->all().toUtf8().contains(form), form.constData());
        }
    }

    std::unique_ptr<SettingsFile> m_file;
    std::shared_ptr<LogCapture> m_log;
};

void TestSettingsCredentials::init()
{
    m_file = std::make_unique<SettingsFile>();
    QVERIFY(m_file->isValid());
    m_log = LogCapture::install();
}

void TestSettingsCredentials::cleanup()
{
    QsLogging::Logger::instance().removeDestination(m_log);
}

void TestSettingsCredentials::syncPasswordStoredReadRemoved()
{
    const QString digest = QStringLiteral("5f4dcc3b5aa765d61d8327deb882cf99");
    auto settings = makeSettings();
    QSignalSpy changed(settings.get(), &Settings::clientPasswordChanged);

    // WHEN the digest is stored
    QVERIFY(settings->setClientPassword(digest));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), digest);
    QCOMPARE(settings->clientPassword(), digest);

    // THEN it lives in the credential store, not in the file
    QCOMPARE(storedSecret(QStringLiteral("sync_password_digest")), digest);
    QCOMPARE(makeSettings()->clientPassword(), digest);
    verifyNowhereInClear(digest);

    // WHEN it is removed
    QVERIFY(settings->unsetClientPassword());
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(1).at(0).toString(), QString());
    QCOMPARE(settings->clientPassword(), QString());
    QCOMPARE(makeSettings()->clientPassword(), QString());
}

void TestSettingsCredentials::proxyPasswordStoredReadRemoved()
{
    const QString proxy = QStringLiteral("proxy.local:3128");
    const QString password = QStringLiteral("pä$$, \"word\"");
    auto settings = makeSettings();

    // WHEN credentials are stored for a proxy
    QVERIFY(settings->setProxyCredentials(proxy, QStringLiteral("alice"), password));

    // THEN a new object reads them: the user name from the file, the password from the store
    const QJsonObject expected{{QStringLiteral("username"), QStringLiteral("alice")},
                               {QStringLiteral("password"), password}};
    QCOMPARE(makeSettings()->proxyCredentials(proxy), expected);
    {
        const QSettings file(m_file->path(), QSettings::IniFormat);
        QCOMPARE(file.value(QStringLiteral("Proxy/") + proxy).toStringList(), QStringList{QStringLiteral("alice")});
    }
    verifyNowhereInClear(password);

    // WHEN they are removed: both parts go
    QVERIFY(settings->removeProxyCredentials(proxy));
    QCOMPARE(makeSettings()->proxyCredentials(proxy), QJsonObject());
    QCOMPARE(storedSecret(QStringLiteral("proxy/") + proxy), QString());
}

void TestSettingsCredentials::earlierClientPassMovesIntoTheStore()
{
    // GIVEN the digest an earlier installation kept in the file
    const QString digest = QStringLiteral("e10adc3949ba59abbe56e057f20f883e");
    {
        QSettings file(m_file->path(), QSettings::IniFormat);
        file.setValue(QStringLiteral("client_login"), QStringLiteral("me@example.org"));
        file.setValue(QStringLiteral("client_pass"), digest);
    }

    // WHEN it is read
    QCOMPARE(makeSettings()->clientPassword(), digest);

    // THEN it has moved into the store and left the file
    const QSettings file(m_file->path(), QSettings::IniFormat);
    QVERIFY(!file.contains(QStringLiteral("client_pass")));
    QCOMPARE(file.value(QStringLiteral("client_login")).toString(), QStringLiteral("me@example.org"));
    QCOMPARE(makeSettings()->clientPassword(), digest);
    verifyNowhereInClear(digest);
    QVERIFY(makeSettings()->unsetClientPassword());
}

void TestSettingsCredentials::earlierProxyEntryMovesIntoTheStore()
{
    // GIVEN a proxy entry with the password as hex of Base64, as an earlier installation wrote it
    const QString proxy = QStringLiteral("10.0.0.1:8080");
    const QString password = QStringLiteral("öld-secret");
    {
        QSettings file(m_file->path(), QSettings::IniFormat);
        file.setValue(QStringLiteral("Proxy/") + proxy,
                      QStringList{QStringLiteral("bob"), QString::fromLatin1(password.toUtf8().toBase64().toHex())});
    }

    // WHEN it is read
    const QJsonObject expected{{QStringLiteral("username"), QStringLiteral("bob")},
                               {QStringLiteral("password"), password}};
    QCOMPARE(makeSettings()->proxyCredentials(proxy), expected);

    // THEN the file keeps the user name alone and the store the password
    {
        const QSettings file(m_file->path(), QSettings::IniFormat);
        QCOMPARE(file.value(QStringLiteral("Proxy/") + proxy).toStringList(), QStringList{QStringLiteral("bob")});
    }
    verifyNowhereInClear(password);
    QCOMPARE(makeSettings()->proxyCredentials(proxy), expected);
    QVERIFY(makeSettings()->removeProxyCredentials(proxy));
}

QTEST_GUILESS_MAIN(TestSettingsCredentials)
#include "tst_settingscredentials.moc"
