#include "rowtooltip.h"

#include <QPointer>
#include <QQuickItem>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

// A tip as the popup helper makes it: a layer over the window with the box
// that holds the text.
struct Tip
{
    explicit Tip(QQuickItem *window) : layer(new QQuickItem(window)), box(new QQuickItem(layer))
    {
        layer->setSize(QSizeF(400, 300));
        box->setSize(QSizeF(200, 40));
    }

    QPointer<QQuickItem> layer;
    QQuickItem *box;
};

} // namespace

// GIVEN a tree row whose name is cut short, WHEN its tip opens, THEN the
// whole name shows on one line under the row, or above it near the window's
// bottom, and the tip goes when it is closed, opened again or its row goes.
class TestRowToolTip : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void placement_data();
    void placement();
    void oneTipAtATime();
};

void TestRowToolTip::placement_data()
{
    QTest::addColumn<qreal>("rowY");
    QTest::addColumn<qreal>("boxY");

    // The window is 300 high, the row 30 and the box 40.
    QTest::newRow("room below: under the row") << 100.0 << 130.0;
    QTest::newRow("the box just fits") << 230.0 << 260.0;
    QTest::newRow("no room below: above the row") << 240.0 << 200.0;
}

void TestRowToolTip::placement()
{
    QFETCH(qreal, rowY);
    QFETCH(qreal, boxY);

    QQuickItem window;
    window.setSize(QSizeF(400, 300));
    QQuickItem row(&window);
    row.setPosition(QPointF(20, rowY));
    row.setSize(QSizeF(250, 30));
    QQuickItem name(&row);
    name.setPosition(QPointF(40, 5));
    RowToolTip tip;
    tip.setRow(&row);
    tip.setNameItem(&name);

    QCOMPARE(RowToolTip::oneLine(QStringLiteral("A name\ron three\r\nlines\n")),
             QStringLiteral("A name on three lines "));
    Tip shown(&window);
    tip.show(shown.layer, shown.box);
    QVERIFY(!shown.layer->isEnabled());
    QCOMPARE(shown.box->x(), 55.0);
    QCOMPARE(shown.box->y(), boxY);
}

void TestRowToolTip::oneTipAtATime()
{
    QQuickItem window;
    window.setSize(QSizeF(400, 300));
    QQuickItem row(&window);
    row.setSize(QSizeF(250, 30));
    auto tip = std::make_unique<RowToolTip>();
    tip->setRow(&row);
    tip->setNameItem(&row);
    std::vector<Tip> made;
    for (int i = 0; i < 3; ++i)
        made.emplace_back(&window);

    tip->show(made[0].layer, made[0].box);
    tip->show(made[1].layer, made[1].box);
    QTRY_VERIFY(!made[0].layer);
    QVERIFY(made[1].layer);
    tip->close();
    QTRY_VERIFY(!made[1].layer);

    tip->show(made[2].layer, made[2].box);
    tip.reset();
    QTRY_VERIFY(!made[2].layer);

    // No row to show it for: the tip goes at once.
    RowToolTip alone;
    Tip unplaced(&window);
    alone.show(unplaced.layer, unplaced.box);
    QTRY_VERIFY(!unplaced.layer);
}

QTEST_MAIN(TestRowToolTip)
#include "tst_rowtooltip.moc"
