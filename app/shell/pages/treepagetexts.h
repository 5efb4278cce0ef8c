#pragma once

#include "databasehandler.h"
#include "predefineddatahelper.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <functional>

// The texts of the projects and contexts pages that follow what the selected
// node holds: the summary line above the list, the prompt of an empty list,
// and the names the inbox and One Step Actions are shown by.
class TreePageTexts : public QObject
{
    Q_OBJECT

public:
    // A project's chain of names, from the root down.
    using ChainLookup = std::function<QStringList(const QString &)>;

    // predefined tells the built-in projects; the projects' chains are read
    // from store.
    explicit TreePageTexts(QObject *parent = nullptr,
                           PredefinedDataHelper *predefined = PredefinedDataHelper::instance(),
                           DatabaseHandler *store = DatabaseHandler::instance());
    // Chains read elsewhere than in the store (a test's own).
    void setChainLookup(const ChainLookup &lookup);

    // "%n folder(s)" and "%n project(s)": both when both or neither are there,
    // else the one that is.
    Q_INVOKABLE QString folderSummary(int folders, int projects) const;
    Q_INVOKABLE QString taskSummary(int tasks) const;
    // At the root (contextSelected false) the contexts alone, also for none;
    // a context with no contexts of its own by its tasks alone, empty for none.
    Q_INVOKABLE QString contextSummary(int contexts, int tasks, bool contextSelected) const;
    // foldersAllowed: the node lies above the deepest level that takes folders.
    Q_INVOKABLE QString projectsPrompt(bool inProject, bool foldersAllowed) const;
    Q_INVOKABLE QString contextsPrompt(bool contextSelected, bool contextsAllowed) const;
    // Empty for no record (nothing selected).
    Q_INVOKABLE QString displayName(const QVariant &record) const;
    // A project's chain of names joined by " > ": the built-in projects by
    // their translated names.
    Q_INVOKABLE QString projectChainTitle(const QString &projectId, const QStringList &chain) const;
    // The section headers of tasks grouped by project: for each of the
    // projects and the two built-in ones, {text: its chain title, hasIcon: false}
    // under its ID.
    Q_INVOKABLE QVariantMap projectSections(const QVariantList &projects) const;

private:
    QString builtInName(const QString &projectId) const;

    PredefinedDataHelper *m_predefined;
    ChainLookup m_chainOf;
};
