/*
 * Tests SectionMarker, which reads a history entry as a section code, an underscore and a task ID.
 * section returns -1 and taskId returns an empty string for any entry that is not such a string.
 * keysOfTaskRowsLeadBack checks that the keys written by TaskRowController::historyKey are read
 * back as the same section and ID.
 */
#include "sectionmarker.h"

#include "section.h"
#include "taskrowcontroller.h"

#include <QDateTime>
#include <QtTest>

// A page's history holds its own places beside the markers of the sections
// the user came from: only a marker leads to another section.
class TestSectionMarker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void entries_data()
    {
        QTest::addColumn<QVariant>("entry");
        QTest::addColumn<int>("section");
        QTest::addColumn<QString>("taskId");
        QTest::newRow("daily plan") << QVariant(QStringLiteral("dppage_t1")) << int(Section::DailyPlan) << "t1";
        QTest::newRow("inbox") << QVariant(QStringLiteral("zbpage_t2")) << int(Section::ZelvoBox) << "t2";
        QTest::newRow("projects") << QVariant(QStringLiteral("prjpage_p3")) << int(Section::Projects) << "p3";
        // A marker with nothing after its underscore still names its section, with an empty ID.
        QTest::newRow("contexts") << QVariant(QStringLiteral("ctxpage_")) << int(Section::Contexts) << "";
        // The ID is everything after the code's underscore, so an underscore inside the ID is
        // kept.
        QTest::newRow("an ID with its own underscore")
            << QVariant(QStringLiteral("dppage_a_b")) << int(Section::DailyPlan) << "a_b";
        // The underscore is part of the code: "dppage" alone is not a marker.
        QTest::newRow("a code without its underscore") << QVariant(QStringLiteral("dppage")) << -1 << "";
        // The code must start the text; finding it later in the string is not enough.
        QTest::newRow("a code inside another text") << QVariant(QStringLiteral("xdppage_t1")) << -1 << "";
        QTest::newRow("another text") << QVariant(QStringLiteral("Shop")) << -1 << "";
        // Only a string entry is read, so a record holding a marker string in its fields still
        // gives -1.
        QTest::newRow("a record") << QVariant(QVariantMap{{QStringLiteral("ID"), QStringLiteral("dppage_t1")}}) << -1
                                  << "";
        QTest::newRow("a day") << QVariant(QDateTime(QDate(2026, 3, 1), QTime(0, 0))) << -1 << "";
        QTest::newRow("nothing selected") << QVariant() << -1 << "";
    }

    void entries()
    {
        QFETCH(QVariant, entry);
        QFETCH(int, section);
        QFETCH(QString, taskId);
        QCOMPARE(SectionMarker::section(entry), section);
        QCOMPARE(SectionMarker::taskId(entry), taskId);
    }

    // What a task row writes before it leaves for another section leads back
    // to the section and the task it left.
    void keysOfTaskRowsLeadBack_data()
    {
        QTest::addColumn<Section::Index>("section");
        QTest::newRow("inbox") << Section::ZelvoBox;
        QTest::newRow("daily plan") << Section::DailyPlan;
        QTest::newRow("projects") << Section::Projects;
        QTest::newRow("contexts") << Section::Contexts;
    }

    void keysOfTaskRowsLeadBack()
    {
        QFETCH(Section::Index, section);
        // An ID containing an underscore checks that the key is split at the code's underscore,
        // not at a later one.
        const QVariant key(TaskRowController::historyKey(section, QStringLiteral("t_1")));
        QCOMPARE(SectionMarker::section(key), int(section));
        QCOMPARE(SectionMarker::taskId(key), QStringLiteral("t_1"));
    }
};

QTEST_GUILESS_MAIN(TestSectionMarker)
#include "tst_sectionmarker.moc"
