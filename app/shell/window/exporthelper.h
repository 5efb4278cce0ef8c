#pragma once

#include "settings.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantList>

#include <functional>
#include <memory>

class ExportHelperPrivate;
class QPrinter;

// Shares the task list of a page: as an e-mail through the desktop's mail
// program (a mailto: address handed to the desktop opener), as a PDF file in
// the Documents folder, or on a printer chosen in the print dialog. The lists
// are turned into plain text (e-mail, printing) or HTML (PDF); names in HTML
// are escaped.
class ExportHelper : public QObject
{
    Q_OBJECT

public:
    // The export types, published to the user interface as EXPORT_* constants.
    enum ExportType { ExportZelvoBox = 0, ExportDailyPlan = 1, ExportDefault = 2 };

    // Shows the print dialog for the printer; true when the user accepted it.
    using PrintDialogRunner = std::function<bool(QPrinter *printer)>;
    // Hands a folder to the desktop's file manager; false when none took it.
    using FolderOpener = std::function<bool(const QUrl &folder)>;

    // The longest mailto: address handed to the desktop, in encoded bytes: a
    // longer list is cut at a line end with a note, so that the opener and the
    // mail program get a whole address.
    static constexpr int MaximumMailUrlLength = 32 * 1024;

    // Settings (for the product's web address in the signature) must outlive
    // the helper.
    explicit ExportHelper(QObject *parent = nullptr, Settings *settings = Settings::instance());
    ~ExportHelper() override;

    Q_INVOKABLE virtual void exportObjectsToEmail(const QVariantList &objects, const QString &headerText,
                                                  int exportType);
    Q_INVOKABLE virtual void exportObjectsToPdf(const QVariantList &objects, const QString &headerText, int exportType);
    Q_INVOKABLE virtual void printList(const QVariantList &objects, const QString &headerText, int exportType);
    Q_INVOKABLE virtual bool hasAvailablePrinters() const;

    // The list as text: for the daily plan the header must be "<two words>
    // dd.MM.yyyy" (the plan's date), otherwise the body is empty.
    QString getBodyText(const QVariantList &objects, const QString &headerText, int exportType, bool html) const;

    // The folder that holds the export folder; the user's Documents folder by default.
    void setDocumentsFolder(const QString &path);
    // The print dialog; QPrintDialog by default.
    void setPrintDialogRunner(const PrintDialogRunner &runner);
    // QDesktopServices::openUrl() by default.
    void setFolderOpener(const FolderOpener &opener);

Q_SIGNALS:
    void error(const QString &errorText);
    // The PDF file was written but the desktop did not show its folder: the
    // user is told where it went.
    void folderNotOpened(const QString &filePath);

private Q_SLOTS:
    void sendEmail(const QString &subject, const QString &headerText, const QString &body);
    void openExportedPdfDirectory(const QString &filePath);
    void showPrintDialog(const QString &bodyText);

private:
    std::unique_ptr<ExportHelperPrivate> d;
};
