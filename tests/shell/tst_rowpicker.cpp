#include "rowpicker.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QtTest>

namespace {

// A picker as the popup helper makes it: a layer over the window whose
// frame is moved into place.
class PickerStandIn : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(qreal popupHeight MEMBER popupHeight)

public:
    explicit PickerStandIn(QQuickItem *parent) : QQuickItem(parent) {}

    Q_INVOKABLE void moveTo(const QVariant &x, const QVariant &y) { framePlace = QPointF(x.toReal(), y.toReal()); }
    Q_INVOKABLE void selectTreeItem(const QVariant &objectId) { selected = objectId.toString(); }

    qreal popupHeight = 0;
    QPointF framePlace;
    QString selected;

Q_SIGNALS:
    void itemChanged(const QString &itemId);
};

// The window's popup helper, as the program's own is called.
class PopupsStandIn : public QObject
{
    Q_OBJECT

public:
    explicit PopupsStandIn(QQuickItem *window) : m_window(window) {}

    Q_INVOKABLE QObject *showTreeViewPopup(const QVariant &treeModelType, const QVariant &popupHeight)
    {
        types.append(treeModelType.toString());
        askedHeight = popupHeight.toReal();
        picker = new PickerStandIn(m_window);
        return picker;
    }

    QStringList types;
    qreal askedHeight = 0;
    QPointer<PickerStandIn> picker;

private:
    QQuickItem *m_window;
};

} // namespace

// GIVEN a task row's chain in a window 800 x 600, WHEN its picker opens,
// THEN it hangs from the chain where there is room, marks the row's own
// project or context, and reports the one chosen with its kind.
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
    PopupsStandIn popups(&window);
    RowPicker picker;
    picker.setSize(QSizeF(400, 500));

    picker.open(&popups, &chain, QStringLiteral("PROJECT"), QStringLiteral("p1"));
    QVERIFY(popups.picker);
    QCOMPARE(popups.types, QStringList{QStringLiteral("PROJECT")});
    QCOMPARE(popups.askedHeight, 500.0);
    QCOMPARE(popups.picker->selected, QStringLiteral("p1"));
    QCOMPARE(QRectF(popups.picker->framePlace, QSizeF(400, popups.picker->popupHeight)), place);
}

void TestRowPicker::choiceIsReportedWithItsKind()
{
    QQuickItem window;
    window.setSize(QSizeF(800, 600));
    QQuickItem chain(&window);
    chain.setSize(QSizeF(100, 20));
    PopupsStandIn popups(&window);
    RowPicker picker;
    picker.setSize(QSizeF(400, 500));
    QSignalSpy chosen(&picker, &RowPicker::chosen);

    picker.open(&popups, &chain, QStringLiteral("CONTEXT"), QString());
    Q_EMIT popups.picker->itemChanged(QStringLiteral("c7"));
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.first(), (QVariantList{QStringLiteral("CONTEXT"), QStringLiteral("c7")}));

    // Without a popup helper or a chain nothing opens.
    RowPicker alone;
    alone.setSize(QSizeF(400, 500));
    alone.open(nullptr, &chain, QStringLiteral("PROJECT"), QString());
    picker.open(&popups, nullptr, QStringLiteral("PROJECT"), QString());
    QCOMPARE(popups.types.size(), 1);
}

QTEST_MAIN(TestRowPicker)
#include "tst_rowpicker.moc"
