/*
 * Logs the three list exports instead of writing, mailing or printing anything, and reports
 * printer availability from a flag that tests set through the printersAvailable property. Each
 * export override passes its arguments to record, which logs them and emits callsChanged.
 */
#include "fakeexporthelper.h"

FakeExportHelper::FakeExportHelper(QObject *parent) : ExportHelper(parent)
{
}

QVariantList FakeExportHelper::calls() const
{
    return m_recorder.calls();
}

QVariantList FakeExportHelper::callsOf(const QString &name) const
{
    return m_recorder.callsOf(name);
}

void FakeExportHelper::reset()
{
    m_recorder.reset();
    Q_EMIT callsChanged();
}

void FakeExportHelper::record(const QString &name, const QVariantList &args)
{
    m_recorder.record(name, args);
    Q_EMIT callsChanged();
}

void FakeExportHelper::exportObjectsToEmail(const QVariantList &objects, const QString &headerText, int exportType)
{
    // The logged args are [objects as one nested list, headerText, exportType], so a test finds
    // the exported objects at args[0].
    record(QStringLiteral("exportObjectsToEmail"), {QVariant(objects), headerText, exportType});
}

void FakeExportHelper::exportObjectsToPdf(const QVariantList &objects, const QString &headerText, int exportType)
{
    record(QStringLiteral("exportObjectsToPdf"), {QVariant(objects), headerText, exportType});
}

void FakeExportHelper::printList(const QVariantList &objects, const QString &headerText, int exportType)
{
    record(QStringLiteral("printList"), {QVariant(objects), headerText, exportType});
}

// Returns the flag tests set, which is true until a test clears it.
bool FakeExportHelper::hasAvailablePrinters() const
{
    return m_printersAvailable;
}
