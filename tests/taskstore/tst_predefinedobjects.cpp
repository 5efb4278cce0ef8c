/*
 * Tests how PredefinedDataHelper creates the predefined folders and demo contexts through the
 * shared DatabaseHandler and records their IDs in predefined_objects.ini. Before each test, init
 * connects the store to a fresh template copy, empties the ini and sets the locale to en_US;
 * cleanup disconnects the store. The ini holds "predefined_ids", a comma list that begins with an
 * empty part, with folder IDs first and then context IDs, plus numbered keys naming some of them.
 * Further tests cover re-keying by the synchronisation, inserts refused by a trigger and a
 * disconnected store.
 */
#include "databasecore.h"
#include "databasehandler.h"
#include "predefineddatahelper.h"
#include "syncdatabasehandler.h"
#include "testsupport.h"

#include <QSettings>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The names are listed in the order their IDs are expected in predefined_ids.
const QStringList EnglishFolders{QStringLiteral("Business"), QStringLiteral("Personal"),
                                 QStringLiteral("Side projects")};
const QStringList RussianFolders{QStringLiteral("Работа"), QStringLiteral("Личное"), QStringLiteral("Сайд-проекты")};
const QStringList EnglishContexts{QStringLiteral("@home (demo context)"),
                                  QStringLiteral("@office (demo context)"),
                                  QStringLiteral("@garage (demo context)"),
                                  QStringLiteral("In the morning (demo context)"),
                                  QStringLiteral("If I have some time (demo context)"),
                                  QStringLiteral("Online (demo context)")};
const QStringList RussianContexts{QStringLiteral("Дома (демо-контекст)"),
                                  QStringLiteral("В офисе (демо-контекст)"),
                                  QStringLiteral("В гараже (демо-контекст)"),
                                  QStringLiteral("С утра (демо-контекст)"),
                                  QStringLiteral("Если есть свободное время (демо-контекст)"),
                                  QStringLiteral("В сети (демо-контекст)")};

} // namespace

// GIVEN the application's store on a template copy and an empty
// "predefined_objects.ini", WHEN the pages ask for the predefined folders and
// demo contexts, THEN they are created in the locale's language and recorded
// under the IDs they were written with.
class TestPredefinedObjects : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Test mode points AppDataLocation at a test-only folder, so the ini written here never
        // touches the user's real settings.
        QStandardPaths::setTestModeEnabled(true);
        ObjectRecords::registerMetaTypes();
        m_iniPath = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
            + QStringLiteral("/predefined_objects.ini");
    }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_path = TestSupport::copyTemplateDatabase(m_dir->path());
        QVERIFY(!m_path.isEmpty());
        QVERIFY(store()->connectDatabase(m_path));
        // The ini is cleared and synced on disk so no IDs or flags carry over from an earlier
        // test.
        QSettings ini(m_iniPath, QSettings::IniFormat);
        ini.clear();
        ini.sync();
        // The helper is a singleton, so the locale set by namesFollowTheLocale is reset here.
        helper()->setLocaleName(QStringLiteral("en_US"));
    }

    void cleanup() { store()->disconnectDatabase(); }

    void namesFollowTheLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QStringList>("contexts");
        QTest::newRow("Russian in Russia") << "ru_RU" << RussianFolders << RussianContexts;
        // Only ru_RU gives Russian names; ru_UA and a bare ru fall back to English.
        QTest::newRow("Russian in Ukraine") << "ru_UA" << EnglishFolders << EnglishContexts;
        QTest::newRow("Russian without a country") << "ru" << EnglishFolders << EnglishContexts;
        QTest::newRow("English") << "en_US" << EnglishFolders << EnglishContexts;
        QTest::newRow("German") << "de_DE" << EnglishFolders << EnglishContexts;
    }

    void namesFollowTheLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, folders);
        QFETCH(QStringList, contexts);
        helper()->setLocaleName(locale);

        helper()->createPredefinedFolders();
        helper()->createPredefinedContexts();

        const QStringList ids = recordedIds();
        // Nine IDs in all: three folders followed by six contexts.
        QCOMPARE(ids.size(), 9);
        QStringList names;
        for (const QString &id : ids.mid(0, 3)) {
            const QVariantMap *folder = store()->getProjectById(id);
            QVERIFY(folder);
            QVERIFY(folder->value(RecordKey::Folder).toBool());
            names << folder->value(RecordKey::Name).toString();
        }
        QCOMPARE(names, folders);
        names.clear();
        for (const QString &id : ids.mid(3)) {
            const QVariantMap *context = store()->getContextById(id);
            QVERIFY(context);
            names << context->value(RecordKey::Name).toString();
        }
        QCOMPARE(names, contexts);
    }

    void foldersAreRecordedOnAFreshFile()
    {
        QVERIFY(!helper()->predefinedFoldersCreated());
        helper()->createPredefinedFolders();

        QVERIFY(helper()->predefinedFoldersCreated());
        QVERIFY(!helper()->predefinedContextsCreated());
        QSettings ini(m_iniPath, QSettings::IniFormat);
        const QStringList parts = ini.value(QStringLiteral("predefined_ids")).toString().split(QLatin1Char(','));
        // Three folder IDs after the leading comma, as in ",id1,id2,id3", split into four parts,
        // the first of them empty.
        QCOMPARE(parts.size(), 4);
        QCOMPARE(parts.first(), QString()); // the list starts with ","
        QCOMPARE(ini.value(QStringLiteral("1")).toString(), parts.at(1));
        QCOMPARE(ini.value(QStringLiteral("2")).toString(), parts.at(2));
        // Only the first two folders get a numbered key; the third is recorded in the list alone.
        QVERIFY(!ini.contains(QStringLiteral("3")));
        QCOMPARE(store()->getProjectById(parts.at(1))->value(RecordKey::Name).toString(), QStringLiteral("Business"));
    }

    void contextsAreAppendedAfterTheFolders()
    {
        helper()->createPredefinedFolders();
        const QStringList folderIds = recordedIds();
        helper()->createPredefinedContexts();

        QVERIFY(helper()->predefinedContextsCreated());
        const QStringList ids = recordedIds();
        QCOMPARE(ids.size(), 9);
        QCOMPARE(ids.mid(0, 3), folderIds);
        QSettings ini(m_iniPath, QSettings::IniFormat);
        // The keys do not follow list order: the third context (@garage) is stored under "303" and
        // the fourth under "302", as the check below confirms.
        const QStringList keys{QStringLiteral("300"), QStringLiteral("301"), QStringLiteral("303"),
                               QStringLiteral("302"), QStringLiteral("304"), QStringLiteral("305")};
        for (int i = 0; i < keys.size(); ++i)
            QCOMPARE(ini.value(keys.at(i)).toString(), ids.at(3 + i));
        QCOMPARE(
            store()->getContextById(ini.value(QStringLiteral("303")).toString())->value(RecordKey::Name).toString(),
            QStringLiteral("@garage (demo context)"));
    }

    void ownFolderOfTheSameNameIsNeverRecordedOrReKeyed()
    {
        // Objects with the predefined names are made first under the test's own IDs; the helper
        // must create new objects beside them rather than adopt these.
        QVERIFY(store()->createProject({{RecordKey::Id, QStringLiteral("mine")},
                                        {RecordKey::Name, QStringLiteral("Business")},
                                        {RecordKey::Folder, true}}));
        QVERIFY(store()->createContext(
            {{RecordKey::Id, QStringLiteral("my-home")}, {RecordKey::Name, QStringLiteral("@home (demo context)")}}));
        helper()->createPredefinedFolders();
        helper()->createPredefinedContexts();

        QSettings ini(m_iniPath, QSettings::IniFormat);
        const QString business = ini.value(QStringLiteral("1")).toString();
        const QString home = ini.value(QStringLiteral("300")).toString();
        QVERIFY(business != QLatin1String("mine"));
        QVERIFY(home != QLatin1String("my-home"));
        QVERIFY(!recordedIds().contains(QStringLiteral("mine")));
        QVERIFY(!recordedIds().contains(QStringLiteral("my-home")));

        // The synchronisation re-keys what the file names, and nothing else.
        SyncDatabaseHandler sync;
        QVERIFY(sync.connectDatabase(m_path));
        QVERIFY(sync.beginTransaction());
        QVERIFY(sync.updatePredefinedFolder(business, QStringLiteral("server-business")));
        QVERIFY(sync.updatePredefinedContext(home, QStringLiteral("server-home")));
        QVERIFY(sync.commitChanges());
        // The sync getters return a record the caller owns, hence the scoped pointers; the old
        // recorded ID must no longer be found.
        QScopedPointer<QVariantMap> mine(sync.getProjectById(QStringLiteral("mine")));
        QVERIFY(mine);
        QCOMPARE(mine->value(RecordKey::Name).toString(), QStringLiteral("Business"));
        QCOMPARE(mine->value(RecordKey::Local).toInt(), 1);
        QVERIFY(QScopedPointer<QVariantMap>(sync.getContextById(QStringLiteral("my-home"))));
        QVERIFY(QScopedPointer<QVariantMap>(sync.getProjectById(QStringLiteral("server-business"))));
        QVERIFY(!QScopedPointer<QVariantMap>(sync.getProjectById(business)));
    }

    void refusedObjectIsNotRecorded()
    {
        // The trigger aborts only the insert of "Personal", so the helper goes on to "Side
        // projects": two IDs are recorded, there is no key "2", and the flag is still set because
        // some folders were written.
        QVERIFY(store()->core()->executeQuery(
            QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON project WHEN NEW.name = 'Personal'"
                           " BEGIN SELECT RAISE(ABORT, 'refused'); END")));
        helper()->createPredefinedFolders();

        QSettings ini(m_iniPath, QSettings::IniFormat);
        QVERIFY(!ini.contains(QStringLiteral("2")));
        const QStringList ids = recordedIds();
        QCOMPARE(ids.size(), 2);
        QCOMPARE(ini.value(QStringLiteral("1")).toString(), ids.first());
        QCOMPARE(store()->getProjectById(ids.at(1))->value(RecordKey::Name).toString(),
                 QStringLiteral("Side projects"));
        QVERIFY(helper()->predefinedFoldersCreated());
    }

    void nothingWrittenLeavesTheFlagUnset()
    {
        // Every context insert is refused, so nothing is recorded and the flag stays unset.
        QVERIFY(store()->core()->executeQuery(QStringLiteral(
            "CREATE TRIGGER refuse BEFORE INSERT ON context BEGIN SELECT RAISE(ABORT, 'refused'); END")));
        helper()->createPredefinedContexts();
        QVERIFY(!helper()->predefinedContextsCreated());
        QVERIFY(recordedIds().isEmpty());
    }

    void disconnectedStoreWritesNothing()
    {
        store()->disconnectDatabase();
        helper()->createPredefinedFolders();
        helper()->createPredefinedContexts();
        QVERIFY(!helper()->predefinedFoldersCreated());
        QVERIFY(!helper()->predefinedContextsCreated());
        // With no connection, not even the list or the flags are written, so the ini has no keys
        // at all.
        QVERIFY(QSettings(m_iniPath, QSettings::IniFormat).allKeys().isEmpty());
    }

private:
    // Both are application-wide singletons, so the state each test leaves behind is reset in init.
    static DatabaseHandler *store() { return DatabaseHandler::instance(); }
    static PredefinedDataHelper *helper() { return PredefinedDataHelper::instance(); }

    // The IDs of predefined_ids without the empty first part.
    QStringList recordedIds() const
    {
        QSettings ini(m_iniPath, QSettings::IniFormat);
        QStringList ids = ini.value(QStringLiteral("predefined_ids")).toString().split(QLatin1Char(','));
        // Drops the empty part before the first comma. With no list stored, split gives [""], and
        // removing it leaves an empty list, which the tests that expect no IDs rely on.
        ids.removeFirst();
        return ids;
    }

    // Set once in initTestCase, after test mode has been enabled.
    QString m_iniPath;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

QTEST_GUILESS_MAIN(TestPredefinedObjects)
#include "tst_predefinedobjects.moc"
