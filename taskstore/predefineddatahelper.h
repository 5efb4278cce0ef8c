#pragma once

#include "taskstore_export.h"

#include <QObject>

#include <memory>

class DatabaseHandler;
class PredefinedDataHelperPrivate;

// Keeps what the database does not store: the current IDs of the built-in
// projects (the Zelvo Box and One Step Actions), and which predefined folders
// and demo contexts were created, in "predefined_objects.ini" of the
// application data folder (fixed when the object is first created), from
// which the synchronisation maps them to the server's predefined objects.
class TASKSTORE_EXPORT PredefinedDataHelper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString zelvoBoxId READ zelvoBoxId WRITE setZelvoBoxId NOTIFY zelvoBoxIdChanged)
    Q_PROPERTY(QString oneStepActionsId READ oneStepActionsId WRITE setOneStepActionsId NOTIFY oneStepActionsIdChanged)

public:
    static const QString DefaultZelvoBoxId;
    static const QString DefaultOneStepActionsId;

    static PredefinedDataHelper *instance();
    ~PredefinedDataHelper() override;

    QString zelvoBoxId() const;
    void setZelvoBoxId(const QString &id);
    QString oneStepActionsId() const;
    void setOneStepActionsId(const QString &id);

    // Back to the defaults, without telling anyone.
    void unsetZelvoBoxId();
    void unsetOneStepActionsId();

    bool isBuiltInProjectId(const QString &id) const;

    // Creates the predefined folders (or demo contexts) in the application's
    // store, named in the system locale's language, and records each under the
    // ID it was written with. The pages call them while the flag is false.
    Q_INVOKABLE void createPredefinedFolders();
    Q_INVOKABLE bool predefinedFoldersCreated() const;
    Q_INVOKABLE void createPredefinedContexts();
    Q_INVOKABLE bool predefinedContextsCreated() const;

    // The locale name that picks the language ("ru_RU" Russian, anything else
    // English); empty, the default, follows the system locale.
    void setLocaleName(const QString &name);

Q_SIGNALS:
    void zelvoBoxIdChanged(QString id);
    void oneStepActionsIdChanged(QString id);

private:
    // The predefined objects are created in store.
    explicit PredefinedDataHelper(DatabaseHandler *store);

    std::unique_ptr<PredefinedDataHelperPrivate> d;
};
