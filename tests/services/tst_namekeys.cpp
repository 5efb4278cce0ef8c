#include "namecollation.h"
#include "namekeys.h"

#include <QStringList>
#include <QTest>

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

QTEST_GUILESS_MAIN(TestNameKeys)
#include "tst_namekeys.moc"
