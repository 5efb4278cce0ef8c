#pragma once

#include "databasehandler.h"
#include "settings.h"

#include <QObject>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

// The screens' entry to contexts: relays the store's context signals, builds
// the picker list, counts and the models of the context screens (each a sort
// model over its source, handed out as a SortModel in a QVariant), and passes
// creation, change and removal on to the store.
class ContextHandler : public QObject
{
    Q_OBJECT

public:
    // The lists it hands out read what they show and their manual order from
    // settings, which must outlive them, as store must.
    explicit ContextHandler(QObject *parent = nullptr, Settings *settings = Settings::instance(),
                            DatabaseHandler *store = DatabaseHandler::instance());
    ~ContextHandler() override;

    Q_INVOKABLE int getNestedContextCount(const QString &contextId) const;
    Q_INVOKABLE QVariantList getContextList() const;
    Q_INVOKABLE QVariantList getContextNamesChain(const QString &contextId) const;
    Q_INVOKABLE QVariant getContextTreeModel(const QString &filteredObjectId);
    Q_INVOKABLE QVariant getRootContextListModel();
    Q_INVOKABLE QVariant getAllContextsSearchModel();
    Q_INVOKABLE QVariant getContextChildren(const QString &id);
    Q_INVOKABLE virtual QVariant getContextById(const QString &id) const;
    Q_INVOKABLE bool createContext(const QVariantMap &context);
    Q_INVOKABLE virtual bool updateContext(const QVariantMap &context);
    Q_INVOKABLE virtual bool removeContext(const QVariantMap &context);
    Q_INVOKABLE int getContextTaskCount(const QString &contextId) const;
    Q_INVOKABLE int getNestedTaskCount(const QString &contextId) const;
    Q_INVOKABLE void regenerateContextTree();

Q_SIGNALS:
    void contextAdded(QVariantMap context);
    void contextUpdated(QVariantMap context);

private:
    Settings *m_settings;
    DatabaseHandler *m_store;
};
