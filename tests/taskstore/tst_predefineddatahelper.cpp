/*
 * Checks the shared PredefinedDataHelper instance: the fixed IDs it starts with, change signals
 * sent only when an ID really changes, and unset calls that restore the default without a signal.
 * The instance lives across test functions, so a test that changes an ID restores it before it
 * ends.
 */
#include "predefineddatahelper.h"

#include <QSignalSpy>
#include <QtTest>

class TestPredefinedDataHelper : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsWithTheFixedIds()
    {
        auto *helper = PredefinedDataHelper::instance();
        QCOMPARE(helper->zelvoBoxId(), QStringLiteral("f206bbf9-8d12-4482-a142-d02efefe8bbc"));
        QCOMPARE(helper->oneStepActionsId(), QStringLiteral("a248f791-d83e-49ca-93df-32d9718cdb91"));
        // An empty ID is never taken for a built-in project.
        QVERIFY(helper->isBuiltInProjectId(helper->zelvoBoxId()));
        QVERIFY(!helper->isBuiltInProjectId(QString()));
    }

    void settingTheSameIdEmitsNothing()
    {
        auto *helper = PredefinedDataHelper::instance();
        QSignalSpy spy(helper, &PredefinedDataHelper::oneStepActionsIdChanged);
        helper->setOneStepActionsId(helper->oneStepActionsId());
        QCOMPARE(spy.count(), 0);
        helper->setOneStepActionsId(QStringLiteral("server-osa"));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.first().first().toString(), QStringLiteral("server-osa"));
        // Restores the default so later tests see the fixed ID again.
        helper->unsetOneStepActionsId();
    }

    void unsetRestoresTheDefaultSilently()
    {
        auto *helper = PredefinedDataHelper::instance();
        // The ID is changed before the spy exists, so the spy counts only what the unset emits.
        helper->setZelvoBoxId(QStringLiteral("server-inbox"));
        QSignalSpy spy(helper, &PredefinedDataHelper::zelvoBoxIdChanged);
        helper->unsetZelvoBoxId();
        QCOMPARE(helper->zelvoBoxId(), PredefinedDataHelper::DefaultZelvoBoxId);
        QCOMPARE(spy.count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestPredefinedDataHelper)
#include "tst_predefineddatahelper.moc"
