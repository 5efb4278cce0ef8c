/*
 * Checks the three placement functions with fixed geometry: underOrBeside puts a popup under a row
 * or beside it, underOrAbove drops a popup at a point or lifts it above an item, and pickerPlace
 * fits a picker above or below a strip. Each case compares the exact point or rectangle returned,
 * so the margins show only in the expected numbers.
 */
#include "placement.h"

#include <QtTest>

// Where the date popups and the tree picker stand inside the window.
class TestPlacement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void underOrBeside_data()
    {
        QTest::addColumn<QRectF>("row");
        QTest::addColumn<QPointF>("place");
        // A 270 by 400 popup in an 800 by 600 window.
        QTest::newRow("room below: under the row, 20 in") << QRectF(100, 50, 300, 40) << QPointF(120, 90);
        QTest::newRow("under a row at the right edge, kept inside") << QRectF(600, 50, 200, 40) << QPointF(520, 90);
        // The row ends at 340, and 340 + 400 passes 600. The expected x of 120 ends the popup at
        // 390, 10 left of the row, and the y of 190 ends it at 590, 10 above the window's bottom.
        QTest::newRow("no room below: left of the form, level with the row")
            << QRectF(400, 300, 300, 40) << QPointF(120, 190);
        QTest::newRow("no room left either: right of the form") << QRectF(100, 300, 300, 40) << QPointF(410, 190);
        QTest::newRow("right of the form, up to the window's edge") << QRectF(200, 300, 500, 40) << QPointF(530, 190);
        QTest::newRow("a row high up keeps the margin") << QRectF(400, 250, 300, 400) << QPointF(120, 190);
    }

    void underOrBeside()
    {
        QFETCH(QRectF, row);
        QFETCH(QPointF, place);
        QCOMPARE(Placement::underOrBeside(row, QSizeF(270, 400), QSizeF(800, 600)), place);
    }

    void underOrAbove_data()
    {
        QTest::addColumn<QPointF>("under");
        QTest::addColumn<QPointF>("place");
        // A 300 high popup in a 600 high area, dropped from an item whose top is at under.y - 20.
        QTest::newRow("room below: at the point") << QPointF(40, 120) << QPointF(40, 120);
        QTest::newRow("just room below") << QPointF(40, 300) << QPointF(40, 300);
        // 301 + 300 passes 600, so the popup goes above the item: its top at 281 − 300 = −19.
        QTest::newRow("past the bottom: its bottom on the item's top") << QPointF(40, 301) << QPointF(40, -19);
    }

    void underOrAbove()
    {
        QFETCH(QPointF, under);
        QFETCH(QPointF, place);
        QCOMPARE(Placement::underOrAbove(under, under.y() - 20, 300, 600), place);
    }

    void pickerPlace_data()
    {
        QTest::addColumn<QRectF>("strip");
        QTest::addColumn<QSizeF>("picker");
        QTest::addColumn<QRectF>("place");
        // In an 800 by 600 area.
        const QSizeF small(300, 350);
        const QSizeF large(400, 500);
        QTest::newRow("more room below") << QRectF(170, 100, 300, 28) << small << QRectF(170, 128, 300, 350);
        // Below the strip the picker starts at 278. A height of 292 ends it at 570, 30 above the
        // area's bottom, because the room above (230) is smaller.
        QTest::newRow("below, as high as the room") << QRectF(170, 250, 300, 28) << small << QRectF(170, 278, 300, 292);
        QTest::newRow("more room above") << QRectF(170, 450, 300, 28) << small << QRectF(170, 100, 300, 350);
        // The room above (320 − 20 = 300) beats the room below (600 − 30 − 348 = 222). So the
        // picker ends on the strip's top at 320 and starts at the top margin, 20.
        QTest::newRow("above, as high as the room") << QRectF(170, 320, 300, 28) << small << QRectF(170, 20, 300, 300);
        QTest::newRow("kept off the right edge") << QRectF(570, 100, 300, 28) << small << QRectF(470, 128, 300, 350);
        QTest::newRow("large, room below") << QRectF(350, 50, 400, 28) << large << QRectF(350, 78, 400, 492);
        QTest::newRow("large, more room above") << QRectF(350, 500, 400, 28) << large << QRectF(350, 20, 400, 480);
        QTest::newRow("large, kept inside the right edge")
            << QRectF(470, 50, 400, 28) << large << QRectF(370, 78, 400, 492);
        // The picker keeps its own width of 400, not the strip's 180.
        QTest::newRow("a row's chain low in the window: over it")
            << QRectF(120, 430, 180, 21) << large << QRectF(120, 20, 400, 410);
    }

    void pickerPlace()
    {
        QFETCH(QRectF, strip);
        QFETCH(QSizeF, picker);
        QFETCH(QRectF, place);
        QCOMPARE(Placement::pickerPlace(strip, picker, QSizeF(800, 600)), place);
    }
};

QTEST_GUILESS_MAIN(TestPlacement)
#include "tst_placement.moc"
