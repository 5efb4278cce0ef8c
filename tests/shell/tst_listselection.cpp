#include "listselection.h"

#include "../domain/storefixture.h"
#include "databasecore.h"
#include "listmodel.h"
#include "sortmodel.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// A project's tasks as a list page shows them: the store's rows under the
// sort model, and the list's selection over them.
struct List
{
    explicit List(const QString &projectId)
        : rows([projectId] { return StoreFixture::store()->getProjectTasks(projectId); })
    {
        sorted.setSourceModel(&rows);
        sorted.update();
        selection.setModel(&sorted);
    }

    QStringList names(const QVariantList &records) const
    {
        QStringList names;
        for (const QVariant &record : records)
            names.append(record.toMap().value(RecordKey::Name).toString());
        return names;
    }

    ListModel rows;
    SortModel sorted;
    ListSelection selection;
};

} // namespace

// GIVEN a project's five tasks A to E (in that order: no dates, names in
// order) and the selection of their list, WHEN rows are selected by clicks'
// means and the records change under them, THEN the selection holds the
// records chosen that the list still shows, read back in the list's order.
class TestListSelection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        StoreFixture::renew(m_fixture);
        m_project = StoreFixture::createProject(QStringLiteral("Garden"));
        m_tasks.clear();
        for (const QString &name :
             {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("E")})
            m_tasks.insert(name, StoreFixture::createTask(name, m_project));
    }

    void selection_data()
    {
        QTest::addColumn<QString>("steps");
        // The names of the tasks selected, in the list's order.
        QTest::addColumn<QString>("selected");

        // Steps apart by blanks: "+i" and "-i" select the row at i or let it
        // go, "=i" selects it alone, "a..b" a range, "@i" makes it current,
        // "clear" clears; "rename:X:Y", "remove:X" and "sync:X" change task X
        // (the last one in the file, read again with the whole store), and
        // "reload" reads the store again.
        QTest::newRow("one row") << "+2"
                                 << "C";
        QTest::newRow("in list order, not in the order chosen") << "+3 +1"
                                                                << "B D";
        QTest::newRow("one let go") << "+1 +3 -1"
                                    << "D";
        QTest::newRow("letting go of a row not selected") << "+1 -2"
                                                          << "B";
        QTest::newRow("alone") << "+1 +3 =4"
                               << "E";
        QTest::newRow("a range down") << "1..3"
                                      << "B C D";
        QTest::newRow("a range up") << "3..1"
                                    << "B C D";
        QTest::newRow("a range replaces what was selected") << "+0 2..3"
                                                            << "C D";
        QTest::newRow("a range past the end stops there") << "3..10"
                                                          << "D E";
        QTest::newRow("a range from no current row starts at the top") << "-1..1"
                                                                       << "A B";
        QTest::newRow("a place outside the list is none") << "+1 +-1 +5 =-1"
                                                          << "";
        QTest::newRow("cleared") << "@1 +3 clear"
                                 << "";
        QTest::newRow("a record sorted elsewhere stays selected") << "1..2 rename:B:Z"
                                                                  << "C Z";
        QTest::newRow("a record sorted elsewhere is not the one at its place") << "+0 rename:A:Y"
                                                                               << "Y";
        QTest::newRow("a record removed leaves") << "1..3 remove:C"
                                                 << "B D";
        QTest::newRow("a record removed by a sync leaves") << "+0 1..3 sync:C"
                                                           << "B D";
        QTest::newRow("a removal elsewhere changes nothing") << "1..2 remove:E"
                                                             << "B C";
        QTest::newRow("a reload keeps every record") << "+0 +4 reload"
                                                     << "A E";
        QTest::newRow("another current record is selected alone") << "@1 +3 @2"
                                                                  << "C";
        QTest::newRow("the current record shown anew keeps the others") << "@1 +3 reload @1"
                                                                        << "B D";
        QTest::newRow("the current record gone, the next current one leaves the others") << "@1 +3 remove:B @1"
                                                                                         << "D";
        QTest::newRow("the current record gone alone, the next current one is selected") << "@1 remove:B @1"
                                                                                         << "C";
        QTest::newRow("the same row current again after a clear") << "@1 clear @1"
                                                                  << "B";
    }

    void selection()
    {
        QFETCH(QString, steps);
        QFETCH(QString, selected);

        List list(m_project);
        for (const QString &step : steps.split(QLatin1Char(' '))) {
            const QStringList parts = step.split(QLatin1Char(':'));
            const int range = step.indexOf(QLatin1String(".."), 1);
            if (parts.first() == QLatin1String("rename")) {
                QVERIFY(StoreFixture::updateTask(m_tasks.value(parts.at(1)), {{RecordKey::Name, parts.at(2)}}));
                list.sorted.update();
            } else if (parts.first() == QLatin1String("remove")) {
                QVERIFY(StoreFixture::updateTask(m_tasks.value(parts.at(1)),
                                                 {{RecordKey::State, int(DeletedObjectState)}}));
                list.sorted.update();
            } else if (parts.first() == QLatin1String("sync")) {
                QVERIFY(StoreFixture::store()->core()->executeQuery(QStringLiteral(
                                                                        "UPDATE TASK SET STATE = 1 WHERE ID = ?"),
                                                                    {m_tasks.value(parts.at(1))}));
                StoreFixture::store()->reloadDatabase();
            } else if (step == QLatin1String("reload")) {
                StoreFixture::store()->reloadDatabase();
            } else if (step == QLatin1String("clear")) {
                list.selection.clear();
            } else if (range > 0) {
                list.selection.selectRange(step.left(range).toInt(), step.mid(range + 2).toInt());
            } else if (step.startsWith(QLatin1Char('='))) {
                list.selection.selectOnly(step.mid(1).toInt());
            } else if (step.startsWith(QLatin1Char('@'))) {
                list.selection.setCurrent(step.mid(1).toInt());
            } else {
                list.selection.setSelected(step.mid(1).toInt(), step.startsWith(QLatin1Char('+')));
            }
        }
        // The records in the list at once, the count once the change is over.
        QCOMPARE(list.names(list.selection.records()).join(QLatin1Char(' ')), selected);
        QTRY_COMPARE(list.selection.count(), selected.split(QLatin1Char(' '), Qt::SkipEmptyParts).size());
        QStringList ids;
        for (const QVariant &record : list.selection.records())
            ids.append(record.toMap().value(RecordKey::Id).toString());
        QCOMPARE(list.selection.ids(), ids);
        for (const QString &id : qAsConst(ids))
            QVERIFY(list.selection.contains(id));
    }

    // The rows read the count with contains(): its signal tells of every
    // change, also one that keeps the number, and of nothing else.
    void everyChangeIsTold()
    {
        List list(m_project);
        QSignalSpy changed(&list.selection, &ListSelection::changed);
        list.selection.selectOnly(1);
        list.selection.selectOnly(2);
        list.selection.selectOnly(2);
        list.selection.setSelected(2, true);
        list.selection.setSelected(4, false);
        QCOMPARE(changed.count(), 2);
        QVERIFY(list.selection.contains(m_tasks.value(QStringLiteral("C"))));
        QVERIFY(!list.selection.contains(m_tasks.value(QStringLiteral("B"))));
    }

    // A new model starts with nothing selected; without a model every call
    // does nothing.
    void anotherModel()
    {
        List list(m_project);
        list.selection.selectRange(0, 2);
        List other(StoreFixture::createProject(QStringLiteral("Kitchen")));
        list.selection.setModel(&other.sorted);
        QCOMPARE(list.selection.count(), 0);
        list.selection.setModel(nullptr);
        list.selection.selectRange(0, 2);
        list.selection.setSelected(1, true);
        list.selection.setCurrent(1);
        QCOMPARE(list.selection.count(), 0);
        QCOMPARE(list.selection.records(), QVariantList());
    }

private:
    std::unique_ptr<StoreFixture> m_fixture;
    QString m_project;
    QHash<QString, QString> m_tasks;
};

QTEST_GUILESS_MAIN(TestListSelection)
#include "tst_listselection.moc"
