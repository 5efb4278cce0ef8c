/*
 * Checks that VendorServices::start() logs a single INFO line ending "not available on this
 * platform" on its first call in a run, and nothing on a second call.
 */
#include "logger.h"
#include "vendorservices.h"

#include <QtTest>

using namespace QsLogging;

namespace {

class RecordingDestination : public Destination
{
public:
    // Keeps every formatted line the logger passes it, ignoring the level.
    void write(const QString &line, Level) override { lines.append(line); }
    QStringList lines;
};

} // namespace

class TestVendorServices : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startLogsOncePerRun()
    {
        auto destination = std::make_shared<RecordingDestination>();
        Logger::instance().addDestination(destination);

        VendorServices::start();
        VendorServices::start();

        // The recorder is detached before counting, so any later logging cannot change the result.
        Logger::instance().removeDestination(destination);
        QCOMPARE(destination->lines.size(), 1);
        QVERIFY(destination->lines.at(0).startsWith(QStringLiteral("INFO ")));
        QVERIFY(destination->lines.at(0).endsWith(QStringLiteral("not available on this platform")));
    }
};

QTEST_GUILESS_MAIN(TestVendorServices)
#include "tst_vendorservices.moc"
