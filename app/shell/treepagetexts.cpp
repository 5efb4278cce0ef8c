/*
 * Builds the translated texts of the projects and contexts pages from counts and flags: summary
 * lines, empty-list prompts and the names of the built-in projects. Plural forms go through tr
 * with %n. PredefinedDataHelper is used only to recognise the inbox and One Step Actions by ID,
 * and it falls back to its instance when none is given.
 */
#include "treepagetexts.h"

#include "predefineddatahelper.h"

TreePageTexts::TreePageTexts(QObject *parent, PredefinedDataHelper *predefined)
    : QObject(parent)
    , m_predefined(predefined ? predefined : PredefinedDataHelper::instance())
{
}

QString TreePageTexts::folderSummary(int folders, int projects) const
{
    const QString folderText = tr("%n folder(s)", "", folders);
    const QString projectText = tr("%n project(s)", "", projects);
    // The test is true when both counts are zero or both are nonzero: (0, 0) shows both parts and
    // (2, 5) shows both, while (2, 0) shows only the folders.
    if ((folders == 0) == (projects == 0))
        return tr("%1, %2").arg(folderText, projectText);
    return folders != 0 ? folderText : projectText;
}

QString TreePageTexts::taskSummary(int tasks) const
{
    return tr("%n task(s)", "", tasks);
}

QString TreePageTexts::contextSummary(int contexts, int tasks, bool contextSelected) const
{
    const QString contextText = tr("%n context(s)", "", contexts);
    const QString taskText = taskSummary(tasks);
    if (contexts != 0 && tasks != 0)
        return tr("%1, %2").arg(contextText, taskText);
    // With a context selected and no sub-contexts, only its tasks are shown, or nothing. In every
    // other case the contexts alone are shown, so the root with 0 contexts and 5 tasks reads as
    // zero contexts.
    if (contextSelected && contexts == 0)
        return tasks != 0 ? taskText : QString();
    return contextText;
}

QString TreePageTexts::projectsPrompt(bool inProject, bool foldersAllowed) const
{
    if (inProject)
        return tr("Press + to add a task to this project");
    return foldersAllowed ? tr("Press + to add a folder or a project") : tr("Press + to add a project");
}

QString TreePageTexts::contextsPrompt(bool contextSelected, bool contextsAllowed) const
{
    return contextSelected && contextsAllowed ? tr("Press + to add a context or a task") : tr("Press + to add a task");
}

QString TreePageTexts::builtInName(const QString &projectId) const
{
    // An empty ID returns before any comparison with the built-in IDs.
    if (projectId.isEmpty())
        return QString();
    if (projectId == m_predefined->zelvoBoxId())
        return tr("Zelvo Box");
    if (projectId == m_predefined->oneStepActionsId())
        return tr("One Step Actions");
    return QString();
}

QString TreePageTexts::displayName(const QVariant &record) const
{
    // A value that is not a map gives an empty map, and so an empty name.
    const QVariantMap fields = record.toMap();
    const QString name = builtInName(fields.value(QStringLiteral("ID")).toString());
    return name.isEmpty() ? fields.value(QStringLiteral("NAME")).toString() : name;
}

QString TreePageTexts::projectChainTitle(const QString &projectId, const QStringList &chain) const
{
    const QString name = builtInName(projectId);
    return name.isEmpty() ? chain.join(QStringLiteral(" > ")) : name;
}
