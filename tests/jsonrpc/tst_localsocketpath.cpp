/*
 * Tests LocalSocketPath, which derives the folder and socket paths for the program's local servers
 * and prepares that folder. It also tests how JsonRpcServer and JsonRpcSocket act on those paths:
 * private permissions, replacing a dead socket, refusing to remove anything that isn't a socket or
 * to take over a live server, and checking which user is on the other end. init saves
 * XDG_RUNTIME_DIR and makes a temporary folder; cleanup puts the variable back and deletes the
 * folder. Tests that need another user are skipped unless running as root. They fork a child that
 * switches to OtherUser and OtherGroup, and collect its exit code with waitForChild while the
 * event loop keeps turning.
 */
#include "jsonrpcserver.h"
#include "jsonrpcservice.h"
#include "jsonrpcsocket.h"
#include "localsocketpath.h"
#include "stalesocket.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class NameService : public JsonRpcService
{
    Q_OBJECT
    Q_CLASSINFO("serviceName", "name")
public:
    // The given label is what name.name returns, so callName shows which server answered.
    explicit NameService(const QString &name) : m_name(name) {}

public Q_SLOTS:
    QString name() { return m_name; }

private:
    QString m_name;
};

// Tests that act as another user need root to become one.
constexpr uid_t OtherUser = 65534;
constexpr gid_t OtherGroup = 65534;

// Builds the address that the forked child passes to raw socket calls. The struct starts zeroed
// and strncpy copies at most sizeof sun_path - 1 bytes, so the path always ends with a zero byte;
// a longer path is cut short.
sockaddr_un socketAddress(const QString &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(path);
    std::strncpy(address.sun_path, encoded.constData(), sizeof address.sun_path - 1);
    return address;
}

// Runs body in a child process that has become the other user; only calls
// that are safe after fork() may be made there.
template<typename Body>
pid_t runAsOtherUser(Body body)
{
    // In the child, supplementary groups are dropped first, then the group, then the user. The
    // group must change before the user, because after setuid the child can no longer change its
    // group. Any failure exits with 90; otherwise the body's return value becomes the exit code.
    // _exit keeps the child from running the test runner's exit handlers.
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(OtherGroup) != 0 || ::setuid(OtherUser) != 0)
            ::_exit(90);
        ::_exit(body());
    }
    // Only the parent gets here, with the child's pid or -1; the tests check for a positive value.
    return child;
}

// The child's exit status, while the event loop keeps turning; -1 when it did not end in time.
int waitForChild(pid_t child)
{
    int status = 0;
    // Polls without blocking, so the test's own server keeps handling events while the child runs,
    // for up to 10 s.
    const bool ended = QTest::qWaitFor([&] { return ::waitpid(child, &status, WNOHANG) == child; }, 10000);
    // A child that is still running is killed and reaped so it cannot outlive the test, and the
    // result is -1.
    if (!ended) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        return -1;
    }
    // A child ended by a signal also gives -1. Only a normal exit yields the body's code.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

mode_t modeOf(const QString &path)
{
    struct stat info;
    // lstat looks at a symbolic link itself, not at its target. A missing path gives 0.
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    // Only the permission bits are kept. The sticky bit 01000 falls outside 0777, so a folder set
    // to 01777 reads as 0777.
    return info.st_mode & 0777;
}

QString callName(const QString &path)
{
    JsonRpcSocket client;
    // An empty string means no connection was made. A failed call also yields an empty string,
    // since a non-string value converts to empty.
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
    void socketFolderIsTheUsersAlone_data();
    void socketFolderIsTheUsersAlone();
    void serverIgnoresAPeerOfAnotherUser();
    void clientRefusesAServerOfAnotherUser();

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    // The value of XDG_RUNTIME_DIR saved by init, written back by cleanup.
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

    // For example, "/run/user/1000" gives the folder "/run/user/1000/zelvora", the control server
    // "/run/user/1000/zelvora/zr" and the sync server ".../zrs". A trailing slash gives the same
    // paths, while an unset or relative value falls back to the home folder.
    QTest::newRow("runtime folder") << QByteArray("/run/user/1000") << "/run/user/1000/zelvora";
    QTest::newRow("runtime folder with a trailing slash") << QByteArray("/run/user/1000/") << "/run/user/1000/zelvora";
    QTest::newRow("no runtime folder") << QByteArray() << QDir::homePath();
    QTest::newRow("relative runtime folder is ignored") << QByteArray("run/user") << QDir::homePath();
}

void TestLocalSocketPath::serverPaths()
{
    QFETCH(QByteArray, runtimeFolder);
    QFETCH(QString, folder);

    // The "no runtime folder" row removes the variable instead of setting it to an empty value.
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
    // Points the runtime folder into the temporary folder, so the socket folder under it does not
    // exist yet.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_folder->path()));
    const QString path = LocalSocketPath::syncServerPath();
    QVERIFY(!QFileInfo::exists(LocalSocketPath::folder()));

    // Even a permissive umask leaves both private.
    const mode_t previousMask = ::umask(0);
    JsonRpcServer server;
    server.addService(new NameService(QStringLiteral("sync server")));
    // listen has to create the missing folder itself.
    const bool listening = server.listen(path);
    ::umask(previousMask);

    QVERIFY(listening);
    QCOMPARE(server.fullServerName(), path);
    QCOMPARE(modeOf(LocalSocketPath::folder()), mode_t(0700));
    // The socket file must grant nothing to group or others.
    QCOMPARE(modeOf(path) & 077, mode_t(0));
    QCOMPARE(callName(path), QStringLiteral("sync server"));
}

void TestLocalSocketPath::staleSocketOfAKilledServerIsReplaced()
{
    const QString path = m_folder->filePath(QStringLiteral("zr"));
    // Afterwards the path is a socket file that nobody answers, as the next two checks confirm.
    QVERIFY(leaveStaleSocket(path));
    QCOMPARE(LocalSocketPath::kind(path), LocalSocketPath::Kind::Socket);
    QVERIFY(!LocalSocketPath::isAnswered(path, LocalSocketPath::ConnectTimeout));

    JsonRpcServer server;
    server.addService(new NameService(QStringLiteral("control server")));
    // listen has to remove the dead socket and bind in its place; errorString explains a failure.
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
    // For "file" the text goes into the path itself. For "link" and "folder" it goes into
    // notes.txt, and the path becomes a link to that file or an empty folder.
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
    // listen must fail and give a reason rather than delete what is at the path.
    QVERIFY(!server.listen(path));
    QVERIFY(!server.isListening());
    QVERIFY(!server.errorString().isEmpty());

    QCOMPARE(LocalSocketPath::kind(path), LocalSocketPath::Kind::Other);
    // Reads back the file that holds the text, which must be unchanged.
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

    // Destroying the second server leaves the first server's socket file in place.
    QCOMPARE(LocalSocketPath::kind(path), LocalSocketPath::Kind::Socket);
    QCOMPARE(callName(path), QStringLiteral("first"));
}

void TestLocalSocketPath::socketFolderIsTheUsersAlone_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("usable");

    // Only the first three rows, a missing folder or the user's own too-open folder, may be used,
    // and those end at 0700.
    QTest::newRow("missing folder is made 0700") << "missing" << true;
    QTest::newRow("own folder with mode 0755 is tightened") << "0755" << true;
    QTest::newRow("own folder with mode 0777 is tightened") << "0777" << true;
    QTest::newRow("symbolic link to an own folder") << "link" << false;
    QTest::newRow("shared folder with the sticky bit") << "sticky" << false;
    QTest::newRow("a file in its place") << "file" << false;
    QTest::newRow("folder of another user") << "other user" << false;
}

void TestLocalSocketPath::socketFolderIsTheUsersAlone()
{
    QFETCH(QString, kind);
    QFETCH(bool, usable);

    if (kind == QLatin1String("other user") && ::geteuid() != 0)
        QSKIP("Making a folder of another user needs root.");
    const QString folder = m_folder->filePath(QStringLiteral("zelvora"));
    const QString path = folder + QStringLiteral("/zr");
    const QByteArray encoded = QFile::encodeName(folder);
    // The mode that the unusable rows later expect to find unchanged; it is 0644 for the file row.
    mode_t mode = 0700;
    if (kind == QLatin1String("link")) {
        QVERIFY(QDir(m_folder->path()).mkdir(QStringLiteral("real")));
        QVERIFY(QFile::link(m_folder->filePath(QStringLiteral("real")), folder));
    } else if (kind == QLatin1String("file")) {
        QFile file(folder);
        QVERIFY(file.open(QIODevice::WriteOnly));
        mode = 0644;
        QVERIFY(::chmod(encoded.constData(), mode) == 0);
    } else if (kind != QLatin1String("missing")) {
        QVERIFY(QDir(m_folder->path()).mkdir(QStringLiteral("zelvora")));
        // The sticky row gets 01777; the others get 0755 or 0777 as named.
        mode = kind == QLatin1String("sticky") ? 01777 : kind == QLatin1String("0755") ? 0755 : 0777;
        if (kind == QLatin1String("other user")) {
            // The folder is handed to OtherUser and given 0755.
            QVERIFY(::chown(encoded.constData(), OtherUser, OtherGroup) == 0);
            mode = 0755;
        }
        QVERIFY(::chmod(encoded.constData(), mode) == 0);
    }

    // WHEN a server is to listen there
    const mode_t previousMask = ::umask(0);
    QString error;
    // prepareFolder is called directly and then again through listen; both must give the same
    // verdict.
    const bool prepared = LocalSocketPath::prepareFolder(path, &error);
    JsonRpcServer server;
    const bool listening = server.listen(path);
    ::umask(previousMask);

    // THEN only a folder of the user's alone is used; anything else is left as it was
    QCOMPARE(prepared, usable);
    QCOMPARE(listening, usable);
    // An error text is expected exactly when the folder is refused.
    QCOMPARE(error.isEmpty(), usable);
    if (usable) {
        QCOMPARE(modeOf(folder), mode_t(0700));
        return;
    }
    QVERIFY(!server.errorString().isEmpty());
    // A refused folder never gets a socket.
    QVERIFY(LocalSocketPath::kind(path) != LocalSocketPath::Kind::Socket);
    // For the link row, modeOf would read the link's own bits, which the test never set, so the
    // check is skipped.
    if (kind != QLatin1String("link"))
        QCOMPARE(modeOf(folder), mode & 0777);
}

void TestLocalSocketPath::serverIgnoresAPeerOfAnotherUser()
{
    if (::geteuid() != 0)
        QSKIP("Becoming another user needs root.");
    // GIVEN a server whose folder and socket were opened up to everyone by mistake
    const QString path = m_folder->filePath(QStringLiteral("zrs"));
    JsonRpcServer server;
    server.addService(new NameService(QStringLiteral("sync server")));
    QVERIFY(server.listen(path));
    // Opens the path up so that the other user can reach the socket at all: 0755 on the folder and
    // 0777 on the socket.
    QVERIFY(::chmod(QFile::encodeName(m_folder->path()).constData(), 0755) == 0);
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0777) == 0);

    // WHEN another user connects and sends a request
    const sockaddr_un address = socketAddress(path);
    // Exit codes: 91 if the connection fails, 92 for a failed send other than a closed connection,
    // 93 if nothing happens within 8 s, 1 if any answer arrives, and 0 if the server closed
    // without answering.
    const pid_t child = runAsOtherUser([&address] {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0)
            return 91;
        static const char request[] = "{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"name.name\"}\n";
        // A server quick to close the connection refuses the request itself:
        // closed without an answer all the same.
        if (::send(fd, request, sizeof request - 1, MSG_NOSIGNAL) != ssize_t(sizeof request - 1))
            return errno == EPIPE || errno == ECONNRESET ? 0 : 92;
        // POLLIN is also reported when the server closes its end, and read then returns 0.
        pollfd readable{fd, POLLIN, 0};
        if (::poll(&readable, 1, 8000) <= 0)
            return 93;
        char answer[256];
        // 0: the server closed the connection without answering.
        return ::read(fd, answer, sizeof answer) > 0 ? 1 : 0;
    });
    QVERIFY(child > 0);

    // THEN the connection is closed without an answer, and the user's own calls still work
    QCOMPARE(waitForChild(child), 0);
    // Refusing the other user must not disturb the server's own clients.
    QCOMPARE(callName(path), QStringLiteral("sync server"));
}

void TestLocalSocketPath::clientRefusesAServerOfAnotherUser()
{
    if (::geteuid() != 0)
        QSKIP("Becoming another user needs root.");
    // GIVEN a server of another user that answers every line
    const QString folder = m_folder->filePath(QStringLiteral("other"));
    QVERIFY(QDir(m_folder->path()).mkdir(QStringLiteral("other")));
    // 0711 lets the other user pass through the temporary folder to reach "other" without being
    // able to list it.
    QVERIFY(::chmod(QFile::encodeName(m_folder->path()).constData(), 0711) == 0);
    // The other user owns "other", so the child can bind a socket inside it.
    QVERIFY(::chown(QFile::encodeName(folder).constData(), OtherUser, OtherGroup) == 0);
    const QString path = folder + QStringLiteral("/zr");
    const sockaddr_un address = socketAddress(path);
    const pid_t child = runAsOtherUser([&address] {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0
            || ::listen(fd, 4) != 0) {
            return 91;
        }
        static const char answer[] = "{\"jsonrpc\":\"2.0\",\"id\":1,\"result\":\"impostor\"}\n";
        // Answers each connection with a ready-made reply and closes it, forever; the parent ends
        // it with SIGKILL.
        for (;;) {
            const int client = ::accept(fd, nullptr, nullptr);
            if (client >= 0) {
                ::write(client, answer, sizeof answer - 1);
                ::close(client);
            }
        }
    });
    QVERIFY(child > 0);
    // Waits until the child has bound, since the socket file appears only then.
    QTRY_COMPARE(LocalSocketPath::kind(path), LocalSocketPath::Kind::Socket);

    // WHEN the program connects THEN it does not take that server for its own
    JsonRpcSocket client;
    // connectToServer must return false even though a server answers at the path.
    const bool connected = client.connectToServer(path, 1000);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    QVERIFY(!connected);
    QVERIFY(!client.isConnected());
}

QTEST_GUILESS_MAIN(TestLocalSocketPath)
#include "tst_localsocketpath.moc"
