/*
 * Exercises DatabaseHandler, which loads projects, contexts and tasks from an SQLite file into
 * cached QVariantMap records and writes changes back with signals. Each test works on a fresh copy
 * of a template database. init copies the template into a temporary directory and opens a second
 * connection, m_seed, through which seed, seedProject and seedTask write rows and scalar reads
 * them back. It also builds the store with a fixed clock, so stamped timestamps equal Now. Tests
 * connect the store, act on it, then check the file through m_seed, the cache through the store's
 * getters and the signals through QSignalSpy; compareWithOwnLoad builds a second handler on the
 * same file as the reference for loads fed by a StorePrefetch.
 */
#include "databasecore.h"
#include "databasehandler.h"
#include "predefineddatahelper.h"
#include "seedconnection.h"
#include "storeprefetch.h"
#include "storetestdata.h"
#include "testsupport.h"

#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <limits>

namespace {

using namespace StoreTestData;

// Identifiers of pseudo projects from PredefinedDataHelper: a fresh template's project tree shows
// only OneStepActions, and Inbox serves as a task parent without any seeded project row.
const QString OneStepActions = PredefinedDataHelper::DefaultOneStepActionsId;
const QString Inbox = PredefinedDataHelper::DefaultZelvoBoxId;

// Task and project dates are stored as whole seconds since the epoch, so seeded due values and
// expected column values are built with this.
qint64 seconds(const QDateTime &date)
{
    return date.toSecsSinceEpoch();
}

} // namespace

// GIVEN a copy of the template seeded with rows, WHEN the store opens it and
// writes, THEN the database, the cache and the signals agree.
class TestDatabaseHandler : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before every other slot, so whatever ObjectRecords registers is in place before
    // any spy records a signal argument or any data row is fetched.
    void initTestCase() { ObjectRecords::registerMetaTypes(); }

    // Runs before each test function and each data row, so every case starts from an untouched
    // copy of the template in a new temporary directory; replacing m_dir deletes the previous
    // case's directory and its file.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        // An empty path means the copy failed; the check stops the case before the store is
        // pointed at nothing.
        m_path = TestSupport::copyTemplateDatabase(m_dir->path());
        QVERIFY(!m_path.isEmpty());
        // m_seed is a separate connection to the same file: rows it writes reach the store only
        // through the store's own reads, and its reads show only what the store has committed.
        m_seed = SeedConnection::open(m_path);
        QVERIFY(m_seed.isOpen());
        m_store = std::make_unique<DatabaseHandler>(QStringLiteral("tst_store"));
        // With the fixed clock every stamp the store writes is Now, which the tests compare stored
        // timestamps against.
        m_store->setClock(fixedClock());
    }

    // The store is destroyed before the seed connection closes; the temporary directory itself
    // lives until the next init replaces m_dir or the test object goes away.
    void cleanup()
    {
        m_store.reset();
        SeedConnection::close(m_seed);
    }

    // Connection and loading

    void freshTemplateHoldsOnlyThePseudoEntries()
    {
        // Attached before connecting, so the single emission carrying true from a successful
        // connect is counted.
        QSignalSpy connected(m_store.get(), &DatabaseHandler::connectedChanged);
        QVERIFY(m_store->connectDatabase(m_path));
        QVERIFY(m_store->isConnected());
        QCOMPARE(connected.count(), 1);
        QCOMPARE(connected.first().first().toBool(), true);
        // The pseudo entries are not among getAllObjects; they appear only in the trees, one
        // project, OneStepActions, and one context named No context.
        QVERIFY(m_store->getAllObjects().isEmpty());
        QCOMPARE(idsOf(m_store->getProjectTree()), QStringList{OneStepActions});
        QCOMPARE(m_store->getContextTree().size(), 1);
        QCOMPARE(m_store->getContextTree().first()->value(QStringLiteral("NAME")).toString(),
                 QStringLiteral("No context"));
    }

    void onlyADatabaseFileOpens_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("missing file") << "missing.db" << QByteArray();
        QTest::newRow("empty file") << "empty.db" << QByteArray("");
        QTest::newRow("text file") << "notes.db" << QByteArray("not a database at all, just some words\n").repeated(64);
    }

    void onlyADatabaseFileOpens()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        const QString path = m_dir->filePath(name);
        // Only non-null content creates the file, so the missing-file row leaves the path absent.
        if (!content.isNull()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        QSignalSpy connected(m_store.get(), &DatabaseHandler::connectedChanged);
        // A failed connect emits no connectedChanged and leaves the store disconnected.
        QVERIFY(!m_store->connectDatabase(path));
        QVERIFY(!m_store->isConnected());
        QCOMPARE(connected.count(), 0);
        // Connecting must not create a missing file: afterwards the path exists exactly when the
        // row wrote it.
        QCOMPARE(QFile::exists(path), !content.isNull());
    }

    // The rows read ahead at start are filed as the store's own reading files
    // them, and never in place of what the file holds at the load.
    void loadingReadAheadRowsMatchesReadingTheFile_data()
    {
        // Picks what happens between the start of the read-ahead and the store's load of the file.
        QTest::addColumn<QString>("happening");
        QTest::newRow("nothing between the reading and the load") << "nothing";
        QTest::newRow("a task written after the reading started") << "write";
        QTest::newRow("the file was missing when the reading started") << "missing";
        QTest::newRow("another file read ahead") << "other file";
    }

    void loadingReadAheadRowsMatchesReadingTheFile()
    {
        QFETCH(QString, happening);
        // One context, a folder f holding project p, and a project with state 3 whose row must not
        // be loaded.
        seed(QStringLiteral("INSERT INTO context (id, name, parent, state, timestamp) VALUES ('c', 'c', '', 0, 1)"));
        seedProject(QStringLiteral("f"), QStringLiteral(""), true);
        seedProject(QStringLiteral("p"), QStringLiteral("f"), false);
        seedProject(QStringLiteral("p-removed"), QStringLiteral(""), false, 3);
        // Enough tasks for both halves of the reading, removed ones among them.
        const QDateTime today = QDateTime::fromSecsSinceEpoch(Now, Qt::UTC);
        // Forty tasks spread over parents, states, contexts, due days and repeats by residues of
        // i. For i = 0: t00 in Inbox, state 1, no context, due two days before today, period d;1.
        // For i = 11: t11 in p, state 2, context c, due one day before today, no period. Due
        // offsets run from -2 to +2 days, inside the days compareWithOwnLoad checks.
        for (int i = 0; i < 40; ++i) {
            seedTask(QStringLiteral("t%1").arg(i, 2, 10, QLatin1Char('0')), i % 3 ? QStringLiteral("p") : Inbox,
                     i % 7 == 0 ? 1 : (i % 11 == 0 ? 2 : 0), i % 2 ? QStringLiteral("c") : QString(),
                     seconds(today.addDays(i % 5 - 2)), i % 9 == 0 ? QStringLiteral("d;1") : QString());
        }

        std::unique_ptr<StorePrefetch> prefetch;
        // The seed connection is closed and the file renamed away, so the read-ahead starts on a
        // path with no file; the file is then put back and m_seed reopened before the store loads
        // it.
        if (happening == QLatin1String("missing")) {
            SeedConnection::close(m_seed);
            QVERIFY(QFile::rename(m_path, m_path + QStringLiteral(".away")));
            prefetch = std::make_unique<StorePrefetch>(m_path);
            QVERIFY(QFile::rename(m_path + QStringLiteral(".away"), m_path));
            m_seed = SeedConnection::open(m_path);
        } else if (happening == QLatin1String("other file")) {
            const QString other = TestSupport::copyTemplateDatabase(m_dir->path(), QStringLiteral("other.db"));
            QVERIFY(!other.isEmpty());
            prefetch = std::make_unique<StorePrefetch>(other);
        } else {
            prefetch = std::make_unique<StorePrefetch>(m_path);
        }
        // Only this case adds t-late after the read-ahead began; the load must still show it,
        // which is why the check below expects t-late exactly in the write case.
        if (happening == QLatin1String("write")) {
            // Waits for the reading's shared lock, if it holds one, to commit.
            QSqlQuery(m_seed).exec(QStringLiteral("PRAGMA busy_timeout = 60000"));
            seedTask(QStringLiteral("t-late"), QStringLiteral("p"), 0, {}, seconds(today));
        }

        // The store gets the read-ahead together with the path; in the other-file case the
        // read-ahead belongs to a different copy, whose rows must not stand in for this file's.
        QVERIFY(m_store->connectDatabase(m_path, prefetch.get()));
        // Checks the result against a store that loads the same file without any read-ahead.
        compareWithOwnLoad(today.date());
        QCOMPARE(m_store->getTasksHash().contains(QStringLiteral("t-late")), happening == QLatin1String("write"));
        // Some task falls due today: t02, in p with state 0 and a due offset of 2 % 5 - 2 = 0
        // days.
        QVERIFY(!m_store->getDayTasks(today.date()).isEmpty());
    }

    // The tasks are read in parts by row ID, however the IDs lie: every task
    // is filed once, in the file's order, whatever the number of parts.
    void readAheadInPartsFilesEveryTaskOnce_data()
    {
        QTest::addColumn<int>("parts");
        QTest::addColumn<QList<qint64>>("rowIds");
        // Whether the first and the last task share one ID: the later one stands.
        QTest::addColumn<bool>("sharedId");

        // Row IDs are 11 times each number from 1 to 60 that neither 3 nor 7 divides: 11, 22, 44,
        // 55, 88 and so on, 34 IDs in all with uneven gaps.
        QList<qint64> gaps;
        for (qint64 id = 1; id <= 60; ++id) {
            if (id % 3 && id % 7)
                gaps << id * 11;
        }
        QTest::newRow("two parts, row IDs with gaps") << 2 << gaps << false;
        QTest::newRow("three parts, row IDs with gaps") << 3 << gaps << false;
        // Cases where parts outnumber tasks, down to a single task and to none.
        QTest::newRow("more parts than tasks") << 8 << QList<qint64>{4, 5, 9} << false;
        QTest::newRow("one task") << 6 << QList<qint64>{42} << false;
        QTest::newRow("no tasks") << 3 << QList<qint64>{} << false;
        // Row IDs at both ends of the signed 64-bit range, at zero, and one negative ID in
        // between.
        QTest::newRow("row IDs from the lowest to the highest")
            << 5 << QList<qint64>{std::numeric_limits<qint64>::min(), -7, 0, 1, std::numeric_limits<qint64>::max()}
            << false;
        // 64 parts for the 34 gap IDs.
        QTest::newRow("many tasks in a few rows") << 64 << gaps << false;
        // In both shared-ID rows the first and the last task inserted end up named t00 and hold
        // the highest and the lowest row ID of the list; the row names tell whether those two fall
        // into one part.
        QTest::newRow("two tasks with one ID, in two parts") << 2 << QList<qint64>{1, 2, 3, 4} << true;
        QTest::newRow("two tasks with one ID, in one part") << 2 << QList<qint64>{1, 2, 30, 40} << true;
    }

    void readAheadInPartsFilesEveryTaskOnce()
    {
        QFETCH(int, parts);
        QFETCH(QList<qint64>, rowIds);
        QFETCH(bool, sharedId);
        seedProject(QStringLiteral("p"), QStringLiteral(""), false);
        if (sharedId) {
            // A file that lost its unique IDs (an old or damaged one).
            QString table = scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'task'")).toString();
            // Rebuilds the task table from its own CREATE statement with the UNIQUE (id) clause
            // cut out, so two rows may share an ID; dropping the table also drops any rows it
            // held. If the statement had no such clause, the rename below would be refused and
            // seed would fail the case.
            table.remove(QRegularExpression(QStringLiteral(",\\s*CONSTRAINT \\w+ UNIQUE \\(id\\)")));
            seed(QStringLiteral("DROP TABLE task"));
            seed(table);
        }
        const QDateTime today = QDateTime::fromSecsSinceEpoch(Now, Qt::UTC);
        // Inserted out of row ID order: the file's order is the row IDs'.
        QList<qint64> order = rowIds;
        std::reverse(order.begin(), order.end());
        // Parents alternate between Inbox and p, every fifth task from i = 4 is removed with state
        // 3, two of three have context c, and due days run from one day before today to one after.
        for (int i = 0; i < order.size(); ++i) {
            seedTask(QStringLiteral("t%1").arg(i, 2, 10, QLatin1Char('0')), i % 2 ? QStringLiteral("p") : Inbox,
                     i % 5 == 4 ? 3 : 0, i % 3 ? QStringLiteral("c") : QString(), seconds(today.addDays(i % 3 - 1)));
        }
        // Gives the last task inserted the first task's ID; with four rows, t03 becomes t00. The
        // original t00 holds the highest row ID and so comes later in the file's order.
        if (sharedId)
            seed(QStringLiteral("UPDATE task SET id = 't00' WHERE id = ?"),
                 {QStringLiteral("t%1").arg(order.size() - 1, 2, 10, QLatin1Char('0'))});
        // Out of the way of every ID given first, then each to its own.
        seed(QStringLiteral("UPDATE task SET rowid = -1000 - rowid"));
        // The loop expects the task inserted i-th at rowid -1000 - (i + 1) and gives it order[i].
        // For rowIds {4, 5, 9}, order is {9, 5, 4}: t00 gets 9, t01 gets 5 and t02 gets 4, so the
        // file's order becomes t02, t01, t00.
        for (int i = 0; i < order.size(); ++i)
            seed(QStringLiteral("UPDATE task SET rowid = ? WHERE rowid = ?"), {order.at(i), -1000 - (i + 1)});

        StorePrefetch prefetch(m_path, parts);
        QVERIFY(m_store->connectDatabase(m_path, &prefetch));
        compareWithOwnLoad(today.date());
        // One record per distinct ID among the tasks not removed with state 3; with a shared ID,
        // two rows give one record.
        QCOMPARE(m_store->getTasksHash().size(),
                 scalar(QStringLiteral("SELECT count(DISTINCT id) FROM task WHERE state <> 3")).toInt());
    }

    // Values an earlier run, an older version or a hand-edited file leaves,
    // read ahead in parts on several threads: every record is the one the
    // store's own load makes of the row, value type and nullness included,
    // and so are the day lists.
    void readAheadKeepsOddValuesAsTheLoadReadsThem_data()
    {
        QTest::addColumn<int>("parts");
        QTest::newRow("as many parts as the machine reads at once") << 0;
        QTest::newRow("three parts") << 3;
        QTest::newRow("seventeen parts") << 17;
    }

    void readAheadKeepsOddValuesAsTheLoadReadsThem()
    {
        QFETCH(int, parts);
        // A project with a Cyrillic ID besides p; the parents list also points tasks at Inbox and
        // at 'nowhere', which has no project row.
        seedProject(QStringLiteral("p"), QStringLiteral(""), false);
        seedProject(QStringLiteral("Проект"), QStringLiteral(""), false);
        // SQL expressions, each column's list of a length of its own, so that
        // the rows meet them in many combinations.
        const QStringList names{QStringLiteral("'Task'"), QStringLiteral("''"),
                                QStringLiteral("'Полить цветы \U0001F33C'"), QStringLiteral("'Buy flowers for a café'"),
                                QStringLiteral("'a' || char(0) || 'b'")};
        const QStringList parents{QStringLiteral("'p'"), QStringLiteral("'Проект'"), QStringLiteral("'%1'").arg(Inbox),
                                  QStringLiteral("'nowhere'")};
        // Memos include NULL, text and blob values, so the load meets each of these storage
        // classes in one column.
        const QStringList memos{QStringLiteral("NULL"),
                                QStringLiteral("''"),
                                QStringLiteral("'Call the Zürich office'"),
                                QStringLiteral("CAST(x'41c328ff' AS TEXT)"),
                                QStringLiteral("x'00ff10'"),
                                QStringLiteral("'123'")};
        // Contexts mix NULL, empty and quoted text with the bare integer 7, so the column holds
        // numbers as well as text.
        const QStringList contexts{QStringLiteral("NULL"),       QStringLiteral("''"),    QStringLiteral("'c'"),
                                   QStringLiteral("'Контекст'"), QStringLiteral("'123'"), QStringLiteral("7")};
        // Dates mix NULL, empty text, integers both negative and very large, quoted digits, a word
        // and a real number. Each task takes its start at index i and its due at index 7i + 3,
        // both modulo the list's 11 entries.
        const QStringList dates{QStringLiteral("NULL"),
                                QStringLiteral("''"),
                                QStringLiteral("0"),
                                QStringLiteral("-5"),
                                QString::number(seconds(QDateTime::fromSecsSinceEpoch(Now, Qt::UTC))),
                                QStringLiteral("253402300799"),
                                QStringLiteral("253402300800"),
                                QStringLiteral("9223372036854775807"),
                                QStringLiteral("'1773136800'"),
                                QStringLiteral("'soon'"),
                                QStringLiteral("1773136800.5")};
        // Timestamps as text with leading zeros, with a plus sign, with more digits than a 64-bit
        // integer holds, and empty, besides one bare integer.
        const QStringList stamps{QStringLiteral("'1773136800'"),           QStringLiteral("'0001773136800'"),
                                 QStringLiteral("'99999999999999999999'"), QStringLiteral("'+5'"),
                                 QStringLiteral("9223372036854775807"),    QStringLiteral("''")};
        // States include the text '2' and an integer beyond 32 bits; whether such a row is kept
        // must match the reference load.
        const QStringList states{QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("4294967298"),
                                 QStringLiteral("'2'"), QStringLiteral("0")};
        // Synced uses index i and local index i / 2, so the two flags meet in different pairings
        // of integers, text and a real number.
        const QStringList flags{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("'yes'"),
                                QStringLiteral("1.5"), QStringLiteral("'1'")};
        const QStringList periods{QStringLiteral("NULL"), QStringLiteral("''"), QStringLiteral("'d;1'"),
                                  QStringLiteral("'w;1;1'")};
        // Picks by remainder, so lists of different lengths combine into many column pairings over
        // the 120 rows.
        const auto at = [](const QStringList &list, int i) { return list.at(i % list.size()); };
        // Worked row i = 7: names[2], parents[3] ('nowhere'), memos[1] and contexts[1] (both empty
        // text), start dates[7], due dates[52 % 11 = 8], stamps[1], states[2], synced flags[2]
        // ('yes'), local flags[3] (1.5), period periods[3] ('w;1;1'). The eleven-argument arg
        // fills %1 to %11 and the chained arg fills %12.
        for (int i = 0; i < 120; ++i) {
            seed(QStringLiteral("INSERT INTO task (id, name, parent, memo, context, start, due, timestamp, state, "
                                "synced, local, period) VALUES ('t%1', %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12)")
                     .arg(QString::number(i), at(names, i), at(parents, i), at(memos, i), at(contexts, i), at(dates, i),
                          at(dates, i * 7 + 3), at(stamps, i), at(states, i), at(flags, i), at(flags, i / 2))
                     .arg(at(periods, i)));
        }

        StorePrefetch prefetch(m_path, parts);
        QVERIFY(m_store->connectDatabase(m_path, &prefetch));
        // A second store loads the same file without read-ahead; its record for each task ID is
        // the expected one.
        DatabaseHandler reference(QStringLiteral("tst_reference_odd"));
        reference.setClock(fixedClock());
        QVERIFY(reference.connectDatabase(m_path));
        const auto tasks = reference.getTasksHash();
        QCOMPARE(m_store->getTasksHash().size(), tasks.size());
        int compared = 0;
        for (auto task = tasks.cbegin(); task != tasks.cend(); ++task) {
            const QVariantMap *expected = task.value();
            const QVariantMap *read = m_store->getTaskById(task.key());
            QVERIFY2(read, qPrintable(task.key()));
            // Keys must match exactly, then each value in type, nullness and value, so text read
            // where the reference holds a number, or an empty string where it holds null, fails
            // with the task and key named.
            QCOMPARE(read->keys(), expected->keys());
            for (auto it = expected->cbegin(); it != expected->cend(); ++it) {
                const QVariant got = read->value(it.key());
                const QByteArray what = (task.key() + QLatin1Char(' ') + it.key()).toUtf8();
                QVERIFY2(got.userType() == it->userType(), what.constData());
                QVERIFY2(got.isNull() == it->isNull(), what.constData());
                QVERIFY2(got == *it, what.constData());
            }
            ++compared;
        }
        // Every task the reference holds was compared, and their number equals the rows whose
        // state is neither 1 nor 3, the states the load leaves out.
        QCOMPARE(compared, scalar(QStringLiteral("SELECT count(*) FROM task WHERE state <> 1 AND state <> 3")).toInt());
        compareWithOwnLoad(QDateTime::fromSecsSinceEpoch(Now, Qt::UTC).date());
    }

    // A context with state 1 and a project and task with state 3 are not loaded; the completed
    // (state 2) project and task are.
    void removedObjectsAreNotLoaded()
    {
        seed(QStringLiteral(
            "INSERT INTO context (id, name, parent, state, timestamp) VALUES ('c-removed', 'c', '', 1, 1)"));
        seed(QStringLiteral(
            "INSERT INTO context (id, name, parent, state, timestamp) VALUES ('c-active', 'c', '', 0, 1)"));
        seedProject(QStringLiteral("p-done"), QStringLiteral(""), false, 2);
        seedProject(QStringLiteral("p-removed"), QStringLiteral(""), false, 3);
        seedTask(QStringLiteral("t-active"), QStringLiteral("p-done"), 0);
        seedTask(QStringLiteral("t-removed"), QStringLiteral("p-done"), 3);
        seedTask(QStringLiteral("t-done"), QStringLiteral("p-done"), 2);
        QVERIFY(m_store->connectDatabase(m_path));

        QVERIFY(m_store->getContextById(QStringLiteral("c-active")));
        QVERIFY(!m_store->getContextById(QStringLiteral("c-removed")));
        QVERIFY(m_store->getProjectById(QStringLiteral("p-done")));
        QVERIFY(!m_store->getProjectById(QStringLiteral("p-removed")));
        QCOMPARE(sorted(idsOf(m_store->getProjectTasks(QStringLiteral("p-done")))),
                 (QStringList{QStringLiteral("t-active"), QStringLiteral("t-done")}));
    }

    // Disconnecting emits false and empties the cache down to the pseudo entries; q, written
    // meanwhile, is read on the next connect, which emits true, so the spy holds exactly those two
    // emissions.
    void disconnectAndConnectAgain()
    {
        seedProject(QStringLiteral("p"), QStringLiteral(""), false);
        QVERIFY(m_store->connectDatabase(m_path));
        QSignalSpy connected(m_store.get(), &DatabaseHandler::connectedChanged);

        m_store->disconnectDatabase();
        QVERIFY(!m_store->getProjectById(QStringLiteral("p")));
        QCOMPARE(idsOf(m_store->getProjectTree()), QStringList{OneStepActions});
        seedProject(QStringLiteral("q"), QStringLiteral(""), false);
        QVERIFY(m_store->connectDatabase(m_path));

        QCOMPARE(connected.count(), 2);
        QCOMPARE(connected.at(0).first().toBool(), false);
        QCOMPARE(connected.at(1).first().toBool(), true);
        QVERIFY(m_store->getProjectById(QStringLiteral("p")));
        QVERIFY(m_store->getProjectById(QStringLiteral("q")));
    }

    void refreshByIdFollowsTheDatabase()
    {
        seedProject(QStringLiteral("p"), QStringLiteral(""), false);
        seedTask(QStringLiteral("t-stays"), QStringLiteral("p"), 0);
        seedTask(QStringLiteral("t-goes"), QStringLiteral("p"), 0);
        QVERIFY(m_store->connectDatabase(m_path));
        QVariantMap *stays = m_store->getTaskById(QStringLiteral("t-stays"));

        seed(QStringLiteral("UPDATE task SET state = 1 WHERE id = 't-goes'"));
        seed(QStringLiteral("UPDATE task SET name = 'renamed' WHERE id = 't-stays'"));
        seedTask(QStringLiteral("t-new"), QStringLiteral("p"), 0);
        // Rereads the named IDs: t-goes, now state 1, leaves p's list; t-stays is refreshed inside
        // its existing record, so the pointer held above sees the new name; t-new is filed; nobody
        // has no row and changes nothing.
        m_store->updateTasksCache(
            {QStringLiteral("t-goes"), QStringLiteral("t-stays"), QStringLiteral("t-new"), QStringLiteral("nobody")});

        QCOMPARE(sorted(idsOf(m_store->getProjectTasks(QStringLiteral("p")))),
                 (QStringList{QStringLiteral("t-new"), QStringLiteral("t-stays")}));
        QCOMPARE(m_store->getTaskById(QStringLiteral("t-stays")), stays);
        QCOMPARE(stays->value(QStringLiteral("NAME")).toString(), QStringLiteral("renamed"));

        seed(QStringLiteral("UPDATE project SET name = 'P2' WHERE id = 'p'"));
        m_store->updateProjectsCache({QStringLiteral("p")});
        QCOMPARE(m_store->getProjectById(QStringLiteral("p"))->value(QStringLiteral("NAME")).toString(),
                 QStringLiteral("P2"));
        // An empty list of IDs is accepted; the case passes as long as the call returns.
        m_store->updateContextsCache({});
    }

    // A second createCalendarInfoTable neither recreates nor empties the table: the row inserted
    // between the two calls survives.
    void calendarTableIsCreatedOnceAndMarkedByTaskUpdates()
    {
        seedTask(QStringLiteral("t"), Inbox, 0);
        QVERIFY(m_store->connectDatabase(m_path));
        m_store->createCalendarInfoTable();
        seed(QStringLiteral("INSERT INTO calendar_info (task_id, synced, updated) VALUES ('t', 1, 0)"));
        m_store->createCalendarInfoTable();
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM calendar_info")).toInt(), 1);

        QVariantMap task = *m_store->getTaskById(QStringLiteral("t"));
        task.insert(QStringLiteral("NAME"), QStringLiteral("changed"));
        // Updating the task sets its calendar row's updated flag, seeded as 0, to 1.
        QVERIFY(m_store->updateTask(task));
        QCOMPARE(scalar(QStringLiteral("SELECT updated FROM calendar_info WHERE task_id = 't'")).toInt(), 1);
    }

    // Creating

    void createTaskNeedsNameAndParent_data()
    {
        QTest::addColumn<QVariantMap>("record");
        QTest::newRow("no name") << QVariantMap{{QStringLiteral("PARENT"), Inbox},
                                                {QStringLiteral("PERIOD"), QStringLiteral("")}};
        QTest::newRow("no parent") << QVariantMap{{QStringLiteral("NAME"), QStringLiteral("t")},
                                                  {QStringLiteral("PERIOD"), QStringLiteral("")}};
    }

    // A record without NAME or without PARENT is refused before anything is written: no signal and
    // no task row.
    void createTaskNeedsNameAndParent()
    {
        QFETCH(QVariantMap, record);
        QVERIFY(m_store->connectDatabase(m_path));
        QSignalSpy added(m_store.get(), &DatabaseHandler::taskAdded);
        QVERIFY(!m_store->createTask(record));
        QCOMPARE(added.count(), 0);
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM task")).toInt(), 0);
    }

    void createTaskStampsAncestorsAndSignalsOnceAfterTheCommit()
    {
        seedProject(QStringLiteral("f"), QStringLiteral(""), true);
        seedProject(QStringLiteral("p"), QStringLiteral("f"), false);
        QVERIFY(m_store->connectDatabase(m_path));

        QString seenId;
        bool rowVisible = false;
        bool cached = false;
        // Runs inside the taskAdded emission, so what it records is the state at signal time; the
        // cache lookup shows the record was filed before the signal.
        connect(m_store.get(), &DatabaseHandler::taskAdded, this, [&](const QVariantMap &task) {
            seenId = task.value(QStringLiteral("ID")).toString();
            // Another connection sees the row: the transaction is committed.
            rowVisible = scalar(QStringLiteral("SELECT count(*) FROM task WHERE id = ?"), {seenId}).toInt() == 1;
            cached = m_store->getTaskById(seenId) != nullptr;
        });
        // Connected after the lambda; it only counts emissions and keeps the payload for the
        // checks below.
        QSignalSpy added(m_store.get(), &DatabaseHandler::taskAdded);
        const QDateTime due = utc(2026, 3, 12, 9);
        const QVariantMap record{{QStringLiteral("NAME"), QStringLiteral("t")},
                                 {QStringLiteral("PARENT"), QStringLiteral("p")},
                                 {QStringLiteral("PERIOD"), QStringLiteral("")},
                                 {QStringLiteral("DUE"), due}};
        QVERIFY(m_store->createTask(record));

        QCOMPARE(added.count(), 1);
        QVERIFY(rowVisible);
        QVERIFY(cached);
        const QVariantMap emitted = added.first().first().toMap();
        // The signal carries the task as the cache holds it.
        QCOMPARE(emitted, *m_store->getTaskById(seenId));
        // A QDateTime DUE comes back as the same QDateTime, an absent START stays invalid, and a
        // task made here carries LOCAL 1 and SYNCED 0.
        QCOMPARE(emitted.value(QStringLiteral("DUE")).toDateTime(), due);
        QVERIFY(!emitted.value(QStringLiteral("START")).isValid());
        QCOMPARE(emitted.value(QStringLiteral("LOCAL")), QVariant(1));
        QCOMPARE(emitted.value(QStringLiteral("SYNCED")), QVariant(0));
        QCOMPARE(m_store->getTaskById(seenId)->value(QStringLiteral("DUE")).toDateTime(), due);
        // Both p and its folder f get Now as timestamp, in the file and in the cache.
        for (const QString &id : {QStringLiteral("f"), QStringLiteral("p")}) {
            QCOMPARE(scalar(QStringLiteral("SELECT timestamp FROM project WHERE id = ?"), {id}).toUInt(), Now);
            QCOMPARE(m_store->getProjectById(id)->value(QStringLiteral("TIMESTAMP")).toUInt(), Now);
        }
    }

    void taskWithoutRepeatRuleIsStillATask()
    {
        QVERIFY(m_store->connectDatabase(m_path));
        QSignalSpy added(m_store.get(), &DatabaseHandler::taskAdded);
        QVERIFY(
            m_store->createTask({{QStringLiteral("NAME"), QStringLiteral("t")}, {QStringLiteral("PARENT"), Inbox}}));
        QCOMPARE(added.count(), 1);
        const QString id = added.first().first().toMap().value(QStringLiteral("ID")).toString();
        // No PERIOD was given, yet the created record carries PERIOD as an empty string in the
        // signal, in the cache and in the column.
        QVERIFY(added.first().first().toMap().contains(QStringLiteral("PERIOD")));
        const QVariantMap *cached = m_store->getTaskById(id);
        QVERIFY(cached);
        QCOMPARE(cached->value(QStringLiteral("PERIOD")), QVariant(QString()));
        QCOMPARE(scalar(QStringLiteral("SELECT period FROM task WHERE id = ?"), {id}), QVariant(QString()));
    }

    void createTaskInTheInboxStampsNothing()
    {
        seedProject(QStringLiteral("p"), QStringLiteral(""), false);
        QVERIFY(m_store->connectDatabase(m_path));
        QVERIFY(m_store->createTask({{QStringLiteral("NAME"), QStringLiteral("t")},
                                     {QStringLiteral("PARENT"), Inbox},
                                     {QStringLiteral("PERIOD"), QStringLiteral("")}}));
        // A task in Inbox stamps no project: p keeps its seeded Old timestamp.
        QCOMPARE(scalar(QStringLiteral("SELECT timestamp FROM project WHERE id = 'p'")).toUInt(), Old);
        QCOMPARE(m_store->getProjectTasks(Inbox).size(), 1);
    }

    void createUnderAnUncachedProjectFails()
    {
        // A project with state 1 is not loaded, so it cannot serve as a parent even though its row
        // exists.
        seedProject(QStringLiteral("p-removed"), QStringLiteral(""), false, 1);
        QVERIFY(m_store->connectDatabase(m_path));
        QSignalSpy added(m_store.get(), &DatabaseHandler::taskAdded);
        QVERIFY(!m_store->createTask({{QStringLiteral("NAME"), QStringLiteral("t")},
                                      {QStringLiteral("PARENT"), QStringLiteral("p-removed")},
                                      {QStringLiteral("PERIOD"), QStringLiteral("")}}));
        QCOMPARE(added.count(), 0);
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM task")).toInt(), 0);
    }

    void createProjectAndContextGetLevels()
    {
        seedProject(QStringLiteral("f"), QStringLiteral(""), true);
        seed(QStringLiteral("INSERT INTO context (id, name, parent, timestamp) VALUES ('c', 'c', '', 1)"));
        QVERIFY(m_store->connectDatabase(m_path));
        QSignalSpy projectAdded(m_store.get(), &DatabaseHandler::projectAdded);
        QSignalSpy contextAdded(m_store.get(), &DatabaseHandler::contextAdded);

        // createProject and createContext refuse a record without NAME, so each spy expects one
        // emission, from the second call only.
        QVERIFY(!m_store->createProject({{QStringLiteral("PARENT"), QStringLiteral("f")}}));
        QVERIFY(m_store->createProject(
            {{QStringLiteral("NAME"), QStringLiteral("p")}, {QStringLiteral("PARENT"), QStringLiteral("f")}}));
        QVERIFY(!m_store->createContext({{QStringLiteral("PARENT"), QStringLiteral("c")}}));
        QVERIFY(m_store->createContext(
            {{QStringLiteral("NAME"), QStringLiteral("child")}, {QStringLiteral("PARENT"), QStringLiteral("c")}}));

        QCOMPARE(projectAdded.count(), 1);
        const QVariantMap project = projectAdded.first().first().toMap();
        QCOMPARE(project.value(QStringLiteral("FOLDER")), QVariant(false));
        // The new project's LEVEL is one more than that of its root folder f; FOLDER defaults to
        // false, and f's nested objects list the project.
        QCOMPARE(project.value(QStringLiteral("LEVEL")).toInt(), 1);
        QCOMPARE(idsOf(m_store->getNestedObjects(QStringLiteral("f"))),
                 QStringList{project.value(QStringLiteral("ID")).toString()});
        QCOMPARE(contextAdded.count(), 1);
        QCOMPARE(contextAdded.first().first().toMap().value(QStringLiteral("LEVEL")).toInt(), 1);
        // The parent context c receives Now as timestamp when a child is created under it.
        QCOMPARE(scalar(QStringLiteral("SELECT timestamp FROM context WHERE id = 'c'")).toUInt(), Now);
    }

    // Updating

    void completingARepeatingTaskMovesItsDates_data()
    {
        // seededState is the state in the file before the edit, state the one the edit sets,
        // storedState the one expected afterwards and daysMoved the shift of the due date.
        QTest::addColumn<QString>("period");
        QTest::addColumn<bool>("withDue");
        QTest::addColumn<int>("seededState");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("storedState");
        QTest::addColumn<int>("daysMoved");
        // Due on Tuesday 10 March 2026.
        QTest::newRow("completed: active again, three days on") << "d;3" << true << 0 << 2 << 0 << 3;
        QTest::newRow("completed and removed: kept as it is") << "d;3" << true << 0 << 3 << 3 << 0;
        // From Tuesday 10 March the next of Monday, Wednesday and Friday is Wednesday 11 March,
        // one day on.
        QTest::newRow("Mon/Wed/Fri due on a Tuesday: on to Wednesday") << "w;1;1,3,5" << true << 0 << 2 << 0 << 1;
        // No next occurrence: completed like a task without repetition.
        QTest::newRow("interval 0: completed") << "d;0" << true << 0 << 2 << 2 << 0;
        QTest::newRow("negative interval: completed") << "d;-2" << true << 0 << 2 << 2 << 0;
        QTest::newRow("weekdays with interval 0: completed") << "w;0;1,3" << true << 0 << 2 << 2 << 0;
        QTest::newRow("interval that is no number: completed") << "m;x" << true << 0 << 2 << 2 << 0;
        QTest::newRow("unknown unit: completed") << "y;1" << true << 0 << 2 << 2 << 0;
        QTest::newRow("no due date: completed") << "d;3" << false << 0 << 2 << 2 << 0;
        // Editing a task that is already completed does not reopen it.
        QTest::newRow("already completed: stays completed") << "d;3" << true << 2 << 2 << 2 << 0;
    }

    void completingARepeatingTaskMovesItsDates()
    {
        QFETCH(QString, period);
        QFETCH(bool, withDue);
        QFETCH(int, seededState);
        QFETCH(int, state);
        QFETCH(int, storedState);
        QFETCH(int, daysMoved);
        const QDateTime due = utc(2026, 3, 10, 9);
        // Seeds start as empty text, due as seconds or empty text and timestamp '1', so the checks
        // below see whether start stays empty text and how due is stored afterwards.
        seed(QStringLiteral("INSERT INTO task (id, name, parent, period, start, due, timestamp, state) "
                            "VALUES ('t', 't', ?, ?, '', ?, '1', ?)"),
             {Inbox, period, withDue ? QVariant(seconds(due)) : QVariant(QString(QStringLiteral(""))), seededState});
        QVERIFY(m_store->connectDatabase(m_path));
        QSignalSpy updated(m_store.get(), &DatabaseHandler::taskUpdated);

        QVariantMap task = *m_store->getTaskById(QStringLiteral("t"));
        task.insert(QStringLiteral("STATE"), state);
        QVERIFY(m_store->updateTask(task));

        // Expected due column: the seconds of the moved date, or empty text when there is no due
        // date; daysMoved is 0 on rows that do not move.
        const QVariant storedDue = withDue ? QVariant(seconds(due.addDays(daysMoved)))
                                           : QVariant(QString(QStringLiteral("")));
        QCOMPARE(updated.count(), 1);
        const QVariantMap emitted = updated.first().first().toMap();
        QCOMPARE(emitted.value(QStringLiteral("STATE")).toInt(), storedState);
        QCOMPARE(ObjectRecords::storedToDate(emitted.value(QStringLiteral("DUE"))),
                 withDue ? due.addDays(daysMoved) : QDateTime());
        QCOMPARE(scalar(QStringLiteral("SELECT state FROM task WHERE id = 't'")).toInt(), storedState);
        QCOMPARE(scalar(QStringLiteral("SELECT due FROM task WHERE id = 't'")), storedDue);
        QCOMPARE(scalar(QStringLiteral("SELECT start FROM task WHERE id = 't'")).toString(),
                 QString(QStringLiteral("")));
        // Every edit in this table clears synced in the file, whether the task moved or not.
        QCOMPARE(scalar(QStringLiteral("SELECT synced FROM task WHERE id = 't'")).toInt(), 0);
        if (storedState != 3)
            QCOMPARE(m_store->getTaskById(QStringLiteral("t"))->value(QStringLiteral("STATE")).toInt(), storedState);
        if (storedState == 0)
            QCOMPARE(m_store->getTaskById(QStringLiteral("t"))->value(QStringLiteral("DUE")).toDateTime(),
                     due.addDays(daysMoved));
    }

    void completingAProjectOrFolderCompletesItsRepeatingTasks_data()
    {
        QTest::addColumn<QString>("completed");
        QTest::newRow("the project") << "p";
        QTest::newRow("the folder around it") << "f";
    }

    // Completing the project, or the folder holding it, gives both tasks state 2, and the daily
    // one keeps its due date instead of moving on as completing it alone does.
    void completingAProjectOrFolderCompletesItsRepeatingTasks()
    {
        QFETCH(QString, completed);
        const QDateTime due = utc(2026, 3, 10, 9);
        seedProject(QStringLiteral("f"), QStringLiteral(""), true);
        seedProject(QStringLiteral("p"), QStringLiteral("f"), false);
        seedTask(QStringLiteral("t-daily"), QStringLiteral("p"), 0, {}, seconds(due), QStringLiteral("d;1"));
        seedTask(QStringLiteral("t-plain"), QStringLiteral("p"), 0, {}, seconds(due));
        QVERIFY(m_store->connectDatabase(m_path));

        QVariantMap object = *m_store->getProjectById(completed);
        object.insert(QStringLiteral("STATE"), 2);
        QVERIFY(m_store->updateProject(object));

        for (const QString &id : {QStringLiteral("t-daily"), QStringLiteral("t-plain")}) {
            QCOMPARE(scalar(QStringLiteral("SELECT state FROM task WHERE id = ?"), {id}).toInt(), 2);
            QCOMPARE(scalar(QStringLiteral("SELECT due FROM task WHERE id = ?"), {id}).toLongLong(), seconds(due));
            QCOMPARE(m_store->getTaskById(id)->value(QStringLiteral("STATE")).toInt(), 2);
        }
        // No active repeating task remains, and p counts no tasks once its tasks are completed.
        QVERIFY(m_store->getActiveRepeatedTasks().isEmpty());
        QCOMPARE(m_store->getProjectTaskCount(QStringLiteral("p")), 0);

        // A later edit of the completed task leaves it completed where it was.
        QVariantMap task = *m_store->getTaskById(QStringLiteral("t-daily"));
        task.insert(QStringLiteral("MEMO"), QStringLiteral("noted afterwards"));
        QVERIFY(m_store->updateTask(task));
        QCOMPARE(scalar(QStringLiteral("SELECT state FROM task WHERE id = 't-daily'")).toInt(), 2);
        QCOMPARE(scalar(QStringLiteral("SELECT due FROM task WHERE id = 't-daily'")).toLongLong(), seconds(due));
    }

    void removingAFolderReachesEverythingNestedInIt()
    {
        // f1 > f2 > p1 (active, completed and removed tasks); f1 > p2 (one task)
        seedProject(QStringLiteral("f1"), QStringLiteral(""), true);
        seedProject(QStringLiteral("f2"), QStringLiteral("f1"), true);
        seedProject(QStringLiteral("p1"), QStringLiteral("f2"), false);
        seedProject(QStringLiteral("p2"), QStringLiteral("f1"), false);
        seedTask(QStringLiteral("t-active"), QStringLiteral("p1"), 0);
        seedTask(QStringLiteral("t-done"), QStringLiteral("p1"), 2);
        seedTask(QStringLiteral("t-removed"), QStringLiteral("p1"), 1);
        seedTask(QStringLiteral("t-p2"), QStringLiteral("p2"), 0);
        QVERIFY(m_store->connectDatabase(m_path));
        // Held before the removal; the record must stay readable after the cache drops it.
        QVariantMap *heldTask = m_store->getTaskById(QStringLiteral("t-active"));
        QSignalSpy updated(m_store.get(), &DatabaseHandler::projectUpdated);

        // A caller's copy whose child list is stale: the cascade reads the cache.
        QVariantMap folder = *m_store->getProjectById(QStringLiteral("f1"));
        // An empty CHILDREN list would hide f2, p1 and p2 if the cascade followed the caller's
        // record.
        folder.insert(QStringLiteral("CHILDREN"), QVariant::fromValue(QList<QVariantMap *>()));
        folder.insert(QStringLiteral("STATE"), 1);
        QVERIFY(m_store->updateProject(folder));

        // One projectUpdated, for f1 only; the nested projects change without signals of their
        // own.
        QCOMPARE(updated.count(), 1);
        QCOMPARE(updated.first().first().toMap().value(QStringLiteral("ID")).toString(), QStringLiteral("f1"));
        const QList<QPair<QString, int>> projects{{QStringLiteral("f1"), 1},
                                                  {QStringLiteral("f2"), 1},
                                                  {QStringLiteral("p1"), 1},
                                                  {QStringLiteral("p2"), 1}};
        for (const auto &project : projects) {
            QCOMPARE(scalar(QStringLiteral("SELECT state FROM project WHERE id = ?"), {project.first}).toInt(),
                     project.second);
            QCOMPARE(scalar(QStringLiteral("SELECT synced FROM project WHERE id = ?"), {project.first}).toInt(), 0);
            QVERIFY(!m_store->getProjectById(project.first));
        }
        // Removal with state 1 maps task states: active 0 becomes 1, completed 2 becomes 3,
        // removed 1 stays 1. Each of the four tasks, changed or not, gets Now as timestamp and
        // synced 0.
        const QList<QPair<QString, int>> tasks{{QStringLiteral("t-active"), 1},
                                               {QStringLiteral("t-done"), 3},
                                               {QStringLiteral("t-removed"), 1},
                                               {QStringLiteral("t-p2"), 1}};
        for (const auto &task : tasks) {
            QCOMPARE(scalar(QStringLiteral("SELECT state FROM task WHERE id = ?"), {task.first}).toInt(), task.second);
            QCOMPARE(scalar(QStringLiteral("SELECT timestamp FROM task WHERE id = ?"), {task.first}).toUInt(), Now);
            QCOMPARE(scalar(QStringLiteral("SELECT synced FROM task WHERE id = ?"), {task.first}).toInt(), 0);
            // Seeded projects are not LOCAL: their tasks stay filed under them.
            QCOMPARE(scalar(QStringLiteral("SELECT parent FROM task WHERE id = ?"), {task.first}).toString(),
                     task.first == QLatin1String("t-p2") ? QStringLiteral("p2") : QStringLiteral("p1"));
        }
        // Nothing of the removed folder stays cached: no tasks, and the tree falls back to
        // OneStepActions.
        QVERIFY(m_store->getTasksHash().isEmpty());
        QCOMPARE(idsOf(m_store->getProjectTree()), QStringList{OneStepActions});
        // A pointer taken before the removal is still readable.
        QCOMPARE(heldTask->value(QStringLiteral("ID")).toString(), QStringLiteral("t-active"));
    }

    // Completing a folder gives the nested project p state 2 but keeps it cached, with START read
    // back as the QDateTime that was seeded in seconds.
    void completingAFolderKeepsNestedProjectsCached()
    {
        const QDateTime start = utc(2026, 4, 1, 8);
        seedProject(QStringLiteral("f1"), QStringLiteral(""), true);
        seedProject(QStringLiteral("f2"), QStringLiteral("f1"), true);
        seed(QStringLiteral("INSERT INTO project (id, name, parent, folder, timestamp, start, due) "
                            "VALUES ('p', 'p', 'f2', 0, ?, ?, '')"),
             {Old, seconds(start)});
        seedTask(QStringLiteral("t"), QStringLiteral("p"), 0);
        QVERIFY(m_store->connectDatabase(m_path));

        QVariantMap folder = *m_store->getProjectById(QStringLiteral("f1"));
        folder.insert(QStringLiteral("STATE"), 2);
        QVERIFY(m_store->updateProject(folder));

        QCOMPARE(scalar(QStringLiteral("SELECT state FROM project WHERE id = 'p'")).toInt(), 2);
        QCOMPARE(scalar(QStringLiteral("SELECT state FROM task WHERE id = 't'")).toInt(), 2);
        QVERIFY(m_store->getProjectById(QStringLiteral("p")));
        QCOMPARE(m_store->getProjectById(QStringLiteral("p"))->value(QStringLiteral("STATE")).toInt(), 2);
        QCOMPARE(m_store->getProjectById(QStringLiteral("p"))->value(QStringLiteral("START")).toDateTime(), start);
        QCOMPARE(m_store->getTaskById(QStringLiteral("t"))->value(QStringLiteral("STATE")).toInt(), 2);
    }

    void removingAProjectMovesTasksOnlyWhenLocal_data()
    {
        QTest::addColumn<bool>("local");
        QTest::addColumn<QString>("parent");
        QTest::newRow("local project: tasks to One Step Actions") << true << OneStepActions;
        QTest::newRow("synchronised project: tasks stay") << false << "p";
    }

    // Removing p sets both tasks to state 1; only a local project hands them to OneStepActions,
    // and since removed tasks are not cached, OneStepActions lists none in either row.
    void removingAProjectMovesTasksOnlyWhenLocal()
    {
        QFETCH(bool, local);
        QFETCH(QString, parent);
        seedProject(QStringLiteral("p"), QStringLiteral(""), false, 0, local);
        seedTask(QStringLiteral("t-active"), QStringLiteral("p"), 0);
        seedTask(QStringLiteral("t-removed"), QStringLiteral("p"), 1);
        QVERIFY(m_store->connectDatabase(m_path));

        QVariantMap project = *m_store->getProjectById(QStringLiteral("p"));
        project.insert(QStringLiteral("STATE"), 1);
        QVERIFY(m_store->updateProject(project));

        for (const QString &id : {QStringLiteral("t-active"), QStringLiteral("t-removed")}) {
            QCOMPARE(scalar(QStringLiteral("SELECT parent FROM task WHERE id = ?"), {id}).toString(), parent);
            QCOMPARE(scalar(QStringLiteral("SELECT state FROM task WHERE id = ?"), {id}).toInt(), 1);
        }
        QVERIFY(m_store->getProjectTasks(OneStepActions).isEmpty());
    }

    // Reactivating a completed project cascades nothing: its completed task keeps state 2 and its
    // Old timestamp.
    void settingAProjectBackToActiveTouchesOnlyItsRow()
    {
        seedProject(QStringLiteral("p"), QStringLiteral(""), false, 2);
        seedTask(QStringLiteral("t"), QStringLiteral("p"), 2);
        QVERIFY(m_store->connectDatabase(m_path));
        QVariantMap project = *m_store->getProjectById(QStringLiteral("p"));
        project.insert(QStringLiteral("STATE"), 0);
        QVERIFY(m_store->updateProject(project));
        QCOMPARE(scalar(QStringLiteral("SELECT state FROM task WHERE id = 't'")).toInt(), 2);
        QCOMPARE(scalar(QStringLiteral("SELECT timestamp FROM task WHERE id = 't'")).toUInt(), Old);
    }

    // Projects and contexts need more than ID to be updated, a task needs PARENT. No task t was
    // seeded, yet the last update reports success.
    void updatesRefuseMissingKeys()
    {
        QVERIFY(m_store->connectDatabase(m_path));
        QVERIFY(!m_store->updateProject({{QStringLiteral("ID"), QStringLiteral("p")}}));
        QVERIFY(!m_store->updateContext({{QStringLiteral("ID"), QStringLiteral("c")}}));
        QVERIFY(!m_store->updateTask(
            {{QStringLiteral("ID"), QStringLiteral("t")}, {QStringLiteral("NAME"), QStringLiteral("n")}}));
        // A task needs no NAME to be updated.
        QVERIFY(m_store->updateTask({{QStringLiteral("ID"), QStringLiteral("t")}, {QStringLiteral("PARENT"), Inbox}}));
    }

    void removingAContextLeavesStatesAndClearsReferences()
    {
        seed(QStringLiteral("INSERT INTO context (id, name, parent, timestamp) VALUES ('c', 'c', '', 1)"));
        seed(QStringLiteral("INSERT INTO context (id, name, parent, timestamp) VALUES ('c-child', 'c', 'c', 1)"));
        seedProject(QStringLiteral("p"), QStringLiteral(""), false);
        seed(QStringLiteral("UPDATE project SET context = 'c' WHERE id = 'p'"));
        seedProject(QStringLiteral("p-removed"), QStringLiteral(""), false, 1);
        seed(QStringLiteral("UPDATE project SET context = 'c' WHERE id = 'p-removed'"));
        seedTask(QStringLiteral("t-active"), QStringLiteral("p"), 0, QStringLiteral("c"));
        seedTask(QStringLiteral("t-done"), QStringLiteral("p"), 2, QStringLiteral("c"));
        seedTask(QStringLiteral("t-removed"), QStringLiteral("p"), 3, QStringLiteral("c"));
        seedTask(QStringLiteral("t-child"), Inbox, 0, QStringLiteral("c-child"));
        QVERIFY(m_store->connectDatabase(m_path));
        QSignalSpy contextUpdated(m_store.get(), &DatabaseHandler::contextUpdated);
        QSignalSpy taskUpdated(m_store.get(), &DatabaseHandler::taskUpdated);

        QVariantMap context = *m_store->getContextById(QStringLiteral("c"));
        context.insert(QStringLiteral("STATE"), 1);
        // Removing c also removes its child c-child, clears the context of each task and project
        // that named either, removed ones included, and leaves their states alone; no taskUpdated
        // is emitted for those tasks.
        QVERIFY(m_store->updateContext(context));

        QCOMPARE(contextUpdated.count(), 1);
        QCOMPARE(taskUpdated.count(), 0);
        const QList<QPair<QString, int>> tasks{{QStringLiteral("t-active"), 0},
                                               {QStringLiteral("t-done"), 2},
                                               {QStringLiteral("t-removed"), 3},
                                               {QStringLiteral("t-child"), 0}};
        for (const auto &task : tasks) {
            QCOMPARE(scalar(QStringLiteral("SELECT state FROM task WHERE id = ?"), {task.first}).toInt(), task.second);
            QCOMPARE(scalar(QStringLiteral("SELECT context FROM task WHERE id = ?"), {task.first}).toString(),
                     QString(QStringLiteral("")));
        }
        QCOMPARE(scalar(QStringLiteral("SELECT context FROM project WHERE id = 'p'")).toString(),
                 QString(QStringLiteral("")));
        QCOMPARE(scalar(QStringLiteral("SELECT context FROM project WHERE id = 'p-removed'")).toString(),
                 QString(QStringLiteral("")));
        QCOMPARE(scalar(QStringLiteral("SELECT state FROM project WHERE id = 'p'")).toInt(), 0);
        QCOMPARE(scalar(QStringLiteral("SELECT state FROM context WHERE id = 'c-child'")).toInt(), 1);
        QVERIFY(!m_store->getContextById(QStringLiteral("c")));
        QVERIFY(!m_store->getContextById(QStringLiteral("c-child")));
        // The cleared tasks file under the empty context; t-removed, with state 3, is not cached
        // and so not listed.
        QCOMPARE(sorted(idsOf(m_store->getContextTasks(QStringLiteral("")))),
                 (QStringList{QStringLiteral("t-active"), QStringLiteral("t-child"), QStringLiteral("t-done")}));
        QCOMPARE(m_store->getProjectById(QStringLiteral("p"))->value(QStringLiteral("CONTEXT")).toString(),
                 QString(QStringLiteral("")));
        // Only the No context pseudo entry is left in the context tree.
        QCOMPARE(m_store->getContextTree().size(), 1);
    }

    // A task made in this session, cached from the caller's record, loses the
    // removed context as well.
    void removingAContextClearsACreatedTaskInTheCache()
    {
        seed(QStringLiteral("INSERT INTO context (id, name, parent, timestamp) VALUES ('c', 'c', '', 1)"));
        seedProject(QStringLiteral("p"), QStringLiteral(""), false);
        QVERIFY(m_store->connectDatabase(m_path));
        QSignalSpy taskAdded(m_store.get(), &DatabaseHandler::taskAdded);
        QVERIFY(m_store->createTask({{RecordKey::Name, QStringLiteral("Made now")},
                                     {RecordKey::Parent, QStringLiteral("p")},
                                     {RecordKey::Context, QStringLiteral("c")}}));
        QCOMPARE(taskAdded.count(), 1);
        const QString id = taskAdded.first().first().toMap().value(RecordKey::Id).toString();

        QVariantMap context = *m_store->getContextById(QStringLiteral("c"));
        context.insert(RecordKey::State, 1);
        QVERIFY(m_store->updateContext(context));

        // The record created in this session loses the context too and lists under the empty
        // context.
        QCOMPARE(m_store->getTaskById(id)->value(RecordKey::Context).toString(), QString());
        QCOMPARE(idsOf(m_store->getContextTasks(QString())), QStringList{id});
        // The task's ID does not resolve as a context.
        QVERIFY(!m_store->getContextById(id));
    }

    void aFailingStepRollsTheWholeCascadeBack()
    {
        seedProject(QStringLiteral("f"), QStringLiteral(""), true);
        seedProject(QStringLiteral("p"), QStringLiteral("f"), false);
        seedTask(QStringLiteral("t1"), QStringLiteral("p"), 0);
        seedTask(QStringLiteral("t2"), QStringLiteral("p"), 0);
        // The trigger aborts any update of t2, so the cascade over f, p, t1 and t2 fails part way
        // through.
        seed(QStringLiteral(
            "CREATE TRIGGER refuse BEFORE UPDATE ON task WHEN OLD.id = 't2' BEGIN SELECT RAISE(ABORT, 'no'); END"));
        QVERIFY(m_store->connectDatabase(m_path));
        QSignalSpy updated(m_store.get(), &DatabaseHandler::projectUpdated);

        QVariantMap folder = *m_store->getProjectById(QStringLiteral("f"));
        folder.insert(QStringLiteral("STATE"), 1);
        QVERIFY(!m_store->updateProject(folder));

        // Nothing of the failed cascade remains: no signal, no project or task state changed, task
        // timestamps unchanged, and the cache still holds f, p and both tasks.
        QCOMPARE(updated.count(), 0);
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM project WHERE state <> 0")).toInt(), 0);
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM task WHERE state <> 0 OR timestamp <> '1000'")).toInt(),
                 0);
        QVERIFY(m_store->getProjectById(QStringLiteral("f")));
        QVERIFY(m_store->getProjectById(QStringLiteral("p")));
        QCOMPARE(m_store->getProjectTasks(QStringLiteral("p")).size(), 2);
        QCOMPARE(m_store->getTaskById(QStringLiteral("t1"))->value(QStringLiteral("STATE")).toInt(), 0);
        // The store is usable afterwards.
        QVariantMap task = *m_store->getTaskById(QStringLiteral("t1"));
        task.insert(QStringLiteral("NAME"), QStringLiteral("still writable"));
        QVERIFY(m_store->updateTask(task));
    }

    void batchFormsCollectAndLeaveTheCommitToTheCaller()
    {
        seedProject(QStringLiteral("f"), QStringLiteral(""), true);
        seedProject(QStringLiteral("p"), QStringLiteral("f"), false);
        seedTask(QStringLiteral("t"), QStringLiteral("p"), 0);
        QVERIFY(m_store->connectDatabase(m_path));
        // An earlier cascade over the same objects must not hide them from the next one.
        QVariantMap completed = *m_store->getProjectById(QStringLiteral("f"));
        completed.insert(QStringLiteral("STATE"), 2);
        QVERIFY(m_store->updateProject(completed));
        QSignalSpy projectUpdated(m_store.get(), &DatabaseHandler::projectUpdated);
        QSignalSpy taskUpdated(m_store.get(), &DatabaseHandler::taskUpdated);

        // The caller opens the transaction; passing a list to updateProject makes it collect the
        // changed records instead of committing and signalling.
        QVERIFY(m_store->core()->beginTransaction());
        QVariantMap removed = *m_store->getProjectById(QStringLiteral("f"));
        removed.insert(QStringLiteral("STATE"), 1);
        QList<QVariantMap> changed;
        QVERIFY(m_store->updateProject(removed, &changed));

        QStringList ids;
        for (const QVariantMap &record : changed)
            ids << record.value(QStringLiteral("ID")).toString();
        // Changed records come deepest first: task t, then project p, then folder f. The earlier
        // cascade completed t, so removal turns it to 3.
        QCOMPARE(ids, (QStringList{QStringLiteral("t"), QStringLiteral("p"), QStringLiteral("f")}));
        QCOMPARE(changed.first().value(QStringLiteral("STATE")).toInt(), 3);
        QCOMPARE(projectUpdated.count() + taskUpdated.count(), 0);
        // The cache is untouched before the caller commits: p is still there.
        QVERIFY(m_store->getProjectById(QStringLiteral("p")));
        // Rolling back through core returns f and t to the completed state the first cascade
        // committed.
        QVERIFY(m_store->core()->rollbackChanges());
        QCOMPARE(scalar(QStringLiteral("SELECT state FROM project WHERE id = 'f'")).toInt(), 2);
        QCOMPARE(scalar(QStringLiteral("SELECT state FROM task WHERE id = 't'")).toInt(), 2);
    }

    void aRefusedCommitLeavesCacheAndSignalsAlone()
    {
        seedProject(QStringLiteral("p"), QStringLiteral(""), false);
        seedTask(QStringLiteral("t"), QStringLiteral("p"), 0);
        // A 50 ms busy timeout makes the blocked commit fail quickly instead of waiting; it is set
        // before connecting because connect options take effect when the connection opens.
        m_store->core()->database().setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=50"));
        QVERIFY(m_store->connectDatabase(m_path));
        QSignalSpy taskUpdated(m_store.get(), &DatabaseHandler::taskUpdated);
        QSignalSpy projectUpdated(m_store.get(), &DatabaseHandler::projectUpdated);
        QVariantMap task = *m_store->getTaskById(QStringLiteral("t"));
        task.insert(QStringLiteral("NAME"), QStringLiteral("renamed"));
        QVariantMap project = *m_store->getProjectById(QStringLiteral("p"));
        project.insert(QStringLiteral("STATE"), 2);
        {
            // Another connection in the middle of a read: the commit cannot take its lock.
            QSqlQuery reader(m_seed);
            QVERIFY(reader.exec(QStringLiteral("BEGIN")));
            QVERIFY(reader.exec(QStringLiteral("SELECT count(*) FROM task")));
            QVERIFY(reader.next());
            // Both writes fail while the reader keeps its transaction open.
            QVERIFY(!m_store->updateTask(task));
            QVERIFY(!m_store->updateProject(project));
            QVERIFY(reader.exec(QStringLiteral("ROLLBACK")));
        }
        // The refused writes left signals, cache and file as they were.
        QCOMPARE(taskUpdated.count() + projectUpdated.count(), 0);
        QCOMPARE(m_store->getTaskById(QStringLiteral("t"))->value(QStringLiteral("NAME")).toString(),
                 QStringLiteral("Task t"));
        QCOMPARE(m_store->getTaskById(QStringLiteral("t"))->value(QStringLiteral("STATE")).toInt(), 0);
        QCOMPARE(m_store->getProjectById(QStringLiteral("p"))->value(QStringLiteral("STATE")).toInt(), 0);
        QCOMPARE(scalar(QStringLiteral("SELECT name FROM task WHERE id = 't'")).toString(), QStringLiteral("Task t"));
        QCOMPARE(scalar(QStringLiteral("SELECT state FROM project WHERE id = 'p'")).toInt(), 0);

        // Once the reader has rolled back, the same renamed record is written and signalled once.
        QVERIFY(m_store->updateTask(task));
        QCOMPARE(taskUpdated.count(), 1);
    }

    // The store keeps what it is given: names and memos from a synchronisation
    // or an editor come back from the cache and the file exactly as written.
    void namesAndMemosAreStoredAsGiven_data()
    {
        QTest::addColumn<QString>("text");

        QTest::newRow("line break") << QStringLiteral("Buy\nseeds");
        QTest::newRow("tabs and trailing blanks") << QStringLiteral("\tBuy seeds\tnow  ");
        QTest::newRow("CR LF as another device wrote it") << QStringLiteral("Buy\r\nseeds");
        QTest::newRow("letters of other scripts") << QStringLiteral("Купить семена \u2014 ok");
    }

    void namesAndMemosAreStoredAsGiven()
    {
        QFETCH(QString, text);

        QVERIFY(m_store->connectDatabase(m_path));
        QVERIFY(m_store->createTask(
            {{QStringLiteral("NAME"), text}, {QStringLiteral("MEMO"), text}, {QStringLiteral("PARENT"), Inbox}}));
        // The only task in the store is the one just created, so the first key is its ID.
        const QString id = m_store->getTasksHash().keys().first();
        QCOMPARE(m_store->getTaskById(id)->value(QStringLiteral("NAME")).toString(), text);
        QCOMPARE(scalar(QStringLiteral("SELECT name FROM task WHERE id = ?"), {id}).toString(), text);
        QCOMPARE(scalar(QStringLiteral("SELECT memo FROM task WHERE id = ?"), {id}).toString(), text);

        QVariantMap task = *m_store->getTaskById(id);
        task.insert(QStringLiteral("NAME"), QString(text + text));
        QVERIFY(m_store->updateTask(task));
        QCOMPARE(m_store->getTaskById(id)->value(QStringLiteral("NAME")).toString(), QString(text + text));
        QCOMPARE(scalar(QStringLiteral("SELECT name FROM task WHERE id = ?"), {id}).toString(), QString(text + text));

        // A project needs no PARENT and a context only NAME; each must store the text unchanged.
        QVERIFY(m_store->createProject({{QStringLiteral("NAME"), text}, {QStringLiteral("FOLDER"), false}}));
        QVERIFY(m_store->createContext({{QStringLiteral("NAME"), text}}));
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM project WHERE name = ?"), {text}).toInt(), 1);
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM context WHERE name = ?"), {text}).toInt(), 1);
    }

    // The store is never connected in this case, so creating and updating both fail and nothing is
    // cached.
    void writesFailWhileDisconnected()
    {
        QSignalSpy added(m_store.get(), &DatabaseHandler::taskAdded);
        QVERIFY(!m_store->createTask({{QStringLiteral("NAME"), QStringLiteral("t")},
                                      {QStringLiteral("PARENT"), Inbox},
                                      {QStringLiteral("PERIOD"), QStringLiteral("")}}));
        QVERIFY(!m_store->updateTask({{QStringLiteral("ID"), QStringLiteral("t")}, {QStringLiteral("PARENT"), Inbox}}));
        QCOMPARE(added.count(), 0);
        QVERIFY(m_store->getTasksHash().isEmpty());
    }

    void removingAnyMemberOfACycleReachesEveryDescendant_data()
    {
        QTest::addColumn<QString>("removed");
        QTest::newRow("the member the tree shows at the root") << QStringLiteral("1");
        QTest::newRow("a member in the middle") << QStringLiteral("2");
        QTest::newRow("the member that closes the cycle") << QStringLiteral("3");
    }

    void removingAnyMemberOfACycleReachesEveryDescendant()
    {
        QFETCH(QString, removed);
        // f1 > f2 > f3 > f1, with p (task t) in f2 and g > h in f3; the same ring of contexts.
        seedProject(QStringLiteral("f1"), QStringLiteral("f3"), true);
        seedProject(QStringLiteral("f2"), QStringLiteral("f1"), true);
        seedProject(QStringLiteral("f3"), QStringLiteral("f2"), true);
        seedProject(QStringLiteral("p"), QStringLiteral("f2"), false);
        seedProject(QStringLiteral("g"), QStringLiteral("f3"), true);
        seedProject(QStringLiteral("h"), QStringLiteral("g"), false);
        seedTask(QStringLiteral("t"), QStringLiteral("p"), 0, QStringLiteral("c4"));
        for (const auto &context : QList<QPair<QString, QString>>{{QStringLiteral("c1"), QStringLiteral("c3")},
                                                                  {QStringLiteral("c2"), QStringLiteral("c1")},
                                                                  {QStringLiteral("c3"), QStringLiteral("c2")},
                                                                  {QStringLiteral("c4"), QStringLiteral("c2")}})
            seed(QStringLiteral("INSERT INTO context (id, name, parent, timestamp) VALUES (?, ?, ?, 1)"),
                 {context.first, context.first, context.second});
        QVERIFY(m_store->connectDatabase(m_path));
        const QStringList projects{QStringLiteral("f1"), QStringLiteral("f2"), QStringLiteral("f3"),
                                   QStringLiteral("p"),  QStringLiteral("g"),  QStringLiteral("h")};
        const QStringList contexts{QStringLiteral("c1"), QStringLiteral("c2"), QStringLiteral("c3"),
                                   QStringLiteral("c4")};
        // The trees show the cycle below the root, cut at its lowest ID.
        QCOMPARE(sorted(idsOf(m_store->getProjectTree())), sorted({QStringLiteral("f1"), OneStepActions}));
        // The ring is cut at f1, so f2 is at level 1, f3 at 2, g at 3 and h at 4; the contexts
        // likewise put c1 at the root, c2 at level 1 and c4 at 2.
        QCOMPARE(m_store->getProjectById(QStringLiteral("h"))->value(QStringLiteral("LEVEL")).toInt(), 4);
        QCOMPARE(m_store->getContextTree().first()->value(QStringLiteral("ID")).toString(), QStringLiteral("c1"));
        QCOMPARE(m_store->getContextById(QStringLiteral("c4"))->value(QStringLiteral("LEVEL")).toInt(), 2);

        // Removing any one of f1, f2, f3, and of c1, c2, c3, must reach the whole ring and all
        // below it: six projects, task t and four contexts.
        QVariantMap folder = *m_store->getProjectById(QStringLiteral("f") + removed);
        folder.insert(QStringLiteral("STATE"), 1);
        QVERIFY(m_store->updateProject(folder));
        QVariantMap context = *m_store->getContextById(QStringLiteral("c") + removed);
        context.insert(QStringLiteral("STATE"), 1);
        QVERIFY(m_store->updateContext(context));

        for (const QString &id : projects) {
            QCOMPARE(scalar(QStringLiteral("SELECT state FROM project WHERE id = ?"), {id}).toInt(), 1);
            QVERIFY(!m_store->getProjectById(id));
        }
        QCOMPARE(scalar(QStringLiteral("SELECT state FROM task WHERE id = 't'")).toInt(), 1);
        QVERIFY(m_store->getTasksHash().isEmpty());
        QCOMPARE(idsOf(m_store->getProjectTree()), QStringList{OneStepActions});
        for (const QString &id : contexts) {
            QCOMPARE(scalar(QStringLiteral("SELECT state FROM context WHERE id = ?"), {id}).toInt(), 1);
            QVERIFY(!m_store->getContextById(id));
        }
        QCOMPARE(scalar(QStringLiteral("SELECT context FROM task WHERE id = 't'")).toString(),
                 QString(QStringLiteral("")));
        QCOMPARE(m_store->getContextTree().size(), 1);
    }

    void updateTaskParentsRefilesTasks()
    {
        seedTask(QStringLiteral("t"), Inbox, 0);
        QVERIFY(m_store->connectDatabase(m_path));
        // Refiles the tasks of one parent in file and cache without stamping them: the timestamp
        // stays Old, and new-inbox needs no project row to list t.
        QVERIFY(m_store->updateTaskParents(Inbox, QStringLiteral("new-inbox")));
        QCOMPARE(scalar(QStringLiteral("SELECT parent FROM task WHERE id = 't'")).toString(),
                 QStringLiteral("new-inbox"));
        QCOMPARE(scalar(QStringLiteral("SELECT timestamp FROM task WHERE id = 't'")).toUInt(), Old);
        QCOMPARE(idsOf(m_store->getProjectTasks(QStringLiteral("new-inbox"))), QStringList{QStringLiteral("t")});
        QVERIFY(m_store->getProjectTasks(Inbox).isEmpty());
    }

    // Queries and lifetime

    void taskByIdReadsWhatTheCacheLacks()
    {
        // Seeded before the connect with state 3, so the load leaves it out; t-late, seeded after
        // the connect, is missing from the cache as well.
        seedTask(QStringLiteral("t-removed"), Inbox, 3);
        QVERIFY(m_store->connectDatabase(m_path));
        seedTask(QStringLiteral("t-late"), Inbox, 0);

        // A task the cache lacks is read from the file, even a removed one, but a removed task
        // joins neither the tasks hash nor Inbox's list.
        const QVariantMap *removed = m_store->getTaskById(QStringLiteral("t-removed"));
        QVERIFY(removed);
        QCOMPARE(removed->value(QStringLiteral("STATE")).toInt(), 3);
        QVERIFY(!m_store->getTasksHash().contains(QStringLiteral("t-removed")));
        seed(QStringLiteral("UPDATE task SET name = 'seen again' WHERE id = 't-removed'"));
        // A second lookup returns the same record, refreshed from the file.
        QCOMPARE(m_store->getTaskById(QStringLiteral("t-removed")), removed);
        QCOMPARE(removed->value(QStringLiteral("NAME")).toString(), QStringLiteral("seen again"));
        QVERIFY(m_store->getProjectTasks(Inbox).isEmpty());

        // An active task found this way is filed as well: it appears under Inbox.
        const QVariantMap *late = m_store->getTaskById(QStringLiteral("t-late"));
        QVERIFY(late);
        QCOMPARE(m_store->getTaskById(QStringLiteral("t-late")), late);
        QCOMPARE(idsOf(m_store->getProjectTasks(Inbox)), QStringList{QStringLiteral("t-late")});
        QVERIFY(!m_store->getTaskById(QStringLiteral("nobody")));
    }

    void reloadFreesOldRecordsOnlyAfterTheSignal()
    {
        seedProject(QStringLiteral("p"), QStringLiteral(""), false);
        seedTask(QStringLiteral("t"), QStringLiteral("p"), 0);
        seedTask(QStringLiteral("t-removed"), QStringLiteral("p"), 1);
        QVERIFY(m_store->connectDatabase(m_path));
        const QVariantMap *oldTask = m_store->getTaskById(QStringLiteral("t"));
        const QVariantMap *oldRemoved = m_store->getTaskById(QStringLiteral("t-removed"));
        const QVariantMap *oldProject = m_store->getProjectById(QStringLiteral("p"));
        const QList<QVariantMap *> oldTree = m_store->getProjectTree();

        QStringList readWhileHandling;
        bool newCacheReady = false;
        // Runs inside databaseReloaded, when the old records must still be alive and the new cache
        // already filled.
        connect(m_store.get(), &DatabaseHandler::databaseReloaded, this, [&] {
            // A consumer still holding the old records reads them one last time.
            readWhileHandling << oldTask->value(QStringLiteral("NAME")).toString()
                              << oldRemoved->value(QStringLiteral("NAME")).toString()
                              << oldProject->value(QStringLiteral("NAME")).toString();
            for (const QVariantMap *entry : oldTree)
                readWhileHandling << entry->value(QStringLiteral("ID")).toString();
            newCacheReady = m_store->getTaskById(QStringLiteral("t")) && m_store->getProjectById(QStringLiteral("p"));
        });
        QSignalSpy reloaded(m_store.get(), &DatabaseHandler::databaseReloaded);
        m_store->reloadDatabase();

        QCOMPARE(reloaded.count(), 1);
        QVERIFY(newCacheReady);
        // Three names plus one ID per old tree entry were read, the first being t's seeded name.
        QCOMPARE(readWhileHandling.size(), 3 + oldTree.size());
        QCOMPARE(readWhileHandling.first(), QStringLiteral("Task t"));
    }

    void contextQueries()
    {
        seed(QStringLiteral("INSERT INTO context (id, name, parent, timestamp) VALUES ('c', 'c', '', 1)"));
        seed(QStringLiteral("INSERT INTO context (id, name, parent, timestamp) VALUES ('c-child', 'c', 'c', 1)"));
        seedProject(QStringLiteral("p-active"), QStringLiteral(""), false);
        seedProject(QStringLiteral("p-done"), QStringLiteral(""), false, 2);
        seedProject(QStringLiteral("p-removed"), QStringLiteral(""), false, 1);
        seed(QStringLiteral("UPDATE project SET context = 'c'"));
        seedTask(QStringLiteral("t-c"), Inbox, 0, QStringLiteral("c"));
        seedTask(QStringLiteral("t-c-done"), Inbox, 2, QStringLiteral("c"));
        seedTask(QStringLiteral("t-none"), Inbox, 0);
        QVERIFY(m_store->connectDatabase(m_path));

        // Context projects include the completed p-done and leave out the removed p-removed.
        QCOMPARE(sorted(idsOf(m_store->getContextProjects(QStringLiteral("c")))),
                 (QStringList{QStringLiteral("p-active"), QStringLiteral("p-done")}));
        // A context's children list its child contexts first, then its tasks, completed ones
        // included.
        QCOMPARE(idsOf(m_store->getContextChildren(QStringLiteral("c"))).first(), QStringLiteral("c-child"));
        QCOMPARE(sorted(idsOf(m_store->getContextChildren(QStringLiteral("c"))).mid(1)),
                 (QStringList{QStringLiteral("t-c"), QStringLiteral("t-c-done")}));
        QCOMPARE(idsOf(m_store->getContextChildren(QStringLiteral(""))), QStringList{QStringLiteral("t-none")});
        // Only active tasks are counted: t-c for c, and t-none for the empty context.
        QCOMPARE(m_store->getContextTaskCount(QStringLiteral("c")), 1);
        QCOMPARE(m_store->getContextTaskCount(QStringLiteral("")), 1);
    }

    void projectCountsAndRepeatingTasks()
    {
        const QDateTime past = utc(2026, 3, 9, 12);
        const QDateTime future = utc(2026, 3, 11, 12);
        seedProject(QStringLiteral("p"), QStringLiteral(""), false);
        seedTask(QStringLiteral("t-overdue"), QStringLiteral("p"), 0, {}, seconds(past), QStringLiteral("m;1"));
        seedTask(QStringLiteral("t-done-overdue"), QStringLiteral("p"), 2, {}, seconds(past));
        seedTask(QStringLiteral("t-later"), QStringLiteral("p"), 0, {}, seconds(future), QStringLiteral("d;1"));
        seedTask(QStringLiteral("t-nodate"), QStringLiteral("p"), 0);
        seedTask(QStringLiteral("t-removed"), QStringLiteral("p"), 1, {}, seconds(past), QStringLiteral("d;2"));
        QVERIFY(m_store->connectDatabase(m_path));

        // Three active tasks count for p: t-overdue, t-later and t-nodate; completed and removed
        // ones do not, and only t-overdue counts as overdue.
        QCOMPARE(m_store->getProjectTaskCount(QStringLiteral("p")), 3);
        QCOMPARE(m_store->getProjectOverdueTaskCount(QStringLiteral("p")), 1);
        QCOMPARE(m_store->getProjectTaskCount(Inbox), 0);
        // Active repeating tasks are t-later and t-overdue, not the removed t-removed; the
        // expected order is not the seeding order.
        QCOMPARE(idsOf(m_store->getActiveRepeatedTasks()),
                 (QStringList{QStringLiteral("t-later"), QStringLiteral("t-overdue")}));
    }

private:
    // The connected store holds what the store's own load of the file makes.
    void compareWithOwnLoad(const QDate &today)
    {
        // A handler without read-ahead, on the same file and with the same clock, gives the
        // expected cache.
        DatabaseHandler reference(QStringLiteral("tst_reference"));
        reference.setClock(fixedClock());
        QVERIFY(reference.connectDatabase(m_path));

        // The trees' child lists hold each store's own records: compared by the trees' IDs below.
        const auto records = [](const DatabaseHandler &store) {
            // Keyed by ID in a QMap, so the comparison does not depend on the order getAllObjects
            // returns.
            QMap<QString, QVariantMap> byId;
            for (const QVariantMap *record : store.getAllObjects()) {
                QVariantMap fields = *record;
                fields.remove(QStringLiteral("CHILDREN"));
                byId.insert(record->value(RecordKey::Id).toString(), fields);
            }
            return byId;
        };
        QCOMPARE(records(*m_store), records(reference));
        QCOMPARE(idsOf(m_store->getProjectTree()), idsOf(reference.getProjectTree()));
        QCOMPARE(idsOf(m_store->getContextTree()), idsOf(reference.getContextTree()));
        // The day lists keep the file's order.
        for (int day = -3; day <= 3; ++day) {
            const QDate date = today.addDays(day);
            QCOMPARE(idsOf(m_store->getDayTasks(date)), idsOf(reference.getDayTasks(date)));
        }
    }

    // Runs a statement on m_seed with positional values and fails with SQLite's message if prepare
    // or exec does. QVERIFY2 returns from this helper only, so the calling test keeps running
    // after the failure is recorded.
    void seed(const QString &statement, const QVariantList &values = {})
    {
        QSqlQuery query(m_seed);
        QVERIFY2(query.prepare(statement), qPrintable(query.lastError().text()));
        for (const QVariant &value : values)
            query.addBindValue(value);
        QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    }

    // Projects get the name Project plus ID, timestamp Old, empty start, due and context, and
    // synced 1; local defaults to 0, and it decides whether removal moves tasks to OneStepActions.
    void seedProject(const QString &id, const QString &parent, bool folder, int state = 0, bool local = false)
    {
        seed(QStringLiteral("INSERT INTO project (id, name, parent, folder, state, timestamp, start, due, context, "
                            "synced, local) VALUES (?, ?, ?, ?, ?, ?, '', '', '', 1, ?)"),
             {id, QString(QStringLiteral("Project ") + id), parent, folder ? 1 : 0, state, Old, local ? 1 : 0});
    }

    // Tasks get the name Task plus ID, synced 1, local 0, empty start and timestamp Old bound as
    // text. A null context becomes empty text, so seeded rows never hold NULL there; due defaults
    // to empty text and takes seconds when given.
    void seedTask(const QString &id, const QString &parent, int state, const QString &context = {},
                  const QVariant &due = QString(QStringLiteral("")),
                  const QString &period = QString(QStringLiteral("")))
    {
        seed(QStringLiteral("INSERT INTO task (id, name, parent, state, timestamp, start, due, context, period, "
                            "synced, local) VALUES (?, ?, ?, ?, ?, '', ?, ?, ?, 1, 0)"),
             {id, QString(QStringLiteral("Task ") + id), parent, state, QString::number(Old), due,
              context.isNull() ? QString(QStringLiteral("")) : context, period});
    }

    // Reads one value through m_seed, so it sees only what the store has committed.
    QVariant scalar(const QString &statement, const QVariantList &values = {})
    {
        return SeedConnection::scalar(m_seed, statement, values);
    }

    // Sorts a copy, for comparisons where the order a getter returns does not matter.
    static QStringList sorted(QStringList list)
    {
        list.sort();
        return list;
    }

    // Owns the temporary directory holding the file at m_path; destroying it removes the file.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
    // The second connection used by seed and scalar, kept apart from the store's own connection.
    QSqlDatabase m_seed;
    std::unique_ptr<DatabaseHandler> m_store;
};

// Runs the tests without creating a GUI application.
QTEST_GUILESS_MAIN(TestDatabaseHandler)
#include "tst_databasehandler.moc"
