#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

namespace {

struct Outcome
{
    int exitCode = -1;
    QString output;
};

// Runs a program to its end with its output and errors together; a crash or
// a failed start reads as exit code -1. It is not cut short: the programs end
// by themselves and CTest's time limit catches a hang.
Outcome runToEnd(const QString &program, const QStringList &arguments,
                 const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    Outcome outcome;
    if (!process.waitForFinished(-1)) {
        outcome.output = process.errorString();
        return outcome;
    }
    outcome.output = QString::fromUtf8(process.readAll());
    if (process.exitStatus() == QProcess::NormalExit)
        outcome.exitCode = process.exitCode();
    return outcome;
}

} // namespace

// `cmake --install` of the build into a temporary prefix, as a packager or a
// user building from source does it.
class TestInstall : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void programShowsAnArticleFromItsOwnData_data();
    void programShowsAnArticleFromItsOwnData();
    void desktopFilesInstallAndValidate();

private:
    QString installed(const QString &path) const { return m_prefix.filePath(path); }

    QTemporaryDir m_prefix;
};

void TestInstall::initTestCase()
{
    QVERIFY(m_prefix.isValid());
    const Outcome install = runToEnd(QStringLiteral(ZELVORA_CMAKE),
                                     {QStringLiteral("--install"), QStringLiteral(ZELVORA_BUILD_DIR),
                                      QStringLiteral("--prefix"), m_prefix.path()});
    QVERIFY2(install.exitCode == 0, qPrintable(install.output));
}

void TestInstall::programShowsAnArticleFromItsOwnData_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("articles");

    const QString buildTree = QFileInfo(QStringLiteral(ZELVORA_PROGRAM)).absolutePath();
    const QString program = installed(QStringLiteral(ZELVORA_INSTALL_BINDIR "/Zelvora"));
    const QString data = installed(QStringLiteral(ZELVORA_INSTALL_DATADIR "/MethodArticles"));
    QTest::newRow("started from the build tree") << QStringLiteral(ZELVORA_PROGRAM) << QStringLiteral("en_US.UTF-8")
                                                 << buildTree + QStringLiteral("/MethodArticles/method_en");
    QTest::newRow("installed, English") << program << QStringLiteral("en_US.UTF-8")
                                        << data + QStringLiteral("/method_en");
    QTest::newRow("installed, Russian") << program << QStringLiteral("ru_RU.UTF-8")
                                        << data + QStringLiteral("/method_ru");
}

void TestInstall::programShowsAnArticleFromItsOwnData()
{
    // GIVEN the program where it was built or where it was installed
    QFETCH(QString, program);
    QFETCH(QString, locale);
    QFETCH(QString, articles);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), locale);

    // WHEN it starts (on temporary data) and opens the first method article
    const Outcome selfTest = runToEnd(program, {QStringLiteral("--self-test")}, environment);

    // THEN the web engine showed the article from the program's own data folder
    // (run as root, the engine started without its sandbox instead of ending the program)
    QVERIFY2(selfTest.exitCode == 0, qPrintable(selfTest.output));
    const QString article = QUrl::fromLocalFile(articles + QStringLiteral("/light/basics/project.html")).toString();
    QVERIFY2(selfTest.output.contains(QStringLiteral("the article ") + article + QStringLiteral(" was shown")),
             qPrintable(selfTest.output));
}

void TestInstall::desktopFilesInstallAndValidate()
{
    const QString entry = installed(QStringLiteral("share/applications/zelvora.desktop"));
    const QString metainfo = installed(QStringLiteral("share/metainfo/zelvora.metainfo.xml"));
    QVERIFY(QFile::exists(entry));
    QVERIFY(QFile::exists(metainfo));
    QVERIFY(QFile::exists(installed(QStringLiteral("share/icons/hicolor/scalable/apps/zelvora.svg"))));
    // The theme finds an icon by its folder, so each file must have its folder's size.
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        const QString name = QStringLiteral("share/icons/hicolor/%1x%1/apps/zelvora.png").arg(size);
        QCOMPARE(QImage(installed(name)).size(), QSize(size, size));
    }

    Outcome check = runToEnd(QStringLiteral("desktop-file-validate"), {entry});
    QVERIFY2(check.exitCode == 0 && check.output.isEmpty(), qPrintable(check.output));
    // The ID stays the desktop entry's name, which the launcher badge and the
    // window's application ID already use; the rDNS advice is only advice here.
    check = runToEnd(QStringLiteral("appstreamcli"),
                     {QStringLiteral("validate"), QStringLiteral("--no-net"),
                      QStringLiteral("--override=cid-desktopapp-is-not-rdns=info"), metainfo});
    QVERIFY2(check.exitCode == 0, qPrintable(check.output));
}

QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
