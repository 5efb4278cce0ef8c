/*
 * Builds the Debian package with CPack once, then checks it from several sides: its control fields
 * and Depends list through dpkg-deb, its file listing, what lintian reports, and the extracted
 * files run in place. initTestCase has to succeed first, because every test reads the state it
 * fills in: the package path, the listing kept as a map from path to entry kind, and a temporary
 * root that the package is extracted into. runToEnd wraps every outside tool. packagePath and
 * unpacked turn an install-relative path into the listing's form or into the extracted file.
 */
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

namespace {

struct Outcome
{
    int exitCode = -1;
    // Holds standard output alone with separate channels, both streams when merged, or the process
    // error text when the program never finished.
    QString output;
};

// Runs a program to its end; a crash or a failed start reads as exit code -1.
// It is not cut short: CTest's time limit catches a hang.
Outcome runToEnd(const QString &program, const QStringList &arguments,
                 QProcess::ProcessChannelMode channels = QProcess::MergedChannels,
                 const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(channels);
    process.start(program, arguments);
    Outcome outcome;
    // Waits with no limit; false means the start failed or some other process error occurred, and
    // exitCode keeps its -1.
    if (!process.waitForFinished(-1)) {
        outcome.output = process.errorString();
        return outcome;
    }
    outcome.output = QString::fromUtf8(process.readAllStandardOutput());
    // Only a normal exit carries a code worth keeping; on a crash exitCode stays -1.
    if (process.exitStatus() == QProcess::NormalExit)
        outcome.exitCode = process.exitCode();
    return outcome;
}

QString packagePath(const QString &path)
{
    return QStringLiteral("./usr/") + path;
}

} // namespace

// The Debian package CPack makes from the build: what it holds, what it asks
// for, what lintian says of it, and the program unpacked from it starting.
class TestPackage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void controlFields_data();
    void controlFields();
    void dependencies_data();
    void dependencies();
    void contents_data();
    void contents();
    void holdsOnlyWhatTheProgramNeeds();
    void unpackedProgramFindsItsLibraries_data();
    void unpackedProgramFindsItsLibraries();
    void lintianFindsNoErrors();
    void unpackedProgramStarts();

private:
    QString controlField(const QString &name) const;
    // The same path inside the extracted root; it only exists after initTestCase has extracted the
    // package.
    QString unpacked(const QString &path) const { return m_root.filePath(QStringLiteral("usr/") + path); }

    QTemporaryDir m_work;
    // Extraction target: files land under its usr/ as they would under /usr.
    QTemporaryDir m_root;
    // dpkg's name for this machine, such as amd64, used both in the package file name and in the
    // Architecture check.
    QString m_architecture;
    QString m_package;
    // Maps each listed path, as dpkg-deb prints it, to the first letter of its mode: d for a
    // folder, l for a link, - for a plain file.
    QHash<QString, QChar> m_contents;
};

void TestPackage::initTestCase()
{
    QVERIFY(m_work.isValid());
    QVERIFY(m_root.isValid());
    // Asked first, because the package file name below is built from it.
    const Outcome architecture = runToEnd(QStringLiteral("dpkg"), {QStringLiteral("--print-architecture")});
    QCOMPARE(architecture.exitCode, 0);
    m_architecture = architecture.output.trimmed();

    const Outcome cpack = runToEnd(QStringLiteral(ZELVORA_CPACK),
                                   {QStringLiteral("--config"), QStringLiteral(ZELVORA_BUILD_DIR "/CPackConfig.cmake"),
                                    QStringLiteral("-B"), m_work.path(),
                                    // The one change to the package: xz takes minutes over the
                                    // sanitizer build's libraries, gzip seconds.
                                    QStringLiteral("-D"), QStringLiteral("CPACK_DEBIAN_COMPRESSION_TYPE=gzip")});
    QVERIFY2(cpack.exitCode == 0, qPrintable(cpack.output));
    // Named as Debian names a package file, without a revision.
    m_package = m_work.filePath(QStringLiteral("zelvora_" ZELVORA_VERSION "_") + m_architecture
                                + QStringLiteral(".deb"));
    // If the file is missing, CPack's output is printed to show what it wrote instead.
    QVERIFY2(QFile::exists(m_package), qPrintable(cpack.output));

    // Separate channels keep warnings on standard error out of the listing that is parsed below.
    const Outcome listing = runToEnd(QStringLiteral("dpkg-deb"), {QStringLiteral("--contents"), m_package},
                                     QProcess::SeparateChannels);
    QCOMPARE(listing.exitCode, 0);
    // "lrwxrwxrwx root/root 0 2026-12-16 14:00 ./usr/lib/libx.so.1 -> libx.so.1.0.0":
    // the kind of entry, then the path in the sixth column.
    for (const QString &line : listing.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // simplified collapses the padding between columns, so split gives one item per column; a
        // link's "-> target" only adds columns after the path.
        const QStringList columns = line.simplified().split(QLatin1Char(' '));
        // A line with fewer than six columns fails the whole test case.
        QVERIFY2(columns.size() >= 6, qPrintable(line));
        // e.g. "drwxr-xr-x" stores 'd' under its path; a duplicate path overwrites the earlier
        // kind.
        m_contents.insert(columns.at(5), columns.at(0).at(0));
    }

    // Extracted after the listing, into the root that unpacked() reads; the ldd and self-test
    // checks run these files.
    const Outcome unpack = runToEnd(QStringLiteral("dpkg-deb"),
                                    {QStringLiteral("--extract"), m_package, m_root.path()});
    QVERIFY2(unpack.exitCode == 0, qPrintable(unpack.output));
}

// The exit code is not checked: only standard output, trimmed of its final newline, is returned,
// and the callers compare that.
QString TestPackage::controlField(const QString &name) const
{
    return runToEnd(QStringLiteral("dpkg-deb"), {QStringLiteral("--field"), m_package, name},
                    QProcess::SeparateChannels)
        .output.trimmed();
}

void TestPackage::controlFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected");

    QTest::newRow("named in lower case") << QStringLiteral("Package") << QStringLiteral("zelvora");
    QTest::newRow("versioned as the project") << QStringLiteral("Version") << QStringLiteral(ZELVORA_VERSION);
    // An empty expectation stands for the machine's architecture, which is known only at run time;
    // controlFields puts m_architecture in its place.
    QTest::newRow("built for this machine") << QStringLiteral("Architecture") << QString();
    QTest::newRow("recommends the desktop's calendar store")
        << QStringLiteral("Recommends") << QStringLiteral("evolution-data-server");
}

void TestPackage::controlFields()
{
    QFETCH(QString, field);
    QFETCH(QString, expected);
    QCOMPARE(controlField(field), expected.isEmpty() ? m_architecture : expected);
}

void TestPackage::dependencies_data()
{
    QTest::addColumn<QString>("package");
    // true means the name must appear in Depends; false means it must not.
    QTest::addColumn<bool>("required");

    // From the libraries the program links to.
    QTest::newRow("the C++ run-time") << QStringLiteral("libstdc++6") << true;
    QTest::newRow("Qt Quick") << QStringLiteral("libqt5quick5") << true;
    QTest::newRow("the credential store's client") << QStringLiteral("libqt5keychain1") << true;
    // Loaded at run time, seen by no link.
    QTest::newRow("the Qt Quick Controls the documents import")
        << QStringLiteral("qml-module-qtquick-controls2") << true;
    QTest::newRow("the first Qt Quick Controls' styles") << QStringLiteral("qml-module-qtquick-controls") << true;
    QTest::newRow("the web view of the method articles") << QStringLiteral("qml-module-qtwebview") << true;
    QTest::newRow("the web engine behind it") << QStringLiteral("qml-module-qtwebengine") << true;
    QTest::newRow("the database driver") << QStringLiteral("libqt5sql5-sqlite") << true;
    // Only the tests need these.
    QTest::newRow("not the QML test module") << QStringLiteral("qml-module-qttest") << false;
    QTest::newRow("not the calendar store, only recommended") << QStringLiteral("evolution-data-server") << false;
}

void TestPackage::dependencies()
{
    QFETCH(QString, package);
    QFETCH(bool, required);

    // "libc6 (>= 2.34), libqt5core5a (>= 5.15.1), qml-module-qtquick2": the names alone.
    QStringList names;
    const QString depends = controlField(QStringLiteral("Depends"));
    // section keeps the text before the first '('; an entry without a bracket is kept whole before
    // trimming.
    for (const QString &alternatives : depends.split(QLatin1Char(','), Qt::SkipEmptyParts))
        names << alternatives.section(QLatin1Char('('), 0, 0).trimmed();
    // One check serves both kinds of row: presence must equal required, and on failure the whole
    // Depends line is printed.
    QVERIFY2(names.contains(package) == required, qPrintable(depends));
}

void TestPackage::contents_data()
{
    QTest::addColumn<QString>("path");

    // The install folders are compile-time strings used relative to the prefix, as packagePath and
    // unpacked expect.
    const QString libraries = QStringLiteral(ZELVORA_INSTALL_LIBDIR "/");
    const QString articles = QStringLiteral(ZELVORA_INSTALL_DATADIR "/MethodArticles/");
    QTest::newRow("the program") << QStringLiteral(ZELVORA_INSTALL_BINDIR "/Zelvora");
    // One row per private library, e.g. libtaskstore.so.<SOVERSION>; row names must differ, so
    // each one includes the file name.
    for (const char *library : {"taskstore", "webcall", "serverlink", "usagestats", "logging", "jsonrpc"}) {
        const QString file =
            QStringLiteral("lib%1.so.%2").arg(QLatin1String(library), QStringLiteral(ZELVORA_SOVERSION));
        QTest::newRow(qPrintable(QStringLiteral("private library ") + file)) << libraries + file;
    }
    QTest::newRow("the calendar store's module") << libraries + QStringLiteral("zelvora-system-calendar.so");
    QTest::newRow("an English article") << articles + QStringLiteral("method_en/light/basics/project.html");
    QTest::newRow("a Russian article in the dark style")
        << articles + QStringLiteral("method_ru/dark/basics/project.html");
    QTest::newRow("the launcher entry") << QStringLiteral("share/applications/zelvora.desktop");
    QTest::newRow("the AppStream metadata") << QStringLiteral("share/metainfo/zelvora.metainfo.xml");
    QTest::newRow("the scalable icon") << QStringLiteral("share/icons/hicolor/scalable/apps/zelvora.svg");
    QTest::newRow("a fixed-size icon") << QStringLiteral("share/icons/hicolor/48x48/apps/zelvora.png");
    QTest::newRow("the copyright") << QStringLiteral("share/doc/zelvora/copyright");
    QTest::newRow("the change log") << QStringLiteral("share/doc/zelvora/changelog.gz");
}

void TestPackage::contents()
{
    QFETCH(QString, path);
    // On failure every listed path is printed, one per line.
    QVERIFY2(m_contents.contains(packagePath(path)), qPrintable(m_contents.keys().join(QLatin1Char('\n'))));
}

void TestPackage::holdsOnlyWhatTheProgramNeeds()
{
    // The libraries are the program's own: no headers, no link for building
    // against them, nothing outside /usr or in the public library folders.
    const QRegularExpression developmentFile(QStringLiteral("(/include/|\\.a$|\\.cmake$|\\.pc$)"));
    // Accepts "./", "./usr" with or without a slash, and anything under ./usr/bin, ./usr/lib or
    // ./usr/share; "./etc/zelvora" or "./usr/libexec/x" fails.
    const QRegularExpression placed(QStringLiteral("^\\./(usr/(bin|lib|share)(/.*)?|usr/?)?$"));
    const QString libraries = packagePath(QStringLiteral(ZELVORA_INSTALL_LIBDIR "/"));
    for (auto entry = m_contents.cbegin(); entry != m_contents.cend(); ++entry) {
        const QString &path = entry.key();
        // Catches headers under an include folder, static archives, CMake package files and
        // pkg-config files anywhere in the path.
        QVERIFY2(!developmentFile.match(path).hasMatch(), qPrintable(path));
        QVERIFY2(placed.match(path).hasMatch(), qPrintable(path));
        // Only a symbolic link ('l') ending exactly in .so counts; a plain .so file like the
        // calendar module passes, and so does a link named libx.so.1.
        const bool namelink = entry.value() == QLatin1Char('l') && path.endsWith(QLatin1String(".so"));
        QVERIFY2(!namelink, qPrintable(path));
        // Folders are listed with a trailing slash and skipped; any other path containing .so,
        // versioned names included, must lie in the library folder.
        if (path.contains(QLatin1String(".so")) && !path.endsWith(QLatin1Char('/')))
            QVERIFY2(path.startsWith(libraries), qPrintable(path));
    }
}

void TestPackage::unpackedProgramFindsItsLibraries_data()
{
    QTest::addColumn<QString>("binary");

    QTest::newRow("the program") << QStringLiteral(ZELVORA_INSTALL_BINDIR "/Zelvora");
    QTest::newRow("a library linking another of ours")
        << QStringLiteral(ZELVORA_INSTALL_LIBDIR "/libserverlink.so." ZELVORA_SOVERSION);
    QTest::newRow("the calendar store's module")
        << QStringLiteral(ZELVORA_INSTALL_LIBDIR "/zelvora-system-calendar.so");
}

void TestPackage::unpackedProgramFindsItsLibraries()
{
    QFETCH(QString, binary);

    // Each library of ours resolves through the run path to the unpacked
    // folder, wherever that lies; none is missing.
    const Outcome resolved = runToEnd(QStringLiteral("ldd"), {unpacked(binary)});
    QVERIFY2(resolved.exitCode == 0, qPrintable(resolved.output));
    QVERIFY2(!resolved.output.contains(QLatin1String("not found")), qPrintable(resolved.output));
    // Captures our libraries' names (group 1) and resolved paths (group 3) from lines like
    // "libserverlink.so.N => /tmp/x/usr/lib/libserverlink.so.N (0x…)", matching one line at a
    // time.
    const QRegularExpression
        ours(QStringLiteral(
                 "^\\s*(lib(taskstore|webcall|serverlink|usagestats|logging|jsonrpc|zelvora_\\w+)\\.so\\S*) => (\\S+)"),
             QRegularExpression::MultilineOption);
    int found = 0;
    // found is raised in the loop's increment, once for each matched line.
    for (auto match = ours.globalMatch(resolved.output); match.hasNext(); ++found) {
        const QRegularExpressionMatch library = match.next();
        // cleanPath drops "." and ".." segments and doubled slashes, so a path reached through a
        // relative run path still equals the unpacked path.
        QCOMPARE(QDir::cleanPath(library.captured(3)),
                 unpacked(QStringLiteral(ZELVORA_INSTALL_LIBDIR "/") + library.captured(1)));
    }
    // With zero matches the loop checks nothing, so a binary or pattern that matches none fails
    // here instead of passing.
    QVERIFY2(found > 0, qPrintable(resolved.output));
}

void TestPackage::lintianFindsNoErrors()
{
    // The test build is a debug build with the sanitizers: what lintian says
    // of that alone is no fault of the package.
    const QStringList debugBuildOnly = {};
    // --fail-on error makes lintian exit non-zero only for error-level tags; warnings are printed
    // but do not fail the test.
    const Outcome lintian = runToEnd(QStringLiteral("lintian"),
                                     {QStringLiteral("--fail-on"), QStringLiteral("error"),
                                      QStringLiteral("--suppress-tags"), debugBuildOnly.join(QLatin1Char(',')),
                                      m_package});
    QVERIFY2(lintian.exitCode == 0, qPrintable(lintian.output));
}

void TestPackage::unpackedProgramStarts()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The expected article below is the English one, so the locale is fixed rather than taken from
    // the host.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("en_US.UTF-8"));

    // WHEN the program unpacked from the package starts (on temporary data)
    const Outcome selfTest = runToEnd(unpacked(QStringLiteral(ZELVORA_INSTALL_BINDIR "/Zelvora")),
                                      {QStringLiteral("--self-test")}, QProcess::MergedChannels, environment);

    // THEN it shows a method article from the unpacked data folder
    QVERIFY2(selfTest.exitCode == 0, qPrintable(selfTest.output));
    const QUrl article = QUrl::fromLocalFile(
        unpacked(QStringLiteral(ZELVORA_INSTALL_DATADIR "/MethodArticles/method_en/light/basics/project.html")));
    QVERIFY2(selfTest.output.contains(QStringLiteral("the article ") + article.toString()
                                      + QStringLiteral(" was shown")),
             qPrintable(selfTest.output));
}

// Runs the slots under a QCoreApplication with no GUI, and runs initTestCase before the rest.
QTEST_GUILESS_MAIN(TestPackage)
#include "tst_package.moc"
