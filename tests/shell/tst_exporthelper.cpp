/*
 * ExportHelper turns a list of task records into plain or HTML bodies, mail addresses, PDF files
 * in an export folder, and printed pages. These tests check all four. init gives each test fresh
 * settings with a known website address, and a temporary directory as the documents folder.
 * initTestCase routes mailto and file URLs to openUrl, so opened addresses are recorded rather
 * than launched. The poppler tools read the written PDFs back. Opening a mail program, a folder or
 * a print dialog happens only after the export call returns, so the tests wait with QTRY_COMPARE.
 */
#include "exporthelper.h"
#include "objectrecord.h"
#include "settingsfile.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

#include <csignal>
#include <memory>

#include <sys/resource.h>

namespace {

// Set as the website address in init, and the link that the expected signature ends with.
const QString Website = QStringLiteral("https://zelvora.test/home");
// The expected last line of every mail body.
const QString Signature = QStringLiteral(
    "Sent with Zelvora – task management app for entrepreneurs, startups and creators: https://zelvora.test/home");

// Defaults to noon, so the calendar day reads the same near either end of the day.
QDateTime utc(int year, int month, int day, int hour = 12, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), Qt::UTC);
}

QVariantMap task(const QString &name, int state = DefaultObjectState, const QVariant &start = QVariant(),
                 const QVariant &due = QVariant())
{
    // Unset dates become empty strings rather than invalid variants, and Period is always 0, as
    // stored records hold them.
    return {{RecordKey::Name, name},
            {RecordKey::State, state},
            {RecordKey::Start, start.isValid() ? start : QVariant(QString())},
            {RecordKey::Due, due.isValid() ? due : QVariant(QString())},
            {RecordKey::Period, 0}};
}

// The text of a PDF file as poppler reads it.
QString pdfText(const QString &path)
{
    // Runs pdftotext with the text written to standard output.
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    // Returns an empty string if the tool fails or runs past a minute, so later contains checks
    // fail visibly.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

int pdfPages(const QString &path)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {path});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return -1;
    // Finds the "Pages:" line in pdfinfo's output. For example, "Pages:           1" gives 1, and
    // a failed run or missing line gives -1.
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)$"),
                                                             QRegularExpression::MultilineOption)
                                              .match(QString::fromUtf8(process.readAllStandardOutput()));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

} // namespace

class TestExportHelper : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    // Stand-in for the desktop opener.
    void openUrl(const QUrl &url) { m_opened.append(url); }

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void bodies_data();
    void bodies();

    void emailAddressDecodesToSubjectAndBody_data();
    void emailAddressDecodesToSubjectAndBody();
    void longListIsCutAtALineEnd();

    void pdfIsWrittenIntoTheExportFolder_data();
    void pdfIsWrittenIntoTheExportFolder();
    void pdfFailuresAreReported_data();
    void pdfFailuresAreReported();
    void failedPdfWriteLeavesNoFile();
    void folderNotShownSaysWhereTheFileWent_data();
    void folderNotShownSaysWhereTheFileWent();

    void printingPrintsTheHeaderAndList();
    void cancelledPrintDialogPrintsNothing();

private:
    std::unique_ptr<SettingsFile> m_settingsFile;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<ExportHelper> m_helper;
    std::unique_ptr<QTemporaryDir> m_dir;
    // URLs handed to the desktop opener, in the order received. init clears it.
    QList<QUrl> m_opened;
};

void TestExportHelper::initTestCase()
{
    // Stops the whole run early when the PDF reader is missing, instead of failing inside each PDF
    // test.
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
             "pdftotext and pdfinfo (Debian poppler-utils) read the PDF files");
    // Both schemes go to openUrl, so no mail program or file manager starts during the tests.
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), this, "openUrl");
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "openUrl");
}

void TestExportHelper::init()
{
    // A new settings file per test, so no setting leaks between tests.
    m_settingsFile = std::make_unique<SettingsFile>();
    QVERIFY(m_settingsFile->isValid());
    m_settings = m_settingsFile->open();
    m_settings->setWebsiteAddress(Website);
    // The helper reads the website address from these settings.
    m_helper = std::make_unique<ExportHelper>(nullptr, m_settings.get());
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Exports land under the temporary directory, which is removed with it.
    m_helper->setDocumentsFolder(m_dir->path());
    m_opened.clear();
}

void TestExportHelper::cleanup()
{
    // The helper goes before the settings it was given a pointer to.
    m_helper.reset();
    m_settings.reset();
}

void TestExportHelper::bodies_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QVariantList>("objects");
    QTest::addColumn<bool>("html");
    QTest::addColumn<QString>("expected");

    const QVariantList inbox{task(QStringLiteral("Buy seeds"), DefaultObjectState, QVariant(), utc(2019, 3, 5)),
                             task(QStringLiteral("Water roses"), CompletedObjectState),
                             task(QStringLiteral("Call Anna"))};
    // ExportZelvoBox lists only active tasks, with a due date as dd.MM.yyyy in parentheses after
    // the name.
    QTest::newRow("inbox, plain: active tasks only, due date after the name")
        << int(ExportHelper::ExportZelvoBox) << QStringLiteral("Zelvo Box") << inbox << false
        << QStringLiteral("☐ Buy seeds (05.03.2019)\n☐ Call Anna\n");
    // HTML writes the box as &#9744; and ends each line with <br>.
    QTest::newRow("inbox, HTML") << int(ExportHelper::ExportZelvoBox) << QStringLiteral("Zelvo Box") << inbox << true
                                 << QStringLiteral("&#9744; Buy seeds (05.03.2019)<br>&#9744; Call Anna<br>");

    const QVariantList project{task(QStringLiteral("Dig beds")),
                               task(QStringLiteral("Order tools"), CompletedObjectState)};
    // The default body has an active and a completed section, each closed by a blank line.
    QTest::newRow("project, plain: both sections")
        << int(ExportHelper::ExportDefault) << QStringLiteral("Garden plan") << project << false
        << QStringLiteral("Active tasks:\n\n☐ Dig beds\n\nCompleted tasks:\n\n☑ Order tools\n\n");
    // In HTML a completed task is marked &#10003;, where plain text uses ☑.
    QTest::newRow("project, HTML: both sections")
        << int(ExportHelper::ExportDefault) << QStringLiteral("Garden plan") << project << true
        << QStringLiteral("Active tasks:<p>&#9744; Dig beds<br><br>Completed tasks:<p>&#10003; Order tools<br><br>");
    // With no active tasks the active heading is left out, and a completed task still shows its
    // due date.
    QTest::newRow("context, plain: no active tasks, no active section")
        << int(ExportHelper::ExportDefault) << QStringLiteral("Errands")
        << QVariantList{task(QStringLiteral("Post letter"), CompletedObjectState, QVariant(), utc(2020, 1, 31))}
        << false << QStringLiteral("Completed tasks:\n\n☑ Post letter (31.01.2020)\n\n");
    // Type 7 matches no export type and falls back to the default body.
    QTest::newRow("an unknown type is the default body")
        << 7 << QStringLiteral("Errands") << QVariantList{task(QStringLiteral("Post letter"))} << false
        << QStringLiteral("Active tasks:\n\n☐ Post letter\n\n");
    // An empty list gives an empty body, with no headings.
    QTest::newRow("empty list") << int(ExportHelper::ExportDefault) << QStringLiteral("Errands") << QVariantList()
                                << false << QString();

    const QString hostile = QStringLiteral("Fish & \"chips\" <b>now</b> 'n' #1 50%");
    // HTML escapes &, double quotes and angle brackets, but leaves the apostrophe, # and % as they
    // are.
    QTest::newRow("HTML escapes names")
        << int(ExportHelper::ExportDefault) << QStringLiteral("Errands") << QVariantList{task(hostile)} << true
        << QStringLiteral(
               "Active tasks:<p>&#9744; Fish &amp; &quot;chips&quot; &lt;b&gt;now&lt;/b&gt; 'n' #1 50%<br><br>");
    QTest::newRow("plain text keeps names as they are")
        << int(ExportHelper::ExportZelvoBox) << QStringLiteral("Zelvo Box") << QVariantList{task(hostile)} << false
        << QStringLiteral("☐ %1\n").arg(hostile);

    // Plan date 05.03.2019.
    const QVariantList plan{task(QStringLiteral("Week task"), DefaultObjectState, utc(2019, 3, 1), utc(2019, 3, 7)),
                            task(QStringLiteral("Due today"), DefaultObjectState, QVariant(), utc(2019, 3, 5, 23, 59)),
                            task(QStringLiteral("Overdue"), DefaultObjectState, utc(2019, 3, 1), utc(2019, 3, 4)),
                            task(QStringLiteral("Finished"), CompletedObjectState, QVariant(), utc(2019, 3, 9)),
                            task(QStringLiteral("Started, no due"), DefaultObjectState, utc(2019, 3, 5, 0, 0)),
                            task(QStringLiteral("Starts later, no due"), DefaultObjectState, utc(2019, 3, 6, 0, 0)),
                            task(QStringLiteral("Starts later, due later"), DefaultObjectState, utc(2019, 3, 6),
                                 utc(2019, 3, 8)),
                            task(QStringLiteral("Due later, no start"), DefaultObjectState, QVariant(),
                                 utc(2019, 3, 6, 0, 0)),
                            task(QStringLiteral("No dates"))};
    // Completed tasks here show no due date, and in this plan only the Also available section
    // shows due dates.
    QTest::newRow("daily plan, plain: due, also available, completed")
        << int(ExportHelper::ExportDailyPlan) << QStringLiteral("Tasks for 05.03.2019") << plan << false
        << QStringLiteral("Due 05.03.2019\n\n☐ Due today\n☐ Overdue\n☐ Starts later, no due\n"
                          "☐ Starts later, due later\n☐ No dates\n\n"
                          "Also available:\n\n☐ Week task (07.03.2019)\n☐ Started, no due\n"
                          "☐ Due later, no start (06.03.2019)\n\n"
                          "Completed:\n\n☑ Finished\n\n");
    QTest::newRow("daily plan, HTML") << int(ExportHelper::ExportDailyPlan) << QStringLiteral("Tasks for 05.03.2019")
                                      << QVariantList{plan.at(0), plan.at(1), plan.at(3)} << true
                                      << QStringLiteral("Due 05.03.2019<p>&#9744; Due today<br><br>"
                                                        "Also available:<p>&#9744; Week task (07.03.2019)<br><br>"
                                                        "Completed:<p>&#10003; Finished<br><br>");
    // A header of three words gives a body whatever its language. The two rows below show that two
    // or four words give none.
    QTest::newRow("daily plan, only completed tasks")
        << int(ExportHelper::ExportDailyPlan) << QStringLiteral("Задачи на 05.03.2019") << QVariantList{plan.at(3)}
        << false << QStringLiteral("Completed:\n\n☑ Finished\n\n");
    QTest::newRow("daily plan header of two words gives no body")
        << int(ExportHelper::ExportDailyPlan) << QStringLiteral("Tomorrow 05.03.2019") << plan << false << QString();
    QTest::newRow("daily plan header of four words gives no body")
        << int(ExportHelper::ExportDailyPlan) << QStringLiteral("All tasks for 05.03.2019") << plan << false
        << QString();

    // The dates' wall-clock fields are their UTC reading, however they arrive.
    const QDateTime lateEvening = utc(2019, 3, 5, 23, 30);
    const QDateTime earlyMorning = utc(2019, 3, 5, 0, 30);
    // Seconds since the epoch, given as a number or as text, and local date-times all read as the
    // same UTC day. A zero counts as no date.
    QTest::newRow("dates as stored seconds and as local date-times")
        << int(ExportHelper::ExportZelvoBox) << QStringLiteral("Zelvo Box")
        << QVariantList{task(QStringLiteral("Seconds"), DefaultObjectState, QVariant(), lateEvening.toSecsSinceEpoch()),
                        task(QStringLiteral("Seconds as text"), DefaultObjectState, QVariant(),
                             QString::number(earlyMorning.toSecsSinceEpoch())),
                        task(QStringLiteral("Local evening"), DefaultObjectState, QVariant(),
                             lateEvening.toLocalTime()),
                        task(QStringLiteral("Local morning"), DefaultObjectState, QVariant(),
                             earlyMorning.toLocalTime()),
                        task(QStringLiteral("Unset as zero"), DefaultObjectState, QVariant(), 0)}
        << false
        << QStringLiteral("☐ Seconds (05.03.2019)\n☐ Seconds as text (05.03.2019)\n☐ Local evening (05.03.2019)\n"
                          "☐ Local morning (05.03.2019)\n☐ Unset as zero\n");
}

void TestExportHelper::bodies()
{
    QFETCH(int, type);
    QFETCH(QString, header);
    QFETCH(QVariantList, objects);
    QFETCH(bool, html);
    QFETCH(QString, expected);

    // getBodyText takes the records, the header, the export type and whether to write HTML.
    QCOMPARE(m_helper->getBodyText(objects, header, type, html), expected);
}

void TestExportHelper::emailAddressDecodesToSubjectAndBody_data()
{
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("name");

    QTest::newRow("plain words") << QStringLiteral("Garden plan") << QStringLiteral("Dig beds");
    // Characters that delimit URLs must survive encoding and come back unchanged.
    QTest::newRow("URL delimiters in names")
        << QStringLiteral("R&D #2? 100% = done+") << QStringLiteral("Call A&B #3 ?x=1&y=2 50% +1 /path;a,b");
    QTest::newRow("non-Latin letters and quotes")
        << QStringLiteral("Поручения") << QStringLiteral("Купить \"семена\" <быстро> — ёлка 'x'");
}

void TestExportHelper::emailAddressDecodesToSubjectAndBody()
{
    QFETCH(QString, header);
    QFETCH(QString, name);
    const QVariantList objects{task(name), task(QStringLiteral("Done"), CompletedObjectState)};

    m_helper->exportObjectsToEmail(objects, header, ExportHelper::ExportDefault);
    // The address is opened through the event loop, never inside the export call.
    QVERIFY2(m_opened.isEmpty(), "the mail program comes up after the call returned");
    QTRY_COMPARE(m_opened.size(), 1);

    const QUrl url = m_opened.first();
    QCOMPARE(url.scheme(), QStringLiteral("mailto"));
    // The address has no recipient: subject and body are its only query items.
    QVERIFY(url.path().isEmpty());
    QVERIFY(!url.hasFragment());
    const QUrlQuery query(url);
    QCOMPARE(query.queryItems().size(), 2);
    // The subject is the program's name and a colon before the header.
    QCOMPARE(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), QStringLiteral("Zelvora: ") + header);
    QString body = query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded);
    // Matches an LF with something other than CR before it, so every line end in the address must
    // be CR LF.
    QVERIFY2(!body.contains(QRegularExpression(QStringLiteral("[^\\r]\\n"))), "line ends are CRLF in the address");
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The body is the header, a blank line, the default body, one more newline, then the
    // signature.
    QCOMPARE(body,
             header + QStringLiteral("\n\nActive tasks:\n\n☐ ") + name
                 + QStringLiteral("\n\nCompleted tasks:\n\n☑ Done\n\n\n") + Signature);
}

void TestExportHelper::longListIsCutAtALineEnd()
{
    QVariantList objects;
    // Three thousand long names make an address far longer than MaximumMailUrlLength.
    for (int i = 0; i < 3000; ++i)
        objects.append(task(QStringLiteral("Task number %1 & a name long enough to fill the address").arg(i)));

    m_helper->exportObjectsToEmail(objects, QStringLiteral("Errands"), ExportHelper::ExportDefault);
    QTRY_COMPARE(m_opened.size(), 1);

    const QUrl url = m_opened.first();
    QVERIFY(url.toEncoded().size() <= ExportHelper::MaximumMailUrlLength);
    // The cut must stay under the limit but within 200 bytes of it, so little room is wasted.
    QVERIFY(url.toEncoded().size() > ExportHelper::MaximumMailUrlLength - 200);
    QString body = QUrlQuery(url).queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded);
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QString note = QStringLiteral("\nThe rest of the list is left out: it is too long for an e-mail.\n\n");
    QVERIFY(body.endsWith(note + Signature));

    // Strips the note and signature, then splits the rest into lines.
    const QStringList lines = body.left(body.size() - note.size() - Signature.size()).split(QLatin1Char('\n'));
    QCOMPARE(lines.mid(0, 3), (QStringList{QStringLiteral("Errands"), QString(), QStringLiteral("Active tasks:")}));
    QCOMPARE(lines.at(3), QString());
    const QStringList items = lines.mid(4, lines.size() - 5);
    QVERIFY(items.size() > 100);
    QVERIFY(items.size() < objects.size());
    QCOMPARE(lines.last(), QString());
    // Every kept item must be whole and in order from task 0, so the cut falls at a line end.
    for (int i = 0; i < items.size(); ++i)
        QCOMPARE(items.at(i), QStringLiteral("☐ Task number %1 & a name long enough to fill the address").arg(i));
}

void TestExportHelper::pdfIsWrittenIntoTheExportFolder_data()
{
    QTest::addColumn<QString>("documents");
    QTest::addColumn<QString>("header");
    QTest::addColumn<bool>("folderExists");
    QTest::addColumn<QString>("fileName");

    QTest::newRow("the folder is created")
        << QString() << QStringLiteral("Garden plan") << false << QStringLiteral("Garden plan.pdf");
    // The documents folder itself is missing and nested, so the whole path must be created.
    QTest::newRow("a home without Documents") << QStringLiteral("home/Documents") << QStringLiteral("Garden plan")
                                              << false << QStringLiteral("Garden plan.pdf");
    // The old file is replaced. The folder is made in the temporary root, which is the documents
    // folder only when documents is empty.
    QTest::newRow("into the existing folder, over an old file")
        << QString() << QStringLiteral("Garden plan") << true << QStringLiteral("Garden plan.pdf");
    // Slashes in the header become dashes, so "../Home/Garden" gives "..-Home-Garden.pdf" inside
    // the export folder.
    QTest::newRow("separators in the header stay in the folder")
        << QString() << QStringLiteral("../Home/Garden") << true << QStringLiteral("..-Home-Garden.pdf");
}

void TestExportHelper::pdfIsWrittenIntoTheExportFolder()
{
    QFETCH(QString, documents);
    QFETCH(QString, header);
    QFETCH(bool, folderExists);
    QFETCH(QString, fileName);
    if (!documents.isEmpty())
        m_helper->setDocumentsFolder(m_dir->filePath(documents));
    // The export folder is ZelvoraExport under whichever documents folder the row uses.
    const QString folder = (documents.isEmpty() ? m_dir->path() : m_dir->filePath(documents))
        + QStringLiteral("/ZelvoraExport");
    const QString path = folder + QLatin1Char('/') + fileName;
    if (folderExists) {
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("ZelvoraExport")));
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an old export");
    }
    QSignalSpy errors(m_helper.get(), &ExportHelper::error);
    const QVariantList objects{task(QStringLiteral("Fish & \"chips\" <b>"), DefaultObjectState, QVariant(),
                                    utc(2019, 3, 5)),
                               task(QStringLiteral("Order tools"), CompletedObjectState)};

    m_helper->exportObjectsToPdf(objects, header, ExportHelper::ExportDefault);
    // The folder is opened only after the call has returned.
    QVERIFY(m_opened.isEmpty());
    QTRY_COMPARE(m_opened.size(), 1);

    QCOMPARE(errors.count(), 0);
    // The opened URL is the folder, with a trailing slash, not the file.
    QCOMPARE(m_opened.first(), QUrl::fromLocalFile(folder + QLatin1Char('/')));
    // Exactly one file, hidden ones included, so no stray or temporary file is left behind.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{fileName});
    QCOMPARE(pdfPages(path), 1);
    const QString text = pdfText(path);
    // The PDF shows the program's name, the header and both sections, with names drawn unescaped.
    for (const QString &expected : {QStringLiteral("Zelvora"), header, QStringLiteral("Active tasks:"),
                                    QStringLiteral("Fish & \"chips\" <b> (05.03.2019)"),
                                    QStringLiteral("Completed tasks:"), QStringLiteral("Order tools")})
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" in ") + text));
}

void TestExportHelper::pdfFailuresAreReported_data()
{
    QTest::addColumn<QString>("documents");
    QTest::addColumn<QString>("blocker");
    QTest::addColumn<QString>("message");

    // (Tests run as root in CI, where a read-only folder is still writable: a
    // file in the folder's place makes the same failure.)
    QTest::newRow("a file in the Documents folder's place")
        << QStringLiteral("Documents") << QStringLiteral("Documents")
        << QStringLiteral("Unable to create a directory %1/Documents/ZelvoraExport/. Please, create it manually and "
                          "then try again.");
    // A plain file named like the export folder blocks creating it.
    QTest::newRow("a file in the export folder's place")
        << QString() << QStringLiteral("ZelvoraExport")
        << QStringLiteral("Unable to create a directory %1/ZelvoraExport/. Please, create it manually and then try "
                          "again.");
    // The trailing slash makes the blocker a directory at the PDF file's path.
    QTest::newRow("a folder in the PDF file's place")
        << QString() << QStringLiteral("ZelvoraExport/Errands.pdf/")
        << QStringLiteral("Unable to write the file %1/ZelvoraExport/Errands.pdf.");
}

void TestExportHelper::pdfFailuresAreReported()
{
    QFETCH(QString, documents);
    QFETCH(QString, blocker);
    QFETCH(QString, message);
    if (!documents.isEmpty())
        m_helper->setDocumentsFolder(m_dir->filePath(documents));
    // A blocker ending in a slash is made as a directory, and any other as an empty file.
    if (blocker.endsWith(QLatin1Char('/'))) {
        QVERIFY(QDir(m_dir->path()).mkpath(blocker));
    } else if (!blocker.isEmpty()) {
        QFile file(m_dir->filePath(blocker));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QSignalSpy errors(m_helper.get(), &ExportHelper::error);

    m_helper->exportObjectsToPdf({task(QStringLiteral("Post letter"))}, QStringLiteral("Errands"),
                                 ExportHelper::ExportDefault);

    // The error is emitted before the export call returns, and once only.
    QCOMPARE(errors.count(), 1);
    // %1 stands for the temporary directory's path.
    QCOMPARE(errors.first().first().toString(), message.arg(m_dir->path()));
    // Nothing was opened: a later export's folder is the first URL.
    m_helper->setDocumentsFolder(m_dir->filePath(QStringLiteral("later")));
    // The later documents folder exists, so its export folder can be created.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("later")));
    m_helper->exportObjectsToPdf({task(QStringLiteral("Post letter"))}, QStringLiteral("Errands"),
                                 ExportHelper::ExportDefault);
    QTRY_COMPARE(m_opened.size(), 1);
    QCOMPARE(m_opened.first(), QUrl::fromLocalFile(m_dir->filePath(QStringLiteral("later/ZelvoraExport/"))));
}

// A write that fails half-way (here the process may write no byte to a file,
// as on a full disk) is reported, and the empty file it began is removed.
void TestExportHelper::failedPdfWriteLeavesNoFile()
{
    QSignalSpy errors(m_helper.get(), &ExportHelper::error);
    const QString path = m_dir->filePath(QStringLiteral("ZelvoraExport/Errands.pdf"));
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("ZelvoraExport")));
    // The file size limit is read first, so it can be put back afterwards.
    struct rlimit limit;
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const struct rlimit unlimited = limit;
    // Past the limit a write fails with EFBIG instead of ending the process.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    // A soft limit of zero bytes makes the first write to any file fail.
    limit.rlim_cur = 0;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limit), 0);
    m_helper->exportObjectsToPdf({task(QStringLiteral("Post letter"))}, QStringLiteral("Errands"),
                                 ExportHelper::ExportDefault);
    // The limit and signal handler are restored before any check can end the test early, so later
    // tests write files normally.
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &unlimited), 0);
    std::signal(SIGXFSZ, previous);

    QCOMPARE(errors.count(), 1);
    // The message names the file that could not be written.
    QCOMPARE(errors.first().first().toString(), QStringLiteral("Unable to write the file %1.").arg(path));
    QVERIFY2(!QFileInfo::exists(path), qPrintable(path));
    // Pending events run, so a deferred open would have happened. None must.
    QCoreApplication::processEvents();
    QVERIFY(m_opened.isEmpty());
}

// Where the desktop shows no folder the user learns where the file is.
void TestExportHelper::folderNotShownSaysWhereTheFileWent_data()
{
    QTest::addColumn<bool>("shown");

    QTest::newRow("the folder is shown") << true;
    QTest::newRow("no file manager took the folder") << false;
}

void TestExportHelper::folderNotShownSaysWhereTheFileWent()
{
    QFETCH(bool, shown);
    QList<QUrl> asked;
    // Replaces the desktop opener. It records the folder asked for and reports it as shown or not,
    // as the row says.
    m_helper->setFolderOpener([&asked, shown](const QUrl &folder) {
        asked.append(folder);
        return shown;
    });
    QSignalSpy notOpened(m_helper.get(), &ExportHelper::folderNotOpened);

    m_helper->exportObjectsToPdf({task(QStringLiteral("Post letter"))}, QStringLiteral("Errands"),
                                 ExportHelper::ExportDefault);

    // The opener is asked once, through the event loop, with the export folder's URL.
    QTRY_COMPARE(asked.size(), 1);
    QCOMPARE(asked.first(), QUrl::fromLocalFile(m_dir->filePath(QStringLiteral("ZelvoraExport/"))));
    const QString path = m_dir->filePath(QStringLiteral("ZelvoraExport/Errands.pdf"));
    // The file is written whether or not the folder is shown.
    QVERIFY(QFileInfo(path).size() > 0);
    // folderNotOpened fires only when the opener reports false, and it carries the file's path.
    QCOMPARE(notOpened.count(), shown ? 0 : 1);
    if (!shown)
        QCOMPARE(notOpened.first().first().toString(), path);
}

void TestExportHelper::printingPrintsTheHeaderAndList()
{
    const QString output = m_dir->filePath(QStringLiteral("printed.pdf"));
    int dialogs = 0;
    // The runner stands in for the print dialog. It sends output to a PDF file instead of a
    // printer, and true means the dialog was accepted.
    m_helper->setPrintDialogRunner([&](QPrinter *printer) {
        ++dialogs;
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(output);
        return true;
    });
    const QVariantList objects{task(QStringLiteral("Buy seeds & soil"), DefaultObjectState, QVariant(),
                                    utc(2019, 3, 5)),
                               task(QStringLiteral("Water roses"), CompletedObjectState)};

    m_helper->printList(objects, QStringLiteral("Zelvo Box"), ExportHelper::ExportZelvoBox);
    // The dialog comes up only after printList returns.
    QCOMPARE(dialogs, 0);
    QTRY_COMPARE(dialogs, 1);

    QCOMPARE(pdfPages(output), 1);
    const QString text = pdfText(output);
    QVERIFY2(text.contains(QStringLiteral("Zelvo Box")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Buy seeds & soil (05.03.2019)")), qPrintable(text));
    // ExportZelvoBox leaves completed tasks off the printed page, as it does in the body.
    QVERIFY2(!text.contains(QStringLiteral("Water roses")), qPrintable(text));
}

void TestExportHelper::cancelledPrintDialogPrintsNothing()
{
    const QString output = m_dir->filePath(QStringLiteral("printed.pdf"));
    int dialogs = 0;
    m_helper->setPrintDialogRunner([&](QPrinter *printer) {
        ++dialogs;
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(output);
        // Returning false acts as a cancelled dialog.
        return false;
    });

    m_helper->printList({task(QStringLiteral("Buy seeds"))}, QStringLiteral("Zelvo Box"), ExportHelper::ExportZelvoBox);
    QTRY_COMPARE(dialogs, 1);
    // A cancelled dialog writes nothing, even though the printer was given an output file.
    QVERIFY(!QFileInfo::exists(output));
}

QTEST_MAIN(TestExportHelper)
#include "tst_exporthelper.moc"
