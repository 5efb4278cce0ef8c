#include "databasehandler.h"
#include "helper.h"
#include "objectrecord.h"
#include "predefineddatahelper.h"
#include "rowdates.h"
#include "settings.h"
#include "settingsfile.h"
#include "storedrows.h"
#include "testsupport.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

const QString InboxId = QStringLiteral("recent-inbox");

QVariantMap entry(const QString &id, const QString &name)
{
    return {{RecordKey::Id, id}, {RecordKey::Name, name}, {RecordKey::Parent, QString()}};
}

QStringList namesOf(const QVariantList &projects)
{
    QStringList names;
    for (const QVariant &project : projects)
        names.append(project.toMap().value(RecordKey::Name).toString());
    return names;
}

// A helper over the test's own store and settings.
class RecentHelper : public Helper
{
    Q_OBJECT

public:
    RecentHelper(DatabaseHandler *store, Settings *settings)
        : Helper(store, RowDates::instance(), PredefinedDataHelper::instance(), settings)
    {
    }
};

} // namespace

// The recent projects of the File menu name only projects that are still
// there: a project removed by the user, with its folder or by a sync, or gone
// from the file before the program starts, leaves the list, the inbox stays.
class TestRecentProjects : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void removedProjectsLeaveTheList_data();
    void removedProjectsLeaveTheList();
    void aListStoredEarlierIsCheckedWhenTheFileIsRead();
    void aStoreNotReadWholeDropsNothing();
    void recentProjectIsTheStoredRecord();

private:
    // The projects written into the file as an earlier run leaves them, the
    // store connected to it and the list naming them.
    void openStore();
    QString path() const { return m_dir->filePath(QStringLiteral("zelvo_data.db")); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<DatabaseHandler> m_store;
    SettingsFile m_settingsFile;
    std::unique_ptr<Settings> m_settings;
    QHash<QString, QString> m_ids;
};

void TestRecentProjects::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_settingsFile.isValid());
    PredefinedDataHelper::instance()->setZelvoBoxId(InboxId);
}

void TestRecentProjects::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(!TestSupport::copyTemplateDatabase(m_dir->path()).isEmpty());
    StoredRows rows(path());
    QVERIFY(rows.isOpen());
    m_ids.clear();
    m_ids.insert(QStringLiteral("Home"), rows.addFolder({{RecordKey::Name, QStringLiteral("Home")}}));
    m_ids.insert(QStringLiteral("Garden"),
                 rows.addProject({{RecordKey::Name, QStringLiteral("Garden")},
                                  {RecordKey::Parent, m_ids.value(QStringLiteral("Home"))}}));
    m_ids.insert(QStringLiteral("Kitchen"),
                 rows.addProject({{RecordKey::Name, QStringLiteral("Kitchen")},
                                  {RecordKey::Parent, m_ids.value(QStringLiteral("Home"))}}));
    m_ids.insert(QStringLiteral("Errands"), rows.addProject({{RecordKey::Name, QStringLiteral("Errands")}}));
    for (const QString &id : qAsConst(m_ids))
        QVERIFY(!id.isEmpty());
    m_settings = m_settingsFile.open();
    m_settings->setRecentProjects({entry(m_ids.value(QStringLiteral("Garden")), QStringLiteral("Garden")),
                                   entry(InboxId, QStringLiteral("Zelvo Box")),
                                   entry(m_ids.value(QStringLiteral("Errands")), QStringLiteral("Errands")),
                                   entry(m_ids.value(QStringLiteral("Kitchen")), QStringLiteral("Kitchen"))});
}

void TestRecentProjects::cleanup()
{
    m_store.reset();
    m_settings.reset();
    m_dir.reset();
}

void TestRecentProjects::openStore()
{
    m_store = std::make_unique<DatabaseHandler>(QStringLiteral("recent_projects_test"));
    QVERIFY(m_store->connectDatabase(path()));
}

void TestRecentProjects::removedProjectsLeaveTheList_data()
{
    QTest::addColumn<QString>("removal");
    QTest::addColumn<QStringList>("left");

    const QStringList garden{QStringLiteral("Zelvo Box"), QStringLiteral("Errands"), QStringLiteral("Kitchen")};
    QTest::newRow("removed by the user") << QStringLiteral("user") << QStringList(garden);
    QTest::newRow("removed with its folder")
        << QStringLiteral("folder") << QStringList{QStringLiteral("Zelvo Box"), QStringLiteral("Errands")};
    QTest::newRow("removed by a sync, found when the list is shown")
        << QStringLiteral("sync records") << QStringList(garden);
    QTest::newRow("removed by a sync that reloads the store") << QStringLiteral("sync reload") << QStringList(garden);
}

void TestRecentProjects::removedProjectsLeaveTheList()
{
    QFETCH(QString, removal);
    QFETCH(QStringList, left);

    openStore();
    RecentHelper helper(m_store.get(), m_settings.get());
    QCOMPARE(m_settings->recentProjects().size(), 4);

    const QString garden = m_ids.value(QStringLiteral("Garden"));
    if (removal == QLatin1String("user") || removal == QLatin1String("folder")) {
        const QString id = removal == QLatin1String("user") ? garden : m_ids.value(QStringLiteral("Home"));
        QVariantMap record = *m_store->getProjectById(id);
        record.remove(RecordKey::Children);
        record.remove(RecordKey::Level);
        record.insert(RecordKey::State, DeletedObjectState);
        QVERIFY(m_store->updateProject(record));
    } else {
        // What a sync leaves: the row marked removed in the file, then the
        // store told of that record, or told to read everything again.
        StoredRows rows(path(), StoredRows::Origin::Synchronisation);
        QVERIFY(
            rows.execute(QStringLiteral("UPDATE project SET state = ? WHERE id = ?"), {DeletedObjectState, garden}));
        if (removal == QLatin1String("sync records")) {
            m_store->updateProjectsCache({garden});
            QCOMPARE(m_settings->recentProjects().size(), 4);
            helper.forgetRemovedRecentProjects();
        } else {
            m_store->reloadDatabase();
        }
    }
    QCOMPARE(namesOf(m_settings->recentProjects()), left);
    // Stored as well: the next start reads the shorter list.
    QCOMPARE(namesOf(m_settingsFile.open()->recentProjects()), left);
}

void TestRecentProjects::aListStoredEarlierIsCheckedWhenTheFileIsRead()
{
    // Gone from the file since the list was stored: one row removed by a
    // sync, one no longer there at all.
    {
        StoredRows rows(path(), StoredRows::Origin::Synchronisation);
        QVERIFY(rows.execute(QStringLiteral("UPDATE project SET state = ? WHERE id = ?"),
                             {DeletedObjectState, m_ids.value(QStringLiteral("Errands"))}));
        QVERIFY(
            rows.execute(QStringLiteral("DELETE FROM project WHERE id = ?"), {m_ids.value(QStringLiteral("Kitchen"))}));
    }
    m_store = std::make_unique<DatabaseHandler>(QStringLiteral("recent_projects_test"));
    RecentHelper helper(m_store.get(), m_settings.get());
    // Before the file is read nothing is known to be gone.
    QCOMPARE(m_settings->recentProjects().size(), 4);
    QSignalSpy changes(m_settings.get(), &Settings::recentProjectsChanged);
    QVERIFY(m_store->connectDatabase(path()));
    QCOMPARE(changes.count(), 1);
    const QStringList left{QStringLiteral("Garden"), QStringLiteral("Zelvo Box")};
    QCOMPARE(namesOf(m_settings->recentProjects()), left);
    QCOMPARE(namesOf(m_settingsFile.open()->recentProjects()), left);
}

void TestRecentProjects::aStoreNotReadWholeDropsNothing()
{
    // A file that cannot be opened: the store holds no project at all.
    m_store = std::make_unique<DatabaseHandler>(QStringLiteral("recent_projects_test"));
    QVERIFY(!m_store->connectDatabase(m_dir->filePath(QStringLiteral("missing.db"))));
    RecentHelper helper(m_store.get(), m_settings.get());
    helper.forgetRemovedRecentProjects();
    QCOMPARE(m_settings->recentProjects().size(), 4);
    QVERIFY(helper.recentProject(m_ids.value(QStringLiteral("Garden"))).isEmpty());
    QCOMPARE(m_settings->recentProjects().size(), 4);
}

void TestRecentProjects::recentProjectIsTheStoredRecord()
{
    openStore();
    RecentHelper helper(m_store.get(), m_settings.get());
    const QString errands = m_ids.value(QStringLiteral("Errands"));
    QCOMPARE(helper.recentProject(errands).value(RecordKey::Id).toString(), errands);

    // Gone while the menu was open: no record, and the entry leaves the list.
    StoredRows rows(path(), StoredRows::Origin::Synchronisation);
    QVERIFY(rows.execute(QStringLiteral("UPDATE project SET state = ? WHERE id = ?"), {DeletedObjectState, errands}));
    m_store->updateProjectsCache({errands});
    QVERIFY(helper.recentProject(errands).isEmpty());
    QCOMPARE(namesOf(m_settings->recentProjects()),
             (QStringList{QStringLiteral("Garden"), QStringLiteral("Zelvo Box"), QStringLiteral("Kitchen")}));
}

QTEST_GUILESS_MAIN(TestRecentProjects)

#include "tst_recentprojects.moc"
