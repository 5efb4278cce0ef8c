#pragma once

#include "databasehandler.h"
#include "objectrecord.h"
#include "testsupport.h"

#include <QObject>
#include <QTemporaryDir>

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

    bool isConnected() const { return m_connected; }
    static DatabaseHandler *store() { return DatabaseHandler::instance(); }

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
