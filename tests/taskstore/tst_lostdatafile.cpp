#include "databasehandler.h"
#include "predefineddatahelper.h"
#include "testsupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using WriteError = DatabaseHandler::WriteError;

enum class Loss {
    FileRemoved,
    FolderRemoved,
    // Removed, then made again empty by the user.
    FolderMadeAgain,
    // Removed, then a copy of the file put back at its path.
    CopyPutBack,
    // Another file renamed over it.
    Replaced,
};

QByteArray fileDigest(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Every object by its ID: name, parent, context and state, as a store reads them.
QMap<QString, QVariantList> objectsOf(const DatabaseHandler &store)
{
    QMap<QString, QVariantList> objects;
    for (const QVariantMap *object : store.getAllObjects()) {
        objects.insert(object->value(RecordKey::Id).toString(),
                       {object->value(RecordKey::Name), object->value(RecordKey::Parent),
                        object->value(RecordKey::Context), object->value(RecordKey::State)});
    }
    return objects;
}

} // namespace

Q_DECLARE_METATYPE(Loss)

// GIVEN a store whose file is removed or replaced while it is open, WHEN a
// write comes, THEN it is refused for that reason in those words; and WHEN
// the user agrees to save, THEN every record goes into a new file, which the
// store goes on with, and a file found at the path is never written over.
class TestLostDataFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_folder = m_dir->filePath(QStringLiteral("data"));
        QVERIFY(QDir().mkpath(m_folder));
        m_path = TestSupport::copyTemplateDatabase(m_folder);
        QVERIFY(!m_path.isEmpty());
    }

    void recordsGoIntoANewFile_data()
    {
        QTest::addColumn<Loss>("loss");
        QTest::addColumn<bool>("besidePath");

        QTest::newRow("file removed") << Loss::FileRemoved << false;
        QTest::newRow("folder removed") << Loss::FolderRemoved << false;
        QTest::newRow("folder removed and made again empty") << Loss::FolderMadeAgain << false;
        QTest::newRow("a copy put back at the path") << Loss::CopyPutBack << true;
        QTest::newRow("another file renamed over it") << Loss::Replaced << true;
    }

    void recordsGoIntoANewFile()
    {
        QFETCH(Loss, loss);
        QFETCH(bool, besidePath);

        // GIVEN a store with a folder, a project, a context and tasks
        DatabaseHandler store(QStringLiteral("tst_lost_data_file"));
        QVERIFY(store.connectDatabase(m_path));
        QVERIFY(store.createProject({{RecordKey::Name, QStringLiteral("Home")}, {RecordKey::Folder, true}}));
        const QString folderId = store.getProjectsHash().keys().first();
        QVERIFY(store.createProject({{RecordKey::Name, QStringLiteral("Garden")}, {RecordKey::Parent, folderId}}));
        QVERIFY(store.createContext({{RecordKey::Name, QStringLiteral("Errands")}}));
        const QString contextId = store.getContextsHash().keys().first();
        for (const QString &name :
             {QStringLiteral("Buy seeds"), QStringLiteral("Two\nlines"), QStringLiteral("Call")}) {
            QVERIFY(store.createTask({{RecordKey::Name, name},
                                      {RecordKey::Parent, PredefinedDataHelper::DefaultZelvoBoxId},
                                      {RecordKey::Context, contextId}}));
        }
        const QString copyPath = m_dir->filePath(QStringLiteral("copy.db"));
        QVERIFY(QFile::copy(m_path, copyPath));
        const QMap<QString, QVariantList> before = objectsOf(store);
        QSignalSpy lostChanged(&store, &DatabaseHandler::dataFileLostChanged);

        // WHEN the file goes while the store has it open
        switch (loss) {
        case Loss::FileRemoved:
            QVERIFY(QFile::remove(m_path));
            break;
        case Loss::FolderRemoved:
            QVERIFY(QDir(m_folder).removeRecursively());
            break;
        case Loss::FolderMadeAgain:
            QVERIFY(QDir(m_folder).removeRecursively());
            QVERIFY(QDir().mkpath(m_folder));
            break;
        case Loss::CopyPutBack:
            QVERIFY(QFile::remove(m_path));
            QVERIFY(QFile::copy(copyPath, m_path));
            break;
        case Loss::Replaced:
            QVERIFY(::rename(QFile::encodeName(copyPath).constData(), QFile::encodeName(m_path).constData()) == 0);
            break;
        }
        const QByteArray atPathBefore = fileDigest(m_path);

        // THEN a write is refused, saying so, and the records stay as they were
        QVERIFY(!store.createTask({{RecordKey::Name, QStringLiteral("Water the beds")},
                                   {RecordKey::Parent, PredefinedDataHelper::DefaultZelvoBoxId}}));
        QCOMPARE(store.lastWriteError(), WriteError::FileGone);
        QVERIFY2(store.lastWriteErrorString().contains(QStringLiteral("was removed or replaced")),
                 qPrintable(store.lastWriteErrorString()));
        QVERIFY(store.isDataFileLost());
        QVERIFY(lostChanged.count() >= 1);
        QCOMPARE(objectsOf(store), before);

        // WHEN the user agrees to save
        const QString saved = store.saveIntoNewFile();

        // THEN the new file takes the path when it is free, else goes beside
        // whatever stands there, which is left as it was
        QVERIFY(!saved.isEmpty());
        if (besidePath) {
            QVERIFY2(saved != m_path, qPrintable(saved));
            QCOMPARE(QFileInfo(saved).absolutePath(), QFileInfo(m_path).absolutePath());
            QVERIFY2(QFileInfo(saved).fileName().contains(QStringLiteral("recovered")), qPrintable(saved));
            QCOMPARE(fileDigest(m_path), atPathBefore);
        } else {
            QCOMPARE(saved, m_path);
        }
        QVERIFY(!store.isDataFileLost());
        QCOMPARE(store.filePath(), saved);
        QCOMPARE(store.isSavedAside(), besidePath);
        QCOMPARE(QDir(m_folder).entryList(QDir::Files).filter(QStringLiteral("zelvora-save")), QStringList());

        // AND it holds every record, and the store writes into it from now on
        QVERIFY(store.createTask({{RecordKey::Name, QStringLiteral("Water the beds")},
                                  {RecordKey::Parent, PredefinedDataHelper::DefaultZelvoBoxId}}));
        QCOMPARE(store.lastWriteError(), WriteError::None);
        const QMap<QString, QVariantList> after = objectsOf(store);
        QCOMPARE(after.size(), before.size() + 1);
        DatabaseHandler reader(QStringLiteral("tst_lost_data_file_reader"));
        QVERIFY(reader.connectDatabase(saved));
        QCOMPARE(objectsOf(reader), after);
        if (besidePath)
            QCOMPARE(fileDigest(m_path), atPathBefore);
        QCOMPARE(QFileInfo(saved).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    }

    // The folder's watch finds the loss before any write, and a file moved
    // back in place is taken as found again.
    void lossIsFoundWithoutAWrite()
    {
        DatabaseHandler store(QStringLiteral("tst_lost_data_file"));
        QVERIFY(store.connectDatabase(m_path));
        QSignalSpy lostChanged(&store, &DatabaseHandler::dataFileLostChanged);
        const QString moved = m_dir->filePath(QStringLiteral("moved.db"));

        QVERIFY(QFile::rename(m_path, moved));
        QTRY_VERIFY(store.isDataFileLost());

        QVERIFY(QFile::rename(moved, m_path));
        QTRY_VERIFY(!store.isDataFileLost());
        QCOMPARE(lostChanged.count(), 2);
        QVERIFY(store.createContext({{RecordKey::Name, QStringLiteral("Errands")}}));
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder;
    QString m_path;
};

QTEST_GUILESS_MAIN(TestLostDataFile)
#include "tst_lostdatafile.moc"
