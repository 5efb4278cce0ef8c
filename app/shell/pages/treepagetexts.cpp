/*
 * Builds a tree page's texts: the count line above its list, the prompt of the add button, and the
 * titles of built-in and chained projects. CountTexts formats the counts. The built-in projects
 * are recognised by comparing IDs with the predefined helper's. A project's chain of names comes
 * from a lookup, which reads the store's project hash by default and can be replaced with
 * setChainLookup.
 */
#include "treepagetexts.h"

#include "commonalgorithms.h"
#include "counttexts.h"
#include "databasehandler.h"
#include "objectrecord.h"
#include "predefineddatahelper.h"

TreePageTexts::TreePageTexts(QObject *parent, PredefinedDataHelper *predefined, DatabaseHandler *store)
    : QObject(parent), m_predefined(predefined)
{
    // The store is captured by pointer and read on each call, so it must outlive this object; the
    // names are turned into strings in the order getNamesChain returns them.
    m_chainOf = [projects = store](const QString &projectId) {
        QStringList chain;
        for (const QVariant &name : CommonAlgorithms::getNamesChain(projectId, projects->getProjectsHash()))
            chain.append(name.toString());
        return chain;
    };
}

void TreePageTexts::setChainLookup(const ChainLookup &lookup)
{
    m_chainOf = lookup;
}

QString TreePageTexts::folderSummary(int folders, int projects) const
{
    const QString folderText = CountTexts::count(CountTexts::Kind::Folder, folders);
    const QString projectText = CountTexts::count(CountTexts::Kind::Project, projects);
    // Both counts are shown when both are zero or both are non-zero; otherwise only the non-zero
    // one is shown, e.g. 0 folders and 3 projects give the project count alone.
    if ((folders == 0) == (projects == 0))
        return CountTexts::both(folderText, projectText);
    return folders != 0 ? folderText : projectText;
}

QString TreePageTexts::taskSummary(int tasks) const
{
    return CountTexts::count(CountTexts::Kind::Task, tasks);
}

QString TreePageTexts::contextSummary(int contexts, int tasks, bool contextSelected) const
{
    const QString contextText = CountTexts::count(CountTexts::Kind::Context, contexts);
    const QString taskText = taskSummary(tasks);
    // A selected context with 0 contexts and 4 tasks shows the task count, and one with 0 and 0
    // shows nothing; an unselected root falls through to the context count, even at 0.
    if (contexts != 0 && tasks != 0)
        return CountTexts::both(contextText, taskText);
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
    // An empty ID is never taken for a built-in project.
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
    const QVariantMap fields = record.toMap();
    const QString name = builtInName(fields.value(QStringLiteral("ID")).toString());
    // Reads the "ID" and "NAME" keys, and a built-in name takes the place of the stored one.
    return name.isEmpty() ? fields.value(QStringLiteral("NAME")).toString() : name;
}

QString TreePageTexts::projectChainTitle(const QString &projectId, const QStringList &chain) const
{
    const QString name = builtInName(projectId);
    // The chain's parts are joined with " > "; an empty chain gives an empty title.
    return name.isEmpty() ? chain.join(QStringLiteral(" > ")) : name;
}

QVariantMap TreePageTexts::projectSections(const QVariantList &projects) const
{
    QStringList ids;
    for (const QVariant &project : projects)
        ids.append(project.toMap().value(RecordKey::Id).toString());
    // The two built-in projects are always appended, so each gets a section even when projects
    // lacks it; the map is keyed by ID, so a repeated ID keeps a single entry.
    ids << m_predefined->zelvoBoxId() << m_predefined->oneStepActionsId();
    QVariantMap sections;
    for (const QString &id : qAsConst(ids)) {
        // The built-in projects go by their names: their chains are not read.
        const QStringList chain = builtInName(id).isEmpty() ? m_chainOf(id) : QStringList();
        // Each section holds its title and hasIcon set to false.
        sections.insert(id,
                        QVariantMap{{QStringLiteral("text"), projectChainTitle(id, chain)},
                                    {QStringLiteral("hasIcon"), false}});
    }
    return sections;
}
