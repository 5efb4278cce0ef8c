#include "textnumbers.h"

#include <QtTest>

class TestTextNumbers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every distinct text keeps the one number it got first, however many
    // texts came after it, and an equal text in a copy of its own finds it.
    void eachTextKeepsItsNumber_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("a few") << 3;
        QTest::newRow("more than the first table holds") << 200;
        QTest::newRow("many") << 5000;
    }

    void eachTextKeepsItsNumber()
    {
        QFETCH(int, count);
        TextNumbers numbers;
        const auto textOf = [](int i) { return QStringLiteral("project-%1").arg(i); };
        for (int i = 0; i < count; ++i) {
            QCOMPARE(numbers.find(textOf(i)), -1);
            QCOMPARE(numbers.numberOf(textOf(i)), i);
        }
        for (int i = count - 1; i >= 0; --i) {
            QCOMPARE(numbers.numberOf(textOf(i)), i);
            QCOMPARE(numbers.find(textOf(i)), i);
            QCOMPARE(numbers.text(i), textOf(i));
        }
        QCOMPARE(numbers.texts().size(), size_t(count));
    }

    // The text kept is the first one met: a later equal copy is handed that
    // one, which is how tasks come to share one text.
    void theFirstCopyIsKept()
    {
        TextNumbers numbers;
        const QString first = QStringLiteral("work");
        const QString copy = QString(QStringLiteral("wo") + QStringLiteral("rk"));
        QVERIFY(!copy.isSharedWith(first));
        numbers.numberOf(first);
        QVERIFY(numbers.text(numbers.numberOf(copy)).isSharedWith(first));
    }

    // A null text and an empty one are the same key, as in the task lists.
    void nullAndEmptyShareANumber()
    {
        TextNumbers numbers;
        const int empty = numbers.numberOf(QStringLiteral(""));
        QCOMPARE(numbers.numberOf(QString()), empty);
        QCOMPARE(numbers.numberOf(QStringLiteral("x")), empty + 1);
    }
};

QTEST_GUILESS_MAIN(TestTextNumbers)
#include "tst_textnumbers.moc"
