#include "databasehandler.h"
#include "datafilerescue.h"
#include "predefineddatahelper.h"
#include "testsupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

QByteArray fileDigest(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

} // namespace

// GIVEN the data folder removed while the program runs, THEN the user is
// offered to save the records into a new file when it is found and again
// before quitting, and is told where they went.
class TestDataFileRescue : public QObject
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
        m_store = std::make_unique<DatabaseHandler>(QStringLiteral("tst_data_file_rescue"));
        QVERIFY(m_store->connectDatabase(m_path));
        QVERIFY(m_store->createTask({{RecordKey::Name, QStringLiteral("Buy seeds")},
                                     {RecordKey::Parent, PredefinedDataHelper::DefaultZelvoBoxId}}));
        m_rescue = std::make_unique<DataFileRescue>(m_store.get());
    }

    void cleanup()
    {
        m_rescue.reset();
        m_store.reset();
    }

    // Nothing at stake: the quit goes through without a question.
    void quitGoesThroughWithTheFileInPlace()
    {
        QSignalSpy quitOffered(m_rescue.get(), &DataFileRescue::quitOffered);
        QVERIFY(!m_rescue->holdQuit());
        QCOMPARE(quitOffered.count(), 0);
    }

    void savingIsOfferedWhenFoundAndAgainAtQuit_data()
    {
        QTest::addColumn<bool>("copyPutBack");
        QTest::newRow("folder removed") << false;
        QTest::newRow("folder removed and a copy put back") << true;
    }

    void savingIsOfferedWhenFoundAndAgainAtQuit()
    {
        QFETCH(bool, copyPutBack);
        QSignalSpy saveOffered(m_rescue.get(), &DataFileRescue::saveOffered);
        QSignalSpy quitOffered(m_rescue.get(), &DataFileRescue::quitOffered);
        QSignalSpy saved(m_rescue.get(), &DataFileRescue::savedMessageRequested);
        QSignalSpy quitRequested(m_rescue.get(), &DataFileRescue::quitRequested);
        const QString copyPath = m_dir->filePath(QStringLiteral("copy.db"));
        QVERIFY(QFile::copy(m_path, copyPath));

        // WHEN the folder goes (and perhaps a copy comes back)
        QVERIFY(QDir(m_folder).removeRecursively());
        if (copyPutBack) {
            QVERIFY(QDir().mkpath(m_folder));
            QVERIFY(QFile::copy(copyPath, m_path));
        }
        const QByteArray atPath = fileDigest(m_path);

        // THEN saving is offered, in those words, once
        QTRY_COMPARE(saveOffered.count(), 1);
        const QString offer = saveOffered.first().at(1).toString();
        QVERIFY2(offer.contains(QStringLiteral("was removed or replaced")), qPrintable(offer));
        QVERIFY2(offer.contains(QDir::toNativeSeparators(m_path)), qPrintable(offer));
        QCOMPARE(offer.contains(QStringLiteral("left as it is")), copyPutBack);

        // WHEN the user declines and quits THEN the quit waits for an answer
        QVERIFY(m_rescue->holdQuit());
        QCOMPARE(quitOffered.count(), 1);
        QCOMPARE(quitRequested.count(), 0);

        // WHEN the answer is to save and quit THEN the records are saved, the
        // user is told where, and the quit goes on
        m_rescue->saveAndQuit();
        QCOMPARE(saved.count(), 1);
        QCOMPARE(quitRequested.count(), 1);
        const QString newPath = m_store->filePath();
        QCOMPARE(newPath == m_path, !copyPutBack);
        const QString told = saved.first().at(1).toString();
        QVERIFY2(told.contains(QDir::toNativeSeparators(newPath)), qPrintable(told));
        QCOMPARE(saved.first().at(2).toString(), QFileInfo(newPath).absolutePath());
        QCOMPARE(fileDigest(m_path) == atPath, copyPutBack);
        DatabaseHandler reader(QStringLiteral("tst_data_file_rescue_reader"));
        QVERIFY(reader.connectDatabase(newPath));
        QCOMPARE(reader.getTasksHash().keys(), m_store->getTasksHash().keys());

        // AND a later quit asks nothing
        QVERIFY(!m_rescue->holdQuit());
        QCOMPARE(quitOffered.count(), 1);
    }

    void quitWithoutSavingIsNotAskedAgain()
    {
        QSignalSpy quitRequested(m_rescue.get(), &DataFileRescue::quitRequested);
        QVERIFY(QDir(m_folder).removeRecursively());
        QTRY_VERIFY(m_store->isDataFileLost());
        QVERIFY(m_rescue->holdQuit());
        m_rescue->quitWithoutSaving();
        QCOMPARE(quitRequested.count(), 1);
        QVERIFY(!m_rescue->holdQuit());
    }

    // The file came back while the question was open: nothing is written
    // beside it, and the quit goes on.
    void fileBackBeforeTheAnswer()
    {
        QSignalSpy saved(m_rescue.get(), &DataFileRescue::savedMessageRequested);
        QSignalSpy quitRequested(m_rescue.get(), &DataFileRescue::quitRequested);
        const QString moved = m_dir->filePath(QStringLiteral("moved.db"));
        QVERIFY(QFile::rename(m_path, moved));
        QTRY_VERIFY(m_store->isDataFileLost());
        QVERIFY(m_rescue->holdQuit());
        QVERIFY(QFile::rename(moved, m_path));

        m_rescue->save();
        m_rescue->saveAndQuit();

        QCOMPARE(saved.count(), 0);
        QCOMPARE(quitRequested.count(), 1);
        QCOMPARE(m_store->filePath(), m_path);
        QCOMPARE(QDir(m_folder).entryList(QDir::Files), QStringList{QFileInfo(m_path).fileName()});
    }

    // A save that cannot be made says so and does not quit: the records stay.
    void failedSaveKeepsTheProgramRunning()
    {
        QSignalSpy message(m_rescue.get(), &DataFileRescue::messageRequested);
        QSignalSpy quitRequested(m_rescue.get(), &DataFileRescue::quitRequested);
        QVERIFY(QDir(m_folder).removeRecursively());
        // A file where the folder was: no folder can be made there.
        QFile blocker(m_folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QTRY_VERIFY(m_store->isDataFileLost());

        m_rescue->saveAndQuit();
        QCOMPARE(message.count(), 1);
        QVERIFY2(message.first().at(1).toString().contains(QStringLiteral("could not be written")),
                 qPrintable(message.first().at(1).toString()));
        QCOMPARE(quitRequested.count(), 0);
        QVERIFY(m_rescue->holdQuit());
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder;
    QString m_path;
    std::unique_ptr<DatabaseHandler> m_store;
    std::unique_ptr<DataFileRescue> m_rescue;
};

QTEST_GUILESS_MAIN(TestDataFileRescue)
#include "tst_datafilerescue.moc"
