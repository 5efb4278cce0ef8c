/*
 * Turns a list of record maps into a checklist, as plain text or HTML, and sends it out in one of
 * three ways: as a mailto: address opened by the desktop, as a PDF file written into an export
 * folder, or on a printer chosen in a dialog. getBodyText() picks the body's layout from the
 * export type. Each export call builds its text at once and queues the step that talks to the
 * desktop (the mail address, the folder or the print dialog), so that step runs from the event
 * loop after the caller has returned. ExportHelperPrivate holds the settings, the documents folder
 * override and the replaceable dialog and folder openers.
 */
#include "exporthelper.h"

#include "logger.h"
#include "objectrecord.h"
#include "settings.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QStringList>
#include <QTextDocument>

namespace {

// The folder made inside the documents folder; every PDF export is written into it.
const QString ExportFolderName = QStringLiteral("ZelvoraExport");

struct Line
{
    QString text;
    bool completed = false;
};

// The date of START or DUE: the wall-clock fields carried in UTC.
QDate recordDate(const QVariantMap &record, const QString &key)
{
    return ObjectRecords::storedToDate(record.value(key)).date();
}

// Two-digit day and month and a four-digit year, separated by dots. getBodyText() parses the daily
// plan's header with the same pattern, so the two must change together.
QString dateText(const QDate &date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

// The name, with the due date after it when the record has one.
QString nameWithDue(const QVariantMap &record)
{
    const QString name = record.value(RecordKey::Name).toString();
    const QDate due = recordDate(record, RecordKey::Due);
    return due.isValid() ? QStringLiteral("%1 (%2)").arg(name, dateText(due)) : name;
}

// A record without a state reads as 0, because toInt() of an invalid QVariant gives 0.
int stateOf(const QVariantMap &record)
{
    return record.value(RecordKey::State).toInt();
}

// The HTML form escapes the name so that markup in a task name shows as text. The plain form puts
// a mark character and a space before the name and ends with a newline.
QString getActiveItemString(const QString &text, bool html)
{
    return html ? QStringLiteral("&#9744; %1<br>").arg(text.toHtmlEscaped())
                : QStringLiteral("%1 %2\n").arg(QChar(0x2610), text);
}

QString getCompletedItemString(const QString &text, bool html)
{
    return html ? QStringLiteral("&#10003; %1<br>").arg(text.toHtmlEscaped())
                : QStringLiteral("%1 %2\n").arg(QChar(0x2611), text);
}

// One line per item, in list order; an empty list gives an empty string.
QString itemLines(const QStringList &items, bool completed, bool html)
{
    QString lines;
    for (const QString &item : items)
        lines += completed ? getCompletedItemString(item, html) : getActiveItemString(item, html);
    return lines;
}

// A heading, its items and a closing line end; nothing at all without items.
QString section(const QString &title, const QStringList &items, bool completed, bool html)
{
    if (items.isEmpty())
        return QString();
    const QString lineEnd = html ? QStringLiteral("<br>") : QStringLiteral("\n");
    // In HTML a paragraph tag follows the heading; in plain text a blank line does.
    const QString heading = html ? title.toHtmlEscaped() + QStringLiteral("<p>") : title + QStringLiteral("\n\n");
    return heading + itemLines(items, completed, html) + lineEnd;
}

// Lists only records in the default state, each with its due date, and no heading: completed
// records, and records in any other state, are left out.
QString zelvoBoxBody(const QVariantList &objects, bool html)
{
    QStringList active;
    for (const QVariant &object : objects) {
        const QVariantMap record = object.toMap();
        if (stateOf(record) == DefaultObjectState)
            active.append(nameWithDue(record));
    }
    return itemLines(active, false, html);
}

// Any record whose state is not the completed one goes under the active heading, whatever other
// state it has. Both groups show due dates.
QString defaultBody(const QVariantList &objects, bool html)
{
    QStringList active;
    QStringList completed;
    for (const QVariant &object : objects) {
        const QVariantMap record = object.toMap();
        (stateOf(record) == CompletedObjectState ? completed : active).append(nameWithDue(record));
    }
    return section(QObject::tr("Active tasks:"), active, false, html)
        + section(QObject::tr("Completed tasks:"), completed, true, html);
}

// Sorts the records that are not completed into "available" and "due". Available means a due date
// after the plan day together with no start or a start on or before it, or no due date but a start
// on or before it. With plan day D: due D+2 and no start is available; due D is due; no dates at
// all is due; start D+1 with due D+3 is due as well. Completed names and due names are shown
// without their due date.
QString dailyPlanBody(const QVariantList &objects, const QDate &planDate, bool html)
{
    QStringList due;
    QStringList available;
    QStringList completed;
    for (const QVariant &object : objects) {
        const QVariantMap record = object.toMap();
        const QDate start = recordDate(record, RecordKey::Start);
        const QDate dueDate = recordDate(record, RecordKey::Due);
        // A missing or invalid start never counts as started.
        const bool started = start.isValid() && start <= planDate;
        if (stateOf(record) == CompletedObjectState)
            completed.append(record.value(RecordKey::Name).toString());
        else if ((dueDate.isValid() && dueDate > planDate && (!start.isValid() || started))
                 || (!dueDate.isValid() && started))
            available.append(nameWithDue(record));
        else
            due.append(record.value(RecordKey::Name).toString());
    }
    return section(QStringLiteral("%1 %2").arg(QObject::tr("Due"), dateText(planDate)), due, false, html)
        + section(QObject::tr("Also available:"), available, false, html)
        + section(QObject::tr("Completed:"), completed, true, html);
}

// Percent-encoded as a mailto: header value, with CRLF line ends.
QByteArray mailValue(const QString &text)
{
    QString crlf = text;
    // Each newline becomes two characters, so it later encodes to six bytes instead of three.
    crlf.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return QUrl::toPercentEncoding(crlf);
}

QByteArray mailUrl(const QString &subject, const QString &headerText, const QString &body)
{
    // The subject and the body are encoded separately, so an '&' or '=' inside them cannot break
    // the query. The body is the header text, a blank line, and the list.
    return QByteArrayLiteral("mailto:?subject=") + mailValue(subject) + QByteArrayLiteral("&body=")
        + mailValue(headerText + QStringLiteral("\n\n") + body);
}

// The file name a header gives: no folder separators, so it stays in the export folder.
QString pdfFileName(const QString &headerText)
{
    QString name = headerText;
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    // NUL characters are removed from the file name as well.
    name.remove(QChar(0));
    return name + QStringLiteral(".pdf");
}

} // namespace

class ExportHelperPrivate
{
public:
    explicit ExportHelperPrivate(Settings *appSettings) : settings(appSettings) {}

    // The list, then the signature; a list too long for a mailto: address
    // loses its last lines (whole ones) and gets a note instead.
    QString mailBody(const QString &subject, const QString &headerText, const QString &list) const
    {
        const QString signature =
            ExportHelper::tr("Sent with Zelvora – task management app for entrepreneurs, startups and creators: ")
            + settings->websiteAddress();
        const QString whole = list + QStringLiteral("\n") + signature;
        // First try: the whole list and the signature fit under the limit.
        if (mailUrl(subject, headerText, whole).size() <= ExportHelper::MaximumMailUrlLength)
            return whole;

        const QString tail = QStringLiteral("\n")
            + ExportHelper::tr("The rest of the list is left out: it is too long for an e-mail.")
            + QStringLiteral("\n\n") + signature;
        // Percent-encoding is per character, so the lines' lengths add up.
        int length = mailUrl(subject, headerText, tail).size();
        QString kept;
        // Lines are kept in order. The first line that would push the total past the limit ends
        // the loop, so no shorter line after it is added. For example, with a limit of 32768, a
        // 400-byte address for the tail alone and lines of 100 encoded bytes, 323 lines are kept.
        // If the tail alone is over the limit, nothing of the list is kept.
        for (const QString &line : list.split(QLatin1Char('\n'))) {
            // Each piece gets its newline back, including the empty piece that split() leaves
            // after a trailing newline.
            const QString withEnd = line + QStringLiteral("\n");
            length += mailValue(withEnd).size();
            if (length > ExportHelper::MaximumMailUrlLength)
                break;
            kept += withEnd;
        }
        return kept + tail;
    }

    Settings *settings;
    QString documentsFolder;
    // Empty by default; showPrintDialog() then falls back to a modal QPrintDialog.
    ExportHelper::PrintDialogRunner printDialog;
    ExportHelper::FolderOpener openFolder = [](const QUrl &folder) { return QDesktopServices::openUrl(folder); };
};

ExportHelper::ExportHelper(QObject *parent, Settings *settings)
    : QObject(parent), d(std::make_unique<ExportHelperPrivate>(settings))
{
}

ExportHelper::~ExportHelper() = default;

void ExportHelper::setDocumentsFolder(const QString &path)
{
    // An empty path makes exportObjectsToPdf() use the standard Documents location.
    d->documentsFolder = path;
}

void ExportHelper::setPrintDialogRunner(const PrintDialogRunner &runner)
{
    d->printDialog = runner;
}

void ExportHelper::setFolderOpener(const FolderOpener &opener)
{
    d->openFolder = opener;
}

QString ExportHelper::getBodyText(const QVariantList &objects, const QString &headerText, int exportType,
                                  bool html) const
{
    switch (exportType) {
    case ExportDailyPlan: {
        // Splitting on single spaces must give exactly three parts, with the date last. A header
        // with an extra space gives four parts, and the body is empty.
        const QStringList parts = headerText.split(QLatin1Char(' '));
        if (parts.size() != 3)
            return QString();
        const QDate planDate = QDate::fromString(parts.at(2), QStringLiteral("dd.MM.yyyy"));
        return planDate.isValid() ? dailyPlanBody(objects, planDate, html) : QString();
    }
    case ExportZelvoBox:
        return zelvoBoxBody(objects, html);
    // Any other value, including one outside the enum, gets the active/completed layout.
    default:
        return defaultBody(objects, html);
    }
}

void ExportHelper::exportObjectsToEmail(const QVariantList &objects, const QString &headerText, int exportType)
{
    const QString subject = tr("Zelvora: ") + headerText;
    // The body is built and trimmed to the URL limit before the call is queued.
    const QString body = d->mailBody(subject, headerText, getBodyText(objects, headerText, exportType, false));
    // The lambda captures the strings by value, so they stay valid until the queued call runs from
    // the event loop.
    QMetaObject::invokeMethod(
        this, [this, subject, headerText, body] { sendEmail(subject, headerText, body); }, Qt::QueuedConnection);
}

void ExportHelper::sendEmail(const QString &subject, const QString &headerText, const QString &body)
{
    // On Linux the desktop opener (xdg-open) hands the address to the default mail program.
    const QUrl url = QUrl::fromEncoded(mailUrl(subject, headerText, body), QUrl::StrictMode);
    // A failure is only logged; unlike the PDF export, no error signal is sent.
    if (!QDesktopServices::openUrl(url)) {
        QLOG_WARN() << "The desktop did not open the e-mail address";
    }
}

void ExportHelper::exportObjectsToPdf(const QVariantList &objects, const QString &headerText, int exportType)
{
    const QString documents = d->documentsFolder.isEmpty()
        ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
        : d->documentsFolder;
    // The trailing slash lets the file name be appended directly.
    const QString folder = documents + QLatin1Char('/') + ExportFolderName + QLatin1Char('/');
    // A home without Documents gets it too: the whole path is made.
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder)) {
        QLOG_ERROR() << "Unable to create the export folder" << folder;
        Q_EMIT error(tr("Unable to create a directory %1. Please, create it manually and then try again.").arg(folder));
        return;
    }

    // The document is a level-2 heading, the escaped header text, and then the HTML body.
    const QString html = QStringLiteral("<h2>") + tr("Zelvora").toHtmlEscaped() + QStringLiteral("</h2><p>")
        + headerText.toHtmlEscaped() + QStringLiteral("<p>") + getBodyText(objects, headerText, exportType, true);
    const QString filePath = folder + pdfFileName(headerText);
    // The old file goes first, so that a file that could not be written is not
    // taken for the new one.
    if (QFileInfo::exists(filePath))
        QFile::remove(filePath);

    // The PDF is printed straight to the file, with no dialog.
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(filePath);
    QTextDocument document;
    document.setHtml(html);
    document.print(&printer);

    const QFileInfo written(filePath);
    // The export counts only when the file exists, is not empty and the printer reports no error.
    if (!written.isFile() || written.size() == 0 || printer.printerState() == QPrinter::Error) {
        QLOG_ERROR() << "Unable to write the PDF file" << filePath;
        // What a failed write began is no export: it is not left behind.
        if (written.isFile())
            QFile::remove(filePath);
        Q_EMIT error(tr("Unable to write the file %1.").arg(filePath));
        return;
    }
    // The folder is shown only after a successful write, and from the event loop.
    QMetaObject::invokeMethod(
        this, [this, filePath] { openExportedPdfDirectory(filePath); }, Qt::QueuedConnection);
}

void ExportHelper::openExportedPdfDirectory(const QString &filePath)
{
    // The folder part of the file path, with a trailing slash, turned into a local file URL.
    const QUrl folderUrl = QUrl::fromLocalFile(QFileInfo(filePath).path() + QLatin1Char('/'));
    if (!d->openFolder(folderUrl)) {
        QLOG_WARN() << "The desktop did not open the export folder" << folderUrl.toLocalFile();
        // The signal carries the file path, not the folder path.
        Q_EMIT folderNotOpened(filePath);
    }
}

void ExportHelper::printList(const QVariantList &objects, const QString &headerText, int exportType)
{
    // Plain text: the header, a blank line, and then the body.
    const QString text =
        QStringLiteral("%1\n\n%2").arg(headerText, getBodyText(objects, headerText, exportType, false));
    QMetaObject::invokeMethod(
        this, [this, text] { showPrintDialog(text); }, Qt::QueuedConnection);
}

void ExportHelper::showPrintDialog(const QString &bodyText)
{
    QPrinter printer(QPrinter::ScreenResolution);
    // An injected runner, when set, replaces the dialog entirely. A cancelled dialog prints
    // nothing.
    const bool accepted = d->printDialog ? d->printDialog(&printer) : [&printer] {
        QPrintDialog dialog(&printer);
        return dialog.exec() == QDialog::Accepted;
    }();
    if (!accepted)
        return;
    QTextDocument document;
    // The text is set as plain text, so no HTML escaping is needed here.
    document.setPlainText(bodyText);
    document.print(&printer);
}

bool ExportHelper::hasAvailablePrinters() const
{
    // The system's printer list is queried afresh on every call.
    return !QPrinterInfo::availablePrinters().isEmpty();
}
