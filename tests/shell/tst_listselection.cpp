#include "listselection.h"

#include "sortmodel.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>

namespace {

const QByteArray listDocument = "import QtQml.Models 2.15\n"
                                "DelegateModel {\n"
                                "    model: 5\n"
                                "    groups: [DelegateModelGroup { name: \"selected\" }]\n"
                                "}\n";

} // namespace

// GIVEN a list of five rows and its delegate model with the group
// "selected", WHEN rows are selected by clicks' means (one, one more, one
// alone, a range), THEN the group holds those rows, read back in list order.
class TestListSelection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void selection_data();
    void selection();
    void listsWithoutTheGroup_data();
    void listsWithoutTheGroup();

private:
    std::unique_ptr<QObject> makeList(const QByteArray &document);

    QQmlEngine m_engine;
    // The list model's side of a selection: each row's record is its index.
    QStandardItemModel m_source;
    SortModel m_rows;
};

void TestListSelection::initTestCase()
{
    for (int row = 0; row < 5; ++row) {
        auto *item = new QStandardItem;
        item->setData(row, SortModel::RecordRole);
        m_source.appendRow(item);
    }
    m_rows.setSourceModel(&m_source);
}

std::unique_ptr<QObject> TestListSelection::makeList(const QByteArray &document)
{
    QQmlComponent component(&m_engine);
    component.setData(document, QUrl());
    std::unique_ptr<QObject> list(component.create());
    if (!list)
        qWarning() << component.errors();
    return list;
}

void TestListSelection::selection_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QVariantList>("selected");

    // Steps apart by blanks: "+i" and "-i" select a row or let it go, "=i"
    // selects it alone, "a..b" a range.
    QTest::newRow("one row") << "+2" << QVariantList{2};
    QTest::newRow("in list order, not in the order chosen") << "+3 +1" << QVariantList{1, 3};
    QTest::newRow("one let go") << "+1 +3 -1" << QVariantList{3};
    QTest::newRow("letting go of a row not selected") << "+1 -2" << QVariantList{1};
    QTest::newRow("alone") << "+1 +3 =4" << QVariantList{4};
    QTest::newRow("a range down") << "1..3" << QVariantList{1, 2, 3};
    QTest::newRow("a range up") << "3..1" << QVariantList{1, 2, 3};
    QTest::newRow("a range replaces what was selected") << "+0 2..3" << QVariantList{2, 3};
    QTest::newRow("a range past the end stops there") << "3..10" << QVariantList{3, 4};
    QTest::newRow("a range from no current row starts at the top") << "-1..1" << QVariantList{0, 1};
    QTest::newRow("a row without an index is none") << "+1 +-1 =-1" << QVariantList();
}

void TestListSelection::selection()
{
    QFETCH(QString, steps);
    QFETCH(QVariantList, selected);

    const std::unique_ptr<QObject> list = makeList(listDocument);
    QVERIFY(list);
    for (const QString &step : steps.split(QLatin1Char(' '))) {
        const int range = step.indexOf(QLatin1String(".."), 1);
        if (range > 0)
            ListSelection::selectRange(list.get(), step.left(range).toInt(), step.mid(range + 2).toInt());
        else if (step.startsWith(QLatin1Char('=')))
            ListSelection::selectOnly(list.get(), step.mid(1).toInt());
        else
            ListSelection::setSelected(list.get(), step.mid(1).toInt(), step.startsWith(QLatin1Char('+')));
    }
    QCOMPARE(ListSelection::records(list.get(), &m_rows), selected);
}

// A list that selects one row at a time has no such group: nothing happens.
void TestListSelection::listsWithoutTheGroup_data()
{
    QTest::addColumn<QByteArray>("document");

    QTest::newRow("no group of that name") << QByteArray("import QtQml.Models 2.15\n"
                                                         "DelegateModel {\n"
                                                         "    model: 5\n"
                                                         "    groups: [DelegateModelGroup { name: \"marked\" }]\n"
                                                         "}\n");
    QTest::newRow("no groups besides the built-in ones") << QByteArray("import QtQml.Models 2.15\n"
                                                                       "DelegateModel { model: 5 }\n");
}

void TestListSelection::listsWithoutTheGroup()
{
    QFETCH(QByteArray, document);

    const std::unique_ptr<QObject> list = makeList(document);
    QVERIFY(list);
    ListSelection::setSelected(list.get(), 1, true);
    ListSelection::selectOnly(list.get(), 2);
    ListSelection::selectRange(list.get(), 0, 4);
    QCOMPARE(ListSelection::records(list.get(), &m_rows), QVariantList());
    QCOMPARE(ListSelection::records(nullptr, &m_rows), QVariantList());
    ListSelection::setSelected(nullptr, 1, true);

    // The built-in groups are left as they were: every row stays in "items".
    QQmlListReference groups(list.get(), "groups");
    QCOMPARE(groups.at(0)->property("name").toString(), QStringLiteral("items"));
    QCOMPARE(groups.at(0)->property("count").toInt(), 5);
}

QTEST_MAIN(TestListSelection)
#include "tst_listselection.moc"
