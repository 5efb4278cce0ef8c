#include "pagestate.h"

#include "objectrecord.h"
#include "sortmodel.h"

#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

namespace {

// Rows as a page's model holds them: a task has a period, a project none.
void appendRow(QStandardItemModel &rows, const QString &id, bool task)
{
    QVariantMap record{{RecordKey::Id, id}};
    if (task)
        record.insert(RecordKey::Period, 0);
    auto *row = new QStandardItem;
    row->setData(record, SortModel::RecordRole);
    rows.appendRow(row);
}

QStringList ids(const QVariantList &records)
{
    QStringList result;
    for (const QVariant &record : records)
        result << record.toMap().value(RecordKey::Id).toString();
    return result;
}

} // namespace

// The tasks a page prints and exports, from its sort model as the window
// binds it.
class TestPageState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tasksOfThePage_data()
    {
        QTest::addColumn<bool>("sorted");
        QTest::addColumn<bool>("exportsTasks");
        QTest::addColumn<bool>("rowsShown");
        QTest::addColumn<bool>("hasTasks");
        QTest::addColumn<QStringList>("tasks");

        const QStringList both{QStringLiteral("t1"), QStringLiteral("t2")};
        QTest::newRow("a sort model's tasks, without its project") << true << true << true << true << both;
        QTest::newRow("a page that exports no tasks") << true << false << true << false << QStringList();
        QTest::newRow("rows that are not a sort model's") << false << true << true << false << QStringList();
        // Asked for again once the rows are shown.
        QTest::newRow("no rows shown yet") << true << true << false << false << both;
    }

    void tasksOfThePage()
    {
        QFETCH(bool, sorted);
        QFETCH(bool, exportsTasks);
        QFETCH(bool, rowsShown);
        QFETCH(bool, hasTasks);
        QFETCH(QStringList, tasks);

        QStandardItemModel rows;
        appendRow(rows, QStringLiteral("t1"), true);
        appendRow(rows, QStringLiteral("p1"), false);
        appendRow(rows, QStringLiteral("t2"), true);
        SortModel sortModel;
        sortModel.setSourceModel(&rows);

        PageState state;
        QSignalSpy changed(&state, &PageState::changed);
        state.setModel(sorted ? static_cast<QAbstractItemModel *>(&sortModel) : &rows);
        QVERIFY(state.setProperty("exportsTasks", exportsTasks));
        QVERIFY(state.setProperty("itemCount", rowsShown ? rows.rowCount() : 0));
        QVERIFY(!changed.isEmpty());
        QCOMPARE(state.hasTasks(), hasTasks);
        QCOMPARE(ids(state.currentTasks()), tasks);
    }

    // The model is asked again only when the rows or the model change: after
    // a reload of the store its records are gone until the rows follow, while
    // other members of the page change.
    void tasksReadWhenTheRowsChange()
    {
        QStandardItemModel rows;
        appendRow(rows, QStringLiteral("t1"), true);
        SortModel sortModel;
        sortModel.setSourceModel(&rows);
        PageState state;
        QVERIFY(state.setProperty("exportsTasks", true));
        state.setModel(&sortModel);
        state.setItemCount(1);
        QVERIFY(state.hasTasks());

        rows.item(0)->setData(QVariantMap{{RecordKey::Id, QStringLiteral("p1")}}, SortModel::RecordRole);
        QVERIFY(state.setProperty("editActive", true));
        QVERIFY(state.hasTasks());

        state.setItemCount(0);
        state.setItemCount(1);
        QVERIFY(!state.hasTasks());
    }

    // A page that goes takes its model with it: nothing is read of it.
    void modelGone()
    {
        PageState state;
        QVERIFY(state.setProperty("exportsTasks", true));
        QVERIFY(state.setProperty("itemCount", 1));
        {
            QStandardItemModel rows;
            appendRow(rows, QStringLiteral("t1"), true);
            SortModel sortModel;
            sortModel.setSourceModel(&rows);
            state.setModel(&sortModel);
            QVERIFY(state.hasTasks());
        }
        QCOMPARE(state.model(), nullptr);
        QVERIFY(!state.hasTasks());
        QVERIFY(state.currentTasks().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestPageState)
#include "tst_pagestate.moc"
