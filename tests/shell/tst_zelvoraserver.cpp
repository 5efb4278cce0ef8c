/*
 * Exercises ZelvoraServer, a local-socket JSON-RPC server with a gui service and a proxy service,
 * through a JsonRpcSocket client. init() clears the socket folder and builds fresh Settings and a
 * server whose show-window action counts into m_shown; cleanup() removes the stored proxy
 * credentials and tears everything down. The socket tests check the path, permissions, stale or
 * foreign files at the path, a rival server and shutdown. The proxy tests call
 * proxy.getAccountInfo through askForCredentials. startWithDialog routes prompts to showDialog,
 * which takes answers queued in m_answers and records each proxy asked in m_asked.
 */
#include "guimanager.h"
#include "guiservice.h"
#include "jsonrpcsocket.h"
#include "localsocketpath.h"
#include "logcapture.h"
#include "proxyauthdialog.h"
#include "proxyservice.h"
#include "settings.h"
#include "stalesocket.h"
#include "zelvoraserver.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

#include <sys/stat.h>

namespace {

// Milliseconds allowed for each connection and each blocking call.
const int callTimeout = 10000;

// lstat, unlike stat, does not follow a symbolic link, so only a socket at the path itself counts.
bool isSocketFile(const QString &path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISSOCK(info.st_mode);
}

// What the user does in the proxy dialog.
struct Answer
{
    // Cancel is the default, so a dialog with no queued answer is cancelled. LeaveOpen clicks
    // nothing and lets the dialog's own timeout close it.
    enum Kind { Accept, Cancel, LeaveOpen } kind = Cancel;
    QString userName;
    QString password;
    bool remember = false;
};

} // namespace

class TestZelvoraServer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void handsTheShowWindowRequestToTheWindow();
    void listensForThisUserOnly();
    void replacesTheSocketOfAKilledRun();
    void neverRemovesAFileAtTheSocketPath();
    void neverTakesOverALiveServer();
    void stopsListeningWhenDestroyed();

    void storedCredentialsThreeTimesThenTheDialog();
    void rememberedAnswerIsStoredForTheNextRequest();
    void proxyNamesCountSeparately();
    void withoutStoredCredentialsEveryRequestAsks();
    void cancelledOrUnansweredDialogGivesNothing_data();
    void cancelledOrUnansweredDialogGivesNothing();
    void programAsksThroughItsProxyDialog();

private:
    QJsonObject askForCredentials(const QString &proxyName);
    // Starts the server with its proxy service asking through the real dialog,
    // which the test answers.
    void startWithDialog();
    QJsonObject showDialog(const QString &proxyName);

    QTemporaryDir m_folder;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<ZelvoraServer> m_server;
    std::unique_ptr<JsonRpcSocket> m_client;
    // Answers queued for the dialogs, taken one per dialog in order.
    QList<Answer> m_answers;
    // Proxy names in the order the dialogs were shown; its size is the number of dialogs.
    QStringList m_asked;
    // How many times the server's show-window action ran.
    int m_shown = 0;
};

void TestZelvoraServer::init()
{
    QVERIFY(m_folder.isValid());
    // Every test starts with no socket folder at all.
    QDir(LocalSocketPath::folder()).removeRecursively();
    m_settings = std::make_unique<Settings>(m_folder.filePath(QStringLiteral("settings.ini")),
                                            QStringLiteral("tst_zelvoraserver"));
    m_server = std::make_unique<ZelvoraServer>();
    // Replaces the window action with a counter, so a gui.showWindow call can be checked without
    // any window.
    m_server->guiService()->setShowWindowAction([this] { ++m_shown; });
    m_answers.clear();
    m_asked.clear();
    m_shown = 0;
}

void TestZelvoraServer::cleanup()
{
    m_client.reset();
    m_server.reset();
    // Removes the credentials for both proxy names used here while the settings still exist, so no
    // test inherits another's stored answer.
    for (const QString &name : {QStringLiteral("proxy.example.test:3128"), QStringLiteral("other.example.test:8080")})
        m_settings->removeProxyCredentials(name);
    m_settings.reset();
    QFile::remove(m_folder.filePath(QStringLiteral("settings.ini")));
}

QJsonObject TestZelvoraServer::askForCredentials(const QString &proxyName)
{
    // The client is created and connected once per test, and later requests reuse that connection.
    // A failed connection is reported as an error object.
    if (!m_client) {
        m_client = std::make_unique<JsonRpcSocket>();
        if (!m_client->connectToServer(LocalSocketPath::controlServerPath(), callTimeout))
            return {{QStringLiteral("error"), QStringLiteral("not connected")}};
    }
    const JsonRpcResult result = m_client->callBlocking(QStringLiteral("proxy.getAccountInfo"), {proxyName},
                                                        callTimeout);
    // A failure becomes an object with an error key. Comparisons with expected credentials or with
    // an empty object then fail visibly instead of crashing.
    if (!result.isSuccess())
        return {{QStringLiteral("error"), result.errorMessage()}};
    return result.value().toObject();
}

void TestZelvoraServer::startWithDialog()
{
    // The proxy service gets these settings for its stored credentials, and this prompt in place
    // of the program's dialog, before start() is called.
    m_server->proxyService()->setSettings(m_settings.get());
    m_server->proxyService()->setCredentialsPrompt([this](const QString &name) { return showDialog(name); });
    QVERIFY(m_server->start());
}

// What the GUI manager does with the dialog: ask, and store the answer when
// the user wants it remembered.
QJsonObject TestZelvoraServer::showDialog(const QString &proxyName)
{
    m_asked.append(proxyName);
    // An empty queue gives the default Answer, which cancels.
    const Answer answer = m_answers.isEmpty() ? Answer() : m_answers.takeFirst();
    ProxyAuthDialog dialog;
    // LeaveOpen uses a 20 ms timeout so the dialog soon closes itself. The other answers get a
    // minute, which their button click ends long before.
    dialog.setTimeout(answer.kind == Answer::LeaveOpen ? 20 : 60000);
    dialog.setProxyName(proxyName);
    // A zero-delay timer fires only once exec() is running its event loop, so the answer is typed
    // into a dialog that is already up. The dialog is the context, so the lambda goes away with
    // it.
    QTimer::singleShot(0, &dialog, [&dialog, answer] {
        if (answer.kind == Answer::LeaveOpen)
            return;
        dialog.findChild<QLineEdit *>(QStringLiteral("leUsername"))->setText(answer.userName);
        dialog.findChild<QLineEdit *>(QStringLiteral("lePassword"))->setText(answer.password);
        dialog.findChild<QCheckBox *>(QStringLiteral("cbRememberPassword"))->setChecked(answer.remember);
        auto *buttons = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        buttons->button(answer.kind == Answer::Accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
    });
    // Anything other than Accept, whether cancelled or timed out, gives an empty object.
    if (dialog.exec() != QDialog::Accepted)
        return QJsonObject();
    // Only an answer the user asked to remember is stored, under the proxy name.
    if (dialog.rememberPassword())
        m_settings->setProxyCredentials(proxyName, dialog.userName(), dialog.password());
    return {{QStringLiteral("username"), dialog.userName()}, {QStringLiteral("password"), dialog.password()}};
}

void TestZelvoraServer::handsTheShowWindowRequestToTheWindow()
{
    QVERIFY(m_server->start());
    QVERIFY(m_server->isListening());
    // The socket lives in a zelvora folder under the runtime directory, with the fixed name zr.
    QCOMPARE(m_server->path(), qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/zelvora/zr"));

    JsonRpcSocket client;
    QVERIFY(client.connectToServer(m_server->path(), callTimeout));
    const JsonRpcResult result = client.callBlocking(QStringLiteral("gui.showWindow"), {}, callTimeout);
    QVERIFY2(result.isSuccess(), qPrintable(result.errorMessage()));
    QVERIFY(result.value().isNull());
    QCOMPARE(m_shown, 1);

    // Only the two services' public slots are reachable.
    const JsonRpcResult unknown = client.callBlocking(QStringLiteral("gui.setShowWindowAction"), {}, callTimeout);
    QCOMPARE(unknown.errorCode(), int(JsonRpcResult::MethodNotFound));
    QCOMPARE(m_shown, 1);
}

void TestZelvoraServer::listensForThisUserOnly()
{
    QVERIFY(m_server->start());
    struct stat info;
    QCOMPARE(::stat(QFile::encodeName(LocalSocketPath::folder()).constData(), &info), 0);
    // The folder is owner-only (0700), and the socket grants nothing to group or others, so only
    // this user can connect.
    QCOMPARE(info.st_mode & 0777, mode_t(0700));
    QCOMPARE(::lstat(QFile::encodeName(m_server->path()).constData(), &info), 0);
    QCOMPARE(info.st_mode & 0077, mode_t(0));
}

void TestZelvoraServer::replacesTheSocketOfAKilledRun()
{
    // Creates the folder and leaves a socket file with nobody listening, as a killed run would.
    // start() has to replace it and then answer calls.
    QVERIFY(LocalSocketPath::prepareFolder(m_server->path()));
    QVERIFY(leaveStaleSocket(m_server->path()));
    QVERIFY(isSocketFile(m_server->path()));

    QVERIFY(m_server->start());
    JsonRpcSocket client;
    QVERIFY(client.connectToServer(m_server->path(), callTimeout));
    QVERIFY(client.callBlocking(QStringLiteral("gui.showWindow"), {}, callTimeout).isSuccess());
    QCOMPARE(m_shown, 1);
}

void TestZelvoraServer::neverRemovesAFileAtTheSocketPath()
{
    QVERIFY(LocalSocketPath::prepareFolder(m_server->path()));
    {
        QFile file(m_server->path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("someone's notes");
    }
    // Log lines are captured only around start(), so exactly one error line can be expected.
    const auto capture = LogCapture::install();
    QVERIFY(!m_server->start());
    QsLogging::Logger::instance().removeDestination(capture);
    QVERIFY(!m_server->isListening());

    QFile file(m_server->path());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("someone's notes"));
    // The one error line must start with ERROR and name the server path.
    const QStringList errors = capture->lines.filter(QStringLiteral("Unable to start local server! Error message:"));
    QCOMPARE(errors.size(), 1);
    QVERIFY(errors.first().startsWith(QStringLiteral("ERROR")));
    QVERIFY(errors.first().contains(QStringLiteral("; Server name: \"%1\"").arg(m_server->path())));
    // The user is told what is in the way, and where.
    const QString problem = m_server->problem();
    QVERIFY2(problem.contains(m_server->path()) && problem.contains(QStringLiteral("not a socket")),
             qPrintable(problem));
}

void TestZelvoraServer::neverTakesOverALiveServer()
{
    QVERIFY(m_server->start());
    // A successful start reports no problem.
    QVERIFY(m_server->problem().isEmpty());
    ZelvoraServer second;
    int shownBySecond = 0;
    second.guiService()->setShowWindowAction([&shownBySecond] { ++shownBySecond; });
    // The second server refuses to start. A call to the path still reaches only the first server's
    // action.
    QVERIFY(!second.start());

    JsonRpcSocket client;
    QVERIFY(client.connectToServer(m_server->path(), callTimeout));
    QVERIFY(client.callBlocking(QStringLiteral("gui.showWindow"), {}, callTimeout).isSuccess());
    QCOMPARE(m_shown, 1);
    QCOMPARE(shownBySecond, 0);
}

void TestZelvoraServer::stopsListeningWhenDestroyed()
{
    QVERIFY(m_server->start());
    const QString path = m_server->path();
    m_server.reset();
    JsonRpcSocket client;
    // Nobody is listening any more, so a short timeout is enough for connecting to fail.
    QVERIFY(!client.connectToServer(path, 300));

    // The next run listens again at once.
    ZelvoraServer next;
    QVERIFY(next.start());
}

void TestZelvoraServer::storedCredentialsThreeTimesThenTheDialog()
{
    startWithDialog();
    const QString proxy = QStringLiteral("proxy.example.test:3128");
    QVERIFY(m_settings->setProxyCredentials(proxy, QStringLiteral("alice"), QStringLiteral("old secret")));
    const QJsonObject stored{{QStringLiteral("username"), QStringLiteral("alice")},
                             {QStringLiteral("password"), QStringLiteral("old secret")}};

    // Up to storedAnswerLimit requests in a row are answered from the stored credentials, without
    // any dialog.
    for (int i = 0; i < ProxyService::storedAnswerLimit; ++i)
        QCOMPARE(askForCredentials(proxy), stored);
    QVERIFY(m_asked.isEmpty());

    // The proxy keeps asking: the stored credentials were refused.
    m_answers.append({Answer::Accept, QStringLiteral("alice"), QStringLiteral("new secret"), false});
    const QJsonObject typed{{QStringLiteral("username"), QStringLiteral("alice")},
                            {QStringLiteral("password"), QStringLiteral("new secret")}};
    // The request past the limit shows the dialog. The stored credentials are removed, although
    // this typed answer is not remembered.
    QCOMPARE(askForCredentials(proxy), typed);
    QCOMPARE(m_asked, QStringList{proxy});
    QVERIFY(m_settings->proxyCredentials(proxy).isEmpty());

    // Nothing stored any more: the next request asks again.
    m_answers.append({Answer::Accept, QStringLiteral("alice"), QStringLiteral("new secret"), false});
    QCOMPARE(askForCredentials(proxy), typed);
    QCOMPARE(m_asked.size(), 2);
}

void TestZelvoraServer::rememberedAnswerIsStoredForTheNextRequest()
{
    startWithDialog();
    const QString proxy = QStringLiteral("proxy.example.test:3128");
    QVERIFY(m_settings->setProxyCredentials(proxy, QStringLiteral("alice"), QStringLiteral("old secret")));
    // Uses up the stored answers so that the next request shows the dialog.
    for (int i = 0; i < ProxyService::storedAnswerLimit; ++i)
        askForCredentials(proxy);

    m_answers.append({Answer::Accept, QStringLiteral("bob"), QStringLiteral("fresh"), true});
    const QJsonObject fresh{{QStringLiteral("username"), QStringLiteral("bob")},
                            {QStringLiteral("password"), QStringLiteral("fresh")}};
    // This answer is remembered, so it replaces the stored pair and its count starts again from
    // zero.
    QCOMPARE(askForCredentials(proxy), fresh);
    QCOMPARE(m_asked.size(), 1);

    // The counter started again with the forgetting: three more stored answers.
    for (int i = 0; i < ProxyService::storedAnswerLimit; ++i)
        QCOMPARE(askForCredentials(proxy), fresh);
    QCOMPARE(m_asked.size(), 1);
    // Past the limit once more, the dialog returns.
    askForCredentials(proxy);
    QCOMPARE(m_asked.size(), 2);
}

void TestZelvoraServer::proxyNamesCountSeparately()
{
    startWithDialog();
    const QString first = QStringLiteral("proxy.example.test:3128");
    const QString second = QStringLiteral("other.example.test:8080");
    QVERIFY(m_settings->setProxyCredentials(first, QStringLiteral("alice"), QStringLiteral("one")));
    QVERIFY(m_settings->setProxyCredentials(second, QStringLiteral("carol"), QStringLiteral("two")));

    // The two proxies alternate, which shows each keeps its own count: both are answered from the
    // store the full number of times.
    for (int i = 0; i < ProxyService::storedAnswerLimit; ++i) {
        QCOMPARE(askForCredentials(first).value(QStringLiteral("password")).toString(), QStringLiteral("one"));
        QCOMPARE(askForCredentials(second).value(QStringLiteral("password")).toString(), QStringLiteral("two"));
    }
    QVERIFY(m_asked.isEmpty());

    // The first proxy's next request shows the dialog. With no queued answer it is cancelled and
    // gives an empty object.
    QCOMPARE(askForCredentials(first), QJsonObject());
    QCOMPARE(m_asked, QStringList{first});
    // The other proxy's credentials are still there until its own fourth request.
    QCOMPARE(m_settings->proxyCredentials(second).value(QStringLiteral("password")).toString(), QStringLiteral("two"));
    QCOMPARE(askForCredentials(second), QJsonObject());
    QCOMPARE(m_asked, (QStringList{first, second}));
}

void TestZelvoraServer::withoutStoredCredentialsEveryRequestAsks()
{
    startWithDialog();
    const QString proxy = QStringLiteral("proxy.example.test:3128");
    m_answers.append({Answer::Accept, QStringLiteral("alice"), QStringLiteral("typed"), false});
    // The third request finds the queue empty and cancels by default, so three requests show three
    // dialogs.
    m_answers.append({Answer::Cancel, QString(), QString(), false});
    QCOMPARE(askForCredentials(proxy).value(QStringLiteral("password")).toString(), QStringLiteral("typed"));
    QCOMPARE(askForCredentials(proxy), QJsonObject());
    QCOMPARE(askForCredentials(proxy), QJsonObject());
    QCOMPARE(m_asked.size(), 3);

    // Those dialogs did not count as stored answers: three now follow in full.
    QVERIFY(m_settings->setProxyCredentials(proxy, QStringLiteral("alice"), QStringLiteral("stored")));
    for (int i = 0; i < ProxyService::storedAnswerLimit; ++i)
        QCOMPARE(askForCredentials(proxy).value(QStringLiteral("password")).toString(), QStringLiteral("stored"));
    QCOMPARE(m_asked.size(), 3);
}

void TestZelvoraServer::cancelledOrUnansweredDialogGivesNothing_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("cancelled") << int(Answer::Cancel);
    QTest::newRow("left unanswered until it closed itself") << int(Answer::LeaveOpen);
}

void TestZelvoraServer::cancelledOrUnansweredDialogGivesNothing()
{
    QFETCH(int, kind);
    startWithDialog();
    const QString proxy = QStringLiteral("proxy.example.test:3128");
    Answer answer;
    answer.kind = Answer::Kind(kind);
    // A user name and the remember flag are set to show that neither a cancel nor a timeout stores
    // anything.
    answer.userName = QStringLiteral("ignored");
    answer.remember = true;
    m_answers.append(answer);

    const QJsonObject result = askForCredentials(proxy);
    QVERIFY(result.isEmpty());
    QCOMPARE(m_asked.size(), 1);
    QVERIFY(m_settings->proxyCredentials(proxy).isEmpty());
}

void TestZelvoraServer::programAsksThroughItsProxyDialog()
{
    // The services as the program runs them: its settings and its dialog.
    QVERIFY(m_server->start());
    Settings *settings = Settings::instance();
    const QString proxy = QStringLiteral("proxy.example.test:3128");
    QVERIFY(settings->setProxyCredentials(proxy, QStringLiteral("alice"), QStringLiteral("refused")));
    for (int i = 0; i < ProxyService::storedAnswerLimit; ++i)
        QCOMPARE(askForCredentials(proxy).value(QStringLiteral("password")).toString(), QStringLiteral("refused"));

    // The user answers the dialog once it is up.
    QString described;
    // The server's modal dialog runs its own event loop while askForCredentials blocks. That loop
    // lets this timer poll every 10 ms until the dialog is the active modal widget.
    QTimer user;
    user.setInterval(10);
    connect(&user, &QTimer::timeout, this, [&] {
        auto *dialog = qobject_cast<ProxyAuthDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        user.stop();
        described = dialog->findChild<QLabel *>(QStringLiteral("descriptionLabel"))->text();
        dialog->findChild<QLineEdit *>(QStringLiteral("leUsername"))->setText(QStringLiteral("bob"));
        dialog->findChild<QLineEdit *>(QStringLiteral("lePassword"))->setText(QStringLiteral("accepted"));
        dialog->findChild<QCheckBox *>(QStringLiteral("cbRememberPassword"))->setChecked(true);
        dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok)->click();
    });
    user.start();
    const QJsonObject typed{{QStringLiteral("username"), QStringLiteral("bob")},
                            {QStringLiteral("password"), QStringLiteral("accepted")}};
    QCOMPARE(askForCredentials(proxy), typed);
    // The timer stopped itself, which shows it found and answered the dialog.
    QVERIFY(!user.isActive());
    QCOMPARE(described, QStringLiteral("Connect to proxy proxy.example.test:3128 using:"));

    // Remembered: the next request is answered from the store, without a dialog.
    QCOMPARE(settings->proxyCredentials(proxy), typed);
    QCOMPARE(askForCredentials(proxy), typed);
    // Removes the remembered pair from the program's own settings so later runs start without it.
    settings->removeProxyCredentials(proxy);
}

QTEST_MAIN(TestZelvoraServer)
#include "tst_zelvoraserver.moc"
