#include "databasehandler.h"
#include "datafilecheck.h"
#include "indexmismatch.h"
#include "predefineddatahelper.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// GIVEN the open data file, WHEN the full check runs (after the window shows,
// or at once when a write is refused as damage), THEN indexes that no longer
// match their rows are offered a repair that keeps a copy first and ends
// with the file checked again; a sound file is not talked about; damage the
// repair cannot mend is named with what to do, never with a restart.
class TestDataFileCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_path = TestSupport::copyTemplateDatabase(m_dir->path());
        QVERIFY(!m_path.isEmpty());
        m_store = std::make_unique<DatabaseHandler>(QStringLiteral("tst_data_file_check"));
        QVERIFY(m_store->connectDatabase(m_path));
        for (const QString &name : {QStringLiteral("Buy seeds"), QStringLiteral("Call")}) {
            QVERIFY(m_store->createTask(
                {{RecordKey::Name, name}, {RecordKey::Parent, PredefinedDataHelper::DefaultZelvoBoxId}}));
        }
    }

    void cleanup()
    {
        m_check.reset();
        m_store.reset();
    }

    void soundFileIsNotTalkedAbout()
    {
        makeCheck();
        m_check->start();
        QTRY_VERIFY(!m_check->isRunning());
        QCOMPARE(m_offered->count() + m_messages->count() + m_folderMessages->count(), 0);
    }

    void indexMismatchIsOfferedARepair_data()
    {
        QTest::addColumn<bool>("foundByAWrite");
        QTest::newRow("checked after the window shows") << false;
        QTest::newRow("checked when an edit is refused") << true;
    }

    void indexMismatchIsOfferedARepair()
    {
        QFETCH(bool, foundByAWrite);
        // GIVEN the file's index broken while the program was closed
        m_store->disconnectDatabase();
        QVERIFY(IndexMismatch::make(m_path));
        QVERIFY(m_store->connectDatabase(m_path));
        makeCheck();
        QVariantMap task = *m_store->getTasksHash().cbegin().value();
        task.insert(RecordKey::Name, QStringLiteral("Renamed"));

        // WHEN it is checked
        if (foundByAWrite) {
            QVERIFY(!m_store->updateTask(task));
            QCOMPARE(m_store->lastWriteError(), DatabaseHandler::WriteError::Damaged);
        } else {
            m_check->start();
        }

        // THEN the repair is offered, naming the file
        QTRY_COMPARE(m_offered->count(), 1);
        const QString offer = m_offered->first().at(1).toString();
        QVERIFY2(offer.contains(QDir::toNativeSeparators(m_path)), qPrintable(offer));
        QVERIFY2(offer.contains(QStringLiteral("copy")), qPrintable(offer));

        // WHEN the user agrees THEN a copy is kept, the file is checked again
        // and found whole, and the user is told where the copy is
        m_check->repair();
        QTRY_COMPARE(m_folderMessages->count(), 1);
        const QString told = m_folderMessages->first().at(1).toString();
        QVERIFY2(told.contains(QStringLiteral("was repaired")), qPrintable(told));
        const QStringList copies = QDir(m_dir->path()).entryList({QStringLiteral("*before-repair*")}, QDir::Files);
        QCOMPARE(copies.size(), 1);
        QVERIFY2(told.contains(copies.first()), qPrintable(told));
        QCOMPARE(m_folderMessages->first().at(2).toString(), m_dir->path());
        QCOMPARE(m_offered->count(), 1);
        QVERIFY(m_store->updateTask(task));
    }

    // Damage beyond the indexes (here a page overwritten while the program
    // runs) is named with what to do; no repair is offered.
    void otherDamageIsNamed()
    {
        makeCheck();
        QFile file(m_path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        constexpr int PageSize = 4096;
        QVERIFY(file.size() >= 3 * PageSize);
        QVERIFY(file.seek(file.size() - PageSize));
        QCOMPARE(file.write(QByteArray(PageSize, '\xA5')), qint64(PageSize));
        file.close();

        m_check->start();

        QTRY_COMPARE(m_folderMessages->count(), 1);
        const QString told = m_folderMessages->first().at(1).toString();
        QVERIFY2(told.contains(QStringLiteral("cannot repair")), qPrintable(told));
        QVERIFY2(told.contains(QStringLiteral("backup")), qPrintable(told));
        QCOMPARE(m_folderMessages->first().at(2).toString(), m_dir->path());
        QCOMPARE(m_offered->count(), 0);
    }

private:
    void makeCheck()
    {
        m_check = std::make_unique<DataFileCheck>(m_store.get());
        m_offered = std::make_unique<QSignalSpy>(m_check.get(), &DataFileCheck::repairOffered);
        m_messages = std::make_unique<QSignalSpy>(m_check.get(), &DataFileCheck::messageRequested);
        m_folderMessages = std::make_unique<QSignalSpy>(m_check.get(), &DataFileCheck::folderMessageRequested);
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
    std::unique_ptr<DatabaseHandler> m_store;
    std::unique_ptr<DataFileCheck> m_check;
    std::unique_ptr<QSignalSpy> m_offered;
    std::unique_ptr<QSignalSpy> m_messages;
    std::unique_ptr<QSignalSpy> m_folderMessages;
};

QTEST_GUILESS_MAIN(TestDataFileCheck)
#include "tst_datafilecheck.moc"
