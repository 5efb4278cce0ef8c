/*
 * Checks with Qt Test that a template SQLite database file has the expected layout: page size and
 * encoding, the set of tables, each table's columns, its unique constraint and explicit index, and
 * that every table is empty with its sequence counter at zero. initTestCase opens the file
 * read-only under the connection name "template", and cleanupTestCase tears that connection down,
 * so the test slots in between share m_db. Most checks go through scalar(), which returns the
 * first value of a query. The column and constraint checks are data-driven: the _data slots supply
 * one row per table, which the matching slot reads with QFETCH.
 */
#include "testsupport.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace {

// name, declared type, NOT NULL, default, primary key
using Column = std::tuple<QString, QString, bool, QString, bool>;

} // namespace

// Registers the tuple with the meta-type system so that QList<Column> can be stored in a test data
// column and read back with QFETCH.
Q_DECLARE_METATYPE(Column)

class TestTemplateDatabase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Uses a named connection so the default connection is left alone; cleanupTestCase removes
        // it under the same name.
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("template"));
        m_db.setDatabaseName(TestSupport::templateDatabasePath());
        // The template is opened read-only, so nothing a test runs can change the file.
        m_db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QVERIFY2(m_db.open(), qPrintable(m_db.lastError().text()));
    }

    void cleanupTestCase()
    {
        m_db.close();
        // Drops the last handle before removeDatabase, which Qt warns about if a QSqlDatabase
        // still refers to the connection.
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("template"));
    }

    void pageSizeAndEncoding()
    {
        QCOMPARE(scalar(QStringLiteral("PRAGMA page_size")).toInt(), 1024);
        QCOMPARE(scalar(QStringLiteral("PRAGMA encoding")).toString(), QStringLiteral("UTF-8"));
    }

    void onlyTheObjectTables()
    {
        QStringList tables;
        QSqlQuery query(m_db);
        // The type filter leaves out indexes. sqlite_sequence shows up because SQLite creates it
        // for AUTOINCREMENT tables, and ORDER BY makes the list comparable in a fixed order.
        QVERIFY(query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")));
        while (query.next())
            tables << query.value(0).toString();
        QCOMPARE(tables,
                 (QStringList{QStringLiteral("context"), QStringLiteral("project"), QStringLiteral("sqlite_sequence"),
                              QStringLiteral("task")}));
    }

    void columns_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QList<Column>>("columns");

        QTest::newRow("context")
            << QStringLiteral("context")
            << QList<Column>{{QStringLiteral("altitude"), QStringLiteral("Real"), false, QStringLiteral(""), false},
                             {QStringLiteral("context_id"), QStringLiteral("Integer"), true, QStringLiteral(""), true},
                             {QStringLiteral("id"), QStringLiteral("Text"), true, QStringLiteral(""), false},
                             {QStringLiteral("latitude"), QStringLiteral("Real"), false, QStringLiteral(""), false},
                             {QStringLiteral("longitude"), QStringLiteral("Real"), false, QStringLiteral(""), false},
                             {QStringLiteral("memo"), QStringLiteral("Text"), false, QStringLiteral(""), false},
                             {QStringLiteral("name"), QStringLiteral("Text"), true, QStringLiteral(""), false},
                             {QStringLiteral("parent"), QStringLiteral("Text"), false, QStringLiteral(""), false},
                             {QStringLiteral("state"), QStringLiteral("Integer"), true, QStringLiteral("0"), false},
                             {QStringLiteral("timestamp"), QStringLiteral("Integer"), true, QStringLiteral(""), false},
                             {QStringLiteral("synced"), QStringLiteral("Boolean"), true, QStringLiteral("0"), false},
                             {QStringLiteral("local"), QStringLiteral("Boolean"), true, QStringLiteral("1"), false}};
        QTest::newRow("project")
            << QStringLiteral("project")
            << QList<Column>{{QStringLiteral("context"), QStringLiteral("Text"), false, QStringLiteral(""), false},
                             {QStringLiteral("due"), QStringLiteral("Integer"), false, QStringLiteral(""), false},
                             {QStringLiteral("folder"), QStringLiteral("Boolean"), true, QStringLiteral(""), false},
                             {QStringLiteral("id"), QStringLiteral("Text"), true, QStringLiteral(""), false},
                             {QStringLiteral("memo"), QStringLiteral("Text"), false, QStringLiteral(""), false},
                             {QStringLiteral("name"), QStringLiteral("Text"), true, QStringLiteral(""), false},
                             {QStringLiteral("parent"), QStringLiteral("Text"), false, QStringLiteral(""), false},
                             {QStringLiteral("project_id"), QStringLiteral("Integer"), true, QStringLiteral(""), true},
                             {QStringLiteral("start"), QStringLiteral("Integer"), false, QStringLiteral(""), false},
                             {QStringLiteral("state"), QStringLiteral("Integer"), true, QStringLiteral("0"), false},
                             {QStringLiteral("timestamp"), QStringLiteral("Integer"), true, QStringLiteral(""), false},
                             {QStringLiteral("synced"), QStringLiteral("Boolean"), true, QStringLiteral("0"), false},
                             {QStringLiteral("local"), QStringLiteral("Boolean"), true, QStringLiteral("1"), false}};
        QTest::newRow("task")
            << QStringLiteral("task")
            << QList<Column>{{QStringLiteral("context"), QStringLiteral("Text"), false, QStringLiteral(""), false},
                             {QStringLiteral("due"), QStringLiteral("Integer"), false, QStringLiteral(""), false},
                             {QStringLiteral("id"), QStringLiteral("Text"), true, QStringLiteral(""), false},
                             {QStringLiteral("memo"), QStringLiteral("Text"), false, QStringLiteral(""), false},
                             {QStringLiteral("name"), QStringLiteral("Text"), true, QStringLiteral(""), false},
                             {QStringLiteral("parent"), QStringLiteral("Text"), true, QStringLiteral(""), false},
                             {QStringLiteral("period"), QStringLiteral("Text"), false, QStringLiteral(""), false},
                             {QStringLiteral("start"), QStringLiteral("Integer"), false, QStringLiteral(""), false},
                             {QStringLiteral("state"), QStringLiteral("Integer"), true, QStringLiteral("0"), false},
                             {QStringLiteral("task_id"), QStringLiteral("Integer"), true, QStringLiteral(""), true},
                             {QStringLiteral("timestamp"), QStringLiteral("Text"), true, QStringLiteral(""), false},
                             {QStringLiteral("synced"), QStringLiteral("Boolean"), true, QStringLiteral("0"), false},
                             {QStringLiteral("local"), QStringLiteral("Boolean"), true, QStringLiteral("1"), false}};
    }

    void columns()
    {
        QFETCH(QString, table);
        QFETCH(QList<Column>, columns);
        QSqlQuery query(m_db);
        QVERIFY(query.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table)));
        QList<Column> actual;
        while (query.next()) {
            actual.append({query.value(1).toString(), query.value(2).toString().toUpper(), query.value(3).toBool(),
                           query.value(4).toString(), query.value(5).toBool()});
        }
        // The pragma upper-cases the declared types; the schema text keeps their spelling.
        const QString sql =
            scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = '%1'").arg(table)).toString();
        // Iterates by reference because each expected type is first checked in its original
        // spelling, for example "altitude Real" inside the CREATE TABLE text, and then upper-cased
        // to "REAL" so it matches the upper-cased actual value.
        for (Column &column : columns) {
            const QString declaration = std::get<0>(column) + QLatin1Char(' ') + std::get<1>(column);
            QVERIFY2(sql.contains(declaration), qPrintable(declaration));
            std::get<1>(column) = std::get<1>(column).toUpper();
        }
        // Compares count, order and every tuple field, so an extra, missing or reordered column
        // fails here.
        QCOMPARE(actual, columns);
    }

    // Each row gives the column expected in the unique_uuid constraint, the name of the table's
    // explicit index and the column that index covers; for project both are project_id rather than
    // id.
    void constraintsAndIndexes_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("uniqueColumn");
        QTest::addColumn<QString>("index");
        QTest::addColumn<QString>("indexedColumn");
        QTest::newRow("context") << "context"
                                 << "id"
                                 << "index_uuid"
                                 << "id";
        QTest::newRow("project") << "project"
                                 << "project_id"
                                 << "index_uuid2"
                                 << "project_id";
        QTest::newRow("task") << "task"
                              << "id"
                              << "index_uuid1"
                              << "id";
    }

    void constraintsAndIndexes()
    {
        QFETCH(QString, table);
        QFETCH(QString, uniqueColumn);
        QFETCH(QString, index);
        QFETCH(QString, indexedColumn);

        const QString sql =
            scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = '%1'").arg(table)).toString();
        // On failure, prints the whole CREATE statement so the mismatch can be seen.
        QVERIFY2(sql.contains(QStringLiteral("CONSTRAINT unique_uuid UNIQUE (%1)").arg(uniqueColumn)), qPrintable(sql));
        QVERIFY(sql.contains(QLatin1String("AUTOINCREMENT")));

        QCOMPARE(scalar(QStringLiteral("SELECT tbl_name FROM sqlite_master WHERE type = 'index' AND name = '%1'")
                            .arg(index))
                     .toString(),
                 table);
        // Only the first row that scalar() returns is checked, so for a multi-column index only
        // one column name is compared.
        QCOMPARE(scalar(QStringLiteral("SELECT name FROM pragma_index_info('%1')").arg(index)).toString(),
                 indexedColumn);
        // SQLite stores NULL sql for the automatic index behind a UNIQUE constraint, so this
        // counts only explicitly created indexes and requires exactly one per table.
        QCOMPARE(
            scalar(
                QStringLiteral(
                    "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = '%1' AND sql IS NOT NULL")
                    .arg(table))
                .toInt(),
            1);
    }

    void projectIdIsNeitherUniqueNorIndexed()
    {
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM pragma_index_list('project') l "
                                       "JOIN pragma_index_info(l.name) i WHERE i.name = 'id'"))
                     .toInt(),
                 0);
    }

    void tablesAreEmptyWithCountersAtZero()
    {
        for (const char *table : {"context", "project", "task"}) {
            QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))).toInt(), 0);
            // Compares whole QVariants rather than toInt(): a missing sqlite_sequence row yields
            // an invalid QVariant, which is not equal to QVariant(0), whereas toInt() would have
            // turned it into 0.
            QCOMPARE(scalar(
                         QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = '%1'").arg(QLatin1String(table))),
                     QVariant(0));
        }
    }

private:
    // Returns column 0 of the first row. If exec fails or there are no rows, it logs the SQL with
    // the error text (empty when there are simply no rows) and returns an invalid QVariant, so
    // callers' comparisons fail instead of reading a value.
    QVariant scalar(const QString &sql)
    {
        QSqlQuery query(m_db);
        if (!query.exec(sql) || !query.next()) {
            qWarning() << sql << query.lastError().text();
            return QVariant();
        }
        return query.value(0);
    }

    // Opened in initTestCase, shared by every test slot and reset in cleanupTestCase.
    QSqlDatabase m_db;
};

// Generates a main() that runs the test with a QCoreApplication, without a GUI; the .moc include
// is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestTemplateDatabase)
#include "tst_templatedatabase.moc"
