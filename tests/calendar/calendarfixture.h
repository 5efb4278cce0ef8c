#pragma once

#include "calendarmanager.h"
#include "databasehandler.h"
#include "memorycalendar.h"
#include "notificationmanager.h"
#include "objectrecord.h"
#include "predefineddatahelper.h"
#include "testsupport.h"

#include <QDBusConnection>
#include <QFile>
#include <QPointer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The application's store on a fresh copy of the template database with its
// calendar bookkeeping, reminders of their own and managers whose backends are
// in-memory calendars. "calendar.ini" starts absent.
class CalendarFixture
{
public:
    static void prepare()
    {
        QStandardPaths::setTestModeEnabled(true);
        QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    }

    void open()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        const QString path = TestSupport::copyTemplateDatabase(m_dir->path());
        QVERIFY(!path.isEmpty());
        QVERIFY(store()->connectDatabase(path));
        store()->createCalendarInfoTable();
        QFile::remove(CalendarManager::settingsPath());
        m_notifications = std::make_unique<NotificationManager>(m_dir->filePath(QStringLiteral("reminders.json")),
                                                                QDBusConnection::sessionBus());
        granted = false;
        available = true;
    }

    void close()
    {
        m_managers.clear();
        m_notifications.reset();
        store()->disconnectDatabase();
        QFile::remove(CalendarManager::settingsPath());
        m_dir.reset();
    }

    static DatabaseHandler *store() { return DatabaseHandler::instance(); }
    NotificationManager *notifications() const { return m_notifications.get(); }

    // A new manager over "calendar.ini" as it is; its backends are in-memory
    // calendars holding a grant when `granted` is true at their creation.
    CalendarManager *manager()
    {
        CalendarManager::Backends backends;
        backends.available = [this](CalendarManager::CalendarService) { return available; };
        backends.create = [this](CalendarManager::CalendarService, QObject *parent) -> BaseCalendar * {
            if (!available)
                return nullptr;
            auto *created = new MemoryCalendar(granted, parent);
            calendar = created;
            return created;
        };
        m_managers.push_back(std::make_unique<CalendarManager>(backends, m_notifications.get()));
        return m_managers.back().get();
    }

    // A linked manager: Google selected, the grant given, the first run done;
    // none when that run did not come.
    CalendarManager *linkedManager()
    {
        CalendarManager *linked = manager();
        linked->setCalendarService(CalendarManager::GoogleCalendar);
        linked->sync();
        // The first run follows from the event loop; the callers check the backend it used.
        return QTest::qWaitFor([this] { return calendar && calendar->preparations == 1; }) ? linked : nullptr;
    }

    static QString createTask(const QString &name, const QVariantMap &fields)
    {
        QVariantMap record = fields;
        record.insert(RecordKey::Id, record.value(RecordKey::Id, ObjectRecords::createId()));
        record.insert(RecordKey::Name, name);
        record.insert(RecordKey::Parent, PredefinedDataHelper::instance()->zelvoBoxId());
        if (!record.contains(RecordKey::Period))
            record.insert(RecordKey::Period, QString());
        return store()->createTask(record) ? record.value(RecordKey::Id).toString() : QString();
    }

    static bool updateTask(const QString &id, const QVariantMap &changes)
    {
        const QVariantMap *cached = store()->getTaskById(id);
        if (!cached)
            return false;
        QVariantMap record = *cached;
        for (auto it = changes.cbegin(); it != changes.cend(); ++it)
            record.insert(it.key(), it.value());
        return store()->updateTask(record);
    }

    // The ID of every task the bookkeeping says is waiting for the next run.
    static QStringList pending()
    {
        QStringList ids;
        for (const QVariantMap *task : store()->getCalendarTasksToCreate())
            ids.append(task->value(RecordKey::Id).toString() + QStringLiteral(" create"));
        for (const QVariantMap *task : store()->getCalendarTasksToUpdate())
            ids.append(task->value(RecordKey::Id).toString() + QStringLiteral(" update"));
        for (const QString &id : store()->getCalendarTasksToDelete())
            ids.append(id + QStringLiteral(" delete"));
        ids.sort();
        return ids;
    }

    bool granted = false;
    bool available = true;
    // The backend created last.
    QPointer<MemoryCalendar> calendar;

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<NotificationManager> m_notifications;
    std::vector<std::unique_ptr<CalendarManager>> m_managers;
};
