/*
 * Tests the application updater against a local HTTP fixture. A manifest of version, description,
 * installer url and sha256 decides whether a newer version is offered. The offered installer is
 * downloaded into the downloads folder, checked against that checksum, handed to the desktop, and
 * the program then quits. The updater also asks for proxy credentials. makeUpdater swaps the URL
 * opener, the quit function and the credentials prompt for lambdas that record into the test's
 * members, so nothing opens and the process keeps running. init gives each test fresh settings
 * pointing at the fixture and an empty downloads folder. offer must run before any download, and
 * Answers counts the answering signals so a test can demand exactly one.
 */
#include "appupdater.h"
#include "httpfixture.h"
#include "scopedproxy.h"
#include "settingsfile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

namespace {

const QString ManifestFolder = QStringLiteral("/linux/update/");
// The exact error text expected when the desktop cannot open the saved installer.
const QString LaunchFailure = QStringLiteral(
    "Unable to launch downloaded file. Contact the application's support team for more information.");

// A body large enough to arrive in several pieces.
QByteArray installerBody()
{
    // 64 KiB cycling through 'a' to 'z' by i % 26, so byte 27 is 'b'.
    QByteArray body;
    for (int i = 0; i < 64 * 1024; ++i)
        body += static_cast<char>('a' + i % 26);
    return body;
}

QString sha256Of(const QByteArray &bytes)
{
    // Lowercase hex of the SHA-256 digest, 64 characters; the checksum rows cut or replace this
    // form.
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// A manifest offering installerBody() unless told another checksum.
QByteArray manifest(const QString &version, const QString &url, const QString &description = QStringLiteral("Fixes"),
                    const QString &sha256 = sha256Of(installerBody()))
{
    // Compact JSON with four text fields. The default checksum matches installerBody, so any other
    // served bytes fail the updater's check.
    return QJsonDocument(QJsonObject{{QStringLiteral("version"), version},
                                     {QStringLiteral("description"), description},
                                     {QStringLiteral("url"), url},
                                     {QStringLiteral("sha256"), sha256}})
        .toJson(QJsonDocument::Compact);
}

} // namespace

// Every signal the updater answers with, counted.
struct Answers
{
    // The spies connect here, so signals sent earlier are not counted; that is why tests build
    // Answers after offer.
    explicit Answers(AppUpdater *updater)
        : newVersion(updater, &AppUpdater::newVersionAvailable), noUpdates(updater, &AppUpdater::noUpdatesAvailable),
          networkError(updater, &AppUpdater::networkError), error(updater, &AppUpdater::error),
          progress(updater, &AppUpdater::downloadProgress)
    {
    }

    // Progress is left out because it fires many times during one download; the total counts only
    // final answers.
    int total() const { return newVersion.count() + noUpdates.count() + networkError.count() + error.count(); }

    QSignalSpy newVersion;
    QSignalSpy noUpdates;
    QSignalSpy networkError;
    QSignalSpy error;
    QSignalSpy progress;
};

class TestAppUpdater : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void manifestAnswers_data();
    void manifestAnswers();
    void manifestValuesAreKeptFromTheLastReadableOne();
    void unconfiguredOrPlainServerIsNotAsked();
    void ignoreStoresTheOfferedVersion();
    void versionComparison_data();
    void versionComparison();

    void downloadSavesOpensAndQuits_data();
    void downloadSavesOpensAndQuits();
    void installerThatCannotBeOpenedKeepsTheProgramRunning();
    void installerThatIsNotTheOneOfferedIsDeleted_data();
    void installerThatIsNotTheOneOfferedIsDeleted();
    void failedDownloadLeavesNoFile_data();
    void failedDownloadLeavesNoFile();
    void stoppedDownloadIsSilentAndCanStartAgain();
    void installerFileName_data();
    void installerFileName();
    void proxyAsksForCredentials_data();
    void proxyAsksForCredentials();

private:
    std::unique_ptr<AppUpdater> makeUpdater();
    // Reads a manifest with the given installer path and waits for the offer.
    void offer(AppUpdater *updater, const QString &installerPath);
    // What a silent check sent before has been answered (and handled) once
    // this forced check's answer, sent on the same connection after it, is in.
    void barrier(AppUpdater *updater, Answers &answers);
    QString downloads() const;
    // An installer an earlier download left under the offered name; its path,
    // or empty when it could not be written.
    QString writeEarlierInstaller() const;

    // Lives for the whole test case; initTestCase starts it listening once.
    std::unique_ptr<HttpFixture> m_server;
    std::unique_ptr<SettingsFile> m_settingsFile;
    std::unique_ptr<Settings> m_settings;
    QString m_manifestPath;
    QList<QUrl> m_opened;
    // What the replaced URL opener returns; installerThatCannotBeOpenedKeepsTheProgramRunning sets
    // it false.
    bool m_openerSucceeds = true;
    int m_quits = 0;
};

void TestAppUpdater::initTestCase()
{
    m_server = std::make_unique<HttpFixture>();
    // If the fixture cannot listen, the whole test case stops here.
    QVERIFY(m_server->listen());
    // The manifest's language follows the system locale, whatever the interface says.
    m_manifestPath = ManifestFolder
        + (qEnvironmentVariable("LC_ALL").startsWith(QLatin1String("ru_RU")) ? QStringLiteral("ru.txt")
                                                                             : QStringLiteral("en.txt"));
}

void TestAppUpdater::init()
{
    m_settingsFile = std::make_unique<SettingsFile>();
    QVERIFY(m_settingsFile->isValid());
    m_settings = m_settingsFile->open();
    m_settings->setConnectivityProbeHost(QString());
    m_settings->setUpdateServerAddress(m_server->url().toString(QUrl::StripTrailingSlash));
    // The fixture is reset for each test: connections closed, recorded requests cleared and
    // handler removed, so no traffic from an earlier test reaches this one.
    m_server->closeConnections();
    m_server->clearRequests();
    m_server->setHandler(nullptr);
    m_opened.clear();
    m_openerSucceeds = true;
    m_quits = 0;
    // Each test starts with the downloads folder gone, which the entryList checks that expect a
    // single file rely on.
    QDir(downloads()).removeRecursively();
}

void TestAppUpdater::cleanup()
{
    m_server->setHandler(nullptr);
    // Settings are released before the file they were opened from.
    m_settings.reset();
    m_settingsFile.reset();
}

std::unique_ptr<AppUpdater> TestAppUpdater::makeUpdater()
{
    auto updater = std::make_unique<AppUpdater>(nullptr, m_settings.get());
    // Records each URL handed to the desktop and answers with m_openerSucceeds.
    updater->setUrlOpener([this](const QUrl &url) {
        m_opened << url;
        return m_openerSucceeds;
    });
    updater->setQuitFunction([this] { ++m_quits; });
    // By default the prompt gives an empty object, which the proxy test also uses for a user who
    // gives no credentials.
    updater->setCredentialsPrompt([](const QString &) { return QJsonObject(); });
    return updater;
}

void TestAppUpdater::offer(AppUpdater *updater, const QString &installerPath)
{
    // The spy exists before check so the offer cannot be missed. The check is forced so a skipped
    // version is still offered. Requests are then cleared so later counts see only the download.
    QSignalSpy offered(updater, &AppUpdater::newVersionAvailable);
    m_server->enqueue(
        HttpFixture::Response::ok(manifest(QStringLiteral("1.5"), m_server->url(installerPath).toString())));
    updater->check(true);
    QVERIFY(offered.wait());
    m_server->clearRequests();
}

void TestAppUpdater::barrier(AppUpdater *updater, Answers &answers)
{
    const int before = answers.networkError.count();
    // A forced check always reports a 500 as networkError (see the "server error, forced" rows),
    // so this answer reliably marks the end of the earlier traffic.
    m_server->enqueue(HttpFixture::Response::withStatus(500));
    updater->check(true);
    QTRY_COMPARE(answers.networkError.count(), before + 1);
}

QString TestAppUpdater::downloads() const
{
    return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
}

QString TestAppUpdater::writeEarlierInstaller() const
{
    // Returns empty if the folder cannot be made, the file cannot be opened, or fewer than the 7
    // bytes of "earlier" are written.
    const QString saved = downloads() + QStringLiteral("/zelvora.deb");
    QFile earlier(saved);
    if (!QDir().mkpath(downloads()) || !earlier.open(QIODevice::WriteOnly) || earlier.write("earlier") != 7)
        return {};
    return saved;
}

void TestAppUpdater::manifestAnswers_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("ignored");
    QTest::addColumn<bool>("force");
    QTest::addColumn<QString>("expected"); // "new", "none", "networkError" or "nothing"

    const QString url = QStringLiteral("https://downloads.brenik.example/zelvora-1.5.tar.gz");
    // The rows take the running version as 1.4.2: the "same version" manifest carries 1.4.2 and
    // gets "none".
    QTest::newRow("newer version") << 200 << manifest(QStringLiteral("1.5"), url) << QString() << false << "new";
    QTest::newRow("newer patch") << 200 << manifest(QStringLiteral("1.4.3"), url) << QString() << false << "new";
    QTest::newRow("same version") << 200 << manifest(QStringLiteral("1.4.2"), url) << QString() << false << "none";
    QTest::newRow("same version, forced")
        << 200 << manifest(QStringLiteral("1.4.2"), url) << QString() << true << "none";
    QTest::newRow("older version") << 200 << manifest(QStringLiteral("1.3.9"), url) << QString() << false << "none";
    // A skipped version is hidden only from silent checks and only that exact version: a forced
    // check still offers it, and 1.5.1 is offered past a skipped 1.5.
    QTest::newRow("skipped version") << 200 << manifest(QStringLiteral("1.5"), url) << "1.5" << false << "none";
    QTest::newRow("skipped version, forced") << 200 << manifest(QStringLiteral("1.5"), url) << "1.5" << true << "new";
    QTest::newRow("newer than the skipped one")
        << 200 << manifest(QStringLiteral("1.5.1"), url) << "1.5" << false << "new";
    // Plain http is accepted for an installer on the loopback address, but not for one elsewhere
    // (see the unusable rows).
    QTest::newRow("installer on the loopback over http")
        << 200 << manifest(QStringLiteral("1.5"), QStringLiteral("http://127.0.0.1:9/x.deb")) << QString() << false
        << "new";

    // Manifests that cannot be used: silent checks say nothing, forced ones fail.
    const QList<QPair<const char *, QByteArray>> unusable = {
        {"not JSON", QByteArrayLiteral("<html>maintenance</html>")},
        {"JSON array", QByteArrayLiteral("[\"1.5\"]")},
        {"no url", QByteArrayLiteral("{\"version\":\"1.5\",\"description\":\"Fixes\"}")},
        {"no version", QByteArrayLiteral("{\"description\":\"Fixes\",\"url\":\"https://h.example/x\"}")},
        {"no description", QByteArrayLiteral("{\"version\":\"1.5\",\"url\":\"https://h.example/x\"}")},
        {"version not a text",
         QByteArrayLiteral("{\"version\":1.5,\"description\":\"\",\"url\":\"https://h.example/x\"}")},
        {"installer over plain http",
         manifest(QStringLiteral("1.5"), QStringLiteral("http://downloads.brenik.example/x"))},
        {"installer over ftp", manifest(QStringLiteral("1.5"), QStringLiteral("ftp://downloads.brenik.example/x"))},
        {"installer as a local file", manifest(QStringLiteral("1.5"), QStringLiteral("file:///etc/passwd"))},
        {"installer without a host", manifest(QStringLiteral("1.5"), QStringLiteral("https:///x"))},
        {"relative installer address", manifest(QStringLiteral("1.5"), QStringLiteral("/x"))},
        {"no checksum",
         QByteArrayLiteral("{\"version\":\"1.5\",\"description\":\"\",\"url\":\"https://h.example/x\"}")},
        {"checksum too short",
         manifest(QStringLiteral("1.5"), QStringLiteral("https://h.example/x"), QStringLiteral("Fixes"),
                  sha256Of(installerBody()).left(40))},
        {"checksum not hexadecimal",
         manifest(QStringLiteral("1.5"), QStringLiteral("https://h.example/x"), QStringLiteral("Fixes"),
                  QString(64, QLatin1Char('z')))},
    };
    // Each unusable manifest yields two rows: a silent check says nothing, and a forced one
    // reports networkError.
    for (const auto &row : unusable) {
        QTest::newRow(row.first) << 200 << row.second << QString() << false << "nothing";
        QTest::newRow(qPrintable(QString::fromLatin1(row.first) + QStringLiteral(", forced")))
            << 200 << row.second << QString() << true << "networkError";
    }
    QTest::newRow("server error") << 500 << QByteArray() << QString() << false << "nothing";
    QTest::newRow("server error, forced") << 500 << QByteArray() << QString() << true << "networkError";
    // A 302 counts as a failed check even when its body is a usable manifest.
    QTest::newRow("redirect, forced") << 302 << manifest(QStringLiteral("1.5"), url) << QString() << true
                                      << "networkError";
}

void TestAppUpdater::manifestAnswers()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, ignored);
    QFETCH(bool, force);
    QFETCH(QString, expected);

    // GIVEN a manifest on the update server and a skipped version
    m_settings->setIgnoreUpdateVersion(ignored);
    // Queued before the updater exists, so the first request gets this answer.
    m_server->enqueue(HttpFixture::Response::withStatus(status, body));
    auto updater = makeUpdater();
    Answers answers(updater.get());

    // WHEN the updater checks
    updater->check(force);

    // THEN it answers with exactly the expected signal, after fetching the
    // manifest of the system's language with a plain GET
    QVERIFY(m_server->waitForRequests(1));
    QCOMPARE(m_server->lastRequest().method, QByteArray("GET"));
    QCOMPARE(m_server->lastRequest().url().path(), m_manifestPath);
    // Silence cannot be waited for, so the barrier proves it: after the barrier the only answer
    // must be the barrier's own networkError.
    if (expected == QLatin1String("nothing")) {
        barrier(updater.get(), answers);
        QCOMPARE(answers.total(), 1);
        return;
    }
    // QTRY_COMPARE polls the event loop until the count matches or its default timeout passes.
    QTRY_COMPARE(answers.total(), 1);
    QCOMPARE(answers.newVersion.count(), expected == QLatin1String("new") ? 1 : 0);
    QCOMPARE(answers.noUpdates.count(), expected == QLatin1String("none") ? 1 : 0);
    QCOMPARE(answers.networkError.count(), expected == QLatin1String("networkError") ? 1 : 0);
    // A second barrier with a total of 2 proves the check sent no late extra signal.
    barrier(updater.get(), answers);
    QCOMPARE(answers.total(), 2);
}

// The last readable manifest's version and description stay. Each changed signal fires only when
// its value actually changes.
void TestAppUpdater::manifestValuesAreKeptFromTheLastReadableOne()
{
    auto updater = makeUpdater();
    QSignalSpy versionChanged(updater.get(), &AppUpdater::versionChanged);
    QSignalSpy descriptionChanged(updater.get(), &AppUpdater::descriptionChanged);
    Answers answers(updater.get());
    const QString url = QStringLiteral("https://downloads.brenik.example/x");

    // WHEN a manifest is read
    m_server->enqueue(
        HttpFixture::Response::ok(manifest(QStringLiteral("1.5"), url, QStringLiteral("New <b>things</b>"))));
    updater->check(true);
    QTRY_COMPARE(answers.total(), 1);
    // THEN both values changed and were announced once
    QCOMPARE(updater->version(), QStringLiteral("1.5"));
    QCOMPARE(updater->description(), QStringLiteral("New <b>things</b>"));
    QCOMPARE(versionChanged.count(), 1);
    QCOMPARE(versionChanged.first().first().toString(), QStringLiteral("1.5"));
    QCOMPARE(descriptionChanged.count(), 1);

    // WHEN the same version comes with other notes
    m_server->enqueue(HttpFixture::Response::ok(manifest(QStringLiteral("1.5"), url, QStringLiteral("Other"))));
    updater->check(true);
    QTRY_COMPARE(answers.total(), 2);
    // THEN only the notes are announced
    QCOMPARE(versionChanged.count(), 1);
    QCOMPARE(descriptionChanged.count(), 2);

    // WHEN an unusable manifest comes
    m_server->enqueue(
        HttpFixture::Response::ok(manifest(QStringLiteral("1.6"), QStringLiteral("http://evil.example/x"))));
    updater->check(true);
    QTRY_COMPARE(answers.networkError.count(), 1);
    // THEN the last readable one still holds
    QCOMPARE(updater->version(), QStringLiteral("1.5"));
    QCOMPARE(updater->description(), QStringLiteral("Other"));
    QCOMPARE(versionChanged.count(), 1);
}

void TestAppUpdater::unconfiguredOrPlainServerIsNotAsked()
{
    // GIVEN no update server address
    m_settings->setUpdateServerAddress(QString());
    auto updater = makeUpdater();
    QSignalSpy configured(updater.get(), &AppUpdater::configuredChanged);
    Answers answers(updater.get());
    QVERIFY(!updater->isConfigured());

    // WHEN the user asks for a check
    updater->check(true);
    updater->check();
    // THEN nothing is asked and nothing answered (the menu tells the user instead)
    QVERIFY(m_server->roundTrip());
    QCOMPARE(m_server->requests().size(), 0);
    QCOMPARE(answers.total(), 0);

    // WHEN the address is a plain http one away from the loopback interface
    m_settings->setUpdateServerAddress(QStringLiteral("http://update.brenik.example"));
    QCOMPARE(configured.count(), 1);
    QCOMPARE(configured.first().first().toBool(), true);
    QVERIFY(updater->isConfigured());
    updater->check();
    updater->check(true);
    // THEN only the forced check reports the failure
    QCOMPARE(answers.networkError.count(), 1);
    QCOMPARE(answers.total(), 1);
}

void TestAppUpdater::ignoreStoresTheOfferedVersion()
{
    auto updater = makeUpdater();

    // Before any manifest there is nothing to skip.
    m_settings->setIgnoreUpdateVersion(QStringLiteral("1.4.9"));
    // With no manifest read yet, ignore leaves the stored skipped version as it was.
    updater->ignore();
    QCOMPARE(m_settings->ignoreUpdateVersion(), QStringLiteral("1.4.9"));

    offer(updater.get(), QStringLiteral("/x.deb"));
    updater->ignore();
    QCOMPARE(m_settings->ignoreUpdateVersion(), QStringLiteral("1.5"));

    // A silent check no longer offers it.
    Answers answers(updater.get());
    // A silent check of the skipped version answers noUpdatesAvailable rather than staying silent.
    m_server->enqueue(HttpFixture::Response::ok(manifest(QStringLiteral("1.5"), m_server->url().toString())));
    updater->check();
    QTRY_COMPARE(answers.noUpdates.count(), 1);
}

void TestAppUpdater::versionComparison_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("offered");
    QTest::addColumn<bool>("newer");

    // Worked readings against 1.4.2: "1.43" reads as 1.4.3 (newer), "1.42" as 1.4.2 (same), "1.10"
    // as 1.1.0 (older). Four parts, words and empty text never count as newer.
    const QString current = QStringLiteral("1.4.2");
    QTest::newRow("same") << current << "1.4.2" << false;
    QTest::newRow("next patch") << current << "1.4.3" << true;
    QTest::newRow("two parts, newer") << current << "1.5" << true;
    QTest::newRow("two digits read as three parts, newer") << current << "1.43" << true;
    QTest::newRow("two digits read as three parts, same") << current << "1.42" << false;
    QTest::newRow("two parts, older") << current << "1.4" << false;
    QTest::newRow("four parts read as nothing") << current << "1.4.2.1" << false;
    QTest::newRow("1.10 reads as 1.1.0") << current << "1.10" << false;
    QTest::newRow("major") << current << "2.0.0" << true;
    QTest::newRow("words read as zero") << current << "one.two" << false;
    QTest::newRow("empty") << current << "" << false;
    // Against "1.5", "1.45" reads as 1.4.5 and is older, while "1.6" is newer.
    QTest::newRow("both decimal numbers") << "1.5"
                                          << "1.45" << false;
    QTest::newRow("both decimal numbers, newer") << "1.5"
                                                 << "1.6" << true;
}

void TestAppUpdater::versionComparison()
{
    QFETCH(QString, current);
    QFETCH(QString, offered);
    QFETCH(bool, newer);
    QCOMPARE(AppUpdater::isNewerVersion(current, offered), newer);
}

void TestAppUpdater::downloadSavesOpensAndQuits_data()
{
    QTest::addColumn<QString>("installerPath");
    QTest::addColumn<QString>("savedName");

    // The saved name is the decoded last path segment: an encoded climb leaves "x", control
    // characters are dropped, and an empty segment falls back to a fixed name.
    QTest::newRow("plain name") << "/dl/zelvora-1.5.tar.gz"
                                << "zelvora-1.5.tar.gz";
    QTest::newRow("encoded folder climb") << "/dl/..%2F..%2Fx"
                                          << "x";
    QTest::newRow("empty last segment") << "/dl/"
                                        << "zelvora-update";
    QTest::newRow("control characters") << "/dl/zel%0Avora%09.deb"
                                        << "zelvora.deb";
}

void TestAppUpdater::downloadSavesOpensAndQuits()
{
    QFETCH(QString, installerPath);
    QFETCH(QString, savedName);

    // GIVEN an offered installer
    auto updater = makeUpdater();
    // Answers is built after offer, so the offer itself is not counted.
    offer(updater.get(), installerPath);
    Answers answers(updater.get());
    const QByteArray body = installerBody();
    m_server->enqueue(HttpFixture::Response::ok(body, "application/octet-stream"));

    // WHEN the user installs it (twice in a row)
    updater->startDownload();
    updater->startDownload();

    // THEN the desktop opens the saved file and the program quits
    QTRY_COMPARE(m_quits, 1);
    QCOMPARE(m_server->requests().size(), 1);
    QCOMPARE(m_server->lastRequest().path, installerPath.toUtf8());
    const QString saved = downloads() + QLatin1Char('/') + savedName;
    QCOMPARE(m_opened, QList<QUrl>{QUrl::fromLocalFile(saved)});
    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), body);
    // It is handed to the desktop, never made a program.
    QCOMPARE(file.permissions() & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther), QFile::Permissions());
    // Nothing else was written, inside or beside the folder.
    QCOMPARE(QDir(downloads()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{savedName});
    // QFileInfo(downloads()).absolutePath() is the folder's parent, so this checks that the
    // encoded climb wrote nothing beside the downloads folder.
    QVERIFY(!QFileInfo::exists(QFileInfo(downloads()).absolutePath() + QStringLiteral("/x")));
    QCOMPARE(answers.total(), 0);
    QVERIFY(!answers.progress.isEmpty());
    // The last progress value is 100.
    QCOMPARE(answers.progress.last().first().toInt(), 100);
}

void TestAppUpdater::installerThatCannotBeOpenedKeepsTheProgramRunning()
{
    m_openerSucceeds = false;
    auto updater = makeUpdater();
    offer(updater.get(), QStringLiteral("/dl/zelvora.deb"));
    Answers answers(updater.get());
    m_server->enqueue(HttpFixture::Response::ok(installerBody()));

    updater->startDownload();

    // A failed launch reports the error; the opener was called once and quit was not.
    QTRY_COMPARE(answers.error.count(), 1);
    QCOMPARE(answers.error.first().first().toString(), LaunchFailure);
    QCOMPARE(m_opened.size(), 1);
    QCOMPARE(m_quits, 0);
    // The saved file stays for the user.
    QVERIFY(QFileInfo::exists(downloads() + QStringLiteral("/zelvora.deb")));
}

void TestAppUpdater::installerThatIsNotTheOneOfferedIsDeleted_data()
{
    QTest::addColumn<QByteArray>("served");

    // Three bodies that differ from the manifest's checksum. The third is a complete HTTP answer
    // that is simply shorter, so only the checksum can catch it.
    QTest::newRow("other bytes") << QByteArray("#!/bin/sh\necho changed on the way\n");
    QTest::newRow("one byte changed") << QByteArray(installerBody()).replace(1000, 1, "!");
    QTest::newRow("cut short but complete as HTTP") << installerBody().left(1024);
}

// The server (or someone between) serves other bytes than the manifest names:
// the file is not kept, not opened, the program keeps running and says why.
void TestAppUpdater::installerThatIsNotTheOneOfferedIsDeleted()
{
    QFETCH(QByteArray, served);

    auto updater = makeUpdater();
    offer(updater.get(), QStringLiteral("/dl/zelvora.deb"));
    // Written after the offer and before the download, under the offered name; it must come
    // through untouched, so the rejected bytes never replace it.
    const QString saved = writeEarlierInstaller();
    QVERIFY(!saved.isEmpty());
    Answers answers(updater.get());
    m_server->enqueue(HttpFixture::Response::ok(served, "application/octet-stream"));

    updater->startDownload();

    // A checksum mismatch is reported through error, not networkError, and it is the only answer.
    QTRY_COMPARE(answers.error.count(), 1);
    QVERIFY2(answers.error.first().first().toString().contains(QStringLiteral("not the one the update server offered")),
             qPrintable(answers.error.first().first().toString()));
    QCOMPARE(answers.total(), 1);
    QVERIFY(m_opened.isEmpty());
    QCOMPARE(m_quits, 0);
    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("earlier"));
    QCOMPARE(QDir(downloads()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("zelvora.deb")});
}

void TestAppUpdater::failedDownloadLeavesNoFile_data()
{
    QTest::addColumn<HttpFixture::Response>("response");

    // A body cut before its declared length, a 404 and a 302 each count as a network failure.
    QTest::newRow("cut halfway") << HttpFixture::Response::cutShort(installerBody());
    QTest::newRow("not found") << HttpFixture::Response::withStatus(404, "missing");
    // A redirect on the download is reported as a failure, not followed to the new address.
    QTest::newRow("redirect") << HttpFixture::Response::withStatus(302, "elsewhere");
}

void TestAppUpdater::failedDownloadLeavesNoFile()
{
    QFETCH(HttpFixture::Response, response);

    // GIVEN an installer of an earlier download under the same name
    auto updater = makeUpdater();
    offer(updater.get(), QStringLiteral("/dl/zelvora.deb"));
    const QString saved = writeEarlierInstaller();
    QVERIFY(!saved.isEmpty());
    Answers answers(updater.get());
    m_server->enqueue(response);

    // WHEN the download fails
    updater->startDownload();

    // THEN the user hears of a network failure, the earlier file is untouched,
    // nothing else was written and nothing was opened
    QTRY_COMPARE(answers.networkError.count(), 1);
    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("earlier"));
    QCOMPARE(QDir(downloads()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("zelvora.deb")});
    QVERIFY(m_opened.isEmpty());
    QCOMPARE(m_quits, 0);
    QCOMPARE(answers.total(), 1);
}

void TestAppUpdater::stoppedDownloadIsSilentAndCanStartAgain()
{
    auto updater = makeUpdater();
    offer(updater.get(), QStringLiteral("/dl/zelvora.deb"));
    Answers answers(updater.get());

    // GIVEN a download the server is slow to answer
    m_server->enqueue(HttpFixture::Response::silent());
    updater->startDownload();
    QVERIFY(m_server->waitForRequests(1));

    // WHEN it is stopped and started again
    updater->stopDownload();
    // A second stop with nothing running must do nothing and report nothing.
    updater->stopDownload();
    m_server->enqueue(HttpFixture::Response::ok(installerBody()));
    updater->startDownload();

    // THEN the second download runs to the end and the stop said nothing
    QTRY_COMPARE(m_quits, 1);
    // One request for the stopped download and one for the download that ran; the stop added no
    // signal.
    QCOMPARE(m_server->requests().size(), 2);
    QCOMPARE(answers.total(), 0);
}

void TestAppUpdater::installerFileName_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("name");

    // Names come from the decoded last segment only, with query and fragment ignored. Decoded
    // slashes or backslashes leave the part after them, leading dots and control characters are
    // removed, and ".." or only blanks fall back to a fixed name. Percent-encoded UTF-8 is decoded
    // to its characters.
    QTest::newRow("plain") << "https://h.example/dl/zelvora-1.5.deb"
                           << "zelvora-1.5.deb";
    QTest::newRow("query and fragment ignored") << "https://h.example/dl/z.deb?sig=1#top"
                                                << "z.deb";
    QTest::newRow("encoded folder climb") << "https://h.example/dl/..%2F..%2Fx"
                                          << "x";
    QTest::newRow("folder climb in the path") << "https://h.example/dl/../../x"
                                              << "x";
    QTest::newRow("encoded backslashes") << "https://h.example/dl/..%5C..%5Cx"
                                         << "x";
    QTest::newRow("empty last segment") << "https://h.example/dl/"
                                        << "zelvora-update";
    QTest::newRow("no path") << "https://h.example"
                             << "zelvora-update";
    QTest::newRow("dot dot") << "https://h.example/dl/%2E%2E"
                             << "zelvora-update";
    QTest::newRow("hidden name") << "https://h.example/dl/.bashrc"
                                 << "bashrc";
    QTest::newRow("control characters") << "https://h.example/dl/a%00b%1Fc%7Fd"
                                        << "abcd";
    QTest::newRow("only blanks") << "https://h.example/dl/%20%20"
                                 << "zelvora-update";
    QTest::newRow("non-Latin name") << "https://h.example/dl/%D0%BE%D0%B1%D0%BD%D0%BE%D0%B2.deb"
                                    << QStringLiteral("обнов.deb");
}

void TestAppUpdater::installerFileName()
{
    QFETCH(QString, url);
    QFETCH(QString, name);
    QCOMPARE(AppUpdater::installerFileName(QUrl(url)), name);
}

void TestAppUpdater::proxyAsksForCredentials_data()
{
    QTest::addColumn<bool>("userAnswers");

    QTest::newRow("the user gives credentials") << true;
    QTest::newRow("the user gives none") << false;
}

void TestAppUpdater::proxyAsksForCredentials()
{
    QFETCH(bool, userAnswers);

    // GIVEN a proxy that wants credentials in front of the update server. Qt
    // never sends loopback requests through a proxy, so the server is a
    // reserved name that the proxy is asked to tunnel to; it refuses the tunnel
    // even with the right credentials, so no answer ever comes.
    HttpFixture proxy;
    QVERIFY(proxy.listen());
    // The Basic scheme's header value: base64 of user and password joined by a colon.
    const QByteArray expected = QByteArray("Basic ") + QByteArray("proxy-user:proxy pass").toBase64();
    // With the right credentials the proxy refuses the tunnel with 502; without them it answers
    // 407 with a Basic challenge.
    proxy.setHandler([&expected](const HttpFixture::Request &request) {
        if (request.header("Proxy-Authorization") == expected)
            return HttpFixture::Response::withStatus(502);
        HttpFixture::Response challenge = HttpFixture::Response::withStatus(407);
        challenge.headers.append(qMakePair(QByteArray("Proxy-Authenticate"), QByteArray("Basic realm=\"proxy\"")));
        return challenge;
    });
    const ScopedProxy viaProxy(proxy.url());
    m_settings->setUpdateServerAddress(QStringLiteral("https://updates.brenik.example"));
    auto updater = makeUpdater();
    QStringList asked;
    updater->setCredentialsPrompt([&asked, userAnswers](const QString &proxyName) {
        asked << proxyName;
        if (!userAnswers)
            return QJsonObject();
        return QJsonObject{{QStringLiteral("username"), QStringLiteral("proxy-user")},
                           {QStringLiteral("password"), QStringLiteral("proxy pass")}};
    });
    Answers answers(updater.get());

    // WHEN the user checks for updates
    updater->check(true);

    // THEN the user was asked for this proxy, and the proxy got the credentials only when given
    QVERIFY(answers.networkError.wait(10000));
    QVERIFY(!asked.isEmpty());
    // The prompt is given the proxy as "host:port".
    QCOMPARE(asked.first(), QStringLiteral("127.0.0.1:%1").arg(proxy.port()));
    bool sawCredentials = false;
    for (const HttpFixture::Request &request : proxy.requests()) {
        // Every request reaching the proxy is a CONNECT. The credentials appear in one of them
        // exactly when the user gave them, and the check ends with one answer in all.
        QCOMPARE(request.method, QByteArray("CONNECT"));
        sawCredentials = sawCredentials || request.header("Proxy-Authorization") == expected;
    }
    QCOMPARE(sawCredentials, userAnswers);
    QCOMPARE(answers.total(), 1);
}

QTEST_GUILESS_MAIN(TestAppUpdater)
#include "tst_appupdater.moc"
