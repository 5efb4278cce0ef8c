#pragma once

#include "databasehandler.h"
#include "objectrecord.h"
#include "testsupport.h"
#include "treemodel.h"

#include <QObject>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// A real store on a fresh copy of the template database, with shortcuts for
// the objects the domain tests build.
class StoreFixture
{
public:
    StoreFixture()
    {
        m_path = TestSupport::copyTemplateDatabase(m_dir.path());
        m_connected = !m_path.isEmpty() && store()->connectDatabase(m_path);
    }
    ~StoreFixture() { store()->disconnectDatabase(); }
    StoreFixture(const StoreFixture &) = delete;
    StoreFixture &operator=(const StoreFixture &) = delete;

    // Before each test: the old copy is let go (its destructor disconnects the
    // store) before a new one opens; a failed connection fails the test.
    static void renew(std::unique_ptr<StoreFixture> &fixture)
    {
        fixture.reset();
        fixture = std::make_unique<StoreFixture>();
        QVERIFY(fixture->isConnected());
    }

    bool isConnected() const { return m_connected; }
    static DatabaseHandler *store() { return DatabaseHandler::instance(); }

    // Tree models over the store's own trees.
    static std::unique_ptr<TreeModel> projectTree()
    {
        return std::make_unique<TreeModel>([] { return store()->getProjectTree(); },
                                           [](const QString &id) { return store()->getProjectById(id); });
    }
    static std::unique_ptr<TreeModel> contextTree()
    {
        return std::make_unique<TreeModel>([] { return store()->getContextTree(); },
                                           [](const QString &id) { return store()->getContextById(id); });
    }

    // The new object's ID, or an empty text when the store refused it.
    static QString createProject(const QString &name, const QString &parent = QString(), bool folder = false,
                                 const QVariantMap &extra = {})
    {
        QVariantMap record = extra;
        record.insert(RecordKey::Name, name);
        record.insert(RecordKey::Parent, parent);
        record.insert(RecordKey::Folder, folder);
        return created(&DatabaseHandler::projectAdded, [&] { return store()->createProject(record); });
    }
    static QString createFolder(const QString &name, const QString &parent = QString())
    {
        return createProject(name, parent, true);
    }
    static QString createContext(const QString &name, const QString &parent = QString())
    {
        const QVariantMap record{{RecordKey::Name, name}, {RecordKey::Parent, parent}};
        return created(&DatabaseHandler::contextAdded, [&] { return store()->createContext(record); });
    }
    static QString createTask(const QString &name, const QString &parent, const QVariantMap &extra = {})
    {
        QVariantMap record = extra;
        record.insert(RecordKey::Name, name);
        record.insert(RecordKey::Parent, parent);
        return created(&DatabaseHandler::taskAdded, [&] { return store()->createTask(record); });
    }
    // Writes the changed keys over the cached project's record.
    static bool updateProject(const QString &id, const QVariantMap &changes)
    {
        const QVariantMap *cached = store()->getProjectById(id);
        return cached && store()->updateProject(changed(*cached, changes));
    }
    static bool updateTask(const QString &id, const QVariantMap &changes)
    {
        const QVariantMap *cached = store()->getTaskById(id);
        return cached && store()->updateTask(changed(*cached, changes));
    }
    static bool updateContext(const QString &id, const QVariantMap &changes)
    {
        const QVariantMap *cached = store()->getContextById(id);
        return cached && store()->updateContext(changed(*cached, changes));
    }

private:
    // The cached record without the tree's own keys, with the changes written over it.
    static QVariantMap changed(const QVariantMap &cached, const QVariantMap &changes)
    {
        QVariantMap record = cached;
        record.remove(RecordKey::Children);
        record.remove(RecordKey::Level);
        for (auto it = changes.cbegin(); it != changes.cend(); ++it)
            record.insert(it.key(), it.value());
        return record;
    }

    template<class Signal, class Write>
    static QString created(Signal signal, Write write)
    {
        QString id;
        QObject context;
        QObject::connect(store(), signal, &context,
                         [&id](const QVariantMap &record) { id = record.value(RecordKey::Id).toString(); });
        return write() ? id : QString();
    }

    QTemporaryDir m_dir;
    QString m_path;
    bool m_connected = false;
};
