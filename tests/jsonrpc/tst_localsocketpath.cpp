#include "jsonrpcserver.h"
#include "jsonrpcservice.h"
#include "jsonrpcsocket.h"
#include "localsocketpath.h"
#include "stalesocket.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

class NameService : public JsonRpcService
{
    Q_OBJECT
    Q_CLASSINFO("serviceName", "name")
public:
    explicit NameService(const QString &name)
        : m_name(name)
    {
    }

public Q_SLOTS:
    QString name() { return m_name; }

private:
    QString m_name;
};

mode_t modeOf(const QString &path)
{
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    return info.st_mode & 0777;
}

QString callName(const QString &path)
{
    JsonRpcSocket client;
    if (!client.connectToServer(path, 1000))
        return QString();
    return client.callBlocking(QStringLiteral("name.name"), {}, 5000).value().toString();
}

} // namespace

class TestLocalSocketPath : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void serverPaths_data();
    void serverPaths();
    void listeningCreatesAPrivateFolderAndSocket();
    void staleSocketOfAKilledServerIsReplaced();
    void anythingButASocketIsNeverRemoved_data();
    void anythingButASocketIsNeverRemoved();
    void liveServerIsNeverTakenOver();

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    QByteArray m_runtimeFolder;
};

void TestLocalSocketPath::init()
{
    m_runtimeFolder = qgetenv("XDG_RUNTIME_DIR");
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
}

void TestLocalSocketPath::cleanup()
{
    qputenv("XDG_RUNTIME_DIR", m_runtimeFolder);
    m_folder.reset();
}

void TestLocalSocketPath::serverPaths_data()
{
    QTest::addColumn<QByteArray>("runtimeFolder");
    QTest::addColumn<QString>("folder");

    QTest::newRow("runtime folder") << QByteArray("/run/user/1000") << "/run/user/1000/zelvora";
    QTest::newRow("runtime folder with a trailing slash") << QByteArray("/run/user/1000/") << "/run/user/1000/zelvora";
    QTest::newRow("no runtime folder") << QByteArray() << QDir::homePath();
    QTest::newRow("relative runtime folder is ignored") << QByteArray("run/user") << QDir::homePath();
}

void TestLocalSocketPath::serverPaths()
{
    QFETCH(QByteArray, runtimeFolder);
    QFETCH(QString, folder);

    if (runtimeFolder.isEmpty())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", runtimeFolder);

    QCOMPARE(LocalSocketPath::folder(), folder);
    QCOMPARE(LocalSocketPath::controlServerPath(), folder + QStringLiteral("/zr"));
    QCOMPARE(LocalSocketPath::syncServerPath(), folder + QStringLiteral("/zrs"));
}

void TestLocalSocketPath::listeningCreatesAPrivateFolderAndSocket()
{
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_folder->path()));
    const QString path = LocalSocketPath::syncServerPath();
    QVERIFY(!QFileInfo::exists(LocalSocketPath::folder()));

    // Even a permissive umask leaves both private.
    const mode_t previousMask = ::umask(0);
    JsonRpcServer server;
    server.addService(new NameService(QStringLiteral("sync server")));
    const bool listening = server.listen(path);
    ::umask(previousMask);

    QVERIFY(listening);
    QCOMPARE(server.fullServerName(), path);
    QCOMPARE(modeOf(LocalSocketPath::folder()), mode_t(0700));
    QCOMPARE(modeOf(path) & 077, mode_t(0));
    QCOMPARE(callName(path), QStringLiteral("sync server"));
}

void TestLocalSocketPath::staleSocketOfAKilledServerIsReplaced()
{
    const QString path = m_folder->filePath(QStringLiteral("zr"));
    QVERIFY(leaveStaleSocket(path));
    QCOMPARE(LocalSocketPath::kind(path), LocalSocketPath::Kind::Socket);
    QVERIFY(!LocalSocketPath::isAnswered(path, LocalSocketPath::ConnectTimeout));

    JsonRpcServer server;
    server.addService(new NameService(QStringLiteral("control server")));
    QVERIFY2(server.listen(path), qPrintable(server.errorString()));

    QCOMPARE(callName(path), QStringLiteral("control server"));
}

void TestLocalSocketPath::anythingButASocketIsNeverRemoved_data()
{
    QTest::addColumn<QString>("kind");

    QTest::newRow("regular file") << "file";
    QTest::newRow("symbolic link") << "link";
    QTest::newRow("folder") << "folder";
}

void TestLocalSocketPath::anythingButASocketIsNeverRemoved()
{
    QFETCH(QString, kind);

    const QString path = m_folder->filePath(QStringLiteral("zr"));
    const QString target = m_folder->filePath(QStringLiteral("notes.txt"));
    QFile file(kind == QLatin1String("file") ? path : target);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("the user's own file");
    file.close();
    if (kind == QLatin1String("link"))
        QVERIFY(QFile::link(target, path));
    if (kind == QLatin1String("folder"))
        QVERIFY(QDir(m_folder->path()).mkdir(QStringLiteral("zr")));
    QCOMPARE(LocalSocketPath::kind(path), LocalSocketPath::Kind::Other);

    JsonRpcServer server;
    QVERIFY(!server.listen(path));
    QVERIFY(!server.isListening());
    QVERIFY(!server.errorString().isEmpty());

    QCOMPARE(LocalSocketPath::kind(path), LocalSocketPath::Kind::Other);
    QFile kept(kind == QLatin1String("file") ? path : target);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("the user's own file"));
}

void TestLocalSocketPath::liveServerIsNeverTakenOver()
{
    const QString path = m_folder->filePath(QStringLiteral("zrs"));
    JsonRpcServer first;
    first.addService(new NameService(QStringLiteral("first")));
    QVERIFY(first.listen(path));

    {
        // The first server is not even running its event loop here: its socket
        // still answers, so it still counts as live.
        JsonRpcServer second;
        second.addService(new NameService(QStringLiteral("second")));
        QVERIFY(!second.listen(path));
        QVERIFY(!second.errorString().isEmpty());
    }

    QCOMPARE(LocalSocketPath::kind(path), LocalSocketPath::Kind::Socket);
    QCOMPARE(callName(path), QStringLiteral("first"));
}

QTEST_GUILESS_MAIN(TestLocalSocketPath)
#include "tst_localsocketpath.moc"
