/*
 * Table tests for SectionActions. toolBarAdd and menuAddTask each return a QVariantMap naming the
 * popup to open, optionally with projectId, contextId and a usage category and action. exportType
 * and shareEvent give per-section export data, and PopupManager::dueDateTimeOn gives a daily-plan
 * task's due time. The describe helper flattens each map into one string, so a whole choice is
 * checked in a single comparison; an empty string means nothing opens.
 */
#include "exporthelper.h"
#include "popupmanager.h"
#include "section.h"
#include "sectionactions.h"

#include <QtTest>

// Registering Page lets it serve as a QTest data column.
Q_DECLARE_METATYPE(SectionActions::Page)

namespace {
// Builds a QString from the literal's UTF-8 bytes, so "p1"_q can be streamed straight into QString
// columns.
QString operator"" _q(const char *text, size_t size)
{
    return QString::fromUtf8(text, int(size));
}
} // namespace

// What the add and export commands do per section, and the due time of a
// task made in the daily plan.
class TestSectionActions : public QObject
{
    Q_OBJECT

private:
    static SectionActions::Page page(const QString &projectId, const QString &contextId, int level,
                                     bool noContext = false)
    {
        SectionActions::Page result;
        result.projectId = projectId;
        result.contextId = contextId;
        result.treeLevel = level;
        result.noContext = noContext;
        return result;
    }

    // Trace: {popup "task", projectId "p1", category "PR_BAR_ADD", action "CREATE_NEW_TASK"} gives
    // "task projectId=p1 category=PR_BAR_ADD action=CREATE_NEW_TASK"; an empty map gives "", since
    // its only part is the empty popup.
    static QString describe(const QVariantMap &choice)
    {
        QStringList parts{choice.value(QStringLiteral("popup")).toString()};
        // Keys are read in this fixed order and empty ones are left out, so the expected strings
        // do not depend on the map's order.
        for (const char *key : {"projectId", "contextId", "category", "action"}) {
            const QString value = choice.value(QString::fromLatin1(key)).toString();
            if (!value.isEmpty())
                parts.append(QString::fromLatin1(key) + QLatin1Char('=') + value);
        }
        return parts.join(QLatin1Char(' '));
    }

private Q_SLOTS:
    void toolBarAdd_data()
    {
        QTest::addColumn<int>("section");
        QTest::addColumn<bool>("searchShown");
        QTest::addColumn<bool>("hasPage");
        QTest::addColumn<SectionActions::Page>("page");
        QTest::addColumn<QString>("expected");

        // The rows at top - 1 and top mark the level where a tree page switches from showing a
        // menu to adding directly.
        const int top = SectionActions::treeLevelLimit;
        // An open search overrides the section: even with project p1 chosen, the bar adds an inbox
        // task with the search bar's category.
        QTest::newRow("search shown: an inbox task") << int(Section::Projects) << true << true << page("p1"_q, {}, 2)
                                                     << "zelvoBoxTask category=SEARCH_BAR_ADD action=CREATE_NEW_TASK"_q;
        // Without a page nothing opens, whatever the section.
        QTest::newRow("no page yet: nothing") << int(Section::ZelvoBox) << false << false << page({}, {}, 0) << ""_q;
        QTest::newRow("inbox") << int(Section::ZelvoBox) << false << true << page({}, {}, 0)
                               << "zelvoBoxTask category=ZB_BAR_ADD action=CREATE_NEW_TASK"_q;
        QTest::newRow("daily plan") << int(Section::DailyPlan) << false << true << page({}, {}, 0)
                                    << "dailyPlanTask category=DP_BAR_ADD action=CREATE_NEW_TASK"_q;
        QTest::newRow("project chosen: a task in it")
            << int(Section::Projects) << false << true << page("p1"_q, {}, 3)
            << "task projectId=p1 category=PR_BAR_ADD action=CREATE_NEW_TASK"_q;
        // No project is chosen here, so the page is a folder; below the deepest level it gets the
        // menu.
        QTest::newRow("folder above the deepest level: the menu")
            << int(Section::Projects) << false << true << page({}, {}, top - 1) << "projectMenu"_q;
        QTest::newRow("folder at the deepest level: a project")
            << int(Section::Projects) << false << true << page({}, {}, top)
            << "project category=PR_BAR_ADD action=CREATE_NEW_PROJECT"_q;
        QTest::newRow("context above the deepest level: the menu")
            << int(Section::Contexts) << false << true << page({}, "c1"_q, 2) << "contextMenu"_q;
        QTest::newRow("context at the deepest level: a task in it")
            << int(Section::Contexts) << false << true << page({}, "c1"_q, top)
            << "contextTask contextId=c1 category=CO_BAR_ADD action=CREATE_NEW_TASK"_q;
        // With noContext set and no context ID, the task is made with no contextId key at all.
        QTest::newRow("no context: a task without one")
            << int(Section::Contexts) << false << true << page({}, {}, 1, true)
            << "contextTask category=CO_BAR_ADD action=CREATE_NEW_TASK"_q;
        // At level 0 with nothing chosen, the Contexts bar adds a context rather than a task.
        QTest::newRow("contexts, nothing chosen: a context")
            << int(Section::Contexts) << false << true << page({}, {}, 0)
            << "context category=CO_BAR_ADD action=CREATE_NEW_CONTEXT"_q;
        QTest::newRow("method: nothing") << int(Section::Method) << false << true << page({}, {}, 0) << ""_q;
        QTest::newRow("settings: nothing") << int(Section::Settings) << false << true << page({}, {}, 0) << ""_q;
    }

    void toolBarAdd()
    {
        QFETCH(int, section);
        QFETCH(bool, searchShown);
        QFETCH(bool, hasPage);
        QFETCH(SectionActions::Page, page);
        QFETCH(QString, expected);

        QCOMPARE(describe(SectionActions::toolBarAdd(section, searchShown, hasPage, page)), expected);
    }

    void menuAddTask_data()
    {
        QTest::addColumn<int>("section");
        QTest::addColumn<bool>("searchShown");
        QTest::addColumn<QString>("expected");

        QTest::newRow("inbox") << int(Section::ZelvoBox) << false << "zelvoBoxTask"_q;
        // Under the search the inbox row takes the page's project instead of making an inbox task,
        // unlike the tool bar, where the search wins.
        QTest::newRow("inbox under the search: the page's project")
            << int(Section::ZelvoBox) << true << "task projectId=p1"_q;
        QTest::newRow("daily plan") << int(Section::DailyPlan) << false << "dailyPlanTask"_q;
        QTest::newRow("projects") << int(Section::Projects) << false << "task projectId=p1"_q;
        QTest::newRow("contexts, also under the search")
            << int(Section::Contexts) << true << "contextTask contextId=c1"_q;
        QTest::newRow("settings") << int(Section::Settings) << false << ""_q;
    }

    void menuAddTask()
    {
        QFETCH(int, section);
        QFETCH(bool, searchShown);
        QFETCH(QString, expected);

        // Every row uses the same page (p1, c1, level 1), so only the section and the search flag
        // vary.
        QCOMPARE(describe(SectionActions::menuAddTask(section, searchShown, page("p1"_q, "c1"_q, 1))), expected);
    }

    void exports()
    {
        SectionActions actions;
        QCOMPARE(actions.exportType(Section::ZelvoBox), int(ExportHelper::ExportZelvoBox));
        QCOMPARE(actions.exportType(Section::DailyPlan), int(ExportHelper::ExportDailyPlan));
        // Contexts has no export of its own and gets the default type.
        QCOMPARE(actions.exportType(Section::Contexts), int(ExportHelper::ExportDefault));
        QCOMPARE(actions.shareEvent(Section::Projects), "PR_BAR_SHARE"_q);
        // Method has no share event, so the result is an empty string.
        QCOMPARE(actions.shareEvent(Section::Method), QString());
    }

    // The day's local date at the wall-clock time, held in the UTC fields.
    void dueDateTimeOn_data()
    {
        QTest::addColumn<QDateTime>("day");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QDateTime>("expected");

        // In a zone behind UTC, 23:30 local is already the next day in UTC, so this day checks
        // that the local date is kept.
        const QDateTime evening(QDate(2026, 3, 28), QTime(23, 30), Qt::LocalTime);
        QTest::newRow("late evening stays on its day")
            << evening << "9:00"_q << QDateTime(QDate(2026, 3, 28), QTime(9, 0), Qt::UTC);
        // Two-digit hours must parse as well as "9:00" does.
        QTest::newRow("two-digit hours") << evening << "18:45"_q
                                         << QDateTime(QDate(2026, 3, 28), QTime(18, 45), Qt::UTC);
    }

    void dueDateTimeOn()
    {
        QFETCH(QDateTime, day);
        QFETCH(QString, time);
        QFETCH(QDateTime, expected);

        QCOMPARE(PopupManager::dueDateTimeOn(day, time), expected);
    }
};

// Only plain values are compared, so no GUI application is needed.
QTEST_GUILESS_MAIN(TestSectionActions)
#include "tst_sectionactions.moc"
