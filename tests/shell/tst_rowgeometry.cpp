/*
 * Tests the static helpers of RowGeometry against real Qt Quick items and a QML Text item. partAt
 * names the part under a point, given in the coordinates of whichever item is passed.
 * centredPadding returns whole-pixel padding. lineHeight must match the height a Text item lays a
 * line out at. ancestor climbs a parent chain a given number of levels. Each test builds its own
 * items on the stack, so no test depends on another.
 */
#include "rowgeometry.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtTest>

// GIVEN a list row (a section header above it) with named parts, WHEN the
// pointer is somewhere on it, THEN the part under it is named; a date's
// padding centres it in whole pixels; a dragged tree row finds its page.
class TestRowGeometry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void partAt_data();
    void partAt();
    void centredPadding_data();
    void centredPadding();
    void lineHeight_data();
    void lineHeight();
    void ancestor_data();
    void ancestor();
};

void TestRowGeometry::partAt_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QString>("part");

    // The row lies 20 below the wrapper's top; "name" at 30,5 (100 x 20) and
    // "due" at 30,30 (60 x 16) in the row.
    QTest::newRow("on the name") << QPointF(35, 30) << "name";
    // (30, 25) in the wrapper is (30, 5) in the row, exactly the name's top-left corner, so a
    // part's top and left edges count as inside it.
    QTest::newRow("the top left corner belongs to the part") << QPointF(30, 25) << "name";
    // x 130 is 30 + 100, the name's right edge; y 30 is 10 in the row, within the name's height,
    // so only the right edge keeps the point out.
    QTest::newRow("the right edge does not") << QPointF(130, 30) << "";
    // In the row this is (80, 35): inside due, which spans x 30 to 90 and y 30 to 46, and below
    // the name, which ends at y 25.
    QTest::newRow("on the due date") << QPointF(80, 55) << "due";
    // y 10 is above the row, which starts at 20 in the wrapper, so the point lies on no part even
    // though x 35 is within the name's columns.
    QTest::newRow("in the header above the row") << QPointF(35, 10) << "";
    QTest::newRow("beside every part") << QPointF(200, 55) << "";
    // In the row this is (40, 10): inside the hidden part (x 38 to 48, y 8 to 18), which is
    // invisible, and also inside the name, so the name must be found.
    QTest::newRow("a hidden part over the name is passed over") << QPointF(40, 30) << "name";
    // In the row this is (31, 35): within the zero-width part's x start and its y range 34 to 44,
    // and also within due, so the empty part must be skipped.
    QTest::newRow("a part without width is passed over") << QPointF(31, 55) << "due";
}

void TestRowGeometry::partAt()
{
    QFETCH(QPointF, point);
    QFETCH(QString, part);

    QQuickItem wrapper;
    wrapper.setSize(QSizeF(300, 80));
    QQuickItem row(&wrapper);
    row.setPosition(QPointF(0, 20));
    row.setSize(QSizeF(300, 60));
    // Each part is made a child of the row, so the rectangles given here are in the row's
    // coordinates, not the wrapper's.
    const auto place = [&row](const QRectF &rect) {
        auto *item = new QQuickItem(&row);
        item->setPosition(rect.topLeft());
        item->setSize(rect.size());
        return item;
    };
    QQuickItem *name = place(QRectF(30, 5, 100, 20));
    QQuickItem *due = place(QRectF(30, 30, 60, 16));
    QQuickItem *hidden = place(QRectF(38, 8, 10, 10));
    hidden->setVisible(false);
    QQuickItem *empty = place(QRectF(30, 34, 0, 10));
    // The map's keys are the names partAt returns; "not made" holds an invalid QVariant, so partAt
    // must skip entries that carry no object.
    const QVariantMap parts{{QStringLiteral("name"), QVariant::fromValue<QObject *>(name)},
                            {QStringLiteral("due"), QVariant::fromValue<QObject *>(due)},
                            {QStringLiteral("a hidden"), QVariant::fromValue<QObject *>(hidden)},
                            {QStringLiteral("an empty"), QVariant::fromValue<QObject *>(empty)},
                            {QStringLiteral("not made"), QVariant()}};

    // The same point must give the same part whether it is measured from the wrapper or from the
    // row.
    QCOMPARE(RowGeometry::partAt(parts, &wrapper, point), part);
    // Subtracting the row's 20-pixel offset turns a wrapper point into a row point.
    QCOMPARE(RowGeometry::partAt(parts, &row, point - QPointF(0, 20)), part);
    // With no item to measure from, no part can be named, so the result is an empty string.
    QCOMPARE(RowGeometry::partAt(parts, nullptr, point), QString());
}

void TestRowGeometry::centredPadding_data()
{
    // Every expected padding is a whole number even when the content height is odd or fractional,
    // so the result is never a half pixel.
    QTest::addColumn<qreal>("contentHeight");
    QTest::addColumn<qreal>("margin");
    QTest::addColumn<qreal>("padding");

    QTest::newRow("even text, even margin") << 16.0 << 4.0 << 2.0;
    QTest::newRow("odd text rounds its centre up") << 15.0 << 4.0 << 2.0;
    QTest::newRow("odd background rounds its centre up") << 16.0 << 5.0 << 3.0;
    QTest::newRow("both odd") << 15.0 << 6.0 << 3.0;
    // 14.5 with margin 4 must give 2, the same as 15 and 16 do with the same margin.
    QTest::newRow("fractions count by their whole pixels") << 14.5 << 4.0 << 2.0;
}

void TestRowGeometry::centredPadding()
{
    QFETCH(qreal, contentHeight);
    QFETCH(qreal, margin);
    QFETCH(qreal, padding);

    QCOMPARE(RowGeometry::centredPadding(contentHeight, margin), padding);
}

void TestRowGeometry::lineHeight_data()
{
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<QString>("text");

    QTest::newRow("a date") << 13 << QStringLiteral("Mar 20, 2026 09:00");
    QTest::newRow("a larger date") << 16 << QStringLiteral("Mar 20, 2026 09:00");
    QTest::newRow("an odd size") << 15 << QStringLiteral("20.03.2026 09:00");
    QTest::newRow("Cyrillic") << 13 << QStringLiteral("20 \u043c\u0430\u0440\u0442\u0430 2026");
    // Even with no text, the height taken from the font must equal the Text item's contentHeight.
    QTest::newRow("no text") << 13 << QString();
}

// The height known from the font is the one the text item lays a line out at.
void TestRowGeometry::lineHeight()
{
    QFETCH(int, pixelSize);
    QFETCH(QString, text);

    QQmlEngine engine;
    QQmlComponent component(&engine);
    // A bare Text item is built from inline QML, so the height compared is the one Qt Quick itself
    // lays out.
    component.setData("import QtQuick 2.15\nText {}", QUrl());
    // The text is an initial property, so contentHeight is already laid out for it when it is
    // read.
    QScopedPointer<QObject> item(component.createWithInitialProperties({{QStringLiteral("text"), text}}));
    QVERIFY2(item, qPrintable(component.errorString()));
    // QFont is a value type: the property returns a copy, so the copy is changed and then written
    // back to take effect.
    auto font = item->property("font").value<QFont>();
    font.setPixelSize(pixelSize);
    item->setProperty("font", font);
    // The font is read back from the item rather than taken from the local copy, so any change the
    // item makes on assignment is included in both sides.
    QCOMPARE(RowGeometry::lineHeight(item->property("font").value<QFont>()), item->property("contentHeight").toReal());
}

void TestRowGeometry::ancestor_data()
{
    QTest::addColumn<int>("levels");
    QTest::addColumn<int>("depth");

    // The items stand at depths 0 (the window's content) to 4 (the row).
    QTest::newRow("the row itself") << 0 << 4;
    QTest::newRow("two up") << 2 << 2;
    QTest::newRow("exactly to the top") << 4 << 0;
    // Asking for 12 levels from depth 4 must stop at the top item rather than return null.
    QTest::newRow("further than the top stops there") << 12 << 0;
}

void TestRowGeometry::ancestor()
{
    QFETCH(int, levels);
    QFETCH(int, depth);

    QQuickItem top;
    // chain[i] is the item at depth i; each new item is parented to the previous one, so
    // destroying top at the end of the test deletes the rest.
    QVector<QQuickItem *> chain{&top};
    for (int i = 1; i <= 4; ++i)
        chain.append(new QQuickItem(chain.last()));
    QCOMPARE(RowGeometry::ancestor(chain.last(), levels), chain.at(depth));
    // A null start gives null for any number of levels.
    QCOMPARE(RowGeometry::ancestor(nullptr, levels), nullptr);
}

QTEST_MAIN(TestRowGeometry)
#include "tst_rowgeometry.moc"
