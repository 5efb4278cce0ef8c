#include "commonalgorithms.h"
#include "objectrecord.h"

#include <QtTest>

#include <memory>

namespace {

using Objects = QHash<QString, QMap<QString, QVariant> *>;

// Records owned by the test, looked up by ID as the store's hashes are.
class Tree
{
public:
    // Each entry: ID, name, parent ID.
    explicit Tree(const QList<QStringList> &entries)
    {
        for (const QStringList &entry : entries) {
            m_records.emplace_back(std::make_unique<QVariantMap>(QVariantMap{
                {RecordKey::Id, entry.at(0)}, {RecordKey::Name, entry.at(1)}, {RecordKey::Parent, entry.at(2)}}));
            hash.insert(entry.at(0), m_records.back().get());
        }
    }

    Objects hash;

private:
    std::vector<std::unique_ptr<QVariantMap>> m_records;
};

QVariant entry(const QString &chain)
{
    return QVariantMap{{RecordKey::NamesChain, chain}};
}

QStringList chainsOf(const QList<QVariant> &list)
{
    QStringList chains;
    for (const QVariant &item : list)
        chains << item.toMap().value(RecordKey::NamesChain).toString();
    return chains;
}

} // namespace

class TestCommonAlgorithms : public QObject
{
    Q_OBJECT

private slots:
    void namesChain_data();
    void namesChain();
    void namesChainOfNullRecord();
    void comboBoxItemString_data();
    void comboBoxItemString();
    void sortObjectListByName_data();
    void sortObjectListByName();
};

void TestCommonAlgorithms::namesChain_data()
{
    QTest::addColumn<QList<QStringList>>("entries");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QStringList>("names");

    const QList<QStringList> folders{{"f1", "Work", ""}, {"f2", "Office", "f1"}, {"p1", "Calls", "f2"}};
    QTest::newRow("root object") << folders << "f1" << QStringList{"Work"};
    QTest::newRow("project in nested folders") << folders << "p1" << QStringList{"Work", "Office", "Calls"};
    QTest::newRow("unknown ID") << folders << "nope" << QStringList{};
    QTest::newRow("empty hash") << QList<QStringList>{} << "p1" << QStringList{};
    QTest::newRow("missing middle ancestor stops below it")
        << QList<QStringList>{{"f1", "Work", ""}, {"p1", "Calls", "f2"}} << "p1" << QStringList{"Calls"};
    QTest::newRow("chain stops at the missing ancestor's child")
        << QList<QStringList>{{"f2", "Office", "gone"}, {"p1", "Calls", "f2"}} << "p1"
        << QStringList{"Office", "Calls"};
    QTest::newRow("own parent ends the walk") << QList<QStringList>{{"a", "Loop", "a"}} << "a" << QStringList{"Loop"};
    QTest::newRow("two-object cycle ends the walk")
        << QList<QStringList>{{"a", "A", "b"}, {"b", "B", "a"}} << "a" << QStringList{"B", "A"};
    QTest::newRow("cycle above the object ends the walk")
        << QList<QStringList>{{"a", "A", "b"}, {"b", "B", "c"}, {"c", "C", "b"}} << "a" << QStringList{"C", "B", "A"};
}

void TestCommonAlgorithms::namesChain()
{
    QFETCH(QList<QStringList>, entries);
    QFETCH(QString, id);
    QFETCH(QStringList, names);

    const Tree tree(entries);
    const QList<QVariant> chain = CommonAlgorithms::getNamesChain(id, tree.hash);
    QStringList texts;
    for (const QVariant &name : chain)
        texts << name.toString();
    QCOMPARE(texts, names);
}

void TestCommonAlgorithms::namesChainOfNullRecord()
{
    const Objects objects{{"a", nullptr}};
    QVERIFY(CommonAlgorithms::getNamesChain("a", objects).isEmpty());
}

void TestCommonAlgorithms::comboBoxItemString_data()
{
    QTest::addColumn<QVariantList>("names");
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << QVariantList{} << "";
    QTest::newRow("one name, no separator") << QVariantList{"Office"} << "Office";
    QTest::newRow("two names") << QVariantList{"Office", "Calls"} << "Office:  Calls";
    QTest::newRow("three names") << QVariantList{"Work", "Office", "Calls"} << "Work:  Office:  Calls";
}

void TestCommonAlgorithms::comboBoxItemString()
{
    QFETCH(QVariantList, names);
    QFETCH(QString, text);
    QCOMPARE(CommonAlgorithms::prepareComboBoxItemString(names), text);
}

void TestCommonAlgorithms::sortObjectListByName_data()
{
    QTest::addColumn<QStringList>("chains");
    QTest::addColumn<int>("from");
    QTest::addColumn<QStringList>("sorted");

    QTest::newRow("from 0 sorts the whole list") << QStringList{"c", "a", "b"} << 0 << QStringList{"a", "b", "c"};
    QTest::newRow("pseudo-entries stay in front")
        << QStringList{"No context", "Zelvo Box", "c", "a", "b"} << 2
        << QStringList{"No context", "Zelvo Box", "a", "b", "c"};
    QTest::newRow("from the end changes nothing") << QStringList{"c", "a", "b"} << 3 << QStringList{"c", "a", "b"};
    QTest::newRow("tags are not part of the key")
        << QStringList{"<b>c</b>", "b", "<i>a</i>:  z"} << 0 << QStringList{"<i>a</i>:  z", "b", "<b>c</b>"};
    QTest::newRow("chains sort by their outer names first")
        << QStringList{"Work:  Calls", "Home", "Work"} << 0 << QStringList{"Home", "Work", "Work:  Calls"};
}

void TestCommonAlgorithms::sortObjectListByName()
{
    QFETCH(QStringList, chains);
    QFETCH(int, from);
    QFETCH(QStringList, sorted);

    QList<QVariant> list;
    for (const QString &chain : chains)
        list << entry(chain);
    CommonAlgorithms::sortObjectListByName(list, from);
    QCOMPARE(chainsOf(list), sorted);
}

QTEST_GUILESS_MAIN(TestCommonAlgorithms)
#include "tst_commonalgorithms.moc"
