/*
 * Checks that NameCollation orders names by the language given to setLanguage, not by the process
 * locale. Each data row pairs a language with shuffled names and the order std::sort must reach
 * through NameCollation::less. The language is process-wide state, so each test sets it before
 * comparing. A last test checks that two canonically equivalent spellings still compare unequal,
 * with opposite signs when swapped.
 */
#include "namecollation.h"

#include <QStringList>
#include <QTest>

#include <algorithm>

// Runs under LC_ALL=C, where the system's collation is by code points: the
// order must still be the chosen language's.
class TestNameCollation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void order_data();
    void order();
    void equalByCollationStillOrdered();
};

void TestNameCollation::order_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("expected");

    const QStringList mixed{QStringLiteral("Weekly review"), QStringLiteral("Купить хлеб"), QStringLiteral("café"),
                            QStringLiteral("Pay rent")};
    // By code points the capitals P and W would come before the lowercase c; here café leads
    // because case and accents only break ties between equal letters.
    QTest::newRow("English: accents and case by letter, Latin before Cyrillic")
        << QStringLiteral("en") << mixed
        << QStringList{QStringLiteral("café"), QStringLiteral("Pay rent"), QStringLiteral("Weekly review"),
                       QStringLiteral("Купить хлеб")};
    QTest::newRow("Russian: Cyrillic first")
        << QStringLiteral("ru") << mixed
        << QStringList{QStringLiteral("Купить хлеб"), QStringLiteral("café"), QStringLiteral("Pay rent"),
                       QStringLiteral("Weekly review")};
    // By code points ё comes after я, so ёж would end the list.
    QTest::newRow("Russian: ё sorts as е, not after я")
        << QStringLiteral("ru") << QStringList{QStringLiteral("ящик"), QStringLiteral("ёж"), QStringLiteral("еда")}
        << QStringList{QStringLiteral("еда"), QStringLiteral("ёж"), QStringLiteral("ящик")};
    // Digit runs compare by value, so 9 comes before 10, and case yields to the number, so step 1
    // leads.
    QTest::newRow("numbers by value") << QStringLiteral(
        "en") << QStringList{QStringLiteral("Step 10"), QStringLiteral("Step 9"), QStringLiteral("step 1")}
                                      << QStringList{QStringLiteral("step 1"), QStringLiteral("Step 9"),
                                                     QStringLiteral("Step 10")};
}

void TestNameCollation::order()
{
    QFETCH(QString, language);
    QFETCH(QStringList, names);
    QFETCH(QStringList, expected);

    NameCollation::setLanguage(language);
    // less must be a strict weak ordering for std::sort; the language set just before decides it.
    std::sort(names.begin(), names.end(), &NameCollation::less);
    QCOMPARE(names, expected);
}

// Two different names are never "the same" to a sort: the result must not
// depend on the order the rows were read in.
void TestNameCollation::equalByCollationStillOrdered()
{
    NameCollation::setLanguage(QStringLiteral("en"));
    const QString composed = QStringLiteral("caf\u00e9");
    const QString decomposed = QStringLiteral("cafe\u0301");
    // Composed and decomposed é are canonically equivalent, so only a tie-break can tell them
    // apart.
    QVERIFY(NameCollation::compare(composed, decomposed) != 0);
    // Swapping the arguments must flip the sign, or the sorted order would depend on the input
    // order.
    QCOMPARE(NameCollation::compare(composed, decomposed), -NameCollation::compare(decomposed, composed));
    QCOMPARE(NameCollation::compare(composed, composed), 0);
}

QTEST_GUILESS_MAIN(TestNameCollation)
#include "tst_namecollation.moc"
