#include "rowtooltip.h"

#include <QQuickItem>
#include <QtTest>

#include <memory>

namespace {

// A tip as the popup helper makes it: a layer over the window with the box
// that holds the text.
class TipStandIn : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QQuickItem *box READ box CONSTANT)

public:
    explicit TipStandIn(QQuickItem *parent) : QQuickItem(parent), m_box(new QQuickItem(this))
    {
        setSize(QSizeF(400, 300));
        m_box->setSize(QSizeF(200, 40));
    }
    QQuickItem *box() const { return m_box; }

    QString text;

private:
    QQuickItem *m_box;
};

// The window's popup helper, as the program's own is called: it makes each
// tip over the window's content.
class PopupsStandIn : public QObject
{
    Q_OBJECT

public:
    explicit PopupsStandIn(QQuickItem *window) : m_window(window) {}

    Q_INVOKABLE QObject *showToolTip(const QString &text)
    {
        auto *tip = new TipStandIn(m_window);
        tip->text = text;
        made.append(tip);
        return tip;
    }

    QList<QPointer<TipStandIn>> made;

private:
    QQuickItem *m_window;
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
    PopupsStandIn popups(&window);
    RowToolTip tip;
    tip.setRow(&row);
    tip.setNameItem(&name);

    tip.open(&popups, QStringLiteral("A name\ron three\r\nlines\n"));
    QCOMPARE(popups.made.size(), 1);
    TipStandIn *shown = popups.made.first();
    QCOMPARE(shown->text, QStringLiteral("A name on three lines "));
    QVERIFY(!shown->isEnabled());
    QCOMPARE(shown->box()->x(), 55.0);
    QCOMPARE(shown->box()->y(), boxY);
}

void TestRowToolTip::oneTipAtATime()
{
    QQuickItem window;
    window.setSize(QSizeF(400, 300));
    QQuickItem row(&window);
    row.setSize(QSizeF(250, 30));
    PopupsStandIn popups(&window);
    auto tip = std::make_unique<RowToolTip>();
    tip->setRow(&row);
    tip->setNameItem(&row);

    tip->open(&popups, QStringLiteral("first"));
    tip->open(&popups, QStringLiteral("second"));
    QTRY_VERIFY(!popups.made.at(0));
    QVERIFY(popups.made.at(1));
    tip->close();
    QTRY_VERIFY(!popups.made.at(1));

    tip->open(&popups, QStringLiteral("third"));
    tip.reset();
    QTRY_VERIFY(!popups.made.at(2));

    // No row to show it for, or no popup helper: no tip.
    RowToolTip alone;
    alone.open(&popups, QStringLiteral("fourth"));
    RowToolTip noHelper;
    noHelper.setRow(&row);
    noHelper.setNameItem(&row);
    noHelper.open(nullptr, QStringLiteral("fifth"));
    QCOMPARE(popups.made.size(), 3);
}

QTEST_MAIN(TestRowToolTip)
#include "tst_rowtooltip.moc"
