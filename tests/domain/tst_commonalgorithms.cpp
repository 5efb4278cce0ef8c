/*
 * Tests three CommonAlgorithms helpers on records the test holds itself. getNamesChain walks from
 * an object up through the parent IDs in an ID-to-record hash and gives the names outermost first,
 * stopping at a missing or null record or at a record already named. prepareComboBoxItemString
 * joins such names into one text, and sortObjectListByName orders list entries by their NamesChain
 * text from a given index on, with tags left out of the key.
 */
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
        // Each record lives on the heap behind a unique_ptr, so the pointer stored in hash stays
        // valid while the vector grows; a repeated ID replaces the hash entry while both records
        // stay owned.
        for (const QStringList &entry : entries) {
            m_records.emplace_back(std::make_unique<QVariantMap>(QVariantMap{{RecordKey::Id, entry.at(0)},
                                                                             {RecordKey::Name, entry.at(1)},
                                                                             {RecordKey::Parent, entry.at(2)}}));
            hash.insert(entry.at(0), m_records.back().get());
        }
    }

    // The ID-to-record hash getNamesChain reads, in the shape of the store's hashes; it owns none
    // of the records.
    Objects hash;

private:
    // Owns the records hash points to, so they live exactly as long as the Tree.
    std::vector<std::unique_ptr<QVariantMap>> m_records;
};

// A list item with only the NamesChain key, the text sortObjectListByName orders by in these
// tests.
QVariant entry(const QString &chain)
{
    return QVariantMap{{RecordKey::NamesChain, chain}};
}

// Reads the NamesChain text back from each item in list order, to compare the order after sorting.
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

private Q_SLOTS:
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

    // p1 sits in f2, which sits in the root f1 with an empty parent ID, so the chain from p1 is
    // Work, Office, Calls.
    const QList<QStringList> folders{{QStringLiteral("f1"), QStringLiteral("Work"), QStringLiteral("")},
                                     {QStringLiteral("f2"), QStringLiteral("Office"), QStringLiteral("f1")},
                                     {QStringLiteral("p1"), QStringLiteral("Calls"), QStringLiteral("f2")}};
    QTest::newRow("root object") << folders << QStringLiteral("f1") << QStringList{QStringLiteral("Work")};
    QTest::newRow("project in nested folders")
        << folders << QStringLiteral("p1")
        << QStringList{QStringLiteral("Work"), QStringLiteral("Office"), QStringLiteral("Calls")};
    // An ID not in the hash gives an empty chain rather than a chain of one.
    QTest::newRow("unknown ID") << folders << "nope" << QStringList{};
    QTest::newRow("empty hash") << QList<QStringList>{} << "p1" << QStringList{};
    // p1's parent f2 is absent, so the walk ends at p1 and never reaches f1 although f1 is in the
    // hash.
    QTest::newRow("missing middle ancestor stops below it")
        << QList<QStringList>{{QStringLiteral("f1"), QStringLiteral("Work"), QStringLiteral("")},
                              {QStringLiteral("p1"), QStringLiteral("Calls"), QStringLiteral("f2")}}
        << QStringLiteral("p1") << QStringList{QStringLiteral("Calls")};
    // f2's parent is absent, yet the names of f2 and p1 still come back.
    QTest::newRow("chain stops at the missing ancestor's child")
        << QList<QStringList>{{QStringLiteral("f2"), QStringLiteral("Office"), QStringLiteral("gone")},
                              {QStringLiteral("p1"), QStringLiteral("Calls"), QStringLiteral("f2")}}
        << QStringLiteral("p1") << QStringList{QStringLiteral("Office"), QStringLiteral("Calls")};
    // A record naming itself as parent appears once.
    QTest::newRow("own parent ends the walk")
        << QList<QStringList>{{QStringLiteral("a"), QStringLiteral("Loop"), QStringLiteral("a")}} << QStringLiteral("a")
        << QStringList{QStringLiteral("Loop")};
    // a's parent is b, whose parent is a again: b is added, the walk meets a already named and
    // stops, giving B, A.
    QTest::newRow("two-object cycle ends the walk")
        << QList<QStringList>{{QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("b")},
                              {QStringLiteral("b"), QStringLiteral("B"), QStringLiteral("a")}}
        << QStringLiteral("a") << QStringList{QStringLiteral("B"), QStringLiteral("A")};
    // From a the walk reaches b, then c, then b again and stops, so each of the three names
    // appears once.
    QTest::newRow("cycle above the object ends the walk")
        << QList<QStringList>{{QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("b")},
                              {QStringLiteral("b"), QStringLiteral("B"), QStringLiteral("c")},
                              {QStringLiteral("c"), QStringLiteral("C"), QStringLiteral("b")}}
        << QStringLiteral("a") << QStringList{QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("A")};
}

void TestCommonAlgorithms::namesChain()
{
    QFETCH(QList<QStringList>, entries);
    QFETCH(QString, id);
    QFETCH(QStringList, names);

    const Tree tree(entries);
    const QList<QVariant> chain = CommonAlgorithms::getNamesChain(id, tree.hash);
    // Names come back as QVariants and are turned into strings to compare with the expected list.
    QStringList texts;
    for (const QVariant &name : chain)
        texts << name.toString();
    QCOMPARE(texts, names);
}

void TestCommonAlgorithms::namesChainOfNullRecord()
{
    // An ID whose hash entry is a null pointer gives an empty chain, as a missing record does.
    const Objects objects{{QStringLiteral("a"), nullptr}};
    QVERIFY(CommonAlgorithms::getNamesChain(QStringLiteral("a"), objects).isEmpty());
}

void TestCommonAlgorithms::comboBoxItemString_data()
{
    QTest::addColumn<QVariantList>("names");
    QTest::addColumn<QString>("text");

    // No names give an empty text.
    QTest::newRow("empty") << QVariantList{} << "";
    QTest::newRow("one name, no separator") << QVariantList{QStringLiteral("Office")} << QStringLiteral("Office");
    // The separator is a colon followed by two spaces, placed only between names, never after the
    // last.
    QTest::newRow("two names") << QVariantList{QStringLiteral("Office"), QStringLiteral("Calls")}
                               << QStringLiteral("Office:  Calls");
    QTest::newRow("three names") << QVariantList{QStringLiteral("Work"), QStringLiteral("Office"),
                                                 QStringLiteral("Calls")}
                                 << QStringLiteral("Work:  Office:  Calls");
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

    // from is the first index that takes part in the sort; entries before it keep their places.
    QTest::newRow("from 0 sorts the whole list")
        << QStringList{QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("b")} << 0
        << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    // With from 2, the two entries in front keep their places while a, b and c are sorted behind
    // them.
    QTest::newRow("pseudo-entries stay in front")
        << QStringList{QStringLiteral("No context"), QStringLiteral("Zelvo Box"), QStringLiteral("c"),
                       QStringLiteral("a"), QStringLiteral("b")}
        << 2
        << QStringList{QStringLiteral("No context"), QStringLiteral("Zelvo Box"), QStringLiteral("a"),
                       QStringLiteral("b"), QStringLiteral("c")};
    // from equal to the list's size leaves nothing to sort, so the list stays as given.
    QTest::newRow("from the end changes nothing")
        << QStringList{QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("b")} << 3
        << QStringList{QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("b")};
    // The key is the text with its tags removed, here a:  z, b and c, which sort in that order.
    QTest::newRow("tags are not part of the key")
        << QStringList{QStringLiteral("<b>c</b>"), QStringLiteral("b"), QStringLiteral("<i>a</i>:  z")} << 0
        << QStringList{QStringLiteral("<i>a</i>:  z"), QStringLiteral("b"), QStringLiteral("<b>c</b>")};
    // A chain sorts after the shorter chain it starts with, so Work comes before Work:  Calls, and
    // Home before both.
    QTest::newRow("chains sort by their outer names first")
        << QStringList{QStringLiteral("Work:  Calls"), QStringLiteral("Home"), QStringLiteral("Work")} << 0
        << QStringList{QStringLiteral("Home"), QStringLiteral("Work"), QStringLiteral("Work:  Calls")};
}

void TestCommonAlgorithms::sortObjectListByName()
{
    QFETCH(QStringList, chains);
    QFETCH(int, from);
    QFETCH(QStringList, sorted);

    QList<QVariant> list;
    for (const QString &chain : chains)
        list << entry(chain);
    // The list is sorted in place; chainsOf then reads the new order.
    CommonAlgorithms::sortObjectListByName(list, from);
    QCOMPARE(chainsOf(list), sorted);
}

QTEST_GUILESS_MAIN(TestCommonAlgorithms)
#include "tst_commonalgorithms.moc"
