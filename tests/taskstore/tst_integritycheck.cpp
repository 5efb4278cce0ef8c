#include "databasehandler.h"
#include "indexmismatch.h"
#include "integritycheck.h"
#include "predefineddatahelper.h"
#include "testsupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Outcome = IntegrityCheck::Outcome;

enum class Fixture { Sound, IndexMismatch, DamagedPage };

QByteArray fileDigest(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Garbage over the file's last page, where the task rows end up.
bool damageLastPage(const QString &path)
{
    constexpr int PageSize = 4096;
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || file.size() < 3 * PageSize)
        return false;
    return file.seek(file.size() - PageSize) && file.write(QByteArray(PageSize, '\xA5')) == PageSize;
}

} // namespace

Q_DECLARE_METATYPE(Fixture)

// GIVEN a data file, THEN the full check tells a sound file, one whose index
// no longer matches its rows (which the quick check at connecting lets
// through) and other damage apart; and the repair keeps a copy first and
// makes the file whole.
class TestIntegrityCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_path = TestSupport::copyTemplateDatabase(m_dir->path());
        QVERIFY(!m_path.isEmpty());
        DatabaseHandler store(QStringLiteral("tst_integrity_seed"));
        QVERIFY(store.connectDatabase(m_path));
        for (int i = 0; i < 30; ++i) {
            QVERIFY(store.createTask({{RecordKey::Name, QStringLiteral("Task %1").arg(i)},
                                      {RecordKey::Parent, PredefinedDataHelper::DefaultZelvoBoxId}}));
        }
    }

    void tellsTheKindOfDamage_data()
    {
        QTest::addColumn<Fixture>("fixture");
        QTest::addColumn<Outcome>("expected");
        QTest::newRow("sound file") << Fixture::Sound << Outcome::Sound;
        QTest::newRow("index entries do not match their rows") << Fixture::IndexMismatch << Outcome::IndexesOnly;
        QTest::newRow("a page overwritten") << Fixture::DamagedPage << Outcome::Damaged;
    }

    void tellsTheKindOfDamage()
    {
        QFETCH(Fixture, fixture);
        QFETCH(Outcome, expected);
        if (fixture == Fixture::IndexMismatch)
            QVERIFY(IndexMismatch::make(m_path));
        if (fixture == Fixture::DamagedPage)
            QVERIFY(damageLastPage(m_path));
        const QByteArray before = fileDigest(m_path);

        QStringList problems;
        QCOMPARE(IntegrityCheck::check(m_path, &problems), expected);
        QCOMPARE(problems.isEmpty(), expected == Outcome::Sound);
        QCOMPARE(fileDigest(m_path), before);

        // The same off the caller's thread.
        IntegrityCheck check;
        QSignalSpy finished(&check, &IntegrityCheck::finished);
        QVERIFY(check.start(m_path));
        QVERIFY(!check.start(m_path));
        QVERIFY(finished.wait(30000));
        QVERIFY(!check.isRunning());
        QCOMPARE(check.outcome(), expected);
        QCOMPARE(check.problems(), problems);
    }

    void missingFileIsUnreadable()
    {
        QStringList problems;
        QCOMPARE(IntegrityCheck::check(m_dir->filePath(QStringLiteral("none.db")), &problems), Outcome::Unreadable);
    }

    // GIVEN the mismatch, WHEN the store opens the file THEN it opens (its
    // quick check passes) but an edit of a task is refused as damage; WHEN
    // the indexes are repaired THEN a copy of the file as it was stands
    // beside it, the check finds it sound and the edit is stored.
    void repairKeepsACopyAndMakesTheFileWhole()
    {
        QVERIFY(IndexMismatch::make(m_path));
        const QByteArray broken = fileDigest(m_path);
        DatabaseHandler store(QStringLiteral("tst_integrity_store"));
        QVERIFY(store.connectDatabase(m_path));
        QVariantMap task = *store.getTasksHash().cbegin().value();
        task.insert(RecordKey::Name, QStringLiteral("Renamed"));
        QVERIFY(!store.updateTask(task));
        QCOMPARE(store.lastWriteError(), DatabaseHandler::WriteError::Damaged);
        QVERIFY2(!store.lastWriteErrorString().contains(QStringLiteral("start it again")),
                 qPrintable(store.lastWriteErrorString()));

        const QString copy = store.repairIndexes();

        QVERIFY(!copy.isEmpty());
        QCOMPARE(QFileInfo(copy).absolutePath(), QFileInfo(m_path).absolutePath());
        QVERIFY2(QFileInfo(copy).fileName().contains(QStringLiteral("before-repair")), qPrintable(copy));
        QCOMPARE(fileDigest(copy), broken);
        QStringList problems;
        QCOMPARE(IntegrityCheck::check(m_path, &problems), Outcome::Sound);
        QVERIFY(store.updateTask(task));
        QCOMPARE(store.getTaskById(task.value(RecordKey::Id).toString())->value(RecordKey::Name),
                 QVariant(QStringLiteral("Renamed")));
        // A second repair keeps a copy of its own.
        const QString second = store.repairIndexes();
        QVERIFY(!second.isEmpty());
        QVERIFY(second != copy);
        QCOMPARE(fileDigest(copy), broken);
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

QTEST_GUILESS_MAIN(TestIntegrityCheck)
#include "tst_integritycheck.moc"
