#pragma once

#include "databasehandler.h"
#include "predefineddatahelper.h"
#include "settings.h"

#include <QObject>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

class ProjectHandlerPrivate;

// The screens' entry to projects and folders: relays the store's project
// signals and remembers the ID of the newest one, counts a folder's content,
// builds the picker lists and the models of the project screens (each a sort
// model over its source, handed out as a SortModel in a QVariant), and passes
// creation, change, copying and removal on to the store.
class ProjectHandler : public QObject
{
    Q_OBJECT

public:
    // The lists it hands out read what they show and their manual order from
    // settings, which must outlive them, as store and predefined (the
    // built-in projects) must.
    explicit ProjectHandler(QObject *parent = nullptr, Settings *settings = Settings::instance(),
                            DatabaseHandler *store = DatabaseHandler::instance(),
                            PredefinedDataHelper *predefined = PredefinedDataHelper::instance());
    ~ProjectHandler() override;

    Q_INVOKABLE int getNestedFolderCount(const QString &folderId) const;
    Q_INVOKABLE int getNestedProjectCount(const QString &folderId) const;
    Q_INVOKABLE QVariantList getFolderList() const;
    Q_INVOKABLE QVariantList getProjectList() const;
    Q_INVOKABLE QVariant getRootObjects();
    Q_INVOKABLE QVariant getNestedObjects(const QString &folderId);
    Q_INVOKABLE QVariantList getProjectNamesChain(const QString &projectId) const;
    Q_INVOKABLE QVariant getProjectTreeModel();
    Q_INVOKABLE QVariant getProjectTreeModelWithZelvoBox();
    Q_INVOKABLE QVariant getFolderTreeModel(const QString &filteredObjectId);
    Q_INVOKABLE QVariant getAllProjectsSearchModel();
    Q_INVOKABLE QVariant getAllFoldersSearchModel();
    Q_INVOKABLE virtual QVariant getProjectById(const QString &id) const;
    Q_INVOKABLE bool createProject(const QVariantMap &project);
    Q_INVOKABLE virtual bool updateProject(const QVariantMap &project);
    // Copies of a project with its tasks, or of a folder with everything in
    // it; false when any part could not be copied.
    Q_INVOKABLE bool cloneProject(const QVariantMap &project);
    Q_INVOKABLE bool cloneFolder(const QVariantMap &folder);
    Q_INVOKABLE bool createFolder(const QVariantMap &folder);
    Q_INVOKABLE virtual bool removeProject(const QVariantMap &project);
    Q_INVOKABLE void regenerateProjectTree();
    Q_INVOKABLE QString lastCreatedProjectId() const;

Q_SIGNALS:
    void projectAdded(QVariantMap project);
    void projectUpdated(QVariantMap project);

private:
    std::unique_ptr<ProjectHandlerPrivate> d;
};
