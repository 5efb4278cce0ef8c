/*
 * Turns the section, the search state and the page's choice into a map naming the popup to open
 * and the usage event to record. pageChoice copies a PageState into a Page, which the static
 * toolBarAdd and menuAddTask read. The other methods map a section to its export type or share
 * event name.
 */
#include "sectionactions.h"

#include "exporthelper.h"
#include "section.h"

namespace {

// Every result carries all three keys, with empty strings where unset, so a reader tests popup for
// emptiness rather than presence.
QVariantMap choice(const QString &popup, const QString &category = {}, const QString &action = {})
{
    return {{QStringLiteral("popup"), popup},
            {QStringLiteral("category"), category},
            {QStringLiteral("action"), action}};
}

QVariantMap taskIn(const QString &projectId, const QString &category = {})
{
    // The action is set only with a category, so adds from the menu record no usage event while
    // tool bar adds record CREATE_NEW_TASK.
    QVariantMap result = choice(QStringLiteral("task"), category,
                                category.isEmpty() ? QString() : QStringLiteral("CREATE_NEW_TASK"));
    result.insert(QStringLiteral("projectId"), projectId);
    return result;
}

QVariantMap taskInContext(const QString &contextId, const QString &category = {})
{
    QVariantMap result = choice(QStringLiteral("contextTask"), category,
                                category.isEmpty() ? QString() : QStringLiteral("CREATE_NEW_TASK"));
    result.insert(QStringLiteral("contextId"), contextId);
    return result;
}

} // namespace

SectionActions::SectionActions(QObject *parent) : QObject(parent)
{
}

SectionActions::Page SectionActions::pageChoice(const PageState *page)
{
    Page choice;
    // Without a page the defaults stand: empty ids, level 0 and noContext false.
    if (!page)
        return choice;
    choice.projectId = page->currentProjectId();
    choice.contextId = page->currentContextId();
    choice.treeLevel = page->currentTreeLevel();
    choice.noContext = page->currentItemIsNoContext();
    return choice;
}

QVariantMap SectionActions::menuAddTask(int section, bool searchShown, PageState *page) const
{
    return menuAddTask(section, searchShown, pageChoice(page));
}

// In a folder (or at the root) of the projects, and in a context above the
// deepest level, the button offers a menu of what may be made there.
QVariantMap SectionActions::toolBarAdd(int section, bool searchShown, bool hasPage, const Page &page)
{
    const QString newTask = QStringLiteral("CREATE_NEW_TASK");
    // The search overlay wins over the section, even when no page is shown.
    if (searchShown)
        return choice(QStringLiteral("zelvoBoxTask"), QStringLiteral("SEARCH_BAR_ADD"), newTask);
    if (!hasPage)
        return choice(QString());
    switch (section) {
    case Section::ZelvoBox:
        return choice(QStringLiteral("zelvoBoxTask"), QStringLiteral("ZB_BAR_ADD"), newTask);
    case Section::DailyPlan:
        return choice(QStringLiteral("dailyPlanTask"), QStringLiteral("DP_BAR_ADD"), newTask);
    case Section::Projects:
        if (!page.projectId.isEmpty())
            return taskIn(page.projectId, QStringLiteral("PR_BAR_ADD"));
        // With no project chosen at level 3, 3 < 8 offers the projectMenu; at level 8 only a new
        // project can be made.
        if (page.treeLevel < treeLevelLimit)
            return choice(QStringLiteral("projectMenu"));
        return choice(QStringLiteral("project"), QStringLiteral("PR_BAR_ADD"), QStringLiteral("CREATE_NEW_PROJECT"));
    case Section::Contexts:
        // At the deepest level or on the no-context item, a task is made in the current context.
        // Above that level a chosen context offers the menu, and with none chosen a new context is
        // proposed.
        if (page.treeLevel == treeLevelLimit || page.noContext)
            return taskInContext(page.contextId, QStringLiteral("CO_BAR_ADD"));
        if (!page.contextId.isEmpty())
            return choice(QStringLiteral("contextMenu"));
        return choice(QStringLiteral("context"), QStringLiteral("CO_BAR_ADD"), QStringLiteral("CREATE_NEW_CONTEXT"));
    default:
        return choice(QString());
    }
}

QVariantMap SectionActions::menuAddTask(int section, bool searchShown, const Page &page)
{
    // Unlike toolBarAdd, Contexts is tested before search, so a context task wins even while the
    // search overlay shows, and no usage event is named.
    if (section == Section::Contexts)
        return taskInContext(page.contextId);
    if (searchShown || section == Section::Projects)
        return taskIn(page.projectId);
    if (section == Section::ZelvoBox)
        return choice(QStringLiteral("zelvoBoxTask"));
    if (section == Section::DailyPlan)
        return choice(QStringLiteral("dailyPlanTask"));
    return choice(QString());
}

int SectionActions::exportType(int section) const
{
    if (section == Section::ZelvoBox)
        return ExportHelper::ExportZelvoBox;
    if (section == Section::DailyPlan)
        return ExportHelper::ExportDailyPlan;
    return ExportHelper::ExportDefault;
}

QString SectionActions::shareEvent(int section) const
{
    switch (section) {
    case Section::ZelvoBox:
        return QStringLiteral("ZB_BAR_SHARE");
    case Section::DailyPlan:
        return QStringLiteral("DP_BAR_SHARE");
    case Section::Projects:
        return QStringLiteral("PR_BAR_SHARE");
    case Section::Contexts:
        return QStringLiteral("CO_BAR_SHARE");
    default:
        return {};
    }
}
