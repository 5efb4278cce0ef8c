#include "namecollation.h"
#include "namekeys.h"

#include <QStringList>
#include <QTest>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

int sign(int order)
{
    return (order > 0) - (order < 0);
}

} // namespace

// Runs under LC_ALL=C, as tst_namecollation: the keys must order as the
// chosen language's collation, not the system's.
class TestNameKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void orderOfTheCollation_data();
    void orderOfTheCollation();
    void keysFollowTheLanguage();
    void preparedKeysOrderAsTheCollation();
};

void TestNameKeys::orderOfTheCollation_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("names");

    // Names a day's plan lists with equal dates: case, accents (composed and
    // not), Cyrillic with ё, numbers, empty and identical names.
    const QStringList
        names{QStringLiteral("Task 12"),     QStringLiteral("Task 9"),       QStringLiteral("task 9"),
              QStringLiteral("Task 012"),    QStringLiteral("caf\u00e9"),    QStringLiteral("cafe\u0301"),
              QStringLiteral("Cafe"),        QStringLiteral("cafe"),         QStringLiteral("Купить хлеб"),
              QStringLiteral("купить хлеб"), QStringLiteral("ёж"),           QStringLiteral("еда"),
              QStringLiteral("Ёлка"),        QStringLiteral("ящик"),         QString(),
              QStringLiteral(" "),           QStringLiteral("Weekly review")};
    QTest::newRow("English") << QStringLiteral("en") << names;
    QTest::newRow("Russian") << QStringLiteral("ru") << names;
}

// Every pair compares as NameCollation::compare compares it, the tie-break by
// code points included, whether a name's key was found before or not.
void TestNameKeys::orderOfTheCollation()
{
    QFETCH(QString, language);
    QFETCH(QStringList, names);

    NameCollation::setLanguage(language);
    NameKeys keys;
    for (const QString &left : names) {
        for (const QString &right : names) {
            const QCollatorSortKey *leftKey = nullptr;
            const QCollatorSortKey *rightKey = nullptr;
            const int expected = sign(NameCollation::compare(left, right));
            QCOMPARE(sign(keys.compare(left, &leftKey, right, &rightKey)), expected);
            // Again through the keys the first call found.
            QCOMPARE(sign(keys.compare(left, &leftKey, right, &rightKey)), expected);
        }
    }
}

void TestNameKeys::keysFollowTheLanguage()
{
    const QString latin = QStringLiteral("café");
    const QString cyrillic = QStringLiteral("Купить хлеб");
    NameKeys keys;
    NameCollation::setLanguage(QStringLiteral("en"));
    const QCollatorSortKey *latinKey = nullptr;
    const QCollatorSortKey *cyrillicKey = nullptr;
    QVERIFY(keys.compare(latin, &latinKey, cyrillic, &cyrillicKey) < 0);

    NameCollation::setLanguage(QStringLiteral("ru"));
    latinKey = nullptr;
    cyrillicKey = nullptr;
    QVERIFY(keys.compare(latin, &latinKey, cyrillic, &cyrillicKey) > 0);

    // Dropped keys are made again.
    keys.forgetIfMoreThan(0);
    latinKey = nullptr;
    cyrillicKey = nullptr;
    QVERIFY(keys.compare(latin, &latinKey, cyrillic, &cyrillicKey) > 0);
}

// Enough names that prepare() makes their keys on several threads, some of
// them kept already and some named twice: a sort through the prepared keys
// orders them as the collation does.
void TestNameKeys::preparedKeysOrderAsTheCollation()
{
    NameCollation::setLanguage(QStringLiteral("ru"));
    const QStringList stems{QStringLiteral("Task "), QStringLiteral("task "), QStringLiteral("Задача "),
                            QStringLiteral("ёлка "), QStringLiteral("caf\u00e9 ")};
    QStringList names;
    for (int i = 0; i < 12000; ++i)
        names << stems.at(i % stems.size()) + QString::number(i * 7919 % 3001);
    NameKeys keys;
    const QCollatorSortKey *firstKey = nullptr;
    const QCollatorSortKey *secondKey = nullptr;
    keys.compare(names.at(0), &firstKey, names.at(1), &secondKey);
    std::vector<const QString *> pointers;
    for (const QString &name : qAsConst(names))
        pointers.push_back(&name);
    const std::vector<const QCollatorSortKey *> prepared = keys.prepare(pointers);
    // Each name's key is answered where it is kept, once for a name given twice.
    QCOMPARE(prepared.size(), pointers.size());
    for (int i = 0; i < names.size(); ++i)
        QVERIFY(prepared[static_cast<size_t>(i)] == keys.keyOf(names.at(i)));

    std::vector<int> order(static_cast<size_t>(names.size()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&keys, &names, &prepared](int left, int right) {
        const QCollatorSortKey *leftKey = prepared[static_cast<size_t>(left)];
        const QCollatorSortKey *rightKey = prepared[static_cast<size_t>(right)];
        return keys.compare(names.at(left), &leftKey, names.at(right), &rightKey) < 0;
    });
    QStringList byKeys;
    for (const int i : order)
        byKeys << names.at(i);
    QStringList byCollation = names;
    std::stable_sort(byCollation.begin(), byCollation.end(), &NameCollation::less);
    QCOMPARE(byKeys, byCollation);
    NameCollation::setLanguage(QStringLiteral("en"));
}

QTEST_GUILESS_MAIN(TestNameKeys)
#include "tst_namekeys.moc"
