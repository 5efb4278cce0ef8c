#include "rowpicker.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QtTest>

// GIVEN a task row's chain in a window 800 x 600, WHEN its picker opens,
// THEN it is wanted hanging from the chain where there is room, with the
// row's own project or context marked, and the one chosen is reported with
// its kind.
class TestRowPicker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void placement_data();
    void placement();
    void choiceIsReportedWithItsKind();
};

void TestRowPicker::placement_data()
{
    QTest::addColumn<QPointF>("chainAt");
    QTest::addColumn<QRectF>("place");

    // The chain is 100 x 20; the picker 400 x 500 at most.
    QTest::newRow("room below: under the chain, full height") << QPointF(30, 40) << QRectF(30, 61, 400, 500);
    QTest::newRow("more room above: over the chain, as high as it allows")
        << QPointF(30, 400) << QRectF(30, 20, 400, 380);
    QTest::newRow("near the right edge: moved left to fit") << QPointF(600, 40) << QRectF(370, 61, 400, 500);
}

void TestRowPicker::placement()
{
    QFETCH(QPointF, chainAt);
    QFETCH(QRectF, place);

    QQuickItem window;
    window.setSize(QSizeF(800, 600));
    QQuickItem chain(&window);
    chain.setPosition(chainAt);
    chain.setSize(QSizeF(100, 20));
    RowPicker picker;
    picker.setSize(QSizeF(400, 500));
    QSignalSpy opened(&picker, &RowPicker::openRequested);

    picker.open(&chain, QStringLiteral("PROJECT"), QStringLiteral("p1"));
    QCOMPARE(opened.count(), 1);
    QCOMPARE(opened.at(0).at(0).toString(), QStringLiteral("PROJECT"));
    QCOMPARE(opened.at(0).at(1).toRectF(), place);
    QCOMPARE(opened.at(0).at(2).toString(), QStringLiteral("p1"));
}

void TestRowPicker::choiceIsReportedWithItsKind()
{
    QQuickItem window;
    window.setSize(QSizeF(800, 600));
    QQuickItem chain(&window);
    chain.setSize(QSizeF(100, 20));
    RowPicker picker;
    picker.setSize(QSizeF(400, 500));
    QSignalSpy opened(&picker, &RowPicker::openRequested);
    QSignalSpy chosen(&picker, &RowPicker::chosen);

    picker.open(&chain, QStringLiteral("CONTEXT"), QString());
    picker.choose(QStringLiteral("c7"));
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.first(), (QVariantList{QStringLiteral("CONTEXT"), QStringLiteral("c7")}));

    // Without a chain nothing opens.
    picker.open(nullptr, QStringLiteral("PROJECT"), QString());
    QCOMPARE(opened.count(), 1);
}

QTEST_MAIN(TestRowPicker)
#include "tst_rowpicker.moc"
