#pragma once

#include "callrecorder.h"
#include "exporthelper.h"

// The list export as the documents' tests read it: every export is recorded
// and none is written, mailed or printed; the tests raise its error.
class FakeExportHelper : public ExportHelper
{
    Q_OBJECT
    Q_PROPERTY(bool printersAvailable MEMBER m_printersAvailable NOTIFY printersAvailableChanged)
    Q_PROPERTY(QVariantList calls READ calls NOTIFY callsChanged)

public:
    explicit FakeExportHelper(QObject *parent = nullptr);

    QVariantList calls() const;
    Q_INVOKABLE QVariantList callsOf(const QString &name) const;
    Q_INVOKABLE void reset();

    void exportObjectsToEmail(const QVariantList &objects, const QString &headerText, int exportType) override;
    void exportObjectsToPdf(const QVariantList &objects, const QString &headerText, int exportType) override;
    void printList(const QVariantList &objects, const QString &headerText, int exportType) override;
    bool hasAvailablePrinters() const override;

Q_SIGNALS:
    void printersAvailableChanged();
    void callsChanged();

private:
    void record(const QString &name, const QVariantList &args = {});

    CallRecorder m_recorder;
    bool m_printersAvailable = true;
};
