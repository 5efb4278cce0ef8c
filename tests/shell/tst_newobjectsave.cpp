/*
 * Tests NewObjectSave over a renewed store and real task, project and context handlers, handed to
 * it as properties in init(). create() and recordOf() dispatch by kind name to the matching create
 * and record methods, with any other name landing on the context ones. added() spies on the
 * store's signal for the new object. The records rows check the map each kind builds from the
 * popup's fields, and that creating it stores one object without a refused or writeFailed signal.
 * The refusals rows check the message sent and that nothing is stored, including when the store is
 * disconnected.
 */
#include "newobjectsave.h"

#include "../domain/storefixture.h"
#include "contexthandler.h"
#include "notificationmanager.h"
#include "objectrecord.h"
#include "projecthandler.h"
#include "taskhandler.h"
#include "taskreminders.h"

#include <QDBusConnection>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {
QString operator"" _q(const char *text, size_t size)
{
    return QString::fromUtf8(text, int(size));
}

// Whole hours in UTC in March 2026; wallClock(19, 23) is 23:00 on the 19th.
QDateTime wallClock(int day, int hour)
{
    return QDateTime(QDate(2026, 3, day), QTime(hour, 0), Qt::UTC);
}
} // namespace

// What the new-object popups store, over the real handlers and store.
class TestNewObjectSave : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<StoreFixture> m_store;
    std::unique_ptr<TaskHandler> m_tasks;
    std::unique_ptr<ProjectHandler> m_projects;
    std::unique_ptr<ContextHandler> m_contexts;
    std::unique_ptr<NewObjectSave> m_saving;

    // Tasks also take the reminders, null by default; anything not named task, project or folder
    // is created as a context.
    bool create(const QString &kind, const QVariantMap &fields, TaskReminders *reminders = nullptr)
    {
        if (kind == QLatin1String("task"))
            return m_saving->createTask(fields, reminders, 64);
        if (kind == QLatin1String("project"))
            return m_saving->createProject(fields);
        if (kind == QLatin1String("folder"))
            return m_saving->createFolder(fields);
        return m_saving->createContext(fields);
    }

    static QVariantMap recordOf(const QString &kind, const QVariantMap &fields)
    {
        if (kind == QLatin1String("task"))
            return NewObjectSave::taskRecord(fields);
        if (kind == QLatin1String("project"))
            return NewObjectSave::projectRecord(fields);
        if (kind == QLatin1String("folder"))
            return NewObjectSave::folderRecord(fields);
        return NewObjectSave::contextRecord(fields);
    }

    // The store's signal of the kind's new object.
    QSignalSpy *added(const QString &kind) const
    {
        DatabaseHandler *store = StoreFixture::store();
        if (kind == QLatin1String("task"))
            return new QSignalSpy(store, &DatabaseHandler::taskAdded);
        if (kind == QLatin1String("context"))
            return new QSignalSpy(store, &DatabaseHandler::contextAdded);
        return new QSignalSpy(store, &DatabaseHandler::projectAdded);
    }

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        // Dropped first, so the old NewObjectSave is never left holding the handlers that the next
        // lines replace.
        m_saving.reset();
        StoreFixture::renew(m_store);
        m_tasks = std::make_unique<TaskHandler>();
        m_projects = std::make_unique<ProjectHandler>();
        m_contexts = std::make_unique<ContextHandler>();
        m_saving = std::make_unique<NewObjectSave>();
        m_saving->setProperty("tasks", QVariant::fromValue(m_tasks.get()));
        m_saving->setProperty("projects", QVariant::fromValue(m_projects.get()));
        m_saving->setProperty("contexts", QVariant::fromValue(m_contexts.get()));
    }

    // Each kind's record holds only its keys: the name and the memo trimmed,
    // the dates only where set; the store takes it.
    void records_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QVariantMap>("fields");
        QTest::addColumn<QVariantMap>("record");

        // Expects the name and memo trimmed, an empty context kept as an empty string, and no
        // Start key for the null start.
        QTest::newRow("task with a due date")
            << "task"_q
            << QVariantMap{{"name"_q, "  Buy twine \n"_q}, {"memo"_q, "Green "_q}, {"projectId"_q, "<project>"_q},
                           {"contextId"_q, ""_q},          {"period"_q, "m;1"_q},  {"due"_q, wallClock(19, 23)},
                           {"start"_q, QVariant()}}
            << QVariantMap{{RecordKey::Name, "Buy twine"_q},   {RecordKey::Memo, "Green"_q},
                           {RecordKey::Parent, "<project>"_q}, {RecordKey::Context, ""_q},
                           {RecordKey::Period, "m;1"_q},       {RecordKey::Due, wallClock(19, 23)}};
        // parentFolderId becomes Parent and the given state is kept, with both dates set.
        QTest::newRow("completed project with both dates")
            << "project"_q << QVariantMap{{"name"_q, " Beehives "_q},         {"memo"_q, ""_q},
                                          {"parentFolderId"_q, "<folder>"_q}, {"contextId"_q, "<context>"_q},
                                          {"state"_q, CompletedObjectState},  {"start"_q, wallClock(18, 9)},
                                          {"due"_q, wallClock(20, 9)}}
            << QVariantMap{{RecordKey::Name, "Beehives"_q},          {RecordKey::Memo, ""_q},
                           {RecordKey::Parent, "<folder>"_q},        {RecordKey::Context, "<context>"_q},
                           {RecordKey::State, CompletedObjectState}, {RecordKey::Start, wallClock(18, 9)},
                           {RecordKey::Due, wallClock(20, 9)}};
        // A folder's record gains Folder set to true; its parentId becomes Parent.
        QTest::newRow("folder") << "folder"_q
                                << QVariantMap{{"name"_q, "Tools"_q}, {"memo"_q, " m"_q}, {"parentId"_q, "<folder>"_q}}
                                << QVariantMap{{RecordKey::Name, "Tools"_q},
                                               {RecordKey::Memo, "m"_q},
                                               {RecordKey::Folder, true},
                                               {RecordKey::Parent, "<folder>"_q}};
        QTest::newRow("context at the top")
            << "context"_q << QVariantMap{{"name"_q, "Shop"_q}, {"memo"_q, ""_q}, {"parentId"_q, ""_q}}
            << QVariantMap{{RecordKey::Name, "Shop"_q}, {RecordKey::Memo, ""_q}, {RecordKey::Parent, ""_q}};
    }

    void records()
    {
        QFETCH(QString, kind);
        QFETCH(QVariantMap, fields);
        QFETCH(QVariantMap, record);
        // The parents the rows name, made in the store.
        const QVariantMap parents{{"<folder>"_q, StoreFixture::createFolder("Garden"_q)},
                                  {"<project>"_q, StoreFixture::createProject("Bees"_q)},
                                  {"<context>"_q, StoreFixture::createContext("Home"_q)}};
        // Swaps the placeholders in both the fields and the expected record, so both carry the
        // same store IDs; any value whose text equals a placeholder is replaced.
        for (QVariantMap *map : {&fields, &record}) {
            for (auto it = map->begin(); it != map->end(); ++it) {
                if (parents.contains(it.value().toString()))
                    it.value() = parents.value(it.value().toString());
            }
        }

        // The record is built without storing and compared first; the create call then stores it.
        QCOMPARE(recordOf(kind, fields), record);
        QSignalSpy refused(m_saving.get(), &NewObjectSave::refused);
        QSignalSpy failed(m_saving.get(), &NewObjectSave::writeFailed);
        std::unique_ptr<QSignalSpy> stored(added(kind));
        QVERIFY(create(kind, fields));
        QCOMPARE(refused.count() + failed.count(), 0);
        QCOMPARE(stored->count(), 1);
        // The signal's first argument is read as a map and compared on the name alone.
        QCOMPARE(stored->at(0).at(0).toMap().value(RecordKey::Name), record.value(RecordKey::Name));
    }

    // A new task's chosen reminders are scheduled under the ID the store gave it.
    void taskRemindersScheduled()
    {
        // Holds the reminders file and is removed when the test ends.
        QTemporaryDir dir;
        // A fixed clock, 09:00 on the 1st, well before the due time on the 19th.
        const auto now = [] { return wallClock(1, 9); };
        // Names a bus connection this test never opens.
        NotificationManager notifications(dir.filePath(QStringLiteral("reminders.json")),
                                          QDBusConnection(QStringLiteral("no-bus")), now);
        TaskReminders reminders;
        reminders.setClock(now);
        reminders.setProperty("notifications", QVariant::fromValue(&notifications));
        // Only NotificationManager::Hour is chosen, so that is the one type expected back.
        reminders.setProperty("dueTypes", QVariantList{int(NotificationManager::Hour)});

        QVERIFY(m_saving->createTask({{"name"_q, "Sow"_q}, {"due"_q, wallClock(19, 23)}}, &reminders, 64));
        // The ID is read from the task handler after creation, since the popup's fields carry
        // none.
        const QVariantMap task{{RecordKey::Id, m_tasks->lastCreatedTaskId()}, {RecordKey::Due, wallClock(19, 23)}};
        QVERIFY(!task.value(RecordKey::Id).toString().isEmpty());
        QCOMPARE(reminders.scheduledAtDue(task), QVariantList{int(NotificationManager::Hour)});
    }

    // A refusal is said and nothing is stored.
    void refusals_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QVariantMap>("fields");
        QTest::addColumn<bool>("storeTakes");
        QTest::addColumn<QString>("message");

        // The expected text is the title, ": " and the message, as the refused handler below joins
        // them.
        QTest::newRow("task of blanks") << "task"_q << QVariantMap{{"name"_q, "   "_q}} << true
                                        << "Save Error: Please input task name."_q;
        QTest::newRow("task due before its start")
            << "task"_q << QVariantMap{{"name"_q, "Sow"_q}, {"start"_q, wallClock(20, 10)}, {"due"_q, wallClock(20, 9)}}
            << true << "Save Error: Due Date can't be earlier than Start Date. Please correct the dates."_q;
        QTest::newRow("project without a name")
            << "project"_q << QVariantMap{{"name"_q, ""_q}} << true << "Save Error: Please input project name."_q;
        QTest::newRow("folder of blanks")
            << "folder"_q << QVariantMap{{"name"_q, "\n"_q}} << true << "Save Error: Please input folder name."_q;
        QTest::newRow("context without a name")
            << "context"_q << QVariantMap{{"name"_q, " "_q}} << true << "Save Error: Please input context name."_q;
        QTest::newRow("task the store refuses")
            << "task"_q << QVariantMap{{"name"_q, "Sow"_q}} << false << "write error"_q;
        QTest::newRow("context the store refuses")
            << "context"_q << QVariantMap{{"name"_q, "Shop"_q}} << false << "write error"_q;
    }

    void refusals()
    {
        QFETCH(QString, kind);
        QFETCH(QVariantMap, fields);
        QFETCH(bool, storeTakes);
        QFETCH(QString, message);

        QStringList said;
        connect(m_saving.get(), &NewObjectSave::refused, this,
                [&](const QString &title, const QString &text) { said << title + ": "_q + text; });
        connect(m_saving.get(), &NewObjectSave::writeFailed, this, [&] { said << "write error"_q; });
        // With the store disconnected the write fails, so writeFailed is expected instead of
        // refused.
        if (!storeTakes)
            StoreFixture::store()->disconnectDatabase();
        std::unique_ptr<QSignalSpy> stored(added(kind));

        // Each row, refused or failed, makes create return false.
        QVERIFY(!create(kind, fields));
        QCOMPARE(said, QStringList({message}));
        QCOMPARE(stored->count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestNewObjectSave)
#include "tst_newobjectsave.moc"
