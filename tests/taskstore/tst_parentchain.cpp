/*
 * Tests ParentChain, which walks upward through parent IDs given by a lookup function. It checks
 * the ancestors and depth of an object, the step-by-step walk (driven either by its own lookup or
 * by the caller), cycle detection, isAtOrAbove, and parentsOf, which turns a record lookup into a
 * parent lookup. Each parent map is written as short "child>parent" text that parentsFrom turns
 * into a closure, so every data row stays one readable line.
 */
#include "parentchain.h"

#include <QtTest>

namespace {

// "task>project project>folder": each pair names an object and its parent.
ParentChain::ParentOf parentsFrom(const QString &pairs)
{
    // section(0, 0) takes the text before the first '>' and section(1) everything after it, so
    // "task>project" maps task to project.
    QHash<QString, QString> parents;
    for (const QString &pair : pairs.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        parents.insert(pair.section(QLatin1Char('>'), 0, 0), pair.section(QLatin1Char('>'), 1));
    // The hash is captured by value so the closure outlives this function; an ID with no entry
    // gives an empty QString, which ends the chain.
    return [parents](const QString &id) { return parents.value(id); };
}

QStringList ids(const char *text)
{
    // SkipEmptyParts makes ids("") an empty list rather than a list holding one empty string.
    return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

class TestParentChain : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The IDs above an object, nearest first, and whether the walk ended on
    // an ID it had passed; the walk stepped by the caller agrees.
    void ancestors_data()
    {
        QTest::addColumn<QString>("parents");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("above");
        QTest::addColumn<bool>("cycled");
        QTest::newRow("no parent") << ""
                                   << "task" << ids("") << false;
        QTest::newRow("three deep") << "task>project project>folder folder>outer"
                                    << "task" << ids("project folder outer") << false;
        QTest::newRow("from the middle") << "task>project project>folder"
                                         << "project" << ids("folder") << false;
        // "gone" has no entry of its own, so its parent comes back empty and the walk stops right
        // after listing it.
        QTest::newRow("a parent the data lacks ends the chain after it") << "task>gone"
                                                                         << "task" << ids("gone") << false;
        // The walk ends on the first ID it has already passed, and that repeated ID is left out of
        // the result. For "a>b b>a" from a, it visits a and then b, meets a again, stops, and
        // returns [b] with cycled true.
        QTest::newRow("an object its own parent") << "folder>folder"
                                                  << "folder" << ids("") << true;
        QTest::newRow("two objects each the other's parent") << "a>b b>a"
                                                             << "a" << ids("b") << true;
        QTest::newRow("a cycle above the start") << "task>a a>b b>c c>a"
                                                 << "task" << ids("a b c") << true;
        // An empty start yields no IDs and no cycle.
        QTest::newRow("no start") << "task>project"
                                  << "" << ids("") << false;
    }

    void ancestors()
    {
        QFETCH(QString, parents);
        QFETCH(QString, start);
        QFETCH(QStringList, above);
        QFETCH(bool, cycled);
        const ParentChain::ParentOf parentOf = parentsFrom(parents);
        QCOMPARE(ParentChain::ancestors(start, parentOf), above);
        // Depth is the count of ancestors even when a cycle cut the walk short, e.g. 3 for "a
        // cycle above the start".
        QCOMPARE(ParentChain::depth(start, parentOf), above.size());

        // asked looks up each parent itself, while stepped gets only the start and is handed each
        // parent by the caller through next(); both must visit the same IDs.
        ParentChain asked(start, parentOf);
        ParentChain stepped(start);
        QStringList askedIds;
        QStringList steppedIds;
        for (; !asked.atEnd(); asked.next())
            askedIds.append(asked.current());
        for (; !stepped.atEnd(); stepped.next(parentOf(stepped.current())))
            steppedIds.append(stepped.current());
        // A walk lists the start itself before its ancestors, except when there is no start, in
        // which case it lists nothing.
        const QStringList walked = start.isEmpty() ? above : QStringList{start} + above;
        QCOMPARE(askedIds, walked);
        QCOMPARE(steppedIds, walked);
        QCOMPARE(asked.cycled(), cycled);
        QCOMPARE(stepped.cycled(), cycled);
        // Once atEnd holds, current() is empty, even when the walk stopped on a repeated ID.
        QVERIFY(asked.current().isEmpty());
        // passed() keeps every visited ID, including the start, as a set.
        QCOMPARE(asked.passed(), QSet<QString>(walked.cbegin(), walked.cend()));
    }

    // "Is upper the object itself or above it?", the question a move or a
    // drop asks before making an object its own ancestor.
    void isAtOrAbove_data()
    {
        QTest::addColumn<QString>("parents");
        QTest::addColumn<QString>("upper");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("answer");
        const QString tree = QStringLiteral("task>project project>folder folder>outer");
        QTest::newRow("itself") << tree << "folder"
                                << "folder" << true;
        QTest::newRow("its parent") << tree << "project"
                                    << "task" << true;
        QTest::newRow("far above") << tree << "outer"
                                   << "task" << true;
        QTest::newRow("below it") << tree << "task"
                                  << "folder" << false;
        QTest::newRow("another branch") << tree + QStringLiteral(" other>outer") << "other"
                                        << "task" << false;
        // The walk goes through gone, whose own parent is given here, up to folder.
        QTest::newRow("above a parent the data lacks") << "task>gone gone>folder"
                                                       << "folder"
                                                       << "task" << true;
        QTest::newRow("within a cycle") << "task>a a>b b>a"
                                        << "b"
                                        << "task" << true;
        // The cycle must not make the walk run forever; the walk ends having passed task, a and b
        // without meeting elsewhere.
        QTest::newRow("outside a cycle") << "task>a a>b b>a"
                                         << "elsewhere"
                                         << "task" << false;
        // An empty upper or an empty id answers false, even though the chain itself is complete.
        QTest::newRow("no upper object") << tree << ""
                                         << "task" << false;
        QTest::newRow("no object") << tree << "folder"
                                   << "" << false;
    }

    void isAtOrAbove()
    {
        QFETCH(QString, parents);
        QFETCH(QString, upper);
        QFETCH(QString, id);
        QFETCH(bool, answer);
        QCOMPARE(ParentChain::isAtOrAbove(upper, id, parentsFrom(parents)), answer);
    }

    // Records found by a lookup give their PARENT; an unknown one ends the chain.
    void parentsOfRecords()
    {
        QHash<QString, QVariantMap> records;
        records.insert(QStringLiteral("task"), {{QStringLiteral("PARENT"), QStringLiteral("project")}});
        records.insert(QStringLiteral("project"), {{QStringLiteral("PARENT"), QStringLiteral("folder")}});
        records.insert(QStringLiteral("folder"), {{QStringLiteral("PARENT"), QString()}});
        // The lookup returns a pointer into the hash, or null for an unknown ID, which makes the
        // parent empty and ends the chain.
        const auto lookup = [&records](const QString &id) -> const QVariantMap * {
            const auto found = records.constFind(id);
            return found == records.cend() ? nullptr : &found.value();
        };
        // folder's empty PARENT ends the walk, so only project and folder are above task.
        QCOMPARE(ParentChain::ancestors(QStringLiteral("task"), ParentChain::parentsOf(lookup)), ids("project folder"));
        QCOMPARE(ParentChain::ancestors(QStringLiteral("unknown"), ParentChain::parentsOf(lookup)), ids(""));
    }
};

QTEST_GUILESS_MAIN(TestParentChain)
#include "tst_parentchain.moc"
