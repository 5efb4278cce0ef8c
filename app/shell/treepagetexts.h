#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class PredefinedDataHelper;

// The texts of the projects and contexts pages that follow what the selected
// node holds: the summary line above the list, the prompt of an empty list,
// and the names the inbox and One Step Actions are shown by.
class TreePageTexts : public QObject
{
    Q_OBJECT

public:
    // predefined tells the built-in projects (PredefinedDataHelper::instance() unless given).
    explicit TreePageTexts(QObject *parent = nullptr, PredefinedDataHelper *predefined = nullptr);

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

private:
    QString builtInName(const QString &projectId) const;

    PredefinedDataHelper *m_predefined;
};
